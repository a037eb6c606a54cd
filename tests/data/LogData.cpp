/*
 * Runs the monthly operation log against real files under gAppPath: plain writes, the ini
 * switches, repair of damaged files, busy and failing reads, creation failures, and the reader
 * behind the log viewer. A fixed clock decides which month's file a write goes to, so a test can
 * work out the path itself. Message boxes are scripted before the call that raises them and looked
 * up in the history afterwards. Results are mostly checked from outside the log code, through a
 * separate connection or by the file's bytes. The log flags, busy timeout and clock are shared
 * globals, so the fixture sets them again before its tests.
 */
#include "data/mLogData.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "data/SchemaVersion.h"
#include "support/SqliteFaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kWriteProc = QStringLiteral("LogData WriteProc");
const QString kDamage = QStringLiteral("データベース破損");

// The history grows through a test, so a later call also returns the titles of earlier boxes. An
// unchanged size after another write therefore means that the write showed nothing.
QStringList titles()
{
    QStringList out;
    for (const auto &s : TestSupport::Script().History())
        out << s.title;
    return out;
}

// Runs f on a connection of the test's own to a file.
template <typename F> void withDb(const QString &path, F f)
{
    {
        // The inner block ends the life of db before removeDatabase is called, because Qt requires
        // that no handle to a connection is left when it is removed. The connection name is fixed,
        // so one withDb must not run inside another: Qt would replace the first connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("logtest"));
        db.setDatabaseName(path);
        // A failed ASSERT leaves only this function, so f is not run but the calling test goes on.
        ASSERT_TRUE(db.open());
        // Queries that f makes must end inside f, before the connection closes. The lambdas here
        // keep theirs local.
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("logtest"));
}

// Every row of LogData in file order, each as its 13 values.
QList<QStringList> rowsOf(const QString &path)
{
    QList<QStringList> rows;
    withDb(path, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // A failed query gives an empty list, which the callers notice through their check of the
        // row count.
        if (!q.exec(QStringLiteral("SELECT * FROM LogData ORDER BY rowid")))
            return;
        while (q.next()) {
            QStringList r;
            // The columns are Date, User, Action and Func01 to Func10, so index 2 is the action
            // and 3 the first detail. toString turns Null into an empty string, so the result
            // cannot tell Null from a zero-length text.
            for (int i = 0; i < 13; ++i)
                r << q.value(i).toString();
            rows << r;
        }
    });
    return rows;
}

// Base for the tests that write. It pins the clock to May 2024, so may() names the file that
// writeAction fills until a test moves the clock.
class LogData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoggingEnabled = true;
        // Error boxes are on by default, so a test that expects one has to script it first.
        gLogErrMode = true;
        gLogDatabaseFailed = false;
        // Tests that provoke a lock lower this to 100 ms, and the next SetUp brings the longer
        // wait back.
        mLogData::SetBusyTimeoutMs(5000);
        Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(9, 3, 7)));
    }
    static QString may() { return mLogData::LogFilePath(2024, 5); }
    static void writeAction(const QString &action) { mLogData::WriteLog(true, action, QStringLiteral("detail")); }
};

TEST_F(LogData, RowCarriesTimeUserActionAndDetailsInOrder)
{
    // The ten details are all different, so a swapped or dropped column shows up in the comparison
    // of the row.
    mLogData::WriteLog(true, QStringLiteral("物件登録"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                       QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                       QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"));
    EXPECT_EQ(may(), gAppPath + QStringLiteral("B_log/B_Kobalt-202405.log"));
    const auto rows = rowsOf(may());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0],
              (QStringList{QStringLiteral("24/05/01 09:03:07"), QStringLiteral("tester"), QStringLiteral("物件登録"),
                           QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                           QStringLiteral("9"), QStringLiteral("10")}));

    // Unused details are stored as zero-length texts, not Null.
    mLogData::WriteLog(true, QStringLiteral("ログアウト"));
    // In SQL a comparison with Null is never true, so the count takes in only zero-length texts.
    // The first row holds '1' and '10' here and drops out, which leaves 1. rowsOf could not show
    // this difference.
    withDb(may(), [](QSqlDatabase &db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM LogData WHERE Func10 = '' AND Func01 = ''")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    });

    // A new month starts its own file and leaves the previous one alone.
    const QByteArray before = TestSupport::ReadBytes(may());
    // One second into the new month is enough, since the file name follows the clock at the time
    // of the write.
    Clock::Set(QDateTime(QDate(2024, 6, 1), QTime(0, 0, 1)));
    writeAction(QStringLiteral("ログイン"));
    EXPECT_EQ(TestSupport::ReadBytes(may()), before);
    const auto june = rowsOf(mLogData::LogFilePath(2024, 6));
    ASSERT_EQ(june.size(), 1);
    EXPECT_EQ(june[0][0], QStringLiteral("24/06/01 00:00:01"));
    EXPECT_FALSE(gLogDatabaseFailed);
}

// One ini file before and after ReadLogSettings, with the two switches it should yield: logging is
// the return value, errMode ends up in gLogErrMode.
struct SettingsCase
{
    const char *name;
    const char *before; // B_SysDat.ini before, "" for no file
    bool logging, errMode;
    const char *after;
};

class LogSettings : public LogData, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(LogSettings, ReadsTheSwitchesAndWritesMissingKeys)
{
    const SettingsCase &c = GetParam();
    const QString ini = gAppPath + QStringLiteral("B_system/B_SysDat.ini");
    // With no file wanted, only the folder is made, so that the call can create the ini in it.
    if (*c.before)
        TestSupport::WriteBytes(ini, c.before);
    else
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    // Starting from the opposite value proves that the call sets gLogErrMode itself; a value left
    // over from SetUp would hide a missing assignment in the cases that expect true.
    gLogErrMode = !c.errMode;
    EXPECT_EQ(mLogData::ReadLogSettings(QStringLiteral("System"), QStringLiteral("Logging"), ini), c.logging);
    EXPECT_EQ(gLogErrMode, c.errMode);
    // Comparing bytes also covers the CRLF line ends, the untouched foreign key X=2 and the spaces
    // around existing values, which must not be normalised.
    EXPECT_EQ(TestSupport::ReadBytes(ini), QByteArray(c.after));
}

// A missing key counts as on and is appended as 1. A key that is present but blank counts as on
// too, yet is left blank. Spaces around a value are ignored: "Logging= 0 " reads as off, and only
// the missing LogErrMode=1 is added to that file.
INSTANTIATE_TEST_SUITE_P(Cases, LogSettings,
                         ::testing::Values(SettingsCase{"NoFile", "", true, true,
                                                        "[System]\r\nLogging=1\r\nLogErrMode=1\r\n"},
                                           SettingsCase{"BothMissing", "[System]\r\nX=2\r\n", true, true,
                                                        "[System]\r\nX=2\r\nLogging=1\r\nLogErrMode=1\r\n"},
                                           SettingsCase{"OffAndSilent", "[System]\r\nLogging=0\r\nLogErrMode=0\r\n",
                                                        false, false, "[System]\r\nLogging=0\r\nLogErrMode=0\r\n"},
                                           SettingsCase{"EmptyCountsAsOn", "[System]\r\nLogging=\r\nLogErrMode= \r\n",
                                                        true, true, "[System]\r\nLogging=\r\nLogErrMode= \r\n"},
                                           SettingsCase{"PaddedZero", "[System]\r\nLogging= 0 \r\n", false, true,
                                                        "[System]\r\nLogging= 0 \r\nLogErrMode=1\r\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogData, SwitchedOffTouchesNothing)
{
    const QString ini = gAppPath + QStringLiteral("B_system/B_SysDat.ini");
    TestSupport::WriteBytes(ini, "[System]\r\nLogging=0\r\n");
    gLoggingEnabled = mLogData::ReadLogSettings(QStringLiteral("System"), QStringLiteral("Logging"), ini);
    // Set against the SetUp value, so a write that cleared the flag in spite of the switch would
    // be seen.
    gLogDatabaseFailed = true;
    for (int i = 0; i < 3; ++i)
        mLogData::WriteLog(gLoggingEnabled, QStringLiteral("物件登録"));
    // Not even the folder may appear, so the switch has to be looked at before any path is
    // prepared.
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_log")));
    EXPECT_TRUE(gLogDatabaseFailed); // an off write leaves the flag as it was
}

TEST_F(LogData, DamagedFileIsKeptAsideAndRebuiltWithTheRepairRow)
{
    const QByteArray garbage("this is not a database, just some bytes that look nothing like one\n");
    TestSupport::WriteBytes(may(), garbage);
    // The order matters: first the report of the failed write, then the damage question. OK to the
    // second one starts the repair.
    TestSupport::Script().Expect(kWriteProc, Mb::OK);
    TestSupport::Script().Expect(kDamage, Mb::OK);
    writeAction(QStringLiteral("物件登録"));
    EXPECT_EQ(titles(), (QStringList{kWriteProc, kDamage}));
    // A damaged file is reported with 3343, a locked one with 3050, as the busy test below
    // expects. The two cases must stay apart because only damage may lead to the repair.
    EXPECT_TRUE(TestSupport::Script().History()[0].text.contains(QStringLiteral("ErrNo：3343")));

    // The damaged file goes to the Errdb subfolder under its own name without the .log ending,
    // byte for byte.
    const QString kept = gAppPath + QStringLiteral("B_log/Errdb/B_Kobalt-202405");
    EXPECT_EQ(TestSupport::ReadBytes(kept), garbage);
    // The rebuild goes through a file named after the day, 20240501 here. It must be gone once the
    // repair is over.
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("B_log/restoration20240501.log")));
    auto rows = rowsOf(may());
    ASSERT_EQ(rows.size(), 1); // the row that met the damage is not written
    // mid(2, 3) takes the action and the first two details, and so skips time and user.
    EXPECT_EQ(rows[0].mid(2, 3), (QStringList{QStringLiteral("修復"), QStringLiteral("ログデータベース破損時"),
                                              QStringLiteral("ログデータベースの修復を行いました。")}));
    EXPECT_FALSE(mLogData::IsDamaged(may()));

    // The rebuilt file must accept ordinary writes, and the new row comes after the repair row.
    writeAction(QStringLiteral("物件削除"));
    rows = rowsOf(may());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][2], QStringLiteral("物件削除"));

    // The same day again: the earlier restoration file and the kept copy are replaced.
    const QByteArray garbage2(4096, '\x5a');
    TestSupport::WriteBytes(may(), garbage2);
    TestSupport::Script().Expect(kWriteProc, Mb::OK);
    TestSupport::Script().Expect(kDamage, Mb::OK);
    writeAction(QStringLiteral("物件登録"));
    EXPECT_EQ(TestSupport::ReadBytes(kept), garbage2);
    rows = rowsOf(may());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][2], QStringLiteral("修復"));
}

TEST_F(LogData, RepairCarriesTheReadableRowsOfATableThatLostAColumn)
{
    QDir().mkpath(mLogData::LogFolder());
    // Builds a valid SQLite file whose LogData has only 4 of the 13 columns, so the damage lies in
    // the layout and the rows can still be read.
    withDb(may(), [](QSqlDatabase &db) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE LogData (\"Date\" TEXT, \"User\" TEXT, Action TEXT, Func01 "
                                          "TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO LogData VALUES ('24/04/30 10:00:00', 'u1', '登録', 'a'), "
                                          "('24/04/30 11:00:00', 'u2', '削除', NULL)")));
        // A file of the current layout that lacks columns lost them; one without a version would be upgraded.
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion::kLogVersion)));
    });
    TestSupport::Script().Expect(kWriteProc, Mb::OK);
    TestSupport::Script().Expect(kDamage, Mb::OK);
    writeAction(QStringLiteral("物件登録"));
    const auto rows = rowsOf(may());
    // Two rows carried over plus the repair row make 3. The 物件登録 write that ran into the damage is
    // not among them.
    ASSERT_EQ(rows.size(), 3);
    // The columns that survived keep their values. The fifth value, Func02, did not exist in the
    // old table and comes back empty.
    EXPECT_EQ(rows[0].mid(0, 5), (QStringList{QStringLiteral("24/04/30 10:00:00"), QStringLiteral("u1"),
                                              QStringLiteral("登録"), QStringLiteral("a"), QString()}));
    EXPECT_EQ(rows[1][1], QStringLiteral("u2"));
    EXPECT_EQ(rows[2][2], QStringLiteral("修復"));
}

TEST_F(LogData, DamageAnsweredCancelOrSilentModeLeavesTheFile)
{
    const QByteArray garbage("garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    TestSupport::WriteBytes(may(), garbage);
    TestSupport::Script().Expect(kWriteProc, Mb::OK);
    // Cancel declines the repair, so the file must stay as it is.
    TestSupport::Script().Expect(kDamage, Mb::Cancel);
    writeAction(QStringLiteral("物件登録"));
    EXPECT_EQ(titles(), (QStringList{kWriteProc, kDamage}));

    // Nothing is scripted for this second write, because in silent mode neither the report nor the
    // question may come up. The history stays at the 2 boxes of the first write.
    gLogErrMode = false;
    writeAction(QStringLiteral("物件登録"));
    EXPECT_EQ(titles().size(), 2);
    EXPECT_EQ(TestSupport::ReadBytes(may()), garbage);
    // Errdb is made only by a repair, so its absence shows that neither write began one.
    EXPECT_FALSE(QFileInfo::exists(mLogData::LogFolder() + QStringLiteral("Errdb")));
}

TEST_F(LogData, ABusyFileIsReportedButNotTakenForDamage)
{
    writeAction(QStringLiteral("ログイン"));
    // Keeps the blocked write short: it gives up after about 100 ms and not after the 5 seconds
    // from SetUp.
    mLogData::SetBusyTimeoutMs(100);
    const QByteArray before = TestSupport::ReadBytes(may());
    TestSupport::Script().Expect(kWriteProc, Mb::OK);
    withDb(may(), [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        // This second connection holds the exclusive lock while writeAction runs inside the
        // lambda, so the write cannot get in however often it tries within its timeout. The
        // ROLLBACK then frees the file without changing it.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        writeAction(QStringLiteral("物件登録"));
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    });
    // Only the report appears. A damage question here would offer to rebuild a healthy file just
    // because someone else was using it.
    EXPECT_EQ(titles(), QStringList{kWriteProc});
    EXPECT_TRUE(TestSupport::Script().History()[0].text.contains(QStringLiteral("ErrNo：3050")));
    EXPECT_EQ(TestSupport::ReadBytes(may()), before);
    EXPECT_FALSE(QFileInfo::exists(mLogData::LogFolder() + QStringLiteral("Errdb")));
    writeAction(QStringLiteral("物件削除"));
    // The rows are the first and the last write. The one that met the lock is lost, and the file
    // is usable again at once.
    EXPECT_EQ(rowsOf(may()).size(), 2);
}

// One read of the log file that fails or comes back short, wherever it falls in a write, loses no row and is told
// as nothing at all (the write is tried again), never as damage.
TEST_F(LogData, OneFailedReadIsNoDamage)
{
    for (int i = 0; i < 200; ++i)
        writeAction(QStringLiteral("ログイン"));
    // The faults are tied to the file name, so it has to match the month set by the clock.
    TestSupport::SqliteFaults faults(QStringLiteral("B_Kobalt-202405.log"));
    int rows = 200;
    for (const bool shortRead : {false, true}) {
        // Each write has its k-th read fail, so the fault moves through the write one read at a
        // time. If a write made 5 reads, k = 1 to 5 would each hit one and k = 6 would hit none,
        // which ends the pass with 6 more rows.
        for (int k = 1; k < 60; ++k) {
            shortRead ? faults.ShortReadNumber(k) : faults.FailReadNumber(k);
            writeAction(QStringLiteral("物件登録"));
            // A fault still pending means the write finished in fewer than k reads, so there is no
            // later position to try.
            const bool reached = !faults.ReadFailurePending();
            // Disarms a fault that was not reached. Otherwise it would strike a later read, such
            // as the one in rowsOf.
            faults.FailReadNumber(0);
            // Counted before the break, since the write that met no fault adds its row as well.
            ++rows;
            if (!reached)
                break;
            EXPECT_TRUE(TestSupport::Script().History().isEmpty()) << "read " << k << (shortRead ? " short" : "");
        }
    }
    EXPECT_EQ(rowsOf(may()).size(), rows);
    EXPECT_FALSE(QFileInfo::exists(mLogData::LogFolder() + QStringLiteral("Errdb")));
}

TEST_F(LogData, CreationFailureSetsTheFlagAndTheNextGoodWriteClearsIt)
{
    QDir().mkpath(mLogData::LogFolder());
    // A dangling link stands where the month's file should go: it is no file, and nothing can be put there.
    ASSERT_TRUE(QFile::link(gAppPath + QStringLiteral("nowhere/none.log"), may()));
    TestSupport::Script().Expect(QStringLiteral("LogData DbCreate"), Mb::OK);
    writeAction(QStringLiteral("ログイン"));
    EXPECT_TRUE(gLogDatabaseFailed);
    EXPECT_TRUE(gLogCreateFailed);
    EXPECT_TRUE(TestSupport::Script().History()[0].text.startsWith(
        QStringLiteral("ログ保存用データーベース作成中にエラーが発生しました\n\nErrNo：")));
    // QDir::Files leaves out a broken link, so an empty list means that the failed creation left
    // no half-made file beside it.
    EXPECT_EQ(QDir(mLogData::LogFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});

    // Removes the link itself, which frees the name for the real file.
    QFile::remove(may());
    writeAction(QStringLiteral("ログイン"));
    EXPECT_FALSE(gLogCreateFailed);
    EXPECT_EQ(rowsOf(may()).size(), 1);
}

TEST_F(LogData, FolderThatCannotBeMadeIsReported)
{
    // A plain file with the folder's name keeps the folder from being made.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("B_log"), "a plain file");
    TestSupport::Script().Expect(QStringLiteral("LogData NameGet"), Mb::OK);
    writeAction(QStringLiteral("ログイン"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("LogData NameGet")});
    // The failure comes before any database is created, so unlike a failed creation it leaves this
    // flag alone.
    EXPECT_FALSE(gLogDatabaseFailed);
}

// The viewer's queries over a small month.
class LogReader : public LogData
{
protected:
    void SetUp() override
    {
        LogData::SetUp();
        // The actions come in near pairs: "5%" and "50" or "A_B" and "AXB" would both match if %
        // or _ acted as an SQL wildcard.
        const QStringList actions{QStringLiteral("5%"),  QStringLiteral("50"),      QStringLiteral("A_B"),
                                  QStringLiteral("AXB"), QStringLiteral("登録[1]"), QStringLiteral("Case"),
                                  QStringLiteral("x1y")};
        int s = 0;
        for (const QString &a : actions) {
            // The rows lie one second apart, from 09:00:00 to 09:00:06, so newest first is a
            // definite order with "x1y" at the top.
            Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(9, 0, s++)));
            mLogData::WriteLog(true, a, QStringLiteral("f1"));
        }
    }
    // Opens a new reader for each call and collects the action of the rows it delivers, in their
    // order. The total goes to count if the caller asked for it.
    QStringList actionsFor(const QString &column, const QString &text, long long *count = nullptr)
    {
        QStringList out;
        mLogData::cLogReader r(may());
        r.Rows(
            column, text,
            [&](long long n) {
                if (count)
                    *count = n;
            },
            [&](const QStringList &v) { out << v[2]; });
        return out;
    }
};

TEST_F(LogReader, FilterIsAPatternBoundAsAValue)
{
    struct Case
    {
        const char16_t *text;
        QStringList actions; // newest first
    };
    // The text may match anywhere in the value and ignores case. ? stands for one character, # for
    // a digit and [...] for one of a set, while % and _ are ordinary characters. So "[1]" finds a
    // 1 in both "x1y" and "登録[1]", but "[[]1]" asks for a literal "[" followed by "1]" and finds
    // only the latter. The SQL fragments match nothing, being mere text.
    const Case cases[] = {
        {u"5%", {QStringLiteral("5%")}},
        {u"_", {QStringLiteral("A_B")}},
        {u"A?B", {QStringLiteral("AXB"), QStringLiteral("A_B")}},
        {u"x#y", {QStringLiteral("x1y")}},
        {u"[1]", {QStringLiteral("x1y"), QStringLiteral("登録[1]")}},
        {u"[[]1]", {QStringLiteral("登録[1]")}},
        {u"case", {QStringLiteral("Case")}},
        {u"' OR 1=1 --", {}},
        {u"'); DELETE FROM LogData; --", {}},
    };
    const QByteArray before = TestSupport::ReadBytes(may());
    for (const Case &c : cases) {
        // Starts at -1 so that a count callback that never ran cannot pass for the 0 of the cases
        // without a match.
        long long n = -1;
        EXPECT_EQ(actionsFor(QStringLiteral("Action"), QString::fromUtf16(c.text), &n), c.actions)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(n, c.actions.size());
    }
    EXPECT_EQ(TestSupport::ReadBytes(may()), before);
    // Without a column or a text every row is listed, newest first.
    EXPECT_EQ(actionsFor(QString(), QStringLiteral("5%")).size(), 7);
    EXPECT_EQ(actionsFor(QStringLiteral("Action"), QString()).first(), QStringLiteral("x1y"));
    // SQL cannot bind a column name as a value, so a name that is no column has to raise an error.
    EXPECT_THROW(actionsFor(QStringLiteral("Action; DROP TABLE LogData"), QStringLiteral("x")), TvError);
}

TEST_F(LogReader, ValuesAreDistinctAndSorted)
{
    // A second "50" gives the list a duplicate to drop. Its details are empty, which is where the
    // empty entry for Func01 further down comes from.
    mLogData::WriteLog(true, QStringLiteral("50"));
    mLogData::cLogReader r(may());
    // "%" sorts before "0", so "5%" comes first.
    EXPECT_EQ(r.Values(QStringLiteral("Action"), QStringLiteral("5")),
              (QStringList{QStringLiteral("5%"), QStringLiteral("50")}));
    EXPECT_EQ(r.Values(QStringLiteral("Func01"), QString()), (QStringList{QString(), QStringLiteral("f1")}));
    EXPECT_EQ(r.Values(QStringLiteral("User"), QStringLiteral("' OR 1=1 --")), QStringList{});
}

TEST_F(LogReader, AFailedReadingLeavesNoSnapshotOpen)
{
    // The reader lives to the end of the test. If it were destroyed earlier, that alone could
    // release a lock left by the failed reading.
    mLogData::cLogReader r(may());
    // The exception comes from the row callback, in the middle of the reading, and must reach the
    // caller after the reader has ended its transaction.
    EXPECT_THROW(r.Rows(
                     QString(), QString(), [](long long) {},
                     [](const QStringList &) { throw TvError(18, QStringLiteral("中断"), QStringLiteral("test")); }),
                 TvError);
    // Another computer's write gets through at once (an unscripted error box would fail), and the reader reads again.
    mLogData::SetBusyTimeoutMs(100);
    writeAction(QStringLiteral("物件登録"));
    long long n = -1;
    r.Rows(
        QString(), QString(), [&](long long c) { n = c; }, [](const QStringList &) {});
    // The 7 rows from SetUp plus the one just written: the second reading sees the new row and not
    // an old snapshot.
    EXPECT_EQ(n, 8);
}

TEST(LogReaderFile, GarbageOrMissingFileRaises)
{
    // A missing file raises in the constructor. A file of garbage does not: the reader is created,
    // and the error comes with the first reading in Rows.
    EXPECT_THROW(mLogData::cLogReader(mLogData::LogFilePath(2024, 1)), TvError);
    TestSupport::WriteBytes(mLogData::LogFilePath(2024, 2), QByteArray(2048, 'x'));
    mLogData::cLogReader r(mLogData::LogFilePath(2024, 2));
    EXPECT_THROW(r.Rows(
                     QString(), QString(), [](long long) {}, [](const QStringList &) {}),
                 TvError);
}

} // namespace
