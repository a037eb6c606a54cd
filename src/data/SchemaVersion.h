#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class cConnection;
class cDatabase;

// The version a database file keeps in its header (PRAGMA user_version), checked against the version of its
// layout in code whenever the program opens one of its own files. A file without a version (0) was made before
// versions were kept. An older file is copied aside and brought up to date in one transaction; a newer one was
// made by a later program and is left exactly as it is.
namespace SchemaVersion {
// Raised for a file made by a newer program (the engine's number for a database of another version). Nothing has
// been written to the file.
inline constexpr long kNewerFile = 3041;
// The operation log's layout: version 1 is the LogData table of thirteen text columns.
inline constexpr int kLogVersion = 1;

// One kind of database file: its version in code and how a file of an older version is brought up to it.
struct Kind
{
    QString label; // names the file in the program log
    int current = 0;
    // Brings a file of version `from` to version from + 1, inside the upgrade's transaction.
    std::function<void(const cDatabase &db, int from)> step;
    // Tables every file of the kind has had from the first version: a file without one is another program's, or
    // has lost what the program cannot do without, and is neither upgraded nor used.
    QStringList ownTables = {};
};
// The main database (Schema::kVersion).
const Kind &MainDatabase();
// The per-computer work database, whose tables are copies of main-database tables (Schema::kVersion).
const Kind &WorkDatabase();
// A monthly operation-log file (kLogVersion).
const Kind &LogDatabase();

// Whether a refusal is shown to the user (once a file per run) or only raised.
enum class Notice { Show, Quiet };

// The version in the file's header, read as plain bytes: no connection, no lock, no journal. Empty when the file
// is missing or is not an SQLite database (opening it reports that as usual).
std::optional<int> FileVersion(const QString &path);
// The copy an upgrade leaves beside the file it upgrades: "<file name>.v<old version>.bak" in the same folder
// ("Q7KapDB.db.v0.bak"), so an office can find it next to the file and put it back by renaming.
QString BackupPath(const QString &path, int version);

// Raises kNewerFile for a file of a newer version than the kind's, before anything has opened it for writing.
void RefuseNewer(const QString &path, const Kind &kind, Notice notice = Notice::Show);
// On a file just opened: a file that lacks one of the kind's own tables raises 3343 (as a damaged file) with
// nothing written. A file of an older version is copied to BackupPath with SQLite's online backup and then
// brought to the current version, all steps and the new version in one transaction (on failure the file stays as
// it was). A newer file raises kNewerFile. A file of the current version is left untouched.
void Upgrade(const std::shared_ptr<cConnection> &connection, const Kind &kind, Notice notice = Notice::Show);
// RefuseNewer, the connection, then Upgrade.
std::shared_ptr<cConnection> Open(const QString &path, bool check, const Kind &kind);
// For files whose users open connections of their own (the log): RefuseNewer, and an older file is upgraded
// through a connection that is closed again. A missing file is left to its user.
void Ensure(const QString &path, const Kind &kind, Notice notice = Notice::Show);
// Marks a new file with the kind's current version.
void Stamp(const cDatabase &db, const Kind &kind);
} // namespace SchemaVersion
