#pragma once
#include "property/EstFieldRules.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

// The widget side of a combo that stands in for a text box while the box has the focus: the property master's and
// the building master's shared drop-down editor and their transport combos. The windows keep the box's place in
// their Enter order and take the value back themselves.
namespace EstDropDown {

// Lays the shared drop-down over the box (one pixel to its left, as wide as the box), with the box's font size,
// an empty entry then the choices, the choices' typing limit, 16 rows and the open list widthFactor times the
// box's width; its Tag names the box. Then as PlaceOver.
void LayOver(QComboBox *drop, QLineEdit *box, const EstFieldRules::DropChoices &choices);
// The combo takes the box's place and width and its text (without signals), is shown in front and takes the
// focus when the box is enabled; the box's input-method setting passes to the combo and the box is hidden.
void PlaceOver(QComboBox *combo, QLineEdit *box, int leftOffset = 0);

// The entry a combo's text stands for when it is left: the selected one when it shows that text, else the first
// entry equal to the text, else 0 (the empty first entry).
int ChosenEntry(const QComboBox *combo);

// A suggestion list after its refill for the box: hidden when typing found nothing (none and not intoList);
// otherwise its Tag names the box and it is shown in front, and for intoList (the Down key) it takes the focus
// on its first entry.
void OfferList(QTreeWidget *list, const QString &boxName, bool none, bool intoList);

} // namespace EstDropDown
