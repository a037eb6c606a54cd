/*
 * Builds a window's bars and menus out of QActions and keeps each tool's action in one hash under
 * its ID text, so later state changes and queries need only that ID. New bar tools go onto the
 * current bar, which AddBar and SetCurrentBar switch, while menu tools go into a menu that must
 * have been added before. A user's trigger and a SetChecked from code both end in ToolClick; combo
 * and edit boxes report through signals of their own.
 */
#include "ui/cToolSet.h"

#include "core/TvError.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

cToolSet::cToolSet(QWidget *parent) : QToolBar(parent)
{
    // MenuBar builds its own object name from this one, giving "ssatb_menu" unless the set is
    // renamed before the first call.
    setObjectName(QStringLiteral("ssatb"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

QAction *cToolSet::AddTool(const QString &id, const QString &caption, const QString &group)
{
    // A held ID puts the same action on the current bar as well, so both places share one state
    // and one ToolClick connection; caption and group are ignored then.
    if (QAction *held = m_tools.value(id)) {
        currentBar()->addAction(held);
        return held;
    }
    return registerTool(currentBar()->addAction(caption), id, group);
}

QAction *cToolSet::registerTool(QAction *a, const QString &id, const QString &group)
{
    a->setObjectName(id);
    if (!group.isEmpty()) {
        // The reference makes an empty hash entry for a new group name, which the next lines fill;
        // later tools of that name join the same exclusive group.
        QActionGroup *&g = m_groups[group];
        if (!g) {
            g = new QActionGroup(this);
            g->setObjectName(group);
            g->setExclusive(true);
        }
        a->setCheckable(true);
        g->addAction(a);
    }
    // triggered comes from the user (and Click); code sets the state through SetChecked.
    connect(a, &QAction::triggered, this, [this, id] { emit ToolClick(id); });
    m_tools.insert(id, a);
    m_order << id;
    return a;
}

void cToolSet::AddSeparator()
{
    currentBar()->addSeparator();
}

QMenuBar *cToolSet::MenuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(parentWidget());
        m_menuBar->setObjectName(objectName() + QStringLiteral("_menu"));
    }
    return m_menuBar;
}

QMenu *cToolSet::AddMenu(const QString &id, const QString &caption, const QString &parentMenu)
{
    QMenu *menu = nullptr;
    if (parentMenu.isEmpty()) {
        menu = MenuBar()->addMenu(caption);
    } else {
        QMenu *parent = m_menus.value(parentMenu);
        if (!parent)
            throw TvError(35601, QStringLiteral("要素が見つかりません。"), parentMenu);
        menu = parent->addMenu(caption);
    }
    menu->setObjectName(id);
    m_menus.insert(id, menu);
    // The menu's own action is recorded as a tool, so SetCaption or SetToolEnabled with the menu's
    // ID acts on the menu's entry. It is not connected to ToolClick.
    QAction *a = menu->menuAction();
    a->setObjectName(id);
    m_tools.insert(id, a);
    m_order << id;
    return menu;
}

QAction *cToolSet::AddMenuTool(const QString &menu, const QString &id, const QString &caption, const QString &group)
{
    // The menu must exist even when the tool is already held; AddMenuSeparator, by contrast,
    // passes over an unknown menu silently.
    QMenu *m = m_menus.value(menu);
    if (!m)
        throw TvError(35601, QStringLiteral("要素が見つかりません。"), menu);
    if (QAction *held = m_tools.value(id)) {
        m->addAction(held);
        return held;
    }
    return registerTool(m->addAction(caption), id, group);
}

void cToolSet::AddMenuSeparator(const QString &menu)
{
    if (QMenu *m = m_menus.value(menu))
        m->addSeparator();
}

QAction *cToolSet::AddDropDown(const QString &id, const QString &caption, const QString &menu)
{
    QAction *a = registerTool(currentBar()->addAction(caption), id, {});
    // With an unknown menu the tool stays a plain button that still raises ToolClick.
    if (QMenu *m = m_menus.value(menu)) {
        a->setMenu(m);
        if (auto *button = qobject_cast<QToolButton *>(currentBar()->widgetForAction(a)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    return a;
}

QComboBox *cToolSet::AddCombo(const QString &id, int width)
{
    auto *box = new QComboBox(currentBar());
    box->setObjectName(id);
    box->setMinimumWidth(width);
    // The bar shows a widget through the action that addWidget returns, so that action is what
    // gets recorded: hiding the tool must go through it, not through the box.
    QAction *a = currentBar()->addWidget(box);
    a->setObjectName(id);
    m_tools.insert(id, a);
    m_order << id;
    m_combos.insert(id, box);
    // Only the user's choice is a change; filling the list from code is not.
    connect(box, &QComboBox::activated, this, [this, id] { emit ComboChange(id); });
    return box;
}

QLineEdit *cToolSet::AddEdit(const QString &id, int width)
{
    auto *edit = new QLineEdit(currentBar());
    edit->setObjectName(id);
    edit->setFixedWidth(width);
    QAction *a = currentBar()->addWidget(edit);
    a->setObjectName(id);
    m_tools.insert(id, a);
    m_order << id;
    m_edits.insert(id, edit);
    // Unlike the combo's signal, textChanged also fires when code sets the text, so a handler that
    // writes to the edit box can be entered again.
    connect(edit, &QLineEdit::textChanged, this, [this, id] { emit TextChange(id); });
    return edit;
}

QAction *cToolSet::AddLabel(const QString &id, const QString &caption)
{
    auto *label = new QLabel(caption, currentBar());
    label->setObjectName(id);
    QAction *a = currentBar()->addWidget(label);
    a->setObjectName(id);
    // The label widget draws the text; the action gets a copy so that Caption can answer for this
    // ID.
    a->setText(caption);
    m_tools.insert(id, a);
    m_order << id;
    return a;
}

QToolBar *cToolSet::AddBar(const QString &name)
{
    auto *bar = new QToolBar(parentWidget());
    bar->setObjectName(name);
    bar->setMovable(false);
    // The button style is copied once, here; a later change on the set does not reach this bar.
    bar->setToolButtonStyle(toolButtonStyle());
    m_bars.insert(name, bar);
    m_barOrder << bar;
    m_current = bar;
    return bar;
}

QList<QToolBar *> cToolSet::Bars() const
{
    return QList<QToolBar *>{const_cast<cToolSet *>(this)} + m_barOrder;
}

void cToolSet::SetCurrentBar(const QString &name)
{
    // An unknown name gives null too, and currentBar then falls back to the set itself.
    m_current = name.isEmpty() ? nullptr : m_bars.value(name);
}

// The throwing lookup behind the calls that take an ID; the public Tool returns null instead.
QAction *cToolSet::tool(const QString &id) const
{
    QAction *a = m_tools.value(id);
    if (!a)
        throw TvError(35601, QStringLiteral("要素が見つかりません。"), id);
    return a;
}

QString cToolSet::Caption(const QString &id) const
{
    return tool(id)->text();
}

void cToolSet::SetCaption(const QString &id, const QString &caption)
{
    tool(id)->setText(caption);
}

void cToolSet::SetPicture(const QString &id, const QIcon &picture)
{
    tool(id)->setIcon(picture);
}

bool cToolSet::IsToolVisible(const QString &id) const
{
    return tool(id)->isVisible();
}

void cToolSet::SetToolVisible(const QString &id, bool visible)
{
    tool(id)->setVisible(visible);
}

bool cToolSet::IsToolEnabled(const QString &id) const
{
    return tool(id)->isEnabled();
}

void cToolSet::SetToolEnabled(const QString &id, bool enabled)
{
    tool(id)->setEnabled(enabled);
}

bool cToolSet::IsChecked(const QString &id) const
{
    return tool(id)->isChecked();
}

void cToolSet::SetChecked(const QString &id, bool checked)
{
    QAction *a = tool(id);
    if (!a->isCheckable())
        a->setCheckable(true);
    a->setChecked(checked);
    // setChecked emits toggled but not triggered, so the click is raised here by hand, once per
    // call and even when the state did not change.
    emit ToolClick(id);
}

QString cToolSet::Pressed(const QString &group) const
{
    const QActionGroup *g = m_groups.value(group);
    const QAction *a = g ? g->checkedAction() : nullptr;
    return a ? a->objectName() : QString();
}

void cToolSet::Click(const QString &id)
{
    QAction *a = tool(id);
    // trigger flips a checkable tool's state before ToolClick goes out, so handlers read the new
    // state.
    if (a->isEnabled() && a->isVisible())
        a->trigger();
}
