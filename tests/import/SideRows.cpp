// Side rows, the property number and the date texts of the REINS registration.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cReinsSideRows.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Runs cReinsSideRows against the main database for property 7 and checks the date conversions as
// plain text functions. The Road helper reads one column of one road row, so a test can compare
// rows before and after a second write. Road rows are overwritten on each run, while expense rows
// are only added where an order is missing.
class ReinsSideRows : public ::testing::Test
{
protected:
    void SetUp() override { db = cDatabase(MainDb::Acquire()); }
    QVariant Road(int order, const char *column)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件接道 WHERE 物件番号=7 AND 表示順=?").arg(S(column)), {order});
    }
    cDatabase db;
};

TEST_F(ReinsSideRows, NumberComesFromTheCounterRow)
{
    // The counter holds the next number to give out: the call returns it and stores it plus one.
    // Without the counter row the result is -1.
    const qint32 stored = db.Scalar(S("SELECT 物件番号 FROM 共通定義マスタ")).toInt();
    EXPECT_EQ(cReinsSideRows::TakeNewBukkenNo(db), stored);
    EXPECT_EQ(db.Scalar(S("SELECT 物件番号 FROM 共通定義マスタ")).toInt(), stored + 1);
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    EXPECT_EQ(cReinsSideRows::TakeNewBukkenNo(db), -1);
}

TEST_F(ReinsSideRows, RoadRowsAreAddedThenOverwrittenAlsoWithEmptyTexts)
{
    // The lists are direction, width, road type, position designation and frontage. They may be
    // short, and four rows are written anyway. Texts are trimmed, and 12m counts as 12.
    cReinsSideRows::WriteRoadRows(db, 7, {S(" 北 "), S("南")}, {S("4.5"), S("0"), S("広い")}, {S("公道")}, {S("有")},
                                  {S("12m"), S("-3")});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号=7")).toInt(), 4);
    EXPECT_EQ(Road(0, "方向").toString(), S("北"));
    EXPECT_DOUBLE_EQ(Road(0, "幅員").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(Road(0, "接面").toDouble(), 12);
    EXPECT_EQ(Road(0, "種別").toString(), S("公道"));
    EXPECT_EQ(Road(0, "位置指定").toString(), S("有"));
    // Zero, a word and a negative number fall back to the column default.
    const QVariant width0 = Road(3, "幅員");
    // Row 3 was given no width, so it supplies the default to compare with.
    EXPECT_EQ(Road(1, "幅員"), width0);
    EXPECT_EQ(Road(2, "幅員"), width0);
    EXPECT_EQ(Road(1, "接面"), Road(3, "接面"));

    // Empty lists still overwrite: the direction becomes an empty text and the width its default.
    cReinsSideRows::WriteRoadRows(db, 7, {}, {}, {}, {}, {});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号=7")).toInt(), 4);
    EXPECT_EQ(Road(0, "方向").toString(), S(""));
    EXPECT_EQ(Road(0, "幅員"), width0);
}

TEST_F(ReinsSideRows, ExpenseRowsOnlyFillTheGaps)
{
    db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (7, 0, '管理費', 5000, "
                 "'円/月'), (7, 1, '修繕', 100, '円')"));
    // Orders 0 and 1 exist, so only 2 and 3 are added, with the unit 円.
    cReinsSideRows::WriteExpenseRows(db, 7);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 諸費用マスタ WHERE 物件番号=7")).toInt(), 4);
    EXPECT_EQ(db.Scalar(S("SELECT 諸費用名 || 単位 FROM 諸費用マスタ WHERE 物件番号=7 AND 表示順=0")).toString(),
              S("管理費円/月"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 諸費用マスタ WHERE 物件番号=7 AND 表示順>=2 AND 単位='円'")).toInt(),
              2);
}

TEST(ReinsDateTexts, DeliveryDates)
{
    // 上旬 gives day 10, 中旬 day 20, and anything else the last day of the month, so R04/02 ends on
    // 2022/02/28. An unknown era letter counts like H: X02 is 1988 + 2 = 1990. After trimming, a
    // text that isn't six characters long gives an empty result.
    const struct
    {
        const char *ym, *jun, *expected;
    } cases[] = {
        {"R02/05", "上旬", "2020/05/10"},
        {"R02/05", "中旬", "2020/05/20"},
        {"R02/05", "下旬", "2020/05/31"},
        {"R02/05", "", "2020/05/31"},
        {"H30/12", "下旬", "2018/12/31"},
        {"R04/02", "下旬", "2022/02/28"},
        {"H31/04", "中旬", "2019/04/20"},
        {"R01/12", "", "2019/12/31"},
        {"X02/05", "上旬", "1990/05/10"},
        {" R02/05 ", "上旬", "2020/05/10"},
        {"", "上旬", ""},
        {"R2/5", "上旬", ""},
        {"R02/005", "上旬", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cReinsSideRows::DeliveryDate(S(c.ym), S(c.jun)), S(c.expected)) << c.ym << " " << c.jun;
    // The length is right but the year is no number, so this throws instead of giving an empty
    // text.
    EXPECT_THROW(cReinsSideRows::DeliveryDate(S("R0X/05"), S("下旬")), TvError);
}

TEST(ReinsDateTexts, EraYearMonths)
{
    // S63 is 1925 + 63 = 1988 and T15 is 1911 + 15 = 1926. The era letter M gives an empty text.
    const struct
    {
        const char *text, *expected;
    } cases[] = {
        {"S63/12", "1988/12"}, {"T15/01", "1926/01"}, {"R01/05", "2019/05"},
        {"H05/03", "1993/03"}, {"M40/01", ""},        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cReinsSideRows::EraToWesternYearMonth(S(c.text)), S(c.expected)) << c.text;
}

} // namespace
