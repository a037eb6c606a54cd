#include "core/JapaneseEra.h"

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

} // namespace
