// The bulk runs of the data maintenance window: one unit per record, written whole or not at all, files after the
// commit; the property and broker deletes and edits, the kind change and the code settings, the checks and the
// questions before a run.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/Schema.h"
#include "data/cRecordset.h"
#include "data/cStatement.h"
#include "maintenance/cDBDelRun.h"
#include "maintenance/mDBDelBulk.h"
#include "support/ImageStoreTest.h"
#include "support/OtherComputer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <sqlite3.h>

using TestSupport::S;
using namespace mDBDelBulk;

namespace {

// Records what a run tells its window and can act as a pressed stop button after a chosen number
// of shown positions.
struct FakeProgress : IDBDelProgress
{
    // Negative means the button stays unpressed. Zero would read as pressed before the first
    // position is shown.
    int abortAfter = -1; // positions shown before "中止" reads pressed
    int shown = 0;
    bool open = false;
    // Stays -1 until OpenWindow is called, which tells a window that was not opened from one
    // opened with a maximum of 0.
    qint32 maximum = -1;
    QString title;
    void OpenWindow(const QString &, qint32 max, const QString &t) override
    {
        open = true;
        maximum = max;
        title = t;
    }
    // Counts the calls and ignores the position passed in, so abortAfter is measured in updates
    // and not in records.
    void ShowWindow(qint32) override { ++shown; }
    // With abortAfter = 1 this is false while shown is 0 and true from the first ShowWindow call
    // on.
    bool Abort() const override { return abortAfter >= 0 && shown >= abortAfter; }
    void CloseWindow() override { open = false; }
};

// Gives each test a fixed clock, a recording progress window and a group time of zero. Tests that
// need several units in one transaction raise the group time themselves, after SetUp.
class DBDelBulk : public ImageTest::Fixture
{
protected:
    FakeProgress progress;

    void SetUp() override
    {
        Fixture::SetUp();
        // Zero makes the run commit unit by unit, so a failure or a file check concerns one record
        // and not its neighbours.
        cDBDelRun::SetGroupMilliseconds(0);
        // The expected stamps derive from this moment: '2025/03/04' where only the day is stored,
        // '2025/03/04 09:30:00' where the time is too.
        Clock::Set(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 0)));
    }
    void TearDown() override
    {
        // The group time is static and outlives the fixture, so a test that raised it to 60000
        // would otherwise pass that on to tests of other fixtures.
        cDBDelRun::SetGroupMilliseconds(1000);
        Clock::Reset();
        Fixture::TearDown();
    }
    // Both codes are 200 characters long but have their 1 in different places, so a test can tell
    // a kept code from a cleared one. The room '101' and the area 55.5 are the known values that
    // the kind change is checked against.
    void Property(qint32 no, qint32 kind = 0, qint32 cls = 1)
    {
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, HP公開, 公開オプション, 号室, 土地面積, 特選コード, "
              "特色コード, 特色, メモ) VALUES (?, ?, ?, -1, 0, '101', 55.5, ?, ?, '駅近', '')"),
            {no, kind, cls, S("1") + QString(199, u'0'), S("01") + QString(198, u'0')});
    }
    // Four rows in each of the two side tables and one price history row. A rolled back delete has
    // to show the four again.
    void SideRows(qint32 no)
    {
        for (int i = 1; i <= 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
        db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) VALUES (?, 2, 1000)"), {no});
    }
    // Stores the image row and its file together. The order picks the folder and the number after
    // p: property 2 with order 1 gives B_Jpeg/4/k2p4.jpg, with order 2 B_Jpeg/5/k2p5.jpg.
    void Image(qint32 no, int order = 1)
    {
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, ?, -1, 0)"),
                   {no, order});
        Put(QStringLiteral("B_Jpeg/%1/k%2p%1.jpg").arg(order + 3).arg(no));
    }
    // The table and the condition are pasted into the SQL as they are, and only params are bound.
    // A condition of "1" counts the whole table.
    qint64 Count(const char *table, const char *where, const QVariantList &params = {})
    {
        return db.Scalar(S("SELECT COUNT(*) FROM ") + S(table) + S(" WHERE ") + S(where), params).toLongLong();
    }
    // The column is pasted in because SQL can bind values but not names.
    QVariant Field(qint32 no, const char *column)
    {
        return db.Scalar(S("SELECT ") + S(column) + S(" FROM B_物件 WHERE 物件番号=?"), {no});
    }
    void Broker(qint32 no, const char *name, qint32 kind)
    {
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (?, ?, ?)"), {no, S(name), kind});
    }
    // Makes a statement on the table fail for one record.
    void FailOn(const char *event, const char *table, const char *when)
    {
        // The trigger is temporary, so it exists on this connection only, and it is named after
        // the event, so a second one for the same event needs the first dropped. RAISE(ABORT)
        // undoes just the failing statement and leaves the transaction open, so undoing the rest
        // of the unit is left to the run.
        db.Execute(S("CREATE TEMP TRIGGER fail_") + S(event) + S(" BEFORE ") + S(event) + S(" ON ") + S(table) +
                   S(" WHEN ") + S(when) + S(" BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    }
    cDBDelRun DeleteRun()
    {
        // The last two texts become part of the closing report: one failure reads 【 １
        // 】件の物件は、削除することが出来ませんでした。
        return cDBDelRun(progress, S("物件一括削除"), S("物件情報を削除中・・・"), S("件の物件は、"), S("削除"));
    }
    cDBDelRun::Outcome DeleteProperties(const QList<qint32> &keys)
    {
        cDBDelRun run = DeleteRun();
        // Passes a callback for one property and one for a set, with an empty question between
        // them, so the group time decides how the run proceeds.
        return run.Run(
            keys, [this](const cDatabase &d, qint32 n) { DeleteBukken(d, n, img); }, {},
            [this](const cDatabase &d, const QList<qint32> &set) { DeleteBukkenSet(d, set, img); });
    }
};

TEST_F(DBDelBulk, DeletesPropertiesWithTheirRowsBuildingStampAndFilesAfterTheCommit)
{
    for (qint32 n : {1, 2, 3}) {
        Property(n);
        SideRows(n);
    }
    // Only property 2 gets files, in two image folders and a folder of its own, so the set of
    // properties with files has to be exactly {2}.
    Image(2, 1);
    Image(2, 2);
    Put(S("B_FileManager/2/memo.txt"));
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (12, 0)"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (12, 2)"));
    // The files still lie on disk while the transaction holding the rows' delete is open.
    Put(S("B_Draw/M2p3.txt"));
    // A file whose name holds no property number must not add an entry to the set.
    Put(S("B_Jpeg/4/notes.txt"));
    const QSet<qint32> withFiles = PropertiesWithFiles(img);
    EXPECT_EQ(withFiles, QSet<qint32>{2});
    bool filesDuringUnit = false;
    cDBDelRun run = DeleteRun();
    // Without a set callback each key goes through this lambda, which can look at the disk after
    // the rows are deleted but before the commit.
    const cDBDelRun::Outcome out = run.Run({1, 2, 3, 99}, [&](const cDatabase &d, qint32 n) {
        DeleteBukken(d, n, img, &withFiles);
        if (n == 2)
            filesDuringUnit = QFileInfo::exists(app + S("B_Jpeg/4/k2p4.jpg"));
    });

    EXPECT_EQ(out.done, 4); // 99 had gone and counts
    EXPECT_EQ(out.failed, 0);
    EXPECT_TRUE(filesDuringUnit);
    EXPECT_EQ(Count("B_物件", "1"), 0);
    for (const char *t : {"B_物件接道", "諸費用マスタ", "画像マスタ", "棟物件"})
        EXPECT_EQ(Count(t, "1"), 0) << t;
    EXPECT_EQ(Count("価格履歴マスタ", "1"), 0);
    // Three and not four: the missing property 99 counts as done but leaves no history row.
    EXPECT_EQ(Count("削除履歴マスタ", "削除日='2025/03/04'"), 3);
    EXPECT_EQ(Count("物件削除履歴", "削除日='2025/03/04 09:30:00'"), 3);
    // Deleting property 2 also marks the building it belonged to as changed and stamps it with the
    // fixed clock.
    EXPECT_EQ(Count("棟マスタ", "棟番号=12 AND 棟情報更新=1 AND 更新日時='2025/03/04 09:30:00'"), 1);
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Jpeg/4/k2p4.jpg")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Jpeg/5/k2p5.jpg")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_FileManager/2")));
    EXPECT_FALSE(progress.open);
    EXPECT_EQ(progress.maximum, 4);
    // A run without failures or a stop closes without any prompt.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(DBDelBulk, AFailingUnitKeepsItsRowsAndFilesWhileTheOthersAreDone)
{
    for (qint32 n : {1, 2, 3}) {
        Property(n);
        SideRows(n);
        Image(n);
    }
    Put(S("B_FileManager/2/memo.txt"));
    // Only the delete of property 2's main row fails. Its side rows, image row and history row
    // must then come back with the rollback.
    FailOn("DELETE", "B_物件", "old.物件番号=2");
    // The number in the report is written in full-width digits.
    TestSupport::Script().Expect(S("【 １ 】件の物件は、削除することが出来ませんでした。"), Mb::OK);
    const cDBDelRun::Outcome out = DeleteProperties({1, 2, 3});

    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(Count("B_物件", "1"), 1);
    EXPECT_EQ(Count("B_物件接道", "物件番号=2"), 4);
    EXPECT_EQ(Count("画像マスタ", "物件番号=2"), 1);
    // The history row is part of the same unit, so a property that stays must not be recorded as
    // deleted.
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号=2"), 0);
    // File removal waits for the commit, which this unit does not reach, so its files are still in
    // place.
    EXPECT_TRUE(QFileInfo::exists(app + S("B_Jpeg/4/k2p4.jpg")));
    EXPECT_TRUE(QFileInfo::exists(app + S("B_FileManager/2/memo.txt")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Jpeg/4/k1p4.jpg")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Jpeg/4/k3p4.jpg")));
    const auto &seen = TestSupport::Script().History();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].title, S("物件一括削除"));
    // The error number and the details follow the sentence after a blank line, so the texts are
    // looked up inside the message and not compared whole.
    EXPECT_TRUE(seen[0].text.contains(S("\r\n\r\nエラー番号：")) && seen[0].text.contains(S("\r\nエラー詳細：")))
        << seen[0].text.toStdString();
}

// The run in sets (as the window runs it) against the same run one unit at a time: rows, their order, stamps,
// files and the outcome alike, with a missing property, a failing one, a stored history row, a property linked to
// two buildings and the keys out of order.
TEST_F(DBDelBulk, DeletingInSetsLeavesWhatOneByOneLeaves)
{
    const char *const tables[] = {"B_物件", "B_物件接道", "諸費用マスタ",   "画像マスタ",   "価格履歴マスタ",
                                  "棟物件", "棟マスタ",   "削除履歴マスタ", "物件削除履歴", "緯度経度マスタ"};
    // Runs before each of the two passes and must give the same starting state both times, or the
    // dumps would differ for reasons unrelated to the deletes.
    const auto build = [&] {
        // The trigger left by the previous pass has to go first, since it would refuse the removal
        // of property 5 in the loop below.
        db.Execute(S("DROP TRIGGER IF EXISTS temp.fail_DELETE"));
        for (const char *t : tables)
            db.Execute(S("DELETE FROM ") + S(t));
        // Resets the AUTOINCREMENT counters, so both passes hand out the same generated numbers.
        db.Execute(S("DELETE FROM sqlite_sequence"));
        for (qint32 n = 1; n <= 6; ++n) {
            Property(n, n % 2);
            SideRows(n);
        }
        Image(2, 1);
        Image(2, 2);
        Image(5, 1);
        Put(S("B_FileManager/4/memo.txt"));
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (12, 0), (13, 0)"));
        db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (13, 2), (12, 2), (13, 4)"));
        db.Execute(S("INSERT INTO 削除履歴マスタ (物件番号, 駅名, 削除日) VALUES (3, '旧', '2020/01/01')"));
        // The row with 物件ID 0 belongs to none of the keys and shows whether a set delete reaches
        // further than its keys.
        db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 名称) VALUES (4, 'a'), (0, 'b')"));
        FailOn("DELETE", "B_物件", "old.物件番号=5");
    };
    // Turns the tables and the files on disk into one list of texts, so two end states can be
    // compared as a whole.
    const auto dump = [&] {
        QStringList out;
        for (const char *t : tables) {
            cStatement q(*db.Connection(), S("SELECT * FROM ") + S(t) + S(" ORDER BY rowid"));
            while (q.Next()) {
                QStringList row;
                // NULL gets its own text, because an empty string and NULL would otherwise look
                // the same in the dump.
                for (const QVariant &v : q.Row())
                    row << (v.isNull() ? S("<null>") : v.toString());
                out << S(t) + u':' + row.join(u'|');
            }
        }
        QDirIterator files(app, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            out << files.next();
        // The directory iterator promises no order, so the list is sorted before it is compared.
        out.sort();
        return out;
    };
    // More keys than a set holds: the failing one in a later set than the others.
    QList<qint32> keys = {4, 99, 2, 1, 3, 6};
    // Seventy missing properties push 5 to the very end: 6 + 70 + 1 = 77 keys, of which 76 count
    // as done and one fails.
    for (qint32 n = 100; n < 170; ++n)
        keys << n;
    keys << 5;
    QList<cDBDelRun::Outcome> outcomes;
    QList<QStringList> states;
    // Zero gives the run one unit at a time, 60000 the run in sets. The first result is the
    // yardstick for the second.
    for (int groupMs : {0, 60000}) {
        build();
        cDBDelRun::SetGroupMilliseconds(groupMs);
        TestSupport::Script().Expect(S("【 １ 】件の物件は、削除することが出来ませんでした。"), Mb::OK);
        outcomes << DeleteProperties(keys);
        states << dump();
    }
    EXPECT_EQ(outcomes[0].done, keys.size() - 1);
    EXPECT_EQ(outcomes[0].failed, 1);
    EXPECT_EQ(outcomes[1].done, outcomes[0].done);
    EXPECT_EQ(outcomes[1].failed, outcomes[0].failed);
    EXPECT_EQ(outcomes[1].errorNumber, outcomes[0].errorNumber);
    EXPECT_EQ(states[1].join(u'\n').toStdString(), states[0].join(u'\n').toStdString());
    // A property in two buildings (two computers each put it into one) leaves both, and both are stamped.
    EXPECT_EQ(states[0].filter(S("棟物件:")).size(), 0);
    // A row matches when its first column is 12 or 13 and its last is 1. Property 2 was linked to
    // both buildings, so both must match.
    EXPECT_EQ(states[0].filter(QRegularExpression(S("^棟マスタ:1[23]\\|.*\\|1$"))).size(), 2)
        << states[0].filter(S("棟マスタ:")).join(u' ').toStdString();
    EXPECT_EQ(Count("B_物件", "1"), 1);
    EXPECT_EQ(Count("B_物件", "物件番号=5"), 1) << "the failing unit stays";
}

TEST_F(DBDelBulk, AStopKeepsTheCommittedUnits)
{
    QList<qint32> keys;
    for (qint32 n = 1; n <= 1000; ++n)
        keys << n;
    // Only the first two of the thousand keys have a row, so the rows left show directly how far
    // the run came.
    for (qint32 n : {1, 2})
        Property(n);
    cDBDelRun::SetGroupMilliseconds(60000); // one group: the stop itself must commit it
    // The stop reads as pressed after the first shown position, so property 1 is done and property
    // 2 is not reached.
    progress.abortAfter = 1;
    TestSupport::Script().Expect(S("物件一括削除を中止しました。"), Mb::OK);
    const cDBDelRun::Outcome out = DeleteProperties(keys);

    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(Count("B_物件", "1"), 1);
    EXPECT_EQ(Count("B_物件", "物件番号=2"), 1);
    // Depth 0 means the run left no transaction open on the connection after the stop.
    EXPECT_EQ(db.Connection()->Depth(), 0);
}

TEST_F(DBDelBulk, AFailedCommitCountsItsGroupAsNotDoneAndEndsTheRun)
{
    for (qint32 n : {1, 2, 3, 4})
        Property(n);
    cDBDelRun::SetGroupMilliseconds(60000);
    progress.abortAfter = -1;
    // The second group's commit is refused: units 1 and 2 go in the first group (committed before the question
    // that an Ask asks), 3 and 4 in the second.
    static int commits = 0;
    // Static because the hook is a plain C function pointer and its lambda can capture nothing. It
    // is set back here so that a repeated run of the test counts from zero again.
    commits = 0;
    // A non-zero result from the hook makes SQLite turn the COMMIT into a ROLLBACK. The first
    // commit gets 0 and passes, the second gets 1 and is refused.
    sqlite3_commit_hook(
        db.Connection()->Handle(), [](void *) { return ++commits == 2 ? 1 : 0; }, nullptr);
    TestSupport::Script().Expect(S("【 ２ 】件の物件は、削除することが出来ませんでした。"), Mb::OK);
    cDBDelRun run = DeleteRun();
    // The question callback commits just before unit 3 and lets the others straight through. Units
    // 1 and 2 are therefore on disk by the time the second group starts.
    const cDBDelRun::Outcome out = run.Run(
        {1, 2, 3, 4}, [this](const cDatabase &d, qint32 n) { DeleteBukken(d, n, img); },
        [](cDBDelRun &r, qint32 n) { return n != 3 || r.CommitNow(); });
    // The hook belongs to the connection and not to the run, so it is taken off before anything
    // else uses the connection.
    sqlite3_commit_hook(db.Connection()->Handle(), nullptr, nullptr);

    EXPECT_EQ(out.done, 2);
    // Units 3 and 4 raised no error of their own. They count as failed because their rows came
    // back with the refused commit.
    EXPECT_EQ(out.failed, 2);
    EXPECT_EQ(Count("B_物件", "物件番号 IN (1, 2)"), 0);
    EXPECT_EQ(Count("B_物件", "物件番号 IN (3, 4)"), 2);
    EXPECT_EQ(db.Connection()->Depth(), 0);
}

TEST_F(DBDelBulk, ProgressDivisorKeepsTheBarWithinSixteenBits)
{
    // The divisor is the smallest that brings the total to 32767 or less: 50000 / 2 = 25000 fits,
    // while 70000 / 2 = 35000 does not and needs 3. A total of 0 gives 1, so dividing by the
    // result is possible there too.
    const std::pair<qint64, qint32> cases[] = {{0, 1}, {32767, 1}, {32768, 2}, {50000, 2}, {70000, 3}};
    for (const auto &[total, d] : cases)
        EXPECT_EQ(cDBDelRun::Divisor(total), d) << total;
    EXPECT_EQ(70000 / cDBDelRun::Divisor(70000), 23333);
}

TEST_F(DBDelBulk, DeletingABrokerClearsItsRolesAccountsAndFolder)
{
    Broker(5, "東都不動産", 5);
    Broker(6, "西都不動産", 1);
    Property(1);
    Property(2);
    // Broker 5 holds two roles on property 1 next to broker 6, so the delete has to clear role by
    // role and leave the 6 standing.
    db.Execute(S("UPDATE B_物件 SET 元付業者No=5, オーナーNo=5, 客付業者No=6 WHERE 物件番号=1"));
    db.Execute(S("UPDATE B_物件 SET 元付業者No=6, オーナーNo=5 WHERE 物件番号=2"));
    db.Execute(S("INSERT INTO 口座番号マスタ (業者No) VALUES (5)"));
    Put(S("B_Agent/5/a.txt"));
    cDBDelRun run(progress, S("業者一括削除"), S("業者情報を削除中・・・"), S("社の業者は、"), S("削除"));
    const cDBDelRun::Outcome out = run.Run({5}, [](const cDatabase &d, qint32 n) { DeleteGyosya(d, n); });

    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(Count("業者マスタ", "業者No=5"), 0);
    EXPECT_EQ(Count("口座番号マスタ", "業者No=5"), 0);
    // A cleared role holds 0 and not NULL.
    EXPECT_EQ(Count("B_物件", "物件番号=1 AND 元付業者No=0 AND オーナーNo=0 AND 客付業者No=6"), 1);
    EXPECT_EQ(Count("B_物件", "物件番号=2 AND 元付業者No=6 AND オーナーNo=0"), 1);
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Agent/5")));
}

TEST_F(DBDelBulk, BrokerFailuresRollTheirUnitBack)
{
    // The two cases fail at different statements of the unit: the delete of the broker's own row
    // and the clearing of its role on a property.
    struct Case
    {
        const char *event, *table, *when;
    } cases[] = {{"DELETE", "業者マスタ", "old.業者No=5"}, {"UPDATE", "B_物件", "old.元付業者No=5"}};
    for (const Case &c : cases) {
        // These deletes run while no trigger exists, because each pass drops its own at the end.
        db.Execute(S("DELETE FROM 業者マスタ"));
        db.Execute(S("DELETE FROM B_物件"));
        db.Execute(S("DELETE FROM 口座番号マスタ"));
        Broker(5, "東都不動産", 1);
        Broker(6, "西都不動産", 1);
        Property(1);
        db.Execute(S("UPDATE B_物件 SET 元付業者No=5 WHERE 物件番号=1"));
        db.Execute(S("INSERT INTO 口座番号マスタ (業者No) VALUES (5)"));
        Put(S("B_Agent/5/a.txt"));
        FailOn(c.event, c.table, c.when);
        TestSupport::Script().Expect(S("【 １ 】社の業者は、削除することが出来ませんでした。"), Mb::OK);
        cDBDelRun run(progress, S("業者一括削除"), S("業者情報を削除中・・・"), S("社の業者は、"), S("削除"));
        // Broker 6 comes after the failing one and must still be deleted, so the single done unit
        // is 6.
        const cDBDelRun::Outcome out = run.Run({5, 6}, [](const cDatabase &d, qint32 n) { DeleteGyosya(d, n); });
        // Without this the first case's trigger would refuse the clearing of 業者マスタ at the start of
        // the next pass.
        db.Execute(S("DROP TRIGGER fail_") + S(c.event));

        EXPECT_EQ(out.done, 1) << c.table;
        EXPECT_EQ(Count("業者マスタ", "1"), 1) << c.table;
        EXPECT_EQ(Count("口座番号マスタ", "業者No=5"), 1) << c.table;
        EXPECT_EQ(Count("B_物件", "元付業者No=5"), 1) << c.table;
        EXPECT_TRUE(QFileInfo::exists(app + S("B_Agent/5/a.txt"))) << c.table;
    }
}

TEST_F(DBDelBulk, BrokerKindChangeTakesItsNewRolesWithNotes)
{
    // Replaces the date from SetUp, since the note written into the memo carries the current day.
    Clock::Set(QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
    Broker(3, "山田", 4);
    Broker(8, "東都不動産", 3);
    Property(1);
    // Broker 8 starts as 元付 on property 1 and as 客付 on property 2, so each property lacks
    // different roles before the change.
    db.Execute(S("UPDATE B_物件 SET 元付業者No=8, 客付業者No=0, オーナーNo=3, メモ='角地' WHERE 物件番号=1"));
    Property(2);
    db.Execute(S("UPDATE B_物件 SET 客付業者No=8, オーナーNo=0, メモ=NULL WHERE 物件番号=2"));
    cDBDelRun run(progress, S("業者一括編集"), S("業者情報を更新中・・・"), S("社の業者は、"), S("設定"));
    // Kind 7 covers all three roles, so wherever broker 8 already has one role it takes over the
    // others as well.
    run.Run({8}, [](const cDatabase &d, qint32 n) { EditGyosya(d, n, true, 7); });

    EXPECT_EQ(Count("B_物件", "物件番号=1 AND 元付業者No=8 AND 客付業者No=8 AND オーナーNo=8"), 1);
    // Broker 3 is replaced as オーナー, so its name and number are added after the existing memo text.
    EXPECT_EQ(Field(1, "メモ").toString(), S("角地 【 オーナー変更：山田(業者No=3)から変更 2025/06/01 】"));
    EXPECT_EQ(Count("B_物件", "物件番号=2 AND 元付業者No=8 AND 客付業者No=8 AND オーナーNo=8"), 1);
    // Property 2 had no オーナー before, so nothing is noted and the memo still reads as empty.
    EXPECT_EQ(Field(2, "メモ").toString(), S(""));
    EXPECT_EQ(Count("業者マスタ", "業者No=8 AND 業者種別=7 AND 編集日='2025/06/01 08:00:00'"), 1);

    // Back to 客付 only: the 元付 and オーナー references go, the note stays.
    run.Run({8}, [](const cDatabase &d, qint32 n) { EditGyosya(d, n, true, 2); });
    EXPECT_EQ(Count("B_物件", "物件番号=1 AND 元付業者No=0 AND 客付業者No=8 AND オーナーNo=0"), 1);
    // The same kind again writes nothing.
    db.Execute(S("UPDATE 業者マスタ SET 編集日='x' WHERE 業者No=8"));
    run.Run({8}, [](const cDatabase &d, qint32 n) { EditGyosya(d, n, true, 2); });
    // The marker 'x' would be overwritten by any update that stamps the edit date, so finding it
    // proves that the row was left alone.
    EXPECT_EQ(Count("業者マスタ", "業者No=8 AND 編集日='x'"), 1);
}

TEST_F(DBDelBulk, KindChangeResetsTheKindsColumnsAndRenamesFilesAfterTheCommit)
{
    BukkenEdit s;
    // This box switches the kind change on, and kindIndex then holds the new kind.
    s.box[13] = true;
    // 3 to 4: 特選 stays (same group), no column reset, 特色 cleared.
    Property(1, 3);
    s.kindIndex = 4;
    cDBDelRun run(progress, S("物件一括編集"), S("物件情報を更新中・・・"), S("件の物件は、"), S("設定"));
    run.Run({1}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); });
    EXPECT_EQ(Field(1, "種別").toInt(), 4);
    EXPECT_EQ(Field(1, "特選コード").toString(), S("1") + QString(199, u'0'));
    EXPECT_EQ(Field(1, "号室").toString(), S("101"));
    EXPECT_EQ(Field(1, "特色コード").toString(), EmptyCode());
    EXPECT_EQ(Field(1, "特色").toString(), S(""));
    EXPECT_NE(Field(1, "物件情報更新").toInt(), 0);
    // The history row keeps the kind the property had before the change, 3 and not 4.
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号=1 AND 種別=3"), 1);

    // 0 to 1: 土地面積 takes its default, 号室 stays, the files go from k to m once the row is stored.
    Property(2, 0);
    Image(2);
    // The expected value is read from the schema and not written out here, so the test follows a
    // changed default. That default may also be NULL, hence the two branches below.
    const Schema::ColumnDef *area = Schema::FindColumn(S("B_物件"), S("土地面積"));
    ASSERT_NE(area, nullptr);
    s.kindIndex = 1;
    // Starts as true, so the check after the run passes only if the callback really ran and found
    // no renamed file.
    bool renamedDuringUnit = true;
    run.Run({2}, [&](const cDatabase &d, qint32 n) {
        EditBukken(d, n, s, img);
        renamedDuringUnit = QFileInfo::exists(app + S("B_Jpeg/4/m2p4.jpg"));
    });
    EXPECT_FALSE(renamedDuringUnit);
    if (area->defaultValue.isNull()) {
        EXPECT_TRUE(Field(2, "土地面積").isNull());
    } else {
        EXPECT_DOUBLE_EQ(Field(2, "土地面積").toDouble(), area->defaultValue.toDouble());
    }
    EXPECT_EQ(Field(2, "号室").toString(), S("101"));
    EXPECT_EQ(Field(2, "特選コード").toString(), S("1") + QString(199, u'0'));
    EXPECT_TRUE(QFileInfo::exists(app + S("B_Jpeg/4/m2p4.jpg")));
    EXPECT_FALSE(QFileInfo::exists(app + S("B_Jpeg/4/k2p4.jpg")));

    // Every column the kinds reset is a column of the table.
    for (int k = 0; k < 5; ++k)
        for (const QString &c : KindResetColumns(k))
            EXPECT_GE(Schema::ColumnIndex(S("B_物件"), c), 0) << c.toStdString();
    // Pins the length of the list for kind 0, so a column added or dropped by accident is noticed.
    EXPECT_EQ(KindResetColumns(0).size(), 18);
}

TEST_F(DBDelBulk, ClassHistoryFollowsTheStoredClassAndDatesFollowTheirRules)
{
    Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    Property(1, 0, 2); // stored 成約 while the list may still show 通常
    Property(2, 0, 3); // 売止め
    db.Execute(S("UPDATE B_物件 SET 確認日='99/12/31' WHERE 物件番号 IN (1, 2)"));
    BukkenEdit s;
    // Class 2 is what property 1 already holds, so this change must leave no row in the class
    // history.
    s.box[0] = true;
    s.hideIndex = 2;
    s.box[15] = true;
    s.kakunin = S("14");
    cDBDelRun run(progress, S("物件一括編集"), S("物件情報を更新中・・・"), S("件の物件は、"), S("設定"));
    run.Run({1}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); });
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=1"), 0);
    // Fourteen days after 99/12/31 is long past, so the count starts from today: 2024/05/01 + 14 =
    // 2024/05/15.
    EXPECT_EQ(Field(1, "確認予定日").toString(), S("2024/05/15"));

    s.hideIndex = 0;
    s.box[15] = false;
    run.Run({2}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); });
    // The class really changes here, from 3 to 0, so one history row with the new class is
    // written.
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=2 AND 分類=0 AND 日付='2024/05/01'"), 1);
    EXPECT_EQ(Field(2, "物件分類").toInt(), 0);
    // Returning to class 0 also renews the registration date, stored with a two-digit year unlike
    // the history date.
    EXPECT_EQ(Field(2, "登録日").toString(), S("24/05/01"));

    // The planned date is the last check plus the days, unless that has passed. 24/04/01 + 30
    // gives 2024/05/01, which holds on 04/15. On 06/01 it is over, so today + 30 = 2024/07/01 is
    // used, and an empty check date also counts from today.
    const struct
    {
        const char *checked;
        int days;
        QDate today;
        const char *planned;
    } cases[] = {{"24/04/01", 30, {2024, 4, 15}, "2024/05/01"},
                 {"24/04/01", 30, {2024, 6, 1}, "2024/07/01"},
                 {"", 30, {2024, 6, 1}, "2024/07/01"},
                 {"99/12/31", 14, {2024, 5, 1}, "2024/05/15"}};
    for (const auto &c : cases) {
        Clock::Set(QDateTime(c.today, QTime(10, 0)));
        EXPECT_EQ(PlannedCheckDate(S(c.checked), c.days), S(c.planned)) << c.checked;
    }
}

TEST_F(DBDelBulk, AFailedBuildingStampLeavesTheEditedPropertyAsItWas)
{
    Property(1);
    Property(2);
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (12, 0)"));
    db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (12, 2)"));
    // The condition 1 refuses every update of the building table. Only property 2 is in a
    // building, so only its unit reaches the trigger.
    FailOn("UPDATE", "棟マスタ", "1");
    BukkenEdit s;
    s.box[11] = true;
    s.syougaku = S("北小");
    TestSupport::Script().Expect(S("【 １ 】件の物件は、設定することが出来ませんでした。"), Mb::OK);
    cDBDelRun run(progress, S("物件一括編集"), S("物件情報を更新中・・・"), S("件の物件は、"), S("設定"));
    const cDBDelRun::Outcome out = run.Run({1, 2}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); });
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(Field(1, "小学校区").toString(), S("北小"));
    // The column and the building stamp share one unit, so the new school district goes back
    // together with the refused stamp.
    EXPECT_NE(Field(2, "小学校区").toString(), S("北小"));
}

TEST(DBDelCodes, MergeAddAndRemoveCodesAndNames)
{
    // 196 zeros after four digits make up the full code length of 200.
    const QString z196(196, u'0');
    // The short stored code is filled up to 200 and then merged digit by digit: 1010 with 0110
    // gives 1110. Removing 0100 from 1110 leaves 1010, and a code of 250 is cut to 200.
    EXPECT_EQ(MergeCheckCode(S("1010"), S("0110") + z196, true), S("1110") + z196);
    EXPECT_EQ(MergeCheckCode(S("1110") + z196, S("0100") + z196, false), S("1010") + z196);
    EXPECT_EQ(MergeCheckCode(QString(250, u'1'), S(""), true).size(), 200);
    const struct
    {
        bool add;
        const char *stored, *names, *result;
    } cases[] = {{true, "A、B", "B、C", "A、B、C"}, {true, "", "C", "C"},      {true, "AB", "B", "AB"},
                 {false, "A、B、C", "B", "A、C"},   {false, "A、A", "A", "A"}, {false, "", "A", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(c.add ? AddTokusyokuNames(S(c.stored), S(c.names)) : RemoveTokusyokuNames(S(c.stored), S(c.names)),
                  S(c.result))
            << c.stored << " " << c.names;
}

TEST_F(DBDelBulk, ChecksBeforeTheEditAndTheSummaries)
{
    BukkenEdit s;
    // The box is ticked while the number of days stays empty, which the check must refuse.
    s.box[15] = true;
    TestSupport::Script().Expect(S("確認予定日が空欄になっています。"), Mb::OK);
    EXPECT_FALSE(ValidateBukkenEdit(s, S("沿線"), S("駅")));
    EXPECT_EQ(TestSupport::Script().History().last().style, Mb::OKOnly | Mb::Exclamation);

    // Kind 6 is 客付 and オーナー without 元付, so looking this broker up as 元付 gives 0 although the name
    // exists. Kind 3 below is found in both roles.
    Broker(4, "南都不動産", 6);
    Broker(7, "北都不動産", 3);
    // A fresh edit drops the box ticked above, whose prompt would otherwise come up again.
    s = BukkenEdit();
    s.box[9] = true;
    s.gyosya[0] = S("南都不動産");
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=4")).toInt(), 6);
    EXPECT_EQ(FindGyosyaNo(S("南都不動産"), S("元付")), 0);
    // Answering Cancel ends the check with false and leaves the broker's tag empty.
    TestSupport::Script().Expect(S("存在しない元付業者が設定されています。"), Mb::Cancel);
    EXPECT_FALSE(ValidateBukkenEdit(s, S("沿線"), S("駅")));
    EXPECT_EQ(s.gyosyaTag[0], S(""));
    EXPECT_EQ(FindGyosyaNo(S("北都不動産"), S("元付")), 7);
    EXPECT_EQ(FindGyosyaNo(S("北都不動産"), S("客付")), 7);
    // A quote in the name must not break the query. No such broker is stored, so the answer is 0.
    EXPECT_EQ(FindGyosyaNo(S("O'Hara"), S("客付")), 0);

    s = BukkenEdit();
    s.box[3] = true;
    s.tokusenNames = S("駅近、角地");
    s.tokusenOptCaption = S("削除");
    EXPECT_EQ(BukkenEditSummary(s, 2, S("沿線"), S("駅")),
              S("2件の物件情報を\r\n\r\n特選\t：　駅近、角地　【削除】\r\n\r\nで設定します。\r\nよろしいですか？"));
    EXPECT_EQ(GyosyaEditSummary(true, {S("客付業者"), S("オーナー")}, 1),
              S("1社の情報を\r\n\r\n業者種別\t：　客付業者オーナー\r\n\r\nで設定します。\r\nよろしいですか？"));
    // A full-width digit comes back as a half-width one.
    EXPECT_EQ(RailSuffix(1, S("２")), S("2"));
    EXPECT_EQ(RailSuffix(0, S("１")), S(""));
}

} // namespace

// A bulk edit writes only the columns it names: what another computer saved in the others since the list was
// filled stands (the property master that read the row before meets that at its own save).
TEST_F(DBDelBulk, ABulkEditWritesOnlyTheColumnsItNames)
{
    // Saves the room and the price as a second computer would, before the edit below is run on the
    // same property.
    cDatabase other = TestSupport::OtherComputer();
    Property(4, 1);
    Property(5, 1);
    other.Execute(S("UPDATE B_物件 SET 号室='1204', 価格=12500 WHERE 物件番号=4"));
    BukkenEdit s;
    // Only the check date is named by this edit. Writing back a whole row read earlier could undo
    // the 1204 and the 12500.
    s.box[2] = true;
    s.dayText = S("確認日");
    s.date = S("25/03/04");
    cDBDelRun run(progress, S("物件一括編集"), S("物件情報を更新中・・・"), S("件の物件は、"), S("設定"));
    EXPECT_EQ(run.Run({4}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); }).done, 1);
    EXPECT_EQ(Field(4, "確認日").toString(), S("25/03/04"));
    EXPECT_EQ(Field(4, "号室").toString(), S("1204"));
    EXPECT_EQ(Field(4, "価格").toDouble(), 12500.);
    EXPECT_EQ(Field(4, "メモ").toString(), QString());
    // Only the row named.
    EXPECT_TRUE(Field(5, "確認日").isNull() || Field(5, "確認日").toString().isEmpty());
}

TEST_F(DBDelBulk, TheNameAndReadingAreStoredWithoutControlCharacters)
{
    struct Case
    {
        QString bukken, furi, storedName, storedReading;
    };
    // Delete, backspace and tab characters vanish wherever they stand, and the blank at the end of
    // the second reading is trimmed. A blank inside a name or reading stays.
    const QList<Case> cases = {
        {S("ダイヤ\x7f"), S("ﾀﾞｲﾔ\x7f"), S("ダイヤ"), S("ﾀﾞｲﾔ")},
        {S("南\b町"), S("\tﾐﾅﾐ\x7fﾏﾁ "), S("南町"), S("ﾐﾅﾐﾏﾁ")},
        {S("東 町"), S("ﾋｶﾞｼ ﾁｮｳ"), S("東 町"), S("ﾋｶﾞｼ ﾁｮｳ")},
    };
    // One property serves all cases, because each pass overwrites the name and the reading of the
    // one before.
    Property(4, 1);
    for (const Case &c : cases) {
        BukkenEdit s;
        // This one box covers the name and its reading together.
        s.box[8] = true;
        s.bukken = c.bukken;
        s.furi = c.furi;
        cDBDelRun run(progress, S("物件一括編集"), S("物件情報を更新中・・・"), S("件の物件は、"), S("設定"));
        EXPECT_EQ(run.Run({4}, [&](const cDatabase &d, qint32 n) { EditBukken(d, n, s, img); }).done, 1);
        EXPECT_EQ(Field(4, "物件名").toString(), c.storedName);
        EXPECT_EQ(Field(4, "物件名フリガナ").toString(), c.storedReading);
    }
}
