// One change of the property master's 物件名 and 住所1 suggestion boxes over 100,000 properties: what the keystroke
// itself waits for (the list's query under its time budget, read to the end as the list fill does) and, where the
// budget stopped it, the whole query that fills the list once the typing has paused.
//   bench_AutoCompleteQuery     build the database in a temporary folder, print the median of 9 runs per text
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "property/EstFieldRules.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kRuns = 9;

void buildDatabase()
{
    BenchSupport::InsertRows(
        QStringLiteral(
            "INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 物件名フリガナ, 住所1) VALUES (?,0,?,?,?,?)"),
        kProperties, [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n % 20000);
            const QString reading = QStringLiteral("ｻﾝﾌﾟﾙ%1").arg(n % 20000);
            const QString address = QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 900);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, n % 5);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 4, reading.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 5, address.utf16(), -1, SQLITE_TRANSIENT);
        });
}

// Milliseconds of one read of the list (with the budget a keystroke gives it, or none), its rows and whether it
// ran to its end.
double runOnce(const QString &column, const QString &typed, int budgetMs, long &rows, bool &complete)
{
    QElapsedTimer t;
    t.start();
    const EstFieldRules::Suggestions s = EstFieldRules::ReadSuggestions(column, typed, budgetMs);
    rows = long(s.rows.size());
    complete = s.complete;
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSupport::TempHome home;
    buildDatabase();
    std::printf("%-10s %-20s %8s %14s %16s\n", "column", "typed", "rows", "keystroke ms", "after pause ms");
    struct Case
    {
        const char *column, *typed;
    };
    for (const Case &c : {Case{"物件名", ""}, Case{"物件名", "マンション1"}, Case{"物件名", "19999号"},
                          Case{"物件名", "100%"}, Case{"住所1", "千代田1"}, Case{"住所1", ""}}) {
        const QString column = QString::fromUtf8(c.column), typed = QString::fromUtf8(c.typed);
        long rows = 0;
        bool complete = true;
        const double key = BenchSupport::Median(
            kRuns, [&] { return runOnce(column, typed, EstFieldRules::kSuggestBudgetMs, rows, complete); });
        if (complete) {
            std::printf("%-10s %-20s %8ld %14.1f %16s\n", c.column, c.typed, rows, key, "-");
            continue;
        }
        const double paused = BenchSupport::Median(kRuns, [&] { return runOnce(column, typed, 0, rows, complete); });
        std::printf("%-10s %-20s %8ld %14.1f %16.1f\n", c.column, c.typed, rows, key, paused);
    }
    return 0;
}
