#pragma once
#include "data/cDatabase.h"

#include <QString>

// The one-time fixes that bring an existing main database up to this version. Each fix is marked done by an empty
// table named after it; a fix whose marker exists is skipped.
namespace mVersionFixHelper {
// Both fixes, each catching its own failures.
void RunVersionFixes();
// 計測方法 "公薄" becomes "公簿" in every property (marker RecBukData_Keisoku).
void FixKeisokuMethod();
// Whether a user table of that name exists; case, character width and kana type are ignored.
bool TableExists(const cDatabase &db, const QString &tableName);
// An empty table with one Text(255) column Number, default "".
void CreateMarkerTable(const cDatabase &db, const QString &tableName);
// Copies the portal's database and two settings files from its install folder into <app>hulvek/ (marker
// HulvekFixCopy). Without a known install folder nothing is done and no marker is written, so a portal installed
// later is still copied.
void CopyHulvekPortalFiles();
void CreateHulvekMarker(const cDatabase &db);
} // namespace mVersionFixHelper
