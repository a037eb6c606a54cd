// The broker list print: its columns by kind and layout, its cells, pages and footers.
#include "brokers/windows/fAgentMastEx.h"
#include "brokers/windows/fAgentPrint.h"
#include "contracts/AgentNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "print/cPrintDoc.h"
#include "print/windows/dPrintProgress.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "ui/mVSFlex.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Checks the printed broker list at two levels: the column, cell and page building of
// cAgentListPrint on records made in memory, and the fAgentPrint preview window on rows inserted
// into the main database. The first level compares the text items and kept tables of a cPrintDoc.
// The window tests do their work inside the shown hook, which runs before Document_Print returns,
// and hand results out through captured locals. The hooks, the clock, the layout file and the
// window placements are shared state, so a test sets or clears what it depends on.
class AgentListPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page footer prints this time, so it is fixed to make the expected footer text
        // constant.
        Clock::Set(QDateTime(QDate(2025, 6, 1), QTime(9, 5)));
        QDir().mkpath(gAppPath + S("B_system"));
        // A layout file left by an earlier test would change the column order; without it the
        // default order applies.
        QFile::remove(mVSFlex::LayoutFile(S("G"), false));
    }
    void TearDown() override { Clock::Reset(); }
    // Writes one column's place into the same layout file that SetUp removes, so a test can set up
    // a user's column order key by key.
    static void Position(const QString &key, int at)
    {
        cPrivateProfile ini;
        ini.SetFileName(mVSFlex::LayoutFile(S("G"), false));
        ini.SetSectionName(S("Gyosya"));
        ini.SetKeyName(key);
        ini.SetString(QString::number(at));
    }
    // One record with the different cell inputs mixed: numbers, text, nulls and a zero. 成約 is null
    // unless a value is passed.
    static QVariantMap Broker(int no, const QVariant &seiyaku = {})
    {
        return {{S("業者No"), no},
                {S("業者名"), S("業者%1").arg(no)},
                {S("業者Tel"), S("03")},
                {S("業者Fax"), QVariant()},
                {S("ランク"), S("A")},
                {S("住所"), S("東京都")},
                {S("メール送信日"), QVariant()},
                {S("FAX送信日"), S("2025/05/01")},
                {S("通常"), 3},
                {S("商談中"), QVariant()},
                {S("成約"), seiyaku},
                {S("売止め"), 0}};
    }
    // Pages count from 1 here, and the page must exist. Items without text are skipped and the
    // rest keep their order, so first() and last() of the result mean the first and last text put
    // on the page.
    static QStringList Texts(const cPrintDoc &doc, int page)
    {
        QStringList out;
        for (const cPageItem &i : doc.Pages().at(page - 1).items)
            if (!i.text.isEmpty())
                out << i.text;
        return out;
    }
};

TEST_F(AgentListPrint, ColumnsByKindAndTheScreensOrder)
{
    EXPECT_EQ(cAgentListPrint::Columns(0).size(), 12);
    const QStringList kyaku = cAgentListPrint::Columns(1);
    EXPECT_EQ(kyaku.join(u','), S("No,業者名,Tel,Fax,ランク,住所,メール送信日,FAX送信日"));
    EXPECT_EQ(cAgentListPrint::Columns(2), kyaku);
    EXPECT_EQ(cAgentListPrint::LoadColumnOrder(kyaku), kyaku); // no layout file
    // The two kinds have 12 and 8 columns, yet both sets of widths must fill the same 277 mm.
    for (int kind : {0, 1}) {
        double total = 0;
        for (const QString &c : cAgentListPrint::Columns(kind))
            total += cAgentListPrint::ColumnWidthMm(c, kind);
        EXPECT_DOUBLE_EQ(total, 277) << kind;
    }
    // The layout file uses the screen grid's keys, which differ from the print's column names:
    // 業者No for No, 業者Tel for Tel, Fax送信日 for FAX送信日.
    const QStringList keys{S("業者No"), S("業者名"), S("業者Tel"),      S("業者Fax"),
                           S("ランク"), S("住所"),   S("メール送信日"), S("Fax送信日")};
    for (int i = 0; i < keys.size(); ++i)
        Position(keys[i], i + 1);
    Position(S("業者名"), 6);
    // 住所 now shares place 5 with ランク, and 業者名 has gone from 2 to 6. The tie keeps the default
    // order, so ランク comes before 住所, and the empty place 2 leaves no gap.
    Position(S("住所"), 5);
    EXPECT_EQ(cAgentListPrint::LoadColumnOrder(kyaku).join(u','),
              S("No,Tel,Fax,ランク,住所,業者名,メール送信日,FAX送信日"));
    // Katakana in a heading is narrowed to half width, while kanji stays as it is.
    EXPECT_EQ(cAgentListPrint::HeaderText(S("ランク")), S("ﾗﾝｸ"));
    EXPECT_EQ(cAgentListPrint::HeaderText(S("メール送信日")), S("ﾒｰﾙ送信日"));
    EXPECT_EQ(cAgentListPrint::HeaderText(S("業者名")), S("業者名"));
}

TEST_F(AgentListPrint, CellsCountsAndPagesWithFooters)
{
    // A null in a count column prints as zero with its unit; a null in a text column, such as Fax
    // below, prints as nothing.
    EXPECT_EQ(cAgentListPrint::CellText(S("成約"), Broker(1)), S("0件"));
    EXPECT_EQ(cAgentListPrint::CellText(S("通常"), Broker(1)), S("3件"));
    EXPECT_EQ(cAgentListPrint::CellText(S("Fax"), Broker(1)), QString());
    EXPECT_EQ(cAgentListPrint::CellText(S("FAX送信日"), Broker(1)), S("2025/05/01"));

    QList<QVariantMap> records;
    // Only broker 2 has a 成約 count, so the text 5件 found on the first page can come from that row
    // alone.
    for (int i = 1; i <= 40; ++i)
        records << Broker(i, i == 2 ? QVariant(5) : QVariant());
    cPrintDoc doc;
    doc.SetKeepTables(true);
    int steps = 0;
    // The callback runs once for each record, hence 40 steps; its argument is not looked at.
    cAgentListPrint::Build(doc, records, 0, [&](int) { ++steps; });
    EXPECT_EQ(steps, 40);
    // Stops here on a wrong count, because reading the texts of page 2 needs that page.
    ASSERT_EQ(doc.PageCount(), 2);
    const QStringList first = Texts(doc, 1);
    EXPECT_EQ(first.first(), S("元付業者一覧"));
    EXPECT_TRUE(first.contains(S("ﾗﾝｸ")));
    EXPECT_TRUE(first.contains(S("5件")));
    // The first page already carries the total, although the second page is laid out after it.
    EXPECT_TRUE(first.contains(S("1  /  2  ページ  ")));
    EXPECT_TRUE(first.contains(S("2025年06月01日 09:05")));
    const QStringList second = Texts(doc, 2);
    EXPECT_EQ(second.first(), S("元付業者一覧"));
    EXPECT_EQ(second.last(), S("2  /  2  ページ  "));
    // Every row of the second page's tables stays above the bottom limit.
    const cTableRecord &header = doc.KeptTables().at(0);
    // The first kept table is the heading row. Its columns count from 1, so column 2 is 業者名.
    EXPECT_EQ(header.Cols(), 12);
    EXPECT_EQ(header.Text(1, 2), S("業者名"));
    // Takes each kept table of both pages: its top plus its first row's height may reach at most 5
    // * 56.7 = 283.5 units above the page's lower edge.
    for (const cTableRecord &t : doc.KeptTables())
        EXPECT_LE(t.topLeft.y() + t.heights.value(0), doc.PageHeight() - 5 * 56.7);
}

TEST_F(AgentListPrint, WindowPrintsTheStatementsBrokersUnderTheKindsTitle)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 2, '北'), (2, 2, '南')"));
    fAgentPrint w;
    int pages = 0;
    QStringList texts;
    // The document is read while the window is up, and copied into locals for the checks after it.
    fAgentPrint::SetShownHook([&](fAgentPrint &p) {
        pages = p.Document().PageCount();
        texts = Texts(p.Document(), 1);
    });
    // The 2 is bound to the query's 業者種別, while the last argument, 1, is the print's own kind and
    // picks the title 客付業者一覧.
    w.Document_Print({S("SELECT * FROM 業者マスタ WHERE 業者種別=? ORDER BY 業者No DESC"), {2}}, 1);
    fAgentPrint::SetShownHook({});
    EXPECT_EQ(pages, 1);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), S("客付業者一覧"));
    // The query orders by 業者No descending, so 南 (2) is printed before 北 (1).
    EXPECT_LT(texts.indexOf(S("南")), texts.indexOf(S("北")));
    EXPECT_FALSE(texts.contains(S("ｼｮｳﾀﾞﾝﾁｭｳ")));
}
} // namespace

namespace {
// 印刷 sends the previewed pages through the printer dialog.
TEST(AgentListPrintWindow, PrintSendsThePreviewedPagesThroughThePrinterDialog)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '北')"));
    const QString out = gAppPath + S("B_Temp/agents.pdf");
    QDir().mkpath(gAppPath + S("B_Temp"));
    int dialogs = 0;
    // Stands in for the printer dialog: it directs the output to a PDF file, and returning true
    // lets the printing go on.
    mPagePrint::SetDialogHook([&](QPrinter &printer, QWidget *) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        return true;
    });
    // The hook refers to locals of this test, so it must be gone on every way out, a failed ASSERT
    // included.
    const auto unhook = qScopeGuard([] { mPagePrint::SetDialogHook(nullptr); });
    fAgentPrint w;
    fAgentPrint::SetShownHook([&](fAgentPrint &p) {
        auto *bar = p.findChild<QToolBar *>(S("tbMenu"));
        // Clicks the tool button that the bar made for the action, as a user does, rather than
        // triggering the action.
        QTest::mouseClick(bar->widgetForAction(p.findChild<QAction *>(S("PRINT"))), Qt::LeftButton);
    });
    w.Document_Print({S("SELECT * FROM 業者マスタ"), {}}, 0);
    fAgentPrint::SetShownHook({});
    EXPECT_EQ(dialogs, 1);
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// Tab and Shift+Tab go round the bar's 印刷 and 閉じる and the preview; Enter presses the focused one.
TEST(AgentListPrintWindow, TabReachesTheToolsAndEnterPressesThem)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '北')"));
    int dialogs = 0;
    // Returning false cancels the dialog: the press is counted and nothing is printed.
    mPagePrint::SetDialogHook([&](QPrinter &, QWidget *) {
        ++dialogs;
        return false;
    });
    const auto unhook = qScopeGuard([] {
        mPagePrint::SetDialogHook(nullptr);
        fAgentPrint::SetShownHook({});
    });
    bool closed = false;
    fAgentPrint w;
    fAgentPrint::SetShownHook([&](fAgentPrint &p) {
        QApplication::setActiveWindow(&p);
        // A failed ASSERT leaves only this lambda; closed then stays false and the check after
        // Document_Print fails as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        EXPECT_EQ(TestSupport::FocusName(), S("VSPrinter1"));
        const QStringList round{S("VSPrinter1"), S("PRINT"), S("CLOSE")};
        TestSupport::ExpectTabRound(round);
        EXPECT_EQ(TestSupport::UnreachedControls(&p, round).join(u' ').toStdString(), "");
        // The full round ended on the preview again, so a single Tab reaches 印刷.
        EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("PRINT")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dialogs, 1);
        // The cancelled print left the focus on 印刷, so the next Tab goes to 閉じる.
        EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("CLOSE")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closed = !p.isVisible();
    });
    w.Document_Print({S("SELECT * FROM 業者マスタ"), {}}, 0);
    EXPECT_TRUE(closed);
}

// The window's size is kept for the next opening however it is closed: 閉じる, the title bar or Esc.
TEST(AgentListPrintWindow, KeepsItsSizeHoweverItIsClosed)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '北')"));
    int width = 1100;
    for (const char *how : {"閉じる", "title bar", "Esc"}) {
        SCOPED_TRACE(how);
        // Each pass has its own width (1120, 1140, 1160), so a size kept from the pass before
        // cannot satisfy the check.
        width += 20;
        gWindowPlacements[13] = {};
        fAgentPrint w;
        fAgentPrint::SetShownHook([&](fAgentPrint &p) {
            p.resize(width, 760);
            // Lets the resize be handled before the window is closed.
            QApplication::processEvents();
            if (QString::fromUtf8(how) == u"閉じる") {
                auto *bar = p.findChild<QToolBar *>(S("tbMenu"));
                QTest::mouseClick(bar->widgetForAction(p.findChild<QAction *>(S("CLOSE"))), Qt::LeftButton);
            } else if (QString::fromUtf8(how) == u"Esc") {
                QTest::keyClick(&p, Qt::Key_Escape);
            } else {
                p.close();
            }
            EXPECT_FALSE(p.isVisible());
        });
        w.Document_Print({S("SELECT * FROM 業者マスタ"), {}}, 1);
        fAgentPrint::SetShownHook({});
        // The stored width is in units of gPixelUnit, not in pixels.
        EXPECT_EQ(gWindowPlacements[13].Width, width * gPixelUnit);
    }
}

// The master's 印刷 builds the list under the wait cursor; the preview then waits for the user under the normal
// pointer, the printing takes the wait again for its own run, and none is left once the preview has closed.
TEST(AgentListPrintWindow, ThePreviewWaitsForTheUserUnderTheNormalPointer)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '北'), (2, 1, '南')"));
    cAgentNeighbours &n = AgentNeighbours();
    // The neighbours are shared by the whole program: they start blank here, get only what the
    // master needs, and are blanked again in the cleanup.
    n = cAgentNeighbours{};
    n.CheckFormAccessAuthority = [] { return true; };
    n.ShowPasswordInput = [](int) { return -1; };
    QPointer<fAgentMastEx> master = cSingleWindow<fAgentMastEx>::Open();
    ASSERT_TRUE(master);
    const auto cleanup = qScopeGuard([&] {
        fAgentPrint::SetShownHook({});
        mPagePrint::SetDialogHook(nullptr);
        // The QPointer turns null if the window has already been deleted, and deleting null does
        // nothing.
        delete master.data();
        n = cAgentNeighbours{};
    });
    QDir().mkpath(gAppPath + S("B_Temp"));
    int shown = 0;
    // Each flag starts at the opposite of its expected value, so a hook that never runs fails its
    // check.
    bool waitAtShow = true, waitAtDialog = true, waitWhilePrinting = false;
    mPagePrint::SetDialogHook([&](QPrinter &printer, QWidget *) {
        waitAtDialog = QGuiApplication::overrideCursor() != nullptr;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(gAppPath + S("B_Temp/agents-pointer.pdf"));
        return true;
    });
    mPagePrint::SetProgressHook([&](dPrintProgress &, int) {
        const QCursor *c = QGuiApplication::overrideCursor();
        // Here the pointer's shape counts too, whereas the other two hooks ask only whether an
        // override is set.
        waitWhilePrinting = c && c->shape() == Qt::WaitCursor;
    });
    fAgentPrint::SetShownHook([&](fAgentPrint &p) {
        ++shown;
        waitAtShow = QGuiApplication::overrideCursor() != nullptr;
        auto *bar = p.findChild<QToolBar *>(S("tbMenu"));
        QTest::mouseClick(bar->widgetForAction(p.findChild<QAction *>(S("PRINT"))), Qt::LeftButton);
    });
    TestSupport::click(master, "pbPrint");
    mPagePrint::SetProgressHook(nullptr);
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(waitAtShow);
    EXPECT_FALSE(waitAtDialog);
    EXPECT_TRUE(waitWhilePrinting);
    // No override cursor left means that each wait set during the run was also taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
} // namespace
