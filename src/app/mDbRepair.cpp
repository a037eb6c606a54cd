#include "app/mDbRepair.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString kSource = QStringLiteral("fOpening");

[[noreturn]] void fileError(const QString &path)
{
    Err::Raise(75, Err::StandardDescription(75) + u'\n' + path, kSource);
}

void removeFile(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        fileError(path);
}

void renameFile(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fileError(to);
}

QString quoted(const QString &name)
{
    return MainDb::QuoteName(name);
}

// The damaged file, opened read-only so nothing of it changes.
class Source
{
public:
    explicit Source(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            const QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            Err::Raise(DbErr::kNotDatabase, path + u'\n' + msg, kSource);
        }
        SqlFunctions::Register(m_db);
    }
    ~Source() { sqlite3_close(m_db); }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
    sqlite3 *db() const { return m_db; }

    // The rows of a one-column-or-more query as texts; whatever is read before a failure.
    QList<QStringList> texts(const QString &sql, int columns) const
    {
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList row;
                for (int i = 0; i < columns; ++i)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
                out << row;
            }
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

QStringList targetColumns(cConnection &dst, const QString &table)
{
    QStringList cols;
    QSqlQuery q(dst.Db());
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        while (q.next())
            cols << q.value(1).toString();
    return cols;
}

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

void insertRow(cConnection &dst, sqlite3_stmt *ins, int count, const std::function<sqlite3_value *(int)> &value)
{
    sqlite3_reset(ins);
    for (int i = 0; i < count; ++i)
        sqlite3_bind_value(ins, i + 1, value(i));
    const int rc = sqlite3_step(ins);
    if (rc != SQLITE_DONE)
        dst.RaiseCode(rc, QString::fromUtf8(sqlite3_errmsg(dst.Handle())), QString::fromUtf8(sqlite3_sql(ins)),
                      cConnection::Access::Write);
}

// Carries the readable rows of one table: forward from the first row up to a page that cannot be read, then
// backward from the last row down to it, so only the rows of the damaged pages are lost.
qint64 carryTable(const Source &src, cConnection &dst, const QString &table)
{
    QStringList srcCols;
    for (const QStringList &r : src.texts(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), 2))
        srcCols << r[1];
    const QStringList dstCols = targetColumns(dst, table);
    QStringList cols;
    for (const QString &c : srcCols)
        if (dstCols.contains(c))
            cols << quoted(c);
    if (cols.isEmpty())
        return 0;
    const QString list = cols.join(QStringLiteral(", "));
    sqlite3_stmt *fwd =
        prepare(src.db(), QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(list, quoted(table)));
    if (!fwd)
        return 0; // not readable at all: the new table keeps the rows a new database starts with
    dst.ExecRaw(QStringLiteral("DELETE FROM %1").arg(quoted(table)), cConnection::Access::Write);
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    sqlite3_stmt *ins =
        prepare(dst.Handle(),
                QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)").arg(quoted(table), list, marks.join(u',')));
    if (!ins) {
        sqlite3_finalize(fwd);
        Err::Raise(DbErr::kGeneral, QString::fromUtf8(sqlite3_errmsg(dst.Handle())), kSource);
    }
    const int n = int(cols.size());
    qint64 carried = 0;
    bool haveLast = false;
    sqlite3_int64 last = 0;
    int rc;
    try {
        while ((rc = sqlite3_step(fwd)) == SQLITE_ROW) {
            last = sqlite3_column_int64(fwd, 0);
            haveLast = true;
            insertRow(dst, ins, n, [&](int i) { return sqlite3_column_value(fwd, i + 1); });
            ++carried;
        }
        sqlite3_finalize(fwd);
        fwd = nullptr;
        if (rc != SQLITE_DONE) {
            QList<QList<sqlite3_value *>> tail;
            if (sqlite3_stmt *back = prepare(src.db(), QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid > ? "
                                                                      "ORDER BY rowid DESC")
                                                           .arg(list, quoted(table)))) {
                sqlite3_bind_int64(back, 1, haveLast ? last : std::numeric_limits<sqlite3_int64>::min());
                while (sqlite3_step(back) == SQLITE_ROW) {
                    QList<sqlite3_value *> row;
                    for (int i = 0; i < n; ++i)
                        row << sqlite3_value_dup(sqlite3_column_value(back, i + 1));
                    tail << row;
                }
                sqlite3_finalize(back);
            }
            try {
                for (auto it = tail.crbegin(); it != tail.crend(); ++it) {
                    insertRow(dst, ins, n, [&](int i) { return it->at(i); });
                    ++carried;
                }
            } catch (...) {
                for (const auto &row : tail)
                    for (sqlite3_value *v : row)
                        sqlite3_value_free(v);
                throw;
            }
            for (const auto &row : tail)
                for (sqlite3_value *v : row)
                    sqlite3_value_free(v);
        }
    } catch (...) {
        sqlite3_finalize(fwd);
        sqlite3_finalize(ins);
        throw;
    }
    sqlite3_finalize(ins);
    return carried;
}

void checkDatabase(cConnection &dst)
{
    QSqlQuery q(dst.Db());
    QStringList problems;
    if (q.exec(QStringLiteral("PRAGMA integrity_check")))
        while (q.next())
            problems << q.value(0).toString();
    if (problems != QStringList{QStringLiteral("ok")})
        Err::Raise(DbErr::kNotDatabase,
                   QStringLiteral("修復したデータベースを確認できません。\n") + problems.mid(0, 5).join(u'\n'),
                   kSource);
}
} // namespace

namespace mDbRepair {

QString SafetyCopyPath()
{
    return gAppPath + QStringLiteral("B_db/broken/") + Clock::Today().toString(QStringLiteral("yy.MM.dd")) +
           QStringLiteral("Q7KapDB.db");
}

QString RebuiltPath()
{
    return gAppPath + QStringLiteral("B_db/compct_Q7KapDB.db");
}

QString BrokenPath()
{
    return gAppPath + QStringLiteral("B_db/broken_Q7KapDB.db");
}

void MakeSafetyCopy()
{
    const QString folder = gAppPath + QStringLiteral("B_db/broken");
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        Err::Raise(76, Err::StandardDescription(76) + u'\n' + folder, kSource);
    const QString target = SafetyCopyPath();
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(MainDb::MainDbPath(), part))
        fileError(target);
    renameFile(part, target);
}

qint64 Rebuild(const QString &source, const QString &target, const std::function<void()> &pumpEvents)
{
    removeFile(target + QStringLiteral("-journal"));
    removeFile(target);
    MainDb::CreateDatabaseFile(target);
    Source src(source);
    cConnection dst(target, false);
    QList<QStringList> tables = src.texts(
        QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\'"),
        2);
    if (tables.isEmpty()) {
        // The damaged file's catalogue cannot be read: try every table a database of ours holds.
        for (const Schema::TableDef &t : Schema::Tables())
            tables << QStringList{t.name, QString()};
    }
    const QList<QStringList> indexes =
        src.texts(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"), 2);
    qint64 carried = 0;
    const int level = dst.Begin();
    try {
        for (const QStringList &t : std::as_const(tables)) {
            const QString &name = t[0];
            if (targetColumns(dst, name).isEmpty()) {
                // A table the schema does not create (a data set's, the operator table, a marker): its own
                // definition from the damaged file, which is one of ours.
                if (!t[1].startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
                    continue;
                dst.ExecRaw(t[1], cConnection::Access::Write);
                for (const QStringList &ix : indexes)
                    if (ix[0] == name && ix[1].startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
                        dst.ExecRaw(ix[1], cConnection::Access::Write);
            }
            carried += carryTable(src, dst, name);
            if (pumpEvents)
                pumpEvents();
        }
        dst.Commit(level);
    } catch (...) {
        dst.Rollback(level);
        throw;
    }
    checkDatabase(dst);
    return carried;
}

void RebuildAndSwap(const std::function<void()> &pumpEvents)
{
    const QString path = MainDb::MainDbPath();
    const QString rebuilt = RebuiltPath();
    const QString broken = BrokenPath();
    MainDb::CloseConnection();
    try {
        Rebuild(path, rebuilt, pumpEvents);
    } catch (...) {
        QFile::remove(rebuilt);
        throw;
    }
    removeFile(broken + QStringLiteral("-journal"));
    removeFile(broken);
    // The damaged file gets its second name by a link where the file system has links, so the main name never
    // stands empty: a swap cut off half-way must not leave a start-up that quietly makes a new, empty database.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(broken).constData()) != 0)
        renameFile(path, broken);
    // A journal of the damaged file would otherwise be played into the new one on its next open.
    if (QFileInfo::exists(path + QStringLiteral("-journal")))
        renameFile(path + QStringLiteral("-journal"), broken + QStringLiteral("-journal"));
    renameFile(rebuilt, path);
}

} // namespace mDbRepair
