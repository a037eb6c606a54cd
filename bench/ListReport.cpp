// The printed list of 10,000 marked properties with 16 columns (4 of them image marks), built into the page
// document with every cell rule, against the bare SELECT's texts laid into the same one-row tables without the
// rules; and that list exported to PDF (the document built, then written with its text mapped back), against the
// bare SELECT's texts drawn cell by cell with QPdfWriter on pages of the same size and rows. Medians of 5 runs.
//   bench_ListReport            build the database in a temporary program folder and run
#include "support/BenchSupport.h"

#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "lists/ListServices.h"
#include "lists/windows/report/cListReportRender.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 10000;
constexpr int kRuns = 5;
const char *const kColumns[] = {"物件番号", "物件名", "価格", "種別", "物件分類", "土地面積",
                                "建物面積", "住所",   "徒歩", "沿線", "駅名",     "間取"};
const char *const kMarks[] = {"写真1有無", "写真2有無", "間取1有無", "図面有無"};

void buildDatabase()
{
    BenchSupport::InsertRows(
        QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 価格, 土地面積, 建物面積, 住所1, 住所2, "
                       "徒歩, 沿線, 駅名, 間取, 部屋数, 駅名2, 駅名3) VALUES (?,0,?,?,?,?,?,'本町1','2-3',?,'中央線',"
                       "'本町駅','LDK',3,'','')"),
        kProperties, [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, n % 5);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, (n * 7919) % 100000);
            sqlite3_bind_double(st, 5, 100 + n % 50);
            sqlite3_bind_double(st, 6, 80 + n % 40);
            sqlite3_bind_int(st, 7, n % 20);
        });
    // Two photos of every other property.
    BenchSupport::InsertRows(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (?,2,?)"),
                             kProperties, [](sqlite3_stmt *st, int i) {
                                 sqlite3_bind_int(st, 1, 2 * ((i + 1) / 2));
                                 sqlite3_bind_int(st, 2, 1 + i % 2);
                             });
    cDatabase db(MainDb::Acquire());
    db.Execute(QStringLiteral("CREATE TEMP TABLE \"tmpdbwk_PC12:00:00\" (物件ID INTEGER, 顧客ID INTEGER, 業者ID "
                              "INTEGER)"));
    db.Execute(QStringLiteral("INSERT INTO temp.\"tmpdbwk_PC12:00:00\" (物件ID) SELECT 物件番号 FROM B_物件"));
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 画像マスタ", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM temp.\"tmpdbwk_PC12:00:00\"", kProperties);
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The bare SELECT's texts, one row table per record, the page broken where the report breaks it.
void bareDocument(cPrintDoc &d, const cDatabase &db, const QList<ListPrintItem> &items)
{
    d.SetPaperSize(9);
    d.SetOrientation(1);
    d.StartDoc();
    const QList<double> widths = cListReportRender::ColumnWidths(items, false);
    const double bottom = d.PageHeight() - 283.5 - 283.5;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 ORDER BY 物件番号"));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (d.CurrentY() + 300 > bottom)
            d.NewPage();
        d.StartTable();
        d.TableCell(cPrintDoc::tcCols, 0, 0, 0, 0, int(widths.size()));
        d.TableCell(cPrintDoc::tcRows, 0, 0, 0, 0, 1);
        for (int c = 1; c <= widths.size(); ++c) {
            d.TableCell(cPrintDoc::tcColWidth, 0, c, 0, c, widths[c - 1] * 56.7);
            const QString &f = items[c - 1].FieldName;
            d.TableCell(cPrintDoc::tcText, 1, c, rs.HasField(f) ? rs.Text(f) : QString());
        }
        d.TableCell(cPrintDoc::tcTableSetting, 0, 0, 0, 0, 3);
        d.EndTable();
    }
    d.EndDoc();
}

// The bare PDF: every row's texts drawn into their cells, rowsPerPage rows to an A4 landscape page.
bool barePdf(const QString &path, const cDatabase &db, const QList<ListPrintItem> &items, int rowsPerPage)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(1440);
    QPainter p(&pdf);
    if (!p.isActive())
        return false;
    p.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    const QList<double> widths = cListReportRender::ColumnWidths(items, false);
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 ORDER BY 物件番号"));
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++row) {
        if (row > 0 && row % rowsPerPage == 0)
            pdf.newPage();
        double x = 567;
        const double y = 567 + (row % rowsPerPage) * 300.0;
        for (int c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c] * 56.7, 300);
            p.drawRect(cell);
            const QString &f = items[c].FieldName;
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, rs.HasField(f) ? rs.Text(f) : QString());
            x += cell.width();
        }
    }
    return p.end();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::TempHome home;
    buildDatabase();
    for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
        KindEntry e;
        e.種別 = QString::fromUtf8(name);
        gKindTable << e;
    }
    ListReportContext &c = gListReportContext;
    c.Title = QStringLiteral("物件一覧");
    for (const char *f : kColumns)
        c.PrintItems << ListPrintItem{QString::fromUtf8(f), QString::fromUtf8(f), QStringLiteral("17"),
                                      QStringLiteral("左寄せ")};
    for (const char *f : kMarks)
        c.PrintItems << ListPrintItem{QString::fromUtf8(f), QString::fromUtf8(f), QStringLiteral("10"),
                                      QStringLiteral("中央寄せ")};
    cDatabase db(MainDb::Acquire());
    int pages = 0;
    const double report = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        cPrintDoc doc;
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 ORDER BY 物件番号"));
        cListReportRender::Job job;
        job.rows = &rs;
        job.tableName = QStringLiteral("tmpdbwk_PC12:00:00");
        job.recordCnt = kProperties;
        cListReportRender(doc, c, db).BuildDocument(job);
        pages = doc.PageCount();
        return msSince(t);
    });
    int barePages = 0;
    const double bare = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        cPrintDoc doc;
        bareDocument(doc, db, c.PrintItems);
        barePages = doc.PageCount();
        return msSince(t);
    });
    bool failed = false;
    const QString pdfPath = gAppPath + QStringLiteral("list.pdf"), barePath = gAppPath + QStringLiteral("bare.pdf");
    const double reportPdf = BenchSupport::Median(kRuns, [&] {
        QFile::remove(pdfPath);
        QElapsedTimer t;
        t.start();
        cPrintDoc doc;
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 ORDER BY 物件番号"));
        cListReportRender::Job job;
        job.rows = &rs;
        job.tableName = QStringLiteral("tmpdbwk_PC12:00:00");
        job.recordCnt = kProperties;
        cListReportRender(doc, c, db).BuildDocument(job);
        failed |= !cPageRenderer::ExportPdf(doc, pdfPath);
        const double v = msSince(t);
        failed |= QFileInfo(pdfPath).size() == 0;
        return v;
    });
    const int rowsPerPage = pages > 0 ? (kProperties + pages - 1) / pages : kProperties;
    const double barePdfMs = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        failed |= !barePdf(barePath, db, c.PrintItems, rowsPerPage);
        return msSince(t);
    });
    if (failed || pages == 0) {
        std::fprintf(stderr, "a document or PDF was not made: the figures mean nothing\n");
        return 1;
    }
    std::printf("%d marked properties, 16 columns (4 image marks); %d pages, bare %d pages\n", kProperties, pages,
                barePages);
    std::printf("%-40s %10s %10s %7s\n", "median of 5 runs", "report", "bare", "ratio");
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "list report document", report, bare, report / bare);
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "list report to PDF", reportPdf, barePdfMs, reportPdf / barePdfMs);
    return 0;
}
