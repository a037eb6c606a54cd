#include "ui/cDisabledWindow.h"

#include <QCoreApplication>
#include <QWidget>

// Watches the application's events and disables the window before the first one is delivered.
class cDisabledWindow::Gate : public QObject
{
public:
    explicit Gate(cDisabledWindow &owner) : m_owner(owner) { QCoreApplication::instance()->installEventFilter(this); }
    ~Gate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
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
