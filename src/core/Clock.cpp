#include "core/Clock.h"

#include <QElapsedTimer>
#include <limits>

namespace {
bool gSet = false;
bool gFrozen = true;
QDateTime gBase;
QElapsedTimer gSince;
bool gPausesPass = false;
} // namespace

namespace Clock {
QDateTime Now()
{
    if (!gSet)
        return QDateTime::currentDateTime();
    if (gFrozen)
        return gBase;
    return gBase.addMSecs(gSince.elapsed());
}
QDateTime NowToTheSecond()
{
    if (gSet)
        return Now();
    // A zone's offset changes on a whole second only, so the local time of the second's start holds all of it.
    thread_local qint64 second = std::numeric_limits<qint64>::min();
    thread_local QDateTime start;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 s = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (s != second) {
        start = QDateTime::fromMSecsSinceEpoch(s * 1000, Qt::LocalTime);
        second = s;
    }
    return start;
}
QDate Today()
{
    return Now().date();
}
void Set(const QDateTime &t, bool frozen)
{
    gSet = true;
    gFrozen = frozen;
    gBase = t;
    gSince.start();
}
void Reset()
{
    gSet = false;
}
bool IsSet()
{
    return gSet;
}
void SetPausesPass(bool on)
{
    gPausesPass = on;
}
bool PausesPass()
{
    return gPausesPass;
}
} // namespace Clock
