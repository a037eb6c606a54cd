#pragma once
#include <QString>

class QWidget;

// Gives every unnamed input (text box, drop-down, spin box, text area) under root the caption of the label a
// user reads it by, as its accessible name, so a screen reader tells one box from the next:
// - a label's buddy takes the label's text;
// - in a row of a grid, box or form layout, a box takes the nearest label before it that is followed directly by
//   a box (a label after the last box of a run, such as a unit, names nothing); without one, the title of the
//   group box around it;
// - the boxes before and after a "～" of a row are the lower and upper end of a range: "価格（下限）",
//   "価格（上限）"; several boxes of one name in a row are told apart by their place ("築年月（下限）2").
// Inputs that already have an accessible name keep it. Call it once the window's controls are laid out.
namespace AccessibleNames {
void FromLabels(QWidget *root);
// The label text as a name: without mnemonics, colons and the blanks around it.
QString CaptionText(const QString &labelText);
// A button's caption as its name: without mnemonics and the blanks (half- or full-width) a caption is padded with.
QString ButtonName(const QString &caption);
// Every button of the program (push buttons, tool buttons and ribbons, check boxes and options) from now on is
// named by its caption without the padding (「 閉じる」 is told as 「閉じる」), kept as the caption changes. A
// name the program gives a button itself stays. Calling it again does nothing.
void WatchButtons();
} // namespace AccessibleNames
