/*
 * Runs tables of inputs and expected results through the value and text conversions, mostly with
 * EXPECT checks, so one wrong row does not hide the rows after it. Several conversions depend on
 * global settings or the layout table as well as their arguments. Tests that change those globals
 * declare a SettingsGuard first, so the next test starts from defaults. Where bad input is meant
 * to raise an error, ErrorOf turns the error into its number for comparison.
 */
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/mShellTvFormat.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mShellTv;

namespace {

using TestSupport::ErrorOf;
using TestSupport::S;

// A text result must be the same text; a number result the same number.
void ExpectSame(const QVariant &got, const QVariant &want, const char *label)
{
    if (want.metaType().id() == QMetaType::QString) {
        EXPECT_EQ(got.metaType().id(), QMetaType::QString) << label;
        EXPECT_EQ(got.toString(), want.toString()) << label;
    } else {
        EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << label << " got " << got.toString().toStdString();
    }
}

struct SettingsGuard
{
    // The reset sits in a destructor, so it also happens when a test returns early. It puts back
    // default-constructed settings and an empty table, not the values found before the test.
    ~SettingsGuard()
    {
        gSystemSettings = SystemSettings();
        gMadoriTable.clear();
    }
};

} // namespace

TEST(ValueFormats, TruncateAndRoundUpDecimals)
{
    struct Case
    {
        QVariant value;
        qint32 n;
        QVariant cut, up;
        const char *label;
    };
    // Truncation goes towards zero and rounding up goes away from it: -1.55 at one decimal gives
    // -1.5 and -1.6. Binary fractions are the hard part: 0.29 * 100 is 28.999..., so plain
    // truncation would give 0.28.
    const Case cases[] = {
        {1.15, 2, 1.15, 1.15, "1.15 keeps its two decimals"},
        {-1.55, 1, -1.5, -1.6, "negative values go towards and away from zero"},
        {0.29, 2, 0.29, 0.29, "the fixed-point step absorbs 28.999..."},
        {0.07, 2, 0.07, 0.07, "at most n decimals comes back"},
        {1.001, 2, 1.0, 1.01, "1.001"},
        {-1.001, 2, -1.0, -1.01, "-1.001"},
        {19.792575, 2, 19.79, 19.8, "19.792575"},
        {-1.21, 1, -1.2, -1.3, "-1.21"},
        {0.999, 2, 0.99, 1.0, "carry into the integer part"},
        {QStringLiteral("1.239"), 2, 1.23, 1.24, "a numeric text gives a number"},
        {QStringLiteral("12"), 2, QStringLiteral("12"), QStringLiteral("12"), "a whole text stays the text"},
        {QStringLiteral("abc"), 2, QStringLiteral("abc"), QStringLiteral("abc"), "not numeric"},
        {5.0, 2, 5.0, 5.0, "no fractional part"},
        {1e15 + 0.5, 2, 1e15 + 0.5, 1e15 + 0.5, "beyond the fixed-point range the cut fails"},
    };
    for (const Case &c : cases) {
        // Both truncating functions share one expected column, so they must agree on every row,
        // including the text that passes through unchanged.
        ExpectSame(TruncateDecimals(c.value, c.n), c.cut, c.label);
        ExpectSame(TruncateDecimalsVar(c.value, c.n), c.cut, c.label);
        ExpectSame(RoundUpDecimals(c.value, c.n), c.up, c.label);
    }
    // A Single is raised on the digits it shows (1.1), not on its binary value 1.10000002.
    EXPECT_FLOAT_EQ(RoundUpDecimals(1.1f, 2).toFloat(), 1.1f);
    // An invalid variant stays invalid and does not turn into 0.
    EXPECT_FALSE(TruncateDecimals(QVariant(), 2).isValid());
}

TEST(ValueFormats, FormatAmountAndTwips)
{
    // Extra decimals are cut, not rounded: 1234.56789 ends in .5678, where rounding would give
    // .5679. Trailing zeros and a bare point go too, so 1.00001 becomes "1". Text that already has
    // separators is still read as a number.
    const QList<QPair<QVariant, const char *>> cases = {
        {1234.5, "1,234.5"},
        {1234, "1,234"},
        {1.00001, "1"},
        {1234.56789, "1,234.5678"},
        {-1234.5, "-1,234.5"},
        {QStringLiteral("3480"), "3,480"},
        {QStringLiteral("1,234.5"), "1,234.5"},
        {QStringLiteral(""), ""},
        {QVariant(), ""},
        {QStringLiteral("abc"), "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatAmount(c.first, 4), S(c.second)) << c.first.toString().toStdString();

    EXPECT_FLOAT_EQ(MmToTwips(10), 567.0f);
    // One millimetre is 56.7 twips, and a unit after the number is ignored. The expected product
    // is cast to float because the comparison is made in single precision.
    EXPECT_FLOAT_EQ(MmToTwips(QStringLiteral("25.4mm")), float(25.4 * 56.7));
    EXPECT_FLOAT_EQ(MmToTwips(QString()), 0.0f);
}

TEST(ValueFormats, EraAndYearMonthTexts)
{
    SettingsGuard guard;
    // Month 00 means that only the year is known, so the month is dropped. An unknown era letter
    // loses just the era name; year and month are still written.
    const QList<QPair<const char *, const char *>> era = {
        {"S50/04", "昭和50年04月"}, {"H01/00", "平成01年"}, {"R02/00", "令和02年"}, {"X12/03", "12年03月"}};
    for (const auto &c : era)
        EXPECT_EQ(EraCodeToText(S(c.first)), S(c.second)) << c.first;
    EXPECT_EQ(YearMonthToText(S("1985/04")), S("1985年04月"));
    EXPECT_EQ(YearMonthToText(S("1985/00")), S("1985年"));

    gTikunenNoInputText = S("不詳");
    // The placeholder text alone changes nothing: with mode 0 an empty value stays empty, and only
    // mode 1 shows the text.
    gTikunenNoInputMode = 0;
    EXPECT_EQ(EraCodeToText({}), QString());
    EXPECT_EQ(YearMonthToText({}), QString());
    gTikunenNoInputMode = 1;
    EXPECT_EQ(EraCodeToText({}), S("不詳"));
    EXPECT_EQ(YearMonthToText({}), S("不詳"));

    // The era can change within a year: 2019/04 is 平成31 (2019 - 1988) and 2019/05 is 令和01. A year
    // without a month takes one fixed era, so 2019 alone gives 平成31. January 1989 counts wholly as
    // 平成.
    const QList<QPair<const char *, const char *>> western = {
        {"1989/01", "平成01年01月"},
        {"1988", "昭和63年"},
        {"1926", "昭和01年"},
        {"1989", "平成01年"},
        {"2018/12", "平成30年12月"},
        {"2019/04", "平成31年04月"},
        {"2019", "平成31年"},
        {"2019/05", "令和01年05月"},
        {"2020/00", "令和02年"},
        {"2025/11", "令和07年11月"},
        {"", ""},
    };
    for (const auto &c : western)
        EXPECT_EQ(WesternToEraText(S(c.first)), S(c.second)) << c.first;
}

TEST(ValueFormats, ThirdsOfAMonth)
{
    // The pairs sit on both sides of each boundary, 10/11 and 20/21.
    const QList<QPair<const char *, const char *>> days = {{"1", "上旬"},  {"10", "上旬"}, {"11", "中旬"},
                                                           {"20", "中旬"}, {"21", "下旬"}, {"31", "下旬"}};
    for (const auto &c : days)
        EXPECT_EQ(DayToJun(S(c.first)), S(c.second)) << c.first;
    EXPECT_EQ(ErrorOf([] { DayToJun(S("abc")); }), 13);

    struct Case
    {
        QVariant year, month;
        const char *jun, *date;
    };
    // 上旬 gives the 10th, 中旬 the 20th, and 下旬 or an empty part the last day of the month, leap
    // years included. The 9999/12 row checks that finding that last day does not trip over the
    // year 10000.
    const Case cases[] = {
        {2024, 2, "下旬", "2024/02/29"},
        {2023, 2, "下旬", "2023/02/28"},
        {2023, 12, "下旬", "2023/12/31"},
        {2024, 5, "上旬", "2024/05/10"},
        {QStringLiteral("2024"), QStringLiteral("5"), "中旬", "2024/05/20"},
        {2024, 4, "", "2024/04/30"},
        {9999, 12, "下旬", "9999/12/31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JunToDate(c.year, c.month, S(c.jun)), S(c.date)) << c.date;
}

TEST(ValueFormats, PropertyTexts)
{
    SettingsGuard guard;
    EXPECT_EQ(SakimonoToChukai(S("先物")), S("仲介"));
    EXPECT_EQ(SakimonoToChukai(S("専任")), S("専任"));

    // Names must match as a whole. 鉄筋ｺﾝｸﾘｰﾄ造 is also the tail of 鉄骨鉄筋ｺﾝｸﾘｰﾄ造, so replacing parts
    // would leave 鉄骨ＲＣ instead of ＳＲＣ. The full-width spelling is not abbreviated.
    const QList<QPair<const char *, const char *>> structures = {
        {"ブロック造", "ＢＬ"},
        {"鉄骨造", "Ｓ"},
        {"鉄筋ｺﾝｸﾘｰﾄ造", "ＲＣ"},
        {"鉄骨鉄筋ｺﾝｸﾘｰﾄ造", "ＳＲＣ"},
        {"ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造", "ＰＣ"},
        {"鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造", "ＳＰＣ"},
        {"鉄筋コンクリート造", "鉄筋コンクリート造"},
        {"木造", "木造"},
    };
    for (const auto &c : structures)
        EXPECT_EQ(AbbreviateStructure(S(c.first)), S(c.second)) << c.first;

    struct Bus
    {
        const char *stop, *means, *minutes, *text;
    };
    // The walking part appears only when stop, means and non-zero minutes are all there; otherwise
    // the stop stands alone. "05" loses its leading zero.
    const Bus buses[] = {
        {"駅前", "徒歩", "05", "駅前より徒歩5分"},
        {"駅前", "徒歩", "0", "駅前"},
        {"駅前", "", "5", "駅前"},
        {"駅前", "バス", "", "駅前"},
        {"", "徒歩", "5", ""},
    };
    for (const Bus &b : buses)
        EXPECT_EQ(FormatBusText(S(b.stop), S(b.means), S(b.minutes)), S(b.text)) << b.text;

    gAddText = S("【新着】");
    gBukkenAddMode = 0;
    EXPECT_EQ(AddBukkenText(S("緑ヶ丘")), S("【新着】緑ヶ丘"));
    gBukkenAddMode = 2;
    EXPECT_EQ(AddBukkenText(S("緑ヶ丘")), S("緑ヶ丘【新着】"));
    // Mode 2 is still set here, so the empty text alone leaves the name bare.
    gAddText.clear();
    EXPECT_EQ(AddBukkenText(S("緑ヶ丘")), S("緑ヶ丘"));
}

TEST(ValueFormats, LayoutCodes)
{
    SettingsGuard guard;
    EXPECT_EQ(EncodeMadoriCode(S("3"), S("LDK")), -1) << "an empty master gives no code";
    // Decoding needs no master for the room count; only the layout name is lost.
    EXPECT_EQ(DecodeMadoriCode(205), S("3"));

    // A code is (rooms - 1) * 100 plus the key of the layout name: 3LDK gives 2 * 100 + 5 = 205
    // and 1K gives 0 * 100 + 1 = 1. LDK is listed twice to show that key 5 wins over 9.
    gMadoriTable = {{S("1"), S("K")}, {S("5"), S("LDK")}, {S("9"), S("LDK")}};
    EXPECT_EQ(EncodeMadoriCode(S("3"), S("LDK")), 205) << "the first entry of the name";
    // An unknown name is not an error: its key part is 0, which leaves 200. A missing room count
    // or name gives -1 instead.
    EXPECT_EQ(EncodeMadoriCode(S("3"), S("ldk")), 200) << "names compare case-sensitively";
    EXPECT_EQ(EncodeMadoriCode(S("1"), S("K")), 1);
    EXPECT_EQ(EncodeMadoriCode(QString(), S("K")), -1);
    EXPECT_EQ(EncodeMadoriCode(S("2"), QString()), -1);
    EXPECT_EQ(ErrorOf([] { EncodeMadoriCode(S("abc"), S("K")); }), 13);

    // Code 200 has no name part and gives just "3", but 0 gives an empty text, not "1".
    const QList<QPair<qint32, const char *>> decode = {{205, "3LDK"}, {200, "3"}, {1, "1K"}, {0, ""}, {-1, ""}};
    for (const auto &c : decode)
        EXPECT_EQ(DecodeMadoriCode(c.first), S(c.second)) << c.first;
}

TEST(ValueFormats, TextHelpers)
{
    // Positions count from 1, and one past the end leaves the text as it is.
    EXPECT_EQ(DeleteCharAt(S("abc"), 2), S("ac"));
    EXPECT_EQ(DeleteCharAt(S("abc"), 3), S("ab"));
    EXPECT_EQ(DeleteCharAt(S("ab"), 3), S("ab"));

    EXPECT_TRUE(EndsWithDigit(S("ＡＢ１")));
    EXPECT_TRUE(EndsWithDigit(S("3")));
    EXPECT_FALSE(EndsWithDigit(S("12a")));
    EXPECT_FALSE(EndsWithDigit(QString()));

    // Half-width kana and ASCII take one byte and kanji two: 1 + 1 + 2 = 4.
    EXPECT_EQ(AnsiByteLength(S("ｱa漢")), 4);
    EXPECT_EQ(AnsiByteLengthText(S("①～")), S("4"));

    // The pair \r\n must be recognised before its single characters, or it would come out as
    // |CR||LF|.
    const QString multi = S("一行目\r\n二行目\n三\r");
    const QString encoded = EncodeLineBreaks(multi);
    EXPECT_EQ(encoded, S("一行目|CRLF|二行目|LF|三|CR|"));
    EXPECT_EQ(DecodeLineBreaks(encoded), multi);
    // Outer blanks are trimmed, but the line break at the end survives as a mark and so protects
    // the blank before it.
    EXPECT_EQ(EncodeLineBreaks(S("  a \r\n")), S("a |CRLF|"));
    EXPECT_EQ(DecodeLineBreaks(S(" a|CR||LF| ")), S("a\r\n"));

    EXPECT_EQ(StripSymbols(S(" [a]!b:c;d\\e\"f#g$h&i(j)k|l`m{n*o}p<q>r?s't,u v\r\n ")), S("abcdefghijklmnopqrstuv"));
    EXPECT_EQ(StripSymbols(S("info@example.jp")), S("info@example.jp"));

    // Each forbidden character becomes the replacement, except the tab, which is removed: "s\tt"
    // ends as "st".
    EXPECT_EQ(ReplaceFileNameChars(S("a/b\\c*d<e>f$g,h:i?j|k'l[m]n!o#p(q)r\"s\tt"), S("_")),
              S("a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_st"));
    EXPECT_EQ(ReplaceFileNameChars(S("見積/2024"), S("")), S("見積2024"));

    // A result of 0 stands for a refused key; accepted keys come back unchanged.
    EXPECT_EQ(FilterKeyAscii('|'), 0);
    EXPECT_EQ(FilterKeyAscii('\''), 0);
    EXPECT_EQ(FilterKeyAscii('['), '[');
    EXPECT_EQ(FilterKeyAscii('A'), 'A');
}
