/*
 * Turns a tag button's type into its opening and closing tags and puts them around a selection.
 * GetElement yields the pair, from the table or, for the colour type, from the chosen colour, and
 * Wrap then builds the new text and selection. All functions work on their arguments alone, and an
 * unknown type gives empty results.
 */
#include "property/cTagSupport.h"

#include <algorithm>

namespace {
struct TagRow
{
    const char *caption;
    const char *start;
    const char *end;
};

// Index = support type; the colour tag's opening is built from the chosen colour.
constexpr TagRow kTags[cTagSupport::kTypeCount] = {
    {"太文字", "<b>", "</b>"},
    {"斜体", "<i>", "</i>"},
    {"取消線", "<s>", "</s>"},
    {"下線", "<u>", "</u>"},
    {"上付き", "<sup>", "</sup>"},
    {"下付き", "<sub>", "</sub>"},
    {"文字サイズ大", "<font size=\"+1\">", "</font>"},
    {"文字サイズ小", "<font size=\"-1\">", "</font>"},
    {"文字色", "", "</font>"},
    {"マーキー", "<marquee loop=\"0\" behavior=\"scroll\">", "</marquee>"},
    {"改行", "<br />", ""},
    {"点滅", "<blink>", "</blink>"},
};

bool InRange(int supportType)
{
    return supportType >= 0 && supportType < cTagSupport::kTypeCount;
}
} // namespace

QString cTagSupport::Caption(int supportType)
{
    return InRange(supportType) ? QString::fromUtf8(kTags[supportType].caption) : QString();
}

bool cTagSupport::Shown(int supportType, int textType)
{
    if (!InRange(supportType))
        return false;
    if (textType == 0)
        return supportType != kBlink;
    return supportType == kColour || supportType == kLineBreak || supportType == kBlink;
}

// The lowest byte is red, so 0x0080FF gives "ff8000". Each part is padded to two digits, without
// which 0x000001 would lose its zeros.
QString cTagSupport::ColourDigits(quint32 bgr)
{
    const quint32 r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return QStringLiteral("%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'));
}

void cTagSupport::GetElement(int supportType, const ColourChooser &chooseColour, QString &startEle, QString &endEle)
{
    startEle.clear();
    endEle.clear();
    if (!InRange(supportType))
        return;
    if (supportType == kColour) {
        const std::optional<quint32> colour = chooseColour ? chooseColour() : std::nullopt;
        // Both tags were cleared above, so a cancelled choice leaves no half pair.
        if (!colour)
            return;
        startEle = QStringLiteral("<font color=\"#%1\">").arg(ColourDigits(*colour));
        endEle = QString::fromUtf8(kTags[kColour].end);
        return;
    }
    startEle = QString::fromUtf8(kTags[supportType].start);
    endEle = QString::fromUtf8(kTags[supportType].end);
}

cTagSupport::Edit cTagSupport::Wrap(const QString &text, int selStart, int selLength, const QString &startEle,
                                    const QString &endEle)
{
    // The start is clamped first because the length limit depends on it; a selection past the end
    // becomes a caret at the end.
    const int s = std::clamp(selStart, 0, int(text.size()));
    const int n = std::clamp(selLength, 0, int(text.size()) - s);
    Edit e;
    e.text = text.left(s) + startEle + text.mid(s, n) + endEle + text.mid(s + n);
    // The selection moves by the opening tag's length: in "abc" with "b" selected, "<b>" gives
    // "a<b>b</b>c", start 4, length 1.
    e.selStart = s + int(startEle.size());
    e.selLength = n;
    return e;
}
