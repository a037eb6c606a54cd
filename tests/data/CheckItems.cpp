/*
 * Exercises cCheckItems, a list of named boxes whose ticks are read and written as a code of 0s
 * and 1s, one digit per item in list order. Make builds the list; the tests then tick items singly
 * or through a code and read back the short code, the padded code, the joined names or the
 * difference from the origin code. GridLayout and SyncText are static and run on plain values,
 * without a list.
 */
#include "core/TvError.h"
#include "data/cCheckItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
cCheckItems Make(const QStringList &names)
{
    cCheckItems c;
    // Items count from 1, so the first digit of a code belongs to Item(1).
    for (int i = 0; i < names.size(); ++i)
        c.Items()->Add(QString::number(i + 1), names[i]);
    return c;
}
} // namespace

TEST(CheckItems, CheckCodeWrite)
{
    struct Case
    {
        const char *code;
        int items;
        const char *shortCode;
    } cases[] = {
        {"", 3, "000"}, {"1", 3, "100"}, {"0101", 2, "01"}, {"x1", 3, "010"}, {"111", 3, "111"},
    };
    for (const Case &c : cases) {
        cCheckItems items = Make(QStringList(c.items, QStringLiteral("n")));
        // All boxes start ticked, so the second code must also clear: "1" on three items gives
        // 100, and the x in "x1" unticks the first.
        items.SetCheckCode(QStringLiteral("111"));
        items.SetCheckCode(QString::fromUtf8(c.code));
        EXPECT_EQ(items.ShortCheckCode(), QString::fromUtf8(c.shortCode)) << c.code;
    }
}

TEST(CheckItems, CodesArePaddedOrCut)
{
    cCheckItems three = Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    three.Items()->Item(1)->SetValue(true);
    three.Items()->Item(3)->SetValue(true);
    EXPECT_EQ(three.ShortCheckCode(), QStringLiteral("101"));
    // The full code is filled up with zeros to 200 digits, here 3 + 197; the short code has one
    // digit per item.
    EXPECT_EQ(three.CheckCode(), QStringLiteral("101") + QString(197, QLatin1Char('0')));
    EXPECT_EQ(three.OriginCode(), QString(200, QLatin1Char('0')));

    cCheckItems many = Make(QStringList(205, QStringLiteral("n")));
    // With 205 items the full code is cut at 200 digits, while the short code keeps all 205.
    many.SetCheckCode(QString(205, QLatin1Char('1')));
    EXPECT_EQ(many.CheckCode(), QString(200, QLatin1Char('1')));
    EXPECT_EQ(many.ShortCheckCode().size(), 205);

    cCheckItems none;
    EXPECT_EQ(none.ShortCheckCode(), QString());
    EXPECT_EQ(none.CheckCode(), QString(200, QLatin1Char('0')));

    none.SetCodeCount(QStringLiteral("29"));
    EXPECT_EQ(none.CheckCode().size(), 29);
    // A text that is not a number throws and leaves the count at the 29 set before.
    EXPECT_THROW(none.SetCodeCount(QStringLiteral("2x")), TvError);
    EXPECT_EQ(none.CodeCount(), 29);
}

TEST(CheckItems, EmptyValueCountsAsUnchecked)
{
    cCheckItems c = Make({QStringLiteral("a"), QStringLiteral("b")});
    c.Items()->Item(1)->SetValue(QVariant());
    c.Items()->Item(2)->SetValue(QString());
    EXPECT_EQ(c.ShortCheckCode(), QStringLiteral("00"));
}

TEST(CheckItems, ModifiedModes)
{
    cCheckItems c = Make({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    c.SetOriginCode(QStringLiteral("000"));
    c.SetCheckCode(QStringLiteral("010"));
    // Mode 0 reports a difference either way, 1 a tick that the origin has and the code lacks, 2 a
    // tick that is new. From 000 to 010 only a tick was added, from 110 to 010 one was only
    // removed. Another mode, such as 7, gives false even where the codes differ.
    EXPECT_TRUE(c.Modified(0));
    EXPECT_FALSE(c.Modified(1));
    EXPECT_TRUE(c.Modified(2));
    EXPECT_FALSE(c.Modified(7));
    c.SetOriginCode(QStringLiteral("110"));
    EXPECT_TRUE(c.Modified(1));
    EXPECT_FALSE(c.Modified(2));
    c.SetOriginCode(c.CheckCode());
    EXPECT_FALSE(c.Modified(0));
}

TEST(CheckItems, CheckNameString)
{
    // A separator goes in only once there is text before it: the nameless item after A leaves its
    // two separators, the one in front of A leaves none.
    cCheckItems c = Make({QStringLiteral("A"), QString(), QStringLiteral("B")});
    c.SetCheckCode(QStringLiteral("111"));
    EXPECT_EQ(c.CheckNameString(QStringLiteral("、")), QStringLiteral("A、、B"));
    cCheckItems d = Make({QString(), QStringLiteral("A")});
    d.SetCheckCode(QStringLiteral("11"));
    EXPECT_EQ(d.CheckNameString(QStringLiteral("、")), QStringLiteral("A"));
}

TEST(CheckItems, ClearResetsValueFlagsAndAction)
{
    cCheckItems c = Make({QStringLiteral("a")});
    c.SetCheckCode(QStringLiteral("1"));
    c.SetOriginCode(QStringLiteral("1"));
    c.Items()->Item(1)->SetAction(1);
    c.Clear();
    EXPECT_EQ(c.ShortCheckCode(), QStringLiteral("0"));
    EXPECT_FALSE(c.Items()->Item(1)->Flags());
    EXPECT_EQ(c.Items()->Item(1)->Action(), 0);
}

TEST(CheckItems, FindTextCyclesWithTheCallersStep)
{
    cCheckItems c = Make({QStringLiteral("南向き"), QStringLiteral("南東向き"), QStringLiteral("角地")});
    long index = 0;
    QList<long> found;
    for (int i = 0; i < 3; ++i) {
        index = c.FindText(QStringLiteral("南"), index);
        found << index;
        // The search begins at the given item itself, so the caller must step past the last hit or
        // get it again. From 3 it passes 角地 and wraps round to item 1.
        ++index;
    }
    EXPECT_EQ(found, (QList<long>{1, 2, 1}));
    EXPECT_EQ(c.FindText(QStringLiteral("x"), 2), 0);
    EXPECT_EQ(c.FindText(QStringLiteral("*"), 0), 0); // no wildcards
    EXPECT_EQ(c.FindText(QStringLiteral("みなみ"), 0), 0);
}

TEST(CheckItems, GridLayout)
{
    struct Case
    {
        // Ten items in 4 columns need 3 rows, the last one part filled. An item takes 3 grid
        // columns, and only columns in use count: 3 items of a possible 8 give 9. A column count
        // of 0 puts all items in one row.
        int items, columnCount, rows, cols;
    } cases[] = {{10, 4, 3, 12}, {3, 8, 1, 9}, {5, 0, 1, 15}, {0, 4, 0, 0}, {8, 4, 2, 12}};
    for (const Case &c : cases) {
        const auto l = cCheckItems::GridLayout(c.items, c.columnCount);
        EXPECT_EQ(l.rows, c.rows) << c.items << "/" << c.columnCount;
        EXPECT_EQ(l.cols, c.cols) << c.items << "/" << c.columnCount;
    }
}

TEST(CheckItems, TextBoxSync)
{
    struct Step
    {
        const char *name;
        bool value;
        const char *text;
        // After an insertion the caret stands behind the new name: 南向き、駐車場 is 7 characters long,
        // so it is 7.
        int caret;
    };
    struct Case
    {
        const char *start;
        int caret;
        // Tells a caret the user put at 0 from one that merely starts there.
        bool touched;
        QList<Step> steps;
    } cases[] = {
        // The user's caret inside the first entry: names go in after the entry it stands in.
        {"南向き、角地",
         1,
         true,
         {{"駐車場", true, "南向き、駐車場、角地", 7}, {"眺望良好", true, "南向き、駐車場、眺望良好、角地", 12}}},
        // Unchecking removes the first entry that starts with the name.
        {"角地、南向き(一部)、南向き", 0, true, {{"南向き", false, "角地、南向き", 6}}},
        // A box the user has not touched, caret at 0: names are appended.
        {"角地", 0, false, {{"駐車場", true, "角地、駐車場", 6}}},
        // Touched with the caret at 0: in front.
        {"角地", 0, true, {{"駐車場", true, "駐車場、角地", 3}}},
        {"", 0, false, {{"駐車場", true, "駐車場", 3}}},
        // Present already, or no name: nothing changes.
        {"駐車場", 1, true, {{"駐車", true, "駐車場", 1}, {"(名称未設定)", true, "駐車場", 1}}},
        {"角地", 0, false, {{"駐車場", false, "角地", 2}}},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.start);
        int caret = c.caret;
        for (const Step &s : c.steps) {
            // Text and caret are changed in place, so a later step goes on from what the step
            // before left.
            cCheckItems::SyncText(text, caret, c.touched, QString::fromUtf8(s.name), s.value);
            EXPECT_EQ(text, QString::fromUtf8(s.text)) << c.start << " + " << s.name;
            EXPECT_EQ(caret, s.caret) << c.start << " + " << s.name;
        }
    }
}
