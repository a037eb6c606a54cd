#include "ui/cPictureBoxEvents.h"

#include "ui/EstSlotIcons.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <utility>

cPictureBoxEvents::cPictureBoxEvents(Hooks hooks) : m_hooks(std::move(hooks)) {}

bool cPictureBoxEvents::TakeClick()
{
    const bool taken = m_state == 3;
    m_state = 0;
    return taken;
}

bool cPictureBoxEvents::Filter(QLabel *label, int box, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        label->setFrameShape(QFrame::Box);
        label->setCursor(EstSlotIcons::Finger());
        return false;
    case QEvent::Leave:
        label->setFrameShape(QFrame::NoFrame);
        label->unsetCursor();
        m_state = 0;
        return false;
    case QEvent::MouseMove:
        if (!label->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
            label->setFrameShape(QFrame::NoFrame);
            label->unsetCursor();
            m_state = 0;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_hooks.focus(box);
            m_state |= 1;
            m_pressed = box;
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton) {
            m_hooks.focus(box);
            if (m_pressed == box)
                m_state |= 2;
        }
        label->setFrameShape(QFrame::NoFrame);
        label->setFrameShadow(QFrame::Plain);
        if (label->rect().contains(me->position().toPoint()))
            m_hooks.click(box);
        else
            m_state = 0;
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *de = static_cast<QDragMoveEvent *>(event);
        m_hooks.focus(box);
        if (m_hooks.accepts(box, de->mimeData())) {
            de->setDropAction(Qt::CopyAction);
            de->accept();
        } else {
            de->setDropAction(Qt::IgnoreAction);
            de->ignore();
        }
        return true;
    }
    case QEvent::Drop:
        m_hooks.drop(box, static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}
