#include "ui/ButtonKeys.h"

#include "ui/cTabOrder.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

class FocusedPress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }
};

// The one filter an owner's buttons share.
FocusedPress *pressOf(QWidget *owner)
{
    for (QObject *child : owner->children())
        if (auto *press = dynamic_cast<FocusedPress *>(child))
            return press;
    return new FocusedPress(owner);
}

} // namespace

namespace ButtonKeys {

QList<QToolButton *> BarTools(QToolBar *bar)
{
    QList<QToolButton *> tools;
    if (!bar)
        return tools;
    FocusedPress *press = pressOf(bar);
    for (QAction *a : bar->actions()) {
        auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(a));
        if (!tool)
            continue;
        if (tool->objectName().isEmpty())
            tool->setObjectName(a->objectName());
        tool->removeEventFilter(press);
        tool->installEventFilter(press);
        tools << tool;
    }
    return tools;
}

void BarAndView(QWidget *window, QToolBar *bar, QWidget *view)
{
    auto *tabs = new cTabOrder(window);
    tabs->SetTargetForm(window);
    tabs->DisableTabs();
    for (QToolButton *tool : BarTools(bar))
        tabs->AddTabOnly(tool);
    tabs->AddTabOnly(view);
    if (view)
        view->setFocus();
}

void FocusOnly(QWidget *window, QPushButton *def)
{
    if (!window)
        return;
    FocusedPress *press = pressOf(window);
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(b == def);
        b->removeEventFilter(press);
        b->installEventFilter(press);
    }
}

} // namespace ButtonKeys
