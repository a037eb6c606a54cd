#pragma once
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>

// True when a focus-out really leaves the control. A focus that goes to a pop-up, to another window, or to a combo
// box's own opened list is no leaving: the user is still at work in it.
inline bool LeavesControl(const QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason)
        return false;
    const auto *combo = qobject_cast<const QComboBox *>(watched);
    return !(combo && combo->view()->isVisible());
}
