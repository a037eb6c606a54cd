/*
 * Checks the conversion between western dates and Japanese eras in both directions. An era starts
 * on a certain day and not at New Year, so one western year can belong to two eras, and both
 * tables probe the days on either side of a change.
 */
#include "core/JapaneseEra.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(JapaneseEra, BoundariesGiveEraLetterNameAndYear)
{
    // Era years count from 1: 1989 - 1926 + 1 = 64 up to January 7, and year 1 of the next era
    // from January 8. A date before the first era gives empty texts and year 0.
    struct Case
    {
        QDate date;
        const char *letter;
        const char *name;
        int year;
    } cases[] = {
        {QDate(1989, 1, 7), "S", "昭和", 64},   {QDate(1989, 1, 8), "H", "平成", 1},
        {QDate(2019, 4, 30), "H", "平成", 31},  {QDate(2019, 5, 1), "R", "令和", 1},
        {QDate(1926, 12, 24), "T", "大正", 15}, {QDate(1926, 12, 25), "S", "昭和", 1},
        {QDate(1912, 7, 29), "M", "明治", 45},  {QDate(1912, 7, 30), "T", "大正", 1},
        {QDate(2026, 12, 16), "R", "令和", 8},  {QDate(1868, 1, 24), "", "", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(JapaneseEra::Letter(c.date), QString::fromUtf8(c.letter)) << c.date.toString().toStdString();
        EXPECT_EQ(JapaneseEra::Name(c.date), QString::fromUtf8(c.name)) << c.date.toString().toStdString();
        EXPECT_EQ(JapaneseEra::EraYear(c.date), c.year) << c.date.toString().toStdString();
    }
    // An invalid date has no era, so a caller must test the pointer before using it.
    EXPECT_EQ(JapaneseEra::EraOf(QDate()), nullptr);
}

TEST(JapaneseEra, EraDatesToWestern)
{
    // The era may be given as a letter in either case or by name. A date outside the named era is
    // invalid even if the calendar has it: H 1/1/7 still belongs to the era before. Year 0, an
    // unknown letter and February 30 are refused alike.
    struct Case
    {
        const char *era;
        int y, m, d;
        QDate date;
    } cases[] = {
        {"H", 17, 4, 1, QDate(2005, 4, 1)},
        {"平成", 1, 1, 8, QDate(1989, 1, 8)},
        {"r", 1, 5, 1, QDate(2019, 5, 1)},
        {"S", 64, 1, 7, QDate(1989, 1, 7)},
        {"H", 1, 1, 7, QDate()},
        {"R", 1, 4, 30, QDate()},
        {"H", 31, 4, 30, QDate(2019, 4, 30)},
        {"H", 0, 1, 1, QDate()},
        {"X", 1, 1, 1, QDate()},
        {"S", 50, 2, 30, QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JapaneseEra::ToWestern(QString::fromUtf8(c.era), c.y, c.m, c.d), c.date) << c.era << c.y;
    // First year of the era plus the era year less one: 2019 + 7 - 1 = 2025. An unknown era gives
    // 0.
    EXPECT_EQ(JapaneseEra::WesternYear(QStringLiteral("R"), 7), 2025);
    EXPECT_EQ(JapaneseEra::WesternYear(QStringLiteral("昭和"), 50), 1975);
    EXPECT_EQ(JapaneseEra::WesternYear(QStringLiteral("T"), 1), 1912);
    EXPECT_EQ(JapaneseEra::WesternYear(QStringLiteral("Q"), 1), 0);
}
