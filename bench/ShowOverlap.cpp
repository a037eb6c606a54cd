// The duplicate check window over 100,000 properties of one kind, keys 価格 and 住所1: ShowOverlap as the property
// master runs it (the panel's reload, the condition from the scratch row, the list with its count, the per-class
// counts), against the same list SELECT stepped through the rows the list shows first, its COUNT(*) and the same
// GROUP BY, written by hand in SQLite.
//   bench_ShowOverlap        build the database, time each case 5 times, print medians and the ratio
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/mOverlapQuery.h"
#include "property/windows/fEstOverlap.h"
#include "support/BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <array>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
// The kind is also written as a plain 2 in the 重複処理マスタ row and in the condition of bare, so a
// change here has to be made there as well.
constexpr int kKind = 2;
// An odd number, so the median is a measured run. The printed label names the 5 as text.
constexpr int kRuns = 5;

void buildDatabase()
{
    BenchSupport::InsertRows(
        QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 住所1, 価格, 特選コード, 特色コード) "
                       "VALUES (?,?,?,?,?,?,?,?)"),
        kProperties, [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプル土地%1").arg(n);
            // One address in three holds the compared text.
            const QString address = n % 3 == 0 ? QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 9 + 1)
                                               : QStringLiteral("東京都港区芝%1丁目").arg(n % 9 + 1);
            const QString zeros(200, QLatin1Char('0'));
            sqlite3_bind_int(st, 1, n);
            // The class changes every seven numbers and goes round 0 to 3: n = 7 gives 1, n = 27
            // gives 3, n = 28 gives 0 again.
            sqlite3_bind_int(st, 2, (n / 7) % 4);
            sqlite3_bind_int(st, 3, kKind);
            sqlite3_bind_text16(st, 4, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 5, address.utf16(), -1, SQLITE_TRANSIENT);
            // A hundred prices, shuffled over the numbers.
            sqlite3_bind_double(st, 6, 1000.0 + double((n * 7919L) % 100));
            sqlite3_bind_text16(st, 7, zeros.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 8, zeros.utf16(), -1, SQLITE_TRANSIENT);
        });
    // Four road rows per property. Counting from 1, rows 1 to 4 go to property 1 with orders 0 to
    // 3, and row 5 starts property 2 at order 0.
    BenchSupport::InsertRows(QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), kProperties * 4,
                             [](sqlite3_stmt *st, int n) {
                                 sqlite3_bind_int(st, 1, (n - 1) / 4 + 1);
                                 sqlite3_bind_int(st, 2, (n - 1) % 4);
                             });
    // Four cost rows per property, numbered the same way, with an empty name and the amount -1.
    BenchSupport::InsertRows(
        QStringLiteral(
            "INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, ?, '', -1, '円')"),
        kProperties * 4, [](sqlite3_stmt *st, int n) {
            sqlite3_bind_int(st, 1, (n - 1) / 4 + 1);
            sqlite3_bind_int(st, 2, (n - 1) % 4);
        });
    cDatabase db(MainDb::Acquire());
    // Names the two columns to compare for this kind, the same two that the condition in bare
    // tests by hand.
    db.Execute(QStringLiteral("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (2, 2, '価格|住所1')"));
    // Run after all the inserts, so that the statistics the query planner uses describe the full
    // tables.
    if (sqlite3_exec(MainDb::Acquire()->Handle(), "ANALYZE", nullptr, nullptr, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("ANALYZE: ") +
                                  QString::fromUtf8(sqlite3_errmsg(MainDb::Acquire()->Handle())));
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
}

// The property under edit, as the master writes it: a new property at 1050 in 千代田.
void writeScratchRow()
{
    // Temp tables belong to one connection, so the scratch row has to be written through the
    // connection from which the window will read it.
    cDatabase db(MainDb::Acquire());
    cEstDuplicateHandOff::PrepareScratchSideTables(db);
    // Price 1050 belongs to numbers ending in 50, since 50 * 7919 = 395950 leaves 50 after % 100.
    // The address text needs a multiple of 3 as well, which leaves 150, 450, 750 and so on, over
    // all classes.
    db.Execute(
        QStringLiteral("INSERT INTO temp.重複チェックリスト (物件番号, 種別, 価格, 住所1) VALUES (0, ?, 1050, ?)"),
        {kKind, QStringLiteral("千代田")});
    // Gives the scratch property the same four road and cost rows, orders 0 to 3, as each stored
    // property has.
    for (int i = 0; i < 4; ++i) {
        db.Execute(QStringLiteral("INSERT INTO temp.重複チェック接道 (物件番号, 表示順) VALUES (0, ?)"), {i});
        db.Execute(QStringLiteral("INSERT INTO temp.重複チェック諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) "
                                  "VALUES (0, ?, '', -1)"),
                   {i});
    }
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(QList<double> v)
{
    // Sorts its own copy, so the caller's list keeps its order. Five values give index 2, the
    // third smallest; the list must not be empty.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void bindCondition(sqlite3_stmt *st)
{
    // The values follow the order of the two question marks in the condition of bare, price first.
    // All three statements there share that condition and so this binding.
    const QString like = QStringLiteral("%千代田%");
    sqlite3_bind_double(st, 1, 1050.0);
    sqlite3_bind_text16(st, 2, like.utf16(), -1, SQLITE_TRANSIENT);
}

// By hand: the list stepped through its first rows, its COUNT(*), and the grouped counts.
double bare(long &listed, std::array<long, 4> &perClass)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    // The list's own source query, fetched before the clock starts, so that both sides read the
    // same joined tables and building this text is not counted.
    const QString base = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    const QString where = QStringLiteral(" WHERE 価格=? AND 住所1 LIKE ? ESCAPE '\\' AND 種別=2");
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    // Only class 0, in number order: these are the rows whose count is later held against pnCount.
    const QString list = base + where + QStringLiteral(" AND 物件分類=0 ORDER BY 物件番号 ASC");
    if (sqlite3_prepare16_v2(db, list.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    bindCondition(st);
    // Stops at the number of rows the list fetches first. The limit is tested before the step, so
    // no further row is computed. Each column is touched so that reading it is part of the work.
    for (int r = 0; r < cPagedQuery::kFirstRows && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_value(st, c);
    sqlite3_finalize(st);
    // Counts the whole list, beyond the rows stepped above. A COUNT(*) without GROUP BY returns
    // exactly one row, so a single step is enough.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM (") + base + where + QStringLiteral(" AND 物件分類=0)");
    if (sqlite3_prepare16_v2(db, count.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    bindCondition(st);
    sqlite3_step(st);
    listed = long(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    // Keeps the source query from its "FROM((" onwards and puts a new column list in front, so
    // this relies on that exact text in what SourceQuery returns. There is no class filter here,
    // as every class is counted.
    const QString grouped = QStringLiteral("SELECT 物件分類,COUNT(*) AS サマリ ") + base.mid(base.indexOf(u"FROM((")) +
                            where + QStringLiteral(" GROUP BY 物件分類");
    if (sqlite3_prepare16_v2(db, grouped.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    bindCondition(st);
    // A class without a match gives no group at all, so its count has to be zero beforehand.
    perClass = {};
    // Classes outside 0 to 3 are passed over, which keeps the index inside the array.
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const int k = sqlite3_column_int(st, 0); k >= 0 && k <= 3)
            perClass[std::size_t(k)] = long(sqlite3_column_int64(st, 1));
    sqlite3_finalize(st);
    return ms(t);
}
} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so this has to come first. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::TempHome home;
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    QElapsedTimer t;
    t.start();
    buildDatabase();
    // Comes after the build and its row check, and before the window exists, so the first
    // ShowOverlap already finds the property to compare.
    writeScratchRow();
    std::printf("database of %d properties of one kind built in %.1f s\n", kProperties, double(t.elapsed()) / 1000);

    fEstOverlap w;
    w.SetSyubetu(kKind);
    QList<double> window, byHand;
    QString shown, counts;
    long listed = 0;
    std::array<long, 4> grouped{};
    // Window and hand-written queries take turns, so a slow spell of the machine falls on both.
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer s;
        s.start();
        w.ShowOverlap();
        // Handles the events ShowOverlap has left waiting, so that their cost is inside the timed
        // stretch.
        QCoreApplication::processEvents();
        window << ms(s);
        // Both labels are looked up by object name, and findChild returns null for a name it does
        // not find, so these names must match the window's.
        shown = w.findChild<QLabel *>(QStringLiteral("pnCount"))->text();
        counts = w.findChild<QLabel *>(QStringLiteral("StatusText"))->text();
        byHand << bare(listed, grouped);
        // The window must list what the same query by hand lists, or the two timed different work.
        if (listed == 0)
            BenchSupport::SetUpFailed(QStringLiteral("no duplicate found by hand, so nothing was compared"));
        if (shown != QString::number(listed) + QStringLiteral("件"))
            BenchSupport::SetUpFailed(QStringLiteral("pnCount shows %1, by hand %2").arg(shown).arg(listed));
        // The expected text comes from CountsText too, so a difference here lies in the counts and
        // not in a second copy of the wording.
        if (counts != mOverlapQuery::CountsText(grouped))
            BenchSupport::SetUpFailed(
                QStringLiteral("the status shows %1, by hand %2").arg(counts, mOverlapQuery::CountsText(grouped)));
    }
    std::printf("%-34s %9.1f ms\n", "ShowOverlap (median of 5)", median(window));
    std::printf("%-34s %9.1f ms\n", "SELECT, COUNT, GROUP BY by hand", median(byHand));
    // The ratio of the two medians, not the median of the ratios per run; above 1 the window is
    // the slower side.
    std::printf("%-34s %9.2f\n", "ratio", median(window) / median(byHand));
    // The byte arrays made by toUtf8 last until the end of this statement, so their pointers hold
    // during the call.
    std::printf("pnCount: %s (by hand %ld)\n%s\n", shown.toUtf8().constData(), listed, counts.toUtf8().constData());
    return 0;
}
