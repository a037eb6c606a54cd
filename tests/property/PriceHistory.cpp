// The price-change history rows: their order, the change and delete of a row that went meanwhile, the price
// box values and the edit-date stamp.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/EstEditStamp.h"
#include "property/mPriceHistory.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;
namespace H = mPriceHistory;

namespace {
class PriceHistoryRows : public ::testing::Test
{
protected:
    cDatabase db;
    void SetUp() override
    {
        // A fixed time makes the stamp exact text; the single-digit month, day, hour, minute and
        // second also show the zero padding, as in 2026/03/04 09:05:07.
        Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        db = cDatabase(MainDb::Acquire());
    }
    // The clock setting is shared by the whole process and would otherwise carry over to later
    // tests.
    void TearDown() override { Clock::Reset(); }
    // The ID is left to the database; rows of the same date differ in age just by the order in
    // which they are added.
    void Add(qint32 no, qint32 attribute, double before, double after, const char *date)
    {
        db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                     "VALUES (?, ?, ?, ?, '万円', ?, 0, '')"),
                   {no, attribute, before, after, S(date)});
    }
};
} // namespace

TEST_F(PriceHistoryRows, NewestFirstAndALaterRowOfTheSameDayBeforeAnEarlierOne)
{
    // The rows to 80 and to 70 share a date, and 70 was added later, so the list runs 70, 80, 90.
    // The two rows dated 2026/12/31 would come first if the filter on attribute or property number
    // were missing.
    Add(5, 2, 100, 90, "2026/01/10");
    Add(5, 2, 90, 80, "2026/02/01");
    Add(5, 2, 80, 70, "2026/02/01");
    Add(5, 1, 1, 2, "2026/12/31"); // rent: another list
    Add(6, 2, 1, 2, "2026/12/31");
    QStringList order;
    for (const H::Row &r : H::Rows(5, 2))
        order << H::PriceText(r.after);
    EXPECT_TRUE(TestSupport::SameList(order, {S("70"), S("80"), S("90")}));
    const auto newest = H::Newest(5, 2);
    ASSERT_TRUE(newest.has_value());
    // A price before of 80 singles out the row that went from 80 to 70.
    EXPECT_EQ(newest->before, 80.);
    // No history gives an empty optional, not a blank row.
    EXPECT_FALSE(H::Newest(7, 2).has_value());
    EXPECT_TRUE(H::SameExists(5, 2, 90, 80, S("2026/02/01")));
    EXPECT_FALSE(H::SameExists(5, 2, 90, 80, S("2026/02/02")));
}

TEST_F(PriceHistoryRows, ARowGoneMeanwhileIsNeitherRewrittenNorDeleted)
{
    Add(5, 2, 100, 90, "2026/01/10");
    // Needs no condition, as the table holds a single row here.
    const qint32 id = db.Scalar(S("SELECT ID FROM 価格履歴マスタ")).toInt();
    H::Row row;
    row.bukkenNo = 5;
    row.attribute = 2;
    row.before = 100;
    row.after = 85.5;
    row.unit = S("万円");
    row.date = S("2026/01/11");
    row.hp = true;
    row.comment = S("再調整");
    // Without a row to compare against, Write depends just on the row still being there.
    ASSERT_TRUE(H::Write(row, id));
    EXPECT_EQ(db.Scalar(S("SELECT 金額 FROM 価格履歴マスタ WHERE ID=?"), {id}).toDouble(), 85.5);
    // The flag true is stored as -1, so a query should test for nonzero rather than for 1.
    EXPECT_EQ(db.Scalar(S("SELECT HP掲載 FROM 価格履歴マスタ WHERE ID=?"), {id}).toInt(), -1);
    ASSERT_TRUE(H::Remove(5, 2, id));
    EXPECT_FALSE(H::Exists(5, 2, id));
    EXPECT_FALSE(H::Write(row, id));
    EXPECT_FALSE(H::Remove(5, 2, id));
    // A Write that fell back to inserting would leave a row here.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ")).toInt(), 0);
}

// A row another computer changed after the list read it is left as that computer saved it; read again, it is
// rewritten as before.
TEST_F(PriceHistoryRows, AnotherComputersEditOfARowStands)
{
    cDatabase other = TestSupport::OtherComputer();
    Add(5, 2, 100, 90, "2026/01/10");
    H::Row read = H::Rows(5, 2).value(0);
    // The other computer changes the comment and this one the price; edits to different columns
    // still conflict, and nothing is merged.
    other.Execute(S("UPDATE 価格履歴マスタ SET コメント='値下げ交渉' WHERE ID=?"), {read.id});
    H::Row edited = read;
    edited.after = 85;
    bool changed = false;
    // The row as it was read goes along as the expected state, and changed tells the caller that
    // the stored one no longer matches it.
    EXPECT_FALSE(H::Write(edited, read.id, &read, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(db.Scalar(S("SELECT 金額 FROM 価格履歴マスタ WHERE ID=?"), {read.id}).toDouble(), 90.);
    EXPECT_EQ(db.Scalar(S("SELECT コメント FROM 価格履歴マスタ WHERE ID=?"), {read.id}).toString(), S("値下げ交渉"));

    read = H::Rows(5, 2).value(0);
    // Copied from the fresh read, so the rewrite carries the other computer's comment along
    // instead of putting the old one back.
    edited = read;
    edited.after = 85;
    // Reset so that the check below speaks for this call and not the one before.
    changed = false;
    EXPECT_TRUE(H::Write(edited, read.id, &read, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(db.Scalar(S("SELECT 金額 FROM 価格履歴マスタ WHERE ID=?"), {read.id}).toDouble(), 85.);
    EXPECT_EQ(db.Scalar(S("SELECT コメント FROM 価格履歴マスタ WHERE ID=?"), {read.id}).toString(), S("値下げ交渉"));
}

TEST_F(PriceHistoryRows, PriceBoxValuesAndTheEditDateStamp)
{
    // Separators are dropped, and both an empty box and text that is no number give 0, so a caller
    // cannot tell these from a typed 0.
    for (const auto &[text, value] :
         {std::pair{"1,234.5", 1234.5}, std::pair{"", 0.}, std::pair{"abc", 0.}, std::pair{"2800", 2800.}})
        EXPECT_EQ(H::PriceValue(S(text)), value) << text;
    // Zero is written out rather than left blank, and decimals appear just when there are some.
    EXPECT_EQ(H::PriceText(0), S("0"));
    EXPECT_EQ(H::PriceText(1234), S("1,234"));
    EXPECT_EQ(H::PriceText(1234.5), S("1,234.5"));
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 編集日) VALUES (5, 0, 0, '2025/01/01 00:00:00')"));
    H::StampEditDate(5);
    H::StampEditDate(6); // not stored: nothing
    EXPECT_EQ(db.Scalar(S("SELECT 編集日 FROM B_物件 WHERE 物件番号=5")).toString(), S("2026/03/04 09:05:07"));
    // An update alone cannot add a row, so the count shows that the stamp for 6 inserted nothing.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 1);
}

// The change stamp written with the columns given, with and without the 物件情報更新 mark; a property that is not
// stored writes nothing.
TEST_F(PriceHistoryRows, TheEditStampWithItsColumnsAndMark)
{
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 編集日, 物件情報更新, 確認日) "
                 "VALUES (5, 0, 0, '2025/01/01 00:00:00', 0, '25/01/01')"));
    // Joins the four columns so that one comparison also covers those that must stay as they were.
    // In SQL a NULL operand makes the whole || result NULL, hence IFNULL around the two dates.
    const auto row = [&] {
        return db
            .Scalar(S("SELECT 編集日 || '|' || 物件情報更新 || '|' || IFNULL(確認日, '') || '|' || "
                      "IFNULL(確認予定日, '') FROM B_物件 WHERE 物件番号=5"))
            .toString();
    };
    // The result is the number of rows written: 0 for a property that is not stored, 1 for number
    // 5.
    EXPECT_EQ(EstEditStamp::Write(db, 6), 0);
    EXPECT_EQ(EstEditStamp::Write(db, 5, {{S("確認予定日"), S("2026/04/01")}}), 1);
    EXPECT_EQ(row(), S("2026/03/04 09:05:07|0|25/01/01|2026/04/01"));
    // Moved on so that the second stamp can be told from the first.
    Clock::Set(QDateTime(QDate(2026, 3, 5), QTime(18, 0, 1)));
    // An empty column list leaves 確認予定日 as the call before wrote it; just the time and the mark
    // change.
    EXPECT_EQ(EstEditStamp::Write(db, 5, {}, true), 1);
    EXPECT_EQ(row(), S("2026/03/05 18:00:01|1|25/01/01|2026/04/01"));
    // Stamp builds the column list without a database. The edit date comes first and the mark
    // follows it just when asked for, so the size is 2 or 1.
    const EstEditStamp::Columns marked = EstEditStamp::Stamp(Clock::Now(), true);
    ASSERT_EQ(marked.size(), 2);
    EXPECT_EQ(marked[0].first, S("編集日"));
    EXPECT_EQ(marked[1], (std::pair<QString, QVariant>{S("物件情報更新"), 1}));
    EXPECT_EQ(EstEditStamp::Stamp(Clock::Now()).size(), 1);
}
