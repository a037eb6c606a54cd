#include "core/Clock.h"

#include <QElapsedTimer>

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
