/*
 * Converts stored values to display texts and back: decimals, amounts, dates and eras, room
 * layouts, line breaks and symbols. Numbers held as text are mostly read through DecimalOf or
 * PlainDecimal, which take the leading plain decimal, and FormatAmount builds on TruncateDecimals.
 * EncodeMadoriCode and DecodeMadoriCode mirror each other and must change together. Nothing is
 * stored here, but some functions read global settings or gMadoriTable, so these must be loaded
 * first.
 */
#include "data/mShellTvFormat.h"

#include "core/Cp932.h"
#include "core/JapaneseEra.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/MasterTables.h"

#include <QDate>
#include <cmath>
#include <limits>

namespace mShellTv {

namespace {

// The plain decimal number at the start of a text: leading spaces, a sign, digits and one point.
double PlainDecimal(const QString &text)
{
    // A text that does not start with a number counts as 0.
    return Vb::LeadingNumber(text, Vb::Spaces | Vb::Sign | Vb::Point).value_or(0);
}

// A stored value's number, a text read as a plain decimal only.
double DecimalOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull() || Vb::IsNumberType(v))
        return Vb::NumberOf(v);
    return PlainDecimal(v.toString());
}

// |x| as its decimal digits at the given significant digits (15 for a Double, 7 for a Single, as their texts show
// them): integer and fraction parts, no trailing zeros.
void DecimalParts(double x, int significant, QString *intPart, QString *fracPart)
{
    // Rounding to the significant digits removes binary residue: 0.1 + 0.2 at 15 digits becomes
    // 3.00000000000000e-01.
    const QString e = QString::number(std::fabs(x), 'e', significant - 1);
    const qsizetype ePos = e.indexOf(u'e');
    QString mant = e.left(ePos);
    mant.remove(u'.');
    // The exponent plus one is the number of integer digits: 123.45 has exponent 2 and gives "123"
    // and "45". For 0.05 it is -1, so one zero goes in front and the parts are "" and "05".
    const int pointPos = e.mid(ePos + 1).toInt() + 1;
    QString all;
    int intLen;
    if (pointPos <= 0) {
        all = QString(-pointPos, u'0') + mant;
        intLen = 0;
    } else {
        if (pointPos > mant.size())
            mant += QString(pointPos - mant.size(), u'0');
        all = mant;
        intLen = pointPos;
    }
    *intPart = all.left(intLen);
    *fracPart = all.mid(intLen);
    while (fracPart->endsWith(u'0'))
        fracPart->chop(1);
}

QString Pad(qint64 n, int width)
{
    // The sign is not counted in the width: -5 at width 2 gives "-05".
    const QString digits = QString::number(std::llabs(n)).rightJustified(width, u'0');
    return n < 0 ? u'-' + digits : digits;
}

} // namespace

QVariant TruncateDecimals(const QVariant &value, qint32 n)
{
    if (!Vb::IsNumeric(value))
        return value;
    const double x = DecimalOf(value);
    // A whole number goes back untouched, keeping its type or its text.
    if (x == std::trunc(x))
        return value;
    const double scale = std::pow(10.0, n);
    const double product = x * scale;
    // The fixed-point step holds at most about 9.2e14; beyond it the original's conversion failed.
    if (!std::isfinite(product) || std::fabs(product) >= 922337203685477.0)
        return value;
    // Rounding to four more decimals before the cut absorbs binary error. 1.15 at n = 2 gives a
    // product just below 115; it is rounded to 1150000 and cut to 115, so the result is 1.15,
    // where cutting the product directly would give 1.14. Negative values are cut towards zero:
    // -1.239 gives -1.23.
    const qint64 fixed = std::llrint(product * 10000.0); // four decimals, halves to even
    const qint64 whole = fixed / 10000;                  // towards zero
    return QVariant(double(whole) / scale);
}

QVariant TruncateDecimalsVar(const QVariant &value, qint32 n)
{
    return TruncateDecimals(value, n);
}

QVariant RoundUpDecimals(const QVariant &value, qint32 n)
{
    if (!Vb::IsNumeric(value))
        return value;
    const double x = DecimalOf(value);
    if (x == std::trunc(x) || n < 0 || !std::isfinite(x))
        return value;
    QString intPart, fracPart;
    // Works on digits, not on a scaled double, so that binary residue cannot push a value up. A
    // Float shows only 7 reliable digits; more would bring in noise that counts as a fraction.
    DecimalParts(x, value.metaType().id() == QMetaType::Float ? 7 : 15, &intPart, &fracPart);
    if (fracPart.size() <= n)
        return value;
    // More than n fraction digits remain and the last is not zero, so something non-zero is
    // dropped and the kept digits always go up by one: 1.231 at n = 2 keeps "123" and becomes
    // 1.24.
    QString kept = intPart + fracPart.left(n);
    if (kept.isEmpty())
        kept = QStringLiteral("0");
    qsizetype i = kept.size() - 1;
    // Carries through nines: 9.99 at n = 1 keeps "99", turns it into "00" and gets a 1 in front,
    // giving 10.0.
    for (; i >= 0; --i) {
        if (kept.at(i) == u'9') {
            kept[i] = u'0';
        } else {
            kept[i] = QChar(kept.at(i).unicode() + 1);
            break;
        }
    }
    if (i < 0)
        kept.prepend(u'1');
    // Taken after a possible leading 1, so the point still stands n digits from the right.
    const qsizetype intLen = kept.size() - n;
    const QString text = kept.left(intLen) + u'.' + kept.mid(intLen);
    const double up = text.toDouble();
    // The digits carry no sign, so negative values move away from zero: -1.21 at n = 1 gives -1.3.
    return QVariant(x < 0 ? -up : up);
}

QString FormatAmount(const QVariant &value, qint16 n)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return {};
    if (!Vb::IsNumeric(value))
        return value.toString();
    const QVariant cut = TruncateDecimals(value, n);
    // The text as it stands decides, group separators included, so an amount formatted once formats the same again.
    const double x = Vb::CDbl(cut);
    const bool fraction = x != std::trunc(x);
    // The pattern with a point is used only when a fraction is left, and it shows at most four
    // decimals.
    return Vb::Format(cut, fraction ? QStringLiteral("###,##0.####") : QStringLiteral("###,##0"));
}

float MmToTwips(const QVariant &millimetres)
{
    // A text without a leading number gives 0; 10 gives 567.
    return float(DecimalOf(millimetres) * 56.7);
}

namespace {
QString NoInputText()
{
    return gTikunenNoInputMode == 1 ? gTikunenNoInputText : QString();
}
} // namespace

// Reads by position: era letter, two year digits, one separator that is skipped, two month digits.
// "H05/04" gives 平成05年04月, and month "00" leaves the month out, so "S63/00" gives 昭和63年. With an
// unknown letter the era name is missing but the digits remain.
QString EraCodeToText(const QString &eraYearMonth)
{
    if (eraYearMonth.isEmpty())
        return NoInputText();
    QString era;
    switch (eraYearMonth.at(0).unicode()) {
    case u'S':
        era = QStringLiteral("昭和");
        break;
    case u'H':
        era = QStringLiteral("平成");
        break;
    case u'R':
        era = QStringLiteral("令和");
        break;
    default:
        break;
    }
    QString out = era + eraYearMonth.mid(1, 2) + u'年';
    const QString month = eraYearMonth.mid(4, 2);
    if (month != QStringLiteral("00"))
        out += month + u'月';
    return out;
}

QString YearMonthToText(const QString &yearMonth)
{
    if (yearMonth.isEmpty())
        return NoInputText();
    // Reads by position as well, with the character at index 4 skipped: "2005/04" gives 2005年04月.
    QString out = yearMonth.left(4) + u'年';
    const QString month = yearMonth.mid(5, 2);
    if (month != QStringLiteral("00"))
        out += month + u'月';
    return out;
}

QString WesternToEraText(const QString &yearOrYearMonth)
{
    if (yearOrYearMonth.isEmpty())
        return {};
    const int year = int(PlainDecimal(yearOrYearMonth.left(4)));
    // Month 0 stands for a year alone. The era name and the era year are asked with the same year
    // and month, so they belong together.
    const int month = yearOrYearMonth.size() >= 5 ? Vb::CInt(PlainDecimal(yearOrYearMonth.mid(5))) : 0;
    QString out = JapaneseEra::StoredEraOf(year, month).name + Pad(JapaneseEra::StoredEraYear(year, month), 2) + u'年';
    if (month > 0)
        out += Pad(month, 2) + u'月';
    return out;
}

QString DayToJun(const QString &day)
{
    const double d = Vb::CDbl(day);
    // The limits belong to the earlier part: 10 is still 上旬 and 20 still 中旬.
    if (d > 20)
        return QStringLiteral("下旬");
    if (d > 10)
        return QStringLiteral("中旬");
    return QStringLiteral("上旬");
}

QString JunToDate(const QVariant &year, const QVariant &month, const QVariant &jun)
{
    const qint64 y = Vb::CLng(year);
    const qint64 m = Vb::CLng(month);
    const QString head = Pad(y, 4) + u'/' + Pad(m, 2);
    const QString j = jun.toString();
    if (j == QStringLiteral("上旬"))
        return head + QStringLiteral("/10");
    if (j == QStringLiteral("中旬"))
        return head + QStringLiteral("/20");
    // Any other text, the empty one included, means the end of the month. It is found as the day
    // before the first of the next month, which takes care of leap years: 2024 and 2 go through
    // 2024-03-01 to 2024/02/29. December moves on to January of the next year.
    const qint64 ny = m + 1 > 12 ? y + 1 : y;
    const qint64 nm = m + 1 > 12 ? 1 : m + 1;
    // December 9999 would need the first day of year 10000, which does not fit the four-digit
    // form, so its end is given directly.
    if (ny >= 10000)
        return QStringLiteral("9999/12/31");
    const QDate first(int(ny), int(nm), 1);
    // A first day that QDate rejects raises here; otherwise the result would be an empty text.
    if (!first.isValid())
        Err::Raise(13, {}, QStringLiteral("JunToDate"));
    return first.addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
}

QString SakimonoToChukai(const QString &torihikiTaiyou)
{
    return torihikiTaiyou == QStringLiteral("先物") ? QStringLiteral("仲介") : torihikiTaiyou;
}

QString AbbreviateStructure(const QString &structure)
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("ブロック造"), QStringLiteral("ＢＬ")},
        {QStringLiteral("鉄骨造"), QStringLiteral("Ｓ")},
        {QStringLiteral("鉄筋ｺﾝｸﾘｰﾄ造"), QStringLiteral("ＲＣ")},
        {QStringLiteral("鉄骨鉄筋ｺﾝｸﾘｰﾄ造"), QStringLiteral("ＳＲＣ")},
        {QStringLiteral("ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"), QStringLiteral("ＰＣ")},
        {QStringLiteral("鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"), QStringLiteral("ＳＰＣ")},
    };
    // Compares whole names, character widths included, so a name that contains another one cannot
    // match the wrong entry. An unlisted name comes back unchanged.
    for (const auto &e : table) {
        if (e.first == structure)
            return e.second;
    }
    return structure;
}

QString FormatBusText(const QString &stopName, const QString &means, const QString &minutes)
{
    if (stopName.isEmpty())
        return {};
    // Only the leading number counts, so "5分" is read as 5 and the unit appears once. With 0
    // minutes or no means of travel the stop name stands alone.
    const double m = PlainDecimal(minutes);
    if (!means.isEmpty() && !minutes.isEmpty() && m > 0)
        return stopName + QStringLiteral("より") + means + Vb::Format(m, QStringLiteral("General Number")) + u'分';
    return stopName;
}

QString AddBukkenText(const QString &name)
{
    return gBukkenAddMode == 0 ? gAddText + name : name + gAddText;
}

qint32 EncodeMadoriCode(const QString &rooms, const QString &madoriName)
{
    if (rooms.isEmpty() || madoriName.isEmpty() || gMadoriTable.isEmpty())
        return -1;
    const qint32 count = Vb::CLng(rooms);
    qint32 layout = 0;
    for (const MadoriEntry &e : gMadoriTable) {
        if (e.間取 == madoriName) {
            layout = qint32(Vb::Val(e.間取番号));
            break;
        }
    }
    // Room count less one in the hundreds, layout number below: 2 rooms with layout 3 give 200 + 3
    // - 100 = 103. Layout numbers must stay below 100, or they would change the room count on
    // decoding. The sum is made in 64 bits so that a result too large for qint32 raises error 6
    // and does not wrap.
    const qint64 code = qint64(count) * 100 + layout - 100;
    if (code > std::numeric_limits<qint32>::max() || code < std::numeric_limits<qint32>::min())
        Err::Raise(6, {}, QStringLiteral("EncodeMadoriCode"));
    return qint32(code);
}

QString DecodeMadoriCode(qint32 code)
{
    if (code <= 0)
        return {};
    // Reverses the encoding: 103 gives (103 - 3) / 100 + 1 = 2 rooms and layout 3. A layout number
    // not in the table leaves just the room count.
    const qint32 rooms = (code - code % 100) / 100 + 1;
    const qint32 layout = code % 100;
    for (const MadoriEntry &e : gMadoriTable) {
        // Entries without a number are skipped, since they would read as 0 and match a code such
        // as 200, which has no layout.
        if (!e.間取番号.isEmpty() && qint32(Vb::Val(e.間取番号)) == layout)
            return QString::number(rooms) + e.間取;
    }
    return QString::number(rooms);
}

QString DeleteCharAt(const QString &text, qint32 n)
{
    // n counts from 1; a position outside the text leaves it unchanged.
    if (text.size() < n || n < 1)
        return text;
    QString out = text;
    out.remove(n - 1, 1);
    return out;
}

bool EndsWithDigit(const QString &text)
{
    // Narrowed first so that a full-width digit such as ３ counts too.
    const QString narrow = WidthConv::ToNarrow(text);
    if (narrow.isEmpty())
        return false;
    const QChar last = narrow.back();
    return last >= u'0' && last <= u'9';
}

qint32 AnsiByteLength(const QString &text)
{
    // In code page 932 a kanji takes two bytes and an ASCII letter one, so "物件A" has length 5.
    return Cp932::ByteLength(text);
}

QString AnsiByteLengthText(const QString &text)
{
    return QString::number(AnsiByteLength(text));
}

QString EncodeLineBreaks(const QString &text)
{
    QString out = text;
    // The pair must go first, or each CR LF would become |CR||LF|. Trimming comes last, when
    // breaks at the ends are already marks and so survive it; outer blanks do not come back on
    // decoding.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("|CRLF|"));
    out.replace(u'\r', QStringLiteral("|CR|"));
    out.replace(u'\n', QStringLiteral("|LF|"));
    return Vb::Trim(out);
}

QString DecodeLineBreaks(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("|CRLF|"), QStringLiteral("\r\n"));
    out.replace(QStringLiteral("|CR|"), QStringLiteral("\r"));
    out.replace(QStringLiteral("|LF|"), QStringLiteral("\n"));
    return Vb::Trim(out);
}

QString StripSymbols(const QString &text)
{
    static const QString symbols = QStringLiteral("[!:;\\\"#$&()|`{*}<>!?', ]");
    QString out;
    // A set of single characters, not a pattern: the square brackets are removed as well, and so
    // is the blank, which turns "a b" into "ab".
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!symbols.contains(c) && c != u'\r' && c != u'\n')
            out += c;
    }
    return Vb::Trim(out);
}

QString ReplaceFileNameChars(const QString &text, const QString &replacement)
{
    static const QString chars = QStringLiteral("/\\*<>$,:?|'[]!#()\"");
    QString out = text;
    // Tabs vanish without a replacement: with "_" given, a slash between two letters becomes "_",
    // while a tab just closes up.
    out.remove(u'\t');
    // One character after the other, as a replacement may itself hold a later one.
    for (const QChar c : chars)
        out.replace(c, replacement);
    return out;
}

qint16 FilterKeyAscii(qint16 keyAscii)
{
    // 0 stands for a dropped key; every other code passes unchanged.
    return keyAscii == u'|' || keyAscii == u'\'' ? 0 : keyAscii;
}

} // namespace mShellTv
