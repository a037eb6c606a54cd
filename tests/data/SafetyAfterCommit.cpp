// Work that must follow a stored change (log rows in their own file) runs only after the commit of the main
// database; leftovers of cut-off creations go at start-up; the page reader survives any bytes.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDbPageReader.h"
#include "data/cTransaction.h"
#include "data/mLeftovers.h"
#include "data/mLogData.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Action texts of this month's log, oldest first: the reader delivers the newest row first, and
// prepending turns that round. A log file that does not exist yet counts as no rows.
QStringList logActions()
{
    QStringList out;
    const QString path = mLogData::LogFilePath(Clock::Today().year(), Clock::Today().month());
    if (!QFileInfo::exists(path))
        return out;
    mLogData::cLogReader r(path);
    r.Rows(
        {}, {}, [](long long) {}, [&](const QStringList &v) { out.prepend(v.value(2)); });
    return out;
}

class AfterCommit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoggingEnabled = true;
        conn = MainDb::Acquire();
    }
    void TearDown() override
    {
        // A hook left behind by a test that stopped early would make later commits on this
        // connection fail, so it goes while the handle is still held. The test's own reference is
        // dropped before MainDb closes the connection.
        if (conn)
            sqlite3_commit_hook(conn->Handle(), nullptr, nullptr);
        conn.reset();
        MainDb::CloseConnection();
        gLoggingEnabled = false;
    }
    std::shared_ptr<cConnection> conn;
};

TEST_F(AfterCommit, RunsAfterTheOutermostCommitOnly)
{
    QStringList ran;
    {
        cTransaction outer;
        // Queued work waits for the outermost commit and then runs in the order it was queued. An
        // inner commit merely keeps its entries, while an inner rollback drops those queued inside
        // it and leaves the outer ones.
        conn->AfterCommit([&] { ran << QStringLiteral("outer"); });
        {
            cTransaction inner;
            conn->AfterCommit([&] { ran << QStringLiteral("kept"); });
            inner.Commit();
        }
        {
            cTransaction inner;
            conn->AfterCommit([&] { ran << QStringLiteral("dropped"); });
            inner.Rollback();
        }
        {
            cTransaction inner; // goes out of scope: rolled back
            conn->AfterCommit([&] { ran << QStringLiteral("dropped too"); });
        }
        // The inner commit alone must not run anything, because the outer transaction could still
        // be rolled back.
        EXPECT_TRUE(ran.isEmpty());
        outer.Commit();
    }
    EXPECT_EQ(ran, (QStringList{QStringLiteral("outer"), QStringLiteral("kept")}));

    ran.clear();
    {
        cTransaction tx;
        conn->AfterCommit([&] { ran << QStringLiteral("rolled back"); });
    }
    // With no transaction open there is nothing to wait for, so the work runs at once. The entry
    // queued in the abandoned transaction above must not come along with it.
    conn->AfterCommit([&] { ran << QStringLiteral("no transaction"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("no transaction")});
}

TEST_F(AfterCommit, LogRowFollowsOnlyAStoredChange)
{
    // Outside a transaction the row is written immediately, which gives the later checks a known
    // first entry.
    mLogData::WriteLog(true, QStringLiteral("before"));
    {
        cTransaction tx;
        conn->ExecRaw(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=物件番号+1"), cConnection::Access::Write);
        mLogData::WriteLog(true, QStringLiteral("committed"));
        // The row for the open transaction is not in the log file yet; it follows with the commit.
        EXPECT_EQ(logActions(), QStringList{QStringLiteral("before")});
        tx.Commit();
    }
    {
        cTransaction tx;
        mLogData::WriteLog(true, QStringLiteral("rolled back"));
    }
    // A commit that fails leaves no row either.
    sqlite3_commit_hook(
        conn->Handle(), [](void *) { return 1; }, nullptr);
    {
        cTransaction tx;
        conn->ExecRaw(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=物件番号+1"), cConnection::Access::Write);
        mLogData::WriteLog(true, QStringLiteral("commit failed"));
        // The hook returns 1, and SQLite answers a nonzero result by turning the COMMIT into a
        // rollback. Commit has to raise an error, and the queued log row has to go with the
        // change.
        EXPECT_THROW(tx.Commit(), TvError);
    }
    sqlite3_commit_hook(conn->Handle(), nullptr, nullptr);
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("before"), QStringLiteral("committed")}));
}

// Makes a file with an old time, as a crash long ago leaves it.
void leave(const QString &path, int secondsAgo)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TestSupport::WriteBytes(path, QByteArrayLiteral("half"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Set last, since writing the file would make its time current again.
    ASSERT_TRUE(f.setFileTime(Clock::Now().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

qint64 deadPid()
{
    // The child ends at once with _exit, which skips the exit handlers and buffers copied from the
    // test process. Without waitpid it would remain as a zombie, whose number still counts as
    // existing.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(Leftovers, CutOffCreationsGoWhenTheirProcessIsGone)
{
    const QString db = gAppPath + QStringLiteral("B_db/"), log = gAppPath + QStringLiteral("B_log/");
    const qint64 dead = deadPid(), alive = ::getpid();
    // One minute past the quiet time, so that age alone does not keep a file; the cases with age 5
    // are inside it.
    const int old = mLeftovers::kQuietSeconds + 60;
    // The name tells whose file it is: creations of the main database end in the process number,
    // those of a log file carry the process number and a counter, and the work database carries
    // the computer name. A journal follows the same rule as its file.
    struct Case
    {
        QString path;
        int age;
        bool goes;
    } cases[] = {
        {db + QStringLiteral("Q7KapDB.db.new%1").arg(dead), old, true},
        {db + QStringLiteral("Q7KapDB.db.new%1-journal").arg(dead), old, true},
        {db + QStringLiteral("Q7KapDB.db.new%1").arg(alive), old, false}, // a process of that number still runs
        {db + QStringLiteral("Q7KapDB.db.new%1x").arg(dead), old, false}, // not one of ours
        {log + QStringLiteral("B_Kobalt-202603.log.%1-3.new").arg(dead), old, true},
        {log + QStringLiteral("B_Kobalt-202603.log.%1-3.new-journal").arg(dead), old, true},
        {log + QStringLiteral("B_Kobalt-202603.log.%1-4.new").arg(alive), old, false},
        {log + QStringLiteral("B_Kobalt-202603.log.%1-5.new").arg(dead), 5, false}, // another computer's, at work
        {db + QStringLiteral("_compactTESTPC_work.db"), old, true},
        {db + QStringLiteral("_compactTESTPC_work.db-journal"), old, true},
        {db + QStringLiteral("_compactTESTPC_work.db"), 5, false},
        {db + QStringLiteral("_compactOTHERPC_work.db"), old, false}, // another computer's work database
        {db + QStringLiteral("Q7KapDB.db"), old, false},
    };
    // Each file is laid, checked and removed by itself. One path appears twice with different ages
    // and expectations, so the files cannot all be laid out beforehand.
    for (const Case &c : cases) {
        leave(c.path, c.age);
        const QStringList removed = mLeftovers::RemoveLeftovers(QStringLiteral("TESTPC"));
        EXPECT_EQ(removed.contains(c.path), c.goes) << c.path.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.path), !c.goes) << c.path.toStdString();
        QFile::remove(c.path);
    }
}

// Another computer may be making its database at this moment under a process number this computer does not run:
// while a process holds a lock on the file (SQLite locks the file it writes), neither it nor its journal goes.
TEST(Leftovers, LockedCreationStaysUntilItsLockIsGone)
{
    const QString file = gAppPath + QStringLiteral("B_db/Q7KapDB.db.new%1").arg(deadPid());
    const QString journal = file + QStringLiteral("-journal");
    const int old = mLeftovers::kQuietSeconds + 60;
    // By age and process number both files would go, which leaves the lock as the one thing that
    // can keep them.
    leave(file, old);
    leave(journal, old);
    // The child reports on the first pipe that it has tried the lock, and the second pipe holds it
    // until the parent has looked. Without them the check could run before the lock is set or
    // after it is gone.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The lock needs a second process: POSIX record locks belong to a process and do not conflict
    // with its own requests.
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
        struct flock fl = {};
        // Start and length stay 0 from the initialiser, which means the whole file.
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        const bool locked = fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0;
        // The child cannot use the test macros usefully, so it reports failure as a byte and the
        // parent asserts on it.
        char c = locked ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_TRUE(mLeftovers::RemoveLeftovers(QStringLiteral("TESTPC")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(journal));
    (void)!::write(release[1], &c, 1);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    // The files are written afresh with the old time, so this pass differs from the first one just
    // by the missing lock.
    leave(file, old);
    leave(journal, old);
    EXPECT_EQ(mLeftovers::RemoveLeftovers(QStringLiteral("TESTPC")).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(journal));
}

// Whatever bytes stand in a file, the reader reads inside its pages and ends.
TEST(PageReader, AnyBytesAreReadSafely)
{
    const QString path = gAppPath + QStringLiteral("B_db/Q7KapDB.db");
    MainDb::CreateDatabaseFile(path);
    {
        cConnection c(path, false);
        c.ExecRaw(QStringLiteral("BEGIN"), cConnection::Access::Write);
        for (int i = 1; i <= 50; ++i)
            c.RunNative(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件名, 備考) VALUES (?, ?, ?)"),
                        {i, QStringLiteral("物件%1").arg(i), QString(3000 + i * 50, u'x')}, cConnection::Access::Write);
        c.ExecRaw(QStringLiteral("COMMIT"), cConnection::Access::Write);
    }
    // Read after the writing connection has gone out of scope, so the copy is taken from the
    // finished file.
    const QByteArray good = TestSupport::ReadBytes(path);
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    QRandomGenerator rng(19);
    const QString copy = gAppPath + QStringLiteral("fuzz.db");
    qint64 readable = 0;
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes = good;
        // Rounds take turns: 0, 3, 6 and so on are cut at a random length and get up to 200
        // changed bytes, 1, 4, 7 get 4000, and 2, 5, 8 get 200 at full length.
        if (round % 3 == 0)
            bytes.truncate(qsizetype(rng.bounded(quint32(bytes.size()))));
        const int flips = round % 3 == 1 ? 4000 : 200;
        // The first 100 bytes are the SQLite file header and stay as they are, so that damage
        // reaches the pages and the reader does not simply refuse the copy. The size check keeps
        // the range for the random offset above zero in copies cut short.
        for (int i = 0; i < flips && bytes.size() > 100; ++i)
            bytes[100 + qsizetype(rng.bounded(quint32(bytes.size() - 100)))] = char(rng.bounded(256));
        TestSupport::WriteBytes(copy, bytes);
        cDbPageReader reader(copy);
        if (!reader.IsValid())
            continue;
        QSet<quint32> owned, overflow;
        QList<quint32> leaves, indexPages;
        reader.Walk(1, owned, leaves, &indexPages);
        cDbPageReader::Leaves rows;
        QSet<qint64> ids;
        // Every page goes through every reading function whatever its kind, so index, inner and
        // damaged pages are also read as leaves. The sets carry over from page to page, as do the
        // collected rows.
        for (quint32 p = 1; p <= reader.PageCount(); ++p) {
            reader.ReadLeaf(p, rows, overflow);
            reader.IndexRowids(p, ids);
            reader.Walk(p, owned, leaves, &indexPages);
        }
        reader.FreelistPages();
        readable += rows.rows.size();
    }
    // If every copy had been refused or given no rows, the loop would have shown nothing; this
    // makes sure that damaged files were really read.
    EXPECT_GT(readable, 0);

    // The untouched file gives every row with its values.
    cDbPageReader reader(path);
    ASSERT_TRUE(reader.IsValid());
    QSet<quint32> overflow;
    cDbPageReader::Leaves rows;
    // Page 1 holds the root of the schema table, so the data rows are looked for from page 2 on.
    for (quint32 p = 2; p <= reader.PageCount(); ++p)
        reader.ReadLeaf(p, rows, overflow);
    // The pattern picks out the property names among all text values, and the set counts each
    // once, so 50 means that none of the inserted rows is missing.
    QSet<QByteArray> names;
    for (const cDbPageReader::Row &r : std::as_const(rows.rows))
        for (const cDbPageReader::Value &v : r.values)
            if (v.type == SQLITE_TEXT &&
                QRegularExpression(QStringLiteral("^物件\\d+$")).match(QString::fromUtf8(v.bytes)).hasMatch())
                names.insert(v.bytes);
    EXPECT_EQ(names.size(), 50);
    EXPECT_TRUE(names.contains(QStringLiteral("物件37").toUtf8()));
    EXPECT_FALSE(overflow.isEmpty()); // the long notes ran into overflow pages
}
} // namespace
