// 100 pages of a 40-row table: recorded in the page document and exported to PDF (text map included), against the
// same pages drawn directly with QPainter into a QPdfWriter. Five runs each; medians, their ratio and pages per
// second.
//   bench_PrintPdf
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRuns = 5;
constexpr int kPages = 100;
constexpr int kRows = 40;
// Column widths in twentieths of a point, 13500 in total; both ways of drawing use them. The cell
// loops have their bound of 6 written out, so a column added here needs it changed there too.
const double kWidths[] = {900, 3000, 4200, 1800, 1500, 2100};

// Column 0 numbers the rows on across pages: page 2, row 0 gives 2 * 40 + 0 + 1 = 81. The other
// columns step through the six words. No word may contain '|' or ';', since Document joins cells
// and rows with them.
QString cellText(int page, int row, int col)
{
    static const QString words[] = {
        QStringLiteral("東京都渋谷区道玄坂"), QStringLiteral("土地面積 120.50㎡"), QStringLiteral("売一戸建"),
        QStringLiteral("￥35,800,000"),       QStringLiteral("徒歩5分"),           QStringLiteral("日本 大阪")};
    return col == 0 ? QString::number(page * kRows + row + 1) : words[(row + col + page) % 6];
}

// Sorts its own copy, so the caller's runs keep their order. Five runs give index 2, the true
// middle; v must not be empty.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds for recording and export together, or -1 if either fails.
double Document(const QString &path)
{
    QElapsedTimer t;
    t.start();
    cPrintDoc doc;
    doc.SetOrientation(1);
    doc.SetFontName(QStringLiteral("ＭＳ ゴシック"));
    doc.SetCellSpacing(20);
    doc.SetMarginTop(720);
    doc.SetMarginBottom(720);
    doc.StartDoc();
    QString format;
    for (double w : kWidths)
        format += (format.isEmpty() ? QString() : QStringLiteral("|")) + QString::number(w);
    for (int p = 0; p < kPages; ++p) {
        if (p > 0)
            doc.NewPage();
        QStringList rows;
        for (int r = 0; r < kRows; ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << cellText(p, r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        doc.StartTable();
        doc.SetTableBorder(7);
        doc.AddTable(format, QString(), rows.join(QLatin1Char(';')));
        doc.TableCell(cPrintDoc::tcRowHeight, cPrintDoc::All, cPrintDoc::All, cPrintDoc::All, cPrintDoc::All, 230);
        doc.EndTable();
    }
    doc.EndDoc();
    // A table that spilled onto an extra page would change the work compared, so the count is
    // checked before the export.
    if (doc.PageCount() != kPages || !cPageRenderer::ExportPdf(doc, path))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

double Direct(const QString &path)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter w(path);
    // At 1440 dots per inch one unit is a twentieth of a point, so kWidths and the row height of
    // 230 apply unscaled.
    w.setResolution(1440);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(QPageSize(QSizeF(16838 / 20.0, 11906 / 20.0), QPageSize::Point));
    QPainter p(&w);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    // 180 units are 9 points. A pixel size keeps fm, which is built without the writer, in the
    // same units as the drawing.
    f.setPixelSize(180);
    p.setFont(f);
    const QFontMetricsF fm(f);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            w.newPage();
        double y = 720;
        for (int r = 0; r < kRows; ++r) {
            double x = 1440;
            for (int c = 0; c < 6; ++c) {
                const QRectF cell(x, y, kWidths[c], 230);
                p.drawRect(cell);
                // drawText takes the baseline, so the ascent is added to put the top of the text
                // 20 units below the cell's edge.
                p.drawText(QPointF(x + 60, y + 20 + fm.ascent()), cellText(page, r, c));
                x += kWidths[c];
            }
            y += 230;
        }
    }
    // Ending the painter completes the PDF, so it has to come before the time is read.
    if (!p.end())
        return -1;
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<double> doc, direct;
    // The two ways alternate, so a change in the machine's load falls on both.
    for (int i = 0; i < kRuns; ++i) {
        doc.push_back(Document(dir.filePath(QStringLiteral("doc.pdf"))));
        direct.push_back(Direct(dir.filePath(QStringLiteral("direct.pdf"))));
        if (doc.back() < 0 || direct.back() < 0 || QFileInfo(dir.filePath(QStringLiteral("doc.pdf"))).size() == 0 ||
            QFileInfo(dir.filePath(QStringLiteral("direct.pdf"))).size() == 0) {
            std::fprintf(stderr, "failed: a PDF of %d pages was not written\n", kPages);
            return 1;
        }
    }
    const double d = Median(doc), q = Median(direct);
    std::printf("page document: %.1f ms (%.0f pages/s)\n", d, kPages * 1000 / d);
    std::printf("QPainter into QPdfWriter: %.1f ms (%.0f pages/s)\n", q, kPages * 1000 / q);
    std::printf("ratio: %.2f (goal within 1.3)\n", d / q);
    return 0;
}
