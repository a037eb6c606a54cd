// What opening and writing raise when the file is not a database, is damaged, or is held by another computer.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/SqliteFaults.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using TestSupport::ErrorOf;

cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

} // namespace

TEST(DbOpen, TextFileNamedAsTheDatabaseRaises3343)
{
    TestSupport::WriteBytes(MainDb::MainDbPath(), "This is not a database.\r\n");
    cDatabase db;
    EXPECT_EQ(ErrorOf([&] { mShellTv::OpenMainDatabase(db); }), DbErr::kNotDatabase);
    EXPECT_FALSE(db.IsOpen());
    // Still refused on the next attempt: nothing half-open is kept.
    EXPECT_EQ(ErrorOf([&] { mShellTv::OpenMainDatabase(db); }), DbErr::kNotDatabase);
}

TEST(DbOpen, DamagedPageIsFoundAtOpenAndRaises3343)
{
    QString path;
    qint64 root = 0, pageSize = 0;
    {
        cDatabase db = Open();
        cTransaction tx(db);
        for (int i = 0; i < 500; ++i)
            db.Execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)"),
                       {QStringLiteral("%1").arg(1000000 + i), QStringLiteral("東京都千代田区千代田%1").arg(i)});
        tx.Commit();
        root = db.Scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='郵便番号'")).toLongLong();
        pageSize = db.Scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        path = MainDb::MainDbPath();
    }
    MainDb::CloseConnection();
    ASSERT_GT(root, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((root - 1) * pageSize);
    f.write(QByteArray(64, '\x5A')); // no valid b-tree page starts like this
    f.close();
    EXPECT_EQ(ErrorOf([] { Open(); }), DbErr::kNotDatabase);
}

// One read that fails, or comes back short as a broken-off network read does, anywhere in the open (its damage
// check, the version and the first reads after it) is never told as a damaged file: the open is tried again and
// goes on.
TEST(DbOpen, OneFailedReadAtTheOpenIsNoDamage)
{
    {
        cDatabase db = Open();
        cTransaction tx(db);
        for (int i = 0; i < 3000; ++i) // several pages for the check to read
            db.Execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)"),
                       {QString::number(1000000 + i), QStringLiteral("東京都千代田区千代田%1").arg(i)});
        tx.Commit();
    }
    MainDb::CloseConnection();
    TestSupport::SqliteFaults faults(QStringLiteral("B_db/Q7KapDB.db"));
    for (const bool shortRead : {false, true}) {
        int reads = 0;
        for (int k = 1; k < 400; ++k) {
            shortRead ? faults.ShortReadNumber(k) : faults.FailReadNumber(k);
            const long number = ErrorOf([] { Open(); });
            const bool reached = !faults.ReadFailurePending();
            faults.FailReadNumber(0);
            MainDb::CloseConnection();
            if (!reached)
                break; // the open read fewer pages than k: every read has had its turn
            ++reads;
            EXPECT_EQ(number, 0) << "read " << k << (shortRead ? " short" : "");
        }
        EXPECT_GT(reads, 10);
    }
    EXPECT_EQ(ErrorOf([] { Open(); }), 0);
}

// A disk that fails is told as what it is: a read that fails at open is no damage (3343) but a file that could not
// be read, and a full disk while saving says the disk is full rather than the general 3000.
TEST(DbOpen, DiskFailuresSayWhatFailed)
{
    Open();
    MainDb::CloseConnection();
    const QString path = MainDb::MainDbPath();
    const QByteArray before = TestSupport::ReadBytes(path);
    TestSupport::SqliteFaults faults(QStringLiteral("B_db/Q7KapDB.db"));
    const auto errorOf = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const TvError &e) {
            return e;
        }
        return TvError(0, {});
    };

    faults.FailReads(true);
    const TvError unread = errorOf([] { Open(); });
    EXPECT_EQ(unread.Number(), DbErr::kCannotOpen);
    EXPECT_TRUE(unread.Description().startsWith(QStringLiteral("データベースファイルを読み込めませんでした。")))
        << unread.Description().toStdString();
    EXPECT_TRUE(unread.Description().contains(path));
    faults.FailReads(false);
    MainDb::CloseConnection();

    cDatabase db = Open();
    faults.DiskFull(true);
    const TvError full = errorOf([&] {
        cTransaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1000001', '東京都千代田区')"));
        tx.Commit();
    });
    EXPECT_EQ(full.Number(), DbErr::kDiskFull);
    EXPECT_TRUE(full.Description().contains(QStringLiteral("ディスクの空き容量が不足")))
        << full.Description().toStdString();
    faults.DiskFull(false);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 郵便番号")).toInt(), 0);
    db = cDatabase();
    MainDb::CloseConnection();
    EXPECT_EQ(TestSupport::ReadBytes(path), before);
}

TEST(DbOpen, NewDatabaseIsForOwnerAndGroupOnly)
{
    Open();
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(MainDb::MainDbPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    EXPECT_EQ(Open().Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(Open().Scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 0);
}

// Another computer holds the file: writes give up with 3050 and reads with 3011, after waiting the busy timeout.
TEST(DbBusy, LockHeldPastTheTimeoutRaises3050ForWritesAnd3011ForReads)
{
    cDatabase db = Open();
    db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (1, 0)"));
    const int timeout = 200;
    MainDb::SetBusyTimeoutMs(timeout);
    struct Case
    {
        const char *name;
        const char *otherBegins;
        long expected;
        std::function<void()> act;
    } cases[] = {
        {"Execute", "BEGIN IMMEDIATE", DbErr::kLockedWrite,
         [&] { db.Execute(QStringLiteral("UPDATE 諸費用マスタ SET 諸費用額=1")); }},
        {"transaction", "BEGIN IMMEDIATE", DbErr::kLockedWrite, [&] { cTransaction tx(db); }},
        {"record-set update", "BEGIN IMMEDIATE", DbErr::kLockedWrite,
         [&] {
             cRecordset rs = db.OpenRecordset(QStringLiteral("諸費用マスタ"));
             rs.AddNew();
             rs.SetField(QStringLiteral("物件番号"), 2);
             rs.Update();
         }},
        {"read", "BEGIN EXCLUSIVE", DbErr::kLockedRead,
         [&] { db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ")); }},
        {"list fill", "BEGIN EXCLUSIVE", DbErr::kLockedRead,
         [&] {
             cPagedQuery list;
             mShellTv::ConnectDataControl(list);
             list.SetSource(QStringLiteral("SELECT * FROM 諸費用マスタ"));
             list.Open();
         }},
    };
    for (const auto &c : cases) {
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.otherBegins, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
        ASSERT_EQ(sqlite3_exec(other, "UPDATE 諸費用マスタ SET 諸費用額=2", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(ErrorOf(c.act), c.expected) << c.name;
        EXPECT_GE(t.elapsed(), timeout * 8 / 10) << c.name << ": gave up without waiting";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Once the other computer is done, the same handle works again.
        EXPECT_EQ(db.Execute(QStringLiteral("UPDATE 諸費用マスタ SET 諸費用額=3 WHERE 物件番号=1")), 1) << c.name;
    }
    MainDb::SetBusyTimeoutMs(10000);
}
