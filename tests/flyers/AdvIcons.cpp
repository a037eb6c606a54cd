// The flyers' feature icons: the working copy of 特色マスタ and B_Icon/, its edits and its journaled save.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "flyers/cAdvIconItems.h"
#include "support/FeatureIcons.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
using TestSupport::ReadBytes;
using TestSupport::S;
using TestSupport::WriteBytes;
using TestSupport::WriteIcon;

// Checks the feature working copy against a real table and two real folders. Feature adds rows and
// WriteIcon or WriteBytes puts files into Icons(); Read then builds a cAdvIconItems from both.
// Edits go to the items of that copy, and the table and folders are compared through Rows() and
// Files() once SaveFeatures has run. The save tests build on this fixture with a fixed clock and
// one set of edits, then check success, a failure at each file step and a commit that cannot
// finish.
class AdvIcons : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};

    void SetUp() override
    {
        // The program-wide image object gets as relative paths the same folders that Icons() and
        // Temp() give under gAppPath. Change both together.
        cImageObject::Program().SetICONSourcePath(S("B_Icon/"));
        cImageObject::Program().SetTEMPSourcePath(S("B_Temp/"));
        QDir().mkpath(Icons());
        QDir().mkpath(Temp());
        // The tests compare complete row lists and counts, so rows already in the table have to go
        // first.
        db.Execute(S("DELETE FROM 特色マスタ"));
    }
    // The closing slash is needed: callers and Files() append a file name directly.
    static QString Icons() { return gAppPath + S("B_Icon/"); }
    static QString Temp() { return gAppPath + S("B_Temp/"); }
    void Feature(int kind, int no, const QVariant &name, int order, bool flag = false)
    {
        TestSupport::AddFeature(db, kind, no, name, order, flag);
    }
    // Reads the table and folder as they are now. Rows added later do not show until a test calls
    // this again.
    cAdvIconItems Read() const
    {
        cAdvIconItems m(Icons(), Temp());
        m.ReadFeatureMaster(db);
        return m;
    }
    // "kind/No name flag" of every row.
    QStringList Rows() const
    {
        QStringList out;
        // Sorted by kind and number, not by display order, so the expected lists stay the same
        // when an order changes. A set flag reads as -1 and a clear one as 0.
        cRecordset rs = db.OpenRecordset(
            S("SELECT 種別番号, 特色No, 特色名称, チラシ表示 FROM 特色マスタ ORDER BY 種別番号, 特色No"));
        for (; !rs.Eof(); rs.MoveNext())
            out << S("%1/%2 %3 %4")
                       .arg(rs.Text(S("種別番号")), rs.Text(S("特色No")), rs.Text(S("特色名称")),
                            rs.Text(S("チラシ表示")));
        return out;
    }
    // Every file of a folder with its bytes.
    static QMap<QString, QByteArray> Files(const QString &folder)
    {
        // A QMap sorts its keys, so comparing keys() does not depend on the order in which the
        // folder is listed.
        QMap<QString, QByteArray> out;
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            out[name] = ReadBytes(folder + name);
        return out;
    }
};

TEST_F(AdvIcons, ReadsEachKindInDisplayOrderAndFindsItsIcons)
{
    // No 3 and No 2 share display order 2 and are added in the wrong sequence. The number breaks
    // the tie, so the kind reads 1, 2, 3.
    Feature(0, 3, S("駅近"), 2);
    Feature(0, 1, QVariant(), 1, true);
    Feature(0, 2, S("角地"), 2);
    Feature(1, 7, S("眺望"), 1);
    // The file name is a letter for the kind and the feature's number: k for kind 0, m for kind 1.
    // So m7.ico belongs to kind 1, No 7.
    WriteIcon(Icons() + S("k1.ico"), Qt::red);
    WriteBytes(Icons() + S("k2.ico"), "not a picture");
    WriteIcon(Icons() + S("m7.ico"), Qt::blue);

    const cAdvIconItems m = Read();
    const cSubItemsPtr k0 = m.Kind(0);
    ASSERT_EQ(k0->Count(), 3);
    // Each text is key, number, order, name, flag and icon. Keys count from 0 while Index() and
    // Item(int) count from 1, so No 2 has key 1 and index 2.
    const QStringList expected = {S("0 1 1 -- on icon"), S("1 2 2 角地 off none"), S("2 3 2 駅近 off none")};
    for (int i = 0; i < 3; ++i) {
        const cSubItemPtr e = k0->Item(i + 1);
        const QString shown = S("%1 %2 %3 %4 %5 %6")
                                  .arg(e->Key())
                                  .arg(e->Number())
                                  .arg(e->Order())
                                  .arg(e->Name().isEmpty() ? S("--") : e->Name(), e->Visible() ? S("on") : S("off"),
                                       e->Flags() ? S("icon") : S("none"));
        EXPECT_EQ(shown, expected[i]);
        EXPECT_EQ(e->Index(), i + 1);
    }
    // The unreadable k2.ico counts as no icon.
    EXPECT_EQ(k0->Item(1)->Tag(), Icons() + S("k1.ico"));
    EXPECT_TRUE(k0->Item(2)->Tag().isEmpty());
    EXPECT_TRUE(m.Kind(1)->Item(1)->Flags());
    // Kind 4 has no rows but still has a list, with count 0. Kind 5 has no list, so its pointer is
    // null.
    EXPECT_EQ(m.Kind(4)->Count(), 0);
    EXPECT_FALSE(m.Kind(5));
    EXPECT_FALSE(m.HasChanges());

    // The program's own icon names are in use in any letter case, with or without an icon.
    EXPECT_TRUE(m.IsIconFileInUse(gAppPath + S("B_ICON/K3.ICO")));
    EXPECT_TRUE(m.IsIconFileInUse(Icons() + S("m7.ico")));
    // Kind 1 holds only No 7, so m1.ico belongs to no feature. The next check has a fitting name
    // in the wrong folder: the folder counts as well as the name.
    EXPECT_FALSE(m.IsIconFileInUse(Icons() + S("m1.ico")));
    EXPECT_FALSE(m.IsIconFileInUse(Temp() + S("k3.ico")));
}

TEST_F(AdvIcons, AKindTakesTwelveFlagsAndNoMore)
{
    // Kind 0 starts with 11 of its 13 features flagged, one below the limit; kind 2 starts with
    // all 13, one above it.
    for (int i = 1; i <= 13; ++i) {
        Feature(0, i, S("f%1").arg(i), i, i <= 11);
        Feature(2, i, S("g%1").arg(i), i, true);
    }
    Feature(1, 1, S("h"), 1);
    cAdvIconItems m = Read();
    const cSubItemsPtr k0 = m.Kind(0);
    EXPECT_EQ(m.CountFlyerFlags(0), 11);
    // Item 12 makes twelve, so item 13 is refused and keeps both its flag and its Action as they
    // were. Taking item 1 off brings the count to 11, which lets item 13 in.
    EXPECT_TRUE(m.ToggleFlag(0, k0->Item(12)));
    EXPECT_FALSE(m.ToggleFlag(0, k0->Item(13)));
    EXPECT_FALSE(k0->Item(13)->Visible());
    EXPECT_EQ(k0->Item(13)->Action(), 0);
    EXPECT_TRUE(m.ToggleFlag(0, k0->Item(1)));
    EXPECT_TRUE(m.ToggleFlag(0, k0->Item(13)));
    EXPECT_EQ(m.CountFlyerFlags(0), 12);
    // Twelve in kind 0 do not limit kind 1.
    EXPECT_TRUE(m.ToggleFlag(1, m.Kind(1)->Item(1)));
    // A kind stored with 13 keeps them; taking one off is allowed, putting it back is not.
    EXPECT_EQ(m.CountFlyerFlags(2), 13);
    EXPECT_TRUE(m.ToggleFlag(2, m.Kind(2)->Item(1)));
    // 13 less one is 12, which is already the limit.
    EXPECT_FALSE(m.ToggleFlag(2, m.Kind(2)->Item(1)));
}

TEST_F(AdvIcons, WhatCountsAsAChange)
{
    Feature(0, 1, S("駅近"), 1);
    Feature(0, 2, S("角地"), 2);
    WriteIcon(Icons() + S("k2.ico"), Qt::red);
    const QString chosen = gAppPath + S("a.ico");
    WriteIcon(chosen, Qt::green);

    cAdvIconItems m = Read();
    // Both pointers refer to items inside m, so the static edit calls below change m through them.
    // Once m is read again they no longer belong to it, and the later lines fetch their items
    // anew.
    const cSubItemPtr none = m.Kind(0)->Item(1), stored = m.Kind(0)->Item(2);
    // An icon added and removed again leaves nothing to save.
    cAdvIconItems::AssignIcon(none, chosen);
    // Using holds the pending icon edit: 0 for none, 2 for an icon given to a feature without one,
    // 4 for a stored icon removed, 1 for a stored icon replaced.
    EXPECT_EQ(none->Using(), 2);
    cAdvIconItems::RemoveIcon(none);
    EXPECT_EQ(none->Using(), 0);
    EXPECT_FALSE(m.HasChanges());
    // A name differing only in letter case is not taken.
    EXPECT_FALSE(cAdvIconItems::Rename(none, S("駅近")));
    EXPECT_FALSE(cAdvIconItems::Rename(stored, S("角地")));
    Feature(0, 3, S("Park"), 3);
    m = Read();
    EXPECT_FALSE(cAdvIconItems::Rename(m.Kind(0)->Item(3), S("PARK")));
    EXPECT_EQ(m.Kind(0)->Item(3)->Name(), S("Park"));
    EXPECT_FALSE(m.HasChanges());

    // A stored icon removed and then chosen anew is a replacement.
    cAdvIconItems::RemoveIcon(m.Kind(0)->Item(2));
    EXPECT_EQ(m.Kind(0)->Item(2)->Using(), 4);
    cAdvIconItems::AssignIcon(m.Kind(0)->Item(2), chosen);
    // The result is 1 and not 2, because the feature still has a stored file that the new one must
    // replace.
    EXPECT_EQ(m.Kind(0)->Item(2)->Using(), 1);

    // A flag turned on and off again still counts.
    cAdvIconItems flags = Read();
    flags.ToggleFlag(0, flags.Kind(0)->Item(1));
    flags.ToggleFlag(0, flags.Kind(0)->Item(1));
    EXPECT_TRUE(flags.HasChanges());
    cAdvIconItems names = Read();
    EXPECT_TRUE(cAdvIconItems::Rename(names.Kind(0)->Item(3), S("公園")));
    EXPECT_TRUE(names.HasChanges());
}

// Kind 0: k3 removed, k5 (表示順番 2) kept, k2 (表示順番 5) replaced, k4 unreadable and given an icon;
// kind 1: m1 given its first icon; the clock at 2024-05-01 10:30.
class AdvIconsSave : public AdvIcons
{
protected:
    // Both files lie outside the icon and temp folders, so the tests can tell whether a save
    // copies them or moves them.
    QString chosen = gAppPath + S("picked/new.ico");
    QString other = gAppPath + S("picked/other.ico");

    void SetUp() override
    {
        AdvIcons::SetUp();
        // Backup names start with this time, so the backup of k3.ico is 20240501103000_k3.ico.
        Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
        // Sorted by display order the numbers are 3, 5, 4, 2, which gives them the keys 0, 1, 2, 3
        // used in Edit.
        Feature(0, 3, S("駅近"), 1);
        Feature(0, 5, S("角地"), 2, true);
        Feature(0, 2, S("眺望"), 5);
        Feature(0, 4, S("公園"), 4);
        Feature(1, 1, S("南向き"), 1);
        WriteIcon(Icons() + S("k3.ico"), Qt::red);
        WriteIcon(Icons() + S("k5.ico"), Qt::yellow);
        WriteIcon(Icons() + S("k2.ico"), Qt::blue);
        WriteBytes(Icons() + S("k4.ico"), "broken");
        WriteIcon(chosen, Qt::green);
        WriteIcon(other, Qt::cyan);
        // An older backup of the same name, which a successful save replaces.
        WriteBytes(Temp() + S("20240501103000_k3.ico"), "older");
    }
    void Edit(cAdvIconItems &m) const
    {
        // Item takes a key when given text and an index when given a number. "0" is No 3, "1" No
        // 5, "2" No 4 and "3" No 2.
        const cSubItemsPtr k0 = m.Kind(0);
        cAdvIconItems::RemoveIcon(k0->Item(S("0")));
        cAdvIconItems::AssignIcon(k0->Item(S("3")), chosen);
        cAdvIconItems::AssignIcon(k0->Item(S("2")), other);
        cAdvIconItems::AssignIcon(m.Kind(1)->Item(S("0")), chosen);
        cAdvIconItems::Rename(k0->Item(S("1")), S("角地２"));
        m.ToggleFlag(0, k0->Item(S("0")));
    }
};

TEST_F(AdvIconsSave, IconsKeepTheirNumbersAndReplacedOnesAreKept)
{
    // Read before the save, which takes k3.ico and the old k2.ico out of the icon folder.
    const QByteArray k3 = ReadBytes(Icons() + S("k3.ico")), k5 = ReadBytes(Icons() + S("k5.ico")),
                     k2 = ReadBytes(Icons() + S("k2.ico"));
    // A feature whose row goes before the save is passed over.
    Feature(3, 9, S("gone"), 1);
    // The copy must be read before the row is deleted, so that it holds a feature the table no
    // longer has.
    cAdvIconItems m = Read();
    Edit(m);
    db.Execute(S("DELETE FROM 特色マスタ WHERE 種別番号=3"));
    m.SaveFeatures(db);

    const QMap<QString, QByteArray> icons = Files(Icons());
    // No 2 has display order 5 and stands fourth, yet its icon stays k2.ico: names follow the
    // feature number, not the position.
    EXPECT_EQ(icons.keys(), (QStringList{S("k2.ico"), S("k4.ico"), S("k5.ico"), S("m1.ico")}));
    EXPECT_EQ(icons[S("k5.ico")], k5);
    EXPECT_EQ(icons[S("k2.ico")], ReadBytes(chosen));
    EXPECT_EQ(icons[S("k4.ico")], ReadBytes(other));
    EXPECT_EQ(icons[S("m1.ico")], ReadBytes(chosen));
    // The chosen files stay where they were; the unreadable k4.ico goes without a backup.
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QFileInfo::exists(other));
    const QMap<QString, QByteArray> temp = Files(Temp());
    EXPECT_EQ(temp.keys(), (QStringList{S("20240501103000_k2.ico"), S("20240501103000_k3.ico")}));
    EXPECT_EQ(temp[S("20240501103000_k3.ico")], k3);
    EXPECT_EQ(temp[S("20240501103000_k2.ico")], k2);
    // No 3 has gained its flag and No 5 its new name, with its flag kept. The deleted row 3/9 is
    // not put back.
    EXPECT_TRUE(TestSupport::SameList(
        Rows(), {S("0/2 眺望 0"), S("0/3 駅近 -1"), S("0/4 公園 0"), S("0/5 角地２ -1"), S("1/1 南向き 0")}));

    // Read again: the icons are where the features are.
    const cAdvIconItems after = Read();
    EXPECT_FALSE(after.Kind(0)->Item(S("0"))->Flags());
    for (const char *key : {"1", "2", "3"})
        EXPECT_TRUE(after.Kind(0)->Item(S(key))->Flags()) << key;
}

TEST_F(AdvIconsSave, AFailureAtAnyFileStepLeavesRowsAndFoldersAsTheyWere)
{
    const QStringList rows = Rows();
    const QMap<QString, QByteArray> icons = Files(Icons()), temp = Files(Temp());
    cAdvIconItems m = Read();
    Edit(m);
    int step = 1;
    // Each pass lets the save get one file step further before the hook, by returning true, makes
    // it fail. The loop ends when step is past the last file step and the save succeeds.
    for (;; ++step) {
        int seen = 0;
        cImageObject::SetFileStepHook([&](const QString &, const QString &) { return ++seen == step; });
        // The same copy is saved in each pass, so a failed save must not use up its edits;
        // otherwise the next pass would have nothing to do.
        const long error = TestSupport::ErrorOf([&] { m.SaveFeatures(db); });
        if (error == 0)
            break;
        EXPECT_EQ(error, 75) << step;
        EXPECT_EQ(Rows(), rows) << step;
        EXPECT_EQ(Files(Icons()), icons) << step;
        EXPECT_EQ(Files(Temp()), temp) << step;
        // The edits stay for another try.
        EXPECT_TRUE(m.HasChanges());
        EXPECT_EQ(m.Kind(0)->Item(S("3"))->Tag(), chosen);
    }
    // At least ten passes must have failed. Without this check the test would also pass if the
    // hook were never called.
    EXPECT_GT(step, 10);
    EXPECT_EQ(Files(Icons()).keys(), (QStringList{S("k2.ico"), S("k4.ico"), S("k5.ico"), S("m1.ico")}));
    EXPECT_EQ(Files(Temp())[S("20240501103000_k3.ico")], icons[S("k3.ico")]);
}

TEST_F(AdvIconsSave, ACommitThatFailsUndoesTheFileSteps)
{
    const QStringList rows = Rows();
    const QMap<QString, QByteArray> icons = Files(Icons()), temp = Files(Temp());
    cAdvIconItems m = Read();
    Edit(m);
    // Another computer reading holds the commit off past the busy timeout.
    MainDb::SetBusyTimeoutMs(200);
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // In SQLite a plain BEGIN takes no lock. The SELECT takes the read lock, and the open
    // transaction holds it until COMMIT.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
    const long error = TestSupport::ErrorOf([&] { m.SaveFeatures(db); });
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_NE(error, 0);
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Files(Icons()), icons);
    EXPECT_EQ(Files(Temp()), temp);
}

TEST_F(AdvIcons, AMissingTableRaisesAndLeavesNoFeatures)
{
    Feature(0, 1, S("駅近"), 1);
    db.Execute(S("DROP TABLE 特色マスタ"));
    cAdvIconItems m(Icons(), Temp());
    // Called directly and not through Read(), so that the error is raised inside ErrorOf.
    EXPECT_NE(TestSupport::ErrorOf([&] { m.ReadFeatureMaster(db); }), 0);
    // After a failed read even kind 0 has no list, whereas a good read gives a kind without rows
    // an empty one.
    EXPECT_FALSE(m.Kind(0));
}

} // namespace
