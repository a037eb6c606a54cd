#pragma once
// The baseline of the import benchmarks: the sqlite3 shell importing, in one transaction, CSV files of the rows a
// run wrote into empty tables of the same shape.
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/mShellTv.h"
#include "support/BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace ImportBaseline {

inline QString Csv(const QVariant &v)
{
    if (v.isNull())
        return {};
    QString s = v.toString();
    if (s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r'))
        s = u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return s;
}

// The rows of the tables as CSV files and the shell's script that imports them into empty tables.
inline QString Export(const cDatabase &db, const QString &dir, const QStringList &tables)
{
    QString script = QStringLiteral(".mode csv\nBEGIN;\n");
    for (const QString &table : tables) {
        const QString path = dir + u'/' + table + QStringLiteral(".csv");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        cStatement rs(*db.Connection(), QStringLiteral("SELECT * FROM ") + table);
        const int cols = int(Schema::ColumnNames(table).size());
        while (rs.Next()) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << Csv(rs.Value(c));
            f.write((cells.join(u',') + u'\n').toUtf8());
        }
        script += QStringLiteral(".import '%1' '%2'\n").arg(path, table);
    }
    return script + QStringLiteral("COMMIT;\n");
}

// The shell's run of script into a new file of the tables' shape, timed; a shell that fails, or stores other row
// counts than db holds in those tables, leaves nothing to compare with and ends the benchmark.
inline double ShellImport(const cDatabase &db, const QString &dir, const QString &script, const QStringList &tables)
{
    const QString dbPath = dir + QStringLiteral("/shell.db");
    QFile::remove(dbPath);
    QString create;
    for (const QString &table : tables) {
        QString sql = Schema::CreateTableSql(*Schema::FindTable(table));
        sql.replace(QStringLiteral(" COLLATE JAPANESE"), QString());
        create += sql + QStringLiteral(";\n");
        // The rows go into tables with the program's indexes, as the program's own file has them.
        for (const QString &index : Schema::CreateIndexSql(*Schema::FindTable(table)))
            create += index + QStringLiteral(";\n");
    }
    QProcess p;
    const auto shellFailed = [&p](const char *step) {
        const QByteArray err = p.readAllStandardError();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !err.isEmpty())
            BenchSupport::SetUpFailed(QStringLiteral("sqlite3 %1 (exit %2): %3")
                                          .arg(QString::fromUtf8(step))
                                          .arg(p.exitCode())
                                          .arg(QString::fromUtf8(err.left(400))));
    };
    p.start(QStringLiteral("sqlite3"), {dbPath});
    if (!p.waitForStarted())
        BenchSupport::SetUpFailed(QStringLiteral("sqlite3 does not start: ") + p.errorString());
    p.write(create.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    shellFailed("creating the tables");
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {dbPath});
    p.waitForStarted();
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double s = double(t.nsecsElapsed()) / 1e9;
    shellFailed("importing");
    sqlite3 *shell = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &shell, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("cannot open ") + dbPath);
    for (const QString &table : tables) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare16_v2(shell, count.utf16(), -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
            BenchSupport::SetUpFailed(count + QStringLiteral(" in the shell's file: ") +
                                      QString::fromUtf8(sqlite3_errmsg(shell)));
        const qint64 stored = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        const qint64 expected = db.Scalar(count).toLongLong();
        if (stored != expected)
            BenchSupport::SetUpFailed(
                QStringLiteral("the shell stored %1 rows in %2, the program %3").arg(stored).arg(table).arg(expected));
    }
    sqlite3_close(shell);
    return s;
}

// The main database file copied aside, and copied back, so that two runs start from the same stored rows.
inline void WithClosedFile(cDatabase &db, const std::function<void(const QString &path)> &work)
{
    const QString path =
        db.Scalar(QStringLiteral("SELECT file FROM pragma_database_list WHERE name='main'")).toString();
    db.Close();
    MainDb::CloseConnection();
    work(path);
    mShellTv::OpenMainDatabase(db);
}

inline bool Snapshot(cDatabase &db, const QString &copy)
{
    bool ok = false;
    WithClosedFile(db, [&](const QString &path) { ok = (QFile::remove(copy), QFile::copy(path, copy)); });
    return ok;
}

inline bool Restore(cDatabase &db, const QString &copy)
{
    bool ok = false;
    WithClosedFile(db, [&](const QString &path) { ok = QFile::remove(path) && QFile::copy(copy, path); });
    return ok;
}

} // namespace ImportBaseline
