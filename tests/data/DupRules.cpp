// The duplicate rule table: the first row of a kind and use, the CSV rules by kind, the write, the names the
// rule editor shows and stores, and the clean-up of the check and must-fill lists.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mDupRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class DupRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        // The table is emptied so that the first and last rows the tests look at are their own.
        db.Execute(S("DELETE FROM 重複処理マスタ"));
    }
    QStringList Rows()
    {
        QStringList out;
        // IFNULL is needed because joining a NULL with || would make the whole row text NULL.
        // Sorting by rowid keeps the order of insertion, so an updated row holds its place.
        cRecordset rs = db.OpenRecordset(S("SELECT 種別 || '/' || モード || '/' || IFNULL(重複項目, 'NULL') AS r FROM "
                                           "重複処理マスタ ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("r"));
        return out;
    }
    cDatabase db;
};

TEST_F(DupRules, FirstRowReadAndWritten)
{
    db.Execute(
        S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (1, 0, '価格'), (2, 0, NULL), (0, 1, 'b'), "
          "(5, 1, 'x'), (6, 1, '業者名')"));
    // ReadItems gives an empty text both for a row holding NULL and for a missing row.
    EXPECT_EQ(mDupRules::ReadItems(db, 1, 0), S("価格"));
    EXPECT_EQ(mDupRules::ReadItems(db, 2, 0), QString());
    EXPECT_EQ(mDupRules::ReadItems(db, 3, 0), QString());
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (2, 1, NULL), (3, 1, '')"));
    const mDupRules::CsvRules csv = mDupRules::ReadCsvRules(db);
    // ReadCsvRules does tell them apart: a kind without a mode 1 row is nullopt, while a NULL or
    // empty rule is an empty text. Row (1, 0) has the wrong mode, so kind 1 stays nullopt. Kind 6
    // supplies the broker rule, and kind 5 appears in neither.
    const std::array<std::optional<QString>, 5> kinds{S("b"), std::nullopt, QString(), QString(), std::nullopt};
    EXPECT_EQ(csv.kinds, kinds);
    EXPECT_EQ(csv.broker, S("業者名"));

    // Kind 1 has a row, which is updated in place and stays first; kind 4 has none, so its row is
    // added at the end.
    mDupRules::WriteItems(db, 1, 0, S("沿線,駅名"));
    mDupRules::WriteItems(db, 4, 0, S("価格"));
    EXPECT_EQ(Rows().first(), S("1/0/沿線,駅名"));
    EXPECT_EQ(Rows().last(), S("4/0/価格"));

    // A failed write leaves the row as it was.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE UPDATE ON 重複処理マスタ BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_NE(TestSupport::ErrorOf([&] { mDupRules::WriteItems(db, 1, 0, S("価格")); }), 0);
    db.Execute(S("DROP TRIGGER temp.injected"));
    EXPECT_EQ(mDupRules::ReadItems(db, 1, 0), S("沿線,駅名"));
}

TEST_F(DupRules, ShownAndStoredNames)
{
    const QString train = S("路線"), station = S("最寄駅");
    // The two numbers after the list decide the naming. With 0, 3 the number columns take the
    // captions; with 0, 1 沿線 and 駅名 become the number columns; with 1, 0 they take the captions
    // and 沿線番号 stays.
    EXPECT_EQ(mDupRules::ShownItems(S("沿線番号,駅番号,価格"), 0, 3, train, station), S("路線,最寄駅,価格"));
    EXPECT_EQ(mDupRules::ShownItems(S("沿線,駅名,担当者"), 0, 1, train, station), S("沿線番号,駅番号,業者担当者"));
    EXPECT_EQ(mDupRules::ShownItems(S("沿線,駅名,沿線番号"), 1, 0, train, station), S("路線,最寄駅,沿線番号"));
    // Storing turns the captions back into 沿線 and 駅名, not into the number columns, which pass
    // through as they are.
    EXPECT_EQ(mDupRules::StoredItems({train, station, S("価格")}, 0, train, station), S("沿線,駅名,価格"));
    EXPECT_EQ(mDupRules::StoredItems({S("沿線番号"), S("業者担当者")}, 0, train, station), S("沿線番号,担当者"));
    EXPECT_EQ(mDupRules::SplitItems(S("物件名|住所1"), 2), QStringList({S("物件名"), S("住所1")}));
}

TEST_F(DupRules, CleanUpOfCheckAndMustFillLists)
{
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 2, '|物件名||車3|'), (0, 3, "
                 "'物件コード|バス|価格'), (0, 0, '物件コード,バス'), (1, 2, NULL)"));
    // Only modes 2 and 3 are cleaned, so the comma list of mode 0 keeps バス. Empty items between
    // bars go as well, and a NULL list becomes an empty text.
    mDupRules::RemoveSwitchedOffFields(db, false, true);
    EXPECT_EQ(Rows(), QStringList({S("0/2/物件名"), S("0/3/物件コード|価格"), S("0/0/物件コード,バス"), S("1/2/")}));
    mDupRules::RemoveSwitchedOffFields(db, true, false);
    EXPECT_EQ(Rows().at(1), S("0/3/価格"));
}

} // namespace
