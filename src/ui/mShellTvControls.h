#pragma once
#include <QString>

class QComboBox;
class QWidget;

// The mShellTv helpers that work on a text control.
namespace mShellTv {
// With a non-empty text: removes the characters of the set (see ForbiddenCharSet) from text and stops.
// Otherwise removes them from the control's own text (a line edit or an editable combo box) and keeps the
// caret where it was, or at the end when the text is now shorter. Failures are ignored.
void StripForbiddenInControl(QWidget *control, QString &text, int mode);
// An editable combo from now on drops | ' and [ at every change of its text: typing, pasting, a program's
// assignment. An entry chosen from its list (a click, Down or Up on the closed box) keeps them: the year entries
// hold a "|" that their check cuts off.
void StripForbiddenAsTyped(QComboBox *combo);
} // namespace mShellTv
