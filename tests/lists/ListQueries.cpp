// The list printing window's statements and rules: list kinds, the property and broker lists, the recorded sort,
// the marked-row limits, the work-table prefix and the title rules.
#include "lists/mListQueries.h"
#include "support/TestSupport.h"

#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "lists/support/ListFixture.h"

#include <gtest/gtest.h>

using namespace mListQueries;
using TestSupport::S;

namespace {
using ListFixture::AddListedProperty;
// Passes its arguments straight on in the same order and adds only a default price of 0, so tests
// about kind and class need not name one. The tests tell rows apart by `no`, which comes back as
// 物件番号 in Numbers().
void AddProperty(const cDatabase &db, qint32 no, int syubetu, int bunrui, qint64 price = 0)
{
    AddListedProperty(db, no, syubetu, bunrui, price);
}

// Collects 物件番号 as text in the order the rows arrive, so one comparison checks both which rows a
// statement picks and how it sorts them. A statement without rows gives an empty list. `params`
// must hold the values for the placeholders in `sql`, in order.
QStringList Numbers(const cDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    for (cRecordset rs = db.OpenRecordset(sql, params); !rs.Eof(); rs.MoveNext())
        out << rs.Text(S("物件番号"));
    return out;
}
} // namespace

TEST(ListKinds, CodesOfTheRibbons)
{
    EXPECT_EQ(FormatIndex(0, true), 0);
    EXPECT_EQ(FormatIndex(1, false), 1);
    EXPECT_EQ(FormatIndex(2, true), 2);
    EXPECT_EQ(FormatIndex(6, true), 6);
    // Of the codes tried here, 6 is the one whose result is shown to depend on the flag: true
    // keeps 6, false gives 7. A code of -1 falls back to 0.
    EXPECT_EQ(FormatIndex(6, false), 7);
    EXPECT_EQ(FormatIndex(-1, true), 0);
    // Code 5 counts as a property kind although 3 and 4 do not, so a plain range check such as
    // code < 3 would be wrong.
    for (int code : {0, 1, 2, 5})
        EXPECT_TRUE(IsPropertyKind(code)) << code;
    for (int code : {3, 4, 6, 7})
        EXPECT_FALSE(IsPropertyKind(code)) << code;
    EXPECT_EQ(BaseKey(5), S("lst0"));
    EXPECT_EQ(BaseKey(2), S("lst0"));
    // -1 takes the same source statement as the property codes, in line with FormatIndex turning
    // -1 into 0.
    EXPECT_EQ(BaseKey(-1), S("lst0"));
    EXPECT_EQ(BaseKey(3), S("lst1"));
}

TEST(ListQueries, AllKindsListsClassZeroOfEveryKind)
{
    cDatabase db(MainDb::Acquire());
    AddProperty(db, 1, 0, 0);
    AddProperty(db, 2, 3, 0);
    AddProperty(db, 3, 3, 1); // 商談中: never listed
    AddProperty(db, 4, 4, 0);
    std::array<MastSortSetting, 6> settings;
    // One source statement fills all six settings. The loop below checks that each starts with the
    // same sort columns and direction, whatever its kind filter.
    ResetBukkenQueries(settings, cSQLStringX().SourceQuery(S("lst0")));
    for (const MastSortSetting &s : settings) {
        EXPECT_EQ(s.Items, S("沿線番号,駅番号,価格,バス,徒歩,物件番号"));
        EXPECT_EQ(s.Order, S("ASC"));
    }
    // Index 5 is the setting for all kinds: rows 1, 2 and 4 have kinds 0, 3 and 4 and class 0, so
    // they stay, while row 3 has class 1 and drops out. Empty sort columns leave the key 物件番号 as
    // the only order, which makes the expected order certain.
    const ListStatement all = BuildListStatement(settings[5].Query, {}, S(""), S(""), S("物件番号"));
    EXPECT_EQ(Numbers(db, all.Ordered()), (QStringList{S("1"), S("2"), S("4")}));
    // Index 3 keeps kind 3 alone. Row 3 has that kind too but is of class 1, so row 2 is the only
    // result.
    const ListStatement three = BuildListStatement(settings[3].Query, {}, S(""), S(""), S("物件番号"));
    EXPECT_EQ(Numbers(db, three.Ordered()), QStringList{S("2")});
}

TEST(ListQueries, SortColumnsOnlyResultColumnsAndTwoDirections)
{
    cDatabase db(MainDb::Acquire());
    AddProperty(db, 1, 0, 0, 300);
    AddProperty(db, 2, 0, 0, 100);
    AddProperty(db, 3, 0, 0, 200);
    const QString base = KindQuery(cSQLStringX().SourceQuery(S("lst0")), 0);
    // A column from settings that the list lacks, or SQL in its place, is left out; the key always ends the order.
    const ListStatement st =
        BuildListStatement(base, {}, S("価格,無い列,1;DROP TABLE B_物件"), S("DESC"), S("物件番号"));
    // The setting is split at its commas into three entries. 価格 is a result column and stays, the
    // other two are dropped, and the key 物件番号 is appended.
    EXPECT_TRUE(TestSupport::SameList(st.fields, {S("価格"), S("物件番号")}));
    EXPECT_TRUE(st.descending);
    // Prices are 300, 100 and 200 for rows 1, 2 and 3, so falling price gives 1, 3, 2.
    EXPECT_EQ(Numbers(db, st.Ordered()), (QStringList{S("1"), S("3"), S("2")}));
    // Anything but DESC sorts ascending.
    EXPECT_FALSE(BuildListStatement(base, {}, S("価格"), S("DESC; x"), S("物件番号")).descending);
    // An empty list sorts by the key alone.
    EXPECT_TRUE(
        TestSupport::SameList(BuildListStatement(base, {}, S(""), S(""), S("物件番号")).fields, {S("物件番号")}));
    // A statement with its own ORDER BY keeps that order.
    const ListStatement own =
        BuildListStatement(base + S(" ORDER BY 価格 ASC"), {}, S("物件番号"), S("DESC"), S("物件番号"));
    // Rising price gives 2, 3, 1. Had the sort passed in been used (物件番号 DESC), the result would
    // be 3, 2, 1.
    EXPECT_EQ(Numbers(db, own.Ordered()), (QStringList{S("2"), S("3"), S("1")}));
}

TEST(ListQueries, AStatementsOwnOrderKeepsEachTermsDirectionAndGainsNoKey)
{
    cDatabase db(MainDb::Acquire());
    AddProperty(db, 1, 0, 0, 300);
    AddProperty(db, 2, 0, 0, 100);
    AddProperty(db, 3, 0, 0, 200);
    AddProperty(db, 4, 0, 0, 100);
    const QString base = KindQuery(cSQLStringX().SourceQuery(S("lst0")), 0);
    const ListStatement both = BuildListStatement(base + S(" ORDER BY B_物件.価格 ASC, \"物件番号\" DESC"), {},
                                                  S("価格"), S("ASC"), S("物件番号"));
    // A table prefix and double quotes are both stripped from a term before it is compared with
    // the result columns, so `fields` holds the bare names.
    EXPECT_TRUE(TestSupport::SameList(both.fields, {S("価格"), S("物件番号")}));
    // `directions` runs parallel to `fields`, with true for DESC. One flag for the whole statement
    // could not carry this mixed order.
    EXPECT_EQ(both.directions, (QList<bool>{false, true}));
    // Rows 2 and 4 tie at 100, and the second term, 物件番号 DESC, puts 4 before 2. Rows 3 (200) and 1
    // (300) follow.
    EXPECT_EQ(Numbers(db, both.Ordered()), (QStringList{S("4"), S("2"), S("3"), S("1")}));
    // Terms that are no plain result column with ASC or DESC are left out, and no key is added.
    const ListStatement own = BuildListStatement(
        base + S(" ORDER BY 価格 DESC, 無い列 ASC, 1;DROP TABLE B_物件, 種別 DESC NULLS LAST, (SELECT 1) ASC"), {},
        S(""), S(""), S("物件番号"));
    EXPECT_TRUE(TestSupport::SameList(own.fields, {S("価格")}));
    EXPECT_EQ(own.directions, QList<bool>{true});
    // Only the first row is compared: rows 2 and 4 share the price 100, and with no key added
    // their order is not fixed. Row 1 at 300 is certain to lead.
    EXPECT_EQ(Numbers(db, own.Ordered()).first(), S("1"));
}

TEST(ListQueries, BoundValuesOfASearchAreBound)
{
    cDatabase db(MainDb::Acquire());
    AddProperty(db, 1, 0, 0, 300);
    AddProperty(db, 2, 0, 0, 100);
    // Appending AND works because the statement from KindQuery ends inside its WHERE clause. An
    // ORDER BY at its end would break this.
    const QString sql = KindQuery(cSQLStringX().SourceQuery(S("lst0")), 0) + S(" AND 価格>=?");
    const ListStatement st = BuildListStatement(sql, {200}, S("価格"), S("ASC"), S("物件番号"));
    // The bound value travels with the statement in `st.params` and has to be handed over again
    // when the statement is opened. With 200 bound, row 1 (300) passes and row 2 (100) does not.
    EXPECT_EQ(Numbers(db, st.Ordered(), st.params), QStringList{S("1")});
}

TEST(ListQueries, BrokerListsRunInSqlite)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 1, 'A'), (6, 2, 'B'), (7, 3, 'C')"));
    AddProperty(db, 1, 0, 0);
    // No WHERE is needed, as the table holds just the one property added above. It has class 0,
    // which is why broker 5 shows 1 under 通常 below.
    db.Execute(S("UPDATE B_物件 SET 元付業者No=5"));
    const MastSortSetting listing = AgentListQuery(true);
    EXPECT_EQ(listing.Items, S("業者名フリガナ,業者No"));
    EXPECT_FALSE(listing.Query.contains(u'['));
    cRecordset rs = db.OpenRecordset(listing.Query + S(" ORDER BY 業者No"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(S("業者No")), S("5"));
    EXPECT_EQ(rs.Text(S("通常")), S("1"));
    // The count covers the whole result although only the first row has been read. Both broker
    // lists count two rows for the three brokers inserted here, so they do not simply divide the
    // brokers between them.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(db.OpenRecordset(AgentListQuery(false).Query).RecordCount(), 2);
}

TEST(HeaderSort, RecordedKeysAndRefusals)
{
    const QString train = S("路線"), station = S("最寄駅");
    EXPECT_EQ(HeaderSortKey(false, S("価格"), S("価格"), train, station), S("価格"));
    // The captions for line and station come from the settings, so a click on them has to be
    // turned back into the real columns 沿線 and 駅名 before it can be used for sorting.
    EXPECT_EQ(HeaderSortKey(false, S("路線"), S("路線"), train, station), S("沿線"));
    EXPECT_EQ(HeaderSortKey(false, S("最寄駅"), S("最寄駅"), train, station), S("駅名"));
    // An empty key means the column cannot be sorted by. RecordHeaderSort takes that empty key as
    // "record nothing", as the next test shows.
    for (const char *refused : {"選択", "メモ", "Webコメント", "特色"})
        EXPECT_TRUE(HeaderSortKey(false, S(refused), S(refused), train, station).isEmpty()) << refused;
    EXPECT_TRUE(HeaderSortKey(true, S("業者メモ"), S("業者メモ"), train, station).isEmpty());
    EXPECT_TRUE(HeaderSortKey(true, S("選択"), S("選択"), train, station).isEmpty());
    // With the broker flag set, the first name decides and the differing second one, "x", has no
    // effect.
    EXPECT_EQ(HeaderSortKey(true, S("業者名"), S("x"), train, station), S("業者名"));
}

TEST(HeaderSort, ThreeClicksGiveAscDescAsc)
{
    MastSortSetting entry{S("q"), S("ASC"), S("沿線番号,駅番号")};
    // These two are the memory between clicks: the caller owns them and RecordHeaderSort reads and
    // updates them. Both start empty, so the first click on 価格 gives ASC even though the entry
    // already stands at ASC.
    QString lastKey, lastOrder;
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        RecordHeaderSort(entry, S("価格"), lastKey, lastOrder);
        seen << entry.Items + u' ' + entry.Order;
    }
    EXPECT_TRUE(TestSupport::SameList(seen, {S("価格 ASC"), S("価格 DESC"), S("価格 ASC")}));
    // A direction changed elsewhere since the last click starts ascending again.
    entry.Order = S("DESC");
    // After the third click `lastOrder` is ASC. Flipping that alone would give DESC, so ASC here
    // shows that the entry's own direction is compared with the remembered one first.
    RecordHeaderSort(entry, S("価格"), lastKey, lastOrder);
    EXPECT_EQ(entry.Order, S("ASC"));
    // Nothing recorded for a refused column.
    RecordHeaderSort(entry, QString(), lastKey, lastOrder);
    EXPECT_EQ(entry.Items, S("価格"));
}

TEST(MarkedRows, ExtractionLimitByPagesAndPaper)
{
    // The limit is pages times rows per page: 2 pages of 25 give 50, and with paper mode 1 two
    // pages of 32 give 64. An empty or zero page count gives 0, which LimitedCount reads as no
    // limit.
    EXPECT_EQ(MarkLimit(1, S("2"), 0), 50);
    EXPECT_EQ(MarkLimit(1, S("2"), 1), 64);
    EXPECT_EQ(MarkLimit(1, S(""), 0), 0);
    EXPECT_EQ(MarkLimit(1, S("0"), 1), 0);
    for (int code : {0, 2, 6, 7})
        EXPECT_EQ(MarkLimit(code, S("2"), 0), 0) << code;
    // The smaller of count and limit wins: 80 rows are cut to 50, 30 stay 30. A limit of 0 leaves
    // all 80.
    EXPECT_EQ(LimitedCount(80, 50), 50);
    EXPECT_EQ(LimitedCount(30, 50), 30);
    EXPECT_EQ(LimitedCount(80, 0), 80);
}

TEST(WorkTables, PrefixWithoutRefusedCharacters)
{
    EXPECT_EQ(MakeWorkTablePrefix(S("OFFICE-1 (A)")), S("tmpdbwk_OFFICE1A"));
    EXPECT_EQ(MakeWorkTablePrefix(S("a!:;/\\\"#$&()|{*}<>?',[]-` b")), S("tmpdbwk_ab"));
    // The time is joined on unchanged with its colons, although MakeWorkTablePrefix removes colons
    // from the office name. A table name built this way has to be quoted in SQL.
    EXPECT_EQ(WorkTableName(S("tmpdbwk_OFFICE1"), S("14:03:07")), S("tmpdbwk_OFFICE114:03:07"));
}

TEST(ReportTitle, CleaningCuttingAndDefaults)
{
    EXPECT_EQ(CleanTitle(S("a|b'c[d")), S("abcd"));
    // 32 full-width characters take 64 bytes; one more character cuts the title to its first 32 characters.
    const QString full = QString(32, QChar(0x3042));
    EXPECT_EQ(CleanTitle(full), full);
    EXPECT_FALSE(TitleFull(full));
    EXPECT_EQ(CleanTitle(full + u'x'), full);
    EXPECT_TRUE(TitleFull(full + u'x'));
    // Length is measured in bytes but the cut is made in characters: 70 half-width letters exceed
    // 64 bytes, and the result is 32 letters, not 64.
    EXPECT_EQ(CleanTitle(QString(70, u'x')), QString(32, u'x'));

    // A blank title is replaced by the list name plus the kind in brackets. With an empty kind
    // text, 物件一覧 gets no default, and 抜取表 stands without its kind. A title with text in it is kept
    // along with its outer spaces.
    EXPECT_EQ(ReportTitle(S("  "), S("物件一覧"), S("全て")), S("物件一覧 (全て)"));
    EXPECT_EQ(ReportTitle(S(""), S("物件一覧"), S("")), S(""));
    EXPECT_EQ(ReportTitle(S(""), S("抜取表"), S("全て")), S("抜取表"));
    EXPECT_EQ(ReportTitle(S(" 春 "), S("業者一覧"), S("")), S(" 春 "));
    EXPECT_EQ(HistoryKind(0), 1);
    EXPECT_EQ(HistoryKind(2), 1);
    EXPECT_EQ(HistoryKind(6), 4);
    EXPECT_EQ(HistoryKind(7), 5);
}
