// The whole wait a user meets after a command: the window's first paint and every hold of the event loop after it
// (the lists' deferred reads of their whole order among them), until the window takes input again.
#pragma once

#include "ui/cGridModel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

namespace BenchSupport {

// A pass of the event loop longer than this holds the window: input typed meanwhile waits.
constexpr double kHoldMs = 20;
// The window has settled when its lists have read their whole order and nothing has held it for this long.
constexpr double kQuietMs = 400;

// When a window settles: its list grids have read their whole order and nothing has held the event loop for a
// while. Timed by a 1 ms timer whose late ticks are the holds, so a modal window's own loop is timed too.
class SettleWatch
{
public:
    explicit SettleWatch(const QElapsedTimer &since) : m_since(since)
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    // Called once the window has painted.
    void Painted(QWidget *window, double at)
    {
        if (m_paint < 0) {
            m_paint = at;
            m_window = window;
        }
    }
    bool Settled() const { return m_settled; }
    double Paint() const { return m_paint; }
    // The paint, or the end of the last hold after it.
    double Whole() const { return std::max(m_paint, m_lastHoldEnd); }
    double LongestHold() const { return m_longest; }
    std::function<void()> onSettled;

private:
    void tick()
    {
        const double now = double(m_since.nsecsElapsed()) / 1e6;
        if (m_last >= 0 && now - m_last > kHoldMs && m_paint >= 0) {
            m_lastHoldEnd = now;
            m_longest = std::max(m_longest, now - m_last);
        }
        m_last = now;
        if (m_settled || m_paint < 0 || now - Whole() < kQuietMs)
            return;
        if (m_window) {
            for (const cGridModel *model : m_window->findChildren<cGridModel *>())
                if (model->canFetchMore())
                    return;
        }
        m_settled = true;
        m_timer.stop();
        if (onSettled)
            onSettled();
    }
    const QElapsedTimer &m_since;
    QTimer m_timer;
    QPointer<QWidget> m_window;
    double m_paint = -1, m_last = -1, m_lastHoldEnd = -1, m_longest = 0;
    bool m_settled = false;
};

} // namespace BenchSupport
