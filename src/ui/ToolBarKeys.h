#pragma once
#include <QList>

class QToolBar;

// A tool bar worked by the keys as by the mouse. Qt leaves a bar's buttons out of the Tab path and drops the
// mnemonic of a tool's caption on the bar; here each button takes the focus from Tab (a click leaves the focus
// where it was, as on the desktop's bars), is named after its tool, Return or Enter presses the focused one (a
// menu tool opens its menu) and Alt with the caption's underlined letter presses it from anywhere in the window,
// unless a menu of the window's menu bar has that letter.
// A box on a bar (a combo or edit tool) takes Tab again where the window's Tab stops took it away, so the bars
// stand on the Tab path at their places, and the letter of a label before it leads to it. Tools added to a bar
// afterwards are not covered.
namespace ToolBarKeys {
void Install(const QList<QToolBar *> &bars);
} // namespace ToolBarKeys
