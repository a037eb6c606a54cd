// The printed list of 10,000 marked properties with 16 columns (4 of them image marks), built into the page
// document with every cell rule, against a bare peer laying out the same pages with a plain QPainter into pictures
// (one SELECT of the marked rows on its own connection, the marks by EXISTS, the texts measured and wrapped by
// QFontMetricsF, title, captions, ruled rows and footers); the peer must come to the same page count. And that list
// exported to PDF (the document built, then written with its text mapped back), against the peer's pages laid out
// and played onto QPdfWriter. Medians of 5 runs (one run above 20,000 rows).
//   bench_ListReport [rows]     build the database of that many properties (10,000) in a temporary program folder
#include "support/BenchSupport.h"

#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "lists/ListServices.h"
#include "lists/report/cListReportCells.h"
#include "lists/windows/report/cListReportRender.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {
int kProperties = 10000;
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

double mm(double millimetres)
{
    return millimetres * 56.7;
}

// The bare peer's pages: each page's body and its footer recorded by a plain QPainter into pictures, in twips.
struct BarePages
{
    std::vector<std::unique_ptr<QPicture>> bodies, footers;
};

QString columnText(sqlite3_stmt *st, int i)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL)
        return {};
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)), sqlite3_column_bytes16(st, i) / 2);
}

// The list laid out by hand on A4 landscape: the title and caption row on every page, one ruled row a record with its
// texts measured by QFontMetricsF (wrapped within the cell), a new page where the next row would pass the foot, the
// date and "n / count" under every page. The rows come from one bare SELECT of the marked properties, their image
// marks by EXISTS, on a sqlite3 connection of its own.
void bareLayout(sqlite3 *db, const QString &workTable, const QList<ListPrintItem> &items, BarePages &out)
{
    out.bodies.clear();
    out.footers.clear();
    // The item widths in millimetres; the last takes what is left of the 277 mm line.
    QList<double> widths;
    double total = 0;
    for (const ListPrintItem &i : items) {
        widths << i.Width.toDouble();
        total += widths.last();
    }
    if (total < 277)
        widths.last() += 277 - total;
    QStringList select;
    for (const ListPrintItem &i : items) {
        int kind = 0, order = 0;
        if (cListReportCells::ImageMark(i.FieldName, kind, order))
            select << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM 画像マスタ g WHERE g.物件番号 = b.物件番号 AND "
                                     "g.種類 = %1 AND g.表示順 = %2) THEN '有' ELSE '' END")
                          .arg(kind)
                          .arg(order);
        else if (i.FieldName == QStringLiteral("住所"))
            select << QStringLiteral("b.住所1 || '-' || b.住所2");
        else
            select << QStringLiteral("b.") + i.FieldName;
    }
    const QString sql = QStringLiteral("SELECT ") + select.join(u',') +
                        QStringLiteral(" FROM B_物件 b WHERE b.物件番号 IN (SELECT 物件ID FROM temp.\"%1\") ORDER BY "
                                       "b.物件番号")
                            .arg(workTable);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));

    const double pageW = 16838, pageH = 11906, pad = 60, spacing = 30;
    const double left = mm(10), bottom = pageH - mm(5) - mm(5);
    QFont rowFont(QStringLiteral("Noto Sans CJK JP")), titleFont(rowFont), footFont(rowFont);
    for (auto [f, points] : {std::pair{&rowFont, 9}, std::pair{&titleFont, 20}, std::pair{&footFont, 9}}) {
        f->setPixelSize(points * 20);
        f->setHintingPreference(QFont::PreferNoHinting);
    }
    const QFontMetricsF fm(rowFont), titleFm(titleFont), footFm(footFont);
    QPainter p;
    QPen solid(Qt::black, 1), dotted(Qt::black, 1, Qt::DotLine);
    // One ruled row of texts at y; its height.
    const auto row = [&](const QStringList &texts, double y, bool caption) {
        double h = fm.lineSpacing();
        QList<QStringList> lines;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            const double w = mm(widths[c]) - 2 * pad;
            QStringList cell;
            if (fm.horizontalAdvance(texts[c]) <= w) {
                cell << texts[c];
            } else {
                QTextLayout layout(texts[c], rowFont);
                QTextOption opt;
                opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(opt);
                layout.beginLayout();
                for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                    l.setLineWidth(w);
                    cell << texts[c].mid(l.textStart(), l.textLength());
                }
                layout.endLayout();
            }
            h = std::max(h, fm.lineSpacing() * cell.size());
            lines << cell;
        }
        h += 2 * spacing;
        p.setFont(rowFont);
        p.setPen(caption ? solid : dotted);
        double x = left;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            const QRectF box(x, y, mm(widths[c]), h);
            p.drawRect(box);
            const bool centre = items[c].Align == QStringLiteral("中央寄せ");
            double ty = y + spacing + (h - 2 * spacing - fm.lineSpacing() * lines[c].size()) / 2;
            for (const QString &l : std::as_const(lines[c])) {
                const double tx = centre ? x + (box.width() - fm.horizontalAdvance(l)) / 2 : x + pad;
                p.drawText(QPointF(tx, ty + fm.ascent()), l);
                ty += fm.lineSpacing();
            }
            x += box.width();
        }
        return h;
    };
    QStringList captions;
    for (const ListPrintItem &i : items)
        captions << i.Caption;
    const auto startPage = [&] {
        out.bodies.push_back(std::make_unique<QPicture>());
        p.begin(out.bodies.back().get());
        p.setFont(titleFont);
        p.setPen(solid);
        const double x0 = mm(7.5) + mm(20), y0 = mm(12.5) + mm(5);
        const QString title = QStringLiteral("物件一覧");
        p.drawText(QPointF(x0, y0 + titleFm.ascent()), title);
        const double w = titleFm.horizontalAdvance(title), h = titleFm.lineSpacing();
        for (double dy : {-mm(1.25), -mm(1.5), h + mm(1.25), h + mm(1.5)})
            p.drawLine(QPointF(x0 - mm(10), y0 + dy), QPointF(x0 + w + mm(10), y0 + dy));
        return mm(30) + row(captions, mm(30), true);
    };
    double y = startPage(), last = 0;
    QStringList texts;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (y + last > bottom) {
            p.end();
            y = startPage();
        }
        texts.clear();
        for (int c = 0; c < items.size(); ++c)
            texts << columnText(st, c);
        last = row(texts, y, false);
        y += last;
    }
    p.end();
    sqlite3_finalize(st);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy年MM月dd日 hh:mm"));
    const int count = int(out.bodies.size());
    for (int n = 1; n <= count; ++n) {
        out.footers.push_back(std::make_unique<QPicture>());
        p.begin(out.footers.back().get());
        p.setFont(footFont);
        const double fy = pageH - mm(5) - footFm.lineSpacing() + footFm.ascent();
        p.drawText(QPointF(mm(7.5) + mm(2.5), fy), stamp);
        const QString of = QStringLiteral("%1  /  %2  ページ  ").arg(n).arg(count);
        p.drawText(QPointF(pageW - mm(7.5) - footFm.horizontalAdvance(of), fy), of);
        p.end();
    }
}

// The bare pages written to PDF by QPdfWriter at 1440 dpi (twips), A4 landscape.
bool barePdf(const QString &path, const BarePages &pages)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF());
    pdf.setResolution(1440);
    QPainter p(&pdf);
    if (!p.isActive())
        return false;
    for (size_t n = 0; n < pages.bodies.size(); ++n) {
        if (n > 0)
            pdf.newPage();
        p.drawPicture(0, 0, *pages.bodies[n]);
        p.drawPicture(0, 0, *pages.footers[n]);
    }
    return p.end();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        kProperties = std::max(1, std::atoi(argv[1]));
    // A large list is timed once: a run of 100,000 rows takes most of a minute.
    const int runs = kProperties > 20000 ? 1 : 5;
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
    // The peer's own connection, with its own copy of the marks' work table.
    sqlite3 *bareDb = nullptr;
    if (sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &bareDb, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(bareDb,
                     "CREATE TEMP TABLE \"tmpdbwk_PC12:00:00\" (物件ID INTEGER, 顧客ID INTEGER, 業者ID INTEGER); "
                     "INSERT INTO temp.\"tmpdbwk_PC12:00:00\" (物件ID) SELECT 物件番号 FROM B_物件",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("the peer's work table: ") +
                                  QString::fromUtf8(sqlite3_errmsg(bareDb)));
    SqlFunctions::Register(bareDb);
    const QString workTable = QStringLiteral("tmpdbwk_PC12:00:00");
    const auto build = [&](cPrintDoc &doc) {
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 ORDER BY 物件番号"));
        cListReportRender::Job job;
        job.rows = &rs;
        job.tableName = workTable;
        job.recordCnt = kProperties;
        cListReportRender(doc, c, db).BuildDocument(job);
    };
    int pages = 0;
    const double report = BenchSupport::Median(runs, [&] {
        QElapsedTimer t;
        t.start();
        cPrintDoc doc;
        build(doc);
        pages = doc.PageCount();
        return msSince(t);
    });
    BarePages bare;
    const double bareMs = BenchSupport::Median(runs, [&] {
        QElapsedTimer t;
        t.start();
        bareLayout(bareDb, workTable, c.PrintItems, bare);
        return msSince(t);
    });
    const int barePages = int(bare.bodies.size());
    bool failed = false;
    const QString pdfPath = gAppPath + QStringLiteral("list.pdf"), barePath = gAppPath + QStringLiteral("bare.pdf");
    const double reportPdf = BenchSupport::Median(runs, [&] {
        QFile::remove(pdfPath);
        QElapsedTimer t;
        t.start();
        cPrintDoc doc;
        build(doc);
        failed |= !cPageRenderer::ExportPdf(doc, pdfPath);
        const double v = msSince(t);
        failed |= QFileInfo(pdfPath).size() == 0;
        return v;
    });
    const double barePdfMs = BenchSupport::Median(runs, [&] {
        QFile::remove(barePath);
        QElapsedTimer t;
        t.start();
        bareLayout(bareDb, workTable, c.PrintItems, bare);
        failed |= !barePdf(barePath, bare);
        const double v = msSince(t);
        failed |= QFileInfo(barePath).size() == 0;
        return v;
    });
    sqlite3_close(bareDb);
    if (failed || pages == 0) {
        std::fprintf(stderr, "a document or PDF was not made: the figures mean nothing\n");
        return 1;
    }
    // The peer laid out the same pages: as many, each row where the report put it.
    if (barePages != pages) {
        std::fprintf(stderr, "failed: the report has %d pages, the bare layout %d\n", pages, barePages);
        return 1;
    }
    std::printf("%d marked properties, 16 columns (4 image marks); %d pages, bare %d pages\n", kProperties, pages,
                barePages);
    std::printf("%-40s %10s %10s %7s\n", qPrintable(QStringLiteral("median of %1 runs").arg(runs)), "report", "bare",
                "ratio");
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "list report document", report, bareMs, report / bareMs);
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "list report to PDF", reportPdf, barePdfMs, reportPdf / barePdfMs);
    return 0;
}
