#pragma once
#include "core/TvError.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

// The program's application object, defined in the header alone so that the tests' entry point, which links no
// user-interface area, delivers events the same way.
// - An error of the program's own that escapes a window's handler (a conversion of a box's text in a click, say)
//   is told in the "ErrNumber：" box and the window stays, with what was typed, where Qt would end the process.
// - A disabled control's clicks, keys and drops reach no event filter: Qt hands them to the filters all the same
//   and keeps them only from the control's own handlers, so a window's filter would act on a control the window
//   has disabled. The control still sees them as Qt gives them to it, and they go on to its parent as before.
class cApplication : public QApplication
{
public:
    cApplication(int &argc, char **argv) : QApplication(argc, argv) { installEventFilter(&m_disabledInput); }

    bool notify(QObject *receiver, QEvent *event) override
    {
        return Err::Delivered([&] { return QApplication::notify(receiver, event); });
    }

    // True for the input a disabled control takes from no handler.
    static bool IsControlInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

private:
    // Installed first, so asked after every filter of the application installed later (the windows' own
    // application-wide keys) and before the filters of the control.
    class DisabledInput : public QObject
    {
    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!IsControlInput(event->type()) || !watched->isWidgetType() ||
                static_cast<QWidget *>(watched)->isEnabled())
                return false;
            switch (event->type()) {
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                event->ignore(); // Qt would hand a disabled control a drop or a commit too
                return true;
            default:
                break;
            }
            // The control's own handling, which passes the event over while it is disabled; what it leaves goes to
            // its parent as Qt sends it there.
            if (!watched->event(event))
                event->ignore();
            return true;
        }
    };
    DisabledInput m_disabledInput;
};
