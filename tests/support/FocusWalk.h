#pragma once
// The keyboard's path through a window as a user walks it.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace TestSupport {

// The control that has the focus, by the object name of the nearest named widget (a tab widget's bar is the tab
// widget, a combo box's line edit its combo box); "-" when none has it.
inline QString FocusName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("-");
}

// Tab (Shift+Tab when back) pressed into the focused control that many times; the control reached after each press.
inline QStringList TabWalk(int presses, bool back = false)
{
    QStringList reached;
    for (int i = 0; i < presses; ++i) {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            break;
        QTest::keyClick(f, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        reached << FocusName();
    }
    return reached;
}

} // namespace TestSupport
