#pragma once
// The keyboard's path through a window: the controls the focus reaches as a key is pressed again and again into
// whichever control has it, as a user walks a window by Tab, Shift+Tab, Enter or Shift+Enter.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace TestSupport {

// The name a walk records for a control: its object name, or that of the nearest named widget it belongs to
// (the edit line of a combo box, the tab bar of a tab widget).
inline QString FocusName(const QWidget *w = QApplication::focusWidget())
{
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("(none)");
}

// Presses key with mods presses times into the focused control and records where the focus is after each press;
// name tells a control's name (FocusName unless given).
inline QStringList KeyWalk(int key, Qt::KeyboardModifiers mods, int presses,
                           const std::function<QString(const QWidget *)> &name = {})
{
    QStringList seen;
    for (int i = 0; i < presses; ++i) {
        QWidget *at = QApplication::focusWidget();
        if (!at) {
            seen << QStringLiteral("(none)");
            break;
        }
        QTest::keyClick(at, Qt::Key(key), mods);
        QApplication::processEvents();
        const QWidget *now = QApplication::focusWidget();
        seen << (name ? name(now) : FocusName(now));
    }
    return seen;
}

// Tab (Shift+Tab when back) pressed that many times; the controls reached.
inline QStringList TabWalk(int presses, bool back = false)
{
    return back ? KeyWalk(Qt::Key_Backtab, Qt::ShiftModifier, presses) : KeyWalk(Qt::Key_Tab, {}, presses);
}

// From the focus on order's first control, Tab goes once round order back to it and Shift+Tab the same way back.
inline void ExpectTabRound(const QStringList &order)
{
    EXPECT_EQ(TabWalk(int(order.size())).join(u' ').toStdString(),
              (order.mid(1) + QStringList{order.first()}).join(u' ').toStdString());
    QStringList back = order;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(TabWalk(int(order.size()), true).join(u' ').toStdString(), back.join(u' ').toStdString());
}

// Presses Tab into the focused control until target has the focus, as a user walks to it; false when it is not
// reached within presses.
inline bool TabTo(const QWidget *target, int presses = 40)
{
    for (int i = 0; i < presses && QApplication::focusWidget() != target; ++i) {
        QWidget *at = QApplication::focusWidget();
        if (!at)
            return false;
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
    }
    return target && QApplication::focusWidget() == target;
}

// Gives from the focus, walks by Tab to button as a user does and presses Enter there; false, with nothing
// pressed, when Tab does not reach it.
inline bool EnterByTab(QWidget *from, QWidget *button)
{
    from->setFocus(Qt::TabFocusReason);
    if (!TabTo(button))
        return false;
    QTest::keyClick(button, Qt::Key_Return);
    return true;
}

// One button of a window's Enter table: what is set up first, and the check of what its command left.
struct EnterCase
{
    const char *button;
    std::function<void()> before, ran;
};

// Each case in turn, going on from what the one before left: the window is activated again (a box a case opened
// leaves it inactive on the offscreen platform), the set-up runs, Tab walks from from to the button and Enter
// presses it, and the check runs.
inline void RunEnterCases(QWidget *window, QWidget *from, std::initializer_list<EnterCase> cases)
{
    for (const EnterCase &c : cases) {
        SCOPED_TRACE(c.button);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (c.before)
            c.before();
        QWidget *button = window->findChild<QWidget *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(EnterByTab(from, button));
        c.ran();
    }
}

// The walk the other way: the names in reverse order.
inline QStringList Reversed(QStringList names)
{
    std::reverse(names.begin(), names.end());
    return names;
}

// Gives start the focus in its active window, then walks as KeyWalk does.
inline QStringList KeyPath(QWidget *start, int presses, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    if (!start)
        return {};
    QApplication::setActiveWindow(start->window());
    start->setFocus(Qt::OtherFocusReason);
    return KeyWalk(key, mods, presses);
}

// The controls of window a user works now (shown, enabled, taking the focus) whose names are not in reached: what
// a walk of the window never came to. A part of a named control (a combo box's edit line) counts as that control,
// an option counts as reached with any option of its group, as the arrows choose among them, and a scroll area
// holding controls is no control of its own. A tool of a bar is a control whatever its focus policy, as the bars
// leave their tools out of the focus unless the window gives it them; an unnamed one is named after its tool.
inline QStringList UnreachedControls(const QWidget *window, const QStringList &reached)
{
    const auto barTool = [](const QWidget *w) {
        return qobject_cast<const QToolButton *>(w) && qobject_cast<const QToolBar *>(w->parentWidget()) &&
               w->objectName() != QLatin1String("qt_toolbar_ext_button");
    };
    const auto nameOf = [](const QWidget *w) {
        const auto *button = qobject_cast<const QToolButton *>(w);
        if (button && button->objectName().isEmpty() && button->defaultAction()) {
            const QAction *a = button->defaultAction();
            return a->objectName().isEmpty() ? a->text() : a->objectName();
        }
        return FocusName(w);
    };
    const auto optionReached = [&](const QWidget *w) {
        const auto *option = qobject_cast<const QRadioButton *>(w);
        if (!option)
            return false;
        const QList<QAbstractButton *> group =
            option->group() ? option->group()->buttons()
                            : option->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
        return std::any_of(group.begin(), group.end(), [&](const QAbstractButton *b) {
            return qobject_cast<const QRadioButton *>(b) && reached.contains(FocusName(b));
        });
    };
    QStringList missed;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() ||
            (w->focusPolicy() == Qt::NoFocus && !barTool(w)) || qobject_cast<const QScrollArea *>(w))
            continue;
        const QString name = nameOf(w);
        if (!reached.contains(name) && !missed.contains(name) && !optionReached(w))
            missed << name;
    }
    return missed;
}

// Presses key with mods into the focused control of window and gives the first entry of the menu that then pops up,
// closing it again by Escape (empty when none came within a second). The window is made active afterwards, the
// offscreen platform leaving the closed menu active where a desktop gives the window back, and the focus is where
// it was.
inline QString MenuOpenedBy(QWidget *window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::AltModifier)
{
    struct Seen
    {
        QString first;
        bool done = false;
        int tries = 0;
    };
    auto seen = std::make_shared<Seen>();
    auto step = std::make_shared<std::function<void()>>();
    // A menu bar's menu pops up and returns, a tool's runs its own loop: both are met from a timer.
    *step = [seen, step] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (++seen->tries < 100)
                QTimer::singleShot(10, *step);
            else
                seen->done = true;
            return;
        }
        for (const QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible()) {
                seen->first = a->text();
                break;
            }
        QTest::keyClick(menu, Qt::Key_Escape);
        seen->done = true;
    };
    QTimer::singleShot(0, *step);
    QPointer<QWidget> before = QApplication::focusWidget();
    QTest::keyClick(before ? before.data() : window, key, mods);
    // A menu that never showed leaves its first entry empty, which the caller's check tells.
    (void)QTest::qWaitFor([&] { return seen->done; }, 2000);
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // A menu bar keeps the keys after its menu's Escape until a second one or a click elsewhere.
    if (before && qobject_cast<QMenuBar *>(QApplication::focusWidget()))
        before->setFocus(Qt::MouseFocusReason);
    return seen->first;
}

} // namespace TestSupport
