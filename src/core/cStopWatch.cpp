/*
 * Measures between two Tick readings: Start or StartNew takes the first, Stoped the second, and a
 * difference is given only once stopped. Start and StartNew do nothing while the watch runs, and
 * Stoped does nothing while it does not.
 */
#include "core/cStopWatch.h"

#include "core/Clock.h"

#include <QElapsedTimer>
#include <climits>

qint64 cStopWatch::Tick()
{
    if (Clock::IsSet())
        return Clock::Now().toMSecsSinceEpoch();
    // One timer serves every watch, so only the difference between two ticks has a meaning.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

qint32 cStopWatch::ElapsedMilliseconds() const
{
    if (!m_hasStop)
        return 0;
    // A difference beyond the 32-bit range (weeks) is held at its limit.
    return qint32(qBound(qint64(INT_MIN), m_stop - m_start, qint64(INT_MAX)));
}

double cStopWatch::ElapsedSeconds() const
{
    if (!m_hasStop)
        return 0;
    return double(m_stop - m_start) / 1000.0;
}

void cStopWatch::Reset()
{
    m_start = m_stop = 0;
    m_hasStop = m_running = false;
}

void cStopWatch::Start()
{
    if (m_running)
        return;
    // The pause counts too: started at 1000, stopped at 3000, started again at 10000 and stopped
    // at 11000 gives 10000 ms.
    if (!m_hasStop)
        m_start = Tick();
    m_hasStop = false;
    m_running = true;
}

void cStopWatch::StartNew()
{
    if (m_running)
        return;
    m_start = Tick();
    m_hasStop = false;
    m_running = true;
}

void cStopWatch::Stoped()
{
    if (!m_running)
        return;
    m_stop = Tick();
    m_hasStop = true;
    m_running = false;
}
