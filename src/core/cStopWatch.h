#pragma once
#include <QtGlobal>

// Elapsed time between Start and Stoped, in milliseconds of a steady tick (the program clock's when a test
// has fixed it).
class cStopWatch
{
public:
    // 0 while running or never stopped.
    qint32 ElapsedMilliseconds() const;
    double ElapsedSeconds() const;
    bool IsRunning() const { return m_running; }
    void Reset();
    // Continues from the old start when the watch was stopped before.
    void Start();
    void StartNew();
    void Stoped();

private:
    static qint64 Tick();
    qint64 m_start = 0;
    qint64 m_stop = 0;
    bool m_hasStop = false;
    bool m_running = false;
};
