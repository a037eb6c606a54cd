// One refill of the building master's 管理会社 suggestion list over 100,000 properties with 5,000 distinct companies:
// the query each change of the box runs ("*" + typed + "*" through JETLIKE, the text bound), read to its end as the
// list fill does, against the same SELECT DISTINCT ... ORDER BY written with SQLite's built-in LIKE.
//   bench_TouSuggestions     build the database in a temporary folder, print the median of 9 runs per text
#include "buildings/TouInputs.h"
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kCompanies = 5000;
constexpr int kRuns = 9;

void buildDatabase()
{
    BenchSupport::InsertRows(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 管理会社) VALUES (?,0,?,?)"),
                             kProperties, [](sqlite3_stmt *st, int n) {
                                 const QString company = QStringLiteral("第%1管理サービス").arg(n % kCompanies);
                                 sqlite3_bind_int(st, 1, n);
                                 sqlite3_bind_int(st, 2, n % 5);
                                 sqlite3_bind_text16(st, 3, company.utf16(), -1, SQLITE_TRANSIENT);
                             });
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
}

// Milliseconds of one query read to its end, and the entries it gave.
double runOnce(const QString &sql, const QVariantList &params, long &rows)
{
    QElapsedTimer t;
    t.start();
    cDatabase db(MainDb::Acquire());
    cRecordset rs = db.OpenRecordset(sql, params);
    rows = 0;
    for (; !rs.Eof(); rs.MoveNext())
        rows += !rs.Text(rs.FieldName(0)).isEmpty();
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSupport::TempHome home;
    buildDatabase();
    std::printf("%-8s %10s %12s %12s %8s\n", "typed", "rows", "JETLIKE ms", "LIKE ms", "ratio");
    for (const char *typed : {"1", "管", "99", "第4999"}) {
        const QString t = QString::fromUtf8(typed);
        const EstFieldRules::ListQuery q = TouInputs::SuggestionQuery(QStringLiteral("lvwKanri"), t);
        const QString plain =
            QStringLiteral("SELECT DISTINCT 管理会社 FROM B_物件 WHERE 管理会社 LIKE ? ORDER BY 管理会社");
        long rows = 0, plainRows = 0;
        const double jet = BenchSupport::Median(kRuns, [&] { return runOnce(q.sql, q.params, rows); });
        const double like = BenchSupport::Median(
            kRuns, [&] { return runOnce(plain, {QLatin1Char('%') + t + QLatin1Char('%')}, plainRows); });
        std::printf("%-8s %10ld %12.1f %12.1f %8.2f%s\n", typed, rows, jet, like, jet / like,
                    rows == plainRows ? "" : "  (rows differ)");
    }
    return 0;
}
