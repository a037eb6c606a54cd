#pragma once
#include <QString>

// Text helpers of the domain module that need no window.
namespace mShellTv {
// The text without carriage returns and line feeds; with trim also without leading and trailing blanks.
QString StripLineBreaks(const QString &text, bool trim);
// The characters a field may not hold, by set: 0 "|'[", 2 ";|{}；｜｛｝", any other "|'".
QString ForbiddenCharSet(int mode);
// The text without any character of the set.
QString StripForbiddenChars(const QString &text, int mode);
} // namespace mShellTv
