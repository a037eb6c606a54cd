#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <utility>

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

// A date's text in one format, made again only when the day changes: a run writes thousands of rows a day.
class cDayText
{
public:
    explicit cDayText(QString format) : m_format(std::move(format)) {}
    const QString &Of(const QDate &day)
    {
        if (m_text.isNull() || day != m_day) {
            m_text = day.toString(m_format);
            m_day = day;
        }
        return m_text;
    }

private:
    QString m_format;
    QDate m_day;
    QString m_text;
};
} // namespace Clock
