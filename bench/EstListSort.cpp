// The property master's list of 100,000 properties of one kind: the fill (the list query through the window's
// query set, the count in pnCount) and the re-sort by 価格 from a header click, for both base SELECTs (lst0 with
// its cost and road joins, lgt0 with the broker joins only), against the bare SELECT ... ORDER BY stepped through
// the rows the list shows first (the sort of the whole result comes before its first row).
// The database is an office's: besides the properties, 3,000 brokers named by them and a building for every tenth
// property with its members, and only the statistics the program keeps itself. Beside each ratio the whole wait:
// until the list has read its whole order, pnCount shows its count and the window takes input again.
//   bench_EstListSort [properties] [spread]   build the database (100,000 of one kind; spread: over 5 kinds x 4
//                                             classes), time each case 9 times, print medians and ratios
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "property/windows/cEstList.h"
#include "property/windows/fEstMastEx.h"
#include "support/BenchSupport.h"
#include "support/SettleWatch.h"
#include "ui/cGridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
int kProperties = 100000;
bool kSpread = false;
constexpr int kKind = 2;
constexpr int kRuns = 9;
constexpr int kBrokers = 3000;
// The properties the list of kind 2 and class 0 shows.
long Shown()
{
    return kSpread ? kProperties / 20 : kProperties;
}

void exec(sqlite3 *db, const QString &sql, const std::function<void(sqlite3_stmt *, int)> &bind, int rows)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr);
    for (int n = 1; n <= rows; ++n) {
        bind(st, n);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void buildDatabase()
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    exec(
        db,
        QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 住所1, 価格, 土地面積, 特選コード, "
                       "特色コード, 元付業者No, 客付業者No) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
        [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプル土地%1").arg(n);
            const QString address = QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 9 + 1);
            const QString zeros(200, QLatin1Char('0'));
            sqlite3_bind_int(st, 1, n);
            // Spread: kind and class of every twentieth property those of the list, n % 20 == 0.
            sqlite3_bind_int(st, 2, kSpread ? n % 4 : 0);
            sqlite3_bind_int(st, 3,
                             kSpread ? (n % 20 == 0 ? kKind : (n % 5 == kKind ? (kKind + 1) % 5 : n % 5)) : kKind);
            sqlite3_bind_text16(st, 4, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 5, address.utf16(), -1, SQLITE_TRANSIENT);
            // Prices in a shuffled order, so the sort has work to do.
            sqlite3_bind_double(st, 6, 1000.0 + double((n * 7919L) % kProperties));
            sqlite3_bind_double(st, 7, 120.5);
            sqlite3_bind_text16(st, 8, zeros.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 9, zeros.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 10, 1 + n % kBrokers);
            sqlite3_bind_int(st, 11, 1 + (n * 7) % kBrokers);
        },
        kProperties);
    // The four road and four cost rows of every property, which lst0 joins.
    exec(
        db, QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"),
        [](sqlite3_stmt *st, int n) {
            sqlite3_bind_int(st, 1, (n - 1) / 4 + 1);
            sqlite3_bind_int(st, 2, (n - 1) % 4);
        },
        kProperties * 4);
    exec(
        db,
        QStringLiteral(
            "INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
        [](sqlite3_stmt *st, int n) {
            sqlite3_bind_int(st, 1, (n - 1) / 4 + 1);
            sqlite3_bind_int(st, 2, (n - 1) % 4);
        },
        kProperties * 4);
    exec(
        db, QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, 1, ?)"),
        [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("株式会社サンプル%1").arg(n);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_text16(st, 2, name.utf16(), -1, SQLITE_TRANSIENT);
        },
        kBrokers);
    // A building for every tenth property, its members that property and the four after it.
    exec(
        db, QStringLiteral("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名) VALUES (?, ?, ?)"),
        [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプル棟%1").arg(n);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, kKind);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
        },
        kProperties / 10);
    exec(
        db, QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"),
        [](sqlite3_stmt *st, int n) {
            sqlite3_bind_int(st, 1, (n - 1) / 5 + 1);
            sqlite3_bind_int(st, 2, ((n - 1) / 5) * 10 + (n - 1) % 5 + 1);
        },
        kProperties / 2);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bare statement: prepared, stepped through the rows the list shows first, plus the COUNT(*) it shows.
double bare(const QString &base, const QString &order)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    sqlite3_stmt *st = nullptr;
    QElapsedTimer t;
    t.start();
    const QString sql = base + QStringLiteral(" WHERE 種別=2 AND 物件分類=0 ORDER BY ") + order;
    // Every statement must run: a bare figure of a failed statement would be no figure.
    const auto prepared = [&](const QString &text) {
        if (sqlite3_prepare16_v2(db, text.utf16(), -1, &st, nullptr) != SQLITE_OK)
            BenchSupport::SetUpFailed(text + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db)));
    };
    prepared(sql);
    for (int r = 0; r < cPagedQuery::kFirstRows && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_value(st, c);
    sqlite3_finalize(st);
    // The count as SQL written by hand counts it: over the properties, whose joins each match one row at most.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 種別=2 AND 物件分類=0");
    prepared(count);
    if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int64(st, 0) != Shown())
        BenchSupport::SetUpFailed(QStringLiteral("the bare count is not %1").arg(Shown()));
    sqlite3_finalize(st);
    return ms(t);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == u"spread")
            kSpread = true;
        else if (a.toInt() >= 100)
            kProperties = a.toInt();
        else
            BenchSupport::SetUpFailed(QStringLiteral("usage: bench_EstListSort [properties] [spread]"));
    }
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    AppContext::Init();
    gComputerName = QStringLiteral("BENCH");
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    QElapsedTimer t;
    t.start();
    buildDatabase();
    // What the figures claim is what was built: every property with its four road and four cost rows.
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件接道", 4L * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 諸費用マスタ", 4L * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 業者マスタ", kBrokers);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 棟物件", kProperties / 2);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件 WHERE 種別=2 AND 物件分類=0", Shown());
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'sqlite_stat%'", 0);
    std::printf("database of %d properties %s (%ld listed), %d brokers, %d buildings of 5 members, no statistics, "
                "built in %.1f s\n",
                kProperties, kSpread ? "over 5 kinds x 4 classes" : "of one kind", Shown(), kBrokers, kProperties / 10,
                double(t.elapsed()) / 1000);

    std::printf("%-10s %-22s %12s %12s %8s %12s %10s\n", "base", "median of 9 runs", "list", "bare", "ratio",
                "whole wait", "hold");
    for (const char *base : {"lst0", "lgt0"}) {
        gExpensesRoadMode = base[1] == 's' ? 0 : 1;
        gCurrentSyubetu = kKind;
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        if (!w) {
            std::printf("the window did not open\n");
            return 1;
        }
        cGridView *grid = w->Widgets().As<cGridView>(QStringLiteral("VSFlexGrid1"));
        // The list pane as large as it goes (the window opens on its detail pane), so the list paints its rows.
        if (auto *larger = w->findChild<QAbstractButton *>(QStringLiteral("pbSizeButton(2)"))) {
            QTest::mouseClick(larger, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        const QString select = cSQLStringX().SourceQuery(QString::fromLatin1(base));
        QList<double> fill, sort, bareFill, bareSort, fillWhole, sortWhole, fillHold, sortHold;
        QString shown;
        // The call, then the events until the list has read its whole order and nothing holds the window.
        const auto timed = [&](const std::function<void()> &call, QList<double> &first, QList<double> &whole,
                               QList<double> &hold) {
            QElapsedTimer f;
            f.start();
            BenchSupport::SettleWatch settle(f);
            // The whole wait lasts until pnCount shows the count too.
            auto *count = w->Widgets().As<QLabel>(QStringLiteral("pnCount"));
            double counted = -1;
            const auto seeCount = [&] {
                if (counted < 0 && !count->text().isEmpty())
                    counted = ms(f);
            };
            call();
            seeCount();
            QCoreApplication::processEvents();
            settle.Painted(w, ms(f));
            seeCount();
            while (!settle.Settled() && f.elapsed() < 60000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                seeCount();
            }
            if (!settle.Settled() || counted < 0)
                BenchSupport::SetUpFailed(QStringLiteral("the list did not settle"));
            first << settle.Paint();
            whole << std::max(settle.Whole(), counted);
            hold << settle.LongestHold();
        };
        for (int i = 0; i < kRuns; ++i) {
            // The list as the refresh fills it: ordered by 物件番号.
            w->List().pbReset_Click();
            timed([&] { w->DBQuery_Search(w->MakeQuery(), false, false); }, fill, fillWhole, fillHold);
            shown = w->Widgets().As<QLabel>(QStringLiteral("pnCount"))->text();
            const int price = grid->ColIndex(QStringLiteral("価格"));
            timed([&] { w->List().SortByColumn(price); }, sort, sortWhole, sortHold);
            // The list shows the kind's cheapest property first, as the sort asked.
            const QVariant firstPrice =
                grid->GridModel()->Cell(0, grid->GridModel()->ColumnOfKey(QStringLiteral("価格")));
            if (firstPrice.toDouble() != 1000.0 && !kSpread)
                BenchSupport::SetUpFailed(QStringLiteral("the re-sorted list starts at %1").arg(firstPrice.toString()));
            bareFill << bare(select, QStringLiteral("物件番号 ASC"));
            bareSort << bare(select, QStringLiteral("価格 ASC,物件番号 ASC"));
        }
        std::printf("%-10s %-22s %9.1f ms %9.1f ms %8.2f %9.0f ms %7.0f ms\n", base, "listed", median(fill),
                    median(bareFill), median(fill) / median(bareFill), median(fillWhole), median(fillHold));
        std::printf("%-10s %-22s %9.1f ms %9.1f ms %8.2f %9.0f ms %7.0f ms\n", base, "re-sorted by 価格", median(sort),
                    median(bareSort), median(sort) / median(bareSort), median(sortWhole), median(sortHold));
        std::printf("%-10s pnCount: %s\n", base, shown.toUtf8().constData());
        // The list timed is the whole kind, as its count says.
        if (QString(shown).remove(u' ') != QStringLiteral("%1件").arg(Shown()))
            BenchSupport::SetUpFailed(QStringLiteral("the list shows %1, not %2 properties").arg(shown).arg(Shown()));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    return 0;
}
