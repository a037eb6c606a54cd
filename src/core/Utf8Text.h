#pragma once
#include <QString>

namespace Utf8Text {
// A text written in the source (UTF-8): the short name the units that spell many Japanese texts take with
// `using Utf8Text::S;`.
inline QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace Utf8Text
