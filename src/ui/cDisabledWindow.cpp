#include "ui/cDisabledWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// Watches the application's events and disables the window before the first one the event loop delivers: input
// and other window-system events, timers, paints and queued calls. The events a step sends itself as it changes
// widgets (a resize, a style or a child changed) come from no loop and leave the window alone.
class cDisabledWindow::Gate : public QObject
{
public:
    explicit Gate(cDisabledWindow &owner) : m_owner(owner) { QCoreApplication::instance()->installEventFilter(this); }
    ~Gate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::MetaCall:
        case QEvent::DeferredDelete:
            break;
        default:
            if (!event->spontaneous())
                return false;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        m_owner.disable();
        return false;
    }

private:
    cDisabledWindow &m_owner;
};

cDisabledWindow::cDisabledWindow(QWidget *window, When when) : m_window(window)
{
    // The window's own focus field, also while another window is active (a progress window shown over it).
    if (!window)
        return;
    m_focused = window->focusWidget();
    if (when == WhenEventsRun && QCoreApplication::instance())
        m_gate = std::make_unique<Gate>(*this);
    else
        disable();
}

void cDisabledWindow::disable()
{
    if (m_disabled || !m_window)
        return;
    m_disabled = true;
    m_window->setEnabled(false);
}

cDisabledWindow::~cDisabledWindow()
{
    m_gate.reset();
    if (!m_window || !m_disabled)
        return;
    m_window->setEnabled(true);
    if (m_focused && !m_window->focusWidget() && m_focused->isVisible() && m_focused->isEnabled())
        m_focused->setFocus(Qt::OtherFocusReason);
}
