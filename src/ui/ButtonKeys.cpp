/*
 * Makes Return and Enter click the focused push button through an event filter, of which each
 * window gets one, and leaves the window with no default button but the one named.
 */
#include "ui/ButtonKeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

class FocusedPress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!ButtonKeys::IsPressKey(event))
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button)
            return false;
        if (button->isEnabled())
            button->click();
        // A disabled button swallows the key too, so it does not go on to press the window's
        // default.
        return true;
    }
};

} // namespace

namespace ButtonKeys {

bool IsPressKey(const QEvent *event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

void FocusOnly(QWidget *window, QPushButton *def)
{
    if (!window)
        return;
    FocusedPress *press = nullptr;
    // dynamic_cast, because the class has no Q_OBJECT for qobject_cast to go by. Finding the
    // earlier filter keeps a repeated call from adding a second.
    for (QObject *child : window->children())
        if ((press = dynamic_cast<FocusedPress *>(child)))
            break;
    if (!press)
        press = new FocusedPress(window);
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(b == def);
        b->removeEventFilter(press);
        b->installEventFilter(press);
    }
}

} // namespace ButtonKeys
