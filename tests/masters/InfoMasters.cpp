// The settings window's masters: kind names, the special-selection and feature lists saved into their tables,
// the carrying of a save into every stored code, the duplicate-check lists and the feature icons.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/mItemStruct.h"
#include "masters/cInfoMasters.h"
#include "masters/cInfoSave.h"
#include "masters/cInfoSettings.h"
#include "masters/mCodeRewrite.h"
#include "masters/mEstRail.h"
#include "masters/support/InfoFakes.h"
#include "masters/support/MastersFixture.h"
#include "support/OtherComputer.h"
#include "support/ShippedMasters.h"
#include "support/SqliteFaults.h"

#include <QDir>
#include <QImageWriter>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace MastersTest;
using TestSupport::AppDir;
using TestSupport::ReadBytes;
using TestSupport::SameList;
using TestSupport::WriteBytes;

namespace {

// A stored code has 200 digits, one for each list position, so the default is the code of a
// property with nothing chosen.
QString Zeros(int n = 200)
{
    return QString(n, u'0');
}

// Pads the given digits with zeros to 200 places: Code("101") is 101 followed by 197 zeros. Tests
// can then name only the positions they care about.
QString Code(const char *head)
{
    return (QString::fromLatin1(head) + Zeros()).left(200);
}

// A list of named entries keyed "0", "1", ... in this order.
cItemStructPtr Model(const QList<QStringList> &lists)
{
    auto m = std::make_shared<cItemStruct>();
    for (int n = 0; n < lists.size(); ++n) {
        const cGroupItemPtr g = m->GroupItems()->Add(QString::number(n), QString());
        g->SetNumber(n);
        // Key, number and order all start as the entry's position. In the list A, B, C the entry C
        // has 2 for each, which is also its index in a stored code.
        for (int i = 0; i < lists[n].size(); ++i) {
            const cSubItemPtr e = g->SubItems()->Add(QString::number(i), lists[n][i]);
            e->SetNumber(i);
            e->SetOrder(i);
        }
    }
    return m;
}

// The edited model as a save leaves it: the named entries taken out, the rest in the given order.
cItemStructPtr Edited(const cItemStructPtr &loaded, int list, const QStringList &order)
{
    cItemStructPtr m;
    // The edits go into a copy, because cCodeMap needs the loaded list beside the edited one to
    // see where each entry went.
    mItemStruct::CopyItemStruct(loaded, m);
    const cSubItemsPtr items = cInfoMasters::List(m, QString::number(list))->SubItems();
    for (const cSubItemPtr &e : items->NewEnum()) {
        // An entry missing from order is removed, and any other takes its index there. With A to E
        // loaded and the order A, C, E, the entries B and D go, C gets order 1 and E order 2.
        const qsizetype at = order.indexOf(e->Name());
        if (at < 0)
            items->Remove(e->Key());
        else
            e->SetOrder(qint32(at));
    }
    items->Replace(1);
    return m;
}

// The ASSERT ends only this helper when it fails, and the calling test runs on. The folder is made
// first, since the image writer does not create it. One plain colour for each file lets tests tell
// the icons apart by their bytes.
void WriteIcon(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(colour);
    QImageWriter w(path, "ico");
    ASSERT_TRUE(w.write(img)) << path.toStdString();
}

class InfoMasters : public ::testing::Test
{
protected:
    cDatabase db = Db();
    cInfoMasters m;

    void SetUp() override
    {
        // Several tests compare a whole master table, so the seeded rows have to be the only ones
        // in it.
        TestSupport::ClearShippedMasters(db);
        // The suffix here matches the data set number given to SetContext below. The test of
        // deleted special selections fills tables ending in 1 and expects the save to find them.
        Schema::CreateDataSetTables(*db.Connection(), S("1"));
        m.SetContext(1, AppDir());
    }

    // Number and order are both the index in names, so digit i of a code belongs to names[i]. Each
    // entry gets its own page name, which shows whether a page stays with its entry when the
    // numbers change.
    void SeedTokusen(int list, const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES "
                         "(?, ?, ?, ?, -1, ?)"),
                       {list, i, names[i], S("page%1").arg(i), i});
    }
    void SeedTokusyoku(int kind, const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i)
            db.Execute(
                S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (?, ?, ?, 0, ?)"),
                {kind, i, names[i], i});
    }
    // The edit date is fixed in the past, so a test can tell whether a save stamped the row. Codes
    // are stored as given, and callers pad them with Code or Zeros.
    void Property(int number, int kind, const QString &tokusen, const QString &memo = QString(),
                  const QString &tokusyoku = Zeros(), const QString &names = QString())
    {
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 特選コード, メモ, 編集日, 特色コード, 特色) VALUES (?, ?, ?, ?, "
              "'2020/01/01 00:00:00', ?, ?)"),
            {number, kind, tokusen, memo, tokusyoku, names});
    }
    QString Field(const QString &column, int number)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text, and only
        // the property number is bound. A NULL and an empty column both compare equal to
        // QString().
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=?").arg(column), {number}).toString();
    }
    // Loads, lets edit change the model, saves and rewrites as the settings window's save does.
    void Save(const std::function<void()> &edit)
    {
        // A TvError becomes a test failure that shows its description and detail. The failure is
        // not fatal, so the checks after the call still run.
        try {
            save(edit);
        } catch (const TvError &e) {
            ADD_FAILURE() << e.Description().toStdString() << " / " << e.Detail().toStdString();
        }
    }
    // Runs the steps in a fixed order: load both lists, edit, store the lists, rewrite the codes
    // that depend on them, then write profiles and icons. The edit runs after the loads, so it has
    // to look up its entries itself. No transaction is opened here.
    void save(const std::function<void()> &edit)
    {
        m.LoadTokusenItems(db);
        m.LoadTokusyokuItems(db);
        edit();
        m.BeginSave();
        m.SaveTokusenItems(db);
        m.SaveTokusyokuItems(db);
        m.RewriteTokusenCodes(db);
        m.RewriteTokusyokuCodes(db);
        m.SaveTokusyokuIcons();
        // Both calls return what could not be written, so an empty result means every profile and
        // icon reached the disk.
        EXPECT_TRUE(mEstRail::WriteProfiles(m.PendingProfiles()).isEmpty());
        EXPECT_TRUE(m.WriteIcons().isEmpty());
        m.FinishSave();
    }
    // Looks an entry up by name in one list. FindItem gives nullptr for an unknown name, and
    // callers here use the result unchecked, so they must name an entry the list holds.
    cSubItemPtr Entry(const cItemStructPtr &model, int list, const char *name)
    {
        return cInfoMasters::List(model, QString::number(list))->SubItems()->FindItem(1, S(name), 0);
    }
    cSubItemsPtr Items(const cItemStructPtr &model, int list)
    {
        return cInfoMasters::List(model, QString::number(list))->SubItems();
    }
};

TEST_F(InfoMasters, KindNamesAreTrimmedAndOnlyExistingRowsWritten)
{
    db.Execute(S("DELETE FROM B_種別マスタ"));
    for (int i = 0; i < 4; ++i)
        db.Execute(S("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (?, ?)"), {i, S("種別%1").arg(i)});
    gKindTable.clear();
    for (int i = 0; i < 5; ++i)
        gKindTable << KindEntry{S("種別%1").arg(i), {}, {}};
    // Kind 4 now has a name neither in gKindTable nor in the database, where only kinds 0 to 3
    // have rows. That is why KindName(4) is empty after the load.
    gKindTable[4].種別.clear();
    m.LoadKindNames(db);
    EXPECT_EQ(m.KindName(0), S("種別0"));
    EXPECT_EQ(m.KindName(4), QString());
    EXPECT_FALSE(m.IsKindNamesChanged());
    m.SetKindName(0, S("  戸建て  "));
    // There is no row for kind 4 to update. The save must not insert one, so the count below stays
    // at 4.
    m.SetKindName(4, S("区分"));
    EXPECT_TRUE(m.IsKindNamesChanged());
    m.SaveKindNames(db);
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=0")).toString(), S("戸建て"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_種別マスタ")).toInt(), 4);
}

// A list the user changed is written whole: another computer's save of it since the window loaded it makes the
// check fail, so nothing is written; a list the user left as loaded takes no part.
TEST_F(InfoMasters, ListsAnotherComputerSavedSinceTheLoadFailTheCheck)
{
    cDatabase other = TestSupport::OtherComputer();
    SeedTokusen(0, {S("A"), S("B")});
    SeedTokusyoku(0, {S("眺望")});
    m.LoadTokusenItems(db);
    m.LoadTokusyokuItems(db);
    EXPECT_TRUE(m.StoredAsLoaded(db));
    other.Execute(S("UPDATE 特色マスタ SET 特色名称='南向き' WHERE 種別番号=0"));
    EXPECT_TRUE(m.StoredAsLoaded(db)); // the features were not changed here
    // The added entry makes this list a changed one, so from here on its stored rows are compared.
    // They are still as loaded, and the check passes until the other connection renames B.
    cInfoMasters::AddEntry(Items(m.Tokusen(), 0), S("C"), true);
    EXPECT_TRUE(m.StoredAsLoaded(db));
    other.Execute(S("UPDATE 特選マスタ SET 特選名称='B2' WHERE 特選名称='B'"));
    EXPECT_FALSE(m.StoredAsLoaded(db));
    // Loading again takes B2 as the loaded state, so the same edit now passes the check.
    m.LoadTokusenItems(db);
    cInfoMasters::AddEntry(Items(m.Tokusen(), 0), S("C"), true);
    EXPECT_TRUE(m.StoredAsLoaded(db));
}

TEST_F(InfoMasters, TokusenSaveRenumbersAndNamesNewPagesFreely)
{
    SeedTokusen(0, {S("A"), S("B"), S("C"), S("D"), S("E")});
    // Stored orders 1, 2, 5 in list 1 come back as 0, 1, 2.
    for (int i : {1, 2, 5})
        db.Execute(
            S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (1, ?, ?, "
              "'', 0, ?)"),
            {i, S("x%1").arg(i), i});
    // The name TOKUSEN4 is already used by a search condition. The new page for F must avoid it
    // even though the case differs, and F ends up with tokusen5.
    db.Execute(S("INSERT INTO 検索条件マスタ (物件モード, 番号, ファイル名) VALUES (-1, 1, 'TOKUSEN4')"));
    Save([&] {
        const cSubItemsPtr list = Items(m.Tokusen(), 0);
        cInfoMasters::DeleteEntry(list, Entry(m.Tokusen(), 0, "C"));
        cInfoMasters::AddEntry(list, S("F"), true);
        // Added and deleted before the save: never written.
        const cSubItemPtr gone = cInfoMasters::AddEntry(list, S("G"), true);
        cInfoMasters::DeleteEntry(list, gone);
        EXPECT_EQ(list->FindItem(1, S("G"), 0), nullptr);
    });
    QStringList rows;
    cRecordset rs = db.OpenRecordset(
        S("SELECT 切替フラグ, 特選No, 表示順番, 特選名称, ファイル名 FROM 特選マスタ ORDER BY 切替フラグ, 表示順番"));
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Text(S("切替フラグ")), rs.Text(S("特選No")), rs.Text(S("表示順番")),
                            rs.Text(S("特選名称")), rs.Text(S("ファイル名"))}
                    .join(u' ');
    // C is gone, so D moves from number 3 to 2 and E from 4 to 3, but each keeps its own page
    // name. Rows of list 1 end in a space because join still puts the separator before their empty
    // file name.
    EXPECT_TRUE(SameList(rows, {S("0 0 0 A page0"), S("0 1 1 B page1"), S("0 2 2 D page3"), S("0 3 3 E page4"),
                                S("0 4 4 F tokusen5"), S("1 0 0 x1 "), S("1 1 1 x2 "), S("1 2 2 x5 ")}));
}

TEST_F(InfoMasters, FlyerFlagsStopAtTwelveLiveFeatures)
{
    auto model = Model({{}});
    const cSubItemsPtr list = Items(model, 0);
    // Thirteen features are one more than the limit, so the last toggle below has to be refused.
    for (int i = 0; i < 13; ++i)
        cInfoMasters::AddEntry(list, S("f%1").arg(i), false);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(cInfoMasters::ToggleFlyer(list, list->Item(i + 1)));
    EXPECT_FALSE(cInfoMasters::ToggleFlyer(list, list->Item(13)));
    EXPECT_FALSE(list->Item(13)->Visible());
    // A deleted feature does not count; clearing one lets another be set.
    list->Item(1)->SetAction(5);
    EXPECT_TRUE(cInfoMasters::ToggleFlyer(list, list->Item(13)));
    EXPECT_TRUE(cInfoMasters::ToggleFlyer(list, list->Item(2)));
    // Entry 1 is deleted, which leaves 2 to 12 flagged, eleven in all. Entry 13 makes twelve, and
    // the second toggle of entry 2 clears it, so eleven remain.
    EXPECT_EQ(cInfoMasters::CountFlyer(list), 11);
    // The mark 、 separates the names in a property's feature list, so a name may not contain it
    // and gets the wide comma instead.
    EXPECT_EQ(cInfoMasters::FeatureName(S("駅近、角地")), S("駅近，角地"));
}

TEST_F(InfoMasters, CodesPatternsAndConditionsFollowTheList)
{
    const cItemStructPtr abcde = Model({{S("A"), S("B"), S("C"), S("D"), S("E")}});
    // A, C and E move from positions 0, 2 and 4 to 0, 1 and 2, while B and D have no new position.
    const mCodeRewrite::cCodeMap cut(Items(abcde, 0), Items(Edited(abcde, 0, {S("A"), S("C"), S("E")}), 0));
    QString removed;
    // In 11011 the digits of A, C and E are 1, 0 and 1, which gives 101 and zeros up to 200. B and
    // D were both set, so both names are reported as removed.
    EXPECT_EQ(cut.RewriteCode(S("11011"), &removed), Code("101"));
    EXPECT_EQ(removed, S("B・D"));
    // The pattern demands A and C and leaves E open, so it becomes 11 followed by #, the sign for
    // any one digit, up to 200 places.
    EXPECT_EQ(cut.RewriteConditions(S("(特選コード LIKE '1#1##')"), S("特選コード")),
              S("(特選コード LIKE '11") + QString(198, u'#') + S("')"));
    // The 0 for C moves from position 2 to 1, and E, until now covered by the star, gets a # of
    // its own. The condition on 特色コード stays, since only the named column is rewritten, and NOT is
    // kept.
    EXPECT_EQ(cut.RewriteConditions(S("A AND NOT 特選コード LIKE '##0*' OR 特色コード LIKE '1*'"), S("特選コード")),
              S("A AND NOT 特選コード LIKE '#0#*' OR 特色コード LIKE '1*'"));
    EXPECT_EQ(cut.RewriteConditions(S("種別=3"), S("特選コード")), S("種別=3"));

    const cItemStructPtr eight = Model({{S("1"), S("2"), S("3"), S("4"), S("5"), S("6"), S("7"), S("8")}});
    const mCodeRewrite::cCodeMap first(
        Items(eight, 0), Items(Edited(eight, 0, {S("2"), S("3"), S("4"), S("5"), S("6"), S("7"), S("8")}), 0));
    // Entry 1 loses its #, then 2 gives # and 3 gives 1. Entries 4 to 8 were covered by the star
    // and are written out as five #, with the star kept behind them.
    EXPECT_EQ(first.RewritePattern(S("##1*")), S("#1#####*"));
    const cItemStructPtr abc = Model({{S("A"), S("B"), S("C")}});
    EXPECT_EQ(
        mCodeRewrite::cCodeMap(Items(abc, 0), Items(Edited(abc, 0, {S("B"), S("C")}), 0)).RewritePattern(S("#0*")),
        S("0#*"));

    // Names are compared whole between the separators, so removing 駅近 leaves 駅近5分 alone.
    EXPECT_EQ(mCodeRewrite::RemoveFeatureNames(S("駅近5分、駅近、角地"), S("駅近")), S("駅近5分、角地"));
    // The names to remove are joined by ・. The star and the question mark are plain characters
    // here: a* removes only the name a*, and b? stays.
    EXPECT_EQ(mCodeRewrite::RemoveFeatureNames(S("a*、b?、c"), S("a*・c")), S("b?"));
}

TEST_F(InfoMasters, DeletedSpecialSelectionsLeaveNotesAndCloseUp)
{
    // The edit date is compared to the second below, so the clock has to stand still during the
    // save.
    Clock::Set(QDateTime(QDate(2025, 3, 4), QTime(9, 30)));
    SeedTokusen(0, {S("A"), S("B"), S("C"), S("D"), S("E")});
    SeedTokusen(1, {S("V"), S("W"), S("X"), S("Y"), S("Z")});
    // Both properties hold the same code but belong to different lists: kind 0 uses list 0, which
    // loses B and D, and kind 4 uses list 1, which does not change.
    Property(1, 0, Code("11011"), S("角地"));
    Property(2, 4, Code("11011"));
    db.Execute(
        S("INSERT INTO B_顧客希望管理1 (顧客番号, 希望番号, 物件種別, 特選コード) VALUES (7, 2, 1, ?), (8, 1, 1, ?)"),
        {Code("01"), Code("01")});
    // The schema keeps one customer table; a data set with its own is noted in its own.
    db.Execute(S("CREATE TABLE 顧客マスタ1 (顧客番号 INTEGER, メモ TEXT)"));
    db.Execute(S("INSERT INTO 顧客マスタ1 (顧客番号, メモ) VALUES (7, '要連絡')"));
    // The row for B goes with its entry, the one for E follows it from number 4 to 2, and the row
    // of list 1 stays, which leaves "0 2" and "1 1".
    db.Execute(S("INSERT INTO 駅別一覧表示マスタ (切替フラグ, 特選No) VALUES (0, 1), (0, 4), (1, 1)"));
    db.Execute(S("INSERT INTO 検索条件マスタ1 (物件モード, 番号, 検索SQL) VALUES (-1, 3, '種別=0 AND 特選コード LIKE "
                 "''1#1##'''), (-1, 4, '種別=3 AND 特選コード LIKE ''1#1##'''), (-1, 5, '種別=1 AND 特選コード LIKE "
                 "''#1*''')"));
    const QString find = AppDir() + S("B_system/find1/");
    QDir().mkpath(find);
    WriteBytes(find + S("b3.ini"), "[Items]\r\nTokusen=0100000000\r\n");
    WriteBytes(find + S("b5.ini"), "[Items]\r\nOther=1\r\n");
    Save([&] {
        cInfoMasters::DeleteEntry(Items(m.Tokusen(), 0), Entry(m.Tokusen(), 0, "B"));
        cInfoMasters::DeleteEntry(Items(m.Tokusen(), 0), Entry(m.Tokusen(), 0, "D"));
    });
    EXPECT_EQ(Field(S("特選コード"), 1), Code("101"));
    EXPECT_EQ(Field(S("メモ"), 1), S("角地、特選削除：B・D"));
    EXPECT_EQ(Field(S("編集日"), 1), S("2025/03/04 09:30:00"));
    EXPECT_EQ(Field(S("特選コード"), 2), Code("11011")); // list 1 kept its entries
    EXPECT_EQ(Field(S("編集日"), 2), S("2020/01/01 00:00:00"));
    // The note names the wish it came from and only the selection that was set there. D was
    // deleted too, but this wish did not ask for it.
    EXPECT_EQ(db.Scalar(S("SELECT メモ FROM 顧客マスタ1 WHERE 顧客番号=7")).toString(),
              S("要連絡、【第2希望】特選削除：B"));
    // Customer 8 has no row in 顧客マスタ1 that could take a note, yet the wish is rewritten all the
    // same. B was its only 1, so zeros remain.
    EXPECT_EQ(db.Scalar(S("SELECT 特選コード FROM B_顧客希望管理1 WHERE 顧客番号=8")).toString(), Zeros());
    QStringList station;
    cRecordset rs = db.OpenRecordset(S("SELECT 切替フラグ, 特選No FROM 駅別一覧表示マスタ ORDER BY rowid"));
    for (; !rs.Eof(); rs.MoveNext())
        station << rs.Text(S("切替フラグ")) + u' ' + rs.Text(S("特選No"));
    EXPECT_TRUE(SameList(station, {S("0 2"), S("1 1")}));
    EXPECT_EQ(db.Scalar(S("SELECT 検索SQL FROM 検索条件マスタ1 WHERE 番号=3")).toString(),
              S("種別=0 AND 特選コード LIKE '11") + QString(198, u'#') + u'\'');
    // The positions of list 1 stand as they were, but the five-place pattern is still filled up
    // with # to 200 places.
    EXPECT_EQ(db.Scalar(S("SELECT 検索SQL FROM 検索条件マスタ1 WHERE 番号=4")).toString(),
              S("種別=3 AND 特選コード LIKE '1#1") + QString(197, u'#') + u'\''); // list 1 as it was
    // The profile held ten digits with only B set. The rewritten value has the full 200 digits,
    // all zero.
    EXPECT_EQ(ReadBytes(find + S("b3.ini")), QByteArray("[Items]\r\nTokusen=") + Zeros().toLatin1() + "\r\n");
    EXPECT_EQ(ReadBytes(find + S("b5.ini")), QByteArray("[Items]\r\nOther=1\r\n"));
    // Condition 4 has no profile on disk, and the save must not create one.
    EXPECT_FALSE(QFile::exists(AppDir() + S("B_system/find1/b4.ini")));
    Clock::Reset();
}

TEST_F(InfoMasters, MovesSwapPositionsWithoutNotes)
{
    SeedTokusen(0, {S("A"), S("B"), S("C"), S("D")});
    Property(1, 0, Code("0100"));
    Save([&] {
        // Both entries need a new order, or B and C would claim the same position. The digit set
        // for B then moves from position 1 to 2, so 0100 becomes 0010.
        Entry(m.Tokusen(), 0, "B")->SetOrder(2);
        Entry(m.Tokusen(), 0, "B")->SetAction(1);
        Entry(m.Tokusen(), 0, "C")->SetOrder(1);
        Entry(m.Tokusen(), 0, "C")->SetAction(1);
    });
    EXPECT_EQ(Field(S("特選コード"), 1), Code("0010"));
    EXPECT_EQ(Field(S("メモ"), 1), QString());
    // A move takes nothing away from the property, so neither the memo nor the edit date changes
    // although the code was rewritten.
    EXPECT_EQ(Field(S("編集日"), 1), S("2020/01/01 00:00:00"));
}

TEST_F(InfoMasters, DeletedFeatureLeavesTheNameListByWholeName)
{
    // 駅近 is also the beginning of 駅近5分, so a removal by plain text search would damage the second
    // name.
    SeedTokusyoku(2, {S("駅近"), S("駅近5分"), S("角地")});
    // A kind nobody opened is written again too: its orders 3 and 7 become 0 and 1.
    for (int order : {3, 7})
        db.Execute(
            S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (4, ?, ?, -1, ?)"),
            {order, S("x%1").arg(order), order});
    Property(1, 2, Zeros(), QString(), Code("111"), S("駅近5分、駅近、角地"));
    Save([&] {
        cInfoMasters::DeleteEntry(Items(m.Tokusyoku(), 2), Entry(m.Tokusyoku(), 2, "駅近"));
        // The count leaves the deleted feature out at once, before anything is saved.
        EXPECT_EQ(m.ValidCount(5, 2), 2);
    });
    EXPECT_EQ(Field(S("特色コード"), 1), Code("11"));
    EXPECT_EQ(Field(S("特色"), 1), S("駅近5分、角地"));
    // The memo was empty, so the note starts without the separator 、.
    EXPECT_EQ(Field(S("メモ"), 1), S("特色削除：駅近"));
    // The inner SELECT sorts the rows first, so the joined text shows the names in display order.
    EXPECT_EQ(db.Scalar(S("SELECT group_concat(特色名称, ',') FROM (SELECT 特色名称 FROM 特色マスタ WHERE 種別番号=2 "
                          "ORDER BY 表示順番)"))
                  .toString(),
              S("駅近5分,角地"));
    EXPECT_EQ(
        db.Scalar(S("SELECT group_concat(特色No||'/'||表示順番||'/'||チラシ表示, ',') FROM (SELECT * FROM 特色マスタ "
                    "WHERE 種別番号=4 ORDER BY 表示順番)"))
            .toString(),
        S("0/0/-1,1/1/-1"));
}

TEST_F(InfoMasters, DuplicateListsLoseHiddenFields)
{
    // The cases cover empty parts and a trailing separator, which go even when no name matches.
    // The half-width ﾊﾞｽ and the Latin words are different names and stay.
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"物件コード|バス|価格|徒歩2|", "価格"},
        {"価格|面積", "価格|面積"},
        {"物件コード", ""},
        {"価格||面積|", "価格|面積"},
        {"|ﾊﾞｽ|BUKKEN", "ﾊﾞｽ|BUKKEN"},
        {"車3|Bus|車", "Bus"},
    };
    for (const auto &c : cases) {
        QString list = S(c.in);
        cInfoSave::RemoveListEntry(list, S("物件コード"), S("|"));
        // Each call changes list in place, so the nine names are taken out one after another from
        // what the calls before them left.
        for (const char *f : {"バス", "徒歩", "車", "バス2", "徒歩2", "車2", "バス3", "徒歩3", "車3"})
            cInfoSave::RemoveListEntry(list, S(f), S("|"));
        EXPECT_EQ(list, S(c.out)) << c.in;
    }
    // Upper and lower case count as equal here, and every match goes, not just the first.
    QString mixed = S("Abc|x|ABC");
    cInfoSave::RemoveListEntry(mixed, S("abc"), S("|"));
    EXPECT_EQ(mixed, S("x"));

    db.Execute(
        S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 2, '物件コード|バス|価格|徒歩2|'), (0, 0, "
          "'物件コード|バス'), (1, 3, '徒歩|面積')"));
    const auto lists = [&] {
        QStringList out;
        cRecordset rs = db.OpenRecordset(S("SELECT 重複項目 FROM 重複処理マスタ ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("重複項目"));
        return out;
    };
    // With both switches off the rows are not even tidied: the first one keeps its trailing
    // separator.
    cInfoSave::AdjustDuplicateFieldLists(db, false, false);
    EXPECT_TRUE(SameList(lists(), {S("物件コード|バス|価格|徒歩2|"), S("物件コード|バス"), S("徒歩|面積")}));
    cInfoSave::AdjustDuplicateFieldLists(db, true, true);
    // Only the rows with modes 2 and 3 lose fields. The row with mode 0 keeps 物件コード and バス
    // although both switches are on.
    EXPECT_TRUE(SameList(lists(), {S("価格"), S("物件コード|バス"), S("面積")}));
}

TEST_F(InfoMasters, IconsFollowTheirFeaturesWithBackups)
{
    const QString icons = AppDir() + S("B_Icon/");
    WriteIcon(icons + S("k0.ico"), Qt::red);
    // The number in the file name is the feature's number, so a, b and d have icons and c, number
    // 2, has none.
    WriteIcon(icons + S("k1.ico"), Qt::blue);
    WriteIcon(icons + S("k3.ico"), Qt::green);
    WriteIcon(AppDir() + S("pick/new.ico"), Qt::yellow);
    // An outside icon with the execute bits: its copy in takes the program's own file mode.
    ASSERT_TRUE(QFile::setPermissions(AppDir() + S("pick/new.ico"), QFileDevice::Permissions(0x7777)));
    // The bytes are read before the save, because the save renames or replaces these files.
    const QByteArray red = ReadBytes(icons + S("k0.ico")), blue = ReadBytes(icons + S("k1.ico")),
                     green = ReadBytes(icons + S("k3.ico")), yellow = ReadBytes(AppDir() + S("pick/new.ico"));
    SeedTokusyoku(0, {S("a"), S("b"), S("c"), S("d")});
    Clock::Set(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
    Save([&] {
        EXPECT_TRUE(m.IsStoredIconFile(icons + S("K3.ICO")));
        EXPECT_FALSE(m.IsStoredIconFile(AppDir() + S("pick/new.ico")));
        const cSubItemPtr a = Entry(m.Tokusyoku(), 0, "a"), b = Entry(m.Tokusyoku(), 0, "b");
        EXPECT_TRUE(a->Flags());
        EXPECT_FALSE(Entry(m.Tokusyoku(), 0, "c")->Flags());
        // a and b trade places, so k0 and k1 must trade names as well. Neither file can be renamed
        // straight onto the other without losing one.
        a->SetOrder(1);
        a->SetAction(1);
        b->SetOrder(0);
        b->SetAction(1);
        cInfoMasters::ChooseIcon(Entry(m.Tokusyoku(), 0, "d"), AppDir() + S("pick/new.ico"));
    });
    EXPECT_EQ(ReadBytes(icons + S("k0.ico")), blue);
    EXPECT_EQ(ReadBytes(icons + S("k1.ico")), red);
    EXPECT_EQ(ReadBytes(icons + S("k3.ico")), yellow);
    // umask can only be read by setting it, so it is set to 0 and put back at once. A newly
    // created file gets 0666 without the bits in the mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(icons + S("k3.ico")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    EXPECT_FALSE(QFile::exists(icons + S("k2.ico")));
    const QStringList temp = QDir(AppDir() + S("B_Temp")).entryList(QDir::Files);
    // Only the green icon was replaced, so it alone is backed up, under the time of the save. The
    // icons of a and b merely changed names and need no backup.
    EXPECT_TRUE(SameList(temp, {S("20240315093005_k3.ico")}));
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/20240315093005_k3.ico")), green);
    EXPECT_TRUE(SameList(QDir(icons).entryList(QDir::Files), {S("k0.ico"), S("k1.ico"), S("k3.ico")}));

    // Deleting a feature with a stored icon: a backup, and the file goes.
    Clock::Set(QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    Save([&] { cInfoMasters::DeleteEntry(Items(m.Tokusyoku(), 0), Entry(m.Tokusyoku(), 0, "b")); });
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/20240316080000_k0.ico")), blue);
    // With b gone from number 0, a moves from 1 to 0 and d from 3 to 2, and their icons follow. c
    // is now number 1 and still has none, so there is no k1.
    EXPECT_EQ(ReadBytes(icons + S("k0.ico")), red);
    EXPECT_EQ(ReadBytes(icons + S("k2.ico")), yellow);
    EXPECT_TRUE(SameList(QDir(icons).entryList(QDir::Files), {S("k0.ico"), S("k2.ico")}));

    // The last feature goes with its icon, through the window's save sequence (which writes the settings files
    // first, so their folder is there).
    QDir().mkpath(AppDir() + S("B_system"));
    cInfoSettings settings;
    settings.rights = true;
    settings.TakeProgramWide();
    InfoTest::Session session;
    m.LoadTokusenItems(db);
    m.LoadTokusyokuItems(db);
    cInfoMasters::DeleteEntry(Items(m.Tokusyoku(), 0), Entry(m.Tokusyoku(), 0, "d"));
    // Two empty railway models are equal, so the save has no railway change to carry out.
    cItemStructPtr rail = std::make_shared<cItemStruct>(), railLoaded = std::make_shared<cItemStruct>();
    EXPECT_FALSE(cInfoSave(settings, session, m).Run(rail, railLoaded, QString(), QString()).failed);
    EXPECT_TRUE(SameList(QDir(icons).entryList(QDir::Files), {S("k0.ico")}));
    // The clock has not moved since the previous deletion, so both backups carry the same time and
    // differ only in the icon's name.
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/20240316080000_k2.ico")), yellow);
    Clock::Reset();
}

// The whole save with the window's state: a failure inside the feature rewrite leaves every table, profile
// and icon as it was and the edits in place.
TEST_F(InfoMasters, FailedSaveLeavesEverythingAsItWas)
{
    const QString icons = AppDir() + S("B_Icon/");
    WriteIcon(icons + S("k0.ico"), Qt::red);
    WriteIcon(AppDir() + S("pick/new.ico"), Qt::yellow);
    SeedTokusen(0, {S("A"), S("B")});
    SeedTokusyoku(0, {S("a"), S("b"), S("c")});
    for (int i = 1; i <= 6; ++i)
        Property(i, 0, Code("11"), QString(), Code("111"), S("a、b、c"));
    db.Execute(S(
        "INSERT INTO 検索条件マスタ (物件モード, 番号, 検索SQL) VALUES (-1, 1, '種別=0 AND 特色コード LIKE ''#1*''')"));
    QDir().mkpath(AppDir() + S("B_system/find"));
    WriteBytes(AppDir() + S("B_system/find/b1.ini"), "[Items]\r\nTokusyoku=111\r\n");
    // Gathers tables, icons and the profile as text, so that one comparison before and after the
    // save covers them all.
    const auto state = [&] {
        QStringList out;
        for (const char *sql : {"SELECT group_concat(特選名称||特選No, ',') FROM 特選マスタ",
                                "SELECT group_concat(特色名称||特色No, ',') FROM 特色マスタ",
                                "SELECT group_concat(特選コード||特色コード||特色||メモ, ',') FROM B_物件"})
            out << db.Scalar(S(sql)).toString();
        out << QDir(icons).entryList(QDir::Files) << QString::fromLatin1(ReadBytes(icons + S("k0.ico")).toHex());
        out << QString::fromLatin1(ReadBytes(AppDir() + S("B_system/find/b1.ini")));
        return out;
    };
    const QStringList before = state();

    cInfoSettings settings;
    settings.rights = true;
    settings.TakeProgramWide();
    InfoTest::Session session;
    m.LoadTokusenItems(db);
    m.LoadTokusyokuItems(db);
    cInfoMasters::DeleteEntry(Items(m.Tokusen(), 0), Entry(m.Tokusen(), 0, "A"));
    cInfoMasters::DeleteEntry(Items(m.Tokusyoku(), 0), Entry(m.Tokusyoku(), 0, "a"));
    cInfoMasters::ChooseIcon(Entry(m.Tokusyoku(), 0, "c"), AppDir() + S("pick/new.ico"));
    // The feature rewrite of properties fails after some rows.
    db.Execute(
        S("CREATE TEMP TRIGGER fail_features BEFORE UPDATE OF 特色コード ON main.B_物件 WHEN NEW.物件番号>3 BEGIN "
          "SELECT RAISE(ABORT, 'disk full'); END"));
    cItemStructPtr rail = std::make_shared<cItemStruct>(), railLoaded = std::make_shared<cItemStruct>();
    cInfoSave save(settings, session, m);
    const cInfoSave::Result r = save.Run(rail, railLoaded, QString(), QString());
    EXPECT_TRUE(r.failed);
    // ABORT undoes only the statement that failed. The lists stored by earlier statements come
    // back only if the save rolls its whole transaction back.
    EXPECT_TRUE(SameList(state(), before));
    EXPECT_TRUE(QDir(icons).entryList({S("@@@*")}, QDir::Files).isEmpty());
    // The edits are still there: the save runs again once the fault is gone.
    EXPECT_EQ(Entry(m.Tokusen(), 0, "A")->Action(), 4);
    EXPECT_EQ(Entry(m.Tokusyoku(), 0, "c")->Using(), 2);
    db.Execute(S("DROP TRIGGER fail_features"));
    EXPECT_FALSE(save.Run(rail, railLoaded, QString(), QString()).failed);
    EXPECT_EQ(Field(S("特色"), 6), S("b、c"));
    EXPECT_EQ(Field(S("特選コード"), 6), Code("1"));
    // a's k0 is gone, b has no icon, and c moves from number 2 to 1, so the chosen icon is stored
    // as k1.
    EXPECT_TRUE(SameList(QDir(icons).entryList(QDir::Files), {S("k1.ico")}));
    EXPECT_EQ(ReadBytes(AppDir() + S("B_system/find/b1.ini")),
              QByteArray("[Items]\r\nTokusyoku=11") + Zeros(198).toLatin1() + "\r\n");
}

// The icons are written with the other files just before the commit. A backup that cannot be written, a rename that
// fails halfway, or a commit that fails after every icon and profile was written, each leave every table, icon,
// backup and profile as it was and the edits in place; the next save is whole.
TEST_F(InfoMasters, AnIconWriteOrCommitThatFailsLeavesEveryFileAsItWas)
{
    const QString icons = AppDir() + S("B_Icon/"), temp = AppDir() + S("B_Temp");
    WriteIcon(icons + S("k0.ico"), Qt::red);
    WriteIcon(icons + S("k1.ico"), Qt::blue);
    WriteIcon(AppDir() + S("pick/new.ico"), Qt::yellow);
    const QByteArray red = ReadBytes(icons + S("k0.ico")), blue = ReadBytes(icons + S("k1.ico")),
                     yellow = ReadBytes(AppDir() + S("pick/new.ico"));
    SeedTokusyoku(0, {S("a"), S("b"), S("c")});
    for (int i = 1; i <= 3; ++i)
        Property(i, 0, Code("0"), QString(), Code("111"), S("a、b、c"));
    db.Execute(S(
        "INSERT INTO 検索条件マスタ (物件モード, 番号, 検索SQL) VALUES (-1, 1, '種別=0 AND 特色コード LIKE ''#1*''')"));
    const QString profile = AppDir() + S("B_system/find/b1.ini");
    QDir().mkpath(AppDir() + S("B_system/find"));
    WriteBytes(profile, "[Items]\r\nTokusyoku=111\r\n");
    QDir().mkpath(temp);
    // Every file of both folders by name and bytes, the profile, and the tables.
    const auto folder = [](const QString &path) {
        // Subfolders are listed too, marked "dir", so a folder that one of the cases puts among
        // the icons takes part in the comparison. If the path is a plain file, the list is empty.
        QStringList out;
        for (const QFileInfo &f : QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            out << f.fileName() + u' ' + QString::fromLatin1(f.isFile() ? ReadBytes(f.filePath()).toHex() : "dir");
        return out;
    };
    const auto state = [&] {
        QStringList out = folder(icons) + folder(temp);
        out << QString::fromLatin1(ReadBytes(profile));
        for (const char *sql : {"SELECT group_concat(特色名称||特色No, ',') FROM 特色マスタ",
                                "SELECT group_concat(特色コード||特色, ',') FROM B_物件"})
            out << db.Scalar(S(sql)).toString();
        return out;
    };
    Clock::Set(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
    cInfoSettings settings;
    settings.rights = true;
    settings.TakeProgramWide();
    InfoTest::Session session;
    m.LoadTokusenItems(db);
    m.LoadTokusyokuItems(db);
    // a goes with its icon (a backup, k0 set aside), b becomes number 0 (k1 to k0), c takes a first icon (as k1).
    cInfoMasters::DeleteEntry(Items(m.Tokusyoku(), 0), Entry(m.Tokusyoku(), 0, "a"));
    cInfoMasters::ChooseIcon(Entry(m.Tokusyoku(), 0, "c"), AppDir() + S("pick/new.ico"));
    cItemStructPtr rail = std::make_shared<cItemStruct>(), railLoaded = std::make_shared<cItemStruct>();
    cInfoSave save(settings, session, m);

    struct Case
    {
        const char *name;
        std::function<void()> breakIt, mendIt;
        // Otherwise this is the one path the save must report as not written.
        QString unwritten; // empty: the commit fails
    };
    // Declared outside the cases because one function creates the object and another one uses and
    // destroys it.
    std::unique_ptr<TestSupport::SqliteFaults> faults;
    const QList<Case> cases = {
        {"the backup's folder a plain file",
         [&] {
             // A plain file takes the folder's name, so no backup can be created below it.
             QDir(temp).removeRecursively();
             WriteBytes(temp, "plain");
         },
         [&] {
             QFile::remove(temp);
             QDir().mkpath(temp);
         },
         temp + S("/20240315093005_k0.ico")},
        // b's icon cannot step aside once a's has: a's goes back.
        {"a rename halfway", [&] { QDir().mkpath(icons + S("@@@old_k1.ico")); },
         [&] { QDir(icons + S("@@@old_k1.ico")).removeRecursively(); }, icons + S("@@@old_k1.ico")},
        // The disk fills once the last statement has run, as the profile is written: the icons follow, then the
        // commit fails.
        {"the commit",
         [&] {
             faults = std::make_unique<TestSupport::SqliteFaults>(S("B_db/Q7KapDB.db"));
             MainDb::CloseConnection(); // the save's handle opens through the faults
             IniFile::SetBeforeReplaceHook([&](const QString &path) {
                 if (path == profile)
                     faults->DiskFull(true);
                 return true;
             });
         },
         [&] {
             // The hook uses faults, so it goes first. The connection that was opened through the
             // faults is closed before they are destroyed, and the next save opens a new one.
             IniFile::SetBeforeReplaceHook({});
             faults->DiskFull(false);
             MainDb::CloseConnection();
             faults.reset();
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        // Taken after breakIt and before mendIt, so the obstacle itself is in both states and only
        // what the save left behind can differ.
        const QStringList before = state();
        // The same save object and the same edits serve every case, with no reload between them.
        // Each case therefore also shows that the one before it left the edits usable.
        const cInfoSave::Result r = save.Run(rail, railLoaded, QString(), QString());
        const QStringList after = state();
        c.mendIt();
        EXPECT_TRUE(SameList(after, before));
        // failed is set only when the commit fails. A file that cannot be written leaves it false
        // and is named in notWritten instead.
        EXPECT_EQ(r.failed, c.unwritten.isEmpty()) << r.description.toStdString();
        EXPECT_TRUE(SameList(r.notWritten, c.unwritten.isEmpty() ? QStringList() : QStringList{c.unwritten}));
        EXPECT_EQ(Entry(m.Tokusyoku(), 0, "a")->Action(), 4);
        EXPECT_EQ(Entry(m.Tokusyoku(), 0, "c")->Using(), 2);
    }
    const cInfoSave::Result r = save.Run(rail, railLoaded, QString(), QString());
    EXPECT_TRUE(!r.failed && r.notWritten.isEmpty());
    EXPECT_TRUE(SameList(QDir(icons).entryList(QDir::Files), {S("k0.ico"), S("k1.ico")}));
    // b is now number 0, so its blue icon is k0. c is number 1 with the chosen yellow one, and a's
    // red icon exists only as the backup.
    EXPECT_EQ(ReadBytes(icons + S("k0.ico")), blue);
    EXPECT_EQ(ReadBytes(icons + S("k1.ico")), yellow);
    EXPECT_EQ(ReadBytes(temp + S("/20240315093005_k0.ico")), red);
    EXPECT_EQ(Field(S("特色"), 1), S("b、c"));
    EXPECT_EQ(ReadBytes(profile), QByteArray("[Items]\r\nTokusyoku=11") + Zeros(198).toLatin1() + "\r\n");
    Clock::Reset();
}

} // namespace
