// The duplicate check's condition: the scratch row's chosen fields as bound conditions, the report items, the
// list statement under the class filters and sorts, and the per-class counts.
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/mOverlapQuery.h"
#include "support/EstFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class OverlapQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        sql.SetDefaultItem(S("物件番号"));
        gWalkMode = 0;
        gBCodeMode = 0;
        gTrainName = S("路線");
        gStationName = S("最寄駅");
    }
    using Fields = QList<std::pair<QString, QVariant>>;
    // A stored property of the kind and class with its side rows.
    void Store(qint32 no, int kind, int cls, Fields fields = {})
    {
        fields.prepend({S("物件分類"), cls});
        fields.prepend({S("種別"), kind});
        fields.prepend({S("物件番号"), no});
        EstTest::InsertRow(db, S("B_物件"), fields);
        EstTest::StoreSideRows(db, no);
    }
    void Scratch(qint32 no, int kind, const Fields &fields, bool sideRows = true)
    {
        EstTest::WriteScratchRow(db, no, kind, fields, sideRows);
    }
    bool Make(int kind, const char *keys)
    {
        items.clear();
        condition = {};
        return mOverlapQuery::MakeOverlapWhere(db, sql, kind, S(keys), condition, items);
    }
    // The numbers the list statement finds, in its order.
    QList<qint32> Listed(int kind, int sourceIndex = 5)
    {
        sql.SetSyubetu(kind);
        sql.SetSourceIndex(sourceIndex);
        QString statement = mOverlapQuery::ListQuery(sql, condition);
        QList<qint32> out;
        for (cRecordset rs = db.OpenRecordset(statement, condition.params); !rs.Eof(); rs.MoveNext())
            out << rs.Field(S("物件番号")).toInt();
        return out;
    }
    QStringList Report() const
    {
        QStringList out;
        for (const auto &i : items)
            out << i.Tag + S("=") + (i.Flags ? i.Value.toString() : S("---"));
        return out;
    }

    cDatabase db;
    cSQLStringX sql;
    mOverlapQuery::Condition condition;
    QList<mOverlapQuery::ReportItem> items;
};

// Kind 1, a new property (number 0), walk mode 1: the address is a contains match with its % taken literally,
// the flag that is off still a condition, the empty room number and the bus time none, and no exclusion.
TEST_F(OverlapQuery, ContainsMatchTakesWildcardsLiterallyAndFlagsAlwaysCount)
{
    gWalkMode = 1;
    Store(1, 1, 0, {{S("住所1"), S("東京都港区50%ビル")}, {S("HP公開"), 0}});
    Store(2, 1, 0, {{S("住所1"), S("港区500")}, {S("HP公開"), 0}});
    Store(3, 1, 0, {{S("住所1"), S("東京都港区50%ビル")}, {S("HP公開"), -1}});
    Store(4, 1, 0, {{S("住所1"), S("港区5_%")}, {S("HP公開"), 0}});
    Scratch(0, 1, {{S("住所1"), S(" 港区50% ")}, {S("HP公開"), 0}, {S("号室"), S("")}, {S("バス"), 5}});
    ASSERT_TRUE(Make(1, "住所1|HP公開|号室|バス"));
    EXPECT_EQ(condition.where, S(" WHERE \"住所1\" LIKE ? ESCAPE '\\' AND \"HP公開\"=0"));
    EXPECT_EQ(condition.params, QVariantList{S("%港区50\\%%")});
    EXPECT_EQ(Listed(1), QList<qint32>{1});
    EXPECT_EQ(Report(), (QStringList{S("住所1=港区50%"), S("HP公開=false"), S("号室=---"), S("バス=---")}));
    EXPECT_EQ(items[1].Value.typeId(), QMetaType::Bool);
    EXPECT_FALSE(items[3].Flags);
}

// Text and number conditions with the row's own number excluded last; a quote in a value is just a character.
TEST_F(OverlapQuery, TextAndNumberConditionsExcludeTheRowItself)
{
    Store(120, 1, 0, {{S("物件名"), S("グリーンハイツ")}, {S("価格"), 3500}});
    Store(121, 1, 0, {{S("物件名"), S("グリーンハイツ")}, {S("価格"), 3500}});
    Store(122, 1, 0, {{S("物件名"), S("グリーンハイツ")}, {S("価格"), 3600}});
    Store(123, 1, 0, {{S("物件名"), S("O'Brien 北棟 種別=1")}, {S("価格"), 3500}});
    Scratch(120, 1, {{S("物件名"), S("  グリーンハイツ ")}, {S("価格"), 3500}});
    ASSERT_TRUE(Make(1, "物件名|価格"));
    EXPECT_EQ(condition.where, S(" WHERE \"物件名\"=? AND \"価格\"=? AND 物件番号<>?"));
    EXPECT_EQ(condition.params, (QVariantList{S("グリーンハイツ"), 3500.0, 120.0}));
    EXPECT_EQ(Report(), (QStringList{S("物件名=グリーンハイツ"), S("価格=3500")}));
    EXPECT_EQ(Listed(1), QList<qint32>{121});

    // A name holding a quote and the text of a kind condition: bound, so every class filter keeps it whole.
    Scratch(0, 1, {{S("物件名"), S("O'Brien 北棟 種別=1")}});
    ASSERT_TRUE(Make(1, "物件名"));
    for (int source : {0, 4, 5})
        EXPECT_EQ(Listed(1, source), source == 4 ? QList<qint32>{} : QList<qint32>{123}) << source;
    EXPECT_EQ(Listed(0), QList<qint32>{});
}

// Which values give no condition: empty or blank texts, numbers 0, negative or not starting with a digit, keys
// the kind or the settings do not admit, keys that never count or name no column; and the captions.
TEST_F(OverlapQuery, FieldsWithoutConditionAndCaptions)
{
    Scratch(0, 0,
            {{S("物件名"), S("   ")},
             {S("価格"), 0},
             {S("建物面積"), -3},
             {S("土地面積"), 65.5},
             {S("号室"), S("101")},
             {S("物件コード"), S("C-1")},
             {S("バス"), 5},
             {S("公開オプション"), 1},
             {S("地上階"), 2}});
    ASSERT_TRUE(Make(0, "物件名|価格|建物面積|土地面積|号室|物件コード|バス|公開オプション|存在しない列|沿線|地上階"));
    EXPECT_EQ(condition.where, S(" WHERE \"土地面積\"=? AND \"バス\"=? AND \"地上階\"=?"));
    EXPECT_EQ(condition.params, (QVariantList{65.5, 5.0, 2.0}));
    EXPECT_EQ(items.size(), 11);
    EXPECT_EQ(items[9].Tag, S("路線"));
    EXPECT_EQ(items[10].Tag, S("地上階"));

    gBCodeMode = 1;
    gWalkMode = 1;
    ASSERT_TRUE(Make(0, "物件コード|バス||物件コード"));
    EXPECT_EQ(condition.where, S(" WHERE \"物件コード\"=? AND \"物件コード\"=?"));
    EXPECT_EQ(items.size(), 3);

    // Kind 1 captions the areas and floors its own way; the conditions keep the column names.
    Scratch(0, 1, {{S("建物面積"), 55}, {S("地上階"), 3}, {S("駅名"), S("品川")}});
    ASSERT_TRUE(Make(1, "建物面積|地上階|駅名|駅名2"));
    EXPECT_EQ(condition.where, S(" WHERE \"建物面積\"=? AND \"地上階\"=? AND \"駅名\"=?"));
    QStringList tags;
    for (const auto &i : items)
        tags << i.Tag;
    EXPECT_EQ(tags, (QStringList{S("専有面積"), S("所在階"), S("最寄駅"), S("駅名2")}));
}

// Without keys, without a scratch row, without its side rows or without the TEMP table of this connection the
// run stops and leaves condition and items as they came.
TEST_F(OverlapQuery, StopsWithoutRowOrKeys)
{
    const auto untouched = [&](int kind, const char *keys) {
        condition.where = S("kept");
        items = {mOverlapQuery::ReportItem{}};
        const bool made = mOverlapQuery::MakeOverlapWhere(db, sql, kind, S(keys), condition, items);
        return !made && condition.where == S("kept") && items.size() == 1;
    };
    EXPECT_TRUE(untouched(0, "物件名")); // no TEMP table yet
    // A row in the shared table is another computer's: never read.
    db.Execute(S("INSERT INTO main.重複チェックリスト (物件番号, 物件名) VALUES (5, 'x')"));
    EXPECT_TRUE(untouched(0, "物件名"));
    // A scratch row missing its side rows is read all the same, as the lists list such a property.
    Scratch(5, 0, {{S("物件名"), S("x")}}, false);
    EXPECT_FALSE(untouched(0, "物件名"));
    Scratch(5, 0, {{S("物件名"), S("x")}});
    EXPECT_TRUE(untouched(0, ""));
    ASSERT_TRUE(Make(0, "物件名"));
    EXPECT_EQ(condition.where, S(" WHERE \"物件名\"=? AND 物件番号<>?"));
    // Keys that are all empty pieces leave only the exclusion.
    ASSERT_TRUE(Make(0, "||"));
    EXPECT_EQ(condition.where, S(" WHERE 物件番号<>?"));
}

// The counts cover every class of the kind whatever the filter; a road-kind key stays through filter changes;
// the sort of a header click orders by the column, then by number, in one direction.
TEST_F(OverlapQuery, CountsFiltersAndSort)
{
    const int classes[] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 3};
    for (int i = 0; i < 10; ++i)
        Store(10 + i, 2, classes[i], {{S("バス停種別"), S("路線バス")}, {S("価格"), 1000 + (i % 3)}});
    Store(30, 2, 0, {{S("バス停種別"), S("コミュニティ")}});
    Store(31, 3, 0, {{S("バス停種別"), S("路線バス")}});
    Scratch(0, 2, {{S("バス停種別"), S("路線バス")}});
    ASSERT_TRUE(Make(2, "バス停種別"));
    const auto counts = mOverlapQuery::ClassCounts(db, sql, condition, 2);
    EXPECT_EQ(mOverlapQuery::CountsText(counts), S("重複件数 < 通常 2 ： 売止め 1 ： 商談中 4 ： 成約 3 >"));
    EXPECT_EQ(Listed(2, 0), (QList<qint32>{10, 11}));
    EXPECT_EQ(Listed(2, 4).size(), 8);
    EXPECT_EQ(Listed(2, 5).size(), 10);

    sql.SetItems(S("価格"));
    sql.SetOrder(S("DESC"));
    EXPECT_EQ(Listed(2, 4), (QList<qint32>{18, 15, 12, 17, 14, 19, 16, 13}));
    // No condition at all: every property of the kind.
    EXPECT_EQ(mOverlapQuery::CountsText(mOverlapQuery::ClassCounts(db, sql, {}, 2)),
              S("重複件数 < 通常 3 ： 売止め 1 ： 商談中 4 ： 成約 3 >"));
    EXPECT_TRUE(mOverlapQuery::RefusesSort(S("メモ")));
    EXPECT_FALSE(mOverlapQuery::RefusesSort(S("備考")));
}
} // namespace
