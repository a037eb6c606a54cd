// The stored print patterns behind the print-settings window, the items it offers and the factory patterns.
#include "lists/cListPatterns.h"
#include "lists/report/cPrintPatternRecords.h"
#include "lists/report/mPrintFields.h"
#include "support/TestSupport.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace cPrintPatternRecords;
using TestSupport::S;

namespace {
// Turns the whole table into one text, a line per row in rowid order, so that comparing two such
// texts reveals a changed, added or lost row.
QString Table(const cDatabase &db)
{
    QStringList rows;
    for (cRecordset rs = db.OpenRecordset(S("SELECT * FROM 一覧表マスタ ORDER BY rowid")); !rs.Eof(); rs.MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs.FieldCount(); ++i)
            f << rs.Text(rs.FieldName(i));
        rows << f.join(u'|');
    }
    return rows.join(u'\n');
}

// Sets only the two captions that rename line and station items. The other settings keep their
// defaults, and tests that need WalkMode or BCodeMode set them on their own copy.
ListReportContext Context()
{
    ListReportContext c;
    c.TrainCaption = S("路線");
    c.StationCaption = S("最寄駅");
    return c;
}

// The four texts are field name, caption, width and position. The two items differ in each of
// them, so a mix-up between stored lists would show.
const QList<ListPrintItem> kItems{{S("物件番号"), S("番号"), S("20"), S("左寄せ")},
                                  {S("価格"), S("価格"), S("30"), S("右寄せ")}};
} // namespace

TEST(PatternRecords, SaveAddRenameDeleteWithinTheGroup)
{
    cDatabase db(MainDb::Acquire());
    // Emptied first so that patterns the database may start with do not appear in the lists or
    // take up numbers.
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    // A Group is code, kind, paper mode, whereas LoadPatternList takes code, paper mode, kind. For
    // this group the call therefore reads (0, 0, 2).
    const Group land{0, 2, 0};
    // An empty group still lists one entry, デフォルト with number 0, although no row is stored.
    // HighestPattern looks at the stored rows and has no value then.
    EXPECT_EQ(cListPatterns::LoadPatternList(db, 0, 0, 2), (QList<cListPatterns::Entry>{{S("デフォルト"), 0}}));
    EXPECT_FALSE(HighestPattern(db, land));
    SavePattern(db, land, 0, S("標準"), kItems);
    EXPECT_EQ(cListPatterns::LoadPatternList(db, 0, 0, 2), (QList<cListPatterns::Entry>{{S("標準"), 0}}));
    const auto loaded = LoadPattern(db, land, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->items, kItems);
    EXPECT_EQ(loaded->paper, 0);

    // A save of an existing row keeps its key and name.
    SavePattern(db, land, 0, S("別名"), {kItems[1]});
    // The item list is replaced as a whole, from two items to one. The new name 別名 passed with the
    // save is ignored.
    EXPECT_EQ(LoadPattern(db, land, 0)->items, QList<ListPrintItem>{kItems[1]});
    EXPECT_EQ(cListPatterns::LoadPatternList(db, 0, 0, 2).first().name, S("標準"));

    // Moves the only pattern from 0 to 7, so the next test can tell "highest plus one" from
    // "number of rows": the added pattern gets 8, not 1.
    db.Execute(S("UPDATE 一覧表マスタ SET パターン=7"));
    EXPECT_TRUE(AddPattern(db, land, S("詳細"), kItems));
    EXPECT_EQ(*HighestPattern(db, land), 8);
    // A name already in the group is refused and the result is false. The same name is accepted
    // for another paper mode or another kind, because each group has its own names.
    EXPECT_FALSE(AddPattern(db, land, S("詳細"), kItems));
    EXPECT_TRUE(AddPattern(db, {0, 2, 1}, S("詳細"), kItems));
    EXPECT_TRUE(AddPattern(db, {0, 3, 0}, S("詳細"), kItems));
    EXPECT_TRUE(AddPattern(db, land, S("詳細 "), kItems)) << "names are compared as stored";

    // Renaming, unlike adding, accepts a name the group already has. Patterns 7 and 8 then both
    // read 標準 and only the number tells them apart, so callers must identify a pattern by its
    // number.
    RenamePattern(db, land, 8, S("標準"));
    EXPECT_EQ(cListPatterns::LoadPatternList(db, 0, 0, 2),
              (QList<cListPatterns::Entry>{{S("標準"), 7}, {S("標準"), 8}, {S("詳細 "), 9}}));
    DeletePattern(db, land, 7);
    // Deleting a number that is not stored does nothing and raises no error. Patterns 8 and 9
    // remain.
    DeletePattern(db, land, 42);
    EXPECT_EQ(cListPatterns::LoadPatternList(db, 0, 0, 2).size(), 2);
    // The broker lists have no kind: a save writes -1.
    SavePattern(db, {6, 3, 0}, 0, S("業者"), kItems);
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM 一覧表マスタ WHERE 区分=6")).toInt(), -1);
    // Loading ignores the kind for this code as well: the pattern saved with kind 3 is found with
    // kind 0.
    EXPECT_TRUE(LoadPattern(db, {6, 0, 0}, 0));
}

TEST(PatternRecords, AFailedWriteLeavesTheTableAsItWas)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    const Group g{0, 5, 1};
    SavePattern(db, g, 0, S("標準"), kItems);
    const QString before = Table(db);
    // The hook is shared by all writes of these records, so it makes each of the five calls below
    // fail. They cover replacing a row, inserting one, adding, renaming and deleting.
    WriteHook() = [] { throw TvError(3000, S("書込失敗")); };
    // EXPECT instead of ASSERT matters here: an ASSERT that failed would leave the test before the
    // hook is reset.
    EXPECT_THROW(SavePattern(db, g, 0, S("標準"), {}), TvError);
    EXPECT_THROW(SavePattern(db, g, 3, S("新規"), kItems), TvError);
    EXPECT_THROW(AddPattern(db, g, S("追加"), kItems), TvError);
    EXPECT_THROW(RenamePattern(db, g, 0, S("改名")), TvError);
    EXPECT_THROW(DeletePattern(db, g, 0), TvError);
    // Must be cleared before the test ends, or writes in later tests of the same run would throw
    // too.
    WriteHook() = nullptr;
    EXPECT_EQ(Table(db), before);
}

TEST(PatternRecords, ShortListsRaiseAndEmptyPatternsLoadEmpty)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    db.Execute(S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
                 "設定項目幅, 設定項目位置) VALUES (0, 0, 0, 1, 'a', 'x,y', 'X', '1,2', 'p,q'), "
                 "(0, 0, 0, 2, 'b', '', '', '', ''), (0, 0, 0, 3, 'c', 'x', 'X,Y', '1,2', 'p,q')"));
    // The field names set the number of items, and the other lists must be at least as long.
    // Pattern 1 has two names but one caption and raises an error, while pattern 3 has one name
    // and its surplus captions, widths and positions are ignored.
    EXPECT_THROW(LoadPattern(db, {0, 0, 0}, 1), TvError);
    // An empty name list gives no items, not one item with an empty name.
    EXPECT_TRUE(LoadPattern(db, {0, 0, 0}, 2)->items.isEmpty());
    EXPECT_EQ(LoadPattern(db, {0, 0, 0}, 3)->items, (QList<ListPrintItem>{{S("x"), S("X"), S("1"), S("p")}}));
}

TEST(PatternRecords, ShownAndStoredNames)
{
    // The pairs below show two sorts of renaming. Line and station names take the configured
    // caption and keep their trailing number, as 沿線2 becomes 路線2. Floor and building area change
    // only for kind 1, so 地上階 keeps its name for kind 0.
    ListReportContext c = Context();
    struct
    {
        const char *stored;
        int kind;
        const char *shown;
    } names[] = {{"沿線", 0, "路線"},
                 {"沿線2", 0, "路線2"},
                 {"駅名3", 3, "最寄駅3"},
                 {"地上階", 1, "所在階"},
                 {"地上階", 0, "地上階"},
                 {"建物面積", 1, "専有面積"},
                 {"建物面積(坪)", 1, "専有面積(坪)"},
                 {"物件コード", 0, "物件番号"},
                 {"価格", 1, "価格"}};
    for (const auto &n : names)
        EXPECT_EQ(ShownName(S(n.stored), n.kind, c), S(n.shown)) << n.stored;
    for (const char *shown : {"路線", "路線3", "最寄駅2", "所在階", "専有面積", "専有面積(坪)"})
        EXPECT_NE(StoredName(S(shown), c), S(shown)) << shown;
    EXPECT_EQ(StoredName(S("路線2"), c), S("沿線2"));
    EXPECT_EQ(StoredName(S("所在階"), c), S("地上階"));
    // The way back is not complete: 物件コード is shown as 物件番号, but 物件番号 is returned unchanged, since
    // it is also a stored name in its own right.
    EXPECT_EQ(StoredName(S("物件番号"), c), S("物件番号"));
    c.BCodeMode = 1;
    // With BCodeMode 1 the code keeps its own name and can stand beside 物件番号.
    EXPECT_EQ(ShownName(S("物件コード"), 0, c), S("物件コード"));
    // Without railway and station captions in the settings the items keep their own names.
    const ListReportContext unset;
    EXPECT_EQ(ShownName(S("沿線2"), 0, unset), S("沿線2"));
    EXPECT_EQ(StoredName(S("駅名3"), unset), S("駅名3"));
    // The serial number 通し番号 is no column of the list; it is added at the end of the offered
    // items.
    EXPECT_EQ(mPrintFields::OfferedItems({S("沿線"), S("駅名2")}, 0, 5, unset),
              (QStringList{S("沿線"), S("駅名2"), S("通し番号")}));
}

TEST(PrintFields, OfferedItemsByFormatAndKind)
{
    cDatabase db(MainDb::Acquire());
    const ListReportContext c = Context();
    const QStringList land = mPrintFields::FillFieldList(db, 0, 2, c);
    EXPECT_EQ(land.last(), S("通し番号"));
    EXPECT_TRUE(land.contains(S("坪単価")));
    for (const char *absent : {"建物面積", "間取", "地上階", "消費税", "物件コード", "沿線番号"})
        EXPECT_FALSE(land.contains(S(absent))) << absent;
    EXPECT_TRUE(land.contains(S("路線")));
    const qsizetype feature = land.indexOf(S("特色"));
    // Has to stop the test: an index of -1 would make the lookups below start from the front of
    // the list and compare unrelated items.
    ASSERT_GE(feature, 0);
    EXPECT_EQ(land.mid(feature + 1, 2), (QStringList{S("原紙有無"), S("間取1有無")}));
    // The named marks are 28: every image slot.
    EXPECT_EQ(land[feature + 28], S("動画有無"));
    // 住所 is placed directly behind 住所2, the second of the two parts it is joined from.
    EXPECT_EQ(land[land.indexOf(S("住所2")) + 1], S("住所"));

    const QStringList mansion = mPrintFields::FillFieldList(db, 0, 1, c);
    // Kind 1 offers the renamed items in place of the originals, so 所在階 is present exactly where
    // 地上階 is absent. Land-related items are dropped altogether.
    for (const char *present : {"所在階", "専有面積", "専有面積(坪)"})
        EXPECT_TRUE(mansion.contains(S(present))) << present;
    for (const char *absent : {"地上階", "建物面積", "土地面積", "私道面積", "借地期限(年/月)", "接道種別1"})
        EXPECT_FALSE(mansion.contains(S(absent))) << absent;
    // A second call with the same arguments gives the same list, so nothing is carried over or
    // appended from the call before.
    EXPECT_EQ(mPrintFields::FillFieldList(db, 0, 1, c), mansion);

    const QStringList listing = mPrintFields::FillFieldList(db, 6, 0, c);
    const QStringList client = mPrintFields::FillFieldList(db, 7, 0, c);
    // Both broker lists use different columns: the four counts by class belong to code 6 only and
    // stand just before the serial number.
    EXPECT_EQ(listing.mid(listing.size() - 5),
              (QStringList{S("通常"), S("商談中"), S("成約"), S("売止め"), S("通し番号")}));
    for (const char *absent : {"通常", "商談中", "成約", "売止め", "備考", "評価点", "自宅住所"})
        EXPECT_FALSE(client.contains(S(absent))) << absent;
    EXPECT_TRUE(client.contains(S("業者名")));

    ListReportContext walking = c;
    walking.WalkMode = 1;
    walking.BCodeMode = 1;
    const QStringList rules = mPrintFields::OfferedItems(
        {S("Expr1000"), S("a_Expr"), S("徒歩"), S("物件コード"), S("沿線3"), S("備考")}, 0, 5, walking);
    // Names containing Expr are dropped wherever it stands in the name. 徒歩 goes because of
    // WalkMode 1 and 物件コード stays as it is because of BCodeMode 1. 備考 stays for a property list,
    // although the list for code 7 does not offer it.
    EXPECT_EQ(rules, (QStringList{S("物件コード"), S("路線3"), S("備考"), S("通し番号")}));
}

TEST(PrintFields, FactoryPatternsOfANewDatabase)
{
    {
        // Declared before the database handle and the query, so it is destroyed after them; a Qt
        // connection should not be closed while queries on it still live.
        cConnection conn(S(":memory:"), false);
        QSqlDatabase db = conn.Db();
        for (const char *table : {"一覧表初期マスタ", "一覧表マスタ"})
            QSqlQuery(db).exec(S("CREATE TABLE ") + S(table) +
                               S(" (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
                                 "設定項目幅, 設定項目位置)"));
        // Both tables have to exist by now, since the seeding fills the factory table and the
        // office's own table.
        SeedFactoryPatterns(conn);
        QSqlQuery q(db);
        q.exec(S("SELECT COUNT(*), SUM(パターン) FROM 一覧表初期マスタ"));
        ASSERT_TRUE(q.next());
        // Three list codes with 6 kinds and 2 paper modes make 36, and two broker lists with 2
        // paper modes make 4, so 40 rows. The sum of 0 in the next check means the factory
        // patterns are numbered 0.
        EXPECT_EQ(q.value(0).toInt(), 3 * 6 * 2 + 2 * 2);
        EXPECT_EQ(q.value(1).toInt(), 0);
        q.exec(S("SELECT 設定項目, 設定項目幅 FROM 一覧表初期マスタ WHERE 区分=1 AND 種別=5 AND 印刷モード=-1"));
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toString().startsWith(S("物件番号,種目,沿線,駅名")));
        EXPECT_TRUE(q.value(1).toString().startsWith(S("16,31")));
        // Every list fits the printable width of A4 landscape.
        q.exec(S("SELECT 設定項目幅 FROM 一覧表初期マスタ"));
        while (q.next()) {
            int sum = 0;
            for (const QString &w : q.value(0).toString().split(u','))
                sum += w.toInt();
            EXPECT_LE(sum, 277) << q.value(0).toString().toStdString();
        }
        // The office's own default pattern of each group is a copy of the factory pattern.
        q.exec(S(
            "SELECT COUNT(*) FROM 一覧表マスタ m JOIN 一覧表初期マスタ f ON m.区分=f.区分 AND "
            "m.印刷モード=f.印刷モード AND m.設定項目幅=f.設定項目幅 AND (m.種別=f.種別 OR (m.区分>=6 AND m.種別=-1)) "
            "WHERE m.パターン=0 AND m.パターン名='デフォルト'"));
        ASSERT_TRUE(q.next());
        // The same 40 again: a missing copy would lower the count. The kind may differ from 区分 6
        // upward, because the office's table stores -1 there.
        EXPECT_EQ(q.value(0).toInt(), 3 * 6 * 2 + 2 * 2);
    }
}
