/*
 * Checks how a CSV line is split into columns and joined again, and how a Shell sort orders
 * numbers and pairs. The line object holds one record as text and as columns: setting the columns
 * drops the text, and reading the text builds it again from them. The sorts change the caller's
 * list in place.
 */
#include "core/TvError.h"
#include "core/cCSVL.h"
#include "core/cSorts.h"

#include <gtest/gtest.h>

TEST(CsvLine, SplitsAndRejoinsQuoted)
{
    struct Case
    {
        QString text;
        QStringList columns;
        // What Text() gives after the columns were read: each field in quotes, whether or not the
        // input had them. A comma at the very end opens no further column, so "a,b," has two
        // columns and "," has a single empty one.
        QString rebuilt;
    } cases[] = {
        {"a,b,c", {"a", "b", "c"}, "\"a\",\"b\",\"c\""},
        {"a,,b", {"a", "", "b"}, "\"a\",\"\",\"b\""},
        {"a,b,", {"a", "b"}, "\"a\",\"b\""},
        {"\"x,y\",z", {"x,y", "z"}, "\"x,y\",\"z\""},
        {"\"a\",\"b\"", {"a", "b"}, "\"a\",\"b\""},
        // Doubled quotes stay doubled but a quote before the field's end is cut; a quote-comma pair ends a field.
        {"\"say \"\"hi\"\"\",x", {"say \"\"hi\"", "x"}, "\"say \"\"hi\"\",\"x\""},
        {"\"a\",b\",c", {"a", "b", "c"}, "\"a\",\"b\",\"c\""},
        // A stray closing quote of an unquoted field is dropped; blanks stay.
        {" a\", b ", {" a", " b "}, "\" a\",\" b \""},
        {"\"\",x", {"", "x"}, "\"\",\"x\""},
        {"\"open", {"open"}, "\"open\""},
        {",", {""}, "\"\""},
    };
    for (const auto &c : cases) {
        cCSVL line;
        line.Text(c.text);
        EXPECT_EQ(line.Columns(), c.columns) << c.text.toStdString();
        EXPECT_EQ(line.Count(), c.columns.size());
        EXPECT_EQ(line.Text(), c.rebuilt) << c.text.toStdString();
    }
}

TEST(CsvLine, ColumnsEmptyTextUntilRead)
{
    cCSVL line;
    EXPECT_FALSE(line.IsText());
    EXPECT_FALSE(line.IsColumns());
    // Text is set first so that the next call has something to drop.
    line.Text(QStringLiteral("p,q"));
    line.Columns({QStringLiteral("物件番号"), QStringLiteral("say \"x\"")});
    EXPECT_FALSE(line.IsText());
    EXPECT_TRUE(line.IsColumns());
    EXPECT_EQ(line.Column(1), QStringLiteral("say \"x\""));
    // An index outside the columns gives an empty string instead of an error; with two columns
    // that holds for 2 as for -1.
    EXPECT_EQ(line.Column(2), QString());
    EXPECT_EQ(line.Column(-1), QString());
    // Quotes inside a field are written as they stand, without doubling.
    EXPECT_EQ(line.Text(), QStringLiteral("\"物件番号\",\"say \"x\"\""));
    // Reading the text also stored it, so the object now holds both forms.
    EXPECT_TRUE(line.IsText());

    // With no columns the rebuilt text is empty, and IsText() stays false even after it was read.
    line.Columns({});
    EXPECT_EQ(line.Text(), QString());
    EXPECT_EQ(line.Count(), 0);
    EXPECT_EQ(line.Column(0), QString());
    EXPECT_FALSE(line.IsText());
}

TEST(ShellSort, SortsNumbersAscending)
{
    // Covers no item, one item, repeated values and both ends of the 32-bit range. The lowest
    // value is written as a subtraction because 2147483648 does not fit an int before the minus is
    // applied.
    const QList<QList<qint32>> cases = {
        {},
        {7},
        {2, 1},
        {5, 1, 3},
        {3, 3, 1, 3},
        {-1, 2147483647, -2147483647 - 1, 0},
        {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 15, 40, 39, 41}, // spans the gaps 13 and 4
    };
    for (const auto &c : cases) {
        QList<qint32> v = c;
        cSorts::ShellSortNumbers(v);
        QList<qint32> expected = c;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(v, expected);
    }
}

TEST(ShellSort, TwoRowItemsMoveTogether)
{
    QList<std::array<qint32, 2>> items = {{10, 5}, {20, 1}, {30, 3}};
    // The second argument picks the element that serves as key, the third asks for descending
    // order. Here the keys 5, 1, 3 become 1, 3, 5, and the first elements follow as 20, 30, 10.
    cSorts::ShellSortNumbers2Dimension(items, 1, false);
    EXPECT_EQ(items, (QList<std::array<qint32, 2>>{{20, 1}, {30, 3}, {10, 5}}));
    cSorts::ShellSortNumbers2Dimension(items, 0, true);
    EXPECT_EQ(items, (QList<std::array<qint32, 2>>{{30, 3}, {20, 1}, {10, 5}}));

    // Many items with a repeated key: keys ordered, every pair kept intact.
    QList<std::array<qint32, 2>> many;
    // 37 and 50 share no factor, so the keys run through all 50 values before they repeat, and
    // each occurs four times in 200 items.
    for (qint32 i = 0; i < 200; ++i)
        many.append({i, (i * 37) % 50});
    cSorts::ShellSortNumbers2Dimension(many, 1, true);
    // The key can be computed again from the first element, so a move of only half a pair would be
    // noticed.
    for (qsizetype i = 0; i < many.size(); ++i)
        EXPECT_EQ(many[i][1], (many[i][0] * 37) % 50);
    for (qsizetype i = 1; i < many.size(); ++i)
        EXPECT_GE(many[i - 1][1], many[i][1]);

    QList<std::array<qint32, 2>> one = {{1, 2}};
    cSorts::ShellSortNumbers2Dimension(one, 0, false);
    EXPECT_EQ(one, (QList<std::array<qint32, 2>>{{1, 2}}));
    // A pair has only the elements 0 and 1. The bad index must be refused even for a single item,
    // where there is nothing to compare.
    EXPECT_THROW(cSorts::ShellSortNumbers2Dimension(one, 2, false), TvError);
}
