#pragma once
#include <QPointer>

#include <memory>

class QWidget;

// The window disabled while it lives. Qt takes the focus from a field of a disabled window; the field that had it
// gets it back when the window is enabled again (unless the step focused another), so a step that disables the
// window leaves the user where they were.
class cDisabledWindow
{
public:
    // WhenEventsRun disables the window only once the event loop delivers an event while the object lives (a
    // message, a pause, a nested loop). A step that lets none through takes no input meanwhile in any case, as clicks
    // wait in the queue until it ends, and is spared a repaint of the whole window on the way in and out.
    enum When { AtOnce, WhenEventsRun };
    explicit cDisabledWindow(QWidget *window, When when = AtOnce);
    ~cDisabledWindow();
    cDisabledWindow(const cDisabledWindow &) = delete;
    cDisabledWindow &operator=(const cDisabledWindow &) = delete;

private:
    class Gate;
    void disable();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focused;
    bool m_disabled = false;
    std::unique_ptr<Gate> m_gate;
};
