#pragma once
class cConnection;

// The factory print patterns of the drawing sheet: one default row per property kind, seeded into a new
// database's 図面マスタ.
namespace mDrawPatterns {
void SeedFactoryPatterns(cConnection &conn);
void RegisterFactoryPatterns();
} // namespace mDrawPatterns
