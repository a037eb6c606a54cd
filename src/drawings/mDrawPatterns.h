#pragma once
class QSqlDatabase;

// The factory print patterns of the drawing sheet: one default row per property kind, seeded into a new
// database's 図面マスタ.
namespace mDrawPatterns {
void SeedFactoryPatterns(QSqlDatabase &db);
void RegisterFactoryPatterns();
} // namespace mDrawPatterns
