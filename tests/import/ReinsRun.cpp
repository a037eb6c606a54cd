// The REINS import run: the duplicate check and its choice boxes, the similar conditions, the incoming record for
// the duplicate view, the result lines and the run's transaction.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "import/IncomingRecord.h"
#include "import/cDupCandidates.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsDuplicate.h"
#include "import/cReinsList.h"
#include "import/cReinsRailway.h"
#include "import/cReinsRun.h"
#include "support/ImageStoreTest.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using TestSupport::S;

namespace {

// Drives the import from a filled list to the stored properties and checks what was written, shown
// and counted. RecordingView takes the place of the window and ScriptedBox that of the choice box,
// while plain message boxes are answered ahead through the test script. A test lays out rows with
// Lay, adds existing properties with Store and then calls Run, which copies the counters of the
// run into counts. The area and gEkiCheck are globals, so they have to be set before the run
// starts. Further tests call the duplicate check, its conditions, the incoming record and the
// button sets directly.
class RecordingView : public IReinsRunView
{
public:
    void SetRunning(bool on) override { running << on; }
    void ClearRunResults() override { lines.clear(); }
    void AddRunResult(const QString &text, const QString &) override { lines << text; }
    void SetRunResult(int index, const QString &text) override { lines[index] = text; }
    void OpenProgress(const QString &, int maximum, const QString &caption) override
    {
        max = maximum;
        this->caption = caption;
    }
    void ShowProgress(int value) override
    {
        // The hook lets a test act in the middle of a run, for instance to cancel it after a given
        // row.
        if (onRow)
            onRow(value);
    }
    bool ProgressAborted() const override { return aborted; }
    void CloseProgress() override { closed = true; }

    QStringList lines;
    QList<bool> running;
    int max = 0;
    QString caption;
    bool aborted = false;
    bool closed = false;
    std::function<void(int)> onRow;
};

// A choice box that answers from a list and records what it was shown.
struct ScriptedBox
{
    QList<int> answers;
    QList<MsgBoxRequest> seen;
    std::function<void()> whileUp;
    int operator()(const MsgBoxRequest &r)
    {
        seen << r;
        if (whileUp)
            whileUp();
        // When the answers are used up the box returns 0, and the request is still found in seen.
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
};

class ReinsRun : public ImageTest::Fixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and its tear-down last, because the statements in between
        // need the database.
        Fixture::SetUp();
        gPixelUnit = 15;
        gTrainName = S("路線");
        gStationName = S("最寄駅");
        gEkiCheck = 0;
        // Marks the one-time notice as shown, so that a run does not open a box that the test did
        // not announce.
        cReinsRun::NoticeShown = true;
        db.Execute(
            S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号) VALUES (7, 'JR山手線', "
              "'JR山手線', 1, '1001')"));
        db.Execute(S(
            "INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号) VALUES (7, 12, '渋谷', "
            "'渋谷', 1, '01')"));
        // The box calls the member scripted at the time it is shown, so answers set later in a
        // test still count.
        box.Box = [this](const MsgBoxRequest &r) { return scripted(r); };
    }
    void TearDown() override
    {
        // This flag is static and would make the commits of later tests fail too.
        cReinsRun::SetCommitFailsForTest(false);
        // A temporary trigger lasts as long as its connection, so it is dropped here, whether or
        // not the test created one.
        db.Execute(S("DROP TRIGGER IF EXISTS temp.injected"));
        Fixture::TearDown();
    }
    // Lays out the given number of ticked rows that match the railway masters and meet no stored
    // property by number. A test then changes just the cells it is about.
    void Lay(short area, int rows)
    {
        gReinsArea = area;
        list.SetupReinsListColumns();
        // One row more than asked for, because row 0 holds the captions.
        list.SetRows(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            Cell(r, "No", QString::number(r));
            Cell(r, "取込", S("  ■"));
            // The row number is padded to two digits, which gives 12 digits in all: row 2 becomes
            // 100000000002.
            Cell(r, "物件番号", S("1000000000%1").arg(r, 2, 10, QLatin1Char('0')));
            Cell(r, "種別", S("売一戸建"));
            Cell(r, "価格", S("2980"));
            // Areas 0 and 1 give the railway as codes, the others as names, in columns with other
            // keys.
            if (area <= 1) {
                Cell(r, "沿線番号", S("1001"));
                Cell(r, "駅番号", S("01"));
            } else {
                Cell(r, "沿線", S("JR山手線"));
                Cell(r, "駅名", S("渋谷"));
            }
        }
    }
    void Cell(int row, const char *key, const QString &text)
    {
        const int col = list.ColIndex(S(key));
        // ASSERT leaves only this helper: an unknown key is reported and nothing is written, but
        // the test goes on.
        ASSERT_GE(col, 0) << key;
        list.SetTextMatrix(row, col, text);
    }
    // Stores a property together with its expense and road rows, four of each, with 表示順 from 0 to
    // 3. The kind is the stored number: 0 goes with 売一戸建 and 1 with 売マンション in these tests.
    void Store(qint32 no, const QString &reinsNo, int kind = 0, int bunrui = 1)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, レインズ番号, 種別, 物件分類) VALUES (?, ?, ?, ?)"),
                   {no, reinsNo, kind, bunrui});
        for (int i = 1; i <= 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i - 1});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i - 1});
        }
    }
    // Runs over the list with the confirmation answered OK.
    void Run(int reinsSetting = 0, int similarSetting = 0)
    {
        // The script has to know the answer before the click. The text leaves out the number in
        // front, so it fits any count of rows.
        TestSupport::Script().Expect(S("件の物件を取り込みます。"), Mb::OK);
        cReinsRun run(db, list, rail, view);
        run.FileName = S("reins.csv");
        run.Lst0 = cSQLStringX().SourceQuery(S("lst0"));
        run.ReinsSetting = reinsSetting;
        run.SimilarSetting = similarSetting;
        run.Box = &box;
        run.pbDataGet_Click();
        // Tests compare this list by position: processed, overwritten, sold overwritten, added,
        // skipped.
        counts = {run.Processed, run.Overwritten, run.SoldOverwritten, run.Added, run.Skipped};
    }
    int Count(const char *sql, const QVariantList &params = {}) { return db.Scalar(S(sql), params).toInt(); }
    // The number that the next new property will get. Three new rows starting from n take n, n+1
    // and n+2 and leave n+3 here.
    qint32 Counter() { return Count("SELECT 物件番号 FROM 共通定義マスタ"); }

    cReinsList list;
    cReinsRailway rail;
    RecordingView view;
    cMsgBocEx box;
    ScriptedBox scripted;
    QList<qint32> counts;
};

TEST_F(ReinsRun, ResultLinesOfUnmatchedDuplicateAndSoldRows)
{
    Lay(0, 3);
    // No station has the code 99, so this row cannot be matched.
    Cell(1, "駅番号", S("99"));
    Cell(3, "データ種類", S("売止め"));
    Store(50, S("100000000002"));
    gLoggingEnabled = true;
    Run();
    QStringList logged;
    const QDate today = Clock::Today();
    mLogData::cLogReader reader(mLogData::LogFilePath(today.year(), today.month()));
    // Each entry is put in front of the earlier ones, which gives the start of the import before
    // its end. Four columns from the third on are compared.
    reader.Rows(
        QString(), QString(), [](long long) {},
        [&logged](const QStringList &v) { logged.prepend(QStringList(v.mid(2, 4)).join(u'|')); });
    EXPECT_EQ(logged, QStringList({S("取込開始|物件マスタ|レインズ|"), S("取込終了|物件マスタ|レインズ|3件")}));
    // Index 0 is taken by a line before the rows, so row n is found at index n and the four totals
    // follow the last row.
    EXPECT_EQ(view.lines.mid(1, 3),
              QStringList({S("No.0001 ： 未登録　[ 100000000001 ] 　一致する沿線番号、駅番号が見つかりません。"),
                           S("No.0002 ：  レインズ重複 　[ 100000000002 ]  重複登録を行いませんでした。"),
                           S("No.0003 ：  成約済読み飛ばし 　[ 100000000003 ]  重複物件が存在しません。 ")}));
    // The unmatched row 1 is in none of the totals: three rows were handled, but just two count as
    // skipped.
    EXPECT_EQ(view.lines.mid(4), QStringList({S("上書      ：      0件"), S("成約済上書：      0件"),
                                              S("新規登録  ：      0件"), S("読み飛ばし：      2件")}));
    EXPECT_EQ(view.caption, S("レインズ取込中"));
    EXPECT_EQ(view.running, QList<bool>({true, false}));
    EXPECT_TRUE(view.closed);
    // With both settings at 0 the duplicate is skipped without asking.
    EXPECT_TRUE(scripted.seen.isEmpty());
}

TEST_F(ReinsRun, PreconditionsAndTheNoticeOnce)
{
    Lay(0, 1);
    Cell(1, "取込", S("  □"));
    cReinsRun run(db, list, rail, view);
    // The file name is checked first: the row is not ticked either, but this click complains about
    // the name alone.
    TestSupport::Script().Expect(S("ファイル名が設定されていません。"), Mb::OK);
    run.pbDataGet_Click();
    run.FileName = S("a.csv");
    TestSupport::Script().Expect(S("取り込みを行う物件を選択してください！！"), Mb::OK);
    run.pbDataGet_Click();
    // Neither refused click got as far as telling the view that a run had started.
    EXPECT_TRUE(view.running.isEmpty());

    cReinsRun::NoticeShown = false;
    Cell(1, "取込", S("  ■"));
    Cell(1, "駅番号", S("99"));
    TestSupport::Script().Expect(S("※ 注意 ※"), Mb::OK);
    // The notice comes before the confirmation and counts as shown even though the import is then
    // cancelled, so the run below expects no second notice.
    TestSupport::Script().Expect(S("1件の物件を取り込みます。"), Mb::Cancel);
    run.pbDataGet_Click();
    EXPECT_TRUE(cReinsRun::NoticeShown);
    EXPECT_TRUE(view.lines.isEmpty());
    Run();
    // One line before the rows, one for the row and four totals.
    EXPECT_EQ(view.lines.size(), 6);
}

TEST_F(ReinsRun, FriendsBoxesAndRememberedAnswers)
{
    Lay(3, 3);
    for (int r = 1; r <= 3; ++r) {
        Cell(r, "種別", S("売マンション"));
        Store(14 + r, S("1000000000%1").arg(r, 2, 10, QLatin1Char('0')), 1, 1);
    }
    // The list grows by a fourth row and keeps the three already filled. Its number is stored
    // nowhere, so it can only be found through the similar rule.
    list.SetRows(5);
    Cell(4, "取込", S("  ■"));
    Cell(4, "物件番号", S("900000000004"));
    Cell(4, "種別", S("売一戸建"));
    Cell(4, "沿線", S("JR山手線"));
    Cell(4, "駅名", S("渋谷"));
    Cell(4, "価格", S("2980"));
    // Two stored properties alike in price.
    Store(40, S("x1"));
    Store(41, S("x2"));
    db.Execute(S("UPDATE B_物件 SET 価格=2980 WHERE 物件番号 IN (40, 41)"));
    // The rule belongs to kind 0, so it concerns row 4, a 売一戸建, and finds 40 and 41 by their price
    // of 2980.
    mDupRules::WriteItems(db, 0, mDupRules::ReinsRule, S("価格"));
    // Row 1 is skipped with 0. Row 2 is overwritten with 4, which also settles row 3. Row 4 asks
    // about similar properties, a separate question, and is skipped with 0. That gives 4
    // processed, 2 overwritten and 2 skipped.
    scripted.answers = {0, 4, 0};
    Run(2, 2);
    ASSERT_EQ(scripted.seen.size(), 3);
    EXPECT_EQ(scripted.seen[0].title, S("ふれんず番号重複"));
    EXPECT_EQ(scripted.seen[0].prompt,
              S("ふれんず番号の重複物件(物件番号：15）が存在します。\r\n処理を選択してください。"));
    EXPECT_EQ(scripted.seen[0].captions.size(), 7);
    EXPECT_EQ(scripted.seen[1].candidates, S("16"));
    // Row 3 is overwritten without a box; the similar row still asks.
    EXPECT_EQ(scripted.seen[2].title, S("類似物件重複"));
    EXPECT_EQ(scripted.seen[2].prompt, S("類似の重複物件が2件存在します。\r\n処理を選択してください。"));
    EXPECT_EQ(scripted.seen[2].candidates, S("40,41"));
    EXPECT_EQ(scripted.seen[2].captions.value(2), S("新規登録"));
    EXPECT_TRUE(view.lines[3].contains(S(" 重複上書 ")));
    EXPECT_TRUE(view.lines[4].contains(S(" 類似重複 ")));
    EXPECT_EQ(counts, QList<qint32>({4, 2, 0, 0, 2}));
    // The incoming record was filled for the last box.
    EXPECT_EQ(gIncomingRecord.KindLetter, S("k"));
    EXPECT_EQ(gIncomingRecord.LineName, S("JR山手線"));
}

TEST_F(ReinsRun, ABoxHoldsNoLockAndStopEndsTheRun)
{
    Lay(3, 3);
    Store(60, S("100000000002"));
    // Another computer writes while the box is up.
    scripted.whileUp = [this] {
        // A second connection to the same file plays the other computer.
        QSqlDatabase other = QSqlDatabase::addDatabase(S("QSQLITE"), S("other"));
        // SQLite itself is asked for the path of the file behind the main connection.
        other.setDatabaseName(db.Scalar(S("SELECT file FROM pragma_database_list WHERE name='main'")).toString());
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        // Without a waiting time the update fails at once if the run still holds its write lock,
        // instead of waiting for it.
        q.exec(S("PRAGMA busy_timeout=0"));
        EXPECT_TRUE(q.exec(S("UPDATE 共通定義マスタ SET 物件番号=物件番号")));
        EXPECT_EQ(q.lastError().text(), QString());
        q.finish();
        other.close();
    };
    // Answer 5 is 中止.
    scripted.answers = {5};
    Run(2, 0);
    // Qt wants a connection removed only after the objects using it are gone, so this waits until
    // the lambda has returned.
    QSqlDatabase::removeDatabase(S("other"));
    ASSERT_EQ(scripted.seen.size(), 1);
    EXPECT_TRUE(view.lines[2].endsWith(S(" 中止 　[ 100000000002 ]  レインズ取込を中止しました。")));
    EXPECT_EQ(view.lines[3], S("ふれんず取込が中止されました。"));
    // Row 1 was stored and kept.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE レインズ番号='100000000001'"), 1);
    // Row 1 was added, row 2 counts as skipped by the stop, and row 3 was never reached.
    EXPECT_EQ(counts, QList<qint32>({2, 0, 0, 1, 1}));
}

// The rules are read once while the run holds the lock: one written while a box is up (the run holds none then)
// holds for the rows after the box, not for those before it.
TEST_F(ReinsRun, ARuleWrittenWhileABoxIsUpHoldsForTheRowsAfterIt)
{
    Lay(3, 3);
    Store(60, S("100000000002"));
    Store(40, S("x"));
    db.Execute(S("UPDATE B_物件 SET 価格=2980 WHERE 物件番号=40"));
    // Called while the box for row 2 is up, which is the only box of this run.
    scripted.whileUp = [this] { mDupRules::WriteItems(db, 0, mDupRules::ReinsRule, S("価格")); };
    scripted.answers = {0};
    Run(2, 0);
    ASSERT_EQ(scripted.seen.size(), 1);
    // All three rows cost 2980 like property 40. Row 1 is added because no price rule exists yet,
    // row 2 is a duplicate by number, and row 3 is already held back by the new rule.
    EXPECT_TRUE(view.lines[1].contains(S(" OK ")));
    EXPECT_TRUE(view.lines[2].contains(S(" レインズ重複 ")));
    EXPECT_TRUE(view.lines[3].contains(S(" 類似重複 ")));
    EXPECT_EQ(counts, QList<qint32>({3, 0, 0, 1, 2}));
}

TEST_F(ReinsRun, AFailedRowLeavesNothingAndCountsAsSkipped)
{
    Lay(0, 3);
    const qint32 n = Counter();
    // The third expense row of the second new row fails.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON 諸費用マスタ WHEN NEW.物件番号=%1 AND NEW.表示順=3 "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                   .arg(n + 1));
    TestSupport::Script().Expect(S("ErrorNo："), Mb::OK);
    Run();
    EXPECT_EQ(view.lines[2], S("No.0002 ：  異常 　[ 100000000002 ]  登録中にエラーが発生しました。"));
    // The number of the failed row is used up: row 3 gets n+2 and n+1 stays a gap.
    EXPECT_EQ(Counter(), n + 3);
    for (const char *table : {"B_物件", "諸費用マスタ", "B_物件接道", "物件分類変更履歴"})
        EXPECT_EQ(Count(qPrintable(S("SELECT COUNT(*) FROM %1 WHERE 物件番号=?").arg(S(table))), {n + 1}), 0) << table;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号 IN (?, ?)", {n, n + 2}), 2);
    EXPECT_EQ(view.lines[6], S("新規登録  ：      2件"));
    EXPECT_EQ(view.lines[7], S("読み飛ばし：      1件"));
}

// The railway line and station are read from their own columns whatever the captions (empty on a new folder, or
// alike): the row matches the railway master and stores the station, not the line, as 駅名.
TEST_F(ReinsRun, LineAndStationKeepTheirColumnsWhateverTheCaptions)
{
    for (const short area : {short(3), short(5)}) {
        for (const char *caption : {"", "路線"}) {
            SCOPED_TRACE(std::to_string(area) + caption);
            gTrainName = gStationName = S(caption);
            // Every round lays out the same REINS number, so the property of the previous round
            // would make the row a duplicate.
            db.Execute(S("DELETE FROM B_物件"));
            Lay(area, 1);
            Run();
            EXPECT_FALSE(view.lines.join(u'\n').contains(S("未登録"))) << view.lines.join(u'\n').toStdString();
            // Position 3 is the count of added properties.
            EXPECT_EQ(counts.value(3), 1);
            EXPECT_EQ(
                db.Scalar(S("SELECT 沿線 || '|' || 沿線番号 || '|' || 駅名 || '|' || 駅番号 FROM B_物件")).toString(),
                S("JR山手線|7|渋谷|12"));
        }
    }
}

TEST_F(ReinsRun, ABrokerNumberOfAFailedRowIsGivenToTheNextNewBroker)
{
    Lay(0, 3);
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (40, 1, '既存', '03-0000-0040')"));
    for (int r = 1; r <= 3; ++r) {
        Cell(r, "元付業者名", S("業者%1").arg(r));
        Cell(r, "元付業者TEL", S("03-1111-000%1").arg(r));
    }
    const qint32 n = Counter();
    // The second row adds its broker, then fails: the broker goes with it and its number is free again.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON 諸費用マスタ WHEN NEW.物件番号=%1 AND NEW.表示順=3 "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                   .arg(n + 1));
    TestSupport::Script().Expect(S("ErrorNo："), Mb::OK);
    Run();
    // The highest stored number is 40, so the first new broker gets 41.
    EXPECT_EQ(Count("SELECT 業者No FROM 業者マスタ WHERE 業者Tel='03-1111-0001'"), 41);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者Tel='03-1111-0002'"), 0);
    // Broker 42 went to the failed row first. Unlike a property number, which is used up, it is
    // given out again.
    EXPECT_EQ(Count("SELECT 業者No FROM 業者マスタ WHERE 業者Tel='03-1111-0003'"), 42);
    // The property has to refer to the broker as finally numbered.
    EXPECT_EQ(Count("SELECT 元付業者No FROM B_物件 WHERE 物件番号=?", {n + 2}), 42);
}

TEST_F(ReinsRun, CancelKeepsTheRowsDone)
{
    Lay(0, 5);
    // The cancel is raised when the progress reports 3, so rows 1 to 3 are kept and row 4 is not
    // started.
    view.onRow = [this](int processed) { view.aborted = processed == 3; };
    Run();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件"), 3);
    // The notice stands where the line of row 4 would be, and the totals come after it.
    EXPECT_EQ(view.lines[4], S("レインズ取込が中止されました。"));
    EXPECT_EQ(view.lines[7], S("新規登録  ：      3件"));
}

TEST_F(ReinsRun, AFailedCommitTurnsTheLostRowsToFailures)
{
    Lay(0, 2);
    // The rows themselves succeed and only the commit fails, so results already shown have to be
    // taken back.
    cReinsRun::SetCommitFailsForTest(true);
    TestSupport::Script().Expect(S("データ取込中に予期せぬエラーが発生しました。"), Mb::OK);
    Run();
    // The lines of both rows are rewritten, and no totals follow them.
    EXPECT_EQ(view.lines.mid(1),
              QStringList({S("No.0001 ：  異常 　[ 100000000001 ]  登録中にエラーが発生しました。"),
                           S("No.0002 ：  異常 　[ 100000000002 ]  登録中にエラーが発生しました。")}));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("データ取込エラー"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件"), 0);
    // The view is told that the run is over even after the failure.
    EXPECT_EQ(view.running, QList<bool>({true, false}));
}

// The new layout's 12-digit number also meets a stored number without its first four digits. With both stored, the
// one that sorts first is overwritten; a row matching one form only meets that one; other layouts look for the
// whole number only.
TEST_F(ReinsRun, AStoredNumberWithoutItsFirstFourDigitsIsADuplicateToo)
{
    // In the first case 00000005 sorts before 100000000005, so 41 is taken; in the second
    // 000012345678 sorts before 12345678, so it is 41 again. 10000005 has just eight digits and is
    // not shortened to 0005. Area 3 compares the whole number.
    const struct
    {
        short area;
        const char *incoming;
        QList<std::pair<qint32, const char *>> stored;
        qint32 target; // -1: no duplicate
    } cases[] = {
        {5, "100000000005", {{40, "100000000005"}, {41, "00000005"}}, 41},
        {5, "000012345678", {{40, "12345678"}, {41, "000012345678"}}, 41},
        {5, "000012345678", {{40, "12345678"}}, 40},
        {5, "100000000005", {{40, "100000000005"}}, 40},
        {5, "10000005", {{40, "0005"}}, -1},
        {3, "100000000005", {{40, "00000005"}}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.incoming);
        // The cases use the numbers 40 and 41 again, so the expense and road rows have to go as
        // well.
        for (const char *table : {"B_物件", "諸費用マスタ", "B_物件接道"})
            db.Execute(S("DELETE FROM ") + S(table));
        for (const auto &[no, number] : c.stored)
            Store(no, S(number), 0, 0);
        Lay(c.area, 1);
        cReinsDuplicate dup(db, list);
        dup.ReinsSetting = 1; // overwrite every duplicate
        const short outcome = dup.CheckReinsDuplicate(1, S(c.incoming));
        EXPECT_EQ(dup.OverwriteTarget, c.target);
        // Without a duplicate by number the check goes on to similar properties, and none being
        // found it answers that the row is new.
        EXPECT_EQ(outcome,
                  c.target < 0 ? short(cReinsDuplicate::SimilarNewAll) : short(cReinsDuplicate::SameOverwriteAll));
    }
}

class ReinsConditions : public ReinsRun
{
protected:
    // Builds the conditions for row 1 of the list, whatever rows Lay has made, so a test fills
    // that row first.
    QList<cReinsDuplicate::Condition> Conditions(const char *items)
    {
        cReinsDuplicate dup(db, list);
        return dup.BuildSimilarCondition(1, S(items));
    }
};

TEST_F(ReinsConditions, TargetsValuesAndPatterns)
{
    // 大阪府 is taken off the front of an address while 兵庫県 and 京都府 stay, full-width spaces go, and %
    // and _ are escaped so that LIKE takes them as plain characters. A floor B1 becomes -1. Area 5
    // gives prices in yen, so 31800000 becomes 3180 in units of 10,000 yen. The column can differ
    // from the key: 地上階 of 建物全部 is compared with 階建, and 所在階 of 売マンション with 地上階.
    const struct
    {
        short area;
        const char *kind, *key, *cell, *column;
        cReinsDuplicate::Condition::Kind op;
        QVariant value;
    } cases[] = {
        {2, "売一戸建", "住所1", "大阪府堺市", "住所1", cReinsDuplicate::Condition::Like, S("%堺市%")},
        {2, "売一戸建", "住所1", "兵庫県　芦屋市", "住所1", cReinsDuplicate::Condition::Like, S("%兵庫県芦屋市%")},
        {2, "売一戸建", "住所1", "京都府50%_市", "住所1", cReinsDuplicate::Condition::Like, S("%京都府50\\%\\_市%")},
        {0, "建物全部", "地上階", "5", "階建", cReinsDuplicate::Condition::Number, 5.0},
        {0, "売一戸建", "地上階", "2", "地上階", cReinsDuplicate::Condition::Number, 2.0},
        {0, "売マンション", "所在階", "B1", "地上階", cReinsDuplicate::Condition::Number, -1.0},
        {5, "売土地", "価格", "31800000", "価格", cReinsDuplicate::Condition::Number, 3180.0},
        {0, "売一戸建", "元付業者名", "丸山不動産", "元付業者名", cReinsDuplicate::Condition::TextNoCase,
         S("丸山不動産")},
        {0, "売一戸建", "住所2", "ハイツー", "住所2", cReinsDuplicate::Condition::Text, S("ハイツ-")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        Lay(c.area, 1);
        Cell(1, "種別", S(c.kind));
        Cell(1, c.key, S(c.cell));
        const auto conditions = Conditions(c.key);
        ASSERT_EQ(conditions.size(), 1);
        EXPECT_EQ(conditions[0].column, S(c.column));
        EXPECT_EQ(conditions[0].kind, c.op);
        EXPECT_EQ(conditions[0].value, c.value);
    }
    // Items that add nothing: 種別 reads as 0, an empty cell, a key the list lacks.
    Lay(3, 1);
    Cell(1, "住所1", QString());
    EXPECT_TRUE(Conditions("種別,住所1,無い項目").isEmpty());
    // The railway pair of a stored rule compares on the master's numbers.
    const auto rail = Conditions("沿線,駅名");
    // The cells hold JR山手線 and 渋谷, which the masters turn into 7 and 12.
    ASSERT_EQ(rail.size(), 2);
    EXPECT_EQ(rail[0].column, S("沿線番号"));
    EXPECT_EQ(rail[0].value.toDouble(), 7);
    EXPECT_EQ(rail[1].column, S("駅番号"));
    EXPECT_EQ(rail[1].value.toDouble(), 12);
}

TEST_F(ReinsConditions, AnItemThatIsNoColumnEndsTheRun)
{
    Lay(3, 1);
    // The cell is filled, since an empty one can add no condition and the unknown column might go
    // unnoticed.
    Cell(1, "バス停距離", S("3"));
    // The item before it is valid; the unknown one alone raises the error.
    EXPECT_EQ(TestSupport::ErrorOf([&] { Conditions("価格,バス停距離"); }), 3265);
    mDupRules::WriteItems(db, 0, mDupRules::ReinsRule, S("バス停距離"));
    TestSupport::Script().Expect(S("データ取込中に予期せぬエラーが発生しました。"), Mb::OK);
    Run(0, 2);
    // The error is not treated as one failed row: the whole run ends with its own message and
    // nothing is stored.
    EXPECT_EQ(TestSupport::Script().History().last().title, S("データ取込エラー"));
    EXPECT_TRUE(scripted.seen.isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件"), 0);
}

TEST_F(ReinsConditions, SkipAllWithARuleAddingNothingSkips)
{
    Lay(3, 2);
    Store(30, S("x"));
    mDupRules::WriteItems(db, 0, mDupRules::ReinsRule, S("種別"));
    Run(0, 0);
    // 種別 adds no condition, so the stored property 30 counts as alike to both rows and both are
    // skipped.
    EXPECT_EQ(counts, QList<qint32>({2, 0, 0, 0, 2}));
    EXPECT_TRUE(view.lines[1].contains(S(" 類似重複 ")));
}

// The similar rule's candidates found through the key lookup and by a query over every stored property give the
// same run: duplicates of stored properties and of rows imported earlier in the run, empty and 0 values, a joined
// column compared regardless of case, a LIKE pattern, a rule that adds no condition, overwrites that change a key.
TEST_F(ReinsConditions, LookupAndScanGiveTheSameRun)
{
    // Kept so that each run starts from the same number; otherwise new properties would differ
    // between the two transcripts.
    const qint32 counter = Counter();
    const auto reset = [&](short area) {
        for (const char *table :
             {"B_物件", "諸費用マスタ", "B_物件接道", "物件分類変更履歴", "価格履歴マスタ", "業者マスタ"})
            db.Execute(S("DELETE FROM ") + S(table));
        db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=?"), {counter});
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 1, 'HOKUTO')"));
        // 30 to 32 and 34 are of kind 0 and 33 is of kind 1, so both rules find stored properties.
        for (const auto &[no, kind] :
             {std::pair{30, 0}, std::pair{31, 0}, std::pair{32, 0}, std::pair{33, 1}, std::pair{34, 0}})
            Store(no, S("x%1").arg(no), kind);
        db.Execute(S("UPDATE B_物件 SET 価格=2980, 住所1='堺市北区', 住所2='芝1丁目' WHERE 物件番号 IN (30, 34)"));
        db.Execute(S("UPDATE B_物件 SET 価格=2980, 住所2='芝2丁目' WHERE 物件番号=31"));
        db.Execute(S("UPDATE B_物件 SET 価格=NULL, 住所2='芝1丁目' WHERE 物件番号=32"));
        db.Execute(S("UPDATE B_物件 SET 価格=3000, 元付業者No=5 WHERE 物件番号=33"));
        Lay(area, 10);
        const char *const rows[][5] = {
            // 種別, 価格, 住所1, 住所2, 元付業者名
            {"売一戸建", "2980", "大阪府堺市", "芝1丁目", ""},
            {"売一戸建", "", "", "芝1丁目", ""},
            {"売一戸建", "5000", "神戸", "新宿", ""},
            {"売一戸建", "5000", "神戸", "新宿", ""},
            {"売一戸建", "", "", "", ""},
            {"売マンション", "3000", "", "", "HOKUTO"},
            {"売マンション", "3000", "", "", "hokuto"},
            {"売一戸建", "2,980", "", "芝2丁目", ""},
            {"売一戸建", "0", "", "芝1丁目", ""},
            {"売一戸建", "2980", "大阪府堺市", "芝1丁目", ""},
        };
        for (int r = 1; r <= 10; ++r) {
            const char *const *row = rows[r - 1];
            Cell(r, "種別", S(row[0]));
            Cell(r, "価格", S(row[1]));
            Cell(r, "住所1", S(row[2]));
            // Not every area has this column, and Cell would report a missing key as a failure.
            if (list.ColIndex(S("住所2")) >= 0)
                Cell(r, "住所2", S(row[3]));
            Cell(r, "元付業者名", S(row[4]));
        }
    };
    // Runs one case from a fresh state and returns all that can be seen of it as text: the result
    // lines, the choice boxes, the messages and the stored properties.
    const auto transcript = [&](short area, int setting, const QList<int> &answers, bool scan) {
        {
            // The inner block ends this transaction before the run starts its own on the same
            // connection.
            cTransaction t(db);
            reset(area);
            t.Commit();
        }
        cDupCandidates::SetScanForTest(scan);
        scripted.answers = answers;
        scripted.seen.clear();
        // The script's history covers the whole test, so only the messages after this point belong
        // to the run.
        const qsizetype before = TestSupport::Script().History().size();
        Run(0, setting);
        cDupCandidates::SetScanForTest(false);
        QStringList t = view.lines;
        for (const MsgBoxRequest &r : std::as_const(scripted.seen))
            t << r.title + u'|' + r.prompt + u'|' + r.candidates;
        for (const auto &seen : TestSupport::Script().History().mid(before))
            t << seen.title + u'|' + seen.text;
        // The final rows are part of the text, so a wrong overwrite shows even where the result
        // lines agree.
        cStatement rows(*db.Connection(), S("SELECT 物件番号, 種別, レインズ番号, 価格, 住所1, 住所2, 元付業者No "
                                            "FROM B_物件 ORDER BY 物件番号"));
        while (rows.Next()) {
            QStringList cells;
            for (const QVariant &v : rows.Row())
                cells << v.toString();
            t << cells.join(u',');
        }
        return t;
    };
    // rule0 is for kind 0 and rule1 for kind 1. Setting 0 skips similar rows without a box; with
    // setting 2 the answers decide, and those left out count as 0.
    const struct
    {
        short area;
        const char *rule0, *rule1;
        int setting;
        QList<int> answers;
    } cases[] = {
        {0, "価格,住所2", "価格,元付業者名", 0, {}},
        {0, "価格,住所2", "価格,元付業者名", 2, {1, 0, 2, 1, 0, 2, 1, 0, 2, 1}},
        {0, "価格,住所2", "価格,元付業者名", 2, {2, 3}},
        {0, "住所2,価格", "種別", 2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {2, "価格,住所1", "元付業者名", 0, {}},
        {2, "価格,住所1", "元付業者名", 2, {2, 1, 2, 1, 2, 1, 2, 1, 2, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << ", " << c.rule0 << ", setting " << c.setting);
        mDupRules::WriteItems(db, 0, mDupRules::ReinsRule, S(c.rule0));
        mDupRules::WriteItems(db, 1, mDupRules::ReinsRule, S(c.rule1));
        const QStringList scanned = transcript(c.area, c.setting, c.answers, true);
        const QStringList looked = transcript(c.area, c.setting, c.answers, false);
        // Compared as one standard string, so that gtest prints a readable difference.
        EXPECT_EQ(looked.join(u'\n').toStdString(), scanned.join(u'\n').toStdString());
        // Equal transcripts could both be wrong, so one case is also checked against known
        // results. Row 3 is new, and row 4 repeats it and is found although it was added in this
        // very run. Row 5 is empty and adds no condition. Row 8 is compared between the two runs
        // but has no expected result here.
        if (c.area == 0 && c.setting == 0) {
            // Rows alike stored properties, row 4 alike row 3 of the same run, row 7 alike in another case.
            for (int r : {1, 2, 4, 5, 6, 7, 9, 10})
                EXPECT_TRUE(looked.at(r).contains(S(" 類似重複 "))) << qPrintable(looked.at(r));
            EXPECT_TRUE(looked.at(3).contains(S(" OK "))) << qPrintable(looked.at(3));
        }
    }
}

TEST(ReinsIncoming, FieldsByAreaAndKind)
{
    // The same cell can read differently by area: a price of 25000000 in area 5 and one of 2500 in
    // area 1 both show 2,500万円. An empty 総戸数 leaves the bare unit in area 4 and nothing in area 5.
    // A floor B1 shows as -- while 1B is kept. For 売土地 the private road area goes into
    // BalconyArea.
    const struct
    {
        short area;
        std::initializer_list<std::pair<const char *, const char *>> cells;
        QString IncomingRecord::*field;
        const char *expected;
    } cases[] = {
        {4, {{"種別", "売一戸建"}, {"地上階", "3"}}, &IncomingRecord::FloorsText, "--／3"},
        {4, {{"種別", "売一戸建"}, {"管理費", "8000"}}, &IncomingRecord::ManagementFee, "8,000円"},
        {4, {{"種別", "売一戸建"}, {"総戸数", ""}}, &IncomingRecord::UnitCount, "戸"},
        {4, {{"種別", "売一戸建"}, {"総戸数", "0"}}, &IncomingRecord::UnitCount, ""},
        {5, {{"種別", "売一戸建"}, {"総戸数", ""}}, &IncomingRecord::UnitCount, ""},
        {5, {{"種別", "売マンション"}, {"価格", "25000000"}}, &IncomingRecord::PriceText, "2,500万円"},
        {1, {{"種別", "売マンション"}, {"価格", "2500"}}, &IncomingRecord::PriceText, "2,500万円"},
        {1, {{"種別", "売マンション"}, {"価格", ""}}, &IncomingRecord::PriceText, "万円"},
        {0, {{"種別", "売マンション"}, {"所在階", "B1"}, {"地上階", "12"}}, &IncomingRecord::FloorsText, "--／12"},
        {0, {{"種別", "売マンション"}, {"所在階", "1B"}, {"地上階", "12"}}, &IncomingRecord::FloorsText, "1B／12"},
        {0, {{"種別", "売マンション"}, {"所在階", "5"}, {"地上階", "12"}}, &IncomingRecord::FloorsText, "5／12"},
        {5, {{"種別", "建物全部"}, {"地上階", "4"}}, &IncomingRecord::FloorsText, "4／4"},
        {2, {{"種別", "売土地"}, {"私道面積", "12.5"}}, &IncomingRecord::BalconyArea, "12.5㎡"},
        {3, {{"種別", "売マンション"}, {"バルコニ面積", "8.2"}}, &IncomingRecord::BalconyArea, "8.2㎡"},
        {5, {{"種別", "売土地"}, {"土地面積", "65.50"}}, &IncomingRecord::LandArea, "65.5㎡"},
        {0, {{"種別", "売マンション"}, {"部屋数", "3"}, {"間取", "LDK"}}, &IncomingRecord::Layout, "3LDK"},
        {0, {{"種別", "売マンション"}, {"建ぺい率1", "60"}}, &IncomingRecord::CoverageRatio, "60%"},
        {0, {{"種別", "賃貸"}}, &IncomingRecord::KindLetter, ""},
    };
    // The record is a global. This field is set once before the cases and checked after them, to
    // show that filling the record from a list leaves it alone.
    gIncomingRecord.GyosyaName = S("残る業者");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        gReinsArea = c.area;
        // A new list for each case, so that no cell of the previous one remains.
        cReinsList list;
        list.SetupReinsListColumns();
        list.SetRows(2);
        for (const auto &[key, text] : c.cells) {
            const int col = list.ColIndex(S(key));
            ASSERT_GE(col, 0) << key;
            list.SetTextMatrix(1, col, S(text));
        }
        // The railway comes from these two arguments, not from the cells, which stay empty here.
        SetIncomingFromReins(list, 1, {7, 1, S("JR山手線")}, {12, 1, S("渋谷")});
        EXPECT_EQ(gIncomingRecord.*c.field, S(c.expected));
        EXPECT_EQ(gIncomingRecord.StationName, S("渋谷"));
    }
    EXPECT_EQ(gIncomingRecord.GyosyaName, S("残る業者"));
}

TEST(ReinsChoiceSets, CaptionsAndHighestIndex)
{
    QStringList captions;
    // The return value is the highest index, so 6 means seven captions. Index 2 is left empty
    // rather than closed up, because the position of a button is the answer it gives.
    EXPECT_EQ(cMsgBocEx::ButtonSet(4, false, 1, captions), 6);
    EXPECT_EQ(captions, QStringList({S("読み飛ばし"), S("新規登録"), QString(), S("全て読み飛ばし"), S("全て新規登録"),
                                     S("中止"), S("物件情報表示")}));
    EXPECT_EQ(cMsgBocEx::ButtonSet(5, true, 1, captions), 7);
    EXPECT_EQ(captions.value(4), QString());
    EXPECT_EQ(cMsgBocEx::ButtonSet(6, false, 3, captions), 8);
    EXPECT_EQ(captions.last(), S("業者情報表示"));
    // An unknown set gives 0 and also empties the captions left from the call before.
    EXPECT_EQ(cMsgBocEx::ButtonSet(9, false, 1, captions), 0);
    EXPECT_TRUE(captions.isEmpty());
}

} // namespace
