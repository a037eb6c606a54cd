// The printed list: its pages (header, rows, company block, footers), the report window's tools, placement, PDF
// and printing.
#include "lists/windows/report/cListReportRender.h"
#include "lists/windows/report/fEstRept.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/IProgressForm.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "lists/cListPatterns.h"
#include "lists/report/cPrintPatternRecords.h"
#include "lists/support/ListFixture.h"
#include "print/cPrintDoc.h"
#include "print/windows/dPrintProgress.h"
#include "support/KeyWalk.h"
#include "ui/cToolSet.h"
#include "ui/dProgressBox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
double mm(double v)
{
    return v * 56.7;
}

// Turns the progress calls into one list of strings, so their order and values are checked in a
// single comparison. Opening puts the caption before the message, as in "open:caption|message|3".
class RecordingProgress : public IProgressForm
{
public:
    void OpenWindow(QObject *, const QString &message, qint32 maximum, const QString &caption, bool, bool) override
    {
        calls << S("open:") + caption + u'|' + message + u'|' + QString::number(maximum);
    }
    void ShowWindow(qint32 value) override { calls << QString::number(value); }
    void CloseWindow() override { calls << S("close"); }
    QStringList calls;
};

class ListReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(gAppPath + S("B_system"));
        for (int no = 1; no <= 3; ++no)
            ListFixture::AddListedProperty(db, no, 0, 0, no * 1000);
        // The context is global and tests change its items, company and window placement, so it is
        // reset before being filled.
        gListReportContext = {};
        gListReportContext.Title = S("物件一覧");
        // Each item holds the field, its caption, the width in millimetres as text and the
        // alignment.
        gListReportContext.PrintItems = {{S("物件名"), S("名称"), S("40"), S("左寄せ")},
                                         {S("価格"), S("価格"), S("60"), S("右寄せ")},
                                         {S("通し番号"), S("No"), S("100"), S("中央寄せ")}};
    }
    void TearDown() override
    {
        // Both hooks outlive the test, while the lambdas put there capture its locals by
        // reference, so they must be cleared before the next test.
        cListReportRender::RecordHook() = nullptr;
        mPagePrint::SetDialogHook(nullptr);
    }
    void MarkRows(const QString &table, const QList<int> &numbers)
    {
        // A temporary table is visible only on the connection that made it, so the marks and the
        // report must share db. The name is quoted because it contains colons.
        db.Execute(S("CREATE TEMP TABLE \"") + table + S("\" (物件ID INTEGER, 顧客ID INTEGER, 業者ID INTEGER)"));
        for (int n : numbers)
            db.Execute(S("INSERT INTO temp.\"") + table + S("\" (物件ID) VALUES (?)"), {n});
    }
    // The tables of the built document whose first cell is text (the caption rows hold "名称").
    static QList<cTableRecord> TablesStartingWith(const cPrintDoc &doc, const QString &text)
    {
        QList<cTableRecord> found;
        // Rows and cells count from 1, and a table without rows is passed over before its first
        // cell is read.
        for (const cTableRecord &t : doc.KeptTables())
            if (t.Rows() > 0 && t.Text(1, 1) == text)
                found << t;
        return found;
    }
    void Build(cPrintDoc &doc, int type, const QString &table = {}, IProgressForm *progress = nullptr,
               double points = 9)
    {
        // Has to be switched on before the build, since the checks read the tables kept during it.
        doc.SetKeepTables(true);
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 ORDER BY 物件番号"));
        cListReportRender::Job job;
        // The job holds only a pointer, so the recordset must stay alive until BuildDocument
        // returns.
        job.rows = &rs;
        job.reportType = type;
        job.tableName = table;
        // Stays 3 however many rows the query returns or the mark table lets through; it is not a
        // limit on the rows printed.
        job.recordCnt = 3;
        job.rowFontSize = points;
        job.progress = progress;
        cListReportRender(doc, gListReportContext, db).BuildDocument(job);
    }
    cDatabase db{MainDb::Acquire()};
};
} // namespace

TEST(ListReportLayout, ColumnWidthsFillThePrintableWidth)
{
    const QList<ListPrintItem> narrow{{S("a"), {}, S("40"), {}}, {S("b"), {}, S("60"), {}}, {S("c"), {}, S("100"), {}}};
    // The last column takes up what is left of 277: 277 - 40 - 60 = 177 instead of its own 100.
    // With the flag set the total is 345, which leaves 245.
    EXPECT_EQ(cListReportRender::ColumnWidths(narrow, false), (QList<double>{40, 60, 177}));
    EXPECT_EQ(cListReportRender::ColumnWidths(narrow, true), (QList<double>{40, 60, 245}));
    const QList<ListPrintItem> wide{{S("a"), {}, S("100"), {}}, {S("b"), {}, S("100"), {}}, {S("c"), {}, S("90"), {}}};
    // 100 + 100 + 90 = 290 is already past 277, so the widths stay as given and nothing is shrunk.
    EXPECT_EQ(cListReportRender::ColumnWidths(wide, false), (QList<double>{100, 100, 90}));

    struct
    {
        int length;
        double points;
    } sizes[] = {{24, 9}, {25, 8}, {28, 8}, {33, 7}, {37, 6}, {42, 5}, {43, 4}, {50, 4}};
    // Longer addresses get smaller type: 24 characters still take 9 points, 25 and 28 take 8, and
    // 42 takes 5. From 43 on the size stays at 4 and a carriage return is added.
    for (const auto &s : sizes) {
        double points = 0;
        const QString address(s.length, QChar(u'町'));
        const QString text = cListReportRender::AddressText(address, points);
        EXPECT_EQ(points, s.points) << s.length;
        EXPECT_EQ(text, s.length < 43 ? address : address + u'\r') << s.length;
    }
    double points = 0;
    // Of 100 characters the first 98 stay on the first line and "12" moves to the second. For a 43
    // or 50 character address the break simply falls at the end.
    const QString hundred = QString(98, QChar(u'町')) + S("12");
    EXPECT_EQ(cListReportRender::AddressText(hundred, points), QString(98, QChar(u'町')) + S("\r12"));
}

TEST_F(ListReportTest, MarkedRowsOnlyWithProgressAndFooters)
{
    // Pins the date, so that the page's date text can be compared literally.
    TestSupport::FixedToday today(QDate(2024, 5, 3));
    MarkRows(S("tmpdbwk_PC10:00:00"), {1, 3});
    cPrintDoc doc;
    RecordingProgress progress;
    Build(doc, 0, S("tmpdbwk_PC10:00:00"), &progress);
    // The maximum is the job's record count of 3, but the steps count printed rows, so two marked
    // rows give 1 and 2 before the close.
    EXPECT_EQ(progress.calls, (QStringList{S("open:物件一覧作成|物件一覧作成中・・・|3"), S("1"), S("2"), S("close")}));
    const QList<cTableRecord> rows = TablesStartingWith(doc, S("物件1")) + TablesStartingWith(doc, S("物件3"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(TablesStartingWith(doc, S("物件2")).isEmpty());
    EXPECT_EQ(rows[0].Text(1, 2), S("1,000万"));
    // 通し番号 numbers the printed rows, not the properties: property 3 is the second row printed and
    // shows 2.
    EXPECT_EQ(rows[1].Text(1, 3), S("2"));
    // The same widths as ColumnWidths gives for 40, 60 and 100, turned into page units.
    EXPECT_EQ(rows[0].widths, (QList<double>{mm(40), mm(60), mm(177)}));
    // 8 is the alignment kept for the 価格 column, which SetUp sets to 右寄せ.
    EXPECT_EQ(rows[0].At(1, 2).align, 8);
    EXPECT_EQ(rows[0].At(1, 1).fontSize, 9);
    EXPECT_EQ(doc.PaperSize(), 9);
    EXPECT_EQ(doc.Orientation(), 1);

    QStringList texts;
    for (const cPageItem &item : doc.Pages().first().items)
        if (item.kind == cPageItem::Text)
            texts << item.text;
    EXPECT_TRUE(texts.contains(S("2024年05月03日 10:00"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(S("1  /  1  ページ  ")));
    EXPECT_TRUE(texts.contains(S("物件一覧")));
}

TEST_F(ListReportTest, EveryShippedTypePrintsOnOneLineInTheDefaultPatterns)
{
    QStringList types;
    for (cRecordset rs =
             db.OpenRecordset(S("SELECT DISTINCT ランク名称 FROM ランクマスタ WHERE 切替フラグ BETWEEN 6 AND 10"));
         !rs.Eof(); rs.MoveNext())
        types << rs.Text(S("ランク名称"));
    // Guards the loops below, which would pass without checking anything if the query returned no
    // types.
    ASSERT_TRUE(types.contains(S("リゾートマンション")));
    ASSERT_TRUE(types.contains(S("新築テラスハウス")));
    // The shipped default patterns, as a new database holds them.
    db.Execute(S("DELETE FROM 一覧表初期マスタ"));
    // Both pattern tables are emptied before seeding, so the patterns loaded below can only be the
    // seeded ones.
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    cPrintPatternRecords::SeedFactoryPatterns(*MainDb::Acquire());
    int no = 10; // beside the three of the fixture
    for (const QString &t : types) {
        ListFixture::AddListedProperty(db, ++no, 0, 0, 1000);
        db.Execute(S("UPDATE B_物件 SET 種目=? WHERE 物件番号=?"), {t, no});
    }
    for (int kind = 0; kind <= 5; ++kind) {
        // Drops the items of SetUp or of the previous kind, so each pass prints only its own
        // pattern.
        gListReportContext.PrintItems.clear();
        ASSERT_TRUE(cListPatterns::LoadPrintPattern(db, gListReportContext, 0, kind, 0, 0, 0)) << kind;
        cPrintDoc doc;
        Build(doc, 0);
        QStringList texts;
        for (const cPage &page : doc.Pages())
            for (const cPageItem &item : page.items)
                if (item.kind == cPageItem::Text)
                    texts << item.text;
        // The list is searched for a whole text item, so a type name broken over two lines would
        // be two items and would not be found.
        for (const QString &t : types)
            EXPECT_TRUE(texts.contains(t)) << kind << ' ' << t.toStdString();
    }
}

TEST_F(ListReportTest, ExtractionSheetCompanyBlockAndNewPages)
{
    gListReportContext.CompanyName = S("タヴロ不動産");
    gListReportContext.CompanyAddress = QString(50, QChar(u'町'));
    // Brings the total to 60 records, enough to run past the first page.
    for (int no = 4; no <= 60; ++no)
        ListFixture::AddListedProperty(db, no, 0, 0, no);
    cPrintDoc doc;
    Build(doc, 1);
    const QList<cTableRecord> company = TablesStartingWith(doc, S("タヴロ不動産"));
    ASSERT_GE(company.size(), 2);
    // A 50 character address falls in the range from 43 up, hence 4 points and the trailing
    // carriage return, as AddressText gives.
    EXPECT_EQ(company[0].At(2, 1).fontSize, 4);
    EXPECT_EQ(company[0].Text(2, 1), QString(50, QChar(u'町')) + u'\r');
    EXPECT_EQ(company[0].Text(1, 2), S(" TEL : "));
    EXPECT_EQ(company[0].widths, (QList<double>{mm(80), mm(33), mm(85)}));

    const QList<cTableRecord> captions = TablesStartingWith(doc, S("名称"));
    // One caption table per page shows that the caption row is repeated after each page break.
    ASSERT_EQ(captions.size(), doc.PageCount());
    ASSERT_GE(doc.PageCount(), 2);
    EXPECT_EQ(captions[1].page, 2);
    // On a following page the captions start 30 mm from the top.
    EXPECT_NEAR(captions[1].topLeft.y(), mm(30), 0.5);
    EXPECT_EQ(company.size(), doc.PageCount());
    const cTableRecord row = TablesStartingWith(doc, S("物件5")).value(0);
    ASSERT_EQ(row.heights.size(), 1);
    EXPECT_NEAR(row.heights[0], mm(6.5), 0.01);
    EXPECT_NEAR(captions[0].heights[0], mm(6.5), 0.01);
    // Every row ends more than 10 mm above the page bottom.
    for (const cTableRecord &t : doc.KeptTables())
        EXPECT_LE(t.topLeft.y(), doc.PageHeight() - mm(10)) << t.Text(1, 1).toStdString();
}

TEST_F(ListReportTest, OnTheExtractionSheetEveryTextStaysInsideItsCell)
{
    const QString address = S("東京都世田谷区桜新町一丁目23番45号");
    // The address is too long for the 40 mm name column at the sizes tried, and property 1 gets a
    // name with a line break in it.
    db.Execute(S("UPDATE B_物件 SET 物件名=? WHERE 物件番号 IN (2, 3)"), {address});
    db.Execute(S("UPDATE B_物件 SET 物件名=? WHERE 物件番号=1"), {S("一行目\r\n二行目")});
    for (double points : {7.0, 9.0, 12.0}) {
        cPrintDoc doc;
        Build(doc, 1, {}, nullptr, points);
        // The cells' rules, and the texts laid out from the caption row down to just below the table.
        QList<QRectF> cells;
        // Starting values beyond the real range, so the first cell found replaces both.
        double top = 1e9, bottom = 0;
        // Rectangles count as cells from 30 mm down, where the caption row starts, with one unit
        // of slack for rounding. Those drawn with pen style 5 are left out.
        for (const cPageItem &item : doc.Pages().first().items)
            if (item.kind == cPageItem::Rect && item.penStyle != 5 && item.rect.top() >= mm(30) - 1) {
                cells << item.rect;
                top = qMin(top, item.rect.top());
                bottom = qMax(bottom, item.rect.bottom());
            }
        ASSERT_EQ(cells.size(), 4 * 3) << points; // the captions and three records, three columns each
        int texts = 0;
        for (const cPageItem &item : doc.Pages().first().items) {
            // The range reaches 10 mm below the last cell, so a text spilling out under the table
            // is tested and fails instead of being skipped.
            if (item.kind != cPageItem::Text || item.rect.top() < top - 1 || item.rect.top() > bottom + mm(10))
                continue;
            ++texts;
            bool inside = false;
            // A text must fit whole within one single cell, give or take one unit; lying across
            // two neighbours does not count.
            for (const QRectF &cell : cells)
                inside = inside || cell.adjusted(-1, -1, 1, 1).contains(item.rect);
            EXPECT_TRUE(inside) << points << "pt: " << item.text.toStdString() << " at " << item.rect.top() << '-'
                                << item.rect.bottom();
        }
        // Twelve texts for twelve cells means that no cell's text was split into several lines.
        EXPECT_EQ(texts, 4 * 3) << points;
        // The address whole, set smaller; a text of two lines on one.
        const cTableRecord row = TablesStartingWith(doc, address).value(0);
        ASSERT_EQ(row.Rows(), 1) << points;
        // The type gives way and not the row: the size drops below the one asked for, even at 7
        // points, while the height stays 6.5 mm.
        EXPECT_LT(row.At(1, 1).fontSize, points);
        EXPECT_NEAR(row.heights[0], mm(6.5), 0.01);
        // The carriage return and line feed together become one space.
        EXPECT_EQ(TablesStartingWith(doc, S("一行目 二行目")).size(), 1) << points;
    }
    // The property list keeps growing its rows for the address.
    cPrintDoc list;
    Build(list, 0);
    const cTableRecord grown = TablesStartingWith(list, address).value(0);
    ASSERT_EQ(grown.Rows(), 1);
    // The caption row of the same document serves as the measure of a row with a single line.
    EXPECT_GT(grown.heights[0], TablesStartingWith(list, S("名称")).value(0).heights[0]);
}

namespace {
// Clicks the tool of that ID on the window's toolbar as the mouse does.
void ClickTool(fEstRept &w, const char *id)
{
    QAction *tool = w.Tools()->Tool(S(id));
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_NE(tool, nullptr) << id;
    QTest::mouseClick(w.Tools()->widgetForAction(tool), Qt::LeftButton);
}

// Opens the window as the list printing window does, runs work once it is shown, then closes it by 閉じる.
void OpenReport(const cDatabase &db, int type, bool preview, const std::function<void(fEstRept &)> &work,
                fEstRept **opened = nullptr)
{
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 ORDER BY 物件番号"));
    fEstRept w;
    // The window lives on this function's stack, so after the return the address is good for
    // comparing only.
    if (opened)
        *opened = &w;
    // The build lets events run; the work waits until the window is shown.
    std::function<void()> whenShown = [&w, &work, &whenShown] {
        if (!w.isVisible()) {
            // The window is the timer's context object, so a pending call is dropped if the window
            // is destroyed first.
            QTimer::singleShot(10, &w, whenShown);
            return;
        }
        work(w);
        // The work may have closed the window itself, and then there is no tool left to click.
        if (!w.isVisible())
            return;
        ClickTool(w, "ID_CLOSE");
        if (w.isVisible()) {
            ADD_FAILURE() << "閉じる left the report open";
            // Without this a broken 閉じる would keep DataReport_Open from returning and hang the
            // test run.
            w.close();
        }
    };
    // Queued before the call below, because in preview that call returns only once the window is
    // closed.
    if (preview)
        QTimer::singleShot(0, &w, whenShown);
    w.DataReport_Open(rs, preview, 20, type, S("B"), QString());
    // In print mode the window is not shown, so the work runs after the call has finished.
    if (!preview)
        work(w);
}

QString FontSetting()
{
    cPrivateProfile p;
    p.SetFileName(SysFile::SysDatFile());
    p.SetSectionName(S("EstPrintFontSize"));
    p.SetKeyName(S("ID"));
    // A default that is no tool ID tells a missing setting apart from a saved one.
    p.SetDefault(S("none"));
    return p.GetStrValue();
}

double RowPoints(const fEstRept &w)
{
    // The last build's rows: the document keeps the tables of every build.
    double points = -1;
    // The loop runs to the end without a break, so the latest build's row wins. The result is -1
    // if no kept table starts with 物件1.
    for (const cTableRecord &t : w.Document().KeptTables())
        if (t.Text(1, 1) == S("物件1"))
            points = t.At(1, 1).fontSize;
    return points;
}
} // namespace

TEST_F(ListReportTest, CaptionsAndTheFontTools)
{
    for (const auto &[type, caption] : {std::pair{6, "元付業者一覧"}, std::pair{3, ""}, std::pair{0, "物件一覧印刷"}}) {
        // Type 3 expects an empty caption, so the start value must differ from it to show that the
        // callback ran.
        QString seen = S("-");
        OpenReport(db, type, true, [&seen](fEstRept &w) { seen = w.windowTitle(); });
        EXPECT_EQ(seen, S(caption)) << type;
    }

    QStringList progressDuringBuild;
    // Called while rows are being built; notes each time whether the progress box is up.
    cListReportRender::RecordHook() = [&](long) {
        progressDuringBuild << (cSingleWindow<dProgressBox>::Get().IsLoaded() ? S("progress") : S("none"));
    };
    double before = 0, after = 0;
    QString pressed;
    OpenReport(db, 0, true, [&](fEstRept &w) {
        // Document() gives only const access. The opening build is already done here, so the
        // tables kept come from the rebuilds that the clicks cause.
        const_cast<cPrintDoc &>(w.Document()).SetKeepTables(true);
        pressed = w.Tools()->Pressed(S("ID_FONT"));
        // Drops the entries of the opening build, leaving only those of the font changes.
        progressDuringBuild.clear();
        ClickTool(w, "ID_FONT3");
        before = RowPoints(w);
        EXPECT_EQ(FontSetting(), S("ID_FONT3"));
        ClickTool(w, "ID_FONT2");
        EXPECT_EQ(RowPoints(w), 9);
        EXPECT_EQ(FontSetting(), S("ID_FONT2"));
        ClickTool(w, "ID_FONT1");
        after = RowPoints(w);
    });
    EXPECT_EQ(pressed, S("ID_FONT2"));
    EXPECT_EQ(FontSetting(), S("ID_FONT1"));
    EXPECT_EQ(before, 7);
    EXPECT_EQ(after, 12);
    // Three font clicks over three records give nine entries, all without a progress box: changing
    // the size rebuilds silently.
    EXPECT_EQ(progressDuringBuild, (QStringList(9, S("none"))));

    // A second window starts with the font saved by the last click of the first one.
    OpenReport(db, 0, true, [&](fEstRept &w) {
        pressed = w.Tools()->Pressed(S("ID_FONT"));
        // The double is reused to carry a bool out of the lambda; 0 means that ID_DISP is
        // disabled.
        before = w.Tools()->IsToolEnabled(S("ID_DISP"));
    });
    EXPECT_EQ(pressed, S("ID_FONT1"));
    EXPECT_FALSE(before);
}

// Tab and Shift+Tab go round the bar's tools that can be used and the preview; Enter presses the focused tool.
TEST_F(ListReportTest, TabReachesTheToolsAndEnterPressesThem)
{
    bool closed = false;
    OpenReport(db, 0, true, [&](fEstRept &w) {
        QApplication::setActiveWindow(&w);
        // Key clicks move the focus only in an active window, so the walk waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(TestSupport::FocusName(), S("VSPrinter1"));
        // Focus starts in the preview and then follows the bar. ID_DISP is absent because a
        // disabled tool takes no focus.
        const QStringList round{S("VSPrinter1"), S("ID_PRINT"), S("ID_SAVE"), S("ID_CLOSE"),
                                S("ID_FONT1"),   S("ID_FONT2"), S("ID_FONT3")};
        TestSupport::ExpectTabRound(round);
        EXPECT_EQ(TestSupport::UnreachedControls(&w, round).join(u' ').toStdString(), "");
        // One step back from the preview wraps round to the last tool of the bar.
        EXPECT_EQ(TestSupport::TabWalk(1, true), QStringList{S("ID_FONT3")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.Tools()->Pressed(S("ID_FONT")), S("ID_FONT3"));
        // Three more steps back from ID_FONT3 end on ID_CLOSE, so the next Enter closes the
        // window.
        EXPECT_EQ(TestSupport::TabWalk(3, true), (QStringList{S("ID_FONT2"), S("ID_FONT1"), S("ID_CLOSE")}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closed = !w.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(FontSetting(), S("ID_FONT3"));
}

TEST_F(ListReportTest, PlacementRules)
{
    // The context stores sizes in units of 15 to the pixel, so the values below ask for 500 by 300
    // pixels.
    gPixelUnit = 15;
    gListReportContext.ReportWidth = 500 * 15;
    gListReportContext.ReportHeight = 300 * 15;
    gListReportContext.ReportLeft = -50;
    gListReportContext.ReportState = 1;
    QRect shown;
    bool maximised = true;
    OpenReport(db, 0, true, [&](fEstRept &w) {
        shown = w.geometry();
        maximised = w.isMaximized() || w.isMinimized();
    });
    // Sizes below 1000 by 700 are raised to that minimum, and the raised width is also what gets
    // written back on closing.
    EXPECT_EQ(shown.width(), 1000);
    EXPECT_EQ(shown.height(), 700);
    EXPECT_FALSE(maximised);
    EXPECT_EQ(gListReportContext.ReportWidth, 1000 * 15);
    // State 1 is not kept: the window opens normally and 0 is stored in its place.
    EXPECT_EQ(gListReportContext.ReportState, 0);

    // 1200 pixels is above the minimum and comes back unchanged, as does state 2.
    gListReportContext.ReportWidth = 1200 * 15;
    gListReportContext.ReportState = 2;
    OpenReport(db, 0, true, [](fEstRept &) {});
    EXPECT_EQ(gListReportContext.ReportWidth, 1200 * 15);
    EXPECT_EQ(gListReportContext.ReportState, 2);
}

TEST_F(ListReportTest, PdfProposesTheDatedNameAndCancelShowsNothing)
{
    TestSupport::FixedToday today(QDate(2024, 5, 3));
    // The answers are used up in order: the first save is cancelled, the second gets a path.
    TestSupport::Script().ExpectText(S("PDFファイルを保存"), S("<cancel>"));
    const QString out = gAppPath + S("B_Temp/保存.pdf");
    TestSupport::Script().ExpectText(S("PDFファイルを保存"), out);
    OpenReport(db, 1, true, [](fEstRept &w) {
        ClickTool(w, "ID_SAVE");
        ClickTool(w, "ID_SAVE");
    });
    const auto &history = TestSupport::Script().History();
    // Two entries for two file dialogs, so neither the cancel nor the save brought up a further
    // message.
    ASSERT_EQ(history.size(), 2);
    // The proposed name is the date as yyMMdd followed by the name for report type 1.
    EXPECT_EQ(history[0].text, gAppPath + S("B_Temp/240503-抜取表.pdf"));
    EXPECT_TRUE(QFileInfo(out).size() > 0);
}

TEST_F(ListReportTest, PrintModeNeverShowsTheWindowAndLeavesNoFile)
{
    const QString out = gAppPath + S("B_Temp/printed.pdf");
    QDir().mkpath(gAppPath + S("B_Temp"));
    // Starts as true so that the check also fails if the dialog hook is never called.
    bool visible = true;
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *parent) {
        visible = parent && parent->isVisible();
        // Sending the output to a PDF file lets the test run without a printer; returning true
        // stands for an accepted dialog.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    });
    OpenReport(db, 0, false, [](fEstRept &) {});
    EXPECT_FALSE(visible);
    EXPECT_TRUE(QFileInfo(out).size() > 0);
    EXPECT_TRUE(QDir(gAppPath).entryList({S("*PDoc*")}).isEmpty());
}

// 印刷 in the preview: the printer dialog over the window, answered under the normal pointer and offering to print to
// a file of the list's own name in the output folder; the window stays until its title bar's close.
TEST_F(ListReportTest, PrintFromThePreviewAndTheTitleBarClose)
{
    TestSupport::FixedToday today(QDate(2024, 5, 3));
    const QString out = gAppPath + S("B_Temp/printed.pdf");
    QDir().mkpath(gAppPath + S("B_Temp"));
    QWidget *printedFrom = nullptr;
    QString proposed;
    bool busy = true;
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *parent) {
        printedFrom = parent;
        // The proposed name has to be read before the hook puts its own file name in place.
        proposed = p.outputFileName();
        // A null override cursor means that no wait pointer is set while the dialog is up.
        busy = QGuiApplication::overrideCursor() != nullptr;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    });
    bool stillOpen = false;
    fEstRept *opened = nullptr;
    OpenReport(
        db, 0, true,
        [&](fEstRept &w) {
            ClickTool(w, "ID_PRINT");
            stillOpen = w.isVisible();
            // Closes by the window itself and not by 閉じる; OpenReport then sees it gone and skips
            // its own click.
            w.close();
        },
        &opened);
    EXPECT_EQ(printedFrom, opened);
    EXPECT_EQ(proposed, gAppPath + S("B_Output/240503-物件一覧.pdf"));
    EXPECT_FALSE(busy);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(QFileInfo(out).size() > 0);
    EXPECT_TRUE(QDir(gAppPath).entryList({S("*PDoc*")}).isEmpty());
}

namespace {
// Notes whether the progress window was still up when a message came.
class ProgressWatch : public ScriptedPrompt
{
public:
    int MsgBox(const QString &text, int style, const QString &title) override
    {
        // Noted before the message is passed on to the scripted prompt, so it shows the state at
        // the moment the message came.
        progressUp << cSingleWindow<dProgressBox>::Get().IsLoaded();
        return ScriptedPrompt::MsgBox(text, style, title);
    }
    QList<bool> progressUp;
};
} // namespace

TEST_F(ListReportTest, AFailedBuildClosesTheProgressBeforeItsMessage)
{
    // B_物件 has no such field, so the build fails as soon as it reads this item.
    gListReportContext.PrintItems << ListPrintItem{S("ない項目"), S("x"), S("10"), S("左寄せ")};
    ProgressWatch watch;
    IPrompt *previous = Prompt::Get();
    Prompt::Set(&watch);
    bool shown = false;
    OpenReport(db, 0, true, [&shown](fEstRept &) { shown = true; });
    // Put back before any assertion, since an early return would leave the global prompt pointing
    // at a local object.
    Prompt::Set(previous);
    // The window never became visible, so the polling ended with it and the work was not run.
    EXPECT_FALSE(shown);
    ASSERT_EQ(watch.Texts().size(), 1);
    EXPECT_TRUE(
        watch.Texts()[0].startsWith(S("ドキュメントの印刷に失敗しました。\nErrNumber：3265\nErrDescription：")));
    EXPECT_EQ(watch.progressUp, QList<bool>{false});
}
