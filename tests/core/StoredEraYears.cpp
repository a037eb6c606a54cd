#include "core/JapaneseEra.h"
#include "core/TvError.h"

#include <gtest/gtest.h>

namespace {

// Stored year-months know three era letters; any letter but S and H counts as 令和.
TEST(StoredEraYears, LettersAndWesternYears)
{
    struct Case
    {
        char16_t letter;
        int eraYear, western;
    } cases[] = {{u'S', 64, 1989}, {u'S', 1, 1926}, {u'H', 17, 2005}, {u'H', 1, 1989},
                 {u'R', 5, 2023},  {u'M', 5, 2023}, {u'x', 1, 2019}};
    for (const Case &c : cases)
        EXPECT_EQ(JapaneseEra::StoredWesternYear(QChar(c.letter), c.eraYear), c.western) << char(c.letter);
}

// The era a western year and month is written in: 令和 from May 2019, 平成 from 1989, else 昭和.
TEST(StoredEraYears, EraOfAWesternYearMonth)
{
    struct Case
    {
        int year, month;
        const char *name;
        int eraYear;
    } cases[] = {{2019, 5, "令和", 1}, {2019, 4, "平成", 31},  {2019, 0, "平成", 31}, {2020, 0, "令和", 2},
                 {1989, 1, "平成", 1}, {1988, 12, "昭和", 63}, {1926, 0, "昭和", 1},  {1920, 0, "昭和", -5}};
    for (const Case &c : cases) {
        EXPECT_EQ(JapaneseEra::StoredEraOf(c.year, c.month).name, QString::fromUtf8(c.name)) << c.year << c.month;
        EXPECT_EQ(JapaneseEra::StoredEraYear(c.year, c.month), c.eraYear) << c.year << c.month;
    }
}

// The readers of stored year-months differ in the letters they know, what another letter means and how the era
// year is read: the masters count any letter as 令和, the REINS side rows and the CSV import give none (the CSV
// keeps its western text), and the REINS side rows also know 大正.
TEST(StoredEraYears, ReadersOfStoredYearMonths)
{
    using JapaneseEra::EraYearText;
    using JapaneseEra::OtherLetter;
    struct Case
    {
        const char16_t *letters;
        OtherLetter other;
        EraYearText year;
        const char *text;
        const char *western; // nullptr: no year-month
    } cases[] = {
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "S64/01", "1989/01"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "H17/00", "2005/00"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "x02/03", "2020/03"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "h02/03", "2020/03"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "T02/03", "2020/03"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Number, "", nullptr},
        {u"SH", OtherLetter::Reiwa, EraYearText::Leading, "H1x/05", "1989/05"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Leading, "Hxx/05", "1988/05"},
        {u"SH", OtherLetter::Reiwa, EraYearText::Leading, "R02", "2020"},
        {u"RHST", OtherLetter::None, EraYearText::Number, "T15/01", "1926/01"},
        {u"RHST", OtherLetter::None, EraYearText::Number, "S63/12", "1988/12"},
        {u"RHST", OtherLetter::None, EraYearText::Number, "M40/01", nullptr},
        {u"SHR", OtherLetter::None, EraYearText::Number, "R01/05", "2019/05"},
        {u"SHR", OtherLetter::None, EraYearText::Number, "T15/01", nullptr},
        {u"SHR", OtherLetter::None, EraYearText::Number, "h05/03", nullptr},
        {u"R", OtherLetter::Heisei, EraYearText::Number, "S30/12", "2018/12"},
    };
    for (const Case &c : cases) {
        const auto got = JapaneseEra::StoredToWesternYearMonth(QString::fromUtf8(c.text), c.letters, c.other, c.year);
        if (c.western)
            EXPECT_EQ(got.value_or(QStringLiteral("none")), QString::fromUtf8(c.western)) << c.text;
        else
            EXPECT_FALSE(got.has_value()) << c.text;
    }
    // A whole-number era year that is none fails the call.
    for (const char *text : {"Hxx/05", "H/05", "H"}) {
        try {
            JapaneseEra::StoredToWesternYearMonth(QString::fromUtf8(text), u"SH", OtherLetter::Reiwa);
            ADD_FAILURE() << text;
        } catch (const TvError &e) {
            EXPECT_EQ(e.Number(), 13) << text;
        }
    }
}

} // namespace
