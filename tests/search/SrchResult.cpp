// The result list's decisions: header sort and where it is remembered, the layout place, column moves, markers.
#include "core/Cp932.h"
#include "data/cSQLStringX.h"
#include "search/cSrchCall.h"
#include "search/mSrchResult.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// HeadingSort returns whether the list has to be queried again. For these columns it must return
// false and leave both items and direction alone, since a half-changed sort would no longer match
// the rows on display.
TEST(SrchResultSort, LongTextAndTickColumnsNeitherQueryNorChangeTheSort)
{
    for (const char *key : {"選択", "メモ", "特色", "Webコメント", "携帯Webコメント"}) {
        cSQLStringX sql;
        sql.SetItems(S("物件番号"));
        sql.SetOrder(S("DESC"));
        EXPECT_FALSE(mSrchResult::HeadingSort(sql, QString::fromUtf8(key), 1)) << key;
        EXPECT_EQ(sql.Items(), S("物件番号"));
        EXPECT_EQ(sql.Order(), S("DESC"));
    }
    cSQLStringX sql;
    // The last argument is the direction: 1 gives ASC, 2 gives DESC, and 0 is refused even for a
    // sortable column.
    EXPECT_FALSE(mSrchResult::HeadingSort(sql, S("価格"), 0));
    sql.SetItems(S("種別,物件番号"));
    ASSERT_TRUE(mSrchResult::HeadingSort(sql, S("価格"), 2));
    // The clicked column replaces the former list of sort columns and is not put in front of it.
    EXPECT_EQ(sql.Items(), S("価格"));
    EXPECT_EQ(sql.Order(), S("DESC"));
    ASSERT_TRUE(mSrchResult::HeadingSort(sql, S("備考"), 1));
    EXPECT_EQ(sql.Order(), S("ASC"));
}

TEST(SrchResultSort, RememberedInTheMemoryOfTheMode)
{
    cSQLStringX sql;
    sql.SetItems(S("価格"));
    sql.SetOrder(S("DESC"));
    // Taken as a copy, because the global may hold values from earlier tests and the check below
    // needs its state before the call.
    const MastSortSetting before = gMastSortSettings.at(2);

    mSrchResult::SortMemory dbDel{};
    // The two flags pick the memory: true first means gTouSortSettings whatever the second says,
    // false and true means the memory passed in, and false twice means gMastSortSettings.
    mSrchResult::RememberSort(mSrchResult::MemoryFor(false, true, dbDel), 2, sql);
    EXPECT_EQ(dbDel.at(2).Items, S("価格"));
    EXPECT_EQ(gMastSortSettings.at(2).Items, before.Items);

    mSrchResult::RememberSort(mSrchResult::MemoryFor(true, true, dbDel), 3, sql);
    EXPECT_EQ(gTouSortSettings.at(3).Items, S("価格"));
    EXPECT_EQ(gTouSortSettings.at(3).Order, S("DESC"));
    // Both flags were set in the call above, so an empty slot here proves that building mode wins
    // over data maintenance.
    EXPECT_TRUE(dbDel.at(3).Items.isEmpty());

    mSrchResult::RememberSort(mSrchResult::MemoryFor(false, false, dbDel), 5, sql);
    EXPECT_EQ(gMastSortSettings.at(5).Items, S("価格"));
    mSrchResult::RememberSort(mSrchResult::MemoryFor(false, false, dbDel), 6, sql); // out of range: ignored
}

TEST(SrchResultSort, DataMaintenanceSortsReadPerKindWithAscendingUnset)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(S("B_SysCfg.ini"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The digit at the end of a key is the kind. Kind 1 gets both keys, kind 5 an item without a
    // mode, and kind 0 neither, which tests each default by itself.
    f.write(
        Cp932::Encode(S("[Option]\r\nDBDelSortItem1=価格,物件番号\r\nDBDelSortMode1=DESC\r\nDBDelSortItem5=種別\r\n")));
    // Closing flushes the text to disk before the loader opens the same path.
    f.close();
    const mSrchResult::SortMemory m = mSrchResult::LoadDBDelSortSettings(file);
    EXPECT_EQ(m.at(1).Items, S("価格,物件番号"));
    EXPECT_EQ(m.at(1).Order, S("DESC"));
    EXPECT_EQ(m.at(5).Items, S("種別"));
    EXPECT_EQ(m.at(5).Order, S("ASC"));
    EXPECT_TRUE(m.at(0).Items.isEmpty());
    EXPECT_EQ(m.at(0).Order, S("ASC"));
}

TEST(SrchResultLayout, SectionAndCodeByCallMode)
{
    // Kind 2 is passed each time, so differences come from the mode alone. Call types 1 and 2
    // share a section, type 0 has its own section but the same code, and building mode changes
    // both section and code.
    struct Case
    {
        int callType;
        bool tou;
        const char *section, *code;
    } cases[] = {{0, false, "UserBukken2", "B2"},
                 {1, false, "Bukken2", "B2"},
                 {2, false, "Bukken2", "B2"},
                 {1, true, "TouBukken2", "TB2"}};
    for (const Case &c : cases) {
        const mSrchResult::LayoutPlace p = mSrchResult::LayoutFor(c.callType, c.tou, 2);
        EXPECT_EQ(p.section, QString::fromUtf8(c.section));
        EXPECT_EQ(p.code, QString::fromUtf8(c.code));
    }
}

TEST(SrchResultLayout, BuildingModeKeepsTheTickColumnFirst)
{
    // The tick column sits at position 1 and goes back there wherever it is dropped. Another
    // column dropped on 1 is moved to 2, while 3 is taken as asked.
    EXPECT_EQ(mSrchResult::ColumnMoveTarget(true, 1, 5), 1);
    EXPECT_EQ(mSrchResult::ColumnMoveTarget(true, 4, 1), 2);
    EXPECT_EQ(mSrchResult::ColumnMoveTarget(true, 4, 3), 3);
    EXPECT_EQ(mSrchResult::ColumnMoveTarget(false, 4, 1), 1);
}

TEST(SrchResultMarks, ColoursByColumnAndMode)
{
    // Values without a colour of their own give black, not a missing result. The empty string is
    // such a case: converted to a number it would be 0 and wrongly turn green.
    struct Case
    {
        const char *key;
        QVariant value;
        bool tou;
        QColor colour;
    } cases[] = {
        {"公開オプション", 0, false, QColor(0, 255, 0)},
        {"公開オプション", 1, false, QColor(255, 255, 0)},
        {"公開オプション", 2, false, QColor(0, 255, 255)},
        {"公開オプション", 5, false, QColor(0, 0, 0)},
        {"公開オプション", S(""), false, QColor(0, 0, 0)},
        {"画像公開", 1, false, QColor(0, 255, 255)},
        {"画像公開", 2, false, QColor(0, 0, 0)},
        {"物件分類", 2, false, QColor(0, 0, 255)},
        {"物件分類", 3, false, QColor(255, 0, 0)},
        {"物件分類", 7, false, QColor(0, 0, 0)},
        {"物件分類名", S("成約"), true, QColor(0, 0, 255)},
        {"物件分類名", S("その他"), true, QColor(0, 0, 0)},
    };
    for (const Case &c : cases) {
        const auto colour = mSrchResult::StatusColour(QString::fromUtf8(c.key), c.value, c.tou);
        // Needed before the value is read below, as reading an empty optional is undefined.
        ASSERT_TRUE(colour.has_value()) << c.key;
        EXPECT_EQ(*colour, c.colour) << c.key << " " << c.value.toString().toStdString();
    }
    // No colour at all differs from black: it says that the column carries no status mark in this
    // mode.
    EXPECT_FALSE(mSrchResult::StatusColour(S("物件分類"), 2, true)); // the hidden code column in building mode
    EXPECT_FALSE(mSrchResult::StatusColour(S("価格"), 0, false));
}

TEST(SrchResultMarks, ScrollTip)
{
    // Row number, property number and name are filled in that order; the property number is passed
    // as text.
    EXPECT_EQ(mSrchResult::ScrollTip(15, S("1234"), S("南町ハイツ")), S("15行目 : 1234 [ 南町ハイツ ]"));
}

} // namespace
