#include "core/WidthConv.h"

#include <QHash>

namespace {

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in code order.
const char16_t kKanaWide[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ"
                             u"ヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t kNarrowVoiced = 0xFF9E;
constexpr char16_t kNarrowSemiVoiced = 0xFF9F;

bool IsNarrowKana(char16_t c)
{
    return c >= 0xFF61 && c <= 0xFF9F;
}

// The wide form of an ASCII character, or 0 when it has none. '\' is left alone: in the Japanese code page it
// is the yen sign, which the platform does not widen.
char16_t WideAscii(char16_t c)
{
    if (c == u' ')
        return 0x3000;
    if (c == u'\\')
        return 0;
    if (c > 0x20 && c < 0x7F)
        return char16_t(c - 0x20 + 0xFF00);
    return 0;
}

// Full-width katakana that take the voiced mark as the next code point (ガ after カ); ハ..ホ also take the
// semi-voiced one two code points on (パ after ハ).
const char16_t kVoiceable[] = u"カキクケコサシスセソタチツテトハヒフヘホ";

bool IsVoiceable(char16_t w)
{
    for (const char16_t v : kVoiceable) {
        if (v && v == w)
            return true;
    }
    return false;
}

char16_t Voiced(char16_t w)
{
    if (w == u'ウ')
        return u'ヴ';
    return IsVoiceable(w) ? char16_t(w + 1) : 0;
}

char16_t SemiVoiced(char16_t w)
{
    return (w >= u'ハ' && w <= u'ホ' && (w - u'ハ') % 3 == 0) ? char16_t(w + 2) : 0;
}

const QHash<char16_t, QString> &NarrowMap()
{
    static const QHash<char16_t, QString> map = [] {
        QHash<char16_t, QString> n;
        for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
            const char16_t w = kKanaWide[c - 0xFF61];
            n.insert(w, QString(QChar(c)));
            if (const char16_t v = Voiced(w))
                n.insert(v, QString(QChar(c)) + QChar(kNarrowVoiced));
            if (const char16_t p = SemiVoiced(w))
                n.insert(p, QString(QChar(c)) + QChar(kNarrowSemiVoiced));
        }
        for (char16_t c = 0x21; c < 0x7F; ++c) {
            if (const char16_t w = WideAscii(c))
                n.insert(w, QString(QChar(c)));
        }
        n.insert(0x3000, QStringLiteral(" "));
        // Several full-width signs share one narrow form.
        n.insert(0xFFE5, QStringLiteral("\\")); // ￥
        n.insert(0xFF3C, QStringLiteral("\\")); // ＼
        n.insert(0x2019, QStringLiteral("'"));  // ’
        n.insert(0x2018, QStringLiteral("'"));  // ‘
        n.insert(0x201D, QStringLiteral("\"")); // ”
        n.insert(0x201C, QStringLiteral("\"")); // “
        n.insert(0x2010, QStringLiteral("-"));  // ‐
        n.insert(0x2212, QStringLiteral("-"));  // −
        return n;
    }();
    return map;
}

} // namespace

namespace WidthConv {

QString ToWide(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (IsNarrowKana(c)) {
            const char16_t w = kKanaWide[c - 0xFF61];
            const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
            char16_t joined = 0;
            if (next == kNarrowVoiced)
                joined = Voiced(w);
            else if (next == kNarrowSemiVoiced)
                joined = SemiVoiced(w);
            if (joined) {
                out += QChar(joined);
                ++i;
            } else {
                out += QChar(w);
            }
        } else if (const char16_t w = WideAscii(c)) {
            out += QChar(w);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString ToNarrow(const QString &text)
{
    const auto &map = NarrowMap();
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const auto it = map.constFind(ch.unicode());
        if (it != map.constEnd())
            out += *it;
        else
            out += ch;
    }
    return out;
}

QString ToNarrowKatakana(const QString &text)
{
    QString kata = text;
    for (QChar &c : kata)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    return ToNarrow(kata);
}

} // namespace WidthConv
