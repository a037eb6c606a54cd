// The resident size of the print preview over a 500-page document (a title, a 40-row table and a page number on
// every page), shown at the whole-page zoom and scrolled from the first page to the last.
//   bench_PreviewMemory
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kPages = 500;

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double start = residentMb();
    QElapsedTimer t;
    t.start();
    cPrintDoc doc;
    doc.SetOrientation(1);
    doc.SetMarginTop(720);
    doc.SetMarginBottom(720);
    doc.StartDoc();
    for (int p = 1; p <= kPages; ++p) {
        if (p > 1)
            doc.NewPage();
        doc.PrintText(QStringLiteral("物件一覧"));
        QStringList rows;
        for (int r = 0; r < 40; ++r)
            rows << QStringLiteral("%1|東京都渋谷区道玄坂|土地面積 120.50㎡|￥35,800,000").arg((p - 1) * 40 + r + 1);
        doc.StartTable();
        doc.SetTableBorder(7);
        doc.AddTable(QStringLiteral("900|4000|4000|3000"), QString(), rows.join(QLatin1Char(';')));
        doc.TableCell(cPrintDoc::tcRowHeight, cPrintDoc::All, cPrintDoc::All, cPrintDoc::All, cPrintDoc::All, 230);
        doc.EndTable();
        doc.DrawText(8000, 11000, QStringLiteral("%1 / %2").arg(p).arg(kPages));
    }
    doc.EndDoc();
    const double built = t.nsecsElapsed() / 1e6;
    const double afterDoc = residentMb();
    if (doc.PageCount() != kPages || start < 0 || afterDoc < 0) {
        std::fprintf(stderr, "set-up failed: %d pages of %d, or no resident size from /proc\n", doc.PageCount(),
                     kPages);
        return 1;
    }

    cPrintPreview view;
    view.resize(1200, 900);
    view.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    view.SetDocument(&doc);
    view.SetZoomMode(cPrintPreview::ZoomWholePage);
    t.restart();
    view.viewport()->repaint();
    const double firstPaint = t.nsecsElapsed() / 1e6;
    // Every 25th page, then the last one.
    int shown = 0;
    for (int p = 0;; p = std::min(p + 25, kPages - 1)) {
        view.ShowPage(p);
        view.viewport()->repaint();
        ++shown;
        if (p == kPages - 1)
            break;
    }
    const double end = residentMb();
    // Each stop draws at least the page it shows, and the scroll ends with the last page in the view.
    if (view.RenderedPages() < shown + 1 || !view.PageRect(kPages - 1).intersects(view.viewport()->rect())) {
        std::fprintf(stderr, "failed: %d pages drawn for %d stops, the last page %s\n", view.RenderedPages(), shown,
                     view.PageRect(kPages - 1).intersects(view.viewport()->rect()) ? "shown" : "not shown");
        return 1;
    }
    std::printf("document of %d pages built in %.0f ms\n", doc.PageCount(), built);
    std::printf("first paint %.1f ms, pages drawn while scrolling: %d\n", firstPaint, view.RenderedPages());
    std::printf("resident: %.1f MB at start, %.1f MB with the document, %.1f MB with the preview (goal under 200 MB)\n",
                start, afterDoc, end);
    return 0;
}
