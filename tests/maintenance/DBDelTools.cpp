// The database tools: compaction in place with a backup beside it, the dated save, and the restore that takes
// only a sound database and leaves the main database as it was on any failure.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/mDbFile.h"
#include "maintenance/mDBDelTools.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

// Runs compaction, save and restore on real database files and checks both the results and the
// files left behind. SetUp adds twenty rows and stops the clock at a fixed time, from which the
// expected file names follow. Rows and Integrity look into a file through SQLite handles of their
// own, apart from the connection that MainDb hands out. A message is announced to Script() before
// the call that shows it, and a copy hook makes a chosen copy fail.
class DBDelTools : public ::testing::Test
{
protected:
    QString dir;
    void SetUp() override
    {
        dir = mDBDelTools::DbFolder();
        Clock::Set(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0)));
        // A short wait lets the attempt against a locked database give up quickly.
        MainDb::SetBusyTimeoutMs(200);
        Fill(20);
    }
    void TearDown() override
    {
        // Hook and clock outlive a test object, so both are put back here. The hook of the failing
        // restore also refers to local variables of its test and must not be called once that test
        // has ended.
        mDbFile::SetCopyHook({});
        Clock::Reset();
    }
    // Writes the numbers 1 to n in one transaction, which spares a commit per row when n is 10000.
    // The numbers restart at 1, so rows already there have to be deleted before a second fill.
    static void Fill(int n)
    {
        cDatabase db(MainDb::Acquire());
        db.Execute(S("BEGIN"));
        for (int i = 1; i <= n; ++i)
            db.Execute(S("INSERT INTO B_物件 (物件番号, 物件名, メモ) VALUES (?, ?, ?)"),
                       {i, S("物件%1").arg(i), QString(200, u'x')});
        db.Execute(S("COMMIT"));
    }
    // Gives -1 when the file cannot be opened or lacks the table, so a missing file is not
    // mistaken for an empty one. The read-only flag also keeps SQLite from creating it.
    static qint64 Rows(const QString &path)
    {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM B_物件", -1, &st, nullptr);
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        // The statement is finalized first, as sqlite3_close refuses to close a handle that still
        // has one.
        sqlite3_finalize(st);
        sqlite3_close(h);
        return n;
    }
    static QString Integrity(const QString &path)
    {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        // A bare handle does not know the program's own SQL functions; they are registered before
        // the check in case the schema refers to them.
        SqlFunctions::Register(h);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
        const QString r = sqlite3_step(st) == SQLITE_ROW
                              ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                              : QString();
        sqlite3_finalize(st);
        sqlite3_close(h);
        return r;
    }
    QStringList Files(const QString &sub = {}) const { return QDir(dir + sub).entryList(QDir::Files, QDir::Name); }
};

TEST_F(DBDelTools, CompactionShrinksInPlaceKeepsABackupAndFailsWithoutTouchingTheFile)
{
    Fill(0);
    {
        // Removes the rows 1 to 20 from SetUp, whose numbers the next fill uses again.
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件"));
    }
    Fill(10000);
    {
        cDatabase db(MainDb::Acquire());
        // Dropping the even numbers leaves 5000 rows and much free space inside the file; that
        // space is what compaction can win back, so the size is taken after this step.
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号 % 2 = 0"));
    }
    // A leftover under the working name must not stop the run, and it has to be gone afterwards.
    TestSupport::WriteBytes(dir + S("compct_Q7KapDB.db"), "stale");
    const QString main = MainDb::MainDbPath();
    const qint64 before = QFileInfo(main).size();

    ASSERT_TRUE(mDBDelTools::CompactMainDatabase());
    EXPECT_EQ(Rows(dir + S("backup_Q7KapDB.db")), 5000);
    EXPECT_EQ(Rows(main), 5000);
    EXPECT_EQ(Integrity(main), S("ok"));
    EXPECT_LT(QFileInfo(main).size(), before);
    EXPECT_FALSE(QFileInfo::exists(dir + S("compct_Q7KapDB.db")));

    // Another computer in a write transaction: refused, the file byte for byte as it was.
    cConnection other(main, false);
    // BEGIN IMMEDIATE takes the write lock at once, and the uncommitted DELETE keeps the
    // transaction at work while compaction is tried.
    other.ExecRaw(S("BEGIN IMMEDIATE"), cConnection::Access::Write);
    other.ExecRaw(S("DELETE FROM B_物件 WHERE 物件番号=1"), cConnection::Access::Write);
    // Read after the other connection's DELETE, so the comparison covers the refused compaction
    // alone.
    const QByteArray bytes = TestSupport::ReadBytes(main);
    Script().Expect(S("最適化に失敗しました。"), Mb::OK);
    EXPECT_FALSE(mDBDelTools::CompactMainDatabase());
    EXPECT_EQ(TestSupport::ReadBytes(main), bytes);
    other.ExecRaw(S("ROLLBACK"), cConnection::Access::Write);
    EXPECT_EQ(Script().History().last().title, S("データベース最適化"));
    EXPECT_EQ(Script().History().last().style, Mb::OKOnly | Mb::Critical);
}

TEST_F(DBDelTools, SaveWritesTheDatedCopyOrNothing)
{
    const QString folder = TestSupport::AppDir() + S("save");
    QDir().mkpath(folder);
    const QString target = mDBDelTools::SaveTarget(folder, Clock::Today());
    EXPECT_EQ(QFileInfo(target).fileName(), S("250304-Q7KapDB.db"));
    ASSERT_TRUE(mDBDelTools::SaveMainDatabase(target));
    EXPECT_EQ(Rows(target), 20);

    // Without the good copy in the folder, the empty listing below proves that the failed save
    // leaves no partial file.
    QFile::remove(target);
    // A hook that returns true makes the copy fail.
    mDbFile::SetCopyHook([](const QString &) { return true; });
    Script().Expect(S("データベースの保存に失敗しました。\r\nエラー番号："), Mb::OK);
    EXPECT_FALSE(mDBDelTools::SaveMainDatabase(target));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Script().History().last().title, S("データベース保存"));
}

TEST_F(DBDelTools, RestoreTakesASoundFileAndKeepsTheReplacedOne)
{
    const QString saved = TestSupport::AppDir() + S("250101-Q7KapDB.db");
    // The copy holds 20 rows and the main database is then cut to 5, so the counts tell the two
    // apart: after the restore 20 are in use and 5 lie in the restore folder.
    mDbFile::CopyDatabase(*MainDb::Acquire(), saved);
    {
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号 > 5"));
    }
    ASSERT_EQ(mDBDelTools::RestoreMainDatabase(saved), mDBDelTools::Restore::Done);
    EXPECT_EQ(cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 20);
    EXPECT_FALSE(QFileInfo::exists(dir + S("bk_Q7KapDB.db")));
    // The name is the fixed time down to the millisecond, 2025-03-04 09:30:00.000, written as 17
    // digits before the database name.
    EXPECT_TRUE(TestSupport::SameList(Files(S("restore")), {S("20250304093000000Q7KapDB.db")}));
    EXPECT_EQ(Rows(dir + S("restore/20250304093000000Q7KapDB.db")), 5);

    // A refusal shows one message and returns Refused; a restore that starts and fails returns
    // Failed and shows a second message about the state put back.
    Script().Expect(S("指定したＤＢファイルは現在Tavroが使用中です！！"), Mb::OK);
    EXPECT_EQ(mDBDelTools::RestoreMainDatabase(MainDb::MainDbPath()), mDBDelTools::Restore::Refused);
    Script().Expect(S("指定したＤＢファイルが見つかりません！！"), Mb::OK);
    EXPECT_EQ(mDBDelTools::RestoreMainDatabase(dir + S("none_Q7KapDB.db")), mDBDelTools::Restore::Refused);
}

TEST_F(DBDelTools, ARestoreThatFailsLeavesTheMainDatabaseAsItWas)
{
    const QString app = TestSupport::AppDir();
    TestSupport::WriteBytes(app + S("x_Q7KapDB.db"), "not a database\n");
    const QString newer = app + S("99_Q7KapDB.db");
    mDbFile::CopyDatabase(*MainDb::Acquire(), newer);
    {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(newer).constData(), &h);
        sqlite3_exec(h, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const QString good = app + S("good_Q7KapDB.db");
    mDbFile::CopyDatabase(*MainDb::Acquire(), good);
    // The content is a sound copy, so only the file name can make this case fail.
    TestSupport::WriteBytes(app + S("wrongname.db"), TestSupport::ReadBytes(good));
    {
        // Cut to 3 rows after the copies were made: a main database wrongly replaced by one of
        // them would show 20.
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号 > 3"));
    }
    const QByteArray bytes = TestSupport::ReadBytes(MainDb::MainDbPath());
    struct Case
    {
        QString file;
        bool failCopy;
    } cases[] = {{app + S("x_Q7KapDB.db"), false}, {newer, false}, {app + S("wrongname.db"), false}, {good, true}};
    for (const Case &c : cases) {
        // Only the last case fails a copy, and only the one onto the main database. The copies
        // made before it succeed, so the old state has to be brought back from them.
        mDbFile::SetCopyHook([&](const QString &target) { return c.failCopy && target == MainDb::MainDbPath(); });
        Script().Expect(S("データベースの呼出に失敗しました。"), Mb::OK);
        Script().Expect(S("データベースを呼出前の状態に戻しました。"), Mb::OK);
        EXPECT_EQ(mDBDelTools::RestoreMainDatabase(c.file), mDBDelTools::Restore::Failed) << c.file.toStdString();
        EXPECT_EQ(TestSupport::ReadBytes(MainDb::MainDbPath()), bytes) << c.file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir + S("bk_Q7KapDB.db"))) << c.file.toStdString();
    }
    // Beyond the equal bytes, the database must still open and answer through MainDb.
    EXPECT_EQ(cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 3);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace
