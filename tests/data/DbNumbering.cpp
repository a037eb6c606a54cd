// New numbers from the counter row and by MAX + 1, also with two program instances on one database.
#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}
const char *kChildEnv = "TAVRO_NUMBERING_CHILD";
// Numbers each child takes; the checks in the parent expect twice this many distinct values, 1000
// in all.
const int kPerProcess = 500;
} // namespace

TEST(DbNumbering, CounterHandsOutTheStoredValueAndKeepsTheNext)
{
    cDatabase db = Open();
    EXPECT_EQ(Numbering::TakeCounter(db, QStringLiteral("物件番号")), 1);
    EXPECT_EQ(Numbering::TakeCounter(db, QStringLiteral("物件番号")), 2);
    // Each counter column runs on its own: two numbers taken for 物件番号 leave 顧客番号 at its first
    // value.
    EXPECT_EQ(Numbering::TakeCounter(db, QStringLiteral("顧客番号")), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")).toInt(), 3);
    {
        // Taken inside a save that fails: the number goes back with the save.
        cTransaction save(db);
        EXPECT_EQ(Numbering::TakeCounter(db, QStringLiteral("物件番号")), 3);
    }
    // The stored value had gone to 4 inside the transaction; leaving the block without Commit
    // rolled it back to 3, so 3 will be handed out again.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")).toInt(), 3);
    db.Execute(QStringLiteral("DELETE FROM 共通定義マスタ"));
    // Without a counter row there is nothing to hand out, and the answer is -1 rather than a
    // raised error.
    EXPECT_EQ(Numbering::TakeCounter(db, QStringLiteral("物件番号")), -1);
}

TEST(DbNumbering, MaxPlusOneStartsAtOneForAnEmptyGroup)
{
    cDatabase db = Open();
    // An outermost transaction holds the write lock from its start, so no other connection can add
    // a row between reading the maximum and using the number.
    cTransaction tx(db);
    const QString where = QStringLiteral("物件番号=? AND 種類=?");
    EXPECT_EQ(Numbering::MaxPlusOne(db, QStringLiteral("画像マスタ"), QStringLiteral("表示順"), where, {5, 1}), 1);
    for (int order : {1, 4})
        db.Execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (5, 1, ?)"), {order});
    // The maximum counts, not the number of rows: orders 1 and 4 give 5, and the gap at 2 and 3
    // stays unfilled.
    EXPECT_EQ(Numbering::MaxPlusOne(db, QStringLiteral("画像マスタ"), QStringLiteral("表示順"), where, {5, 1}), 5);
    EXPECT_EQ(Numbering::MaxPlusOne(db, QStringLiteral("画像マスタ"), QStringLiteral("表示順"), where, {5, 2}), 1);
    tx.Commit();
}

// Run twice at once by the test below, on the database folder it names.
TEST(DbNumbering, ChildTakesNumbers)
{
    const QString folder = qEnvironmentVariable(kChildEnv);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a child of TwoProcessesNeverShareANumber";
    // Must be set before Open, so that both children work on the parent's database.
    gAppPath = folder;
    QFile out(qEnvironmentVariable("TAVRO_NUMBERING_OUT"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cDatabase db = Open();
    for (int i = 0; i < kPerProcess; ++i)
        out.write(QByteArray::number(Numbering::TakeCounter(db, QStringLiteral("物件番号"))) + '\n');
}

TEST(DbNumbering, TwoProcessesNeverShareANumber)
{
    if (!qEnvironmentVariable(kChildEnv).isEmpty())
        GTEST_SKIP();
    // Every number is its own durable commit: on memory, so a busy disk does not stretch the test to minutes.
    QTemporaryDir shm(QStringLiteral("/dev/shm/tavro-numbering-XXXXXX"));
    if (shm.isValid())
        gAppPath = shm.path() + u'/';
    // The handle lives only inside the lambda, so it is gone before the shared connection is
    // closed below.
    const qint32 first = [] {
        cDatabase db = Open();
        return qint32(db.Scalar(QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")).toInt());
    }();
    MainDb::CloseConnection();
    QProcess children[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildEnv), gAppPath);
        env.insert(QStringLiteral("TAVRO_NUMBERING_OUT"), gAppPath + QStringLiteral("numbers%1.txt").arg(i));
        children[i].setProcessEnvironment(env);
        // Both children are started before either is waited for, so that their runs can overlap.
        children[i].start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=DbNumbering.ChildTakesNumbers")});
    }
    QSet<qint32> numbers;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(children[i].waitForFinished(60000));
        EXPECT_EQ(children[i].exitCode(), 0) << children[i].readAllStandardOutput().toStdString();
        const QList<QByteArray> lines =
            TestSupport::ReadBytes(gAppPath + QStringLiteral("numbers%1.txt").arg(i)).split('\n');
        for (const QByteArray &l : lines) {
            // The file ends with a line break, so split yields an empty last piece; toInt would
            // turn it into 0 and add a false number.
            if (!l.isEmpty())
                numbers.insert(l.toInt());
        }
    }
    // The set merges duplicates, so one shared number would leave 999 instead of 1000.
    EXPECT_EQ(numbers.size(), 2 * kPerProcess);
    EXPECT_FALSE(numbers.contains(-1));
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), first);
    // With 1000 distinct values, these two ends also prove there is no gap: from 1 they run to
    // exactly 1000.
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), first + 2 * kPerProcess - 1);
}
