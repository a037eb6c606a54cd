// Inserts 100,000 properties with their four road rows and four cost rows in one transaction, through the data
// layer (statements, then record sets) and through the sqlite3 C API with reused prepared statements; three runs of
// each, one after the other, and prints the medians.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
const int kProperties = 100000;
constexpr int kRuns = 3;

// The Execute loop and the C API loop share these three statements, so they run identical SQL. The
// column order must match the value lists in MakeRow, as the parameters are bound by position.
const QString kProperty = QStringLiteral(
    "INSERT INTO B_物件 (物件番号, 物件分類, HP公開, 種別, 物件名, 住所1, 価格, 土地面積, 建物面積, 登録日, 編集日) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?)");
const QString kRoad = QStringLiteral(
    "INSERT INTO B_物件接道 (物件番号, 表示順, 方向, 幅員, 種別, 位置指定, 接面) VALUES (?,?,?,?,?,?,?)");
const QString kCost =
    QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?,?,?,?,?)");

// The values of one property and its dependent rows, each list in the parameter order of its
// INSERT statement.
struct Row
{
    QVariantList property;
    QVariantList road[4];
    QVariantList cost[4];
};

// The values depend on n alone, so all three ways store the same data. Each way calls this inside
// its clock, so the cost of making a row weighs on all of them equally. Bind knows only the int,
// double and QString values used here.
Row MakeRow(int n)
{
    Row r;
    // The day runs from 01 to 28, which is valid in any month: n = 27 gives 28, and n = 28 starts
    // again at 01.
    const QString stamp = QStringLiteral("2024/05/%1 10:00:00").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
    r.property = {n,
                  1 + n % 4,
                  (n % 2) ? -1 : 0,
                  n % 7,
                  QStringLiteral("サンプルマンション%1号棟").arg(n),
                  QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 9 + 1),
                  double(30000000 + n),
                  120.5,
                  98.25,
                  stamp,
                  stamp};
    for (int i = 0; i < 4; ++i) {
        r.road[i] = {n, i, QStringLiteral("南"), 4.0 + i, QStringLiteral("公道"), QString(), 6.5};
        // The amounts for i = 0 to 3 are 0, 10000, 20000 and -1.
        r.cost[i] = {n, i, QStringLiteral("諸費用%1").arg(i), i == 3 ? -1.0 : 10000.0 * i, QStringLiteral("円")};
    }
    return r;
}

// The tables the runs fill, emptied before each run.
void EmptyTables(cDatabase &db)
{
    db.Execute(QStringLiteral("DELETE FROM B_物件"));
    db.Execute(QStringLiteral("DELETE FROM B_物件接道"));
    db.Execute(QStringLiteral("DELETE FROM 諸費用マスタ"));
}

// Returns seconds. Opening the database and emptying the tables come before the clock starts; the
// commit falls inside it, because writing the transaction out is part of the cost.
double ThroughLayer()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    EmptyTables(db);
    QElapsedTimer t;
    t.start();
    cTransaction tx(db);
    for (int n = 1; n <= kProperties; ++n) {
        const Row r = MakeRow(n);
        db.Execute(kProperty, r.property);
        for (const auto &v : r.road)
            db.Execute(kRoad, v);
        for (const auto &v : r.cost)
            db.Execute(kCost, v);
    }
    tx.Commit();
    return double(t.nsecsElapsed()) / 1e9;
}

// The same rows the way a save writes them: AddNew, a value per field, Update.
double ThroughRecordsets()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    EmptyTables(db);
    // These names must stand in the same order as the values in MakeRow, because add pairs the two
    // lists by index. A column added to one has to be added to the other at the same place.
    const QStringList propertyFields = {
        QStringLiteral("物件番号"), QStringLiteral("物件分類"), QStringLiteral("HP公開"), QStringLiteral("種別"),
        QStringLiteral("物件名"),   QStringLiteral("住所1"),    QStringLiteral("価格"),   QStringLiteral("土地面積"),
        QStringLiteral("建物面積"), QStringLiteral("登録日"),   QStringLiteral("編集日")};
    const QStringList roadFields = {QStringLiteral("物件番号"), QStringLiteral("表示順"), QStringLiteral("方向"),
                                    QStringLiteral("幅員"),     QStringLiteral("種別"),   QStringLiteral("位置指定"),
                                    QStringLiteral("接面")};
    const QStringList costFields = {QStringLiteral("物件番号"), QStringLiteral("表示順"), QStringLiteral("諸費用名"),
                                    QStringLiteral("諸費用額"), QStringLiteral("単位")};
    QElapsedTimer t;
    t.start();
    cTransaction tx(db);
    // Each record set is opened once and reused for all rows, so the opening is timed but hardly
    // counts against 100,000 properties.
    cRecordset property = db.OpenRecordset(QStringLiteral("B_物件"));
    cRecordset road = db.OpenRecordset(QStringLiteral("B_物件接道"));
    cRecordset cost = db.OpenRecordset(QStringLiteral("諸費用マスタ"));
    auto add = [](cRecordset &rs, const QStringList &fields, const QVariantList &values) {
        rs.AddNew();
        for (int i = 0; i < fields.size(); ++i)
            rs.SetField(fields[i], values[i]);
        rs.Update();
    };
    for (int n = 1; n <= kProperties; ++n) {
        const Row r = MakeRow(n);
        add(property, propertyFields, r.property);
        for (const auto &v : r.road)
            add(road, roadFields, v);
        for (const auto &v : r.cost)
            add(cost, costFields, v);
    }
    tx.Commit();
    return double(t.nsecsElapsed()) / 1e9;
}

// SQLite numbers its parameters from 1 and the list counts from 0, hence i + 1 throughout.
void Bind(sqlite3_stmt *st, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Int)
            sqlite3_bind_int(st, i + 1, v.toInt());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else {
            // Whatever is neither null, int nor double is read as a QString without a check, so a
            // value of another type in MakeRow would need its own branch above. The length is
            // passed in bytes, two for each UTF-16 unit.
            const QString *s = static_cast<const QString *>(v.constData()); // the row outlives the step
            sqlite3_bind_text16(st, i + 1, s->utf16(), int(s->size() * 2), SQLITE_STATIC);
        }
    }
}

// An INSERT returns no rows, so SQLITE_DONE is its only good result. The reset makes the statement
// ready to be bound again; it keeps the old bindings, which the next Bind overwrites before the
// next step.
void Step(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(st);
}

double ThroughCApi(const QString &path)
{
    sqlite3 *db = nullptr;
    // Holds db by reference, because the handle is still null here and is set only by the open
    // below.
    const auto failed = [&db](const char *what) {
        std::fprintf(stderr, "set-up failed: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    };
    // Without the create flag a missing file is an error, so the caller has to make the database
    // file first.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        failed("open");
    SqlFunctions::Register(db);
    // Has to come before BEGIN, since SQLite does not change the journal mode inside a
    // transaction.
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("journal mode");
    // Prepared once, before the clock starts, and reused for every row, so the baseline holds just
    // binding, stepping and the transaction.
    sqlite3_stmt *prop = nullptr, *road = nullptr, *cost = nullptr;
    if (sqlite3_prepare_v2(db, kProperty.toUtf8().constData(), -1, &prop, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kRoad.toUtf8().constData(), -1, &road, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, kCost.toUtf8().constData(), -1, &cost, nullptr) != SQLITE_OK)
        failed("prepare");
    QElapsedTimer t;
    t.start();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("BEGIN");
    for (int n = 1; n <= kProperties; ++n) {
        // r lives until the end of this pass, after its last step. That is what lets Bind hand
        // over text pointers without a copy.
        const Row r = MakeRow(n);
        Bind(prop, r.property);
        Step(db, prop);
        for (const auto &v : r.road) {
            Bind(road, v);
            Step(db, road);
        }
        for (const auto &v : r.cost) {
            Bind(cost, v);
            Step(db, cost);
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("COMMIT");
    const double s = double(t.nsecsElapsed()) / 1e9;
    // The statements go before the connection, because sqlite3_close refuses to close while any of
    // them is still open.
    sqlite3_finalize(prop);
    sqlite3_finalize(road);
    sqlite3_finalize(cost);
    sqlite3_close(db);
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The path ends in a slash because file names are appended to it directly, as in the next
    // line.
    gAppPath = dir.path() + QStringLiteral("/");
    const QString capiPath = gAppPath + QStringLiteral("capi.db");

    // Each way must have stored every row, or its time means nothing.
    const auto stored = [](const QString &table) {
        return cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    };
    // Counts through the main connection, so it suits the two data layer ways; the C API way
    // writes its own file and is checked in its own function below.
    const auto expectAll = [&](const char *way) {
        if (stored(QStringLiteral("B_物件")) != kProperties ||
            stored(QStringLiteral("B_物件接道")) != 4 * kProperties ||
            stored(QStringLiteral("諸費用マスタ")) != 4 * kProperties) {
            std::fprintf(stderr, "failed: %s stored %lld properties, %lld road and %lld cost rows\n", way,
                         stored(QStringLiteral("B_物件")), stored(QStringLiteral("B_物件接道")),
                         stored(QStringLiteral("諸費用マスタ")));
            std::exit(1);
        }
    };
    const QList<double> m = BenchSupport::Medians(
        kRuns, {[&] {
                    // The C API writes a new file each run, as the first run did.
                    QFile::remove(capiPath);
                    // ThroughCApi opens only an existing file. Creating it here also keeps that
                    // work out of its clock.
                    MainDb::CreateDatabaseFile(capiPath);
                    const double s = ThroughCApi(capiPath);
                    sqlite3 *db = nullptr;
                    sqlite3_stmt *st = nullptr;
                    // A new connection, opened after the writing one was closed, sees only what
                    // was really committed.
                    sqlite3_open_v2(capiPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
                    sqlite3_prepare_v2(db, "SELECT (SELECT COUNT(*) FROM B_物件), (SELECT COUNT(*) FROM 諸費用マスタ)",
                                       -1, &st, nullptr);
                    // st stays null if the prepare failed; the test then gives false, and
                    // finalizing a null statement does nothing.
                    const bool all = st && sqlite3_step(st) == SQLITE_ROW &&
                                     sqlite3_column_int64(st, 0) == kProperties &&
                                     sqlite3_column_int64(st, 1) == 4 * kProperties;
                    sqlite3_finalize(st);
                    sqlite3_close(db);
                    if (!all)
                        BenchSupport::SetUpFailed(QStringLiteral("the C API loop did not store every row"));
                    return s;
                },
                [&] {
                    // The time is already fixed when the function returns, so the counting that
                    // follows is not part of it.
                    const double s = ThroughLayer();
                    expectAll("Execute");
                    return s;
                },
                [&] {
                    const double s = ThroughRecordsets();
                    expectAll("the record sets");
                    return s;
                }});
    // The medians come in the order of the functions above, so the C API must stay first as the
    // divisor of both ratios. A ratio of 1.50 means half as much time again as the C API.
    const double capi = m[0], layer = m[1], recordsets = m[2];
    std::printf("%d properties, 4 road and 4 cost rows each, one transaction, median of %d runs\n", kProperties, kRuns);
    std::printf("sqlite3 C API             : %.3f s\n", capi);
    std::printf("data layer, Execute       : %.3f s  (ratio %.2f)\n", layer, layer / capi);
    std::printf("data layer, record sets   : %.3f s  (ratio %.2f)\n", recordsets, recordsets / capi);
    // Closed while the temporary folder still exists, since dir removes it when main returns.
    MainDb::CloseConnection();
    return 0;
}
