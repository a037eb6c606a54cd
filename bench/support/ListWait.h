// What a user waits for when a keystroke refills a suggestion list: the keystroke itself, the longest the window
// is then held at once (the events run after it: a fill after the typing pause, the later rows), and the time
// until the list shows every row. Benchmarks with widgets only.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>

namespace BenchSupport {

struct ListWait
{
    double keystroke = 0; // ms the keystroke held the window
    double hold = 0;      // ms of the longest run of events after it
    double filled = -1;   // ms until the list showed the expected rows; -1 when it never did
    int rows = 0;         // the rows it showed, the blank first entry left out
};

// Presses (press()), then runs the events until the list is shown with `expected` rows besides its blank entry, for
// at most 20 s; each pass of the event loop is timed as one hold.
template <class Press> ListWait TypeAndWait(QTreeWidget *list, int expected, Press press)
{
    ListWait w;
    QElapsedTimer t;
    t.start();
    press();
    w.keystroke = double(t.nsecsElapsed()) / 1e6;
    // A text that finds nothing shows no list; what a pause in typing may still run is timed for 0.6 s.
    const auto shown = [&] { return list->isVisible() ? list->topLevelItemCount() - 1 : expected == 0 ? 0 : -1; };
    const auto hold = [&] {
        QElapsedTimer h;
        h.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        w.hold = std::max(w.hold, double(h.nsecsElapsed()) / 1e6);
    };
    while (shown() != expected && t.elapsed() < 20000)
        hold();
    w.rows = shown();
    if (w.rows == expected)
        w.filled = double(t.nsecsElapsed()) / 1e6;
    while (expected == 0 && t.elapsed() < 600)
        hold();
    if (expected == 0 && shown() != 0)
        w.rows = shown();
    // Whatever was still under way ends before the next run.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return w;
}
} // namespace BenchSupport
