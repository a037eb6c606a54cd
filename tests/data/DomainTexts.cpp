/*
 * Checks the text helpers of SysLib and mTextConvert that turn stored property values into display
 * texts, mostly through tables of input and expected result. A loop runs each table and streams
 * the input or the expected text into the failure message, so a wrong row can be found. The
 * helpers are called directly and hold no state between rows, except that age and delivery texts
 * depend on today's date, which FixedToday pins before they run. Errors are caught by ErrorOf and
 * compared by number.
 */
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/SysLib.h"
#include "data/mTextConvert.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::ErrorOf;
using TestSupport::FixedToday;
using TestSupport::S;

} // namespace

TEST(DomainTexts, SquareMetresToTsubo)
{
    // The factor is the single-precision value of 0.3025 widened to double, slightly above 0.3025.
    // The tables below depend on that small excess, so the comparison is exact.
    EXPECT_EQ(SysLib::TsuboFactor(), 0.30250000953674316);
    struct Case
    {
        const char *area, *cut, *up;
    };
    // Both functions keep two decimals, one cutting and one rounding up. 100 gives 30.25000095, so
    // cut is 30.25, but the tiny excess lifts the other to 30.26. Only the leading number is read:
    // "12.5㎡" counts as 12.5, and "1,000" stops at the comma, giving 1 × 0.3025, or 0.3 and 0.31.
    const Case cases[] = {
        {"", "0", "0"},
        {"100", "30.25", "30.26"},
        {"10", "3.02", "3.03"},
        {"33.0579", "10", "10.01"},
        {"12.5㎡", "3.78", "3.79"},
        {"1,000", "0.3", "0.31"},
        {" 200", "60.5", "60.51"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SysLib::SquareMetersToTsubo(S(c.area)), S(c.cut)) << c.area;
        EXPECT_EQ(SysLib::SquareMetersToTsuboUp(S(c.area)), S(c.up)) << c.area;
    }
}

TEST(DomainTexts, AreaAndPriceTexts)
{
    struct Area
    {
        double area;
        qint16 mode;
        bool web;
        const char *text;
    };
    // Mode 1 shows square metres, 2 tsubo and 3 both; mode 4 gives nothing. Zero shows as a dash,
    // while a negative area is blank, written as &nbsp; for the web.
    const Area areas[] = {
        {100, 1, false, "100㎡"},
        {100, 2, false, "30.25坪"},
        {100, 3, false, "100㎡(30.25坪)"},
        {100, 3, true, "100m<sup>2</sup>(30.25坪)"},
        {65.5, 1, true, "65.5m<sup>2</sup>"},
        {0, 1, true, "-"},
        {0, 1, false, "-"},
        {-1, 1, true, "&nbsp;"},
        {-1, 1, false, ""},
        {100, 4, false, ""},
    };
    for (const Area &a : areas)
        EXPECT_EQ(SysLib::FormatAreaText(a.area, a.mode, a.web), S(a.text)) << a.text;

    struct Price
    {
        double amount;
        const char *column;
        bool web;
        const char *text;
    };
    // The column name picks the form: 私道面積 is shown as an area, the others as yen. Amounts are
    // rounded to whole yen and grouped, so 1234567.5 becomes 1,234,568, and the web form puts ￥ in
    // front where the plain one puts 円 behind.
    const Price prices[] = {
        {0, "借地料", false, "-"},
        {1234567.5, "借地料", false, "1,234,568円"},
        {15000, "駐車場月額", true, "￥15,000"},
        {15000, "修繕積立費", false, "15,000円"},
        {12.5, "私道面積", false, "12.5㎡"},
        {12.5, "私道面積", true, "12.5m<sup>2</sup>"},
        {-1, "借地料", false, ""},
    };
    for (const Price &p : prices)
        EXPECT_EQ(SysLib::FormatPriceText(p.amount, S(p.column), p.web), S(p.text)) << p.text;
}

TEST(DomainTexts, BuildingAgeCountsCalendarMonthsToToday)
{
    FixedToday today(QDate(2026, 6, 15));
    // The age is whole years from the month difference. 1995/07 is 371 months back, so 30 years;
    // 2025/06 is 12 months, so 1; 2025/07 is 11, so under a year; a month still to come is
    // unfinished. Month 00 is taken as January, but month 13 or a text without a month gives an
    // empty result.
    const QList<QPair<const char *, const char *>> cases = {
        {"1995/00", "築31年"}, // from January 1995: 377 months
        {"1995/3", "築31年"},  // six characters, March 1995
        {"1995/07", "築30年"},
        {"2025/06", "築1年"},
        {"2025/07", "築1年未満"},
        {"2026/06", "築1年未満"},
        {"2026/07", "未完成"},
        {"", ""},
        {"1995", ""},
        {"abcdef", ""},
        {"1995/13", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SysLib::FormatBuildingAge(S(c.first)), S(c.second)) << c.first;
}

TEST(DomainTexts, SetbackAndFloors)
{
    struct Setback
    {
        const char *kind;
        float area, distance;
        bool wide;
        const char *text;
    };
    // The tsubo figure and the distance are rounded up to two decimals: 20㎡ is 6.0500002 tsubo and
    // shows 6.06, and 1.234 shows 1.24. A zero area or distance drops its part, and only 有 shows
    // measurements at all. The wide flag changes just the closing metre letter.
    const Setback setbacks[] = {
        {"有", 20, 1.5f, false, "有 面積20㎡(6.06坪) 距離1.5m"},
        {"有", 20, 1.5f, true, "有 面積20㎡(6.06坪) 距離1.5ｍ"},
        {"有", 1.1f, 0, false, "有 面積1.1㎡(0.34坪)"}, // the Single's shown digits, not 1.10000002
        {"有", 0, 1.234f, false, "有 距離1.24m"},
        {"有", 0, 0, false, "有"},
        {"無", 5, 5, false, "無"},
        {"済", 0, 0, false, "セットバック済"},
        {"不明", 5, 5, false, ""},
        {"", 5, 5, false, ""},
    };
    for (const Setback &s : setbacks)
        EXPECT_EQ(SysLib::FormatSetback(S(s.kind), s.area, s.distance, s.wide), S(s.text)) << s.text;

    struct Floors
    {
        qint16 kind, above, below, total;
        const char *text;
    };
    // Columns are kind, floor above ground, basement floor and storeys in total. Kind 1 leaves the
    // basement out, so {1, 0, 2, 0} is empty although a basement is given. A zero drops its part,
    // yet the space before the basement text remains when nothing precedes it.
    const Floors floors[] = {
        {1, 5, 1, 10, "5階／10階建"},
        {3, 5, 1, 0, "地上:5階 地下:1階"},
        {0, 2, 0, 0, "2階"},
        {2, 0, 0, 3, "3階建"},
        {1, 0, 2, 0, ""},
        {0, 0, 1, 0, " 地下:1階"},
        {4, 3, 1, 8, "地上:3階 地下:1階／8階建"},
        {0, 0, 0, 0, ""},
    };
    for (const Floors &f : floors)
        EXPECT_EQ(SysLib::FormatFloors(f.kind, f.above, f.below, f.total), S(f.text)) << f.text;
}

TEST(DomainTexts, DeliveryTimes)
{
    FixedToday today(QDate(2026, 6, 15));
    // 相談 wins over any date. An empty kind is treated like 期日指定: with a date ahead it shows the
    // date, without one it means at once. The day becomes a third of the month, as 15 gives 中旬 and
    // 25 下旬, and the Reiwa year is the year less 2018, so 2026 is 08.
    const QList<std::tuple<const char *, const char *, const char *>> cases = {
        {"相談", "2099/03/15", "相談"},
        {" 相談 ", "", "相談"},
        {"", "", "即時"},
        {"期日指定", "2026/06/14", "即時"},
        {"期日指定", "2026/06/15", "令和08年06月中旬"}, // today does not sort after itself
        {"期日指定", "2099/03/15", "令和81年03月中旬"},
        {"", " 2026/07/25 ", "令和08年07月下旬"},
    };
    for (const auto &[delivery, date, text] : cases)
        EXPECT_EQ(SysLib::FormatDeliveryTime(S(delivery), S(date)), S(text)) << text;
    // A date with an unreadable month raises an error instead of falling back to 即時.
    EXPECT_EQ(ErrorOf([] { SysLib::FormatDeliveryTime(S("期日指定"), S("2026/xx/01")); }), 13);

    // Here the year and month stay as stored and only the day turns into a third of the month.
    // Unlike the delivery text above, an empty kind gives an empty result even with a date.
    EXPECT_EQ(SysLib::FormatDesignatedDate(S("期日指定"), S("2025/03/05")), S("期日指定：2025/03/上旬"));
    EXPECT_EQ(SysLib::FormatDesignatedDate(S("期日指定"), S("2025/03/25")), S("期日指定：2025/03/下旬"));
    EXPECT_EQ(SysLib::FormatDesignatedDate(S("期日指定"), QString()), S("期日指定"));
    EXPECT_EQ(SysLib::FormatDesignatedDate(S("相談"), S("2025/03/05")), S("相談"));
    EXPECT_EQ(SysLib::FormatDesignatedDate(QString(), S("2025/03/05")), QString());
}

TEST(DomainTexts, KindLettersAndEraYears)
{
    // Only 0 to 4 have a letter; the values on either side give an empty text.
    const QList<QPair<qint32, const char *>> kinds = {{-1, ""}, {0, "k"}, {1, "m"}, {2, "t"},
                                                      {3, "z"}, {4, "i"}, {5, ""}};
    for (const auto &k : kinds)
        EXPECT_EQ(SysLib::GetSyubetuCode(k.first), S(k.second)) << k.first;

    struct Era
    {
        qint16 year, month;
        const char *form, *text;
    };
    // One g gives the Latin letter, two the short era name and three the full one; ee pads the
    // year to two digits. Only year and month are known, so the month in which an era begins
    // belongs wholly to the new era: January 1989 is 平成01 and December 1926 is 昭和01.
    const Era eras[] = {
        {1990, 1, "ge", "H2"},         {2025, 1, "ge", "R7"},        {1990, 1, "gee", "H02"},
        {2025, 1, "gee", "R07"},       {1990, 1, "ggee", "平02"},    {2025, 1, "ggee", "令07"},
        {1990, 1, "gggee", "平成02"},  {2025, 1, "gggee", "令和07"}, {2019, 4, "gggee", "平成31"},
        {2019, 4, "gee", "H31"},       {2019, 5, "gggee", "令和01"}, {2019, 5, "ge", "R1"},
        {2020, 1, "ge", "R2"},         {1989, 1, "gggee", "平成01"}, {1989, 12, "ge", "H1"},
        {1926, 12, "gggee", "昭和01"}, {1927, 1, "gggee", "昭和02"}, {1988, 1, "gee", "S63"},
    };
    for (const Era &e : eras)
        EXPECT_EQ(SysLib::FormatEraYear(e.year, e.month, S(e.form)), S(e.text)) << e.text;
}

TEST(DomainTexts, ReiwaDatesAndSmallTextTests)
{
    // A Reiwa year gains 2018, so R3 is 2021. The text must have exactly three readable parts,
    // otherwise it comes back unchanged. Dates without R are only reformatted, and an empty form
    // means yyyy/mm/dd.
    const QList<std::tuple<const char *, const char *, const char *>> dates = {
        {"R1/5/1", "yyyy/mm", "2019/05"}, {"R3/4/1", "", "2021/04/01"},
        {" R3/12/25 ", "yyyy", "2021"},   {"R3/4", "", "R3/4"},
        {"Rx/1/1", "", "Rx/1/1"},         {"R3/4/1/2", "", "R3/4/1/2"},
        {"2021/4/1", "", "2021/04/01"},   {"2021/4/1", "yyyy/mm", "2021/04"},
        {"abc", "yyyy", "abc"},           {"", "", ""},
    };
    for (const auto &[date, form, text] : dates)
        EXPECT_EQ(SysLib::ReiwaToGregorian(S(date), S(form)), S(text)) << date;

    // Matches overlap, giving 3 for "aa" in "aaaa", and case matters. An empty search text counts
    // once per character of the text.
    EXPECT_EQ(SysLib::CountSubstring(S("aaaa"), S("aa")), 3);
    EXPECT_EQ(SysLib::CountSubstring(S("abc"), QString()), 3);
    EXPECT_EQ(SysLib::CountSubstring(QString(), S("a")), 0);
    EXPECT_EQ(SysLib::CountSubstring(S("aAa"), S("a")), 2);
    EXPECT_EQ(SysLib::CountSubstring(S("abc"), S("d")), 0);

    // A full-width digit counts as numeric.
    EXPECT_TRUE(SysLib::IsLastCharNumeric(S("ＡＢ１")));
    EXPECT_FALSE(SysLib::IsLastCharNumeric(S("12a")));
    EXPECT_FALSE(SysLib::IsLastCharNumeric(QString()));

    // Dropping 地域 is no general rule: 準住居地域 and 工業専用地域 lose it, but 商業地域 and 工業地域 keep it. A name
    // already short passes through unchanged.
    const QList<QPair<const char *, const char *>> zones = {
        {"第一種低層住居専用地域", "第一種低層"},
        {"第二種中高層住居専用地域", "第二種中高"},
        {"準住居地域", "準住居"},
        {"工業専用地域", "工業専用"},
        {"商業地域", "商業地域"},
        {"工業地域", "工業地域"},
        {"第一種低層", "第一種低層"},
    };
    for (const auto &z : zones)
        EXPECT_EQ(mTextConvert::ShortenUseArea(S(z.first)), S(z.second)) << z.first;
}
