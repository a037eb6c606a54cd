#pragma once
#include <QPointer>

class QWidget;

// The window disabled while it lives. Qt takes the focus from a field of a disabled window; the field that had it
// gets it back when the window is enabled again (unless the step focused another), so a step that disables the
// window leaves the user where they were.
class cDisabledWindow
{
public:
    explicit cDisabledWindow(QWidget *window);
    ~cDisabledWindow();
    cDisabledWindow(const cDisabledWindow &) = delete;
    cDisabledWindow &operator=(const cDisabledWindow &) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focused;
};
