// Set-up and bare loops the benchmarks share, so each compares against the same baseline.
#pragma once

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "masters/mPostalFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <sqlite3.h>
#include <utility>

namespace BenchSupport {

// A benchmark whose set-up failed measures nothing: it says what failed and ends with a non-zero exit.
[[noreturn]] inline void SetUpFailed(const QString &what)
{
    std::fprintf(stderr, "set-up failed: %s\n", qPrintable(what));
    std::exit(1);
}

// A set-up file the benchmark wrote, or SetUpFailed.
inline void Wrote(bool ok, const QString &file)
{
    if (!ok || !QFile::exists(file))
        SetUpFailed(QStringLiteral("cannot write ") + file);
}

// An error nobody caught (a set-up statement the program's layer refused) ends the benchmark with its message
// rather than a bare abort.
inline const bool kUncaughtErrorsTold = [] {
    std::set_terminate([] {
        try {
            if (const std::exception_ptr e = std::current_exception())
                std::rethrow_exception(e);
            std::fprintf(stderr, "failed: terminated\n");
        } catch (const TvError &e) {
            std::fprintf(stderr, "failed: %ld: %s (%s)\n", e.Number(), qPrintable(e.Description()),
                         qPrintable(e.Source()));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "failed: an unknown exception\n");
        }
        std::_Exit(1);
    });
    return true;
}();

// The count of rows sqlSelectCount finds on the program's connection, which must be `expected`.
inline void ExpectRows(const char *sqlSelectCount, qint64 expected)
{
    const std::shared_ptr<cConnection> conn = MainDb::Acquire();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(conn->Handle(), sqlSelectCount, -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(conn->Handle()));
        sqlite3_finalize(st);
        SetUpFailed(QString::fromUtf8(sqlSelectCount) + QStringLiteral(": ") + error);
    }
    const qint64 n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (n != expected)
        SetUpFailed(
            QStringLiteral("%1 gives %2 rows, not %3").arg(QString::fromUtf8(sqlSelectCount)).arg(n).arg(expected));
}

// The four road and four cost rows of every property, which the property list query joins.
inline void AddSideRows(const cDatabase &db)
{
    for (int k = 0; k < 4; ++k) {
        db.Execute(QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
        db.Execute(
            QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) SELECT 物件番号, %1 FROM B_物件").arg(k));
    }
}

inline double Seconds(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// An import run's result line ("新規登録  ：  10000件") that must count expected rows: the figure printed beside it
// is the time of that work, or the benchmark fails.
inline void ExpectCountLine(const QStringList &lines, const QString &label, long expected)
{
    for (const QString &line : lines) {
        if (!line.startsWith(label))
            continue;
        const QString digits = line.mid(line.indexOf(u'：') + 1).remove(u'件').trimmed();
        if (digits.toLong() == expected)
            return;
        SetUpFailed(QStringLiteral("%1 counts %2, not %3").arg(label, digits).arg(expected));
    }
    SetUpFailed(QStringLiteral("no result line %1 in %2").arg(label, lines.join(u'|')));
}

// A data file of the shared folder beside the clone, or the path given on the command line; a file that is not there
// ends the benchmark with where it was looked for and how to give it.
inline QString SharedFile(int argc, char **argv, const char *relative)
{
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(TAVRO_BENCH_SHARED_DATA "/") + QString::fromUtf8(relative);
    if (!QFile::exists(path))
        SetUpFailed(QStringLiteral("%1 not found; give its path as the first argument").arg(path));
    return path;
}

// The national postal list given on the command line, or the shared copy.
inline QString PostalFile(int argc, char **argv)
{
    return SharedFile(argc, argv, "postal/ken_all.csv");
}

// Reads the file once so every timed import finds it in the cache.
inline void WarmFile(const QString &file)
{
    QFile warm(file);
    if (warm.open(QIODevice::ReadOnly))
        warm.readAll();
}

// The postal import's baseline: decode, split, join, insert with one prepared statement in one transaction, nothing
// else. Seconds taken, or -1 when the file cannot be read or an insert fails; *pairs gets the rows inserted.
inline double BarePostalImport(const QString &file, const QString &dbPath, long *pairs = nullptr)
{
    QElapsedTimer t;
    t.start();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QStringList lines = Cp932::SplitLines(Cp932::Decode(f.readAll()));
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbPath.toUtf8().constData(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(dbPath), sqlite3_errmsg(db));
        sqlite3_close(db);
        return -1;
    }
    SqlFunctions::Register(db); // the text columns' collation
    sqlite3_stmt *st = nullptr;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)", -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return -1;
    }
    const QString noTown = QString::fromUtf8(mPostalFile::kNoTownArea);
    long n = 0;
    for (const QString &line : lines) {
        const QStringList fld = line.split(QLatin1Char(','));
        if (fld.size() < 9)
            continue;
        const QString town = fld[8].mid(1, fld[8].size() - 2);
        const QByteArray code = fld[2].mid(1, fld[2].size() - 2).toUtf8();
        const QByteArray address =
            (fld[6].mid(1, fld[6].size() - 2) + fld[7].mid(1, fld[7].size() - 2) + (town == noTown ? QString() : town))
                .toUtf8();
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, address.constData(), int(address.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
            sqlite3_finalize(st);
            sqlite3_close(db);
            return -1;
        }
        sqlite3_reset(st);
        ++n;
    }
    sqlite3_finalize(st);
    const bool committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed)
        std::fprintf(stderr, "commit failed: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    if (!committed || n == 0)
        return -1;
    if (pairs)
        *pairs = n;
    return Seconds(t);
}

// A fresh home in a temporary folder with the main database created, for the query benchmarks.
class TempHome
{
public:
    TempHome()
    {
        gComputerName = QStringLiteral("BENCH");
        qputenv("TAVRO_HOME", m_dir.path().toUtf8());
        AppContext::Init();
    }

private:
    QTemporaryDir m_dir;
};

// Inserts `count` rows through `sql` (UTF-16, one prepared statement, one transaction); bind(st, n) binds row n.
// A statement that fails ends the benchmark as a failed set-up.
template <class Bind> void InsertRows(const QString &sql, int count, Bind bind)
{
    const std::shared_ptr<cConnection> conn = MainDb::Acquire();
    sqlite3 *db = conn->Handle();
    const auto failed = [&](const char *step) {
        SetUpFailed(
            QStringLiteral("%1 %2: %3").arg(QString::fromUtf8(step), sql, QString::fromUtf8(sqlite3_errmsg(db))));
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("BEGIN before");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
        failed("prepare");
    for (int n = 1; n <= count; ++n) {
        bind(st, n);
        if (sqlite3_step(st) != SQLITE_DONE)
            failed("insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("COMMIT after");
}

// The set-based baseline of a carrying run: the statements on a connection of their own, timed, then
// countSql's number into *changed and everything rolled back. Seconds taken.
inline double BareStatements(const QString &path, const QList<QByteArray> &steps, const char *countSql, long *changed)
{
    sqlite3 *db = nullptr;
    // A bare statement that fails leaves nothing to compare with: the benchmark ends there.
    const auto failed = [&](const QByteArray &sql) {
        std::fprintf(stderr, "failed: %s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    };
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        failed(path.toUtf8());
    SqlFunctions::Register(db); // the text columns' collation
    QElapsedTimer t;
    t.start();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed("BEGIN IMMEDIATE");
    for (const QByteArray &sql : steps)
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            failed(sql);
    const double s = Seconds(t);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, countSql, -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
        failed(countSql);
    *changed = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return s;
}

// The middle one of the times.
inline double MiddleOf(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The median of `runs` calls of once(), each returning its own time.
template <class Once> double Median(int runs, Once once)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << once();
    return MiddleOf(std::move(times));
}

// Ways timed in turn, run by run, so a slow spell of a shared machine falls on each of them alike: each one's median.
inline QList<double> Medians(int runs, const QList<std::function<double()>> &ways)
{
    QList<QList<double>> times(ways.size());
    for (int i = 0; i < runs; ++i)
        for (qsizetype w = 0; w < ways.size(); ++w)
            times[w] << ways[w]();
    QList<double> medians;
    for (QList<double> &t : times)
        medians << MiddleOf(std::move(t));
    return medians;
}

} // namespace BenchSupport
