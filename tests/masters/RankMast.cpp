// The selectable-name lists: name limits, register, rename with its carry-over, delete and the display order.
#include "core/Clock.h"
#include "masters/mRankMast.h"
#include "masters/support/MastersFixture.h"
#include "support/OtherComputer.h"

using namespace MastersTest;

namespace {

// Starts each test with list 18 of two names and list 12 of three, every display order equal to
// the number. Property and Building store rows that carry a name, and Rows and List read back what
// a rename, add, delete or reordering left.
class RankLists : public ::testing::Test
{
protected:
    cDatabase db = Db();

    void SetUp() override
    {
        // A fixed time, so that a row reached by a carry reads 2026/12/17 09:30:15 and an
        // untouched one keeps 旧.
        Clock::Set(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)));
        db.Execute(S("DELETE FROM ランクマスタ"));
        for (const auto &[list, no, name] :
             {std::tuple{18, 1, "木造"}, {18, 2, "RC造"}, {12, 1, "バス停"}, {12, 2, "駅"}, {12, 3, "学校"}})
            db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"),
                       {list, no, S(name), no});
    }
    void TearDown() override { Clock::Reset(); }

    void Property(int no, int kind, const char *column, const char *value)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, \"%1\", 編集日) VALUES (?, ?, ?, '旧')").arg(S(column)),
                   {no, kind, S(value)});
    }
    void Building(int no, int kind, const char *column, const char *value)
    {
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, \"%1\", 更新日時) VALUES (?, ?, ?, '旧')").arg(S(column)),
                   {no, kind, S(value)});
    }
    // Gives one column of each row, sorted by the table's first column, with the stamp after an @
    // when one is named.
    QStringList Rows(const char *table, const char *column, const char *stamp)
    {
        QStringList out;
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM \"%1\" ORDER BY 1").arg(S(table)));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S(column)) + (stamp ? u'@' + rs.Text(S(stamp)) : QString());
        return out;
    }
    QStringList List(int code)
    {
        QStringList out;
        for (const auto &e : mRankMast::Load(code))
            out << QString::number(e.number) + u' ' + e.name + u' ' + QString::number(e.order);
        return out;
    }
};

TEST_F(RankLists, NameLimitByList)
{
    // Lists 13, 14, 18 and 20 have limits of their own; 0, 12 and 32 stand for the lists that get
    // 25.
    for (const auto &[code, limit] : {std::pair{13, 50}, {14, 50}, {18, 30}, {20, 20}, {0, 25}, {12, 25}, {32, 25}})
        EXPECT_EQ(mRankMast::NameLimit(code), limit) << code;
}

TEST_F(RankLists, RenameWithCarryRewritesPropertiesAndBuildingsWithTheirStamps)
{
    Property(1, 0, "建物構造", "RC造");
    Property(2, 3, "建物構造", "木造");
    // Holds the old name in another column, 区分, which list 18 does not feed, so the carry must
    // leave it.
    Property(3, 1, "区分", "RC造");
    Building(1, 2, "建物構造", "RC造");
    // The entry is passed with order 3, but the last list shows it second, and it is stored with
    // order 2: the position in the shown list decides.
    ASSERT_EQ(mRankMast::RenameEntry(18, 2, S("鉄筋コンクリート造"), 3, true, {1, 2}), mRankMast::Stored::Saved);
    const QString stamp = S("@2026/12/17 09:30:15");
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "建物構造", "編集日"),
                                      {S("鉄筋コンクリート造") + stamp, S("木造@旧"), S("@旧")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "区分", nullptr), {S(""), S(""), S("RC造")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("棟マスタ", "建物構造", "更新日時"), {S("鉄筋コンクリート造") + stamp}));
    EXPECT_TRUE(TestSupport::SameList(List(18), {S("1 木造 1"), S("2 鉄筋コンクリート造 2")}));
}

TEST_F(RankLists, RenameWithoutCarryTouchesOnlyTheEntry)
{
    Property(1, 0, "建物構造", "RC造");
    mRankMast::RenameEntry(18, 2, S("SRC造"), 2, false, {1, 2});
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "建物構造", "編集日"), {S("RC造@旧")}));
    EXPECT_EQ(mRankMast::RenameEntry(18, 9, S("x"), 2, false, {}), mRankMast::Stored::NotFound);
}

// An entry another computer renamed after the window read it keeps that name, and nothing is carried.
TEST_F(RankLists, AnEntryRenamedElsewhereSinceTheReadIsLeftAlone)
{
    cDatabase other = TestSupport::OtherComputer();
    // The property already has the other computer's name, so a carry that started from the name
    // now stored, not the one the window read, would be seen here.
    Property(1, 0, "建物構造", "SRC造");
    const QString read = S("RC造");
    other.Execute(S("UPDATE ランクマスタ SET ランク名称='SRC造' WHERE 切替フラグ=18 AND 番号=2"));
    // The name as read, RC造, no longer matches the stored SRC造, so the result is Changed and
    // nothing is written. The second call passes the current name and succeeds.
    EXPECT_EQ(mRankMast::RenameEntry(18, 2, S("鉄骨造"), 2, true, {1, 2}, &read), mRankMast::Stored::Changed);
    EXPECT_TRUE(TestSupport::SameList(List(18), {S("1 木造 1"), S("2 SRC造 2")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "建物構造", "編集日"), {S("SRC造@旧")}));
    const QString again = S("SRC造");
    EXPECT_EQ(mRankMast::RenameEntry(18, 2, S("鉄骨造"), 2, false, {1, 2}, &again), mRankMast::Stored::Saved);
    EXPECT_TRUE(TestSupport::SameList(List(18), {S("1 木造 1"), S("2 鉄骨造 2")}));
}

TEST_F(RankLists, FailingCarryLeavesTheEntryAndEveryRow)
{
    Property(1, 0, "建物構造", "RC造");
    // Needed for the failure: the trigger fires once per updated row, so without a building that
    // has the old name nothing would stop the rename.
    Building(1, 0, "建物構造", "RC造");
    db.Execute(S("CREATE TEMP TRIGGER fail_building BEFORE UPDATE ON main.棟マスタ BEGIN SELECT RAISE(ABORT, "
                 "'disk full'); END"));
    EXPECT_NE(TestSupport::ErrorOf([] { mRankMast::RenameEntry(18, 2, S("鉄筋コンクリート造"), 2, true, {1, 2}); }), 0);
    EXPECT_TRUE(TestSupport::SameList(List(18), {S("1 木造 1"), S("2 RC造 2")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "建物構造", "編集日"), {S("RC造@旧")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("棟マスタ", "建物構造", "更新日時"), {S("RC造@旧")}));
}

TEST_F(RankLists, CarryFollowsTheKindAndTheSideTables)
{
    Property(1, 0, "駐車場", "有");
    Property(2, 2, "駐車場", "有");
    Property(3, 1, "現況", "空家");
    Property(4, 3, "現況", "空家");
    // 南 stands once as a direction and once as a kind, so a carry of list 19 that looked at the
    // wrong column would change the first road.
    db.Execute(
        S("INSERT INTO B_物件接道 (物件番号, 表示順, 方向, 種別) VALUES (1, 1, '南', '公道'), (2, 1, '北', '南')"));
    db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (1, 1, '管理費')"));
    mRankMast::ReflectRename(db, 16, S("有"), S("あり"));   // the kinds other than 0
    mRankMast::ReflectRename(db, 23, S("空家"), S("空室")); // kinds 0 and 1
    mRankMast::ReflectRename(db, 19, S("南"), S("私道"));   // road kinds only: not the direction, not B_物件
    mRankMast::ReflectRename(db, 22, S("管理費"), S("管理費等"));
    mRankMast::ReflectRename(db, 99, S("有"), S("x")); // a list that feeds nothing
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "駐車場", nullptr), {S("有"), S("あり"), S(""), S("")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件", "現況", nullptr), {S(""), S(""), S("空室"), S("空家")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件接道", "方向", nullptr), {S("南"), S("北")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("B_物件接道", "種別", nullptr), {S("公道"), S("私道")}));
    EXPECT_TRUE(TestSupport::SameList(Rows("諸費用マスタ", "諸費用名", nullptr), {S("管理費等")}));
}

// A list fed by one kind leaves the same name of the other kinds; a direction reaches the roads without their stamp.
TEST_F(RankLists, CarryByKindIntoPropertiesBuildingsAndRoads)
{
    // Lists can share a column and split it by kind: 15 feeds 駐車場 for kind 0 and 16 for the
    // others, 25 feeds 現況 for 3 and 4 and 23 for 0 and 1. A missing kind check would rename
    // entries that belong to the other list.
    const struct
    {
        int code;
        const char *column;
        QList<int> carried; // the kinds 0 to 4 whose rows take the new name
        bool building;      // the list feeds the buildings too
    } cases[] = {{8, "種目", {2}, true}, {15, "駐車場", {0}, false}, {25, "現況", {3, 4}, false}};
    const QString stamp = S("2026/12/17 09:30:15");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        db.Execute(S("DELETE FROM B_物件"));
        db.Execute(S("DELETE FROM 棟マスタ"));
        QStringList properties, buildings;
        // One row per kind, all with the same old name, so the kind alone decides which rows
        // change. Number kind + 1 keeps the rows in the order of the expected list.
        for (int kind = 0; kind <= 4; ++kind) {
            Property(kind + 1, kind, c.column, "旧名");
            const bool carried = c.carried.contains(kind);
            properties << (carried ? S("新名@") + stamp : S("旧名@旧"));
            if (c.building) {
                Building(kind + 1, kind, c.column, "旧名");
                buildings << (carried ? S("新名@") + stamp : S("旧名@旧"));
            }
        }
        mRankMast::ReflectRename(db, c.code, S("旧名"), S("新名"));
        EXPECT_EQ(Rows("B_物件", c.column, "編集日"), properties);
        if (c.building) {
            EXPECT_EQ(Rows("棟マスタ", c.column, "更新日時"), buildings);
        }
    }

    // Property 2 faces 北 but has a road to the 南. The road is renamed while the property keeps its
    // direction and its old stamp.
    db.Execute(S("DELETE FROM B_物件"));
    Property(1, 0, "方向", "南");
    Property(2, 3, "方向", "北");
    db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順, 方向) VALUES (1, 1, '南'), (2, 1, '南'), (2, 2, '東')"));
    mRankMast::ReflectRename(db, 17, S("南"), S("南向き"));
    EXPECT_EQ(Rows("B_物件", "方向", "編集日"), (QStringList{S("南向き@") + stamp, S("北@旧")}));
    EXPECT_EQ(Rows("B_物件接道", "方向", nullptr), (QStringList{S("南向き"), S("南向き"), S("東")}));
}

TEST_F(RankLists, AddRefusesADuplicateAndNumbersAboveEveryStoredEntry)
{
    qint32 first = 0, second = 0;
    // Two windows loaded the list of three: both offer 4 as the next number.
    EXPECT_EQ(mRankMast::AddEntry(12, S("病院"), 4, 4, {1, 2, 3}, &first), mRankMast::Stored::Saved);
    // The offered 4 was taken by the first window in the meantime, so the entry gets 5, one above
    // the highest stored.
    EXPECT_EQ(mRankMast::AddEntry(12, S("公園"), 4, 4, {1, 2, 3}, &second), mRankMast::Stored::Saved);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(mRankMast::AddEntry(12, S("病院"), 6, 6, {}), mRankMast::Stored::Duplicate);
    // A number freed by a delete in this opening is not given out again.
    ASSERT_TRUE(mRankMast::DeleteEntry(12, 5, {1, 2, 3, 4}));
    // After the delete the highest stored number is 4, which alone would give 5 again. The window
    // offers 6, and the greater of the two is used.
    EXPECT_EQ(mRankMast::AddEntry(12, S("公園"), 6, 5, {1, 2, 3, 4}, &second), mRankMast::Stored::Saved);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(mRankMast::AddEntry(40, S("最初"), 1, 1, {}, &first), mRankMast::Stored::Saved);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(TestSupport::SameList(List(40), {S("1 最初 1")}));
}

TEST_F(RankLists, DisplayOrderFollowsTheShownOrder)
{
    // The position in the list becomes the display order: 3 comes first and gets 1, then 1 gets 2
    // and 2 gets 3. The numbers themselves do not change.
    mRankMast::SaveDisplayOrder(12, {3, 1, 2});
    EXPECT_TRUE(TestSupport::SameList(List(12), {S("3 学校 1"), S("1 バス停 2"), S("2 駅 3")}));
    // Number 9 is not in the list, so the delete returns false and the order passed with it, {1},
    // is not stored either.
    EXPECT_FALSE(mRankMast::DeleteEntry(12, 9, {1}));
    EXPECT_TRUE(TestSupport::SameList(List(12), {S("3 学校 1"), S("1 バス停 2"), S("2 駅 3")}));
}
} // namespace
