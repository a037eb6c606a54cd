// The sending side of the broker master: putting 1,000 marks back after a save over the 客付業者 list of 100,000
// properties (the list read again, each mark found by its key, the screen drawn) against a bare peer doing the same
// on its own sqlite3 connection (the same SELECT's keys in their order, the marks found through a hash of them, the
// first screen into a QStandardItemModel drawn by a plain QTableView); the peer must put the marks on the same
// properties. The restore's refill pauses 0.1 s under its wait box, as the list does for the user: the ratio is
// taken with that pause passed, the wait with it printed beside. And the image print preview building 100 pages of 1600
// × 1200 JPEGs against decoding them with QImageReader and drawing them with QPainter alone. Medians of 5 runs.
//   bench_AgentSending          build the database and the images in a temporary program folder and run
#include "brokers/windows/cAgentGridLists.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentMastEx.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "support/BareRows.h"
#include "support/BenchSupport.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QImageReader>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kMarks = 1000;
constexpr int kPages = 100;
constexpr int kRuns = 5;

void buildDatabase()
{
    BenchSupport::InsertRows(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 元付業者No, "
                                            "客付業者No, オーナーNo) VALUES (?,0,?,?,0,0,0)"),
                             kProperties, [](sqlite3_stmt *st, int n) {
                                 const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
                                 sqlite3_bind_int(st, 1, n);
                                 sqlite3_bind_int(st, 2, n % 5);
                                 sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
                             });
    for (const char *table : {"諸費用マスタ", "B_物件接道"})
        BenchSupport::InsertRows(
            QStringLiteral("INSERT INTO %1 (物件番号, 表示順) VALUES (?,?)").arg(QString::fromUtf8(table)),
            kProperties * 4, [](sqlite3_stmt *st, int n) {
                sqlite3_bind_int(st, 1, 1 + (n - 1) / 4);
                sqlite3_bind_int(st, 2, (n - 1) % 4);
            });
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
    return st;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gComputerName = QStringLiteral("BENCH");
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    AppContext::Init();
    buildDatabase();

    fAgentMastEx *w = cSingleWindow<fAgentMastEx>::Open();
    w->findChild<QTabBar *>(QStringLiteral("tabGyosya"))->setCurrentIndex(1);
    cGridView *g = w->BukkenGrid(1);
    const int sel = g->ColIndex(QStringLiteral("選択"));
    // The refill shows its wait box with the list's 0.1 s pause, which the bare peer has not: timed as the user
    // waits, and again with the pause passed, the program's own work that the peer is measured against.
    QList<double> restore, refill, restoreWork;
    QStringList restored;
    for (int i = 0; i < 2 * kRuns; ++i) {
        const bool pause = i < kRuns;
        Clock::SetPausesPass(!pause);
        QElapsedTimer t;
        t.start();
        QString base;
        w->RefreshBukkenList(1, QString(), base, {}, {});
        if (pause)
            refill << ms(t);
        // The user scrolls to the rows he ticks, so the list has read them.
        g->Query()->LoadAll();
        for (int m = 0; m < kMarks; ++m)
            g->SetCellValue(1 + m * (kProperties / kMarks), sel, QStringLiteral("True"));
        t.restart();
        w->SetAgentBukkenSave(true);
        w->Check_Est_Status();
        g->viewport()->repaint();
        (pause ? restore : restoreWork) << ms(t);
        if (w->CountSelectedBukken() != kMarks) {
            std::fprintf(stderr, "failed: %d marks of %d kept\n", w->CountSelectedBukken(), kMarks);
            return 1;
        }
    }
    Clock::SetPausesPass(false);
    for (const cTickedRow &m : cAgentSendingGrid(g).TickedRows())
        restored << m.key;

    // The bare peer: the same statement on a connection of its own, the same keys marked before.
    sqlite3 *bareDb = nullptr;
    if (sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &bareDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("cannot open ") + MainDb::MainDbPath());
    SqlFunctions::Register(bareDb); // the text columns' collation
    const QString source = g->Query()->Source(), order = g->Query()->OrderByText();
    QStringList shown;
    for (int c = 1; c < g->Cols(); ++c)
        if (!g->ColHidden(c) && !g->ColKey(c).isEmpty() && g->ColKey(c) != QStringLiteral("選択"))
            shown << MainDb::QuoteName(g->ColKey(c));
    const QString keysSql = QStringLiteral("SELECT 物件番号 FROM (") + source + QStringLiteral(") ORDER BY ") + order;
    const QString screenSql = QStringLiteral("SELECT ") + shown.join(u',') + QStringLiteral(" FROM (") + source +
                              QStringLiteral(") ORDER BY ") + order + QStringLiteral(" LIMIT ?");
    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    bareView.resize(g->size());
    bareView.show();
    // Drawn only once its window is on screen, as the grid's is.
    if (!QTest::qWaitForWindowExposed(&bareView))
        BenchSupport::SetUpFailed(QStringLiteral("the bare peer's view was not shown"));
    std::vector<char> bareMarks(kProperties + 1, 0);
    QStringList bareRestored;
    QList<double> bare;
    for (int i = 0; i < kRuns; ++i) {
        // The marks as the user left them, on the peer's own rows.
        std::fill(bareMarks.begin(), bareMarks.end(), 0);
        for (int m = 0; m < kMarks; ++m)
            bareMarks[size_t(m * (kProperties / kMarks))] = 1;
        // The rows the peer held, read in full as the window's were (not timed).
        QList<qint64> order0;
        {
            sqlite3_stmt *st = prepare(bareDb, keysSql);
            while (sqlite3_step(st) == SQLITE_ROW)
                order0 << sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        QElapsedTimer t;
        t.start();
        QList<qint64> keys;
        for (size_t r = 0; r < bareMarks.size() && r < size_t(order0.size()); ++r)
            if (bareMarks[r])
                keys << order0[qsizetype(r)];
        // Read again: the whole order, then each saved key's row through a hash of it.
        QList<qint64> rows;
        {
            sqlite3_stmt *st = prepare(bareDb, keysSql);
            while (sqlite3_step(st) == SQLITE_ROW)
                rows << sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        QHash<qint64, qsizetype> rowOf;
        rowOf.reserve(rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            rowOf.insert(rows[r], r);
        bareMarks.assign(size_t(rows.size()), 0);
        for (const qint64 k : keys)
            if (const auto it = rowOf.constFind(k); it != rowOf.cend())
                bareMarks[size_t(*it)] = 1;
        const int screen = bareView.viewport()->height() / bareView.verticalHeader()->defaultSectionSize() + 1;
        bareModel.clear();
        bareModel.setColumnCount(int(shown.size()) + 1);
        sqlite3_stmt *st = prepare(bareDb, screenSql);
        sqlite3_bind_int(st, 1, screen);
        BareRows::AppendMarkedRows(bareModel, st, int(shown.size()), bareMarks);
        sqlite3_finalize(st);
        bareView.viewport()->repaint();
        bare << ms(t);
        bareRestored.clear();
        for (size_t r = 0; r < bareMarks.size(); ++r)
            if (bareMarks[r])
                bareRestored << QString::number(rows[qsizetype(r)]);
    }
    sqlite3_close(bareDb);
    if (bareRestored != restored || restored.size() != kMarks)
        BenchSupport::SetUpFailed(QStringLiteral("the window kept %1 marks, the bare peer %2, on other properties")
                                      .arg(restored.size())
                                      .arg(bareRestored.size()));
    std::printf("%d properties, %d marks: refill %.1f ms; save and restore %.1f ms with the refill's 0.1 s pause, "
                "%.1f ms without it, bare %.1f ms (%.2fx)\n",
                kProperties, kMarks, median(refill), median(restore), median(restoreWork), median(bare),
                median(restoreWork) / median(bare));

    const QString dir = temp.path() + QStringLiteral("/B_Temp/");
    QDir().mkpath(dir);
    QImage img(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QStringList files;
    for (int i = 0; i < kPages; ++i) {
        files << dir + QStringLiteral("p%1.jpg").arg(i);
        if (!img.save(files.last(), "JPEG", 85))
            BenchSupport::SetUpFailed(QStringLiteral("cannot write ") + files.last());
    }
    QList<double> preview, plain;
    int rendered = 0;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        {
            // One A4 landscape page at 96 dpi per picture, fitted as the preview fits it.
            QImage page(1123, 794, QImage::Format_RGB32);
            for (const QString &f : files) {
                QImageReader reader(f);
                const QImage pic = reader.read();
                page.fill(Qt::white);
                QPainter p(&page);
                const QSize fit = pic.size().scaled(page.size(), Qt::KeepAspectRatio);
                p.drawImage(QRect(QPoint(0, 0), fit), pic);
            }
        }
        plain << ms(t);
        t.restart();
        auto *d = new dImagePrint;
        for (const QString &f : files)
            d->ImageItems().Add({}, f, QStringLiteral("Bk1"), QStringLiteral("物件番号"));
        dImagePrint::SetShownHook([](dImagePrint &) {});
        d->ViewDlg(0);
        preview << ms(t);
        rendered = d->findChild<cPrintPreview *>()->RenderedPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("%d pages of 1600 x 1200: QImageReader and QPainter %.1f ms, preview %.1f ms (%.2fx), %d pages "
                "painted\n",
                kPages, median(plain), median(preview), median(preview) / median(plain), rendered);
    return 0;
}
