#pragma once
#include <QDate>
#include <QDateTime>

// The one place that reads the date and time, so tests can fix "now".
namespace Clock {
QDateTime Now();
QDate Today();
// Now without its milliseconds, for what is stored to the second (stamps, dates) by runs of thousands of rows a
// second: the system's local time is worked out once a second, not on every reading. A fixed clock gives Now().
QDateTime NowToTheSecond();
// Fixes the clock at t; it then advances with real elapsed time unless frozen.
void Set(const QDateTime &t, bool frozen = true);
void Reset();
bool IsSet();
// Tests switch this on so the program's deliberate pauses (the opening window's) pass at once; off by default.
void SetPausesPass(bool on);
bool PausesPass();

// The program's time stamp, as the tables, the lock files and the log hold it: "2026/01/05 23:59:58".
inline QString StampFormat()
{
    return QStringLiteral("yyyy/MM/dd HH:mm:ss");
}
inline QString Stamp(const QDateTime &t)
{
    return t.toString(StampFormat());
}
inline QString NowStamp()
{
    return Stamp(Now());
}
} // namespace Clock
