// The preview widget and printing with the progress window.
#include "core/AppContext.h"
#include "print/cPrintDoc.h"
#include "print/support/PrintDocs.h"
#include "print/windows/cPrintPreview.h"
#include "print/windows/dPrintProgress.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using TestSupport::AppDir;

// Builds a finished document of n pages, page i holding the text "page i". NewPage runs before
// every page but the first, so n = 3 makes two breaks and no blank page at the end.
void pages(cPrintDoc &doc, int n)
{
    doc.StartDoc();
    for (int i = 1; i <= n; ++i) {
        if (i > 1)
            doc.NewPage();
        doc.PrintText(QStringLiteral("page %1").arg(i));
    }
    doc.EndDoc();
}

// The view keeps working on a document it is handed by pointer. Members are destroyed in reverse
// order, so with doc declared before view the document outlives the preview.
class PrintPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed size matters to the page counts below: at 100 % an A4 page is about 1123
        // pixels high at 96 dpi, more than the window's 600, so at most two pages can show at
        // once.
        view.resize(800, 600);
        view.show();
        // A failed ASSERT in SetUp makes the test body be skipped, so no test measures a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    cPrintDoc doc;
    cPrintPreview view;
};

TEST_F(PrintPreview, DrawsOnlyThePagesInView)
{
    pages(doc, 100);
    view.SetDocument(&doc);
    view.SetZoom(100);
    // repaint() paints before it returns, whereas update() would only queue the painting and the
    // counter would be read too early.
    view.viewport()->repaint();
    EXPECT_GE(view.RenderedPages(), 1);
    EXPECT_LE(view.RenderedPages(), 2);
    // The counter keeps adding up over repaints, so the jump to page 50 is judged by the
    // difference.
    const int before = view.RenderedPages();
    view.ShowPage(50);
    EXPECT_EQ(view.CurrentPage(), 50);
    view.viewport()->repaint();
    EXPECT_LE(view.RenderedPages() - before, 2);
}

TEST_F(PrintPreview, ShowsPagesAddedWhileItIsOpen)
{
    doc.StartDoc();
    doc.PrintText(QStringLiteral("first"));
    view.SetDocument(&doc);
    view.SetZoomMode(cPrintPreview::ZoomPageWidth);
    // Page indexes start at 0: index 1 is the second page, which does not exist yet, and a null
    // rectangle says so.
    EXPECT_TRUE(view.PageRect(1).isNull());
    doc.NewPage();
    doc.SetFontBold(true); // a face the preview has not seen yet
    doc.PrintText(QStringLiteral("second"));
    EXPECT_FALSE(view.PageRect(1).isNull());
    view.ShowPage(1);
    const int before = view.RenderedPages();
    view.viewport()->repaint();
    EXPECT_GT(view.RenderedPages(), before);
    cPrintDoc file;
    pages(file, 3);
    const QString path = AppDir() + QStringLiteral("three.vp");
    ASSERT_TRUE(file.SaveDoc(path));
    ASSERT_TRUE(doc.LoadDoc(path));
    // Index 2 exists only in the loaded file, as doc had two pages before LoadDoc.
    EXPECT_FALSE(view.PageRect(2).isNull()) << "a loaded document shows all its pages";
    {
        // The inner block destroys this document while the view still shows it.
        cPrintDoc gone;
        pages(gone, 2);
        view.SetDocument(&gone);
    }
    EXPECT_EQ(view.Document(), nullptr) << "a document that goes leaves an empty preview";
    // Painting without a document has to work too.
    view.viewport()->repaint();
}

TEST_F(PrintPreview, ZoomsAndReportsTheZoom)
{
    pages(doc, 3);
    QSignalSpy zoom(&view, &cPrintPreview::ZoomChanged);
    view.SetDocument(&doc);
    view.SetZoomMode(cPrintPreview::ZoomWholePage);
    const QRect whole = view.PageRect(0);
    EXPECT_LE(whole.height(), view.viewport()->height());
    // 11906 x 16838 twips is A4 upright, a ratio of about 0.707; the tolerance absorbs rounding to
    // whole pixels.
    EXPECT_NEAR(double(whole.width()) / whole.height(), 11906.0 / 16838, 0.01);
    view.SetZoomMode(cPrintPreview::ZoomPageWidth);
    EXPECT_LE(view.PageRect(0).width(), view.viewport()->width());
    EXPECT_GT(view.PageRect(0).width(), view.viewport()->width() - 40);
    view.SetZoom(50);
    EXPECT_EQ(view.Zoom(), 50);
    ASSERT_FALSE(zoom.isEmpty());
    // Only the last signal is compared, since the mode changes before it may report zooms of their
    // own.
    EXPECT_EQ(zoom.last().at(0).toInt(), 50);
    // 11906 twips / 1440 is 8.27 inches, about 794 pixels at 96 dpi and 397 at half size.
    EXPECT_NEAR(view.PageRect(0).width(), 11906 / 1440.0 * view.logicalDpiX() / 2, 2);
}

TEST_F(PrintPreview, PointerPositionsInTwipsAndClicks)
{
    pages(doc, 2);
    view.SetDocument(&doc);
    view.SetZoom(100);
    QSignalSpy clicks(&view, &cPrintPreview::Clicked);
    const QRect r = view.PageRect(0);
    const QPoint inside = r.topLeft() + QPoint(96, 48); // one inch across, half an inch down at 96 dpi
    int page = -1;
    QPointF at;
    ASSERT_TRUE(view.PagePosition(inside, &page, &at));
    EXPECT_EQ(page, 0);
    // At 96 dpi the 96 pixels come to 1440 twips, and the 48 below to 720.
    EXPECT_NEAR(at.x(), 96 * 1440.0 / view.logicalDpiX(), 1);
    EXPECT_NEAR(at.y(), 48 * 1440.0 / view.logicalDpiX(), 1);
    EXPECT_TRUE(view.IsOffPage(r.topLeft() - QPoint(4, 4)));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.topLeft() - QPoint(4, 4));
    EXPECT_EQ(clicks.count(), 1) << "a click off the page reports nothing";
}

// The hooks are static and their lambdas capture a test's locals by reference. TearDown clears
// them even after a failed ASSERT, or the next test could call into variables that are gone.
class PagePrint : public ::testing::Test
{
protected:
    void TearDown() override
    {
        mPagePrint::SetDialogHook(nullptr);
        mPagePrint::SetProgressHook(nullptr);
    }
};

TEST_F(PagePrint, PrintsEveryPageWithTheProgressWindow)
{
    cPrintDoc doc;
    pages(doc, 3);
    const QString out = AppDir() + QStringLiteral("printed.pdf");
    // Takes the place of the print dialog: true goes on to print with the printer as set here,
    // false cancels.
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    });
    QStringList seen;
    mPagePrint::SetProgressHook([&](dPrintProgress &w, int) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("印刷中...."));
        seen << w.findChild<QLabel *>(QStringLiteral("lblPage"))->text();
        EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblTarget"))->text().startsWith(QStringLiteral("出力先 ")));
        EXPECT_EQ(w.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    });
    ASSERT_TRUE(doc.PrintDoc());
    EXPECT_TRUE(TestSupport::SameList(seen, {QStringLiteral("1 ﾍﾟｰｼﾞ目を印刷中"), QStringLiteral("2 ﾍﾟｰｼﾞ目を印刷中"),
                                             QStringLiteral("3 ﾍﾟｰｼﾞ目を印刷中")}));
    // PdfPages gives -1 when pdfinfo cannot run, so this check needs that tool installed.
    EXPECT_EQ(PrintDocs::PdfPages(out), 3);
    // A file printer takes the PDF writer's own text map, in which blanks and digits do not read back.
    EXPECT_TRUE(PrintDocs::PdfText(out).simplified().contains(QStringLiteral("page")))
        << PrintDocs::PdfText(out).toStdString();
}

// Printing to a file proposes the document's name in the output folder, with what a file name may not hold (a
// folder separator, a drive colon, a wildcard) made harmless: the file stays in that folder.
TEST_F(PagePrint, TheProposedFileKeepsTheDocumentsNameInTheOutputFolder)
{
    cPrintDoc doc;
    pages(doc, 1);
    doc.SetDocName(QStringLiteral("図面 1/2: 東*側?"));
    QString proposed;
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        // The proposal is already set on the printer when the hook runs; returning false then ends
        // the job without printing.
        proposed = p.outputFileName();
        return false;
    });
    EXPECT_FALSE(mPagePrint::PrintDoc(doc));
    // The slash, colon, asterisk and question mark each become one underscore, while the blanks
    // stay.
    EXPECT_EQ(proposed, gAppPath + QStringLiteral("B_Output/図面 1_2_ 東_側_.pdf"));
}

TEST_F(PagePrint, CancelInTheDialogOrTheProgressWindow)
{
    cPrintDoc doc;
    pages(doc, 3);
    mPagePrint::SetDialogHook([](QPrinter &, QWidget *) { return false; });
    int progress = 0;
    mPagePrint::SetProgressHook([&](dPrintProgress &, int) { ++progress; });
    EXPECT_FALSE(mPagePrint::PrintDoc(doc));
    // A refusal in the dialog ends the job before the progress hook is ever called.
    EXPECT_EQ(progress, 0);

    const QString out = AppDir() + QStringLiteral("cancelled.pdf");
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(out);
        return true;
    });
    // The click comes from inside the hook, so the cancel arrives while PrintDoc is still at work.
    mPagePrint::SetProgressHook([&](dPrintProgress &w, int page) {
        if (page == 2)
            QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    EXPECT_FALSE(mPagePrint::PrintDoc(doc));
    // A cancelled job may leave no file or a shorter one, but not all three pages. The && keeps
    // pdfinfo from being started on a missing file.
    EXPECT_FALSE(QFileInfo(out).exists() && PrintDocs::PdfPages(out) == 3);
}
} // namespace
