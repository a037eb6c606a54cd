// The broker master's two big lists against the bare SELECT stepped through in SQLite: the 元付業者 list of 3,000
// brokers with their class counts over 100,000 properties (query and fill, against the list SELECT stepped to its
// end), and the 客付業者 property list of 100,000 通常 properties with its 選択 column and count (against the rows
// the list reads first and the COUNT(*) it shows). Medians of 7 runs.
// The broker list's 0.1 s pause before its rows (which lets the busy notice show) is a wait, not work: the ratio is
// taken with pauses passing at once, as the tests run them, so the events the pause lets through still count; the
// time a user waits, pause and all, is printed beside it. Each run starts once the previous property list's
// deferred read of its whole order is done, so neither list pays for the other.
//   bench_AgentLists [properties]   build the database (100,000 properties, or the size given) in a temporary
//                                   program folder and run
#include "brokers/mAgentQuery.h"
#include "brokers/windows/fAgentMastEx.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "support/BenchSupport.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
// 100,000 unless a size is given (1000000).
int kProperties = 100000;
constexpr int kBrokers = 3000;
constexpr int kRuns = 7;

// False (with the engine's message) when the statement cannot be prepared or a row is not written.
bool exec(sqlite3 *db, const QString &sql, const std::function<void(sqlite3_stmt *, int)> &bind, int count)
{
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) == SQLITE_OK;
    for (int i = 1; ok && i <= count; ++i) {
        bind(st, i);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (!ok)
        std::fprintf(stderr, "set-up failed: %s\n%s\n", sqlite3_errmsg(db), qPrintable(sql));
    sqlite3_finalize(st);
    return ok;
}

bool buildDatabase()
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && exec(
                   db, QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?,?,?,?)"),
                   [](sqlite3_stmt *st, int i) {
                       const QString name = QStringLiteral("株式会社サンプル不動産%1").arg(i);
                       sqlite3_bind_int(st, 1, i);
                       sqlite3_bind_int(st, 2, i % 2 ? 1 : 3);
                       sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
                       sqlite3_bind_text16(st, 4, u"03-1234-5678", -1, SQLITE_TRANSIENT);
                   },
                   kBrokers);
    ok = ok &&
         exec(
             db,
             QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 元付業者No, 客付業者No, オーナーNo) "
                            "VALUES (?,0,?,?,?,0,0)"),
             [](sqlite3_stmt *st, int n) {
                 const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
                 sqlite3_bind_int(st, 1, n);
                 sqlite3_bind_int(st, 2, n % 5);
                 sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
                 sqlite3_bind_int(st, 4, 1 + n % kBrokers);
             },
             kProperties);
    for (const char *table : {"諸費用マスタ", "B_物件接道"})
        ok = ok &&
             exec(
                 db, QStringLiteral("INSERT INTO %1 (物件番号, 表示順) VALUES (?,?)").arg(QString::fromUtf8(table)),
                 [](sqlite3_stmt *st, int i) {
                     sqlite3_bind_int(st, 1, 1 + (i - 1) / 4);
                     sqlite3_bind_int(st, 2, (i - 1) % 4);
                 },
                 kProperties * 4);
    return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Every row and column of the statement read once; *rows the rows read.
double bare(const QString &sql, long *rows)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr);
    long cells = 0;
    *rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++*rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells += sqlite3_column_bytes16(st, c) > 0;
    }
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6 + double(cells) * 0;
}

// What the property list reads when it opens: its first rows in the list's order and the COUNT(*) it shows, which
// comes back in *count.
double bareFirstRows(const QString &select, const QString &order, long *count)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    const QString rows = select + QStringLiteral(" ORDER BY ") + order;
    sqlite3_prepare16_v2(db, rows.utf16(), -1, &st, nullptr);
    for (int r = 0; r < cPagedQuery::kFirstRows && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_value(st, c);
    sqlite3_finalize(st);
    const QString counting = QStringLiteral("SELECT COUNT(*) FROM (") + select + u')';
    sqlite3_prepare16_v2(db, counting.utf16(), -1, &st, nullptr);
    *count = sqlite3_step(st) == SQLITE_ROW ? long(sqlite3_column_int64(st, 0)) : -1;
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

// Lets the work a list leaves for later (the property grid's read of its whole order) run out of the clock.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 4 * cGridModel::kOrderDelayMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) {
        bool ok = false;
        kProperties = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || kProperties < 100)
            BenchSupport::SetUpFailed(QStringLiteral("usage: %1").arg(QStringLiteral("bench_AgentLists [properties]")));
    }
    gComputerName = QStringLiteral("BENCH");
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    AppContext::Init();
    // A program folder as an office's: the list's layout is stored there after its first fill.
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    if (!buildDatabase())
        return 1;
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 業者マスタ", kBrokers);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    std::printf("%d brokers, %d properties\n", kBrokers, kProperties);

    fAgentMastEx *w = cSingleWindow<fAgentMastEx>::Open();
    const QString moto = mAgentQuery::TabSelect(0) + mAgentQuery::OrderBy({}, {}, 1);
    cSQLStringX sql;
    sql.SetSourceIndex(0);
    sql.QueryClassOn(sql.SourceQuery(QStringLiteral("lst0")));
    const QString kyaku = sql.Query();

    QList<double> listGrid, listWait, listBare, bukkenGrid, bukkenBare;
    long bareBrokers = 0, bareProperties = 0;
    for (int i = 0; i < kRuns; ++i) {
        const cAgentListState &state = AgentListState();
        for (const bool pausesPass : {true, false}) {
            settle();
            Clock::SetPausesPass(pausesPass);
            QElapsedTimer t;
            t.start();
            w->DBQuery_Search_G(state.gGyosyaListSQL, state.gGyosyaSortItems, state.gGyosyaSortOrder);
            const double counted = double(t.nsecsElapsed()) / 1e6;
            w->GyosyaList_Get(state.gGyosyaListSQL);
            (pausesPass ? listGrid : listWait) << double(t.nsecsElapsed()) / 1e6;
            Clock::SetPausesPass(false);
            std::fprintf(stderr, "count %.1f fill %.1f%s\n", counted,
                         (pausesPass ? listGrid : listWait).last() - counted, pausesPass ? "" : " (with the pause)");
        }
        settle();
        listBare << bare(moto, &bareBrokers);

        QElapsedTimer t;
        t.start();
        QString base;
        w->RefreshBukkenList(1, QString(), base, QString(), QString());
        w->BukkenGrid(1)->viewport()->repaint();
        bukkenGrid << double(t.nsecsElapsed()) / 1e6;
        bukkenBare << bareFirstRows(kyaku, QStringLiteral("物件番号"), &bareProperties);
    }
    const long brokers = w->GyosyaList()->Rows() - 1, properties = long(w->BukkenGrid(1)->Rows() - 1);
    std::printf("rows: broker list %ld, property list %ld\n", brokers, properties);
    // The window listed what the bare queries read, the property list its first page of every property: the
    // figures compare the same rows.
    if (brokers != bareBrokers || bareBrokers == 0 || bareProperties != kProperties ||
        properties != std::min<long>(bareProperties, cPagedQuery::kFirstRows))
        BenchSupport::SetUpFailed(
            QStringLiteral("the window listed %1 brokers and %2 properties, the bare queries %3 and %4")
                .arg(brokers)
                .arg(properties)
                .arg(bareBrokers)
                .arg(bareProperties));
    // As the user starts them, every pause at its length: リセット pressed on the 元付業者 tab, then the 客付業者 tab
    // clicked (its broker list and its property list of every 通常 property), each to the end of its paint.
    auto *reset = w->findChild<QPushButton *>(QStringLiteral("pbReset"));
    auto *tabs = w->findChild<QTabBar *>(QStringLiteral("tabGyosya"));
    if (!reset || !tabs)
        BenchSupport::SetUpFailed(QStringLiteral("the broker master has no リセット button or kind tabs"));
    long kyakuBrokers = 0;
    bare(mAgentQuery::TabSelect(1) + mAgentQuery::OrderBy({}, {}, 2), &kyakuBrokers);
    QList<double> resetWait, tabWait;
    bool shownRight = true;
    for (int i = 0; i < kRuns; ++i) {
        settle();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(reset, Qt::LeftButton);
        w->GyosyaList()->viewport()->repaint();
        resetWait << double(t.nsecsElapsed()) / 1e6;
        shownRight = shownRight && w->GyosyaList()->Rows() - 1 == bareBrokers;
        settle();
        t.restart();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        w->BukkenGrid(1)->viewport()->repaint();
        tabWait << double(t.nsecsElapsed()) / 1e6;
        shownRight = shownRight && tabs->currentIndex() == 1 && w->GyosyaList()->Rows() - 1 == kyakuBrokers &&
                     w->BukkenGrid(1)->Rows() - 1 == std::min<long>(bareProperties, cPagedQuery::kFirstRows);
        settle();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    if (!shownRight || kyakuBrokers == 0)
        BenchSupport::SetUpFailed(
            QStringLiteral("リセット or the 客付業者 tab did not list what the bare queries read"));

    std::printf("%-36s %10s %10s %7s\n", "median of 7 runs", "window", "bare", "ratio");
    std::printf("%-36s %7.1f ms %7.1f ms %7.2f\n", "元付業者 list (query and fill)", median(listGrid), median(listBare),
                median(listGrid) / median(listBare));
    std::printf("%-36s %7.1f ms %7.1f ms %7.2f\n", "  the same with its 0.1 s pause", median(listWait),
                median(listBare), median(listWait) / median(listBare));
    std::printf("%-36s %7.1f ms %7.1f ms %7.2f\n", "客付業者 property list with 選択", median(bukkenGrid),
                median(bukkenBare), median(bukkenGrid) / median(bukkenBare));
    std::printf("%-36s %7.1f ms %7.1f ms %7.2f\n", "元付業者 list, リセット pressed", median(resetWait),
                median(listBare), median(resetWait) / median(listBare));
    std::printf("%-36s %7.1f ms %7.1f ms %7.2f\n", "客付業者 tab clicked, both lists", median(tabWait),
                median(bukkenBare), median(tabWait) / median(bukkenBare));
    w->close();
    return 0;
}
