#pragma once
#include "property/EstFieldRules.h"

#include <QString>
#include <QStringList>

// The building record's coded boxes served by the shared drop-down editor: their choices, key filters and the
// built year and month checks, without widgets. The lists and checks are the property master's where the boxes
// behave alike.
namespace TouDropDown {

// Every box of the building record the drop-down serves ("txtYouto(1)" for array members).
const QStringList &Boxes();
bool IsServed(const QString &box);
// The box's choices for the current year; known is false for a box the drop-down does not serve.
EstFieldRules::DropChoices Choices(const QString &box, int thisYear);

// What the drop-down lets through while it serves the box.
struct KeyRule
{
    QString accept;     // the character class typed characters must match; empty lets every key through
    bool upper = false; // typed letters become capitals
};
KeyRule KeyRuleOf(const QString &box);

// The check run when the drop-down is left or Enter is pressed; only 築年 and 築月 are checked, every other box
// passes its text unchanged.
EstFieldRules::Check Check(const QString &box, const QString &text);

} // namespace TouDropDown
