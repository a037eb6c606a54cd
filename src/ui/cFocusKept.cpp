/*
 * Returns the focus to a control that had it when this object was made and was disabled since. The
 * event filter notes where the focus went, and re-enabling or the destructor calls giveBack.
 */
#include "ui/cFocusKept.h"

#include <QEvent>
#include <QWidget>

cFocusKept::cFocusKept(QWidget *control) : m_control(control)
{
    if (!control)
        return;
    m_had = control->hasFocus();
    if (m_had)
        control->installEventFilter(this);
}

cFocusKept::~cFocusKept()
{
    if (m_control)
        m_control->removeEventFilter(this);
    giveBack();
}

bool cFocusKept::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && event->type() == QEvent::EnabledChange) {
        // Qt has moved the focus before it tells the change.
        if (!m_control->isEnabled() && m_had && !m_moved) {
            m_moved = true;
            m_movedTo = m_control->window()->focusWidget();
        } else if (m_control->isEnabled()) {
            giveBack();
        }
    }
    return false;
}

void cFocusKept::giveBack()
{
    if (!m_moved || !m_control)
        return;
    // Both flags are cleared first, so the focus is given back at most once per object.
    m_moved = false;
    m_had = false;
    if (m_control->isEnabled() && m_control->isVisible() && m_control->window()->focusWidget() == m_movedTo)
        m_control->setFocus(Qt::OtherFocusReason);
}
