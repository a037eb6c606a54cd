// The data maintenance window's bulk delete of 10,000 properties, each with 4 road rows, 4 cost rows, 2 image
// rows, 1 price-history row and a building link: the run itself (one unit per property in its own savepoint,
// the groups committed after a second of work, history rows, building stamps and the file steps after the
// commit) against the same DELETE statements run directly in one transaction. Three runs each on a fresh copy of
// the database, medians and their ratio.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"
#include "maintenance/cDBDelRun.h"
#include "maintenance/mDBDelBulk.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <vector>

namespace {
// Not a constant, because main may replace it from the command line before the database is built.
// The expected row counts and the key list are computed from it, so a smaller run stays
// consistent.
int kProperties = 10000;
constexpr int kRuns = 3;

// Abort always answers false, so the run is never asked to stop early and ownRun can insist that
// every property was deleted.
struct NoProgress : IDBDelProgress
{
    void OpenWindow(const QString &, qint32, const QString &) override {}
    void ShowWindow(qint32) override {}
    bool Abort() const override { return false; }
    void CloseWindow() override {}
};

// A set-up statement that fails leaves the database short of rows: the benchmark ends there.
void exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        BenchSupport::SetUpFailed(sql + QStringLiteral(": ") + QString::fromUtf8(err ? err : "?"));
}

// Fills the tables in one transaction and counts the rows only after COMMIT, so a short table
// shows up here and not as a fast run later.
void buildDatabase()
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    // The recursive query yields 1 to kProperties, which become the property numbers. keys()
    // relies on that unbroken range.
    exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                            "INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名) SELECT i, 1, i%5, 'B'||i FROM n")
                 .arg(kProperties));
    for (int k = 0; k < 4; ++k) {
        exec(db, QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
        exec(db, QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
    }
    for (int k = 1; k <= 2; ++k)
        exec(db, QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) "
                                "SELECT 物件番号, 2, %1, 0, 0 FROM B_物件")
                     .arg(k));
    exec(db, QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) SELECT 物件番号, 2, 1000 FROM B_物件"));
    exec(db, QStringLiteral(
                 "INSERT INTO 棟マスタ (棟番号, 棟情報更新) SELECT 物件番号, 0 FROM B_物件 WHERE 物件番号 <= 100"));
    // Spreads the properties over buildings 1 to 100: property 99 goes to building 100, property
    // 100 to building 1. With 10,000 properties each building holds 100.
    exec(db, QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) SELECT 1 + 物件番号 % 100, 物件番号 FROM B_物件"));
    exec(db, QStringLiteral("COMMIT"));
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件接道", 4 * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 諸費用マスタ", 4 * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 画像マスタ", 2 * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 価格履歴マスタ", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 棟物件", kProperties);
}

QList<qint32> keys()
{
    QList<qint32> k;
    for (qint32 i = 1; i <= kProperties; ++i)
        k << i;
    return k;
}

// Returns milliseconds. The clock also covers building the key list and looking up which
// properties have files, since both are part of the work a bulk delete needs.
double ownRun()
{
    NoProgress p;
    QElapsedTimer t;
    t.start();
    cDBDelRun run(p, QStringLiteral("物件一括削除"), QString(), QString(), QString());
    // Looked up once and shared by both callbacks, which hold it by reference, so it must outlive
    // the call to Run.
    const QSet<qint32> withFiles = mDBDelBulk::PropertiesWithFiles(cImageObject::Program());
    const cDBDelRun::Outcome out = run.Run(
        keys(),
        [&withFiles](const cDatabase &db, qint32 n) {
            mDBDelBulk::DeleteBukken(db, n, cImageObject::Program(), &withFiles);
        },
        {},
        [&withFiles](const cDatabase &db, const QList<qint32> &set) {
            mDBDelBulk::DeleteBukkenSet(db, set, cImageObject::Program(), &withFiles);
        });
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // A run that deleted fewer properties would look faster than it is, so the benchmark ends
    // instead of recording the time.
    if (out.done != kProperties) {
        std::fprintf(stderr, "failed: the run deleted %d of %d properties\n", out.done, kProperties);
        std::exit(1);
    }
    return ms;
}

// The bare statements write no history and touch no building stamps, so the ratio shows what those
// extras cost.
double bareRun()
{
    QElapsedTimer t;
    t.start();
    cDatabase db(MainDb::Acquire());
    cTransaction tx(db);
    // The dependent rows go first and the property itself last. Each property takes six
    // statements, so 10,000 properties mean 60,000 executions.
    const char *const sql[] = {"DELETE FROM B_物件接道 WHERE 物件番号=?", "DELETE FROM 諸費用マスタ WHERE 物件番号=?",
                               "DELETE FROM 画像マスタ WHERE 物件番号=?", "DELETE FROM 価格履歴マスタ WHERE 物件No=?",
                               "DELETE FROM 棟物件 WHERE 物件番号=?",     "DELETE FROM B_物件 WHERE 物件番号=?"};
    for (qint32 n : keys())
        for (const char *s : sql)
            db.Execute(QString::fromUtf8(s), {n});
    tx.Commit();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // Counted after the clock has been read, so the check does not add to the time.
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", 0);
    return ms;
}

// Takes a copy, so sorting leaves the caller's list in run order. Three values give index 1, the
// middle one; an empty list is not allowed.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    // atoi gives 0 for text that is no number, and max turns that or a negative value into 1.
    if (argc > 1)
        kProperties = std::max(1, std::atoi(argv[1])); // a smaller run, to look into
    QTemporaryDir temp;
    // Set before AppContext::Init, so that start-up already finds the temporary folder in the
    // variable.
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    QCoreApplication app(argc, argv);
    AppContext::Init();
    buildDatabase();
    const QString fresh = temp.path() + QStringLiteral("/fresh.db");
    mDbFile::CopyDatabase(*MainDb::Acquire(), fresh);
    std::vector<double> own, bare;
    for (int i = 0; i < kRuns; ++i) {
        // Both ways empty the tables, so the full database is put back before each of them,
        // outside their clocks.
        mDbFile::CopyInto(*MainDb::Acquire(), fresh);
        own.push_back(ownRun());
        mDbFile::CopyInto(*MainDb::Acquire(), fresh);
        bare.push_back(bareRun());
    }
    const double o = median(own), b = median(bare);
    std::printf("bulk delete of %d properties: run %.1f ms, direct DELETEs %.1f ms, ratio %.2f (goal 2)\n", kProperties,
                o, b, o / b);
    return 0;
}
