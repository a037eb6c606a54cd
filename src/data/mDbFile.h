#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>
#include <functional>

class cConnection;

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

// Copies the database of the connection to target with SQLite's online backup, in one step under one read lock, so
// the copy is one consistent state even while other computers work on the file. Written under a temporary name
// (readable by owner only until complete) and renamed into place: a failed copy leaves no file under the target
// name and an older file there as it was. Raises on a failure.
void CopyDatabase(cConnection &source, const QString &target);
// Copies the database file at source into the connection's database with the online backup, replacing its whole
// content in one step (all or nothing). Raises on a failure.
void CopyInto(cConnection &target, const QString &source);
// Test hook: asked before each copy with the target (or, for CopyInto, the connection's path); true fails it.
void SetCopyHook(std::function<bool(const QString &target)> hook);
} // namespace mDbFile
