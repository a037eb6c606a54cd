/*
 * Converts REINS texts and codes into the words, dates and numbers of the import list. The
 * converters rewrite a field in place, many through Replace, and several choose their table by
 * gReinsArea or by the property kind, so the kind has to be turned into its word first. Replace
 * leaves an unknown text untouched, and callers that must notice one compare the field with its
 * earlier value. ReadNewReinsFile is the complete path for one layout: it empties the list, lets
 * cNewReins split and decode the file, and appends one row per record.
 */
#include "import/cReinsReaders.h"

#include "core/JapaneseEra.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/WidthConv.h"
#include "data/SysLib.h"
#include "data/mShellTvFormat.h"
#include "import/cNewReins.h"
#include "import/mReinsNumbers.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Pair = std::pair<const char16_t *, const char16_t *>;

using ReinsNumbers::Literal;

// The word of the first row whose text is the field's; the field itself when none is.
void Replace(QString &field, std::initializer_list<Pair> rows)
{
    // The first character rules out nearly every row before the whole text is compared.
    const char16_t first = field.isEmpty() ? u'\0' : field.at(0).unicode();
    // The comparison is exact, with no trimming or change of width, and the first equal row ends
    // the search, so the new word is not looked up again.
    for (const Pair &r : rows)
        if (r.first[0] == first && field == QStringView(r.first)) {
            field = Literal(r.second);
            return;
        }
}

[[noreturn]] void Mismatch(const char *where)
{
    Err::Raise(13, Err::StandardDescription(13), QString::fromLatin1(where));
}

// A whole number read strictly from a text: 13 when it is no number, 6 beyond 16 bits.
short StrictInt(const QString &text)
{
    return ReinsNumbers::Int16(text);
}

// A number in at least two digits, as the format "00" writes it; cheap enough for every record of a file.
QString TwoDigits(int n)
{
    // Widened before the sign is turned, because the smallest int has no positive counterpart. 5
    // becomes "05" and -3 becomes "-03".
    const QString digits = QString::number(n < 0 ? -qint64(n) : qint64(n)).rightJustified(2, u'0');
    return n < 0 ? u'-' + digits : digits;
}

// The era letter and two-digit era year of a western year-month, then "/" and the month in two digits.
QString EraYearMonth(int year, int month)
{
    // Year 2019 with month 5 gives the 令和 letter followed by 01/05; the month is needed because
    // the era changes within that year.
    return JapaneseEra::StoredEraOf(year, month).letter + TwoDigits(JapaneseEra::StoredEraYear(year, month)) + u'/' +
           TwoDigits(month);
}

bool IsAsciiDigit(QChar c)
{
    // QChar::isDigit would also accept full-width digits, which SlashDate could not turn into a
    // value by subtracting '0'.
    return c >= u'0' && c <= u'9';
}

QRegularExpressionMatch FirstMatch(const QString &pattern, const QString &text)
{
    // Compiled once per pattern: the road parsers run for every record of a file.
    static QHash<QString, QRegularExpression> compiled;
    auto it = compiled.find(pattern);
    // Case is ignored, so a width written with "M" is read like one with "m". The pattern text is
    // the key, and both options are the same for each pattern.
    if (it == compiled.end())
        it = compiled.insert(pattern, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                                      QRegularExpression::MultilineOption));
    return it->match(text);
}

// The year and month of a valid "yyyy/m/d" date, as the date conversion reads it, without its general parser;
// false for any other text.
bool SlashDate(const QString &text, int &year, int &month)
{
    const qsizetype n = text.size();
    // The shortest form, "2024/5/1", has 8 characters and the longest, "2024/05/01", has 10.
    // Testing the length and the first slash turns other texts away cheaply.
    if (n < 8 || n > 10 || text.at(4) != u'/')
        return false;
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'/') {
            if (++part > 2)
                return false;
        } else if (IsAsciiDigit(c)) {
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
            ++digits[part];
        } else {
            return false;
        }
    }
    // A date that does not exist, such as 2023/2/30, and a year below 100 are refused here and
    // left to the general conversion. The results are written only after this test, so on false
    // the caller's variables are unchanged.
    if (part != 2 || digits[0] != 4 || digits[1] < 1 || digits[1] > 2 || digits[2] < 1 || digits[2] > 2 ||
        parts[0] < 100 || !QDate(parts[0], parts[1], parts[2]).isValid())
        return false;
    year = parts[0];
    month = parts[1];
    return true;
}

// A text of "yyyymm": "yyyy/mm"; any other length "".
QString SlashYearMonth(const QString &text)
{
    return text.size() == 6 ? text.left(4) + u'/' + text.right(2) : QString();
}

} // namespace

// ---- dates and small texts ----

QString cReinsReaders::ConvertReinsDate(const QString &text)
{
    const QString t = Vb::Trim(text);
    // A hyphen means an English month and a two-digit year. "Apr-05" has month index 3 and year 5,
    // which becomes 2005, or 平成 17, and gives H17/04.
    if (const qsizetype p = t.indexOf(u'-'); p >= 0) {
        static const QStringList months = {u"Jan"_qs, u"Feb"_qs, u"Mar"_qs, u"Apr"_qs, u"May"_qs, u"Jun"_qs,
                                           u"Jul"_qs, u"Aug"_qs, u"Sep"_qs, u"Oct"_qs, u"Nov"_qs, u"Dec"_qs};
        if (p < 2)
            Mismatch("ConvertReinsDate");
        // The month must match in full and in case. A date such as "2005-04-01" also comes this
        // way, and as "2005" is no month it raises 13.
        const qsizetype m = months.indexOf(t.left(p));
        if (m < 0)
            Mismatch("ConvertReinsDate");
        const short yy = StrictInt(t.mid(p + 1));
        if (yy < 0 || yy > 99)
            Mismatch("ConvertReinsDate");
        // Two-digit years follow the program's window around today, as every stored two-digit year does.
        const int year = Vb::ExpandTwoDigitYear(yy);
        return SysLib::FormatEraYear(qint16(year), qint16(m + 1), QStringLiteral("gee")) + u'/' +
               Vb::Format(int(m + 1), QStringLiteral("00"));
    }
    if (t.isEmpty())
        return {};
    // Left unset on purpose: each branch below either sets both or raises.
    int year;
    int month;
    if (t.contains(QStringLiteral("令和"))) {
        // "令和6年5月" splits into "令和6" and "5月", which leaves 6 and 5 after the words are removed
        // and gives 2024 and 5. Without 年 there is no second piece, and error 9 is raised.
        const QStringList pieces = t.split(u'年');
        QString y = pieces.at(0);
        y.remove(QStringLiteral("令和"));
        // The first year is written 元.
        year = JapaneseEra::WesternYear(QStringLiteral("令和"), Vb::Trim(y) == QStringLiteral("元") ? 1 : StrictInt(y));
        if (pieces.size() < 2)
            Err::Raise(9, {}, QStringLiteral("ConvertReinsDate"));
        QString m = pieces.at(1);
        m.remove(u'月');
        month = StrictInt(m);
    } else if (!SlashDate(t, year, month)) {
        // Texts in other date forms take the slower general conversion, and the fixed "yyyyMM"
        // form lets year and month be cut out by position.
        const QString ym = Vb::CDateOnly(t).toString(QStringLiteral("yyyyMM"));
        year = StrictInt(ym.left(4));
        month = StrictInt(ym.right(2));
    }
    return EraYearMonth(year, month);
}

QString cReinsReaders::StripQuotes(const QString &text)
{
    if (!text.contains(u'"'))
        return text;
    // A quotation mark anywhere makes the first and last characters count as the enclosing pair,
    // so a field must be quoted at both ends when it comes here. "" in quotes alone becomes empty,
    // and a single mark raises 5.
    if (text.size() < 2)
        Err::Raise(5, Err::StandardDescription(5), QStringLiteral("StripQuotes"));
    return text.mid(1, text.size() - 2);
}

QString cReinsReaders::RemoveFirstSpace(const QString &text)
{
    // The blank itself, half- or full-width: a voiced katakana before it narrows to two characters, so a
    // position taken in the narrowed text would miss it.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u' ' || text.at(i) == QChar(0x3000))
            return text.left(i) + text.mid(i + 1);
    return text;
}

QString cReinsReaders::ConvertReinsDirection(const QString &code)
{
    // The codes run clockwise from north. No word equals its code, so an unchanged text means an
    // unknown code, and the result is then empty instead of the raw code.
    QString t = code;
    Replace(t, {{u"1", u"北"},
                {u"2", u"北東"},
                {u"3", u"東"},
                {u"4", u"南東"},
                {u"5", u"南"},
                {u"6", u"南西"},
                {u"7", u"西"},
                {u"8", u"北西"}});
    return t == code ? QString() : t;
}

QString cReinsReaders::ConvertReinsRoomType(const QString &code)
{
    // Unknown codes give an empty text, as with the directions; 8 has no row and is one of them.
    QString t = code;
    Replace(t, {{u"1", u"和"},
                {u"2", u"洋"},
                {u"3", u"DK"},
                {u"4", u"LDK"},
                {u"5", u"L"},
                {u"6", u"D"},
                {u"7", u"K"},
                {u"9", u"他"}});
    return t == code ? QString() : t;
}

QString cReinsReaders::ConvertJunToDate(int row, int ymCol, int junCol) const
{
    const QString ym = Vb::Trim(m_list.TextMatrix(row, ymCol));
    QString yearDigits;
    // Two forms are read: "2805" has its year in front, and "H28/05" has it after the era letter.
    // Both give year 28, which is 2016, and the month is the last two characters. Other lengths
    // give no date.
    if (ym.size() == 4)
        yearDigits = ym.left(2);
    else if (ym.size() == 6)
        yearDigits = ym.mid(1, 2);
    else
        return {};
    // These layouts write delivery dates in 平成 only.
    const int year = JapaneseEra::WesternYear(QStringLiteral("H"), int(Vb::Val(yearDigits)));
    QString jun = Vb::Trim(m_list.TextMatrix(row, junCol));
    // Without a part of the month the last one is assumed.
    if (jun.isEmpty())
        jun = QStringLiteral("下旬");
    return mShellTv::JunToDate(year, int(Vb::Val(ym.right(2))), jun);
}

// ---- regional code tables ----

void cReinsReaders::ConvertKindAndType(QString &kind, QString &type)
{
    const short area = gReinsArea;
    if (area == 0 || area == 1) {
        static const char16_t *const kinds[] = {u"売土地", u"売一戸建", u"売マンション", u"建物全部", u"建物一部"};
        const QString code = kind;
        // Only a single character from 1 to 5 is a kind; 0 stands for anything else, which becomes
        // 不明 with the type その他.
        const int k = code.size() == 1 && code.at(0) >= u'1' && code.at(0) <= u'5' ? code.at(0).unicode() - u'0' : 0;
        kind = k ? Literal(kinds[k - 1]) : QStringLiteral("不明");
        const QString before = type;
        // The same type code means something different under each kind: "02" is 借地権譲渡 for kind 1,
        // 中古戸建 for kind 2 and 中古ﾏﾝｼｮﾝ for kind 3. Kinds 1 to 3 return at once, so a type code
        // without a row stays in the field as it is.
        switch (k) {
        case 1:
            Replace(type, {{u"01", u"売地"}, {u"02", u"借地権譲渡"}, {u"03", u"底地権譲渡"}});
            return;
        case 2:
            Replace(type, {{u"01", u"新築戸建"}, {u"02", u"中古戸建"}, {u"03", u"新築テラス"}, {u"04", u"中古テラス"}});
            return;
        case 3:
            Replace(type, {{u"01", u"新築ﾏﾝｼｮﾝ"},
                           {u"02", u"中古ﾏﾝｼｮﾝ"},
                           {u"03", u"新築公団"},
                           {u"04", u"中古公団"},
                           {u"05", u"新築公社"},
                           {u"06", u"中古公社"},
                           {u"07", u"新築ﾀｳﾝﾊｳｽ"},
                           {u"08", u"中古ﾀｳﾝﾊｳｽ"},
                           {u"09", u"ﾘｿﾞｰﾄﾏﾝｼｮﾝ"}});
            return;
        case 4:
            Replace(type, {{u"01", u"店舗"},
                           {u"02", u"店舗"},
                           {u"03", u"店付住宅"},
                           {u"04", u"住付店舗"},
                           {u"05", u"事務所"},
                           {u"06", u"店舗事務"},
                           {u"07", u"ビル"},
                           {u"08", u"工場"},
                           {u"09", u"マンション"},
                           {u"10", u"倉庫"},
                           {u"11", u"アパート"},
                           {u"12", u"寮"},
                           {u"13", u"旅館"},
                           {u"14", u"ホテル"},
                           {u"15", u"別荘"},
                           {u"16", u"ﾘｿﾞｰﾄﾏﾝｼｮﾝ"}});
            break;
        case 5:
            Replace(type, {{u"02", u"店舗"}, {u"05", u"事務所"}, {u"06", u"店舗事務"}});
            break;
        default:
            type = QStringLiteral("その他");
            return;
        }
        // Kinds 4 and 5 have no unknown types.
        if (type == before)
            type = QStringLiteral("その他");
        return;
    }
    if (area == 2) {
        // Worked on in a copy, so that a kind without a row can be told from a converted one and
        // become 不明. An unknown type, in contrast, keeps its text.
        QString k = kind;
        Replace(k, {{u"戸建", u"売一戸建"},
                    {u"マン", u"売マンション"},
                    {u"土地", u"売土地"},
                    {u"外全", u"建物全部"},
                    {u"外一", u"建物一部"}});
        kind = k == kind ? QStringLiteral("不明") : k;
        Replace(type, {{u"新築マン", u"新築ﾏﾝｼｮﾝ"},
                       {u"中古マン", u"中古ﾏﾝｼｮﾝ"},
                       {u"新築タウン", u"新築ﾀｳﾝﾊｳｽ"},
                       {u"中古タウン", u"中古ﾀｳﾝﾊｳｽ"},
                       {u"リゾートマンション", u"ﾘｿﾞｰﾄﾏﾝｼｮﾝ"},
                       {u"借地権", u"借地権譲渡"},
                       {u"底地権", u"底地権譲渡"},
                       {u"店舗・事務", u"店舗事務"}});
        return;
    }
    // In the remaining areas the first two characters decide the kind: "1203" is 売一戸建. Only under
    // 14 does the whole code matter, where 1402 and 1406 are 建物一部 and the others 建物全部.
    const QString head = kind.left(2);
    if (head == u"11")
        kind = QStringLiteral("売土地");
    else if (head == u"12")
        kind = QStringLiteral("売一戸建");
    else if (head == u"13")
        kind = QStringLiteral("売マンション");
    else if (head == u"14")
        kind = (kind == u"1402" || kind == u"1406") ? QStringLiteral("建物一部") : QStringLiteral("建物全部");
    else
        kind = QStringLiteral("不明");
    Replace(type, {{u"新築売戸建住宅", u"新築戸建"},
                   {u"中古売戸建住宅", u"中古戸建"},
                   {u"新築売テラスハウス", u"新築テラス"},
                   {u"中古売テラスハウス", u"中古テラス"},
                   {u"新築売マンション", u"新築ﾏﾝｼｮﾝ"},
                   {u"中古売マンション", u"中古ﾏﾝｼｮﾝ"},
                   {u"新築売公団", u"新築公団"},
                   {u"中古売公団", u"中古公団"},
                   {u"売寮", u"寮"},
                   {u"売アパート", u"アパート"},
                   {u"売倉庫", u"倉庫"},
                   {u"一括売マンション", u"一括マンション"},
                   {u"売工場", u"工場"},
                   {u"売ビル", u"ビル"},
                   {u"売住宅付店舗", u"住付店舗"},
                   {u"売店舗・事務所", u"店舗事務"},
                   {u"売店舗付住宅", u"店付住宅"}});
}

void cReinsReaders::ConvertRoomLayout(QString &field, qint16 &roomCount, QString &layoutType)
{
    // The order is that of the codes in areas 0 and 1, where code n is entry n - 1: 5 gives LDK.
    // In area 2 the same list serves to recognise a layout written as text.
    static const QStringList types = {u"R"_qs,  u"K"_qs,   u"DK"_qs,  u"LK"_qs,  u"LDK"_qs,
                                      u"SK"_qs, u"SDK"_qs, u"SLK"_qs, u"SLDK"_qs};
    const short area = gReinsArea;
    if (area == 0 || area == 1) {
        const double v = Vb::Val(field);
        // Only whole numbers from 1 to 9 have an entry; the test against int(v) turns away values
        // such as 2.5, which would otherwise be cut to 2. The room count and layout type are not
        // touched in these areas.
        field = (v >= 1 && v <= 9 && v == int(v)) ? types.at(int(v) - 1) : QString();
        return;
    }
    if (area != 2)
        return;
    // Handled before the narrowing, because ワンルーム would only become half-width katakana and never
    // the R that the list of types knows.
    if (field == QStringLiteral("1ワンルーム"))
        field = QStringLiteral("1R");
    else
        field = Vb::Trim(WidthConv::ToNarrow(field));
    // An empty field leaves roomCount and layoutType as the caller passed them.
    if (field.isEmpty())
        return;
    // Ten rooms and more are written with two digits (10LDK).
    const int digits = field.size() >= 2 && IsAsciiDigit(field.at(0)) && IsAsciiDigit(field.at(1)) ? 2 : 1;
    roomCount = qint16(Vb::Val(field.left(digits)));
    // "10LDK" gives 10 and LDK, and "3DK" gives 3 and DK. If the rest is not in the list the
    // layout type is emptied, while the room count read before it remains.
    const QString rest = field.mid(digits);
    layoutType = types.contains(rest) ? rest : QString();
}

void cReinsReaders::ConvertLandCategory(QString &field)
{
    // Codes and abbreviations stand in one table, so no test of the area is needed. A text without
    // a row, such as one already written in full, passes through unchanged.
    Replace(field, {{u"1", u"宅地"},
                    {u"2", u"田"},
                    {u"3", u"畑"},
                    {u"4", u"山林"},
                    {u"5", u"雑種地"},
                    {u"雑種", u"雑種地"},
                    {u"9", u"その他"},
                    {u"他", u"その他"}});
}

void cReinsReaders::ConvertCityPlan(QString &field)
{
    Replace(field, {{u"1", u"市街化区域"},
                    {u"市街", u"市街化区域"},
                    {u"2", u"市街化調整区域"},
                    {u"調整", u"市街化調整区域"},
                    {u"3", u"未線引区域"},
                    {u"未線", u"未線引区域"},
                    {u"4", u"都市計画区域外"},
                    {u"域外", u"都市計画区域外"}});
}

void cReinsReaders::ConvertTradeForm(QString &field)
{
    Replace(field, {{u"1", u"売主"},
                    {u"2", u"代理"},
                    {u"3", u"専属専任媒介"},
                    {u"専属", u"専属専任媒介"},
                    {u"専属専任", u"専属専任媒介"},
                    {u"4", u"専任媒介"},
                    {u"専任", u"専任媒介"},
                    {u"5", u"一般媒介"},
                    {u"一般", u"一般媒介"},
                    {u"媒介", u"一般媒介"},
                    {u"9", u"その他"}});
}

void cReinsReaders::ConvertFeeForm(QString &field)
{
    Replace(field, {{u"1", u"分かれ"},
                    {u"2", u"当方不払"},
                    {u"4", u"片手"},
                    {u"当方片手数", u"片手"},
                    {u"5", u"代理折半"},
                    {u"9", u"相談"}});
}

void cReinsReaders::ConvertMeasureWay(const QString &kind, QString &field)
{
    const short area = gReinsArea;
    if (area != 0 && area != 1)
        return;
    // The kind has to be the word ConvertKindAndType produces, because the code depends on it: "1"
    // is 公簿 for land and houses but 壁芯 for 売マンション and 建物一部. With 不明 the code stays.
    if (kind == u"売土地" || kind == u"売一戸建" || kind == u"建物全部")
        Replace(field, {{u"1", u"公簿"}, {u"2", u"実測"}});
    else if (kind == u"売マンション" || kind == u"建物一部")
        Replace(field, {{u"1", u"壁芯"}, {u"2", u"内法"}});
}

void cReinsReaders::ConvertNowCondition(const QString &kind, QString &field)
{
    const short area = gReinsArea;
    if (area == 0 || area == 1) {
        const QString before = field;
        if (kind == u"売土地")
            Replace(field, {{u"1", u"更地"}, {u"2", u"上物有"}});
        else
            Replace(field, {{u"1", u"居住中"}, {u"2", u"空家"}, {u"3", u"賃貸中"}, {u"4", u"未完成"}});
        // In areas 0 and 1 a field without a row is emptied, so a bare code does not appear as a
        // condition. Code 3, for example, is known for buildings but not for land.
        if (field == before)
            field.clear();
        return;
    }
    // The other areas deliver words, and only the wording is aligned: an empty flat is 空室, while
    // an empty house keeps 空家.
    if (kind == u"売マンション" && field == u"空家")
        field = QStringLiteral("空室");
    else if (field == u"居住中" || field == u"所有者居住")
        field = QStringLiteral("入居中");
}

void cReinsReaders::ConvertDeliveryTime(QString &field)
{
    Replace(field, {{u"1", u"即時"}, {u"2", u"相談"}, {u"3", u"期日指定"}, {u"指定有り", u"期日指定"}});
}

void cReinsReaders::ConvertEraYearMonth(QString &field)
{
    const short area = gReinsArea;
    if (area == 0 || area == 1) {
        field = Vb::Trim(field);
        if (field.isEmpty() || field == u"0000") {
            field.clear();
            return;
        }
        // The text starts with a two-digit era year without its era, so the first digit decides: 3
        // and above is 昭和, 0 to 2 is 平成. "6204" becomes S62/04 and "0512" becomes H05/12. A year
        // alone, "62", gets the month 00.
        const QString letter = StrictInt(field.left(1)) > 2 ? QStringLiteral("S") : QStringLiteral("H");
        field =
            field.size() == 2 ? letter + field + QStringLiteral("/00") : letter + field.left(2) + u'/' + field.right(2);
        return;
    }
    // Areas other than 0, 1 and 2 keep their text as it is.
    if (area != 2 || field.isEmpty())
        return;
    const QString ym = Vb::CDateOnly(field).toString(QStringLiteral("yyyyMM"));
    const int year = StrictInt(ym.left(4));
    const int month = StrictInt(ym.right(2));
    // The era by the date, 令和 from May 2019, as the dates of the other columns are written.
    const JapaneseEra::Era &era = JapaneseEra::StoredEraOf(year, month);
    field = QString(era.letter) + Vb::Format(JapaneseEra::StoredEraYear(year, month), QStringLiteral("00")).right(2) +
            u'/' + ym.right(2);
}

void cReinsReaders::ConvertTenDays(QString &field)
{
    Replace(field, {{u"1", u"上旬"}, {u"2", u"中旬"}, {u"3", u"下旬"}});
}

void cReinsReaders::ConvertLandLaw(QString &field)
{
    Replace(field,
            {{u"1", u"要"}, {u"国土法届け出が必要", u"要"}, {u"2", u"届出中"}, {u"3", u"不要"}, {u"否", u"不要"}});
}

void cReinsReaders::ConvertUseArea(QString &field)
{
    // Codes have two digits here and are compared as text, so "1" does not match "01". Numbers
    // without a row, such as 09, stay in the field.
    Replace(field, {{u"一低", u"第一種低層住居専用地域"},
                    {u"１種低層", u"第一種低層住居専用地域"},
                    {u"01", u"第一種低層住居専用地域"},
                    {u"二中", u"第二種中高層住居専用地域"},
                    {u"２種中高", u"第二種中高層住居専用地域"},
                    {u"02", u"第二種中高層住居専用地域"},
                    {u"二住", u"第二種住居地域"},
                    {u"２種住居", u"第二種住居地域"},
                    {u"03", u"第二種住居地域"},
                    {u"近商", u"近隣商業地域"},
                    {u"商業地域", u"近隣商業地域"},
                    {u"近隣商業", u"近隣商業地域"},
                    {u"04", u"近隣商業地域"},
                    {u"商業", u"商業地域"},
                    {u"05", u"商業地域"},
                    {u"準工", u"準工業地域"},
                    {u"準工業", u"準工業地域"},
                    {u"06", u"準工業地域"},
                    {u"工業", u"工業地域"},
                    {u"07", u"工業地域"},
                    {u"工専", u"工業専用地域"},
                    {u"工業専用", u"工業専用地域"},
                    {u"08", u"工業専用地域"},
                    {u"二低", u"第二種低層住居専用地域"},
                    {u"２種低層", u"第二種低層住居専用地域"},
                    {u"10", u"第二種低層住居専用地域"},
                    {u"一中", u"第一種中高層住居専用地域"},
                    {u"１種中高", u"第一種中高層住居専用地域"},
                    {u"11", u"第一種中高層住居専用地域"},
                    {u"２種住専", u"第ニ種住居専用地域"},
                    {u"１種住専", u"第一種住居専用地域"},
                    {u"一住", u"第一種住居地域"},
                    {u"１種住居", u"第一種住居地域"},
                    {u"12", u"第一種住居地域"},
                    {u"準住", u"準住居地域"},
                    {u"準住居", u"準住居地域"},
                    {u"13", u"準住居地域"},
                    {u"無", u"無指定"},
                    {u"99", u"無指定"}});
}

void cReinsReaders::ConvertLandRight(QString &field)
{
    Replace(field, {{u"1", u"所有権"},
                    {u"2", u"旧法地上"},
                    {u"3", u"旧法賃借"},
                    {u"4", u"普通地上"},
                    {u"5", u"定期地上"},
                    {u"6", u"普通賃借"},
                    {u"7", u"定期賃借"}});
}

void cReinsReaders::ConvertStructure(QString &field)
{
    if (field.isEmpty())
        return;
    // The text ends at the first run of five blanks, and what follows is dropped. This must come
    // before the lookup, which compares the whole text and would miss an abbreviation with
    // anything behind it.
    if (const qsizetype cut = field.indexOf(QStringLiteral("     ")); cut >= 0)
        field.truncate(cut);
    Replace(field, {{u"1", u"木造"},
                    {u"2", u"ブロック造"},
                    {u"ブロック", u"ブロック造"},
                    {u"3", u"鉄骨造"},
                    {u"4", u"鉄筋ｺﾝｸﾘｰﾄ造"},
                    {u"ＲＣ", u"鉄筋ｺﾝｸﾘｰﾄ造"},
                    {u"5", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
                    {u"ＳＲＣ", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
                    {u"鉄骨", u"鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
                    {u"6", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                    {u"ＰＣ", u"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                    {u"7", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                    {u"ＨＰＣ", u"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
                    {u"ＡＬＣ", u"気泡ｺﾝｸﾘｰﾄ造"},
                    {u"9", u"その他"}});
}

void cReinsReaders::ConvertManagementForm(QString &field)
{
    Replace(field, {{u"1", u"自主管理"}, {u"2", u"一部管理"}, {u"3", u"全部管理"}});
}

void cReinsReaders::ConvertYesNo(QString &field)
{
    Replace(field, {{u"1", u"有"}, {u"2", u"無"}});
}

void cReinsReaders::ConvertBuildCondition(QString &field)
{
    Replace(field, {{u"1", u"条件付"}, {u"有", u"条件付"}, {u"2", u"条件無"}, {u"無", u"条件無"}});
}

void cReinsReaders::ConvertParking(const QString &kind, QString &field)
{
    // The codes depend on the kind word: "2" is 無 for a house but 空無 for a flat, where 無 is 4. For
    // 売土地 and 不明 the field is left alone.
    if (kind == u"売一戸建" || kind == u"建物全部")
        Replace(field, {{u"1", u"有"}, {u"2", u"無"}});
    else if (kind == u"売マンション" || kind == u"建物一部")
        Replace(field, {{u"1", u"空有"}, {u"2", u"空無"}, {u"3", u"近隣"}, {u"4", u"無"}});
}

void cReinsReaders::ConvertSaleStop(QString &field) const
{
    // A blank is refused with 13 at this point, because a blank read as a number would be 0 and
    // would pass for 通常.
    if (Vb::Trim(field).isEmpty())
        Mismatch("ConvertSaleStop");
    const double code = ReinsNumbers::IsPlain(field) ? Vb::Val(field) : Vb::CDbl(field);
    // Only code 2 stops a sale, and the m_ignoreSaleStop setting turns even that into 通常. Any
    // other number is 通常 as well.
    const bool stop = code == 2 && !m_ignoreSaleStop;
    field = stop ? QStringLiteral("売止め") : QStringLiteral("通常");
}

void cReinsReaders::ConvertRoadState(QString &field)
{
    Replace(field, {{u"1", u"一方"}, {u"2", u"角地"}, {u"3", u"三方"}, {u"4", u"四方"}, {u"5", u"二方"}});
}

void cReinsReaders::ConvertWidthText(QString &field)
{
    // "00.0" and texts of up to three characters count as no width and leave the field empty;
    // "04.0" has four and goes on to be converted.
    if (field == u"00.0" || field.size() <= 3) {
        field.clear();
        return;
    }
    field = ReinsNumbers::Number(field);
}

void cReinsReaders::ConvertEastRoadCodes(QString &direction1, QString &width1, QString &roadKind, QString &direction2,
                                         QString &width2)
{
    // An empty direction is skipped; a code that is unknown is emptied by the conversion.
    for (QString *d : {&direction1, &direction2})
        if (!d->isEmpty())
            *d = ConvertReinsDirection(*d);
    ConvertWidthText(width1);
    ConvertWidthText(width2);
    Replace(roadKind, {{u"1", u"公道"}, {u"2", u"私道"}});
}

void cReinsReaders::SplitLeasePeriod(QString &field, QString &years, QString &months)
{
    field = Vb::Trim(field);
    if (field.isEmpty()) {
        years.clear();
        months.clear();
        return;
    }
    // The text is expected as two digits of years and two of months: "2006" gives 20 and 06.
    years = field.left(2);
    months = field.right(2);
}

// ---- text parsers ----

void cReinsReaders::SplitDirectionWidth(const QString &road1, const QString &road2, QString &direction1,
                                        QString &width1, QString &direction2, QString &width2)
{
    const auto split = [](const QString &t, QString &direction, QString &width) {
        direction.clear();
        width.clear();
        // From four characters on, both parts are expected, and the second character tells how
        // long the direction is: "南4.0" splits after one character and "南東6.0" after two. A
        // shorter text holds only one of the parts, so "南東" is all direction and "4.0" all width.
        if (t.size() >= 4) {
            const int n = IsAsciiDigit(t.at(1)) ? 1 : 2;
            direction = t.left(n);
            width = t.mid(n);
        } else if (!t.isEmpty()) {
            (IsAsciiDigit(t.at(0)) ? width : direction) = t;
        }
    };
    split(road1, direction1, width1);
    split(road2, direction2, width2);
}

void cReinsReaders::ParseDailyRoadTexts(const QString &road1, const QString &road2, QString &direction, QString &width,
                                        QString &rest, QString &roadKind, QString &roadWidth)
{
    // The results are emptied before the road texts are read, so a caller must not pass the same
    // string as input and output. Parts that are not found stay empty.
    direction.clear();
    width.clear();
    rest.clear();
    roadKind.clear();
    roadWidth.clear();
    // Narrowing comes first because the pattern looks for ASCII digits and "m". "南４．０ｍ 公道" gives
    // 南, 4.0 and a rest that keeps its leading blank. Without an "m" nothing matches and the three
    // results stay empty.
    const QRegularExpressionMatch m1 =
        FirstMatch(QStringLiteral("([東西南北]*)\\s*(\\d*[.]*\\d*)[m](.*)"), WidthConv::ToNarrow(road1));
    if (m1.hasMatch()) {
        direction = m1.captured(1);
        width = m1.captured(2);
        rest = m1.captured(3);
    }
    // "私道 4.0" gives 私道 and 4.0. The parts are optional, so a text without 道 still matches and may
    // give a width alone.
    const QRegularExpressionMatch m2 =
        FirstMatch(QStringLiteral("(.*[道])*\\s*(\\d*[.]*\\d*)"), WidthConv::ToNarrow(road2));
    if (m2.hasMatch()) {
        roadKind = m2.captured(1);
        roadWidth = m2.captured(2);
    }
}

void cReinsReaders::ParseRoadText(const QString &road, QString &direction, QString &width, QString &roadKind,
                                  QString &frontage, QString &designation)
{
    direction.clear();
    width.clear();
    roadKind.clear();
    frontage.clear();
    designation.clear();
    // "南4.0m 公道 接面10.0m 位置指定有" gives 南, 4.0, 公道, 10.0 and 有. The brackets around 接面 and 位置指定 are
    // sets of characters, which skip those words without capturing them. The road kind reaches to
    // the last 道 in the line, and each part may be absent.
    const QRegularExpressionMatch m = FirstMatch(
        QStringLiteral("([東西南北]*)(\\d*[.]*\\d*)[m]*\\s*(.*[道])*\\s*[接面]*(\\d*[.]*\\d*)[m]*\\s*[位置指定]*(.*)"),
        WidthConv::ToNarrow(road));
    if (!m.hasMatch())
        return;
    direction = m.captured(1);
    width = m.captured(2);
    roadKind = m.captured(3);
    frontage = m.captured(4);
    designation = m.captured(5);
}

void cReinsReaders::BuildRoomDetails(QString &details, const QString &floor, const QString &code, const QString &size,
                                     const QString &count)
{
    const QString c = Vb::Trim(code);
    const double floorValue = Vb::Val(floor);
    int n;
    // A given count is used as it is. With none, one room is assumed as soon as the floor, code or
    // size says something.
    if (Vb::Val(count) != 0)
        n = ReinsNumbers::Int16(Vb::Val(count));
    else
        n = (floorValue != 0 || !c.isEmpty() || Vb::Val(size) != 0) ? 1 : 0;
    // Without a room type nothing is written, whatever the floor, size and count hold.
    if (c.isEmpty())
        return;
    // Each of the n rooms is written alike: the text of one is made once.
    QString room;
    // Floors below 1, which includes a missing one, are not named.
    if (floorValue >= 1)
        room = u'(' + floor + QStringLiteral("F)");
    room += ConvertReinsRoomType(c);
    // A size is left out only when the text is exactly "0".
    if (size != u"0")
        room += size;
    // New rooms are added behind those already in details. Floor 2, code 2, size 6 and count 2
    // give "(2F)洋6、(2F)洋6"; the separator is placed only when something precedes it.
    for (int k = 0; k < n; ++k) {
        if (!details.isEmpty())
            details += u'、';
        details += room;
    }
}

QString cReinsReaders::FlrStrChng(const QString &floor)
{
    if (floor.isEmpty())
        return QStringLiteral("0");
    // Basement floors become negative numbers: "B1" is "-1". Other texts are reduced to their
    // leading number, so "3階" gives "3".
    if (floor.startsWith(u'B'))
        return u'-' + floor.mid(1);
    return Vb::CStr(Vb::Val(floor));
}

QString cReinsReaders::MakeTokusenCode(const QString &text, const QString &code) const
{
    constexpr int kLength = 200;
    if (text.isEmpty())
        return {};
    // The result is a row of 200 flags, one character each. A code of the right length is
    // continued, and any other is replaced by zeros. The loop only sets flags, so those already
    // set in the given code remain.
    QString out = code.size() == kLength ? code : QString(kLength, u'0');
    for (cRecordset rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM 特選マスタ")); !rs.Eof(); rs.MoveNext()) {
        const qint64 no = rs.Field(QStringLiteral("特選No")).toLongLong();
        // An entry numbered outside the code has no place in it.
        if (no < 0 || no >= kLength)
            continue;
        // 特選No is the position counted from 0, so number 5 sets the sixth character. The name may
        // stand anywhere in the text.
        if (text.contains(rs.Text(QStringLiteral("特選名称"))))
            out[qsizetype(no)] = u'1';
    }
    return out;
}

// ---- the new REINS reader ----

namespace {

// The message of a failure while the new REINS records are turned into rows.
QString NewReinsFailureText(long number)
{
    QString text;
    // 30006 is what AppendRow raises when the list is full. Numbers without a text of their own
    // are reported as a damaged file, and the number is shown in each case.
    if (number == 53)
        text = QStringLiteral("指定したファイルが見つかりません。");
    else if (number == 30006)
        text = QStringLiteral("これ以上物件を表示できません。");
    else
        text = QStringLiteral("ファイルが異常です。");
    return text + QStringLiteral("\r\nErrorNo.") + QString::number(number);
}

} // namespace

void cReinsReaders::ReadNewReinsFile(const QString &path)
{
    // Emptied before the file is read, so a file that is refused leaves the caption row and 0件,
    // not the rows of the file before.
    m_list.ClearReinsList();
    m_list.SetRows(1);
    m_list.SetChkGet(false);
    qint32 rows = 0;
    cNewReins reins;
    if (!reins.ReinsDataRead(path)) {
        Prompt::MsgBox(QStringLiteral("新レインズのデータではありません。"), Mb::Critical,
                       QStringLiteral("読み込みファイル"));
        m_list.SetCountText(QString::number(rows) + QStringLiteral("件"));
        return;
    }
    // The cells below are written by fixed numbers up to 89, so the list must already have the 90
    // columns of area 5 when this is called.
    const int cols = m_list.Cols();
    // A failure ends the reading at that record, but the rows appended before it stay in the list
    // and are counted at the end.
    Err::Catch(
        [&] {
            const qint32 last = reins.SplitCount();
            // SplitCount is used as the number of the last record, counted from 0, and is
            // therefore included.
            for (qint32 r = 0; r <= last; ++r) {
                const bool sold = reins.SaledData();
                // Fields are read in place; only those written into a cell are copied.
                const auto fv = [&reins, r](qint32 k) { return reins.Field(r, k); };
                const auto f = [&fv](qint32 k) { return fv(k).toString(); };
                // The field of the current layout or of the sold one.
                const auto fl = [&f, sold](qint32 current, qint32 soldField) { return f(sold ? soldField : current); };
                // Blank fields count as 0, so the decoders below receive a number for a field that
                // was left empty.
                const auto n = [&fv](qint32 k) { return ReinsNumbers::Int16(Vb::Val(fv(k))); };
                const auto nl = [&fv, sold](qint32 current, qint32 soldField) {
                    return ReinsNumbers::Int16(Vb::Val(fv(sold ? soldField : current)));
                };

                QStringList c(cols);
                c[0] = QString::number(rows + 1);
                c[1] = f(0);
                c[2] = QStringLiteral("  □");
                // The word is kept because the parking decoder further down needs the kind as
                // well.
                const QString kind = cNewReins::FunBukkenSyubetu(n(2), 2);
                c[3] = kind;
                c[4] = cNewReins::FunBukkenType(n(2), n(3), 2);
                c[5] = fl(46, 42);
                c[6] = f(50);
                c[7] = f(52);
                c[8] = fl(48, 44);
                // This compares texts: an empty field and one starting with a minus sign both sort
                // before "0", and field 57 then stands in.
                c[9] = fv(56).compare(u"0") < 0 ? f(57) : f(56);
                c[10] = f(59);
                c[11] = f(60);
                c[12] = fl(22, 18);
                c[13] = fl(23, 19);
                // The prefecture is a field of its own and is put in front only when the user
                // chose to have it in the address.
                c[14] = (m_list.OpAddress() == 1 ? fl(14, 10) : QString()) + fl(15, 11) + fl(16, 12);
                c[15] = fl(17, 13);
                c[16] = fl(32, 28);
                c[17] = fl(26, 22);
                c[18] = fl(24, 20);
                c[19] = f(85);
                c[20] = f(86);
                c[21] = f(133);
                c[22] = cNewReins::FunRoomType(n(132));
                c[23] = reins.FunRoomDetailsEx(r, 136);
                // Each of the four roads takes five fields and five columns in step. The third,
                // road 2, starts at field 121 and column 34, which is 接道種別3 in the layout.
                for (int road = 0; road < 4; ++road) {
                    const qint32 base = 111 + 5 * road;
                    const int col = 24 + 5 * road;
                    c[col] = cNewReins::FunRoadType(n(base));
                    c[col + 1] = f(base + 1);
                    c[col + 2] = cNewReins::FunRoadPosition(n(base + 2));
                    c[col + 3] = cNewReins::FunDirection(n(base + 3));
                    c[col + 4] = f(base + 4);
                }
                c[44] = SlashYearMonth(f(178));
                // When field 80 holds a code it is the one shown as 地目, and field 79 moves to the
                // hidden 登記地目 column. Otherwise field 79 is shown and the hidden cell stays empty.
                const bool registered = n(80) >= 1;
                c[45] = cNewReins::FunLandState(registered ? n(80) : n(79));
                c[46] = cNewReins::FunCityPlan(n(81), false);
                c[47] = cNewReins::FunTradeState(nl(42, 38), false);
                c[48] = fl(18, 14);
                c[49] = f(101);
                c[50] = f(103);
                // These numbers are valid only in the current layout, so for sold records the four
                // contact columns remain empty.
                if (!sold) {
                    c[51] = f(4);
                    c[52] = f(5);
                    c[53] = f(8);
                    QString memo;
                    // Each label is written only with its value, so a record with neither gives an
                    // empty memo. The blank after the person separates the telephone part.
                    if (!fv(6).isEmpty())
                        memo = QStringLiteral("担当者：") + f(6) + u' ';
                    if (!fv(7).isEmpty())
                        memo += QStringLiteral("電話番号：");
                    c[54] = memo + f(7);
                }
                // The next two decoders take the kind as its code in text form, unlike the parking
                // decoder, which takes the word.
                const QString kindCode = QString::number(n(2));
                c[55] = cNewReins::FunMeasureWay(kindCode, n(51));
                c[56] = cNewReins::FunNowCondition(kindCode, nl(35, 31));
                c[57] = cNewReins::FunIntoSeason(nl(37, 33), 2);
                c[58] = SlashYearMonth(fl(38, 34));
                c[59] = cNewReins::FunInSyun(nl(39, 35));
                c[60] = cNewReins::FunContoryLaw(n(78));
                c[61] = cNewReins::FunUseArea(n(82), false);
                c[62] = cNewReins::FunUseArea(n(83), false);
                c[63] = cNewReins::FunLandRight(n(88));
                c[64] = cNewReins::FunBuildingCondition(n(95));
                c[65] = cNewReins::FunParkingState(n(165), kind);
                c[66] = f(166);
                c[67] = f(175);
                c[68] = f(176);
                c[69] = f(177);
                c[70] = f(180);
                c[71] = cNewReins::FunDirection(n(182));
                c[72] = cNewReins::FunBuildStructure(n(172));
                c[73] = fl(19, 15);
                c[74] = f(193) + f(194);
                // Four characters are years and months, so "2006" gives 20 and 06; any other
                // length gives 0 for both.
                const QString period = Vb::Trim(f(74));
                c[75] = period.size() == 4 ? period.left(2) : QStringLiteral("0");
                c[76] = period.size() == 4 ? period.right(2) : QStringLiteral("0");
                c[77] = f(73);
                c[78] = cNewReins::FunRoadPosition(n(97));
                c[79] = cNewReins::FunControlForm(n(98));
                c[80] = f(99);
                const QString term = ReinsNumbers::Leading(f(75));
                // The lease's end is a year and month in six digits: "203503" gives 2035 and 03,
                // and another length gives 0 for both.
                c[81] = term.size() == 6 ? term.left(4) : QStringLiteral("0");
                c[82] = term.size() == 6 ? term.right(2) : QStringLiteral("0");
                c[83] = cNewReins::FunManagerState(f(100));
                // With the setting to ignore stopped sales the cell stays empty even for a sold
                // record.
                if (!m_ignoreSaleStop)
                    c[84] = sold ? QStringLiteral("売止め") : QString();
                c[85] = registered ? cNewReins::FunLandState(n(79)) : QString();
                c[86] = cNewReins::FunChiseiState(f(94));
                c[87] = cNewReins::FunSetBack(f(62));
                c[88] = f(63);
                c[89] = f(64);

                // The row is moved into the list, so c must not be read after this. The counter
                // rises only once the row is in, which keeps the numbers in column 0 without gaps.
                m_list.AppendRow(std::move(c), cReinsList::kRowHeight);
                ++rows;
            }
        },
        [](const TvError &e) {
            Prompt::MsgBox(NewReinsFailureText(e.Number()), Mb::Critical, QStringLiteral("レインズ取込"));
        });
    // Counted from the list itself, so the label is right after a failure part of the way through
    // as well.
    m_list.ShowRowCount();
}
