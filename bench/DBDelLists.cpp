// The data maintenance window's property list over 100,000 properties under the kind "全て" and the class "全て":
// the list's own path (the builder's query, the shown SELECT over it, the paged open, COUNT(*) and the first
// screen of 40 rows read cell by cell) against the bare "lst0" SELECT ordered by 物件番号, its first 40 rows and
// a COUNT(*) over it; and one refill of the property-name completion over them (the database's own pattern
// matching, bound) against SQLite's LIKE on the same statement. Five runs each, medians and their ratios.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "maintenance/cDBDelQuery.h"
#include "maintenance/mDBDelCompletion.h"
#include "maintenance/mDBDelList.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int kProperties = 100000;
constexpr int kRuns = 5;
constexpr int kScreen = 40;

// A set-up statement that fails leaves the database short of rows: the benchmark ends there.
void exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        BenchSupport::SetUpFailed(sql + QStringLiteral(": ") + QString::fromUtf8(err ? err : "?"));
}

void buildDatabase()
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    exec(db, QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                 "INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 価格, 土地面積, 沿線, "
                 "駅名, 登録日, 特色) SELECT i, 'K'||i, i%4, i%5, 'サンプルマンション'||i, '東京都千代田区'||(i%9), "
                 "30000000+i, 120.5, '東西線', '大手町', '24/05/01', '眺望良好' FROM n")
                 .arg(kProperties));
    for (int k = 0; k < 4; ++k) {
        exec(db, QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
        exec(db, QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
    }
    exec(db, QStringLiteral("COMMIT"));
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件接道", 4 * kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 諸費用マスタ", 4 * kProperties);
}

double ownPath(long &count)
{
    QElapsedTimer t;
    t.start();
    cDBDelQuery q(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
    q.LoadSortSettings(5);
    q.mSQLString.SetSourceIndex(5);
    const QList<mDBDelList::Column> columns =
        mDBDelList::PropertyColumns(QStringLiteral("沿線"), QStringLiteral("駅名"), 0, 0);
    QStringList extra;
    const std::unique_ptr<cPagedQuery> list =
        mDBDelList::PropertyList(q.KindQuery(5), columns, QStringLiteral("物件番号"), extra);
    list->Open();
    count = list->TotalCount();
    const int cols = int(list->Fields().size());
    long chars = 0;
    for (int r = 0; r < kScreen; ++r)
        for (int c = 0; c < cols; ++c)
            chars += cPagedQuery::DisplayText(list->Value(r, c)).size();
    (void)chars;
    return double(t.nsecsElapsed()) / 1e6;
}

double barePath(long &count)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = MainDb::Acquire()->Handle();
    const QString source = cDBDelQuery(QString()).mSQLString.SourceQuery(QStringLiteral("lst0"));
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, (source + QStringLiteral(" ORDER BY 物件番号 ASC")).utf16(), -1, &st, nullptr) !=
        SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    long chars = 0;
    for (int r = 0; r < kScreen && sqlite3_step(st) == SQLITE_ROW; ++r)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            chars += sqlite3_column_bytes16(st, c);
    sqlite3_finalize(st);
    (void)chars;
    sqlite3_prepare16_v2(db, (QStringLiteral("SELECT COUNT(*) FROM (") + source + QStringLiteral(")")).utf16(), -1, &st,
                         nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

double ownCompletion(long &items)
{
    QElapsedTimer t;
    t.start();
    items = long(mDBDelCompletion::PropertyNames(QStringLiteral("ン99")).size());
    return double(t.nsecsElapsed()) / 1e6;
}

double bareCompletion(long &items)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = MainDb::Acquire()->Handle();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare16_v2(db,
                         QStringLiteral("SELECT DISTINCT 物件名,物件名フリガナ FROM B_物件 WHERE 物件名 LIKE ? "
                                        "ORDER BY 物件名")
                             .utf16(),
                         -1, &st, nullptr);
    const QString pattern = QStringLiteral("%ン99%");
    sqlite3_bind_text16(st, 1, pattern.utf16(), -1, SQLITE_TRANSIENT);
    items = 1;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++items;
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    QCoreApplication app(argc, argv);
    AppContext::Init();
    buildDatabase();
    std::vector<double> own, bare;
    long ownCount = 0, bareCount = 0;
    ownPath(ownCount); // both warm the page cache once
    barePath(bareCount);
    for (int i = 0; i < kRuns; ++i) {
        own.push_back(ownPath(ownCount));
        bare.push_back(barePath(bareCount));
    }
    if (ownCount != kProperties || bareCount != kProperties) {
        std::fprintf(stderr, "failed: the lists counted %ld and %ld of %d properties\n", ownCount, bareCount,
                     kProperties);
        return 1;
    }
    std::vector<double> ownC, bareC;
    long ownItems = 0, bareItems = 0;
    ownCompletion(ownItems);
    bareCompletion(bareItems);
    for (int i = 0; i < kRuns; ++i) {
        ownC.push_back(ownCompletion(ownItems));
        bareC.push_back(bareCompletion(bareItems));
    }
    // Both lists hold the blank first entry; past it the refill must find the rows the bare LIKE finds.
    if (bareItems <= 1 || ownItems != bareItems) {
        std::fprintf(stderr, "failed: the completions found %ld and %ld items\n", ownItems, bareItems);
        return 1;
    }
    const double oc = median(ownC), bc = median(bareC);
    const double o = median(own), b = median(bare);
    std::printf("rows %ld / %ld\nlist (query, count, first screen) %.1f ms\nbare lst0 + COUNT(*) %.1f ms\nratio %.2f "
                "(goal 1.3)\n",
                ownCount, bareCount, o, b, b > 0 ? o / b : 0.0);
    std::printf("completion items %ld / %ld\ncompletion refill %.1f ms\nbare LIKE %.1f ms\nratio %.2f (goal 1.5)\n",
                ownItems, bareItems, oc, bc, bc > 0 ? oc / bc : 0.0);
    return 0;
}
