#include "ui/cDisabledWindow.h"

#include <QWidget>

cDisabledWindow::cDisabledWindow(QWidget *window) : m_window(window)
{
    // The window's own focus field, also while another window is active (a progress window shown over it).
    if (!window)
        return;
    m_focused = window->focusWidget();
    window->setEnabled(false);
}

cDisabledWindow::~cDisabledWindow()
{
    if (!m_window)
        return;
    m_window->setEnabled(true);
    if (m_focused && !m_window->focusWidget() && m_focused->isVisible() && m_focused->isEnabled())
        m_focused->setFocus(Qt::OtherFocusReason);
}
