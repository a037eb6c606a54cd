#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>

// Handles on database files other than through the main-database door: the work database, a database named by
// a path, files to inspect.
namespace mDbFile {
// A handle on the SQLite file at path; the main database's shared connection when path names that file.
// An empty path raises 17, a missing file 3024, a file that is not a database 3343.
cDatabase OpenFile(const QString &path);
// Whether the file starts with SQLite's header.
bool IsSqliteFile(const QString &path);
// The names of the database's tables, SQLite's own left out.
QStringList UserTables(const cDatabase &db);
// Whether a user table of that name exists, compared regardless of case.
bool TableExists(const cDatabase &db, const QString &name);
} // namespace mDbFile
