#pragma once
#include "data/cDatabase.h"

#include <QString>
#include <QStringList>

// The sibling products' Access databases, read and never written. The wanted tables are loaded into an in-memory
// SQLite database, where the callers run their own SQL (aggregates included) through an ordinary handle.
namespace mShellTv {
// Loads the tables of the Access file at path whose names match an entry of tables (Jet LIKE patterns, regardless
// of case) into a new in-memory database and hands a handle on it to db. An entry without wildcards that names no
// table raises 3078; a missing file 3024; a file that is not an Access database 3343. Dates become text
// "yyyy/mm/dd hh:mm:ss", Yes/No values -1 and 0. With mustExist false a missing table is just not loaded.
void OpenAccessDatabase(const QString &path, cDatabase &db, const QStringList &tables, bool mustExist = true);
// The portal's database and Oxley's. Their passwords stay settings for the callers that hand them on; the reader
// does not need them.
void OpenPortalDatabase(const QString &path, cDatabase &db, const QStringList &tables);
void OpenSiblingDatabase(const QString &path, cDatabase &db, const QStringList &tables);

QString PortalPassword();
void SetPortalPassword(const QString &password);
QString SiblingPassword();
void SetSiblingPassword(const QString &password);

// gAppPath + "hulvek/db/HulvekPortalDB.mdb".
QString PortalDatabasePath();
// The portal program in the program folder (gAppPath + "HulvekPortal"; a Linux program has no ".exe"). Every
// caller that asks whether the portal is installed, or starts it, looks here.
QString PortalProgramPath();
// True when the portal is set up here: its database exists and has a login account. A damaged database or a
// missing table is shown, logged as a warning and answers False.
bool IsHulvekPortalReady();
} // namespace mShellTv
