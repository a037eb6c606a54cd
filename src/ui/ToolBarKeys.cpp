#include "ui/ToolBarKeys.h"

#include "ui/ButtonKeys.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {
class EnterPresses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!ButtonKeys::IsPressKey(event))
            return false;
        auto *button = qobject_cast<QToolButton *>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (button->menu() && button->popupMode() == QToolButton::InstantPopup)
            button->showMenu();
        else
            button->click();
        return true;
    }
};
} // namespace

namespace ToolBarKeys {

void Install(const QList<QToolBar *> &bars)
{
    for (QToolBar *bar : bars) {
        if (!bar)
            continue;
        auto *keys = new EnterPresses(bar);
        // A letter of the window's menu bar stays the menu's: a tool of the same letter keeps its caption plain.
        QList<QKeySequence> menuLetters;
        for (const QMenuBar *menus : bar->window()->findChildren<QMenuBar *>())
            for (const QAction *m : menus->actions())
                if (const QKeySequence letter = QKeySequence::mnemonic(m->text()); !letter.isEmpty())
                    menuLetters << letter;
        const QList<QAction *> tools = bar->actions();
        for (qsizetype i = 0; i < tools.size(); ++i) {
            QAction *a = tools[i];
            QWidget *tool = bar->widgetForAction(a);
            auto *button = qobject_cast<QToolButton *>(tool);
            if (!button) {
                // A label takes no focus; a box does, from Tab as well as from a click.
                if (tool && tool->focusPolicy() != Qt::NoFocus)
                    tool->setFocusPolicy(Qt::FocusPolicy(tool->focusPolicy() | Qt::TabFocus));
                // A label's letter leads to the box after it, and only then shows underlined.
                auto *label = qobject_cast<QLabel *>(tool);
                QWidget *box = i + 1 < tools.size() ? bar->widgetForAction(tools[i + 1]) : nullptr;
                if (label && !label->buddy() && label->text().contains(QLatin1Char('&')) && box &&
                    !qobject_cast<QToolButton *>(box) && box->focusPolicy() != Qt::NoFocus &&
                    !menuLetters.contains(QKeySequence::mnemonic(label->text())))
                    label->setBuddy(box);
                continue;
            }
            button->setFocusPolicy(Qt::TabFocus);
            if (button->objectName().isEmpty())
                button->setObjectName(a->objectName());
            // The bar shows the icon text, which Qt strips of the mnemonic unless it is set itself.
            if (a->text().contains(QLatin1Char('&')) && !a->iconText().contains(QLatin1Char('&')) &&
                !menuLetters.contains(QKeySequence::mnemonic(a->text())))
                a->setIconText(a->text());
            button->installEventFilter(keys);
        }
    }
}

} // namespace ToolBarKeys
