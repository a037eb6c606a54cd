#pragma once

#include <QList>

class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

// Which button Return and Enter press in a window. Qt's dialog makes the first button of its focus chain the
// default, so Return in any box of it would press that button; the program's windows press a button only while it
// has the focus, and the one button a window names its default also from the window's other controls.
namespace ButtonKeys {
// Every push button under window (those that exist now) presses on Return or Enter while it has the focus; def,
// when given, is the window's default button.
void FocusOnly(QWidget *window, QPushButton *def = nullptr);
// The tool buttons of bar, left to right, for a window's keyboard path: each is named after its command and presses
// on Return or Enter while it has the focus, as Space presses it.
QList<QToolButton *> BarTools(QToolBar *bar);
// A window of a bar above one view (a print preview): Tab and Shift+Tab go round the bar's tools and the view in
// their places, Enter presses a focused tool, and the view has the focus as the window opens.
void BarAndView(QWidget *window, QToolBar *bar, QWidget *view);
} // namespace ButtonKeys
