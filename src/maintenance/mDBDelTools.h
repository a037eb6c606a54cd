#pragma once
#include <QDate>
#include <QString>

// The database tools of the data maintenance window: compaction, save and restore of the main database. Each
// works on the SQLite files through the online backup and VACUUM, so no step leaves the main database's name
// empty or half written; each shows its own failure.
namespace mDBDelTools {

// B_db/ beside the main database, with its trailing '/'.
QString DbFolder();

// Copies the main database to B_db/backup_Q7KapDB.db, then compacts it in place (VACUUM, atomic under an
// exclusive lock: another computer's open transaction makes it fail, the file as it was), then the work database.
// False after "最適化に失敗しました。".
bool CompactMainDatabase();

// <folder>/<YYMMDD>-Q7KapDB.db.
QString SaveTarget(const QString &folder, const QDate &day);
// Copies the main database to target (nothing when there is no main database). False after the failure box; no
// file is left under the target's name then.
bool SaveMainDatabase(const QString &target);

// The local time as 17 digits (year, month, day, hour, minute, second, milliseconds) followed by text.
QString MakeTimeStamp(const QString &text);

enum class Restore { Refused, Failed, Done };
// The checks of the chosen file that touch nothing, for the window to run before it closes anything: Refused (after
// its box) for a file that is missing or is the main database itself; Failed (after the failure box and
// "データベースを呼出前の状態に戻しました。") for a name without "Q7KapDB.db" or a file that is no sound database of
// this program or of an older one; Done when the restore may go on.
Restore CheckRestoreChoice(const QString &chosen);
// Puts a chosen file the checks above passed in place of the main database. Failed, after the same two boxes, for
// any failure of the copy; the main database is then as before. Done keeps the replaced database in B_db/restore/.
Restore PlaceRestoreChoice(const QString &chosen);
// The checks, then the placing (the checks' answer when they refuse).
Restore RestoreMainDatabase(const QString &chosen);

} // namespace mDBDelTools
