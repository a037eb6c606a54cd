#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The operation log: one SQLite file a month, B_log/B_Kobalt-<YYYYMM>.log, whose table LogData holds one row per
// logged action. Several computers sharing the program folder write into the same file.

// The log is on (from [System] Logging at start-up; the environment settings window sets it again).
extern bool gLoggingEnabled;
// Failures of the log are shown (from [System] LogErrMode).
extern bool gLogErrMode;
// The latest switched-on write could not create the month's file; start-up ends the program on it.
extern bool gLogDatabaseFailed;
// The same flag under the name start-up knows it by.
extern bool &gLogCreateFailed;

namespace mLogData {
// The table and its 13 text columns, in their order.
inline constexpr const char *kTable = "LogData";
const QStringList &Columns();

// Appends one row when enabled (callers pass gLoggingEnabled): the time, the login name, the action and ten
// details. Nothing ever reaches the caller; failures are shown when gLogErrMode is set. Called inside a
// transaction of the main database, the row is written after its commit, and not at all when it rolls back.
void WriteLog(bool enabled, const QString &action, const QString &func01 = {}, const QString &func02 = {},
              const QString &func03 = {}, const QString &func04 = {}, const QString &func05 = {},
              const QString &func06 = {}, const QString &func07 = {}, const QString &func08 = {},
              const QString &func09 = {}, const QString &func10 = {});
// Whether the key of the section in file switches the log on (anything but "0"); sets gLogErrMode from key
// LogErrMode of the same section. A missing key is written as "1".
bool ReadLogSettings(const QString &section, const QString &key, const QString &file);
// Now by the program clock as "yy/mm/dd hh:nn:ss".
QString FormatLogDate();

// gAppPath + "B_log/".
QString LogFolder();
// LogFolder() + "B_Kobalt-<YYYYMM>.log"; the year and month are not checked.
QString LogFilePath(int year, int month);
// This month's file, created when missing; empty when the folder or the file could not be made.
QString GetLogFilePath();
// Creates a log file with its table. True when it failed (after showing why, with gLogErrMode).
bool CreateLogDatabase(const QString &path);
// Keeps a copy of the damaged file in B_log/Errdb/, rebuilds the file with the rows that can still be read and
// logs the repair into it.
void RepairLogDatabase(const QString &path);
// Whether the file is damaged: SQLite's integrity check fails, or LogData is missing or lacks its columns.
// A file that is only busy is not damaged.
bool IsDamaged(const QString &path);

// The log-database password stays a setting for the callers that hand it on; SQLite files have none, so it is
// never used, shown or logged.
QString Password();
void SetPassword(const QString &password);

// How long a write or read waits for another computer's lock.
int BusyTimeoutMs();
void SetBusyTimeoutMs(int ms);

// Read-only access for the viewer. Column names must be among Columns(); a filter matches the rows whose column
// contains the text, where * ? # and [ ] in the text keep their pattern meaning. The text is always bound.
class cLogReader
{
public:
    // Opens an existing file for reading; raises TvError.
    explicit cLogReader(const QString &path);
    ~cLogReader();
    cLogReader(const cLogReader &) = delete;
    cLogReader &operator=(const cLogReader &) = delete;

    // The number of rows and then the rows, newest first, read in one snapshot. The filter applies only when
    // both the column and the text are non-empty. onRow gets the 13 values; rows handed over before a failure
    // stay with the caller.
    void Rows(const QString &column, const QString &text, const std::function<void(long long count)> &onCount,
              const std::function<void(const QStringList &values)> &onRow);
    // The distinct values of the column (empty ones included, as ""), in ascending order; with a non-empty text
    // only those containing it.
    QStringList Values(const QString &column, const QString &text);

private:
    struct Impl;
    Impl *d;
};
} // namespace mLogData
