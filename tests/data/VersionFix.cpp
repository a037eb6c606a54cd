// The one-time fixes and their marker tables.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/cRegistry.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mDbFile.h"
#include "data/mShellTv.h"
#include "data/mVersionFixHelper.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each call opens a cDatabase of its own, so a check made through it does not depend on the object
// the test wrote with.
cDatabase mainDb()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

struct Keisoku
{
    QString method, edited;
    int updated;
};

Keisoku keisokuOf(int number)
{
    // The record set is used after the temporary cDatabase is gone, so it has to keep its
    // connection alive itself. The row is read without an Eof() check; callers pass numbers they
    // have just inserted.
    cRecordset rs = mainDb().OpenRecordset(
        QStringLiteral("SELECT 計測方法, 編集日, 物件情報更新 FROM B_物件 WHERE 物件番号=?"), {number});
    return {rs.Text(QStringLiteral("計測方法")), rs.Text(QStringLiteral("編集日")),
            rs.Field(QStringLiteral("物件情報更新")).toInt()};
}

TEST(VersionFix, KeisokuFixRunsOnceAndTouchesOnlyTheOldSpelling)
{
    // The fix stamps the rows it changes with the current time, so the clock is pinned to make the
    // edit date predictable.
    Clock::Set(QDateTime(QDate(2020, 4, 1), QTime(9, 30)));
    cDatabase db = mainDb();
    for (const auto &[n, method] : {std::pair{1, "公薄"}, {2, "実測"}, {3, "公薄"}})
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 計測方法) VALUES (?, ?)"),
                   {n, QString::fromUtf8(method)});

    mVersionFixHelper::FixKeisokuMethod();
    // The old and new spellings differ only in their second character, 薄 against 簿, which are easy
    // to confuse. Changed rows also get the edit date and the update flag, where -1 is true.
    for (const int n : {1, 3}) {
        const Keisoku k = keisokuOf(n);
        EXPECT_EQ(k.method, QStringLiteral("公簿"));
        EXPECT_EQ(k.edited, QStringLiteral("2020/04/01 09:30:00"));
        EXPECT_EQ(k.updated, -1);
    }
    EXPECT_EQ(keisokuOf(2).method, QStringLiteral("実測"));
    // An empty edit date shows that the row was not written at all, not merely given the same
    // method again.
    EXPECT_EQ(keisokuOf(2).edited, QString());
    EXPECT_TRUE(mDbFile::TableExists(db, QStringLiteral("RecBukData_Keisoku")));
    // The marker table holds no rows; its existence alone says that the fix was done.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM RecBukData_Keisoku")).toInt(), 0);

    // With the marker present the fix does not run again.
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 計測方法) VALUES (4, '公薄')"));
    mVersionFixHelper::FixKeisokuMethod();
    EXPECT_EQ(keisokuOf(4).method, QStringLiteral("公薄"));
    // Without this, later tests in the same process would still see the pinned time.
    Clock::Reset();
}

TEST(VersionFix, MarkerNamesCompareIgnoringCaseWidthAndKana)
{
    // The marker is created under the first name and looked up by the second. Folding covers case,
    // full and half width, and hiragana against katakana, but the whole name must match: a
    // trailing 2 makes it another marker.
    const struct
    {
        const char *stored, *asked;
        bool found;
    } cases[] = {
        {"recbukdata_keisoku", "RecBukData_Keisoku", true},
        {"ＲｅｃＢｕｋＤａｔａ＿Ｋｅｉｓｏｋｕ", "RecBukData_Keisoku", true},
        {"ふぃっくす", "フィックス", true},
        {"ﾌｨｯｸｽ", "フィックス", true},
        {"RecBukData_Keisoku2", "RecBukData_Keisoku", false},
        {"sqlite_sequence", "sqlite_sequence", false}, // SQLite's own tables are never reported
    };
    cDatabase db = mainDb();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        // SQLite reserves names starting with sqlite_ and refuses to create such tables, so this
        // case only asks.
        if (!stored.startsWith(QLatin1String("sqlite_")))
            mVersionFixHelper::CreateMarkerTable(db, stored);
        EXPECT_EQ(mVersionFixHelper::TableExists(db, QString::fromUtf8(c.asked)), c.found);
        // Each marker goes before the next case; a leftover recbukdata_keisoku would make the
        // Keisoku2 case find a match. The name is quoted because some of them are not plain ASCII.
        if (!stored.startsWith(QLatin1String("sqlite_")))
            db.Execute(QStringLiteral("DROP TABLE ") + MainDb::QuoteName(stored));
    }
}

void setInstallRoot(const QString &root)
{
    // gAppPath is joined to names without a separator, so it has to end in one.
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
    reg.SetSubKey(QStringLiteral("SOFTWARE\\Corvane\\HulvekPortal"));
    reg.SetSubKey();
    reg.SetValueName(QStringLiteral("InstallRoot"));
    reg.SetSetValue(root);
    // A failed ASSERT leaves only this helper, not the calling test, and it requires the function
    // to return void.
    ASSERT_EQ(reg.SetString(), 0);
}

TEST(VersionFix, PortalCopyTakesWhatTheInstallFolderHasAndNeedsAnInstallFolder)
{
    const QString app = gAppPath;
    const QString root = app + QStringLiteral("portal/");
    const QStringList all{QStringLiteral("db/HulvekPortalDB.mdb"), QStringLiteral("HulvekLayout.xml"),
                          QStringLiteral("BukkenSetting.xml")};
    const auto marker = [] { return mDbFile::TableExists(mainDb(), QStringLiteral("HulvekFixCopy")); };

    // No install folder known: nothing happens and the fix stays to be done.
    mVersionFixHelper::CopyHulvekPortalFiles();
    EXPECT_FALSE(QDir(app + QStringLiteral("hulvek")).exists());
    EXPECT_FALSE(marker());

    // Only the layout in the install folder; an old copy of it is overwritten.
    QDir().mkpath(root + QStringLiteral("db"));
    TestSupport::WriteBytes(root + QStringLiteral("HulvekLayout.xml"), "<new/>");
    QDir().mkpath(app + QStringLiteral("hulvek"));
    TestSupport::WriteBytes(app + QStringLiteral("hulvek/HulvekLayout.xml"), "<old/>");
    // The root is stored with native separators and no trailing slash, while the failure test
    // below stores it with forward slashes and a trailing one. Both forms have to be understood.
    setInstallRoot(QDir::toNativeSeparators(root.chopped(1)));
    mVersionFixHelper::CopyHulvekPortalFiles();
    EXPECT_EQ(TestSupport::ReadBytes(app + QStringLiteral("hulvek/HulvekLayout.xml")), "<new/>");
    // The db folder is made even though its file is missing. Missing source files are skipped and
    // do not keep the marker from being set.
    EXPECT_TRUE(QDir(app + QStringLiteral("hulvek/db")).exists());
    EXPECT_FALSE(QFile::exists(app + QStringLiteral("hulvek/db/HulvekPortalDB.mdb")));
    EXPECT_FALSE(QFile::exists(app + QStringLiteral("hulvek/BukkenSetting.xml")));
    EXPECT_TRUE(marker());

    // Done once: files that appear later are not copied by this fix.
    for (const QString &f : all)
        TestSupport::WriteBytes(root + f, f.toUtf8());
    mVersionFixHelper::CopyHulvekPortalFiles();
    EXPECT_FALSE(QFile::exists(app + QStringLiteral("hulvek/BukkenSetting.xml")));

    // Without the marker all three are copied.
    mainDb().Execute(QStringLiteral("DROP TABLE HulvekFixCopy"));
    // The copy is reached here through the general entry point, which shows that it is among the
    // fixes run from there.
    mVersionFixHelper::RunVersionFixes();
    for (const QString &f : all)
        EXPECT_EQ(TestSupport::ReadBytes(app + QStringLiteral("hulvek/") + f), f.toUtf8());
    EXPECT_TRUE(marker());
}

TEST(VersionFix, PortalCopyFailureIsShownAndLeavesNoMarker)
{
    const QString root = gAppPath + QStringLiteral("portal/");
    QDir().mkpath(root);
    TestSupport::WriteBytes(root + QStringLiteral("HulvekLayout.xml"), "<x/>");
    setInstallRoot(root);
    // A plain file takes the name of the target folder, so the folder cannot be created and the
    // copy fails.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("hulvek"), "a file where the folder should be");
    // The expected message box has to be scripted before the call that shows it.
    TestSupport::Script().Expect(QStringLiteral("ErrNumber："), Mb::OK);
    mVersionFixHelper::CopyHulvekPortalFiles();
    // This is an ASSERT because the next line reads entry 0, which must exist.
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    const auto &seen = TestSupport::Script().History()[0];
    EXPECT_EQ(seen.title, QStringLiteral("ハルヴェク"));
    EXPECT_EQ(seen.style, int(Mb::Critical));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("\nErrDescription：")));
    // With no marker left behind, the copy will be tried again on the next run.
    EXPECT_FALSE(mDbFile::TableExists(mainDb(), QStringLiteral("HulvekFixCopy")));
}

} // namespace
