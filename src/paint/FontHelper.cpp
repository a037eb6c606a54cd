#include "paint/FontHelper.h"

#include <QStringList>

namespace {
const QString kSans = QStringLiteral("Noto Sans CJK JP");
const QString kSerif = QStringLiteral("Noto Serif CJK JP");

// Width and blanks do not matter in these names: "ＭＳ Ｐゴシック", "MS PGothic" and "ＭＳＰゴシック" name one face.
QString normalised(const QString &face)
{
    QString s;
    s.reserve(face.size());
    for (QChar c : face) {
        const ushort u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(u - 0xFEE0);
        if (c.isSpace() || c == QChar(0x3000))
            continue;
        s += c.toLower();
    }
    if (s.startsWith(QLatin1Char('@')))
        s.remove(0, 1);
    return s;
}

enum Kind { None, Sans, Serif };

Kind kindOf(const QString &face)
{
    const QString n = normalised(face);
    static const char16_t *const sans[] = {u"msゴシック", u"msuiゴシック", u"mspゴシック", u"メイリオ",   u"meiryo",
                                           u"meiryoui",   u"msgothic",     u"mspgothic",   u"msuigothic", u"游ゴシック",
                                           u"yugothic",   u"ヒラギノ角ゴ", u"osaka"};
    static const char16_t *const serif[] = {u"ms明朝", u"msp明朝", u"msmincho", u"mspmincho", u"游明朝", u"yumincho"};
    // Compared in place: the page document asks for every text it lays out.
    for (const char16_t *s : sans)
        if (n == QStringView(s))
            return Sans;
    for (const char16_t *s : serif)
        if (n == QStringView(s))
            return Serif;
    return None;
}
} // namespace

namespace FontHelper {
QString Family(const QString &faceName)
{
    switch (kindOf(faceName)) {
    case Sans:
        return kSans;
    case Serif:
        return kSerif;
    case None:
        break;
    }
    return faceName.trimmed().isEmpty() ? kSans : faceName;
}

bool IsMapped(const QString &faceName)
{
    return kindOf(faceName) != None;
}

QFont MakeFont(const QString &faceName, double pointSize, bool bold, bool italic)
{
    QFont f;
    const QString family = Family(faceName);
    // The Noto family comes after the asked face so that a missing face still draws Japanese text.
    f.setFamilies(family == kSans || family == kSerif ? QStringList{family} : QStringList{family, kSans});
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
} // namespace FontHelper
