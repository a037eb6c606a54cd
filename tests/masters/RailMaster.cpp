// The railway master: the tree read and written, the carrying of a save into stored data, saved searches and
// their profiles, and the save's transaction with its deferred profile writes.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/cPrivateProfile.h"
#include "data/MasterTables.h"
#include "data/cTransaction.h"
#include "data/mItemStruct.h"
#include "masters/IRailSession.h"
#include "masters/cRailSave.h"
#include "masters/mEstRail.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "search/mSrchQuery.h"

#include <QDir>

using namespace MastersTest;
using TestSupport::AppDir;
using TestSupport::ErrorOf;
using TestSupport::SameList;

namespace {

// Stands in for the session cRailSave asks. count is the number of further data sets: at 1 the
// save also needs the numbered table B_顧客希望管理1, which the failure test uses to make it stop.
struct Session : IRailSession
{
    qint32 count = 0;
    bool authority = true;
    qint32 DataSetCount() const override { return count; }
    bool Authority() const override { return authority; }
    QString SelectNumber() const override { return QString(); }
};

// Each test starts from the seeded master with no properties or buildings, so some checks read
// 棟マスタ without a WHERE. A tree comes from Read, is changed through Line and AddItem, and goes back
// through WriteTable or the full save.
class RailMaster : public ::testing::Test
{
protected:
    cDatabase db = Db();
    Session session;

    void SetUp() override
    {
        // The fixed time makes the edit stamps predictable: a row the save touches reads
        // 2025/03/04 09:30:00, one it leaves alone keeps 旧.
        Clock::Set(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0)));
        RailTest::Seed(db);
        for (const char *t : {"B_物件", "棟マスタ"})
            db.Execute(S("DELETE FROM \"%1\"").arg(S(t)));
    }
    void TearDown() override { Clock::Reset(); }

    cItemStructPtr Read()
    {
        auto items = std::make_shared<cItemStruct>();
        mEstRail::ReadTable(db, items);
        return items;
    }
    // The 1 makes FindItem search by name, so the name must be written exactly as seeded. The
    // result is nullptr when no line has it.
    static cGroupItemPtr Line(const cItemStructPtr &t, const char *name)
    {
        return t->GroupItems()->FindItem(1, S(name), 0);
    }
    // What the window's add command leaves in the tree.
    template <typename Coll> static auto AddItem(const Coll &c, const QString &name)
    {
        // Key, number and order are each set one above the highest in the collection. The entry is
        // already in it when the order is worked out, so a count of 1 means it is the first and
        // gets 0. Action 2 marks it as added.
        const auto e = c->Add(QString::number(c->MaxProperty(2) + 1), name);
        e->SetNumber(c->MaxProperty(0) + 1);
        e->SetOrder(c->Count() == 1 ? 0 : c->MaxProperty(1) + 1);
        e->SetAction(2);
        return e;
    }
    QStringList Rows(const QString &sql)
    {
        // One text per row with the fields joined by a space. An empty field therefore shows as
        // two spaces in a row, or as a trailing space when it is the last.
        QStringList out;
        cRecordset rs = db.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Text(rs.FieldName(i));
            out << row.join(u' ');
        }
        return out;
    }
    // Reads the master, marks a line deleted and saves through the settings window's steps.
    void SaveDeleting(const char *line)
    {
        // w is the tree being edited, o the copy as read. The copy must be taken before the line
        // is marked, because the save works out from the difference which stored numbers and
        // orders to carry.
        cItemStructPtr w = Read(), o;
        mItemStruct::CopyItemStruct(w, o);
        Line(w, line)->SetAction(4);
        cRailSave save(db, session, S("沿線名"), S("駅名"));
        cTransaction tx(db);
        // Write, WriteProfiles, Commit and Finish belong in this order. Write changes the tables
        // but leaves w as it was; the profiles are files, which a rollback does not bring back, so
        // they wait until Write has succeeded. Finish then brings the trees up to the stored state
        // and must not run after a save that failed.
        save.Write(w, o);
        EXPECT_TRUE(mEstRail::WriteProfiles(save.Profiles()).isEmpty());
        tx.Commit();
        save.Finish(w, o);
    }
    void Property(const char *table, int no, int slot, int line, int lineOrder, const char *lineName, int station,
                  const char *stationName, const char *memo)
    {
        // Stores a property or a building with one of its line and station slots filled. Slot 1
        // uses the plain column names, slot 2 the suffix 2. The row starts with -1 in all three
        // station numbers and the chosen slot is then updated, its station order being the number
        // less one: station 5 gets order 4.
        const bool building = S(table) == S("棟マスタ");
        const QString s = slot == 1 ? QString() : QString::number(slot);
        db.Execute(S("INSERT INTO \"%1\" (%2, 駅番号, 駅番号2, 駅番号3, メモ, %3) VALUES (?, -1, -1, -1, ?, '旧')")
                       .arg(S(table), building ? S("棟番号") : S("物件番号"), building ? S("更新日時") : S("編集日")),
                   {no, S(memo)});
        db.Execute(S("UPDATE \"%1\" SET 沿線番号%2=?, 沿線表示番号%2=?, 沿線%2=?, 駅番号%2=?, 駅表示番号%2=?, 駅名%2=? "
                     "WHERE %3=?")
                       .arg(S(table), s, building ? S("棟番号") : S("物件番号")),
                   {line, lineOrder, S(lineName), station, station - 1, S(stationName), no});
    }
};

TEST_F(RailMaster, ReadRaisesLowCountersAndAddedLineTakesTheNextNumber)
{
    cItemStructPtr w = Read();
    ASSERT_EQ(w->GroupItems()->Count(), 4);
    EXPECT_EQ(w->GroupItems()->BaseNumber(), 6); // the stored counter 3 lies below line 6
    // Raising the counter while reading does not count as a change by the user.
    EXPECT_FALSE(mEstRail::DataModify(w));

    // A line added and dropped again leaves no gap; names lose their line breaks.
    const auto dropped = AddItem(w->GroupItems(), S("仮線"));
    const auto added = AddItem(w->GroupItems(), S("JR横須賀線\r\n"));
    AddItem(added->SubItems(), S(" 東京 "));
    AddItem(added->SubItems(), S("新\n橋"));
    w->GroupItems()->Remove(dropped->Key());
    EXPECT_TRUE(mEstRail::DataModify(w));

    cTransaction tx(db);
    mEstRail::WriteTable(db, w);
    tx.Commit();
    EXPECT_TRUE(SameList(Rows(S("SELECT 沿線番号, 沿線名, 表示順位, オートNo FROM 沿線マスタ ORDER BY 沿線番号")),
                         {S("1 JR東海道本線(東京～熱海) 0 6"), S("2 JR山手線 1 6"), S("5 JR南武線 2 6"),
                          S("6 東京メトロ銀座線 3 6"), S("7 JR横須賀線 4 3")}));
    EXPECT_TRUE(SameList(Rows(S("SELECT 駅番号, 駅名, 表示順位, HP表示, HP表示J FROM 駅名マスタ WHERE 沿線番号=7")),
                         {S("1 東京 0 -1 -1"), S("2 新橋 1 -1 -1")}));
    EXPECT_EQ(db.Scalar(S("SELECT 沿線オートNo FROM 共通定義マスタ")).toInt(), 8);
}

TEST_F(RailMaster, DeletingALineRemovesItsRowsAndRenumbersTheOthers)
{
    cItemStructPtr w = Read();
    Line(w, "JR山手線")->SetAction(4);
    mEstRail::WriteTable(db, w);
    // Only the display order closes up to 0, 1, 2. The line numbers keep their gap because
    // properties and other tables refer to them.
    EXPECT_TRUE(SameList(Rows(S("SELECT 沿線番号, 表示順位 FROM 沿線マスタ ORDER BY 沿線番号")),
                         {S("1 0"), S("5 1"), S("6 2")}));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 駅名マスタ WHERE 沿線番号=2")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM エリア駅 WHERE 沿線番号=2")).toInt(), 0);
    // WriteTable called directly also updates the tree: JR南武線 moved from order 2 to 1 and is
    // marked 1 as changed, while the first line kept order 0 and stays at 0.
    EXPECT_EQ(Line(w, "JR南武線")->Action(), 1);
    EXPECT_EQ(Line(w, "JR東海道本線(東京～熱海)")->Action(), 0);
}

TEST_F(RailMaster, SaveCarriesADeletedLineIntoStoredRows)
{
    // One row for each outcome: the deleted line in slot 2 of property 1, a line that moves from
    // order 2 to 1 on property 2, a line that stays at order 0 on property 3, and a building whose
    // order goes from 3 to 2.
    Property("B_物件", 1, 2, 2, 1, "JR山手線", 5, "渋谷", "角地");
    Property("B_物件", 2, 1, 5, 2, "JR南武線", 1, "川崎", "");
    Property("B_物件", 3, 1, 1, 0, "JR東海道本線(東京～熱海)", 2, "新橋", "");
    Property("棟マスタ", 4, 1, 6, 3, "東京メトロ銀座線", 4, "上野", "");
    db.Execute(S("DELETE FROM 顧客マスタ"));
    db.Execute(S("DELETE FROM B_顧客希望管理"));
    // In the wish table 沿線番号 and the two 駅番号 columns hold display orders, not numbers: JR山手線 is
    // line number 2 but stands here as 1. The deletion history below refers to the same line by
    // its number, 2.
    db.Execute(S("INSERT INTO 顧客マスタ (顧客番号, メモ) VALUES (8, '')"));
    db.Execute(
        S("INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 沿線番号, 沿線, 駅番号min, 駅名min, 駅番号max, 駅名max) "
          "VALUES (8, 2, 1, 'JR山手線', 0, '大崎', 4, '渋谷')"));
    db.Execute(S("DELETE FROM 削除履歴マスタ"));
    db.Execute(
        S("INSERT INTO 削除履歴マスタ (物件番号, 沿線番号, 駅番号, 駅名, 沿線番号2, 駅番号2, 沿線番号3, 駅番号3) "
          "VALUES (9, 2, 2, '五反田', -1, -1, -1, -1)"));

    SaveDeleting("JR山手線");

    // Property 1 loses the slot and its memo gains the deleted names, built from the labels given
    // to cRailSave and the slot's number. Property 2 changes only in its order, yet is stamped as
    // well. Property 3 needs no change and keeps 旧.
    EXPECT_TRUE(SameList(
        Rows(S(
            "SELECT 物件番号, 沿線番号2, 沿線表示番号2, 沿線2, 駅番号2, 駅表示番号2, 駅名2, 沿線表示番号, メモ, 編集日 "
            "FROM B_物件 ORDER BY 物件番号")),
        {S("1 -1 -1  -1 -1  -1 角地、沿線名２削除：JR山手線、駅名２削除：渋谷 2025/03/04 09:30:00"),
         S("2 -1 -1  -1 -1  1  2025/03/04 09:30:00"), S("3 -1 -1  -1 -1  0  旧")}));
    EXPECT_EQ(db.Scalar(S("SELECT 沿線表示番号 FROM 棟マスタ WHERE 棟番号=4")).toInt(), 2);
    EXPECT_TRUE(SameList(Rows(S("SELECT 沿線番号, 沿線, 駅番号min, 駅名min, 駅番号max, 駅名max FROM B_顧客希望管理")),
                         {S("-1  -1  -1 ")}));
    // The 2 in 【第2希望】 is the wish's 希望番号. The memo was empty, so no separator comes before the
    // text.
    EXPECT_EQ(db.Scalar(S("SELECT メモ FROM 顧客マスタ WHERE 顧客番号=8")).toString(),
              S("【第2希望】削除：JR山手線 大崎 渋谷"));
    EXPECT_TRUE(SameList(Rows(S("SELECT 沿線番号, 駅番号, 駅名 FROM 削除履歴マスタ")), {S("-1 -1 ")}));
}

// Deleting JR山手線 (display order 1) moves JR南武線 from 2 to 1 and 東京メトロ銀座線 from 3 to 2.
class RailConditions : public RailMaster
{
protected:
    cItemStructPtr o, w;
    // o keeps the orders as read and w has the new ones after WriteTable, so the two together give
    // the map from old order to new: 0 to 0, 1 to -1, 2 to 1, 3 to 2.
    void SetUp() override
    {
        RailMaster::SetUp();
        w = Read();
        mItemStruct::CopyItemStruct(w, o);
        Line(w, "JR山手線")->SetAction(4);
        mEstRail::WriteTable(db, w);
    }
};

TEST_F(RailConditions, TextsTakeTheCarriedDisplayValues)
{
    mEstRail::cRailAdjust run(db, o, w, {});
    // A line condition gets the new order and the station conditions after it stay, unless the
    // line is gone; then they become -1 too, with their operators kept. A station condition with
    // no line condition before it is left alone, since its line is not known. Spacing is kept as
    // written.
    const struct
    {
        const char *before, *after;
        bool customer;
    } cases[] = {
        {"沿線表示番号=3 AND 駅表示番号>=0", "沿線表示番号=2 AND 駅表示番号>=0", false},
        {"(沿線表示番号=1 AND 駅表示番号>=2 AND 駅表示番号<=4)",
         "(沿線表示番号=-1 AND 駅表示番号>=-1 AND 駅表示番号<=-1)", false},
        {"沿線表示番号2=3  AND 沿線表示番号=0", "沿線表示番号2=2  AND 沿線表示番号=0", false},
        {"駅表示番号>=2", "駅表示番号>=2", false},
        {"沿線番号=1 AND 駅番号min>=0 AND 駅番号max<=4", "沿線番号=-1 AND 駅番号min>=-1 AND 駅番号max<=-1", true},
        // Of the range conditions the first two minimums and the first and third maximums are rewritten.
        {"沿線番号=1 駅番号min=0 駅番号min=1 駅番号min=2", "沿線番号=-1 駅番号min=-1 駅番号min=-1 駅番号min=2", true},
        {"沿線番号=1 駅番号max=0 駅番号max=1 駅番号max=2 駅番号max=3",
         "沿線番号=-1 駅番号max=-1 駅番号max=1 駅番号max=-1 駅番号max=3", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.customer ? run.RewriteCustomerText(S(c.before)) : run.RewriteDisplayText(S(c.before)), S(c.after))
            << c.before;
}

TEST_F(RailMaster, SavedSearchesFixedKeysAndProfiles)
{
    db.Execute(S("DELETE FROM 検索条件マスタ"));
    db.Execute(S("DELETE FROM 固定キーマスタ"));
    // 物件モード decides how a text is read: -1 is rewritten by the 沿線表示番号 conditions, 0 by the
    // customer columns. Search 3 has mode -1 but names 沿線番号, so it stays as it is.
    db.Execute(
        S("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (1, -1, '沿線表示番号=3 AND 駅表示番号>=0'),"
          " (2, 0, '沿線番号=1 AND 駅番号min>=0 AND 駅番号max<=4'), (3, -1, '(沿線番号=12 AND 駅番号=3)')"));
    db.Execute(S("INSERT INTO 固定キーマスタ (オートNo, 固定キー定義, モード) VALUES (1, '沿線表示番号=3', 1)"));
    const QString find = AppDir() + S("B_system/find/");
    QDir().mkpath(find);
    // The profile's name follows the mode as well: b1.ini belongs to search 1 with mode -1, 2.ini
    // to search 2 with mode 0. The values are display orders, so 3 becomes 2 and the deleted line
    // and its station become -1.
    for (const auto &[file, key, value] :
         {std::tuple{"b1.ini", "Ensen", "3"}, {"2.ini", "CobEnsen", "1"}, {"2.ini", "CobEkinm1", "0"}}) {
        cPrivateProfile p;
        p.SetFileName(find + S(file));
        p.SetSectionName(S("Items"));
        p.SetKeyName(S(key));
        p.SetString(S(value));
    }
    // Two properties with the side rows the search list joins: one on 東京メトロ銀座線 (display order 3), one on
    // JR南武線 (2). The saved search on order 3 finds the first, before the save and after it.
    Property("B_物件", 11, 1, 6, 3, "東京メトロ銀座線", 4, "上野", "");
    Property("B_物件", 12, 1, 5, 2, "JR南武線", 1, "川崎", "");
    for (int no : {11, 12})
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    db.Execute(S("UPDATE B_物件 SET 種別=0, 物件分類=0"));
    db.Execute(S("UPDATE 検索条件マスタ SET 物件種別=0 WHERE 番号=1"));
    mShellTv::LoadRailMaster(db);
    EXPECT_TRUE(mSavedSearch::ListSelect(1).contains(S("沿線表示番号=3")));
    EXPECT_EQ(mSavedSearch::CountMatches(1), 1);

    SaveDeleting("JR山手線");

    EXPECT_TRUE(SameList(Rows(S("SELECT 番号, 検索SQL FROM 検索条件マスタ ORDER BY 番号")),
                         {S("1 沿線表示番号=2 AND 駅表示番号>=0"),
                          S("2 沿線番号=-1 AND 駅番号min>=-1 AND 駅番号max<=-1"), S("3 (沿線番号=12 AND 駅番号=3)")}));
    EXPECT_EQ(db.Scalar(S("SELECT 固定キー定義 FROM 固定キーマスタ")).toString(), S("沿線表示番号=3"));
    const auto key = [](const QString &file, const char *k) {
        cPrivateProfile p;
        p.SetFileName(file);
        p.SetSectionName(S("Items"));
        p.SetKeyName(S(k));
        return p.GetString();
    };
    EXPECT_EQ(key(find + S("b1.ini"), "Ensen"), S("2"));
    EXPECT_EQ(key(find + S("2.ini"), "CobEnsen"), S("-1"));
    EXPECT_EQ(key(find + S("2.ini"), "CobEkinm1"), S("-1"));
    mShellTv::LoadRailMaster(db);
    // Property 11 now has order 2 and the search asks for 2. Had only one side been carried, the
    // count would not be 1 for the right property: order 2 belonged to property 12 before the
    // save.
    EXPECT_EQ(mSavedSearch::CountMatches(1), 1);
    EXPECT_FALSE(QFile::exists(find + S("b2.ini"))); // a missing profile is never created
}

// Everything a failed save must leave as it was.
QString Tree(const cItemStructPtr &t)
{
    // Writes out the counters and, for each line and station, key, index, number, name, order and
    // action, so that a change to any of them by a failed save shows in the comparison.
    QStringList out{QString::number(t->GroupItems()->BaseNumber())};
    for (const cGroupItemPtr &l : t->GroupItems()->NewEnum()) {
        out << S("%1 %2 %3 %4 %5 %6 %7")
                   .arg(l->Key())
                   .arg(l->Index())
                   .arg(l->Number())
                   .arg(l->Name())
                   .arg(l->Order())
                   .arg(l->Action())
                   .arg(l->SubItems()->BaseNumber());
        for (const cSubItemPtr &st : l->SubItems()->NewEnum())
            out << S(" %1 %2 %3 %4 %5 %6")
                       .arg(st->Key())
                       .arg(st->Index())
                       .arg(st->Number())
                       .arg(st->Name())
                       .arg(st->Order())
                       .arg(st->Action());
    }
    return out.join(u'\n');
}

TEST_F(RailMaster, FailedSaveLeavesTablesTreeAndProfilesAsTheyWere)
{
    Property("B_物件", 1, 1, 2, 1, "JR山手線", 5, "渋谷", "");
    Property("棟マスタ", 4, 1, 6, 3, "東京メトロ銀座線", 4, "上野", "");
    db.Execute(S("DELETE FROM 検索条件マスタ"));
    db.Execute(S("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (1, -1, '沿線表示番号=3')"));
    const QString profile = AppDir() + S("B_system/find/b1.ini");
    QDir().mkpath(AppDir() + S("B_system/find"));
    TestSupport::WriteBytes(profile, "[Items]\r\nEnsen=3\r\n");
    const QStringList tables = {S("沿線マスタ"),     S("駅名マスタ"),     S("エリア駅"),
                                S("共通定義マスタ"), S("B_物件"),         S("棟マスタ"),
                                S("B_顧客希望管理"), S("削除履歴マスタ"), S("検索条件マスタ")};
    // Sorted by rowid, so rows that were deleted and stored again in another order would show as
    // well as changed values.
    const auto snapshot = [&] {
        QStringList out;
        for (const QString &t : tables)
            out << Rows(S("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        return out;
    };
    const QStringList before = snapshot();

    cItemStructPtr w = Read(), o;
    mItemStruct::CopyItemStruct(w, o);
    Line(w, "JR山手線")->SetAction(4);
    // Taken after the line is marked: the mark must outlive a failed save, or a second attempt
    // would have nothing to delete.
    const QString tree = Tree(w);
    // One save object serves all three attempts, so Write must start afresh each time and carry
    // nothing over from an attempt that stopped halfway.
    cRailSave save(db, session, S("沿線名"), S("駅名"));
    const auto failingSave = [&] {
        // When Write throws, tx goes out of scope without a Commit and the changes already made
        // are rolled back. WriteProfiles is then not reached, which is why the file below still
        // reads Ensen=3.
        cTransaction tx(db);
        save.Write(w, o);
        EXPECT_TRUE(mEstRail::WriteProfiles(save.Profiles()).isEmpty());
        tx.Commit();
    };

    // A missing wish table of data set 1, and an update of the buildings (the last step) refused.
    db.Execute(S("DROP TABLE IF EXISTS B_顧客希望管理1"));
    session.count = 1;
    EXPECT_NE(ErrorOf(failingSave), 0);
    session.count = 0;
    db.Execute(S("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON main.棟マスタ BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_NE(ErrorOf(failingSave), 0);
    EXPECT_TRUE(SameList(snapshot(), before));
    EXPECT_EQ(Tree(w), tree);
    EXPECT_EQ(TestSupport::ReadBytes(profile), QByteArray("[Items]\r\nEnsen=3\r\n"));

    db.Execute(S("DROP TRIGGER refuse"));
    failingSave();
    save.Finish(w, o);
    EXPECT_EQ(Line(w, "JR山手線"), nullptr);
    // The order moves from 3 to 2 once. A leftover of the failed attempts would show here as a
    // further shift.
    EXPECT_EQ(db.Scalar(S("SELECT 沿線表示番号 FROM 棟マスタ")).toInt(), 2);
    EXPECT_EQ(TestSupport::ReadBytes(profile), QByteArray("[Items]\r\nEnsen=2\r\n"));
}

// The tree a save hands back is the one stored, so the next save of the same window finds the tables as read; any
// change another computer stores to a line or station since is seen.
TEST_F(RailMaster, TheTablesAsReadAndAnotherComputersChanges)
{
    cItemStructPtr w = Read(), o;
    mItemStruct::CopyItemStruct(w, o);
    EXPECT_TRUE(mEstRail::StoredAsRead(db, o));
    Line(w, "JR山手線")->SetAction(4);
    // An added line is given its stored number during the save, so this also checks that Finish
    // brings o up to date with what was written, not just with what was removed.
    AddItem(w->GroupItems(), S("JR京浜東北線"));
    cRailSave save(db, session, S("沿線名"), S("駅名"));
    {
        cTransaction tx(db);
        save.Write(w, o);
        ASSERT_TRUE(mEstRail::WriteProfiles(save.Profiles()).isEmpty());
        tx.Commit();
    }
    save.Finish(w, o);
    EXPECT_TRUE(mEstRail::StoredAsRead(db, o));

    // Each statement touches one thing StoredAsRead has to compare: names, display names, orders,
    // the レインズ number, and rows added or missing on either level.
    const char *changes[] = {
        "UPDATE 沿線マスタ SET 沿線名='JR南武線支線' WHERE 沿線番号=5",
        "UPDATE 沿線マスタ SET 表示名='銀座線' WHERE 沿線番号=6",
        "UPDATE 沿線マスタ SET 表示順位=表示順位+10 WHERE 沿線番号=1",
        "UPDATE 沿線マスタ SET レインズ沿線番号='999' WHERE 沿線番号=1",
        "UPDATE 駅名マスタ SET 駅名='新川崎' WHERE 沿線番号=5 AND 駅番号=1",
        "UPDATE 駅名マスタ SET 表示名='品川駅' WHERE 沿線番号=1 AND 駅番号=3",
        "INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号, HP表示, HP表示J) "
        "VALUES (6, 9, '末広町', '末広町', 9, '1', 0, 0)",
        "DELETE FROM 駅名マスタ WHERE 沿線番号=6 AND 駅番号=5",
        "DELETE FROM 沿線マスタ WHERE 沿線番号=6",
    };
    for (const char *sql : changes) {
        SCOPED_TRACE(sql);
        // Not committed, so each change is undone at the end of its round and the next one starts
        // again from tables that match o.
        cTransaction tx(db);
        db.Execute(S(sql));
        EXPECT_FALSE(mEstRail::StoredAsRead(db, o));
    }
}

} // namespace
