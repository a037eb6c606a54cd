// The daily change of sold properties: who qualifies, the modes, the day's backup, the lock and the progress window.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/cLogger.h"
#include "data/IProgressForm.h"
#include "data/MainDb.h"
#include "data/cAutoClassChange.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One row of the history table. Class 2 is 成約 and class 3 is 売止め; the date is text in the form
// yyyy/MM/dd, as the table holds it.
struct History
{
    int klass;
    const char *date;
};

struct Property
{
    int number;
    int klass;
    bool web;
    QList<History> history;
};

// Each call opens the database anew, so a check reads what was really stored and not the state of
// an earlier connection.
cDatabase mainDb()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// Writes the properties and their histories in one transaction. 編集日 and 物件情報更新 are left out of the
// insert, so a property the run does not touch reads back as an empty text and 0. The web flag is
// stored as -1 for true.
void addProperties(const QList<Property> &properties)
{
    cDatabase db = mainDb();
    cTransaction tx(db);
    for (const Property &p : properties) {
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, HP公開) VALUES (?,?,?)"),
                   {p.number, p.klass, p.web ? -1 : 0});
        for (const History &h : p.history)
            db.Execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?,?,?)"),
                       {p.number, h.klass, QString::fromLatin1(h.date)});
    }
    tx.Commit();
}

struct Row
{
    int klass;
    int web;
    QString edited;
    int updated;
    int withdrawRows; // history rows of class 3 dated today
};

// Reads back what a run may change in one property. The date in the count is the day SetUp puts on
// the clock; if one of them changes, the other must follow.
Row rowOf(int number)
{
    cDatabase db = mainDb();
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 物件分類, HP公開, 編集日, 物件情報更新 FROM B_物件 WHERE 物件番号=?"), {number});
    Row r{rs.Field(QStringLiteral("物件分類")).toInt(), rs.Field(QStringLiteral("HP公開")).toInt(),
          rs.Text(QStringLiteral("編集日")), rs.Field(QStringLiteral("物件情報更新")).toInt(), 0};
    r.withdrawRows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=? AND 分類=3 "
                                              "AND 日付='2019/09/26'"),
                               {number})
                         .toInt();
    return r;
}

// Records the calls instead of showing a window. Opening and closing go to one list and the
// progress values to another, so the order between the two lists is not checked.
class FakeProgress : public IProgressForm
{
public:
    void OpenWindow(QObject *owner, const QString &message, qint32 maximum, const QString &caption, bool cancel,
                    bool) override
    {
        calls << QStringLiteral("open %1|%2|%3|%4").arg(message).arg(maximum).arg(caption).arg(cancel);
        EXPECT_NE(owner, nullptr);
    }
    void ShowWindow(qint32 value) override { values << value; }
    void CloseWindow() override { calls << QStringLiteral("close"); }
    QStringList calls;
    QList<int> values;
};

class AutoClassChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed day decides the names of the lock and the backup as well as the cut-off: with
        // 7 days, 26 September gives 19 September.
        Clock::Set(QDateTime(QDate(2019, 9, 26), QTime(10, 0)));
        mainDb(); // creates the database and B_db/
        // logText reads this file back, so the logger has to be pointed at it before the first
        // run.
        cLogger &p = cLogger::Program();
        p.SetAllowOutput(true);
        p.SetOutputLevel(cLogger::Debug);
        p.SetOutputPath(gAppPath + QStringLiteral("test.log"));
    }
    void TearDown() override { Clock::Reset(); }

    // Runs the change with 7 days in the given mode. False comes back after a completed run and
    // also when the day's work was already done; true means that the lock of another run stopped
    // it. Tests therefore check the rows too and do not rely on the result alone.
    bool run(short mode, IProgressForm *progress = nullptr, QObject *owner = nullptr)
    {
        cAutoClassChange c;
        c.SetDatabasePath(MainDb::MainDbPath());
        c.SetPassword(MainDb::Password());
        c.SetTableName(QStringLiteral("B_物件"));
        c.SetClassTitle(QStringLiteral("売止め"));
        c.SetProgressForm(progress);
        c.SetOwnerForm(owner);
        return c.DoClassChange(7, mode);
    }
    QString logText()
    {
        QString text;
        Cp932::ReadTextFile(gAppPath + QStringLiteral("test.log"), text);
        return text;
    }
    QString lockPath() const { return gAppPath + QStringLiteral("20190926classchangelock"); }
};

TEST_F(AutoClassChange, WithdrawsWhatHasBeenSoldForTheSetDaysOnceADay)
{
    const QString now = QStringLiteral("2019/09/26 10:00:00");
    struct Case
    {
        Property property;
        bool changed;
    };
    // The last change to class 2 counts, not the first: property 3 was sold on the 10th, but went
    // back to class 2 on the 24th, only two days before the run. Property 1 lies exactly seven
    // days back and is already due.
    const QList<Case> cases{
        {{1, 2, true, {{2, "2019/09/19"}}}, true},                                        // exactly the cut-off
        {{2, 2, true, {{2, "2019/09/20"}}}, false},                                       // one day short
        {{3, 2, true, {{2, "2019/09/10"}, {1, "2019/09/24"}, {2, "2019/09/24"}}}, false}, // back to 成約 lately
        {{4, 2, true, {{1, "2019/09/01"}}}, false},                                       // no 成約 row at all
        {{5, 1, true, {{2, "2019/09/01"}}}, false},                                       // no longer 成約
        {{6, 2, false, {{1, "2019/08/01"}, {2, "2019/09/02"}}}, true}, // off the web: mode 1 ignores it
    };
    QList<Property> all;
    for (const Case &c : cases)
        all << c.property;
    addProperties(all);
    const QString bdb = gAppPath + QStringLiteral("B_db/");
    // Backups of an earlier day under both forms of the name; the run has to clear away either
    // one.
    TestSupport::WriteBytes(bdb + QStringLiteral("20190801seiyaku-backup.db"), "old");
    TestSupport::WriteBytes(bdb + QStringLiteral("20190801SeiyakuUpdate-backupdb.db"), "old");

    EXPECT_FALSE(run(cAutoClassChange::Withdraw));

    for (const Case &c : cases) {
        const Row r = rowOf(c.property.number);
        SCOPED_TRACE(c.property.number);
        EXPECT_EQ(r.klass, c.changed ? 3 : c.property.klass);
        EXPECT_EQ(r.withdrawRows, c.changed ? 1 : 0);
        EXPECT_EQ(r.edited, c.changed ? now : QString());
        EXPECT_EQ(r.updated, c.changed ? -1 : 0);
        EXPECT_EQ(r.web, c.property.web ? -1 : 0);
        // The log names each changed property and none of the others.
        EXPECT_EQ(logText().contains(QStringLiteral("物件番号：%1 を売止め にしました。").arg(c.property.number)),
                  c.changed);
    }
    // The backup holds the database as it was before the change; the older backups are gone.
    const QStringList files = QDir(bdb).entryList(QDir::Files, QDir::Name);
    // Only the day's backup and the main database itself may be left in the folder.
    EXPECT_EQ(files, (QStringList{QStringLiteral("20190926seiyaku-backup.db"), QStringLiteral("Q7KapDB.db")}));
    {
        cDatabase backup(std::make_shared<cConnection>(bdb + QStringLiteral("20190926seiyaku-backup.db"), true));
        // Five of the six properties start in class 2, number 5 being in class 1. A copy taken
        // after the change would show only three, as 1 and 6 have moved to class 3.
        EXPECT_EQ(backup.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 物件分類=2")).toInt(), 5);
    }
    EXPECT_FALSE(QFile::exists(lockPath()));

    // Later the same day: a property that qualifies now is left for tomorrow.
    addProperties({{7, 2, true, {{2, "2019/09/01"}}}});
    // The result is the same as for the first run, so the class of property 7 is what shows that
    // nothing was done.
    EXPECT_FALSE(run(cAutoClassChange::Withdraw));
    EXPECT_EQ(rowOf(7).klass, 2);
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(AutoClassChange, ModesWithdrawAndTakeOffTheWeb)
{
    const struct
    {
        short mode;
        // The on columns belong to property 1, which is on the web, the off columns to property 2,
        // which is not. Both were sold long enough ago, so only the mode and the web flag make the
        // difference.
        int onKlass, onWeb, onRows, offKlass, offWeb, offRows;
    } cases[] = {
        {2, 2, 0, 0, 2, 0, 0}, // web only: only what is on the web, class kept, no history
        {3, 3, 0, 1, 3, 0, 1}, // both, whatever the web flag
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        mainDb().Execute(QStringLiteral("DELETE FROM B_物件"));
        mainDb().Execute(QStringLiteral("DELETE FROM 物件分類変更履歴"));
        // Without this the second round would count as another run on the same day and change
        // nothing.
        QFile::remove(cAutoClassChange::BackupPath(QStringLiteral("20190926")));
        addProperties({{1, 2, true, {{2, "2019/09/01"}}}, {2, 2, false, {{2, "2019/09/01"}}}});
        EXPECT_FALSE(run(c.mode));
        const Row on = rowOf(1), off = rowOf(2);
        EXPECT_EQ(on.klass, c.onKlass);
        EXPECT_EQ(on.web, c.onWeb);
        EXPECT_EQ(on.withdrawRows, c.onRows);
        EXPECT_EQ(on.updated, -1);
        EXPECT_EQ(off.klass, c.offKlass);
        EXPECT_EQ(off.web, c.offWeb);
        EXPECT_EQ(off.withdrawRows, c.offRows);
        // Mode 2 finds nothing to do for a property that is off the web already, so it is not
        // marked as updated; mode 3 changes its class and marks it.
        EXPECT_EQ(off.updated, c.mode == 2 ? 0 : -1);
    }
}

TEST_F(AutoClassChange, LockOfACutOffRunIsTakenOverALiveOneIsNot)
{
    const qint64 livePid = ::getpid();
    const qint64 deadPid = 0x7ffffff0; // above any pid the system hands out
    const struct
    {
        int minutesAgo;
        const char *computer;
        qint64 pid;
        bool takenOver;
    } cases[] = {
        {40, "OTHERPC", 1, true},      {40, "TESTPC", livePid, true},
        {5, "TESTPC", livePid, false}, {5, "OTHERPC", deadPid, false}, // another computer's process cannot be asked
        {5, "TESTPC", deadPid, true},
    };
    addProperties({{1, 2, true, {{2, "2019/09/01"}}}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutesAgo);
        SCOPED_TRACE(c.pid);
        // Puts the property back to its state before the run. The class 2 history row stays, so it
        // qualifies again in each round.
        mainDb().Execute(QStringLiteral("UPDATE B_物件 SET 物件分類=2"));
        mainDb().Execute(QStringLiteral("DELETE FROM 物件分類変更履歴 WHERE 分類=3"));
        QFile::remove(cAutoClassChange::BackupPath(QStringLiteral("20190926")));
        // A lock holds three lines ending in CR LF: the time it was taken, the computer and the
        // process id. The time is counted back from the set clock, so 5 minutes ago is 09:55:00.
        const QByteArray lock =
            Cp932::Encode(Clock::Now().addSecs(-60 * c.minutesAgo).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
                          QStringLiteral("\r\n%1\r\n%2\r\n").arg(QString::fromLatin1(c.computer)).arg(c.pid));
        TestSupport::WriteBytes(lockPath(), lock);

        EXPECT_EQ(run(cAutoClassChange::Withdraw), !c.takenOver);
        EXPECT_EQ(rowOf(1).klass, c.takenOver ? 3 : 2);
        // A run that takes a lock over removes it at the end. A lock that is respected belongs to
        // the other run and must stay byte for byte as it was.
        if (c.takenOver)
            EXPECT_FALSE(QFile::exists(lockPath()));
        else
            EXPECT_EQ(TestSupport::ReadBytes(lockPath()), lock);
    }
    QFile::remove(lockPath());
}

TEST_F(AutoClassChange, ProgressWindowOnlyAboveAHundredProperties)
{
    // The two counts lie on either side of the limit: 100 properties run without a window, 101
    // open one.
    for (const int count : {100, 101}) {
        SCOPED_TRACE(count);
        mainDb().Execute(QStringLiteral("DELETE FROM B_物件"));
        mainDb().Execute(QStringLiteral("DELETE FROM 物件分類変更履歴"));
        QFile::remove(cAutoClassChange::BackupPath(QStringLiteral("20190926")));
        QList<Property> all;
        for (int n = 1; n <= count; ++n)
            all << Property{n, 2, true, {{2, "2019/09/01"}}};
        addProperties(all);
        FakeProgress progress;
        QObject owner;
        EXPECT_FALSE(run(cAutoClassChange::Withdraw, &progress, &owner));
        EXPECT_EQ(mainDb().Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 物件分類=3")).toInt(), count);
        if (count == 100) {
            EXPECT_TRUE(progress.calls.isEmpty());
        } else {
            EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("open 売止め 更新中・・・|101|売止め 更新|0"),
                                                   QStringLiteral("close")}));
            // The values run from 0 to 100 with a maximum of 101, one for each property, so the
            // last value shown stays one below the maximum.
            QList<int> expected;
            for (int i = 0; i < 101; ++i)
                expected << i;
            EXPECT_EQ(progress.values, expected);
        }
    }
}

TEST_F(AutoClassChange, EmptyDatabasePathEndsInTheErrorMessage)
{
    // The expected message box and its answer have to be set before the run, which shows the box
    // from inside DoClassChange.
    TestSupport::Script().Expect(QStringLiteral("エラー番号：17"), Mb::OK);
    cAutoClassChange c;
    c.SetClassTitle(QStringLiteral("売止め"));
    // An error returns false just like a completed run, so the message, the log entry and the
    // absent lock are what tell this case apart.
    EXPECT_FALSE(c.DoClassChange(7, 1));
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History()[0].title, QStringLiteral("売止め 更新"));
    EXPECT_EQ(TestSupport::Script().History()[0].style, int(Mb::Exclamation));
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_TRUE(logText().contains(QStringLiteral("cAutoClassChange.DoClassChange")));
}

} // namespace
