// Opens a list of 100,000 properties (the property master's list query with its broker and owner joins, ordered
// by 物件番号) in the list grid and, for comparison, in a bare QTableView over QSqlQueryModel on the same query.
// Each run is a child process of its own, so its resident memory is its own: time from creating the view to the
// end of its first viewport paint, resident memory then, and after scrolling to the last row. Each starts with its
// connection open and its fonts loaded, as a list opens in the running program.
//   bench_GridOpen            build the database, run both views 5 times each, print medians and ratios
//   bench_GridOpen grid|bare  one run on the database in $TAVRO_HOME (used by the parent)
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kBrokers = 1000;
constexpr int kRuns = 5;

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void buildDatabase()
{
    std::shared_ptr<cConnection> conn = MainDb::Acquire();
    sqlite3 *db = conn->Handle();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    const QString broker =
        QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?,1,?,?)");
    sqlite3_prepare16_v2(db, broker.utf16(), -1, &st, nullptr);
    for (int i = 1; i <= kBrokers; ++i) {
        const QString name = QStringLiteral("株式会社サンプル不動産%1").arg(i),
                      tel = QStringLiteral("03-1234-%1").arg(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text16(st, 2, name.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text16(st, 3, tel.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const QString property = QStringLiteral(
        "INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 住所1, 価格, 土地面積, 建物面積, 元付業者No, "
        "客付業者No, オーナーNo, 沿線, 駅名, 登録日, 編集日) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_prepare16_v2(db, property.utf16(), -1, &st, nullptr);
    for (int n = 1; n <= kProperties; ++n) {
        const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
        const QString address = QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 9 + 1);
        const QString stamp = QStringLiteral("2024/05/%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        sqlite3_bind_int(st, 1, n);
        sqlite3_bind_int(st, 2, n % 4);
        sqlite3_bind_int(st, 3, n % 5);
        sqlite3_bind_text16(st, 4, name.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text16(st, 5, address.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, 30000000.0 + n);
        sqlite3_bind_double(st, 7, 120.5);
        sqlite3_bind_double(st, 8, 98.25);
        sqlite3_bind_int(st, 9, 1 + n % kBrokers);
        sqlite3_bind_int(st, 10, 1 + (n * 7) % kBrokers);
        sqlite3_bind_int(st, 11, 1 + (n * 13) % kBrokers);
        sqlite3_bind_text16(st, 12, u"ＪＲ山手線", -1, SQLITE_STATIC);
        sqlite3_bind_text16(st, 13, u"東京", -1, SQLITE_STATIC);
        sqlite3_bind_text16(st, 14, stamp.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text16(st, 15, stamp.utf16(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Waits for the end of the view's first viewport paint.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The paint runs to its end before the event loop call that delivered it returns.
        if (e->type() == QEvent::Paint)
            painted = true;
        (void)o;
        return false;
    }
};

int runOne(const QString &mode)
{
    AppContext::Init();
    const QString source = cSQLStringX().SourceQuery(QStringLiteral("lgt0"));
    // Both connections are open before the clock starts, as the program's is long before a list opens (its first
    // open runs the database's quick check).
    QSqlDatabase db;
    if (mode == QLatin1String("grid")) {
        MainDb::Acquire();
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(MainDb::MainDbPath());
        db.open();
        // The same collation and functions as the program's connection, or the text columns cannot be read.
        if (auto *h = static_cast<sqlite3 **>(db.driver()->handle().data()))
            SqlFunctions::Register(*h);
    }
    // Nor does a list open in a program that has drawn no text yet: its fonts (the Latin one and the Japanese
    // fallbacks) are loaded before the clock on both sides, as the program's main menu has loaded them long before.
    {
        QImage scratch(400, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&scratch);
        QFont font = QApplication::font();
        for (const bool bold : {false, true}) {
            font.setBold(bold); // a header measures its captions in bold
            painter.setFont(font);
            painter.drawText(QPoint(0, 20), QStringLiteral("物件マスタ　ＡＢＣ１２３ abc 123 ｱｲｳ"));
        }
    }
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QTableView> view;
    QSqlQueryModel *bare = nullptr;
    if (mode == QLatin1String("grid")) {
        auto grid = std::make_unique<cGridView>();
        auto q = std::make_unique<cPagedQuery>();
        q->SetSource(source);
        q->SetKeyField(QStringLiteral("物件番号"));
        q->SetOrder({cPagedQuery::Term{QStringLiteral("物件番号"), false}});
        grid->SetQuery(std::move(q));
        view = std::move(grid);
    } else {
        view = std::make_unique<QTableView>();
        bare = new QSqlQueryModel(view.get());
        bare->setQuery(source + QStringLiteral(" ORDER BY 物件番号 ASC"), db);
        if (bare->lastError().isValid())
            std::fprintf(stderr, "%s\n", qPrintable(bare->lastError().text()));
        view->setModel(bare);
    }
    PaintWatch watch;
    view->viewport()->installEventFilter(&watch);
    view->resize(1200, 800);
    view->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double firstMs = double(t.nsecsElapsed()) / 1e6;
    const long atPaint = residentKb();
    // Let the grid read its whole order, then scroll to the last row and paint it.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QElapsedTimer s;
    s.start();
    while (view->model()->canFetchMore({}))
        view->model()->fetchMore({});
    view->scrollToBottom();
    view->viewport()->repaint();
    const double endMs = double(s.nsecsElapsed()) / 1e6;
    const long atEnd = residentKb();
    std::printf("%s %.2f %ld %ld %ld %.2f %d\n", qPrintable(mode), firstMs, before, atPaint, atEnd, endMs,
                view->model()->rowCount());
    return 0;
}

struct Figures
{
    double first = 0, end = 0;
    long paintKb = 0, endKb = 0;
    int rows = 0;
};

Figures median(QList<Figures> runs)
{
    auto pick = [&](auto member) {
        QList<double> v;
        for (const Figures &f : runs)
            v << double(f.*member);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    Figures m;
    m.first = pick(&Figures::first);
    m.end = pick(&Figures::end);
    m.paintKb = long(pick(&Figures::paintKb));
    m.endKb = long(pick(&Figures::endKb));
    m.rows = runs.first().rows;
    return m;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gComputerName = QStringLiteral("BENCH");
    if (argc > 1)
        return runOne(QString::fromLocal8Bit(argv[1]));

    // GRIDOPEN_DIR keeps the database for a look at its query plans.
    QTemporaryDir temp;
    const QString dir =
        qEnvironmentVariableIsEmpty("GRIDOPEN_DIR") ? temp.path() : qEnvironmentVariable("GRIDOPEN_DIR");
    qputenv("TAVRO_HOME", dir.toUtf8());
    AppContext::Init();
    QElapsedTimer t;
    t.start();
    buildDatabase();
    MainDb::CloseConnection();
    std::printf("database of %d properties built in %.1f s\n", kProperties, double(t.elapsed()) / 1000);

    QList<Figures> grid, bare;
    for (int i = 0; i < kRuns * 2; ++i) {
        const QString mode = i % 2 ? QStringLiteral("bare") : QStringLiteral("grid");
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {mode});
        p.waitForFinished(-1);
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 7) {
            std::printf("run failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        Figures fig{f[1].toDouble(), f[5].toDouble(), f[3].toLong(), f[4].toLong(), f[6].toInt()};
        // A run's figures are those of the whole list: the view knew every row at its end.
        if (fig.rows != kProperties) {
            std::fprintf(stderr, "failed: the %s view knew %d rows, not %d\n", qPrintable(mode), fig.rows, kProperties);
            return 1;
        }
        (i % 2 ? bare : grid) << fig;
    }
    const Figures g = median(grid), b = median(bare);
    std::printf("%-28s %14s %14s %10s\n", "median of 5 runs", "list grid", "bare view", "ratio");
    std::printf("%-28s %11.1f ms %11.1f ms %10.2f\n", "first rows painted", g.first, b.first, g.first / b.first);
    std::printf("%-28s %11.1f MB %11.1f MB\n", "resident at first paint", g.paintKb / 1024.0, b.paintKb / 1024.0);
    std::printf("%-28s %11.1f ms %11.1f ms\n", "scroll to the last row", g.end, b.end);
    std::printf("%-28s %11.1f MB %11.1f MB\n", "resident at the last row", g.endKb / 1024.0, b.endKb / 1024.0);
    std::printf("%-28s %14d %14d\n", "rows known to the view", g.rows, b.rows);
    return 0;
}
