#pragma once
#include "drawings/cDrawItem.h"

#include <QString>

// Character-setting files (.ems): the wording and the character settings of a drawing text, in section
// [CharacterSetting] of a code-page-932 settings file. The drawing editor's text panel loads and saves them, and
// keeps the last settings of each editor mode in its default file (read and written without the wording).
namespace mDrawProfile {
// A new text item from the file. Without includeText the wording is empty. A missing face, or one not installed
// here, is currentFont; the wording is read whole, its "||" becoming line breaks.
cDrawItem ReadDrawProfile(const QString &file, bool includeText, const QString &currentFont);
// Writes the item's settings key by key (the wording first when included, line breaks as "||"); other keys of the
// file stay. Black is stored as 1.
void WriteDrawProfile(const QString &file, const cDrawItem &item, bool includeText);
} // namespace mDrawProfile
