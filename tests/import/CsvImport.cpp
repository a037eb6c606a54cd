// The CSV import: the file reader, the converters, the record writer, the duplicate check and its choice box,
// the broker matcher, the incoming record and the run with its transaction.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mLogData.h"
#include "import/IncomingRecord.h"
#include "import/cCsvDuplicate.h"
#include "import/cCsvFields.h"
#include "import/cCsvReader.h"
#include "import/cCsvRun.h"
#include "import/cCsvWriter.h"
#include "import/cDupCandidates.h"
#include "import/cGetGyosya.h"
#include "import/cMsgBocEx.h"
#include "import/cReinsList.h"
#include "support/ImageStoreTest.h"
#include "support/ShippedMasters.h"

using TestSupport::S;

namespace {

// Takes the place of the window during a run and keeps what the run reports. An abort is never
// signalled, so a run ends by itself, and the results stay readable after the run object is gone.
class RecordingView : public ICsvRunView
{
public:
    void SetRunning(bool on) override { running << on; }
    // Lines and tags start afresh with each clearing, while running, hidden and closed carry over
    // from one run to the next within a test.
    void ClearRunResults() override
    {
        lines.clear();
        tags.clear();
    }
    void AddRunResult(const QString &text, const QString &tag) override
    {
        lines << text;
        tags << tag;
    }
    // Replaces a line that was added before, so the index must exist. This is how a row already
    // shown as registered can turn into a failure when its commit is lost.
    void SetRunResult(int index, const QString &text) override { lines[index] = text; }
    void OpenProgress(const QString &, int maximum, const QString &) override { max = maximum; }
    void ShowProgress(int) override {}
    bool ProgressAborted() const override { return false; }
    void CloseProgress() override { closed = true; }
    void HideProgress() override { ++hidden; }

    QStringList lines, tags;
    QList<bool> running;
    int max = 0, hidden = 0;
    bool closed = false;
};

// Answers the choice box from a prepared list, first entry first, and records each request. Once
// the list is used up it answers 0, so a box that was not planned for shows up in the number of
// requests and does not block the test.
struct ScriptedBox
{
    QList<int> answers;
    QList<MsgBoxRequest> seen;
    int operator()(const MsgBoxRequest &r)
    {
        seen << r;
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }
};

class CsvImport : public ImageTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(db);
        gPixelUnit = 15;
        // The rules are looked up by 種別, so entry 0 serves kind 0. Five empty entries let a test
        // assign one directly and leave the other kinds without a rule.
        gCsvDupRules = QStringList(5);
        gCsvGyosyaDupRule.clear();
        // Marks both first-run warnings as already given. Otherwise a run would open a further
        // message that most tests do not script.
        cCsvRun::PropertyWarned = cCsvRun::BrokerWarned = true;
        box.Box = [this](const MsgBoxRequest &r) { return scripted(r); };
    }
    void TearDown() override
    {
        // The commit switch, the rules and the trigger live outside the fixture object and would
        // reach the next test. They are put back before the base class tears down, while the
        // database can still be used.
        cCsvRun::SetCommitFailsForTest(false);
        db.Execute(S("DROP TRIGGER IF EXISTS temp.injected"));
        gCsvDupRules = QStringList(5);
        gCsvGyosyaDupRule.clear();
        Fixture::TearDown();
    }
    // Writes the lines (CR LF) in CP932 and reads them into the list.
    void Read(const QStringList &lines)
    {
        const QString path = app + S("B_Output/in.csv");
        QDir().mkpath(app + S("B_Output"));
        // The last line needs its own line end: the reader treats a file that stops inside a line
        // as cut short and drops that line.
        TestSupport::WriteBytes(path, Cp932::Encode(lines.join(S("\r\n")) + S("\r\n")));
        reader.ReadCsvFile(path);
    }
    // A property file of the given header and rows (fields quoted), every row checked.
    void ReadChecked(const QStringList &lines)
    {
        Read(lines);
        // Column 2 holds the tick, and a row is imported only when it shows the filled square. Row
        // 0 is the heading, so ticking starts at 1.
        for (int r = 1; r < list.Rows(); ++r)
            list.SetTextMatrix(r, 2, S("  ■"));
    }
    QString Cell(int row, const char *key) { return list.TextMatrix(row, list.ColIndex(S(key))); }
    // Runs the import on the listed rows. Setting 0 skips a row that resembles a stored record, 1
    // writes over that record, 2 registers rows as new without looking, and 3 asks through the
    // box.
    void Run(int setting = 0)
    {
        // Tests script the closing message before calling this, although the confirmation appears
        // first, so the script has to find a message by its text and not by its order.
        TestSupport::Script().Expect(S("データを取り込みます。"), Mb::OK);
        cCsvRun run(db, list, view);
        run.FileName = S("in.csv");
        run.CsvDataKind = reader.CsvDataKind;
        run.Lst0 = cSQLStringX().SourceQuery(S("lst0"));
        run.Setting = setting;
        run.Box = &box;
        run.Images = &img;
        run.pbDataGet_Click();
        // The run object ends with this function, so its error rows and final setting are copied
        // out. The setting can differ from the one passed in, since a run may change it.
        errors = run.ErrorRows;
        settingAfter = run.Setting;
    }
    int Count(const char *sql, const QVariantList &params = {}) { return db.Scalar(S(sql), params).toInt(); }
    QVariant Value(const char *sql, const QVariantList &params = {}) { return db.Scalar(S(sql), params); }
    // The counter holds the next number to give out. Read before a run, it is the number of the
    // first new property: n is assigned and the counter then stands at n + 1.
    qint32 Counter() { return Count("SELECT 物件番号 FROM 共通定義マスタ"); }
    // Stores a property as an earlier import would have left it, with the side rows that the list
    // query needs. Without them the duplicate check could not find it as a candidate.
    void Store(qint32 no, int kind, const QString &name, double price = 0)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件名, 価格, 物件分類) VALUES (?, ?, ?, ?, 0)"),
                   {no, kind, name, price});
        // The property list joins every property's four expense and road rows.
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }

    cReinsList list;
    // The reader keeps a reference to the list, so the list has to be declared before it.
    cCsvReader reader{list};
    RecordingView view;
    cMsgBocEx box;
    ScriptedBox scripted;
    QList<QStringList> errors;
    // Stays at -1 until a run has finished, a value that is no setting.
    int settingAfter = -1;
};

TEST_F(CsvImport, ReaderCleansCellsAndTellsTheFileKind)
{
    TestSupport::Script().Expect(S("項目数が足りないため読み込まなかった行：1行（3行目）"), Mb::OK);
    // Row 1 shows the cleaning: a cell that repeats its column name loses it, a date becomes
    // yy/MM/dd, |CRLF| turns into a line break and the trailing blank goes. In the third record
    // the commas inside quotes disappear, so 1,000 becomes 1000 and 東京都,港区 becomes 東京都港区.
    Read({S("\"物件番号\",\"種別\",\"価格\",\"住所2\",\"最終写真送信日\",\"メモ\""),
          S("\"5\",\"1\",\"\",\"住所2緑町１－２\",\"2023/7/9\",\"角地|CRLF|南道路 \""), S("\"6\",\"1\""),
          S("\"7\",\"2\",\"1,000\",\"東京都,港区\",\"2023/12/1\",\"～①\"")});
    EXPECT_EQ(reader.CsvDataKind, 0);
    ASSERT_EQ(list.Rows(), 3);
    // The list has two columns of its own, the running number at 0 and the tick at 2. The first
    // CSV column sits at 1 and the second at 3, which puts メモ, the sixth, at 7.
    EXPECT_EQ(list.RowTexts(1), QStringList({S("1"), S("5"), S("  □"), S("1"), S(""), S("緑町１－２"), S("23/07/09"),
                                             S("角地\r\n南道路")}));
    // The short line is skipped without a number; quoted commas are joined back.
    EXPECT_EQ(list.RowTexts(2),
              QStringList({S("2"), S("7"), S("  □"), S("2"), S("1000"), S("東京都港区"), S("23/12/01"), S("～①")}));
    EXPECT_EQ(list.ColIndex(S("メモ")), 7);
    EXPECT_EQ(list.CountText(), S("2件"));

    Read({S("\"業者No\",\"業者名\""), S("\"3\",\"北斗不動産\"")});
    EXPECT_EQ(reader.CsvDataKind, 4);
    EXPECT_EQ(Cell(1, "業者名"), S("北斗不動産"));

    // The columns together decide what kind of file this is: a 物件番号 or 業者No in the heading is not
    // enough. A refused file leaves the list empty, so the broker row read before does not remain.
    for (const char *header : {"\"物件番号\",\"希望価格\"", "\"顧客番号\",\"業者No\"", "\"名前\",\"住所\""}) {
        TestSupport::Script().Expect(S("このＣＳＶファイルは取り込めません。"), Mb::OK);
        Read({S(header), S("\"1\",\"2\"")});
        EXPECT_EQ(list.CountText(), S("0件")) << header;
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()) << header;
    }
    EXPECT_EQ(TestSupport::Script().History().last().title, S("ＣＳＶ取込"));

    TestSupport::Script().Expect(S("ファイルが異常です。"), Mb::OK);
    // 2021/3 is no full date and ends the read at its row. The row before it stays listed, so
    // Rows() gives the heading plus one.
    Read({S("\"物件番号\",\"確認日\""), S("\"1\",\"2021/3/5\""), S("\"2\",\"2021/3\"")});
    EXPECT_EQ(list.Rows(), 2);
    EXPECT_EQ(Cell(1, "確認日"), S("21/03/05"));
    EXPECT_EQ(list.CountText(), S("1件"));
}

TEST_F(CsvImport, NewPropertyFollowsTheColumnRules)
{
    for (int i = 1; i <= 3; ++i)
        db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (0, ?, 'x')"), {i});
    const qint32 n = Counter();
    // The heading mixes plain columns with ones that need care: hp公開 repeats HP公開 in another case,
    // 物件名 FROM B_物件 and オーナー名 match no column to fill, and 幅員2 belongs to a side table.
    ReadChecked(
        {S("\"物件番号\",\"種別\",\"HP公開\",\"公開オプション\",\"携帯Webコメント\",\"確認予定日\",\"物件分類\","
           "\"特選コード\",\"hp公開\",\"物件名 FROM B_物件\",\"オーナー名\",\"セットバック区分\",\"幅員2\""),
         S("\"99\",\"1\",\"true\",\"2\",\"x\",\"2024/02/29\",\"商談中\",\"0101\",\"0\",\"y\",\"z\",\"あり\","
           "\"4.5m\"")});
    TestSupport::Script().Expect(S("1件の新規取込を正常に行いました。"), Mb::OK);
    Run(2);
    EXPECT_EQ(view.lines.at(1), S("No.0001 ：  OK 　[ 99 ]  新規登録しました。"));
    const QString where = S(" FROM B_物件 WHERE 物件番号=?");
    const auto value = [&](const char *col) { return db.Scalar(S("SELECT ") + S(col) + where, {n}); };
    // The text true is stored as -1. The later column hp公開 with its 0 does not replace that value.
    EXPECT_EQ(value("HP公開").toInt(), -1);
    EXPECT_EQ(value("公開オプション").toInt(), 0);
    EXPECT_EQ(value("携帯Webコメント").toString(), S(""));
    EXPECT_TRUE(value("確認予定日").toString().startsWith(S("2024-02-29")))
        << value("確認予定日").toString().toStdString();
    EXPECT_EQ(value("物件分類").toInt(), 0);
    // Of 0101 the first three characters are kept, as many as the master has entries, and zeros
    // fill the rest up to 200. 特色コード is not in the file and still gets its 200 zeros.
    EXPECT_EQ(value("特選コード").toString(), S("010") + QString(197, u'0'));
    EXPECT_EQ(value("特色コード").toString(), QString(200, u'0'));
    // The heading 物件名 FROM B_物件 is compared as a whole and names no column, so its y does not end
    // up in 物件名.
    EXPECT_EQ(value("物件名").toString(), S(""));
    EXPECT_EQ(value("セットバック区分").toString(), S(""));
    EXPECT_EQ(value("物件コード").toString(), QString::number(n));
    EXPECT_EQ(value("登録日").toString(), Clock::Today().toString(S("yy/MM/dd")));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号=?", {n}), 4);
    // The number at the end of a heading is one more than 表示順: 幅員2 goes to row 1. The unit is
    // dropped, 4.5m giving 4.5.
    EXPECT_DOUBLE_EQ(Value("SELECT 幅員 FROM B_物件接道 WHERE 物件番号=? AND 表示順=1", {n}).toDouble(), 4.5);
    // The file has no expense columns, yet all four rows are created, with -1 as the amount.
    EXPECT_EQ(Value("SELECT 諸費用額 FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=3", {n}).toInt(), -1);
    // A new property starts its class history with a row for class 0, since 商談中 in the file was
    // stored as class 0.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=? AND 分類=0", {n}), 1);
    EXPECT_EQ(Counter(), n + 1);
}

TEST_F(CsvImport, OverwriteAddsOnePriceHistoryRow)
{
    // The stored price differs from the one in the file, so this overwrite has a change to record.
    // The matching name makes property 40 the target.
    Store(40, 0, S("緑荘"), 2800);
    gCsvDupRules[0] = S("物件名");
    ReadChecked({S("\"物件番号\",\"種別\",\"物件名\",\"価格\""), S("\"1\",\"0\",\"緑荘\",\"2980\"")});
    TestSupport::Script().Expect(S("1件の上書き登録を正常に行いました。"), Mb::OK);
    Run(1);
    EXPECT_EQ(view.lines.at(1), S("No.0001 ：  重複上書 　[ 1 ]  上書登録しました。"));
    EXPECT_DOUBLE_EQ(Value("SELECT 価格 FROM B_物件 WHERE 物件番号=40").toDouble(), 2980);
    // The history row holds both prices, 2980 as the new and 2800 as the old. The count without a
    // condition below makes sure that no second row was written under other values.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ WHERE 物件No=40 AND 金額=2980 AND 金額変更前=2800 AND 属性=2"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 価格履歴マスタ"), 1);
    // The class did not change: no class-change row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=40"), 0);
}

TEST_F(CsvImport, FailedPriceHistoryFailsTheRowWithoutABox)
{
    Store(40, 0, S("緑荘"), 2800);
    gCsvDupRules[0] = S("物件名");
    // A temporary trigger makes the history insert fail without changing the stored schema.
    // RAISE(ABORT) undoes the insert and reports an error, which reaches the run while it handles
    // the price column.
    db.Execute(
        S("CREATE TEMP TRIGGER injected BEFORE INSERT ON 価格履歴マスタ BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    ReadChecked({S("\"物件番号\",\"種別\",\"物件名\",\"価格\""), S("\"1\",\"0\",\"緑荘\",\"2980\"")});
    Run(1);
    // No closing message was scripted, so this proves that the failure is reported in the result
    // line and the error list and not in a message box.
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    EXPECT_EQ(view.lines.at(1), S("No.0001 ：  異常 　[ 1 ]  取込を中止しました。"));
    ASSERT_EQ(errors.size(), 1);
    // The error names the column being written, 価格, although it was the history table that refused
    // the insert.
    EXPECT_EQ(errors.first().at(2), S("[ 価格 (小数点数型) ] に データ [ 2980 ] を登録中にエラーが発生しました。"));
    // The old price is still there: the record and its history succeed or fail together.
    EXPECT_DOUBLE_EQ(Value("SELECT 価格 FROM B_物件 WHERE 物件番号=40").toDouble(), 2800);
}

TEST_F(CsvImport, RefusedValueFailsOnlyItsRow)
{
    const qint32 n = Counter();
    ReadChecked({S("\"物件番号\",\"種別\",\"元付業者名\",\"価格\""), S("\"6\",\"0\",\"一\",\"1000\""),
                 S("\"7\",\"0\",\"二\",\"abc\""), S("\"8\",\"0\",\"三\",\"3000\"")});
    // Logging is needed here because the test reads the import's log entry back at the end.
    gLoggingEnabled = true;
    TestSupport::Script().Expect(S("2件の新規取込を正常に行いました。"), Mb::OK);
    Run(2);
    EXPECT_EQ(view.lines.mid(1, 3), QStringList({S("No.0001 ：  OK 　[ 6 ]  新規登録しました。"),
                                                 S("No.0002 ：  異常 　[ 7 ]  取込を中止しました。"),
                                                 S("No.0003 ：  OK 　[ 8 ]  新規登録しました。")}));
    EXPECT_EQ(view.lines.mid(4),
              QStringList({S("上書      ：      0件"), S("新規登録  ：      2件"), S("読み飛ばし：      1件")}));
    EXPECT_EQ(view.tags.at(2), S("7"));
    ASSERT_EQ(errors.size(), 1);
    // An error entry holds the list row, the kind of error and the text, in that order.
    EXPECT_EQ(errors.first(),
              QStringList({S("2"), S("登録エラー"),
                           S("[ 価格 (小数点数型) ] に データ [ abc ] を登録中にエラーが発生しました。")}));
    EXPECT_EQ(list.CellBackColor(2, list.ColIndex(S("価格"))), 0x0000FF);
    // Row 2's number stays used, and nothing of it is kept: neither the record nor the broker it added.
    EXPECT_EQ(Counter(), n + 3);
    // The three rows took n, n + 1 and n + 2, so the failed second row would have been stored
    // under n + 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=?", {n + 1}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名='二'"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名 IN ('一', '三')"), 2);
    // Both kept properties point to a real broker: undoing the second row did not take away the
    // brokers added for its neighbours.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号 IN (?, ?) AND 元付業者No>0", {n, n + 2}), 2);

    QStringList logged;
    const QDate today = Clock::Today();
    // The log is one file per year and month, so the path is built from the same clock that the
    // run uses.
    mLogData::cLogReader logReader(mLogData::LogFilePath(today.year(), today.month()));
    logReader.Rows(
        QString(), QString(), [](long long) {},
        [&logged](const QStringList &v) { logged << QStringList(v.mid(2, 6)).join(u'|'); });
    EXPECT_TRUE(logged.contains(S("ＣＳＶ取込|一覧表印刷|in.csv|新規登録：2件|上書登録：0件|")))
        << logged.join(u'\n').toStdString();
    gLoggingEnabled = false;
}

TEST_F(CsvImport, YearMonthLayoutAndRailway)
{
    db.Execute(S("INSERT INTO B_間取マスタ (間取番号, 間取, 表示順) VALUES (7, 'SLDK', 1)"));
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位) VALUES (40000, '北線', '北線', 3)"));
    db.Execute(
        S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (40000, 3, '港駅', '港駅', 5)"));
    const qint32 n = Counter();
    // Each row tries one path. Row 1 derives the era from 1988/12 and finds the full-width layout
    // in the master; row 2 derives 2019/05 from the era. Row 3 has an era text of another form,
    // which is kept beside its western date, and row 4 has month 13, which leaves both fields
    // empty.
    ReadChecked(
        {S("\"物件番号\",\"種別\",\"和暦築年月\",\"西暦築年月\",\"間取\",\"部屋数\",\"沿線番号\",\"駅番号\",\"沿線2\""),
         S("\"1\",\"0\",\"\",\"1988/12\",\"ＳＬＤＫ\",\"2\",\"40000\",\"3\",\"南線\""),
         S("\"2\",\"0\",\"R01/05\",\"\",\"ＬＤＫ\",\"3\",\"\",\"\",\"\""),
         S("\"3\",\"0\",\"平成5年\",\"1993/04\",\"SLDK\",\"0\",\"\",\"\",\"\""),
         S("\"4\",\"0\",\"\",\"1995/13\",\"\",\"\",\"\",\"\",\"\"")});
    TestSupport::Script().Expect(S("4件の新規取込"), Mb::OK);
    Run(2);
    const auto row = [&](int k, const char *cols) {
        QStringList out;
        cRecordset rs = db.OpenRecordset(S("SELECT ") + S(cols) + S(" FROM B_物件 WHERE 物件番号=?"), {n + k});
        for (int i = 0; i < rs.FieldCount(); ++i)
            out << rs.Text(rs.FieldName(i));
        return out.join(u'|');
    };
    // Layout 7 with two rooms is stored as 107. Line and station bring their names and display
    // positions, 3 and 5, from the masters, though the file gave just their numbers.
    EXPECT_EQ(row(0, "和暦築年月, 西暦築年月, 間取番号, 沿線, 沿線番号, 沿線表示番号, 駅名, 駅番号, 駅表示番号, 沿線2"),
              S("S63/12|1988/12|107|北線|40000|3|港駅|3|5|南線"));
    // ＬＤＫ is not in the master, so the layout number is -1 and both the layout text and the room
    // count are dropped. The next row loses its layout as well, because its room count is 0.
    EXPECT_EQ(row(1, "和暦築年月, 西暦築年月, 間取番号, 間取, 部屋数"), S("R01/05|2019/05|-1||0"));
    EXPECT_EQ(row(2, "和暦築年月, 西暦築年月, 間取番号, 間取, 部屋数"), S("平成5年|1993/04|-1||0"));
    EXPECT_EQ(row(3, "和暦築年月, 西暦築年月"), S("|"));
}

// Railway cells matched once are answered from memory only while the run holds the write lock: a station another
// computer adds while a duplicate box is open is found by the rows after the box.
TEST_F(CsvImport, RailwayMatchesAfterABoxReadTheMasterAgain)
{
    Clock::SetPausesPass(true);
    // The destructor switches the pauses back on however the test is left, including the early
    // return of a failed ASSERT.
    const struct Pauses
    {
        ~Pauses() { Clock::SetPausesPass(false); }
    } pauses;
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位) VALUES (40000, '北線', '北線', 3)"));
    db.Execute(
        S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (40000, 3, '港駅', '港駅', 5)"));
    Store(30, 0, S("緑荘"));
    gCsvDupRules[0] = S("物件名");
    const qint32 n = Counter();
    // Station 4 is asked for twice, in row 2 before it exists and in row 4 after it was added. Row
    // 3 between them repeats the stored name 緑荘 and opens the box.
    ReadChecked({S("\"物件番号\",\"種別\",\"物件名\",\"沿線番号\",\"駅番号\""), S("\"1\",\"0\",\"一\",\"40000\",\"3\""),
                 S("\"2\",\"0\",\"二\",\"40000\",\"4\""), S("\"3\",\"0\",\"緑荘\",\"40000\",\"3\""),
                 S("\"4\",\"0\",\"四\",\"40000\",\"4\""), S("\"5\",\"0\",\"五\",\"40000\",\"3\"")});
    // The station is added while the box is open, which is the moment when another computer could
    // write.
    box.Box = [this](const MsgBoxRequest &r) {
        db.Execute(S(
            "INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (40000, 4, '岬駅', '岬駅', 6)"));
        return scripted(r);
    };
    scripted.answers = {2}; // this one as new
    TestSupport::Script().Expect(S("5件の新規取込"), Mb::OK);
    Run(3);
    ASSERT_EQ(scripted.seen.size(), 1);
    QStringList stored;
    for (cRecordset rs = db.OpenRecordset(S("SELECT 沿線, 駅名, 駅番号, 駅表示番号 FROM B_物件 WHERE 物件番号>=? AND "
                                            "物件番号<>30 ORDER BY 物件番号"),
                                          {n});
         !rs.Eof(); rs.MoveNext())
        stored << rs.Text(S("沿線")) + u'|' + rs.Text(S("駅名")) + u'|' + rs.Text(S("駅番号")) + u'|' +
                      rs.Text(S("駅表示番号"));
    // Row 2 keeps station number 4 without a name and with display position -1. Row 4 finds 岬駅,
    // which would fail if the miss from row 2 were still answered from memory.
    EXPECT_EQ(stored, QStringList({S("北線|港駅|3|5"), S("北線||4|-1"), S("北線|港駅|3|5"), S("北線|岬駅|4|6"),
                                   S("北線|港駅|3|5")}));
}

// An overwrite leaves one row per 表示順 0-3 in each side table: the stored ones written over, the missing added.
TEST_F(CsvImport, OverwriteAddsTheSideRowsThePropertyLacks)
{
    Store(40, 0, S("緑荘"));
    // The overwrite meets both situations in each table: road rows 0 and 2 exist while 1 and 3 are
    // missing, and of the expenses just row 0 is missing.
    db.Execute(S("DELETE FROM B_物件接道 WHERE 物件番号=40 AND 表示順 IN (1, 3)"));
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=40 AND 表示順=0"));
    // The file has no direction column, so this value shows whether an existing row is updated or
    // replaced by a fresh one.
    db.Execute(S("UPDATE B_物件接道 SET 方向='北' WHERE 物件番号=40 AND 表示順=2"));
    gCsvDupRules[0] = S("物件名");
    ReadChecked(
        {S("\"物件番号\",\"種別\",\"物件名\",\"接道種別1\",\"幅員2\",\"接道種別3\",\"諸費用名1\",\"諸費用額2\""),
         S("\"1\",\"0\",\"緑荘\",\"公道\",\"4.5\",\"私道\",\"管理費\",\"12000\"")});
    TestSupport::Script().Expect(S("1件の上書き登録を正常に行いました。"), Mb::OK);
    Run(1);
    // Returns one text per stored row. A row added twice for the same 表示順 would appear as an extra
    // line, and ordering by rowid as well keeps the comparison stable.
    const auto rows = [&](const char *table, const char *cols) {
        QStringList out;
        for (cRecordset rs = db.OpenRecordset(S("SELECT 表示順, ") + S(cols) + S(" FROM ") + S(table) +
                                              S(" WHERE 物件番号=40 ORDER BY 表示順, rowid"));
             !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i)
                cells << rs.Text(rs.FieldName(i));
            out << cells.join(u'|');
        }
        return out;
    };
    // Row 2 gets 私道 and keeps its 北. Row 1 was missing and is added with the width 4.5.
    EXPECT_EQ(rows("B_物件接道", "種別, 方向, 幅員"),
              QStringList({S("0|公道||0"), S("1|||4.5"), S("2|私道|北|0"), S("3|||0")}));
    // Expense row 0 is newly added with a name but no amount in the file, hence -1. Row 1 takes
    // the 12000 from 諸費用額2.
    EXPECT_EQ(rows("諸費用マスタ", "諸費用名, 諸費用額, 単位"),
              QStringList({S("0|管理費|-1|円"), S("1||12000|円"), S("2||0|円"), S("3||0|円")}));
}

TEST_F(CsvImport, ConvertersOfYearMonth)
{
    using namespace cCsvFields;
    // Each pair is checked in both directions. The pairs sit at the era borders, April and May
    // 2019 falling into H31 and R01.
    const struct
    {
        const char *western, *era;
    } cases[] = {{"1980/03", "S55/03"},
                 {"1988/12", "S63/12"},
                 {"1989/01", "H01/01"},
                 {"2019/04", "H31/04"},
                 {"2019/05", "R01/05"}};
    for (const auto &c : cases) {
        EXPECT_EQ(WesternToEraYearMonth(S(c.western), QString()), S(c.era)) << c.western;
        EXPECT_EQ(EraToWesternYearMonth(S(c.era), QString()), S(c.western)) << c.era;
    }
    // The second argument is what comes back when the text cannot be converted. The era letter
    // must be a capital here, so h05/03 returns the w.
    EXPECT_EQ(EraToWesternYearMonth(S("h05/03"), S("w")), S("w"));
    // Pattern tests ignore case, unlike the conversion above: h12/04 fits [RHS].
    EXPECT_TRUE(TestPattern(S("h12/04"), S("[RHS]\\d{2}/(?:00|01|02|03|04|05|06|07|08|09|10|11|12)$")));
    // A pattern that is not a valid expression counts as no match and raises no error.
    EXPECT_FALSE(TestPattern(S("x"), S("(")));
}

TEST_F(CsvImport, BrokerRuleAskAndAllNew)
{
    // Two brokers with the same name and telephone make each row of the file meet more than one
    // candidate.
    for (int no : {1, 2})
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (?, '北斗', '03-1')"), {no});
    gCsvGyosyaDupRule = S("業者名,業者Tel");
    Read({S("\"業者No\",\"業者名\",\"業者Tel\""), S("\"1\",\"北斗\",\"03-1\""), S("\"2\",\"北斗\",\"03-1\""),
          S("\"3\",\"北斗\",\"03-1\"")});
    for (int r = 1; r < list.Rows(); ++r)
        list.SetTextMatrix(r, 2, S("  ■"));
    // Answer 5 settles the remaining rows too: three rows resemble stored brokers, but one box is
    // opened. The setting itself stays at 3, as checked below.
    scripted.answers = {5};
    TestSupport::Script().Expect(S("3件の新規取込を正常に行いました。"), Mb::OK);
    Run(3);
    ASSERT_EQ(scripted.seen.size(), 1);
    EXPECT_EQ(scripted.seen.first().prompt, S("類似の業者が2社存在します。\r\n処理を選択してください。"));
    EXPECT_EQ(scripted.seen.first().title, S("類似業者重複"));
    EXPECT_EQ(scripted.seen.first().captions.last(), S("業者情報表示"));
    EXPECT_EQ(scripted.seen.first().candidates, S("1,2"));
    // The progress window is hidden once for the one box.
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(settingAfter, 3);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ"), 5);
    // New brokers take the numbers after the highest, 3 to 5. The numbers 1 to 3 in the file do
    // not matter, otherwise stored brokers would be hit.
    EXPECT_EQ(Count("SELECT MAX(業者No) FROM 業者マスタ"), 5);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者種別=1 AND 業者No>2"), 3);
    EXPECT_EQ(gIncomingRecord.GyosyaName, S("北斗"));
}

TEST_F(CsvImport, PropertyRuleConditions)
{
    // The stored name has no apostrophe and the file's O'Neil館 does, yet the two count as equal.
    Store(30, 0, S("ONeil館"));
    gCsvDupRules = QStringList({S("物件名"), S("x"), S("x"), S("x"), S("x")});
    ReadChecked({S("\"物件番号\",\"種別\",\"物件名\""), S("\"1\",\"0\",\"O'Neil館\"")});
    // The check is used without a run around it, so the list query and the setting, which a run
    // would supply, are set by hand.
    cCsvDuplicate dup(db, list);
    dup.Lst0 = cSQLStringX().SourceQuery(S("lst0"));
    dup.Setting = 0;
    EXPECT_EQ(dup.CheckCsvDuplicate(1), cCsvDuplicate::Skip);
    dup.Setting = 1;
    EXPECT_EQ(dup.CheckCsvDuplicate(1), cCsvDuplicate::Overwrite);
    EXPECT_EQ(dup.Target, 30);

    // A rule item that is no column: outcome 5 before any query, whatever the item holds.
    gCsvDupRules[0] = S("物件名,物件名 FROM B_物件 --");
    EXPECT_EQ(dup.CheckCsvDuplicate(1), cCsvDuplicate::Failed);
    int offending = 0;
    // The builder itself throws on such an item. CheckCsvDuplicate turns that into the outcome
    // Failed, so a bad rule fails the row and does not end the import.
    EXPECT_THROW(dup.BuildCsvCondition(1, gCsvDupRules[0], offending, 1), TvError);

    // A 種別 that is empty or not a number turns its cell red.
    gCsvDupRules[0] = S("物件名");
    for (const char *kind : {"x", ""}) {
        // Back to white before each pass, so that the red of the first value cannot pass for that
        // of the second.
        list.SetCellBackColor(1, list.ColIndex(S("種別")), 0xFFFFFF);
        list.SetTextMatrix(1, list.ColIndex(S("種別")), S(kind));
        EXPECT_EQ(dup.CheckCsvDuplicate(1), cCsvDuplicate::Failed) << kind;
        EXPECT_EQ(list.CellBackColor(1, list.ColIndex(S("種別"))), 0x0000FF) << kind;
    }

    // A kind without a rule registers new and sets all new.
    list.SetTextMatrix(1, list.ColIndex(S("種別")), S("7"));
    dup.Setting = 3;
    EXPECT_EQ(dup.CheckCsvDuplicate(1), cCsvDuplicate::New);
    EXPECT_EQ(dup.Setting, 2);
}

// The candidate query a run asks for every row names the conditions of the row in hand, with their values in
// order, whichever query came before it (a property rule of other columns, the broker file's).
TEST_F(CsvImport, CandidateQueryFollowsTheConditionsOfEachRow)
{
    cCsvDuplicate dup(db, list);
    dup.Lst0 = cSQLStringX().SourceQuery(S("lst0"));
    using C = cCsvDuplicate::Condition;
    // One checker object goes through all the cases, so a query or value kept from the case before
    // would show. The first two cases share the query text and differ in the value alone.
    const struct
    {
        short kind;
        QList<C> conditions;
        const char *tail;
        QVariantList params;
    } cases[] = {
        {0, {{S("物件名"), C::Text, S("緑荘")}}, ") WHERE 種別=? AND \"物件名\"=?", {2, S("緑荘")}},
        {0, {{S("物件名"), C::Text, S("青荘")}}, ") WHERE 種別=? AND \"物件名\"=?", {2, S("青荘")}},
        {0,
         {{S("価格"), C::Number, 2980.0}, {S("住所2"), C::Text, S("芝")}},
         ") WHERE 種別=? AND \"価格\"=? AND \"住所2\"=?",
         {2, 2980.0, S("芝")}},
        {0, {{S("価格"), C::Number, 2980.0}}, ") WHERE 種別=? AND \"価格\"=?", {2, 2980.0}},
        {4,
         {{S("業者名"), C::Text, S("北斗")}},
         "SELECT 業者No FROM 業者マスタ WHERE 1=1 AND \"業者名\"=?",
         {S("北斗")}},
        {0, {{S("価格"), C::Number, 2980.0}}, ") WHERE 種別=? AND \"価格\"=?", {2, 2980.0}},
    };
    for (const auto &c : cases) {
        dup.CsvDataKind = c.kind;
        QVariantList params;
        // The 2 is the 種別 and comes first in the property parameters, ahead of the rule's values.
        // The broker query has no kind to compare, so it starts from 1=1 and its parameters hold
        // just the values.
        const QString sql = dup.CandidateSql(c.conditions, 2, params);
        EXPECT_TRUE(sql.endsWith(S(c.tail))) << sql.right(80).toStdString();
        // Property candidates are searched inside the list query, which makes joined columns
        // usable as conditions. Brokers are read straight from their table.
        EXPECT_EQ(sql.startsWith(S("SELECT 物件番号 FROM (") + dup.Lst0), c.kind == 0) << c.tail;
        EXPECT_EQ(params, c.params) << c.tail;
    }
}

// The rule's candidates found through the key lookup and by a query over every stored record give the same run:
// duplicates of stored records and of rows imported earlier in the file, empty and 0 values that add no condition,
// a joined column, numbers written as text, a case that differs, an overwrite that changes a record's key.
TEST_F(CsvImport, LookupAndScanGiveTheSameRun)
{
    // The pause before each box passes at once.
    Clock::SetPausesPass(true);
    const struct Pauses
    {
        ~Pauses() { Clock::SetPausesPass(false); }
    } pauses;
    // Each run uses up property numbers. Putting the counter back before the next one gives the
    // same numbers, without which the two transcripts could not be equal.
    const qint32 counter = Counter();
    const auto reset = [&](bool broker) {
        for (const char *table :
             {"B_物件", "諸費用マスタ", "B_物件接道", "物件分類変更履歴", "価格履歴マスタ", "業者マスタ"})
            db.Execute(S("DELETE FROM ") + S(table));
        db.Execute(S("UPDATE 共通定義マスタ SET 物件番号=?"), {counter});
        if (broker) {
            for (const auto &[no, name, tel] :
                 {std::tuple{1, "北斗", "03-1"}, std::tuple{2, "北斗", "03-1"}, std::tuple{3, "abc", "03-3"}})
                db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, 1, ?, ?)"),
                           {no, S(name), S(tel)});
            Read({S("\"業者No\",\"業者名\",\"業者Tel\""), S("\"1\",\"北斗\",\"03-1\""), S("\"2\",\"南海\",\"03-2\""),
                  S("\"3\",\"南海\",\"03-2\""), S("\"4\",\"\",\"\""), S("\"5\",\"ABC\",\"03-3\""),
                  S("\"6\",\"北斗\",\"\""), S("\"7\",\"南海\",\"03-2\"")});
            for (int r = 1; r < list.Rows(); ++r)
                list.SetTextMatrix(r, 2, S("  ■"));
            return;
        }
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 1, '北斗')"));
        Store(30, 0, S("a"), 2980);
        Store(31, 0, S("b"), 2980);
        Store(32, 0, S("c"));
        Store(33, 1, S("ハイツA"));
        Store(34, 0, S("d"), 2980);
        db.Execute(S("UPDATE B_物件 SET 住所2='芝1丁目' WHERE 物件番号 IN (30, 32, 34)"));
        db.Execute(S("UPDATE B_物件 SET 住所2='芝2丁目' WHERE 物件番号=31"));
        // A NULL price must not count as a match for an empty or zero price in the file.
        db.Execute(S("UPDATE B_物件 SET 価格=NULL WHERE 物件番号=32"));
        db.Execute(S("UPDATE B_物件 SET 元付業者No=5 WHERE 物件番号=33"));
        // Row 1 matches properties 30 and 34 by price and address. Row 3 is new and becomes the
        // candidate for row 4. Row 5 has neither value, so no condition is left and it counts as
        // new. Row 7 differs from ハイツA in case, row 8 writes its price as 2980円, and row 12
        // repeats row 11 with a broker that row 11 added.
        ReadChecked(
            {S("\"物件番号\",\"種別\",\"物件名\",\"価格\",\"住所2\",\"元付業者名\""),
             S("\"1\",\"0\",\"x\",\"2980\",\"芝1丁目\",\"\""), S("\"2\",\"0\",\"x\",\"\",\"芝1丁目\",\"\""),
             S("\"3\",\"0\",\"x\",\"5000\",\"新宿\",\"\""), S("\"4\",\"0\",\"y\",\"5000\",\"新宿\",\"\""),
             S("\"5\",\"0\",\"x\",\"\",\"\",\"\""), S("\"6\",\"1\",\"ハイツA\",\"\",\"\",\"北斗\""),
             S("\"7\",\"1\",\"ハイツa\",\"\",\"\",\"北斗\""), S("\"8\",\"0\",\"x\",\"2980円\",\"芝2丁目\",\"\""),
             S("\"9\",\"0\",\"x\",\"0\",\"芝1丁目\",\"\""), S("\"10\",\"0\",\"x\",\"2980\",\"芝1丁目\",\"\""),
             S("\"11\",\"1\",\"ハイツA\",\"\",\"\",\"南海\""), S("\"12\",\"1\",\"ハイツA\",\"\",\"\",\"南海\"")});
    };
    // Resets the data, runs the import with or without the scan and returns as one list what can
    // be observed: result lines, boxes with their candidates, messages, stored records and final
    // setting.
    const auto transcript = [&](bool broker, int setting, const QList<int> &answers, bool scan) {
        {
            // The inner block ends this transaction before the run starts, because the run opens
            // its own.
            cTransaction t(db);
            reset(broker);
            t.Commit();
        }
        // The switch applies to the whole process, so it is turned off again straight after the
        // run.
        cDupCandidates::SetScanForTest(scan);
        scripted.answers = answers;
        scripted.seen.clear();
        // The script's history keeps growing, so just the messages from this point on belong to
        // the run.
        const qsizetype before = TestSupport::Script().History().size();
        TestSupport::Script().Expect(S("を正常に行いました。"), Mb::OK, true);
        Run(setting);
        cDupCandidates::SetScanForTest(false);
        QStringList t = view.lines;
        for (const MsgBoxRequest &r : std::as_const(scripted.seen))
            t << r.title + u'|' + r.prompt + u'|' + r.candidates;
        for (const auto &seen : TestSupport::Script().History().mid(before))
            t << seen.title + u'|' + seen.text;
        cStatement rows(
            *db.Connection(),
            broker ? S("SELECT 業者No, 業者名, 業者Tel FROM 業者マスタ ORDER BY 業者No")
                   : S("SELECT 物件番号, 種別, 物件名, 価格, 住所2, 元付業者No FROM B_物件 ORDER BY 物件番号"));
        while (rows.Next()) {
            QStringList cells;
            for (const QVariant &v : rows.Row())
                cells << v.toString();
            t << cells.join(u',');
        }
        t << S("setting ") + QString::number(settingAfter);
        return t;
    };
    gCsvDupRules = QStringList({S("価格,住所2"), S("物件名,元付業者名"), S("x"), S("x"), S("x")});
    gCsvGyosyaDupRule = S("業者名,業者Tel");
    // The settings are crossed with both kinds of file. For setting 3 the answers vary, since a
    // choice in the box decides which records later rows can resemble.
    const struct
    {
        bool broker;
        int setting;
        QList<int> answers;
    } cases[] = {
        {false, 0, {}},     {false, 1, {}}, {false, 2, {}}, {false, 3, {1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0, 2}},
        {false, 3, {2, 4}}, {true, 0, {}},  {true, 1, {}},  {true, 3, {1, 2, 0, 1, 2, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.broker ? "brokers" : "properties") << ", setting " << c.setting);
        const QStringList scanned = transcript(c.broker, c.setting, c.answers, true);
        const QStringList looked = transcript(c.broker, c.setting, c.answers, false);
        // Joined into one text, a difference is reported at the line where the two runs part.
        EXPECT_EQ(looked.join(u'\n').toStdString(), scanned.join(u'\n').toStdString());
        // Equal transcripts could both be wrong, so one case is also checked against the expected
        // outcome of its rows.
        if (!c.broker && c.setting == 0) {
            // Row 1 alike stored properties; row 4 alike row 3 of the same file; rows 5 and 7 alike nothing.
            EXPECT_TRUE(looked.at(1).contains(S(" 類似重複 "))) << qPrintable(looked.at(1));
            EXPECT_TRUE(looked.at(3).contains(S(" OK "))) << qPrintable(looked.at(3));
            EXPECT_TRUE(looked.at(4).contains(S(" 類似重複 "))) << qPrintable(looked.at(4));
            EXPECT_TRUE(looked.at(5).contains(S(" OK "))) << qPrintable(looked.at(5));
            EXPECT_TRUE(looked.at(7).contains(S(" OK "))) << qPrintable(looked.at(7));
            EXPECT_TRUE(looked.at(12).contains(S(" 類似重複 "))) << qPrintable(looked.at(12));
        }
    }
}

TEST_F(CsvImport, BrokerMatcher)
{
    cGetGyosya m;
    // The members hold column headings, not values: they tell the matcher which cells of the row
    // to read.
    m.GyosyaTel = S("元付業者Tel");
    m.GyosyaName = S("元付業者名");
    m.GyosyaKeitai = S("元付業者携帯電話");
    m.GyosyaURL = S("元付業者URL");
    m.KyakuGyosyaTel = S("客付業者Tel");
    // A telephone of two blanks is stored on purpose. It can match a cell that holds the same
    // blanks.
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (5, 4, '既存', '  ')"));
    Read({S("\"物件番号\",\"元付業者Tel\",\"元付業者名\",\"元付業者携帯電話\",\"元付業者URL\",\"客付業者Tel\""),
          S("\"1\",\"\",\"\",\"090-1111-2222\",\"\",\"  \""), S("\"2\",\"03-9\",\"新\",\"\",\"u\",\"03-9\""),
          S("\"3\",\"\",\"\",\"\",\"only-url\",\"\"")});
    // The list keeps the blanks of an edited cell.
    list.SetTextMatrix(1, list.ColIndex(S("客付業者Tel")), S("  "));
    // The brokers that the matcher adds stay inside this transaction, which the test does not
    // commit.
    cTransaction tx(db);
    // The last argument selects the side, true for 元付 and false for 客付. A mobile number alone is
    // enough to add a broker; it gets 6, one above the highest number, kind 1 and an empty name.
    EXPECT_EQ(m.GetGyosya(db, list, 1, true), 6);
    EXPECT_EQ(Value("SELECT 携帯電話 || '|' || 業者種別 || '|' || 業者名 FROM 業者マスタ WHERE 業者No=6").toString(),
              S("090-1111-2222|1|"));
    // The blanks in the cell equal the telephone of broker 5, so that broker is found and none is
    // added.
    EXPECT_EQ(m.GetGyosya(db, list, 1, false), 5);
    EXPECT_EQ(m.GetGyosya(db, list, 2, true), 7);
    // The other side has the same telephone, 03-9, so it finds broker 7, added one step before.
    EXPECT_EQ(m.GetGyosya(db, list, 2, false), 7);
    EXPECT_EQ(Value("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=7").toInt(), 1);
    // A URL by itself does not identify a broker: the result is -1 and none is added.
    EXPECT_EQ(m.GetGyosya(db, list, 3, true), -1);
    // 32767 is the largest 16-bit number. With the telephone changed the row matches no broker, a
    // new number would have to be 32768, and the call fails.
    db.Execute(S("UPDATE 業者マスタ SET 業者No=32767, 業者Tel='-' WHERE 業者No=7"));
    EXPECT_THROW(m.GetGyosya(db, list, 2, false), TvError);
}

TEST_F(CsvImport, IncomingRecordOfAPropertyRow)
{
    Read({S("\"物件番号\",\"種別\",\"価格\",\"住所2\",\"建物面積\",\"管理費\",\"地上階\",\"階建\",\"棟総戸数\""),
          S("\"1\",\"1\",\"2980\",\"1ー2ー3\",\"0\",\"15000\",\"B1\",\"12\",\"30\"")});
    RailMatch line{7, 1, S("北線")}, station;
    // Fills the global record from the list row. Names of line and station come from the matches
    // passed in, so the station, left empty here, adds no name.
    SetIncomingFromCsv(list, 1, 0, line, station);
    const IncomingRecord &r = gIncomingRecord;
    // Values are made ready for display: thousands separators and units are added, the long marks
    // in 1ー2ー3 become hyphens and an area of 0 becomes empty. B1 is no plain number, so the floor
    // text shows -- before the 12.
    EXPECT_EQ(QStringList({r.KindLetter, r.PriceText, r.Address2, r.BuildingArea, r.ManagementFee, r.FloorsText,
                           r.UnitCount, r.LineName, r.LandArea}),
              QStringList({S("m"), S("2,980万円"), S("1-2-3"), S(""), S("15,000円"), S("--／12"), S("30戸"), S("北線"),
                           S("㎡")}));
    // Without a kind there is no letter to choose, and the call fails instead of taking a default.
    list.SetTextMatrix(1, list.ColIndex(S("種別")), S(""));
    EXPECT_THROW(SetIncomingFromCsv(list, 1, 0, line, station), TvError);
}

TEST_F(CsvImport, FailureAfterTheWalkEndsTheRunAndLeavesNothingOfTheRow)
{
    const qint32 n = Counter();
    ReadChecked({S("\"物件番号\",\"種別\",\"元付業者名\""), S("\"1\",\"0\",\"一\""), S("\"2\",\"0\",\"二\""),
                 S("\"3\",\"0\",\"三\"")});
    // The trigger strikes at the third road row of the second property, when its main record and
    // its broker have already been written. The failure therefore has to undo work in several
    // tables.
    db.Execute(S("CREATE TEMP TRIGGER injected BEFORE INSERT ON B_物件接道 WHEN NEW.物件番号=%1 AND NEW.表示順=2 "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END")
                   .arg(n + 1));
    TestSupport::Script().Expect(S("ファイルが異常です。"), Mb::OK);
    // A failure at this point ends the run, unlike a refused cell value: row 3 is not tried, and
    // the scripted message is the general one about the file.
    Run(2);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(view.lines.size(), 2); // the empty line and row 1's: no count lines
    // Two numbers are used up, although just the first property was kept.
    EXPECT_EQ(Counter(), n + 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=?", {n}), 1);
    for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ", "物件分類変更履歴"})
        EXPECT_EQ(Count(qPrintable(S("SELECT COUNT(*) FROM %1 WHERE 物件番号=?").arg(S(table))), {n + 1}), 0) << table;
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名='二'"), 0);
    // The view is told that the run has stopped even when it ends through a failure.
    EXPECT_EQ(view.running, QList<bool>({true, false}));
}

TEST_F(CsvImport, FailedCommitTurnsTheLostRowsToFailures)
{
    ReadChecked({S("\"物件番号\",\"種別\""), S("\"1\",\"0\""), S("\"2\",\"0\"")});
    // The rows themselves go through and the loss comes at the commit, so the failure cannot be
    // tied to one cell.
    cCsvRun::SetCommitFailsForTest(true);
    TestSupport::Script().Expect(S("ファイルが異常です。"), Mb::OK);
    Run(2);
    // Both lines are turned into failures afterwards, so that none reports a registration that was
    // not kept. No count lines follow.
    EXPECT_EQ(view.lines.mid(1), QStringList({S("No.0001 ：  異常 　[ 1 ]  取込を中止しました。"),
                                              S("No.0002 ：  異常 　[ 2 ]  取込を中止しました。")}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM B_物件"), 0);
}

TEST_F(CsvImport, WarningOncePerKindAndPreconditions)
{
    cCsvRun::PropertyWarned = cCsvRun::BrokerWarned = false;
    ReadChecked({S("\"物件番号\",\"種別\""), S("\"1\",\"0\"")});
    // One run object serves the three clicks, and each click stops at a different precondition.
    cCsvRun run(db, list, view);
    TestSupport::Script().Expect(S("ファイル名が設定されていません。"), Mb::OK);
    run.pbDataGet_Click();
    run.FileName = S("in.csv");
    // Cancelling the warning still counts as having seen it. Properties and brokers have separate
    // flags, so the broker warning is still to come.
    TestSupport::Script().Expect(S("全ての物件データを新規物件として"), Mb::Cancel);
    run.pbDataGet_Click();
    EXPECT_TRUE(cCsvRun::PropertyWarned);
    EXPECT_FALSE(cCsvRun::BrokerWarned);
    list.SetTextMatrix(1, 2, S("  □"));
    // The warning does not appear a second time, and the click gets as far as the check for ticked
    // rows.
    TestSupport::Script().Expect(S("取り込みを行う物件データを選択してください！！"), Mb::OK);
    run.pbDataGet_Click();
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    // The preconditions are checked before the view is told that a run has started.
    EXPECT_TRUE(view.running.isEmpty());
}

// Damaged files from outside. Each case imports exactly the rows it listed (all of them ticked), and the one notice
// after the read names every line it skipped or cut; a file that cannot be read stops with the reader's message and
// leaves the database file byte for byte as it was.
// A file whose later lines were saved as UTF-8 stops at the first of them, named in the reader's message, with the
// lines before it listed and nothing misread; a file in UTF-8 throughout reads as UTF-8. Real CP932 lines of the
// postal list read as they always did.
TEST_F(CsvImport, Utf8LinesStopTheReadAndAUtf8FileReadsAsUtf8)
{
    const QByteArray header = Cp932::Encode(S("\"物件番号\",\"種別\",\"物件名\"\r\n"));
    // Builds a row from raw bytes and leaves the name's encoding to the caller, which allows CP932
    // and UTF-8 rows in one file.
    const auto row = [](int no, const QByteArray &name) {
        return "\"" + QByteArray::number(no) + "\",\"1\",\"" + name + "\"\r\n";
    };
    // Two town names of the postal list, in their own bytes.
    QStringList towns;
    Cp932::LineReader postal(TestSupport::SharedData(S("postal/ken_all.csv")));
    ASSERT_TRUE(postal.Open());
    // The loop also ends with the file, so the count is checked before the two names are used.
    for (QString line; towns.size() < 2 && postal.Next(line);) {
        const QStringList f = line.split(u',');
        towns << QString(f.value(5) + f.value(8)).remove(u'"');
    }
    ASSERT_EQ(towns.size(), 2);
    const QByteArray a = Cp932::Encode(towns[0]), b = Cp932::Encode(towns[1]);
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList listed;
        QString stop;
    } cases[] = {
        {"UTF-8 second half",
         header + row(1, a) + row(2, "x") + row(3, towns[1].toUtf8()) + row(4, b),
         {towns[0], S("x")},
         S("ファイルが異常です。\r\nErrorNo.5\r\nErrorInfo：4行目がShift_JISではなくUTF-8で書かれています。")},
        {"UTF-8 throughout",
         S("\"物件番号\",\"種別\",\"物件名\"\r\n").toUtf8() + row(1, towns[0].toUtf8()) + row(2, S("東京都").toUtf8()),
         {towns[0], S("東京都")},
         {}},
        {"CP932 throughout", header + row(1, a) + row(2, b), {towns[0], towns[1]}, {}},
    };
    const QString path = app + S("B_Output/in.csv");
    QDir().mkpath(app + S("B_Output"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::WriteBytes(path, c.bytes);
        if (!c.stop.isEmpty())
            TestSupport::Script().Expect(c.stop, Mb::OK);
        reader.ReadCsvFile(path);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        QStringList listed;
        for (int r = 1; r < list.Rows(); ++r)
            listed << Cell(r, "物件名");
        EXPECT_EQ(listed, c.listed);
        // The rows read before the stop stay in the list, and the count text agrees with them.
        EXPECT_EQ(list.CountText(), QString::number(c.listed.size()) + S("件"));
        EXPECT_EQ(reader.CsvDataKind, 0);
    }
}

TEST_F(CsvImport, DamagedFilesImportTheListedRowsAndNameTheRest)
{
    const auto enc = [](const char *text) { return Cp932::Encode(S(text)); };
    const QByteArray header = enc("\"物件番号\",\"種別\",\"物件名\",\"備考\"\r\n");
    // The line end is left out so that a case can add fields after the row or stop in the middle
    // of it.
    const auto row = [](int no, const QByteArray &name, const QByteArray &memo = "m") {
        return "\"" + QByteArray::number(no) + "\",\"1\",\"" + name + "\",\"" + memo + "\"";
    };
    const QByteArray nl = "\r\n";
    // Past any column and any line a row can hold, yet under the reader's line bound.
    constexpr qsizetype k4MB = 4 * 1024 * 1024;
    const QString csv = app + S("B_Output/in.csv"), eio = app + S("B_Output/eio.csv"),
                  gone = app + S("B_Output/gone.csv");
    QDir().mkpath(app + S("B_Output"));
    // A read that fails with EIO: the kernel refuses reads of a process's own unmapped memory at offset 0.
    QFile::remove(eio);
    // The link makes the reader open a file that exists but whose first read fails, which an
    // ordinary file cannot offer.
    ASSERT_TRUE(QFile::link(S("/proc/self/mem"), eio));
    // A case ends in one of three ways: a clean read, a notice naming the damaged lines, or a
    // message that stops the read. A line with too few fields or without its end is dropped, while
    // one with surplus fields, unreadable bytes or an overlong field is listed in its shortened or
    // marked form.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString path;
        QStringList listed; // 物件名 of the listed rows
        QStringList notice; // lines the notice holds
        QString stop;       // the message that ends the read
    } cases[] = {
        {"field counts",
         header + row(1, "A") + nl + "\"2\",\"1\"" + nl + row(3, "C") + ",x,y" + nl + nl +
             enc("\"4\",\"1\",\"東京,港\",\"m\"") + nl + row(5, "E") + nl,
         csv,
         {S("A"), S("C"), S("東京港"), S("E")},
         {S("項目数が足りないため読み込まなかった行：1行（3行目）"),
          S("項目数が多いため後ろの項目を捨てた行：1行（4行目）")},
         {}},
        {"invalid CP932",
         header + row(1, "ab\x85\x40") + nl + row(2, "B") + nl,
         csv,
         {S("ab\uFFFD@"), S("B")},
         {S("文字として読めないバイトを含む行（「\uFFFD」で表示）：1行（2行目）")},
         {}},
        {"cut short between fields",
         header + row(1, "A") + nl + row(2, "B") + nl + "\"3\",\"1\",\"C",
         csv,
         {S("A"), S("B")},
         {S("ファイルが途中で終わっています（4行目の途中まで）。")},
         {}},
        {"cut short inside the last field",
         header + row(1, "A") + nl + "\"2\",\"1\",\"B\",\"me",
         csv,
         {S("A")},
         {S("ファイルが途中で終わっています（3行目の途中まで）。")},
         {}},
        {"4 MB field",
         header + row(1, "A", QByteArray(k4MB, 'x')) + nl,
         csv,
         {S("A")},
         {S("列に入りきらない長さの項目を切り詰めた行：1行（2行目）")},
         {}},
        {"4 MB of commas",
         header + row(1, "A") + QByteArray(k4MB, ',') + nl,
         csv,
         {S("A")},
         {S("項目数が多いため後ろの項目を捨てた行：1行（2行目）")},
         {}},
        {"whole", header + row(1, "A") + nl, csv, {S("A")}, {}, {}},
        {"a line past the bound",
         header + row(1, "A", QByteArray(Cp932::LineReader::kMaxLineBytes, 'x')) + nl + row(2, "B") + nl,
         csv,
         {},
         {},
         S("ファイルが異常です。\r\nErrorNo.57\r\nErrorInfo：1 行が 8 MB を超えているため読み込めません。")},
        {"read error",
         {},
         eio,
         {},
         {},
         S("ファイルが異常です。\r\nErrorNo.57\r\nErrorInfo：デバイス I/O エラーです。")},
        {"file gone", {}, gone, {}, {}, S("指定したファイルが見つかりません。\r\nErrorNo.53")},
    };
    const QString dbPath = MainDb::MainDbPath();
    // The loop variable is not const because each case gives up its bytes once they are written;
    // some hold several megabytes.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The two cases without bytes must not be written: one path is the link to the process
        // memory, the other has to stay missing.
        if (!c.bytes.isEmpty())
            TestSupport::WriteBytes(c.path, c.bytes);
        c.bytes.clear();
        const QByteArray dbBefore = TestSupport::ReadBytes(dbPath);
        const int shown = int(TestSupport::Script().History().size());
        if (!c.stop.isEmpty())
            TestSupport::Script().Expect(c.stop, Mb::OK);
        else if (!c.notice.isEmpty())
            TestSupport::Script().Expect(S("ファイルの一部をそのまま読み込めませんでした。"), Mb::OK);
        reader.ReadCsvFile(c.path);
        QStringList listed;
        for (int r = 1; r < list.Rows(); ++r)
            listed << Cell(r, "物件名");
        EXPECT_EQ(listed, c.listed);
        const auto &history = TestSupport::Script().History();
        // A stopped read shows exactly one message, empties the list and leaves the database file
        // unchanged. There is nothing to import then, so the case ends here.
        if (!c.stop.isEmpty()) {
            ASSERT_EQ(history.size(), shown + 1);
            EXPECT_EQ(history.last().text, c.stop);
            EXPECT_EQ(history.last().title, S("ＣＳＶ取込"));
            EXPECT_EQ(list.CountText(), S("0件"));
            EXPECT_EQ(TestSupport::ReadBytes(dbPath), dbBefore);
            continue;
        }
        const QString notice = reader.Notice().Text();
        for (const QString &line : c.notice)
            EXPECT_TRUE(notice.contains(line)) << notice.toStdString();
        // An undamaged file must not open a message at all.
        if (c.notice.isEmpty()) {
            EXPECT_EQ(history.size(), shown);
        } else {
            ASSERT_EQ(history.size(), shown + 1);
            EXPECT_EQ(history.last().text, notice);
            // The mask 0x70 picks the icon bits out of the message style, so the buttons do not
            // affect the comparison.
            EXPECT_EQ(history.last().style & 0x70, int(Mb::Information));
        }
        for (int r = 1; r < list.Rows(); ++r)
            list.SetTextMatrix(r, 2, S("  ■"));
        // Earlier cases have already stored properties. Taking the counter first lets the query
        // below pick out the ones from this run.
        const qint32 first = Counter();
        TestSupport::Script().Expect(S("件の新規取込を正常に行いました。"), Mb::OK);
        Run(2);
        QStringList stored;
        for (cRecordset rs =
                 db.OpenRecordset(S("SELECT 物件名 FROM B_物件 WHERE 物件番号>=? ORDER BY 物件番号"), {first});
             !rs.Eof(); rs.MoveNext())
            stored << rs.Text(S("物件名"));
        EXPECT_EQ(stored, c.listed);
        if (QByteArray(c.name) == "4 MB field") {
            // The 4 MB text reaches the database cut to the reader's limit for memo texts.
            EXPECT_EQ(Value("SELECT length(備考) FROM B_物件 WHERE 物件番号=?", {first}).toInt(),
                      cCsvReader::kMemoChars);
        }
    }
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()) << TestSupport::Script().Unused().join(u'\n').toStdString();
}

} // namespace
