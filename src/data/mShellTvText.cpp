#include "data/mShellTvText.h"
#include "core/VbCompat.h"

namespace mShellTv {

QString StripLineBreaks(const QString &text, bool trim)
{
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    return trim ? Vb::Trim(out) : out;
}

QString ForbiddenCharSet(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("|'[");
    case 2:
        return QStringLiteral(";|{}；｜｛｝");
    default:
        return QStringLiteral("|'");
    }
}

QString StripForbiddenChars(const QString &text, int mode)
{
    const QString set = ForbiddenCharSet(mode);
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!set.contains(c))
            out.append(c);
    return out;
}

} // namespace mShellTv
