#include "mShellTvText.h"

namespace mShellTv {

namespace {
// Blanks are the ordinary space only, as everywhere else the system trims.
QString TrimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ')
        ++b;
    while (e > b && s.at(e - 1) == u' ')
        --e;
    return s.mid(b, e - b);
}
} // namespace

QString StripLineBreaks(const QString &text, bool trim)
{
    QString out = text;
    out.remove(u'\r');
    out.remove(u'\n');
    return trim ? TrimBlanks(out) : out;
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
