#pragma once
#include <QString>

// The year boxes of the drop-down editors (the property master's, the search window's and the building master's):
// a western year ("2005") or an era year (S, H or R in either case and its number, "h17"), or a year entry picked
// from their list ("H17  | 2005").
namespace EraYearInput {

struct Result
{
    bool ok = true;
    QString value; // what the box then holds
    QString message, title;
    int style = 0; // the message box's icon
};

// The part of a picked entry the box keeps: the text before its first blank when it holds "|".
QString EntryValue(const QString &text);
// The check on leaving the box: an empty text passes; builtYear gives the era year ("H01", from 昭和 on), otherwise
// the western year ("2021"). An era year 0 or past its era's end (H32) is no date.
Result Check(const QString &typed, bool builtYear);

} // namespace EraYearInput
