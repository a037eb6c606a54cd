/*
 * Pins down the Vb helpers that give C++ code Visual Basic's rules for numbers, texts and dates.
 * Most tests run a table of inputs through one function and print the failing input. The readers
 * range from lenient to strict: LeadingNumber and Val take what they can from the start of a text,
 * while CDbl, CInt and CDate want the whole text to be valid and otherwise raise an error. ErrorOf
 * turns such an error into its number: 5 bad argument, 6 overflow, 11 division by zero, 13 type
 * mismatch, 94 invalid use of Null. FixedToday sets the clock where a two-digit year depends on
 * it.
 */
#include "core/VbCompat.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::ErrorOf;
using TestSupport::FixedToday;
using TestSupport::S;

} // namespace

// The narrower readings of a number at the start of a text, beside Val: each mark widens what is read.
TEST(VbCompat, LeadingNumberMarks)
{
    using namespace Vb;
    // Stands for an empty result. No text in the table holds this number, so it cannot be confused
    // with a value that was read.
    constexpr double none = -999;
    struct Case
    {
        const char *text;
        // The four columns read one text with different marks. ".5" gives nothing until Point is
        // set, and "  7" nothing until Spaces is. Spaces covers only leading blanks: "1 2" stays 1
        // where Val would read 12. Exponents, commas and "&H" are read under none of the
        // combinations tried.
        double digits, signedDigits, decimal, plain; // Digits, Sign, Point, Spaces | Sign | Point
    } cases[] = {
        {"30T", 30, 30, 30, 30},
        {"-12", none, -12, none, -12},
        {"+12", none, 12, none, 12},
        {"  7", none, none, none, 7},
        {"4.5m", 4, 4, 4.5, 4.5},
        {".5", none, none, 0.5, 0.5},
        {"5.", 5, 5, 5, 5},
        {"1.2.3", 1, 1, 1.2, 1.2},
        {"1 2", 1, 1, 1, 1},
        {"1e3", 1, 1, 1, 1},
        {"1,980", 1, 1, 1, 1},
        {"&H10", none, none, none, none},
        {"１２", none, none, none, none},
        {"-", none, none, none, none},
        {".", none, none, none, none},
        {"", none, none, none, none},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(LeadingNumber(t, Digits).value_or(none), c.digits) << c.text;
        EXPECT_EQ(LeadingNumber(t, Sign).value_or(none), c.signedDigits) << c.text;
        EXPECT_EQ(LeadingNumber(t, Point).value_or(none), c.decimal) << c.text;
        EXPECT_EQ(LeadingNumber(t, Spaces | Sign | Point).value_or(none), c.plain) << c.text;
    }
}

// A stored value's number reads a text by Val but refuses the "&H" prefixes; a grouped text reads whole.
TEST(VbCompat, NumberOfAValueAndGroupedTexts)
{
    // An empty variant and a typed null both count as 0 here, whereas CLng fails on a null with
    // error 94.
    EXPECT_EQ(Vb::NumberOf(QVariant()), 0);
    EXPECT_EQ(Vb::NumberOf(QVariant(QMetaType(QMetaType::Double))), 0);
    EXPECT_EQ(Vb::NumberOf(true), -1);
    EXPECT_EQ(Vb::NumberOf(2.5), 2.5);
    // Blanks inside the number are dropped and the exponent is read: "12.5e1" gives 125, and the
    // "x" ends it.
    EXPECT_EQ(Vb::NumberOf(S(" 1 2.5e1x")), 125);
    EXPECT_EQ(Vb::NumberOf(S(" &H10")), 0);
    EXPECT_EQ(Vb::Val(S(" &H10")), 16);

    // GeneralNumber still gives a value when IsGeneralNumber refuses the text: "30T" falls back to
    // its leading 30, and "1e3" to 1, as exponents are not read. Commas are dropped wherever they
    // stand between digits, so "1,2,3" gives 123.
    struct Case
    {
        const char *text;
        bool grouped;
        double value;
    } cases[] = {{" 1,980.5 ", true, 1980.5}, {"-3", true, -3},   {"5.", true, 5}, {"30T", false, 30},
                 {"1e3", false, 1},           {"１２", false, 0}, {"", false, 0},  {"1,2,3", true, 123}};
    for (const Case &c : cases) {
        EXPECT_EQ(Vb::IsGeneralNumber(S(c.text)), c.grouped) << c.text;
        EXPECT_EQ(Vb::GeneralNumber(S(c.text)), c.value) << c.text;
    }
}

TEST(VbCompat, ValReadsTheLeadingNumber)
{
    // Val skips blanks even between digits, so "12 34abc" gives 1234, but it stops at a comma. An
    // "e" without digits behind it is ignored. Hex of up to four digits is a signed 16-bit number,
    // which makes "&HFFFF" -1, while "&H10000" is 65536. Full-width digits are not read at all.
    struct Case
    {
        const char *text;
        double value;
    } cases[] = {
        {"  12 34abc", 1234},
        {"1,980", 1},
        {"-1.5e3x", -1500},
        {"1e", 1},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&O17", 15},
        {"１２３", 0},
        {"abc", 0},
        {"", 0},
        {"+ 7", 7},
        {"3万円", 3},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Vb::Val(S(c.text)), c.value) << c.text;
    // Lenient reading does not cover overflow: a number too large for a double raises error 6.
    EXPECT_EQ(ErrorOf([] { Vb::Val(QStringLiteral("1e999")); }), 6);
}

// The plain decimals read without the general path give the very double the general conversion reads and the text
// CStr writes of it; any other text is left to the general path.
TEST(VbCompat, PlainDecimalsAgreeWithTheGeneralPath)
{
    struct Case
    {
        const char *text;
        const char *number; // the part the general conversion reads; nullptr when the text is left to it
        const char *shortest;
    } cases[] = {
        {"0120.50", "0120.50", "120.5"},
        {"04.5m", "04.5", "4.5"},
        {"12.5㎡", "12.5", "12.5"},
        {"01500", "01500", "1500"},
        {"00", "00", "0"},
        {"0.000", "0.000", "0"},
        {".5", ".5", "0.5"},
        {"5.", "5.", "5"},
        {"1.2.3", "1.2", "1.2"},
        {"0.1", "0.1", "0.1"},
        {"2.675", "2.675", "2.675"},
        {"0.0001", "0.0001", "0.0001"},
        {"123456789012345", "123456789012345", "123456789012345"},
        {"99999999999999.9", "99999999999999.9", "99999999999999.9"},
        {"0.00001", nullptr, nullptr},          // CStr writes 1E-05
        {"1234567890123456", nullptr, nullptr}, // beyond 15 significant digits
        {"1.0000000000000001", nullptr, nullptr},
        {"12 3", nullptr, nullptr}, // Val reads blanks away: 123
        {"1e3", nullptr, nullptr},
        {"2d1", nullptr, nullptr},
        {"-1", nullptr, nullptr},
        {"+2", nullptr, nullptr},
        {" 3", nullptr, nullptr},
        {".", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"&H10", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        // Start values that the refused texts must leave in place: a false result may not write to
        // either output.
        double value = -1;
        QString shortest = S("untouched");
        const bool plain = Vb::PlainDecimal(S(c.text), &value, &shortest);
        // The outcome has to be settled first, since c.number is nullptr for the refused texts and
        // is used further down.
        ASSERT_EQ(plain, c.number != nullptr) << c.text;
        if (!plain) {
            EXPECT_EQ(value, -1) << c.text;
            EXPECT_EQ(shortest, S("untouched")) << c.text;
            continue;
        }
        // Compared with EXPECT_EQ and not EXPECT_DOUBLE_EQ, because the quick path has to give the
        // same double to the last bit; a near value could change later rounding.
        EXPECT_EQ(value, Vb::CDbl(S(c.number))) << c.text;
        EXPECT_EQ(shortest, S(c.shortest)) << c.text;
        EXPECT_EQ(shortest, Vb::CStr(value)) << c.text;
        EXPECT_EQ(Vb::Val(S(c.text)), value) << c.text;
    }
    // The quick path refuses "12 3", so this shows that Val still reads it through the general
    // path.
    EXPECT_DOUBLE_EQ(Vb::Val(S("12 3")), 123);
}

// A whole text that is a plain decimal is read at once; a blank before it takes the general path, which must give
// the very same double, or refuse the text alike.
TEST(VbCompat, PlainWholeTextsAgreeWithTheGeneralPath)
{
    // The list leans on texts where a quick conversion could go wrong. 9007199254740993 is 2 to
    // the power 53 plus 1 and has no double of its own; it lies halfway between two and rounds to
    // the even 9007199254740992.
    for (const char *text : {"0",
                             "00",
                             "7",
                             "0120.50",
                             "01500",
                             "0.000",
                             "0.1",
                             "2.675",
                             "65.50",
                             "0.0001",
                             "0.00001",
                             "123456789012345",
                             "1234567890123456",
                             "99999999999999.9",
                             "9007199254740993",
                             "1.0000000000000001",
                             "0.30000000000000004",
                             "5.",
                             ".5",
                             "1.2.3",
                             "12a",
                             "1,000",
                             "１２３",
                             "4.5.",
                             "1.e5"}) {
        const QString plain = S(text);
        // The leading blank changes nothing in the value but keeps the text off the quick path, so
        // both paths can be compared through the same public function.
        const QString general = S(" ") + plain;
        ASSERT_EQ(Vb::IsNumeric(plain), Vb::IsNumeric(general)) << text;
        if (!Vb::IsNumeric(general)) {
            EXPECT_EQ(ErrorOf([&] { Vb::CDbl(plain); }), 13) << text;
            continue;
        }
        EXPECT_EQ(Vb::CDbl(plain), Vb::CDbl(general)) << text;
        // Zero and minus zero compare as equal, so the sign has to be checked separately.
        EXPECT_EQ(std::signbit(Vb::CDbl(plain)), std::signbit(Vb::CDbl(general))) << text;
    }
}

TEST(VbCompat, NumericTextsAndConversions)
{
    // CDbl reads the whole text or nothing. "12a" is an error where Val gives 12, but grouping
    // commas and full-width digits are accepted: "1,980.5" gives 1980.5 where Val stops at 1. A
    // comma with no digit before it is refused, and so is a date.
    struct Case
    {
        const char *text;
        bool numeric;
        double value;
    } cases[] = {
        {"1,980.5", true, 1980.5}, {" -3 ", true, -3},       {"1e3", true, 1000}, {"&H10", true, 16},
        {"１２３", true, 123},     {"", false, 0},           {"12a", false, 0},   {",5", false, 0},
        {"1.2.3", false, 0},       {"2024/01/05", false, 0},
    };
    for (const auto &c : cases) {
        const QVariant v = S(c.text);
        EXPECT_EQ(Vb::IsNumeric(v), c.numeric) << c.text;
        if (c.numeric)
            EXPECT_DOUBLE_EQ(Vb::CDbl(v), c.value) << c.text;
        else
            EXPECT_EQ(ErrorOf([&] { Vb::CDbl(v); }), 13) << c.text;
    }
    // An empty variant counts as the number 0, unlike an empty text, which the table above
    // refuses.
    EXPECT_TRUE(Vb::IsNumeric(QVariant()));
    EXPECT_DOUBLE_EQ(Vb::CDbl(QVariant()), 0);
    EXPECT_DOUBLE_EQ(Vb::CDbl(true), -1);
    // Dates count in days from 1899-12-30, so the first of January 1900 is day 2.
    EXPECT_DOUBLE_EQ(Vb::CDbl(QDate(1900, 1, 1)), 2);
    // A variant with a type but no value stands for a database NULL. It is not numeric, and
    // converting it raises 94 instead of giving the 0 of an empty variant.
    const QVariant sqlNull(QMetaType(QMetaType::QString), nullptr);
    EXPECT_FALSE(Vb::IsNumeric(sqlNull));
    EXPECT_EQ(ErrorOf([&] { Vb::CLng(sqlNull); }), 94);
}

TEST(VbCompat, CIntAndCLngRoundHalfToEvenAndOverflow)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked after
    // rounding, so -32768.5 becomes -32768 and still fits.
    struct Case
    {
        double x;
        int cint;
    } cases[] = {
        {2.5, 2}, {3.5, 4},    {-2.5, -2},       {-3.5, -4},         {0.5, 0},
        {1.5, 2}, {2.4999, 2}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Vb::CInt(c.x), c.cint) << c.x;
        EXPECT_EQ(Vb::CLng(c.x), c.cint) << c.x;
    }
    EXPECT_EQ(Vb::CInt(QStringLiteral("1,234.5")), 1234);
    EXPECT_EQ(Vb::CLng(QStringLiteral("40000")), 40000);
    // 32767.5 is below 32768 but rounds up to it, so it overflows just as 32768 itself does.
    for (const QVariant &v : {QVariant(32768), QVariant(32767.5), QVariant(-32769), QVariant(QStringLiteral("99999"))})
        EXPECT_EQ(ErrorOf([&] { Vb::CInt(v); }), 6) << v.toString().toStdString();
    // The same holds at 32 bits: the half rounds up to 2147483648, one past the largest value,
    // while the smallest value below is still accepted.
    EXPECT_EQ(ErrorOf([] { Vb::CLng(2147483647.5); }), 6);
    EXPECT_EQ(Vb::CLng(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ErrorOf([] { Vb::CInt(QStringLiteral("abc")); }), 13);
    // An empty text is a type mismatch, not 0.
    EXPECT_EQ(ErrorOf([] { Vb::CInt(QString()); }), 13);
}

TEST(VbCompat, CStrWritesTheShortestForm)
{
    // A double is written with at most 15 significant digits, which hides binary noise: 0.1 + 0.2
    // shows as 0.3. From 1E+15 upwards, and for small values such as 0.00001, the form changes to
    // an exponent with at least two digits. A date shows its time only when it is not midnight.
    struct Case
    {
        QVariant value;
        const char *text;
    } cases[] = {
        {12.5, "12.5"},
        {100.0, "100"},
        {0.0, "0"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {0.00001, "1E-05"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {true, "True"},
        {QVariant(), ""},
        {QDateTime(QDate(2024, 5, 1), QTime(9, 5, 0)), "2024/05/01 9:05:00"},
        {QDate(2024, 5, 1), "2024/05/01"},
        {QStringLiteral(" as is "), " as is "},
        // A Single shows 7 significant digits, not the digits of its widened double.
        {0.3025f, "0.3025"},
        {float(100 * 0.3025f), "30.25"},
        {12345678.0f, "1.234568E+07"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Vb::CStr(c.value), S(c.text)) << c.text;
    EXPECT_EQ(ErrorOf([] { Vb::CStr(QVariant(QMetaType(QMetaType::QString), nullptr)); }), 94);
}

TEST(VbCompat, SinglePrecision)
{
    // Sng rounds to the nearest single and hands it back as a double, so the rounding error
    // becomes visible. Code that compares or multiplies such values has to expect these digits.
    EXPECT_EQ(Vb::Sng(0.3025), 0.30250000953674316);
    EXPECT_EQ(double(Vb::CSng(QStringLiteral("0.3025"))), 0.30250000953674316);
    EXPECT_EQ(Vb::Sng(56.7), 56.70000076293945);
    // The factor at single precision, the product in double: 100 m² is a hair above 30.25 tsubo.
    EXPECT_EQ(100 * Vb::Sng(0.3025), 30.250000953674316);
    // Dividing by the single-precision factor moves the result off the 99.1735537190083 that the
    // exact factor would give, and the 15 digits shown are enough to reveal it.
    EXPECT_EQ(Vb::Format(30 / Vb::Sng(0.3025), QStringLiteral("General Number")), QStringLiteral("99.1735505924209"));
    // A Single result rounds the product again.
    EXPECT_EQ(Vb::SngMul(100, 0.3025), 30.25);
    EXPECT_EQ(Vb::SngDiv(1, 3), double(1.0f / 3.0f));
    // A single ends near 3.4E+38. Both 1e39 and the product 1e40 would fit into a double, so the
    // check has to be made against the narrower type.
    EXPECT_EQ(ErrorOf([] { Vb::CSng(1e39); }), 6);
    EXPECT_EQ(ErrorOf([] { Vb::SngMul(1e20, 1e20); }), 6);
    EXPECT_EQ(ErrorOf([] { Vb::SngDiv(1, 0); }), 11);
}

TEST(VbCompat, CurrencyRoundsAtFourDecimals)
{
    // The fixed-point step absorbs binary error: 0.29 * 100 is 28.999999999999996 as a double.
    EXPECT_EQ(Vb::CCur(0.29 * 100), 29.0);
    // Halves at the fourth decimal go to the even digit.
    EXPECT_EQ(Vb::CCur(0.00025), 0.0002);
    // Scaled by 10000 this is 3.5, which goes up to the even 4, while 0.00025 scales to 2.5 and
    // goes down to 2.
    EXPECT_EQ(Vb::CCur(0.00035), 0.0004);
    EXPECT_EQ(Vb::CCur(0.12345), 0.1234);
    // -1.23456 scales to -12345.6, which is no half and rounds to the nearest, -12346.
    EXPECT_EQ(Vb::CCur(QStringLiteral("-1.23456")), -1.2346);
    // A currency is a 64-bit integer counting ten-thousandths, so it ends a little above 922
    // trillion and 1e15 does not fit.
    EXPECT_EQ(ErrorOf([] { Vb::CCur(1e15); }), 6);
}

TEST(VbCompat, FormatNumbers)
{
    // Format rounds halves away from zero, unlike CInt: 2.5 gives 3 and -2.5 gives -3. It works on
    // the decimal digits, so 1.005 gives 1.01 although its double lies slightly below. "#" shows
    // no digit for a missing place, which turns 0 under "###,###" into an empty text, but a point
    // in the pattern always stays, hence "2.". Text that is no number comes back unchanged.
    struct Case
    {
        QVariant value;
        const char *pattern;
        const char *text;
    } cases[] = {
        {1234567, "###,##0", "1,234,567"},
        {0, "###,##0", "0"},
        {-1234.5, "###,##0", "-1,235"},
        {2, "###,##0.##", "2."},
        {1234.5, "###,##0.##", "1,234.5"},
        {1.005, "###,##0.##", "1.01"},
        {1234.56789, "###,##0.####", "1,234.5679"},
        {0, "###,###", ""},
        {1000, "###,###", "1,000"},
        {12345, "##,##0", "12,345"},
        {3.1, "###,##0.00", "3.10"},
        {0.125, "0.00", "0.13"},
        {2.5, "#0", "3"},
        {-2.5, "#0", "-3"},
        {3.456, "#0.##", "3.46"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {0.05, "0.0", "0.1"},
        {2.675, "0.00", "2.68"},
        {5, "0#", "05"},
        {999.999, "###,##0.00", "1,000.00"},
        {1980.5, "General Number", "1980.5"},
        {1e15, "General Number", "1E+15"},
        {0.1 + 0.2, "General Number", "0.3"},
        {QStringLiteral("1,980.5"), "###,##0", "1,981"},
        {QStringLiteral(" 12 "), "0000", "0012"},
        {QStringLiteral("abc"), "###,##0", "abc"},
        {QString(), "###,##0", ""},
        {QVariant(), "###,##0", ""},
        {true, "0", "-1"},
        {2.675f, "0.00", "2.68"},
        {0.3025f, "0.000000", "0.302500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Vb::Format(c.value, S(c.pattern)), S(c.text)) << c.value.toString().toStdString() << " " << c.pattern;
}

TEST(VbCompat, FormatDates)
{
    // Single-digit parts that all differ, so both a missing leading zero and a mix-up of two parts
    // show in the result.
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    // "mm" means minutes right after the hours and months elsewhere, so "hh:mm:ss" gives 07:08:09.
    // One to three "g" give the era as a letter, one kanji or the full name, and "ee" pads the era
    // year to two digits. Texts that read as dates are converted first, others come back as they
    // are, and a plain number is taken as a day count.
    struct Case
    {
        QVariant value;
        const char *pattern;
        const char *text;
    } cases[] = {
        {t, "yyyymmdd", "20240305"},
        {t, "yyyy/mm/dd", "2024/03/05"},
        {t, "yy/mm/dd", "24/03/05"},
        {t, "yyyy/mm/dd hh:nn:ss", "2024/03/05 07:08:09"},
        {t, "yyyy/mm/dd hh:mm:ss", "2024/03/05 07:08:09"},
        {t, "hhmmss", "070809"},
        {t, "m/d", "3/5"},
        {t, "mm/dd", "03/05"},
        {t, "YY/MM/DD", "24/03/05"},
        {t, "yyyy/m/d h:n", "2024/3/5 7:8"},
        {t, "yyyy年m月d日", "2024年3月5日"},
        {t, "gee", "R06"},
        {t, "ge", "R6"},
        {t, "gggee", "令和06"},
        {t, "ggee", "令06"},
        {QDate(1989, 1, 7), "gggee", "昭和64"},
        {QDate(1925, 1, 10), "gee", "T14"},
        {QDate(2019, 4, 30), "gggee/mm", "平成31/04"},
        {QStringLiteral("H17/4/1"), "yyyy/mm/dd", "2005/04/01"},
        {QStringLiteral("24/5/1"), "yyyy/mm/dd", "2024/05/01"},
        {QStringLiteral("2024/05/01 13:02:03"), "yy/mm/dd hh:nn:ss", "24/05/01 13:02:03"},
        {QStringLiteral("not a date"), "yyyy/mm/dd", "not a date"},
        {QString(), "yyyy/mm/dd", ""},
        {45000, "yyyy/mm/dd", "2023/03/15"},
        {t, "", "2024/03/05 7:08:09"},
        {QDate(2024, 3, 5), "", "2024/03/05"},
    };
    // The case "24/5/1" has a two-digit year whose century depends on the current date, so the
    // clock has to stand still.
    FixedToday today(QDate(2026, 6, 1));
    for (const auto &c : cases)
        EXPECT_EQ(Vb::Format(c.value, S(c.pattern)), S(c.text)) << c.value.toString().toStdString() << " " << c.pattern;
}

TEST(VbCompat, DateTextsWithErasAndTwoDigitYears)
{
    FixedToday today(QDate(2026, 6, 1));
    // With the clock in 2026, 45 is read as 2045 and 46 as 1946. A date without a day gets the
    // first of the month, and a time alone falls on day zero, 1899-12-30. Era letters are read in
    // either case, 元年 means year 1, and full-width digits count as digits.
    struct Case
    {
        const char *text;
        QDateTime date;
    } cases[] = {
        {"2024/05/01", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"2024/5/1", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"2024-05-01", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"2024/05/01 13:02:03", QDateTime(QDate(2024, 5, 1), QTime(13, 2, 3))},
        {"2024年5月1日", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"45/01/01", QDateTime(QDate(2045, 1, 1), QTime(0, 0))},
        {"46/01/01", QDateTime(QDate(1946, 1, 1), QTime(0, 0))},
        {"30/01/01", QDateTime(QDate(2030, 1, 1), QTime(0, 0))},
        {"H17/4/1", QDateTime(QDate(2005, 4, 1), QTime(0, 0))},
        {"h17/4/1", QDateTime(QDate(2005, 4, 1), QTime(0, 0))},
        {"R1/5/1", QDateTime(QDate(2019, 5, 1), QTime(0, 0))},
        {"S64/1/7", QDateTime(QDate(1989, 1, 7), QTime(0, 0))},
        {"T15/12/24", QDateTime(QDate(1926, 12, 24), QTime(0, 0))},
        {"平成17年4月1日", QDateTime(QDate(2005, 4, 1), QTime(0, 0))},
        {"令和元年5月1日", QDateTime(QDate(2019, 5, 1), QTime(0, 0))},
        {"2024/05", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"H17/04", QDateTime(QDate(2005, 4, 1), QTime(0, 0))},
        {"２０２４/０５/０１", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
        {"12:30", QDateTime(QDate(1899, 12, 30), QTime(12, 30))},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(Vb::IsDate(S(c.text))) << c.text;
        EXPECT_EQ(Vb::CDate(S(c.text)), c.date) << c.text;
    }
    // Near misses that must not be bent into a date. "H1/1/7" is one day before 平成 began, and its
    // valid form is "S64/1/7"; era years start at 1, so "H0" fails; "元年5月1日" names no era. Plain
    // numbers such as "20240105" are not taken as dates either.
    const char *notDates[] = {"2023/02/29", "2024/13/01", "2024/00",    "2024/05/01 25:00",
                              "H0/1/1",     "H1/1/7",     "20240105",   "1980.5",
                              "",           "abc",        "2024/5/1/2", "元年5月1日"};
    for (const char *text : notDates) {
        EXPECT_FALSE(Vb::IsDate(S(text))) << text;
        EXPECT_EQ(ErrorOf([&] { Vb::CDate(S(text)); }), 13) << text;
    }
    EXPECT_TRUE(Vb::IsDate(QDate(2024, 2, 29)));
    // IsDate refuses a number although Format shows the same 45000 as a date: being convertible is
    // not enough.
    EXPECT_FALSE(Vb::IsDate(45000));
    EXPECT_TRUE(Vb::IsDate(S("2024/02/29")));
}

TEST(VbCompat, TwoDigitYearWindowFollowsTheClock)
{
    // The window reaches 19 years past the clock's year. In 2026 it ends at 2045, so 45 stays in
    // this century and 46 goes back to 1946; in 2031 the border has moved to 50.
    struct Case
    {
        QDate today;
        int yy;
        int year;
    } cases[] = {
        {QDate(2026, 1, 1), 45, 2045}, {QDate(2026, 1, 1), 46, 1946}, {QDate(2026, 1, 1), 0, 2000},
        {QDate(2026, 1, 1), 99, 1999}, {QDate(2031, 1, 1), 50, 2050}, {QDate(2031, 1, 1), 51, 1951},
        {QDate(2000, 1, 1), 19, 2019}, {QDate(2000, 1, 1), 20, 1920},
    };
    for (const auto &c : cases) {
        // Declared inside the loop so that each case runs under its own date.
        FixedToday today(c.today);
        EXPECT_EQ(Vb::ExpandTwoDigitYear(c.yy), c.year) << c.today.year() << " " << c.yy;
    }
}

TEST(VbCompat, DateArithmetic)
{
    // Months and days outside their usual range carry over. Month 25 of 2024 is January 2026, and
    // day -1 is two days before its first, so the result is 2025-12-30. Day 0 is the last day of
    // the month before, here the leap day.
    struct Serial
    {
        int y, m, d;
        QDate date;
    } serials[] = {
        {2024, 13, 1, QDate(2025, 1, 1)},  {2024, 3, 0, QDate(2024, 2, 29)}, {2024, 0, 1, QDate(2023, 12, 1)},
        {2024, -1, 1, QDate(2023, 11, 1)}, {2024, 1, 32, QDate(2024, 2, 1)}, {2024, 25, -1, QDate(2025, 12, 30)},
    };
    for (const auto &c : serials)
        EXPECT_EQ(Vb::DateSerial(c.y, c.m, c.d), c.date) << c.y << "/" << c.m << "/" << c.d;

    // When the target month is too short, the day is cut to its last one and does not run over
    // into the next month: January 31 plus one month is February 29.
    EXPECT_EQ(Vb::DateAdd(QStringLiteral("m"), 1, QDate(2024, 1, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(Vb::DateAdd(QStringLiteral("yyyy"), 1, QDate(2024, 2, 29)), QDate(2025, 2, 28));
    EXPECT_EQ(Vb::DateAdd(QStringLiteral("d"), -1, QDate(2024, 3, 1)), QDate(2024, 2, 29));

    // DateDiff counts the month or year borders crossed, not the full units that passed. January
    // 31 to February 1 is one month, yet January 1 to 31 is none. The result is negative when the
    // second date is the earlier one.
    struct Diff
    {
        const char *interval;
        QDate a, b;
        qint64 n;
    } diffs[] = {
        {"m", QDate(2024, 1, 31), QDate(2024, 2, 1), 1},    {"m", QDate(2024, 1, 1), QDate(2024, 1, 31), 0},
        {"m", QDate(2024, 3, 15), QDate(2023, 12, 31), -3}, {"yyyy", QDate(2023, 12, 31), QDate(2024, 1, 1), 1},
        {"d", QDate(2024, 2, 28), QDate(2024, 3, 1), 2},
    };
    for (const auto &c : diffs)
        EXPECT_EQ(Vb::DateDiff(S(c.interval), c.a, c.b), c.n) << c.interval << " " << c.a.toString().toStdString();

    // The count starts with Sunday as 1, so code that uses Qt's own numbering, where Monday is 1,
    // cannot mix the two.
    EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 3)), 1); // Sunday
    EXPECT_EQ(Vb::Weekday(QDate(2024, 3, 9)), 7); // Saturday
    // An interval name that DateAdd does not take raises error 5 instead of returning the date
    // unchanged.
    EXPECT_EQ(ErrorOf([] { Vb::DateAdd(QStringLiteral("q"), 1, QDate(2024, 1, 1)); }), 5);
}
