#pragma once
#include <QString>

class QWidget;

// The mShellTv helpers that work on a text control.
namespace mShellTv {
// With a non-empty text: removes the characters of the set (see ForbiddenCharSet) from text and stops.
// Otherwise removes them from the control's own text (a line edit or an editable combo box) and keeps the
// caret where it was, or at the end when the text is now shorter. Failures are ignored.
void StripForbiddenInControl(QWidget *control, QString &text, int mode);
} // namespace mShellTv
