// The file button, drops onto the list, the log button and the duplicate-rule button of the import's reading half.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/IReinsView.h"
#include "import/cReinsReaders.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using TestSupport::AppDir;
using TestSupport::S;
using TestSupport::Script;

namespace {

QString Data(const char *name)
{
    return TestSupport::SourcePath(QStringLiteral("tests/import/data/")) + QString::fromLatin1(name);
}

// Calls that matter for their order go into one list as short texts, so a test can compare the
// whole sequence. The file name and the result lines are kept apart and do not appear in that
// sequence.
class RecordingView : public IReinsView
{
public:
    void SetBusy(bool on) override { calls << (on ? u"busy"_qs : u"idle"_qs); }
    void ShowList(const cReinsList &list) override { calls << u"show %1"_qs.arg(list.Rows()); }
    void LoadGridLayout(const QString &section, const QString &code) override
    {
        calls << u"layout "_qs + section + u' ' + code;
    }
    void FitColumns() override { calls << u"fit"_qs; }
    void ShowFileName(const QString &name) override { fileName = name; }
    void ClearResults() override { results.clear(); }
    void AddResult(const QString &text) override { results << text; }
    void ScrollToLastResult() override { calls << u"scroll"_qs; }
    QStringList Results() const override { return results; }

    QStringList calls;
    QStringList results;
    QString fileName;
};

// The setters and SubLoad write to the same list, which shows whether the panel was opened only
// after its values were set.
class RecordingConfirm : public IRepeatConfirm
{
public:
    void SetMode(int m) override { seen << u"Mode=%1"_qs.arg(m); }
    void SetReinsArea(short a) override { seen << u"ReinsArea=%1"_qs.arg(a); }
    void SetAppearMode(int m) override { seen << u"AppearMode=%1"_qs.arg(m); }
    void SetTavroNo(const QString &n) override { seen << u"TavroNo="_qs + n; }
    QString SubLoad() override
    {
        seen << u"SubLoad"_qs;
        return {};
    }
    QStringList seen;
};

class ReinsFileChoice : public ::testing::Test
{
protected:
    // The view, the confirm panel and the database must be handed over before a test presses a
    // button. The definition table is refilled with a fixed mapping: 1 to 70 each point to the
    // next number and 71 points to 3. The area is not set here; tests that depend on it set
    // gReinsArea themselves.
    void SetUp() override
    {
        Clock::SetPausesPass(true);
        readers.SetDatabase(cDatabase(MainDb::Acquire()));
        readers.SetView(&view);
        readers.SetRepeatConfirm(&confirm);
        cDatabase &db = readers.Database();
        db.Execute(S("DELETE FROM レインズ定義"));
        for (int c = 1; c < 72; ++c)
            db.Execute(S("INSERT INTO レインズ定義 (東部配列No, 東部取得配列) VALUES (?, ?)"),
                       {c, c == 71 ? 3 : c + 1});
    }
    // The failure switch is static and outlives the fixture, so it is reset even when a test stops
    // early.
    void TearDown() override { cReinsReaders::SetLogWriteFailsForTest(false); }
    // A copy of a fixture under another name in the test's folder.
    QString Copy(const char *fixture, const QString &name)
    {
        const QString path = AppDir() + name;
        // QFile::copy does not overwrite, so a file left under that name would make the copy fail.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(Data(fixture), path));
        return path;
    }
    // The effect is passed in and changed in place. Its start value 7 differs from the answers 0
    // and 1, so a returned 7 shows that it was left alone.
    int Drag(const QStringList &paths, bool testOnly, int effect = 7)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        readers.CheckDroppedFile(data, effect, testOnly);
        return effect;
    }

    // These are declared before the readers and so destroyed after them, which keeps the pointers
    // handed over in SetUp valid for the readers' whole life.
    RecordingView view;
    RecordingConfirm confirm;
    cReinsReaders readers;
};

TEST_F(ReinsFileChoice, ChoosingReadsTheAreaFileAndCtrlHoldsForOneReading)
{
    gReinsArea = 0;
    const QString east = Copy("east.csv", S("east.txt"));
    // Answers are queued before the click, because the chooser and the message come up while the
    // click runs.
    Script().ExpectText(S("B_Reins"), east);
    Script().Expect(S("ErrorNo：6"), Mb::OK, true);
    readers.pbFileSel_Click(true);
    EXPECT_EQ(view.fileName, S("east.txt"));
    EXPECT_EQ(readers.FileName(), S("east.txt"));
    EXPECT_EQ(readers.ReinsFolder(), AppDir());
    // With the flag set, this row reads as 通常; the second reading of the same file below, with the
    // flag clear, gives 売止め. The flag is already cleared again when the click returns.
    EXPECT_EQ(readers.List().TextMatrix(3, 71), S("通常"));
    EXPECT_FALSE(readers.IgnoreSaleStop());
    EXPECT_FALSE(readers.FileChoiceBusy());
    // Busy comes first and idle last, around the showing of the rows. The layout section carries
    // the area number: area 0 gives Reins0.
    EXPECT_TRUE(
        TestSupport::SameList(view.calls, {u"busy"_qs, u"show 4"_qs, u"layout Reins0 RE"_qs, u"fit"_qs, u"idle"_qs}));

    // The next choice opens in the folder of the last one and reads with the flag clear.
    Script().ExpectText(AppDir(), east);
    readers.pbFileSel_Click(false);
    EXPECT_EQ(readers.List().TextMatrix(3, 71), S("売止め"));

    // Cancel: the results go, the rows and names stay, nothing is shown.
    view.results = {QString(), u"x"_qs};
    Script().ExpectText(AppDir(), S("<cancel>"));
    readers.pbFileSel_Click(true);
    EXPECT_TRUE(view.results.isEmpty());
    EXPECT_EQ(readers.List().Rows(), 4);
    EXPECT_EQ(readers.FileName(), S("east.txt"));
    EXPECT_EQ(readers.ReinsFolder(), AppDir());
    EXPECT_FALSE(readers.IgnoreSaleStop());
    EXPECT_FALSE(readers.FileChoiceBusy());
    // Cancelling also passes through the end of the busy state, so the view is not left busy.
    EXPECT_EQ(view.calls.last(), S("idle"));
}

TEST_F(ReinsFileChoice, FiltersByArea)
{
    // Only the start of the filter is checked, that is, which entry is offered first: all files
    // for areas 0 to 2, csv files for 3 to 5.
    for (short area = 0; area <= 5; ++area)
        EXPECT_TRUE(cReinsReaders::FileChoiceFilter(area).startsWith(area < 3 ? S("すべてのファイル (*.*)|*.*|")
                                                                              : S("csvファイル (*.csv)|*.csv|")))
            << area;
}

TEST_F(ReinsFileChoice, DropsAcceptExistingFilesNamedCsv)
{
    gReinsArea = 4;
    const QString bak = Copy("fw.csv", S("a.csv.bak"));
    const QString upper = Copy("fw.csv", S("A.CSV"));
    QDir(AppDir()).mkpath(S("dir.csv"));
    // A directory does not count as a file even when its name ends in .csv.
    EXPECT_EQ(Drag({AppDir() + S("dir.csv")}, true), 0);
    EXPECT_EQ(Drag({AppDir() + S("none.csv")}, true), 0);
    // The name check is case sensitive and does not ask for .csv at the end: A.CSV gets 0, while
    // a.csv.bak gets 1.
    EXPECT_EQ(Drag({upper}, true), 0);
    EXPECT_EQ(Drag({bak}, true), 1);
    // Data without files leaves the effect alone.
    QMimeData text;
    text.setText(S("a.csv"));
    int effect = 7;
    readers.CheckDroppedFile(text, effect, true);
    EXPECT_EQ(effect, 7);

    // Of several files only the first is read; a drop never reads with the Ctrl flag. The file's short line is
    // named in the notice.
    Script().Expect(S("項目数が足りないため読み込まなかった行：1行（5行目）"), Mb::OK);
    EXPECT_EQ(Drag({bak, upper}, false), 7);
    EXPECT_EQ(readers.FileName(), S("a.csv.bak"));
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 4);
    // Clear flag again: the row keeps 売止め. For this area the state stands in column 75, where area
    // 0 has it in 71.
    EXPECT_EQ(l.TextMatrix(1, 75), S("売止め"));
    // The row of kind 不明 is red from column 1 on.
    EXPECT_EQ(l.RowData(3), 1);
    // Column 0 keeps -1, the value of a cell without a colour of its own, while 1 and 78 check
    // both ends of the red stretch. Row 1, with row data 0, is the unmarked counterpart.
    EXPECT_EQ(l.CellBackColor(3, 0), -1);
    EXPECT_EQ(l.CellBackColor(3, 1), 255);
    EXPECT_EQ(l.CellBackColor(3, 78), 255);
    EXPECT_EQ(l.RowData(1), 0);
    EXPECT_TRUE(view.results.isEmpty());
}

TEST_F(ReinsFileChoice, KinkiRentRecordsAreReported)
{
    gReinsArea = 2;
    readers.ReadDroppedFile(Copy("kinki.csv", S("k.csv")));
    EXPECT_TRUE(TestSupport::SameList(view.results, {S("賃貸物件のデータが 1件 含まれていました。")}));
    // Only the last two calls are compared: the scroll to the new result line follows the end of
    // the busy state.
    EXPECT_TRUE(TestSupport::SameList(view.calls.mid(view.calls.size() - 2), {S("idle"), S("scroll")}));
}

TEST_F(ReinsFileChoice, LogWritesTheEntriesAfterTheFirst)
{
    // The proposed file name is built from the clock, so a fixed time makes it predictable:
    // 2024-01-15 09:30:05 becomes 20240115093005.
    Clock::Set(QDateTime(QDate(2024, 1, 15), QTime(9, 30, 5)));
    // A list with only its first entry has nothing to write, as that entry is skipped.
    view.results = {QString()};
    readers.pbLog_Click(); // no chooser: an unexpected prompt would fail the test

    view.results = {QString(), S("物件1 登録"), S("物件2 読み飛ばし"), S("完了")};
    const QString path = AppDir() + S("log.txt");
    Script().ExpectText(S("B_Output/20240115093005Reinslog.txt"), path);
    readers.pbLog_Click();
    // The empty first entry leaves no blank line. Each line written ends in CR LF, the last one
    // included, and the bytes are CP932.
    EXPECT_EQ(TestSupport::ReadBytes(path), Cp932::Encode(S("物件1 登録\r\n物件2 読み飛ばし\r\n完了\r\n")));

    const QString failed = AppDir() + S("failed.txt");
    cReinsReaders::SetLogWriteFailsForTest(true);
    Script().ExpectText(S("Reinslog.txt"), failed);
    Script().Expect(S("ErrNo:"), Mb::OK);
    readers.pbLog_Click();
    // The history holds the two choosers and then the error message at index 2. The size is
    // asserted first because the next lines index into it.
    ASSERT_EQ(Script().History().size(), 3);
    EXPECT_TRUE(Script().History()[2].text.contains(S("\r\n ErrDescription : ")));
    EXPECT_EQ(Script().History()[2].title, S("エラー情報"));
    EXPECT_FALSE(QFile::exists(failed));
    // The pattern also catches a partial or temporary file whose name begins like the target's.
    EXPECT_EQ(QDir(AppDir()).entryList({S("failed*")}, QDir::Files).size(), 0);
}

TEST_F(ReinsFileChoice, SettingsOpenTheRulePanel)
{
    gReinsArea = 3;
    readers.pbSet_Click();
    // SubLoad must come last, since the panel works with the values set before it. The area
    // follows gReinsArea, and the number is passed empty.
    EXPECT_TRUE(TestSupport::SameList(
        confirm.seen, {u"Mode=0"_qs, u"ReinsArea=3"_qs, u"AppearMode=1"_qs, u"TavroNo="_qs, u"SubLoad"_qs}));
}

} // namespace
