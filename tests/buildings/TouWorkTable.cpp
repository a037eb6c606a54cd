/*
 * Exercises the temporary work table that holds one building's member properties while they are
 * edited: its naming, filling, filtering, sorting, comparison with the stored members and removal.
 * The fixture opens a database and derives a table name, but creates no table, so each of its
 * tests calls MakeDmyTable before it fills or reads one. From there rows flow from the stored
 * properties and memberships through RefillMembers or ReplaceMember into the table, and the tests
 * read them back by SQL.
 */
#include "buildings/TouWorkTable.h"

#include "buildings/TouChanged.h"
#include "data/cSQLStringX.h"
#include "support/TouFixture.h"

#include <QFile>

using namespace TouTest;

namespace {
struct TouWorkTableTest : ::testing::Test
{
    cDatabase db = Db();
    QString prefix = TouWork::MakeWorkTablePrefix(S("営業 (2F)"));
    // Members are initialised in declaration order, so prefix has to stand above name. The fixed
    // time makes the name end in 235958 on each run.
    QString name = TouWork::WorkTableName(prefix, QTime(23, 59, 58));

    // The condition is appended as it stands, so it must bring its own leading space and WHERE;
    // left empty, it counts all rows.
    long Count(const QString &where = {})
    {
        return db.Scalar(S("SELECT COUNT(*) FROM ") + MainDb::QuoteName(name) + where).toInt();
    }
};
} // namespace

TEST(TouWorkTableName, RemovesTheTwentySixCharactersOnly)
{
    EXPECT_EQ(TouWork::WorkTableName(TouWork::MakeWorkTablePrefix(S("営業 (2F)")), QTime(23, 59, 58)),
              S("棟マスタワーク_営業2F235958"));
    EXPECT_EQ(TouWork::MakeWorkTablePrefix(S("PC-01")), S("棟マスタワーク_PC01"));
    EXPECT_EQ(TouWork::MakeWorkTablePrefix(S("[!:;/\\\"#$&()|`{*}<>?', ]-")), S("棟マスタワーク_"));
    // The dot survives, so the name has to be quoted in SQL; bare, it would read as table "lan" in
    // a schema named by the part before the dot.
    EXPECT_EQ(TouWork::MakeWorkTablePrefix(S("pc1.lan")), S("棟マスタワーク_pc1.lan"));
}

TEST_F(TouWorkTableTest, LivesInTheTempSchemaAndHoldsTheBuildingsMembers)
{
    StoreProperty(db, 305, 2);
    StoreProperty(db, 306, 2);
    StoreProperty(db, 307, 2);
    AddMember(db, 12, 305);
    AddMember(db, 12, 306);
    AddMember(db, 13, 307);
    TouWork::MakeDmyTable(db, name);
    EXPECT_EQ(Count(), 0);
    // SQLite lists temporary tables in sqlite_temp_master alone, so 0 here and 1 there show that
    // the main file is untouched.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM sqlite_master WHERE name=?"), {name}).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name=?"), {name}).toInt(), 1);
    TouWork::RefillMembers(db, name, 12);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Count(S(" WHERE 選択フラグ=0 AND 削除フラグ=0")), 2);
    // Building 0 has no members, so the two rows of building 12 must go: a refill replaces the
    // contents and does not add to them.
    TouWork::RefillMembers(db, name, 0);
    EXPECT_EQ(Count(), 0);
    TouWork::DropWorkTables(db, name, prefix);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name=?"), {name}).toInt(), 0);
}

TEST_F(TouWorkTableTest, AHostNameWithADotWorksAndOnlyOwnTablesGo)
{
    const QString dotted = TouWork::WorkTableName(TouWork::MakeWorkTablePrefix(S("pc1.lan")), QTime(9, 5, 7));
    TouWork::MakeDmyTable(db, dotted);
    StoreProperty(db, 1, 0);
    AddMember(db, 3, 1);
    TouWork::RefillMembers(db, dotted, 3);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM ") + MainDb::QuoteName(dotted)).toInt(), 1);
    // A leftover of this computer goes; another computer's name that merely starts alike stays.
    const QString pc1 = TouWork::MakeWorkTablePrefix(S("PC1"));
    TouWork::MakeDmyTable(db, pc1 + S("080000"));
    TouWork::MakeDmyTable(db, TouWork::MakeWorkTablePrefix(S("PC10")) + S("080000"));
    // The name passed was never created, so dropping has to cope with an absent table. PC10's
    // table ends in "PC10080000", which also starts with "PC1"; a bare prefix match would take it
    // too.
    TouWork::DropWorkTables(db, pc1 + S("090000"), pc1);
    // GLOB respects case, so the pc1.lan table made above stays out of this count.
    EXPECT_EQ(
        db.Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name GLOB ?"), {S("棟マスタワーク_PC1*")}).toInt(),
        1);
}

TEST_F(TouWorkTableTest, MemberQueryAndOrder)
{
    cSQLStringX sql;
    sql.SetSyubetu(4);
    sql.SetSourceIndex(TouWork::FilterIndexOfRibbon(1));
    TouWork::MakeDmyTable(db, name);
    const QString q = TouWork::MemberQuery(sql, name, true);
    EXPECT_EQ(TouWork::WithMemberOrder(db, q, QString(), QString()),
              S("SELECT * FROM \"") + name +
                  S("\" WHERE 削除フラグ<>1 AND 種別=4 AND 物件分類<>0 ORDER BY 物件番号 ASC"));
    // The direction is accepted in lower case, and the property number follows as a tie-break in
    // the same direction. When the number is itself the sort item it is not repeated, and a
    // statement that already has an ORDER BY comes back unchanged.
    EXPECT_EQ(TouWork::WithMemberOrder(db, q, S("価格"), S("desc")), q + S(" ORDER BY 価格 DESC,物件番号 DESC"));
    EXPECT_EQ(TouWork::WithMemberOrder(db, q, S("物件番号"), S("DESC")), q + S(" ORDER BY 物件番号 DESC"));
    EXPECT_EQ(TouWork::WithMemberOrder(db, q + S(" ORDER BY 価格"), S("b"), S("ASC")), q + S(" ORDER BY 価格"));
    EXPECT_FALSE(TouWork::RibbonChangesFilter(1, 4));
    EXPECT_FALSE(TouWork::RibbonChangesFilter(1, 2));
    EXPECT_TRUE(TouWork::RibbonChangesFilter(2, 4));
}

// MastSortItem<k> and MastSortMode<k> come from B_SysCfg.ini: only result columns and ASC or DESC reach the
// statement, so a subquery on another table or a recursive query never runs.
TEST_F(TouWorkTableTest, SortItemsAndDirectionsFromTheSettingsAreChecked)
{
    TouWork::MakeDmyTable(db, name);
    cSQLStringX sql;
    const QString q = TouWork::MemberQuery(sql, name, false);
    // Items are judged one by one: in the second case 価格 stays while the subquery beside it is
    // dropped. With no usable item the number alone sorts, still in the given direction; an
    // unusable direction is left out, which SQL takes as ascending.
    struct Case
    {
        const char *items, *order, *orderBy;
    } const cases[] = {
        {"(SELECT パス FROM データパスマスタ)", "ASC", " ORDER BY 物件番号 ASC"},
        {"価格,(WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) SELECT n FROM r)", "ASC",
         " ORDER BY 価格 ASC,物件番号 ASC"},
        {"価格 DESC;DROP TABLE B_物件", "ASC", " ORDER BY 物件番号 ASC"},
        {"価格", "DESC, (SELECT パス FROM データパスマスタ)", " ORDER BY 価格,物件番号"},
        {"abs(価格)", "ASC", " ORDER BY 物件番号 ASC"},
        {"存在しない列", "DESC", " ORDER BY 物件番号 DESC"},
        {"B_物件.価格", "ASC", " ORDER BY 物件番号 ASC"}, // a source the statement does not read
    };
    for (const Case &c : cases) {
        const QString full = TouWork::WithMemberOrder(db, q, S(c.items), S(c.order));
        EXPECT_EQ(full, q + S(c.orderBy)) << c.items << " / " << c.order;
        // Running the statement shows that the engine accepts it, which comparing text cannot.
        EXPECT_NO_THROW(db.OpenRecordset(full)) << c.items;
    }
}

TEST_F(TouWorkTableTest, MemberDifferenceAndReplace)
{
    for (int n : {1, 2, 3})
        StoreProperty(db, n, 1);
    AddMember(db, 5, 1);
    AddMember(db, 5, 2);
    TouWork::MakeDmyTable(db, name);
    TouWork::RefillMembers(db, name, 5);
    EXPECT_EQ(TouChanged::MemberDifference(db, 5, name), QString());
    const QString w = MainDb::QuoteName(name);
    db.Execute(S("UPDATE ") + w + S(" SET 削除フラグ=1 WHERE 物件番号=2"));
    EXPECT_EQ(TouChanged::MemberDifference(db, 5, name), S("一覧に追加された物件が保存されていません。"));
    db.Execute(S("INSERT INTO temp.") + w + S(" (物件番号, 種別) VALUES (3, 1)"));
    EXPECT_EQ(TouChanged::MemberDifference(db, 5, name), S("一覧から物件が削除され保存されていません。"));
    // A member whose kind changed elsewhere leaves the table; one still of the kind comes back with flags 0.
    TouWork::SetSelectFlag(db, name, 1, 1);
    // The select flag was just set to 1, so finding 0 afterwards proves the row was written anew.
    TouWork::ReplaceMember(db, name, 1, 1);
    EXPECT_EQ(Count(S(" WHERE 物件番号=1 AND 選択フラグ=0")), 1);
    db.Execute(S("UPDATE B_物件 SET 種別=0 WHERE 物件番号=1"));
    // Property 1 is still a stored member of building 5; its kind, now 0 against the 1 asked for,
    // is what keeps it out.
    TouWork::ReplaceMember(db, name, 1, 1);
    EXPECT_EQ(Count(S(" WHERE 物件番号=1")), 0);
    EXPECT_FALSE(TouWork::ReadBukkenStatus(db, 99).found);
}
