#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The daily copy of the main database into the backup folder ([Option] ChkBackUp, BackUpName, BackUpCount of
// B_SysCfg.ini): at the first start of a day, <folder>/<YYYYMMDD>Q7KapDB.db through SQLite's online backup, or
// compacted when the newest copy is from an earlier month; then the oldest dated copy beyond the count goes.
// A database that is damaged (3343) is left to the start-up's repair: no copy and no box, a WARN line instead.
namespace mAutoBackup {
inline const QString kDbFileName = QStringLiteral("Q7KapDB.db");

void RunAutomaticBackup();
// The folder the daily copies go to ([Option] BackUpName, B_db/backup when unset or missing), without asking.
QString BackupFolder();
// The newest validly dated copy in the folder as its full path, empty when there is none.
QString NewestBackup(const QString &folder);
// The leading decimal digits of a backup file's name as a number (0 without any).
qint64 BackupDate(const QString &fileName);
// Whether the newest of the files lies in an earlier year and month than today.
bool IsMonthlyCompactionDue(const QStringList &files);
// Writes <folder>/<today>Q7KapDB.db and its log row; true when a copy was made. Failures are shown.
bool MakeBackupCopy(const QString &today, const QString &folder, bool compact);
// Deletes the oldest validly dated copy when more than count exist (a count below 1 keeps one).
void DeleteOldestBackup(const QString &folder, const QString &dbFileName, const QStringList &files, qint32 count);
} // namespace mAutoBackup
