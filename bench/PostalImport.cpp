// The postal-code import and search over the whole national list. The import (read, every row ticked, appended)
// runs against a bare loop that decodes the same file through the core codec and inserts its (郵便番号, 住所) pairs
// with one prepared statement in one transaction; the search with both boxes empty (the list's first rows and the
// count) against the bare SELECT DISTINCT ... ORDER BY read to its first screen with COUNT(*) of the same rows.
// Usage: bench_PostalImport [ken_all.csv]
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/mShellTv.h"
#include "masters/mPostalData.h"
#include "masters/mPostalFile.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
using BenchSupport::Seconds;

double OurImport(const QString &file, long *pairs)
{
    QElapsedTimer t;
    t.start();
    QList<mPostalData::Pair> ticked;
    mPostalFile::Read(file, {}, [&](const mPostalFile::Row &r) { ticked.append({r.code, r.address}); });
    mPostalFile::Import(QStringLiteral("郵便番号"), ticked);
    *pairs = long(ticked.size());
    return Seconds(t);
}

double BareSearch(const QString &dbPath, long *count)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("cannot open ") + dbPath);
    SqlFunctions::Register(db);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT DISTINCT 郵便番号, 住所 FROM 郵便番号 ORDER BY 郵便番号, 住所", -1, &st,
                           nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < cPagedQuery::kBlock && sqlite3_step(st) == SQLITE_ROW; ++i) {
        (void)sqlite3_column_text(st, 0);
        (void)sqlite3_column_text(st, 1);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM (SELECT DISTINCT 郵便番号, 住所 FROM 郵便番号)", -1, &st, nullptr);
    sqlite3_step(st);
    *count = long(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return Seconds(t);
}

double OurSearch(long *count)
{
    QElapsedTimer t;
    t.start();
    cPagedQuery list;
    mShellTv::ConnectDataControl(list);
    mPostalData::SetUpList(list, QStringLiteral("郵便番号"), {}, {});
    list.Open();
    for (long r = 0; r < qMin<long>(list.KnownRows(), cPagedQuery::kBlock); ++r)
        (void)list.Value(r, 1);
    *count = list.TotalCount();
    return Seconds(t);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString file = BenchSupport::PostalFile(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    const QString barePath = gAppPath + QStringLiteral("bare.db");
    MainDb::CreateDatabaseFile(barePath);

    long bareRows = 0, ourRows = 0, bareCount = 0, ourCount = 0;
    BenchSupport::WarmFile(file); // both imports read the file from the cache
    const double bareImport = BenchSupport::BarePostalImport(file, barePath, &bareRows);
    if (bareImport < 0)
        BenchSupport::SetUpFailed(QStringLiteral("the bare import of %1 stored nothing").arg(file));
    const double ourImport = OurImport(file, &ourRows);
    // The import must read and store every pair the bare loop inserted, or the ratio compares different work.
    const qint64 stored =
        cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM 郵便番号")).toLongLong();
    if (ourRows != bareRows || stored != bareRows)
        BenchSupport::SetUpFailed(QStringLiteral("the import read %1 rows of %2 and stored %3, the bare loop %4")
                                      .arg(ourRows)
                                      .arg(file)
                                      .arg(stored)
                                      .arg(bareRows));
    // Best of three for the search: the first run also warms the file cache.
    double bareSearch = 1e9, ourSearch = 1e9;
    for (int i = 0; i < 3; ++i) {
        bareSearch = qMin(bareSearch, BareSearch(barePath, &bareCount));
        ourSearch = qMin(ourSearch, OurSearch(&ourCount));
    }
    if (bareCount == 0 || ourCount != bareCount)
        BenchSupport::SetUpFailed(QStringLiteral("the searches found %1 and %2 pairs").arg(ourCount).arg(bareCount));
    std::printf("import of %ld lines (bare loop %ld pairs)\n", ourRows, bareRows);
    std::printf("bare decode + prepared insert : %.3f s\n", bareImport);
    std::printf("read, all ticked, appended    : %.3f s  (ratio %.2f, goal 3)\n", ourImport, ourImport / bareImport);
    std::printf("search with both boxes empty, %ld pairs (bare %ld)\n", ourCount, bareCount);
    std::printf("bare DISTINCT ORDER BY + COUNT: %.3f s\n", bareSearch);
    std::printf("list's first rows + COUNT(*)  : %.3f s  (ratio %.2f, goal 1.2)\n", ourSearch, ourSearch / bareSearch);
    MainDb::CloseConnection();
    return 0;
}
