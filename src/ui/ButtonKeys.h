#pragma once

class QEvent;
class QPushButton;
class QWidget;

// Which button Return and Enter press in a window. Qt's dialog makes the first button of its focus chain the
// default, so Return in any box of it would press that button; the program's windows press a button only while it
// has the focus, and the one button a window names its default also from the window's other controls.
namespace ButtonKeys {
// Every push button under window (those that exist now) presses on Return or Enter while it has the focus; def,
// when given, is the window's default button.
void FocusOnly(QWidget *window, QPushButton *def = nullptr);
// Whether event is the key that presses a focused button: Return or Enter, with Shift or from the keypad too.
bool IsPressKey(const QEvent *event);
} // namespace ButtonKeys
