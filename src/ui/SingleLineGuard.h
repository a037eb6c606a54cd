#pragma once
#include <QString>

// Keeps line breaks out of every one-line text box of the program (QLineEdit, the boxes of editable drop-downs
// and spin boxes): a text the user pastes or drops keeps its first line. Such a box's value goes on one line of a
// settings file or into a column read line by line, where a break would start other entries. A value the program
// sets itself is left as it is until the user edits it, so nothing stored is cut by showing it.
namespace SingleLineGuard {
// Watches the application's boxes from now on (and those that exist); calling it again does nothing.
void Install();

struct Edited
{
    QString text;
    int cursor;
};
// The box's text after an edit turned before into after with the cursor at cursor: what the edit put in ends at
// its first line break, and a break left elsewhere (of a value the program set) becomes a blank, as the box showed
// it. The cursor moves with the text.
Edited FirstLine(const QString &before, const QString &after, int cursor);
} // namespace SingleLineGuard
