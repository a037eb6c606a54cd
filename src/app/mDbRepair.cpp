#include "app/mDbRepair.h"

#include "app/mAutoBackup.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDbPageReader.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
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

using Value = cDbPageReader::Value;
using Row = cDbPageReader::Row;

const QString kProperties = QStringLiteral("B_物件");
const QString kAgents = QStringLiteral("業者マスタ");
const QString kBuildings = QStringLiteral("棟マスタ");

// The damaged file, opened read-only so nothing of it changes. The catalogue is made writable (never written):
// SQLite then takes a file that is shorter than its header says as it is, instead of refusing it whole.
class Source
{
public:
    explicit Source(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_exec(m_db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    }
    ~Source() { sqlite3_close(m_db); }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
    sqlite3 *db() const { return m_db; }

    sqlite3_stmt *prepare(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            return nullptr;
        }
        return st;
    }

    // The rows of a query as texts; whatever is read before a failure.
    QList<QStringList> texts(const QString &sql, int columns) const
    {
        QList<QStringList> out;
        sqlite3_stmt *st = prepare(sql);
        if (!st)
            return out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < columns; ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

Value valueOf(sqlite3_stmt *st, int i)
{
    Value v;
    v.type = sqlite3_column_type(st, i);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.integer = sqlite3_column_int64(st, i);
        break;
    case SQLITE_FLOAT:
        v.real = sqlite3_column_double(st, i);
        break;
    case SQLITE_TEXT:
        v.bytes = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
        break;
    case SQLITE_BLOB:
        v.bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        break;
    default:
        v.type = SQLITE_NULL;
    }
    return v;
}

void bind(sqlite3_stmt *st, int i, const Value &v)
{
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(st, i, v.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(st, i, v.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(st, i, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_bind_null(st, i);
    }
}

struct ColumnInfo
{
    QStringList names;   // in their stored order
    int rowidAlias = -1; // an INTEGER PRIMARY KEY is stored as Null and read as the rowid
};

ColumnInfo columnsOf(sqlite3 *db, const QString &table)
{
    ColumnInfo info;
    sqlite3_stmt *st = nullptr;
    if (!db || sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)).toUtf8().constData(),
                                  -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return info;
    }
    int pkCount = 0, pkAt = -1;
    bool pkInteger = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        info.names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        if (sqlite3_column_int(st, 5) > 0) {
            ++pkCount;
            pkAt = int(info.names.size() - 1);
            pkInteger = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)))
                            .compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    sqlite3_finalize(st);
    if (pkCount == 1 && pkInteger)
        info.rowidAlias = pkAt;
    return info;
}

// One table of the damaged file as it was found.
struct Found
{
    QString name;
    QString sql;      // the catalogue's text, only ever checked, never run as it stands
    quint32 root = 0; // 0: unknown
    ColumnInfo columns;
    bool readable = false;  // SQLite read it to its end: an empty table is empty, not lost
    bool lostPages = false; // its tree leads to pages that cannot be read
    QMap<qint64, QList<Value>> rows;
    QSet<qint64> seen; // every rowid met, also of rows that could not be read
};

Found found(const QString &name, const QString &sql, quint32 root)
{
    Found f;
    f.name = name;
    f.sql = sql;
    f.root = root;
    return f;
}

struct Damaged
{
    QList<Found> tables;
    QSet<qint64> propertyIndexRowids; // the properties the indexes of B_物件 still point to
};

// Forward from the first row up to a page that cannot be read, then backward from the last row down to it.
void walkTable(const Source &src, Found &t)
{
    sqlite3_stmt *fwd = src.prepare(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoted(t.name)));
    if (!fwd)
        return;
    const int n = sqlite3_column_count(fwd) - 1;
    bool haveLast = false;
    sqlite3_int64 last = 0;
    int rc;
    while ((rc = sqlite3_step(fwd)) == SQLITE_ROW) {
        last = sqlite3_column_int64(fwd, 0);
        haveLast = true;
        QList<Value> values;
        for (int i = 0; i < n; ++i)
            values << valueOf(fwd, i + 1);
        t.rows.insert(last, values);
        t.seen.insert(last);
    }
    sqlite3_finalize(fwd);
    if (rc == SQLITE_DONE) {
        t.readable = true;
        return;
    }
    sqlite3_stmt *back =
        src.prepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ? ORDER BY rowid DESC").arg(quoted(t.name)));
    if (!back)
        return;
    sqlite3_bind_int64(back, 1, haveLast ? last : std::numeric_limits<sqlite3_int64>::min());
    while (sqlite3_step(back) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(back, 0);
        QList<Value> values;
        for (int i = 0; i < n; ++i)
            values << valueOf(back, i + 1);
        t.rows.insert(id, values);
        t.seen.insert(id);
    }
    sqlite3_finalize(back);
}

void addPageRows(Found &t, const cDbPageReader::Leaves &leaves)
{
    for (const Row &r : leaves.rows) {
        t.seen.insert(r.rowid);
        if (t.rows.contains(r.rowid))
            continue;
        QList<Value> values = r.values;
        if (t.columns.rowidAlias >= 0 && t.columns.rowidAlias < values.size() &&
            values[t.columns.rowidAlias].type == SQLITE_NULL) {
            values[t.columns.rowidAlias].type = SQLITE_INTEGER;
            values[t.columns.rowidAlias].integer = r.rowid;
        }
        t.rows.insert(r.rowid, values);
    }
    for (const qint64 id : leaves.unreadable)
        t.seen.insert(id);
}

// Reads the catalogue and the rows of every table: through SQLite where it still reads, from the pages beneath
// where it does not. Leaf pages no tree leads to any more (their interior page was lost) go to the one table whose
// rows have their number of values.
Damaged readDamaged(const QString &path, const std::function<void()> &pumpEvents)
{
    Source src(path);
    cDbPageReader pages(path);
    Damaged out;
    QMap<QString, Found> tables;
    QMap<QString, quint32> indexRoots;
    QSet<QString> propertyIndexes;
    for (const QStringList &r :
         src.texts(QStringLiteral("SELECT type, name, rootpage, sql, tbl_name FROM sqlite_master"), 5)) {
        if (r[0] == QLatin1String("table") && !tables.contains(r[1]))
            tables.insert(r[1], found(r[1], r[3], r[2].toUInt()));
        else if (r[0] == QLatin1String("index"))
            indexRoots.insert(r[1], r[2].toUInt());
        if (r[0] == QLatin1String("index") && r[4] == kProperties)
            propertyIndexes.insert(r[1]);
    }
    QSet<quint32> owned, overflow;
    QMap<QString, QList<quint32>> leavesOf;
    if (pages.IsValid()) {
        // The catalogue itself is the table at page 1: its rows fill in what SQLite could not read.
        QList<quint32> catalogueLeaves;
        pages.Walk(1, owned, catalogueLeaves);
        cDbPageReader::Leaves catalogue;
        for (const quint32 p : std::as_const(catalogueLeaves))
            pages.ReadLeaf(p, catalogue, overflow);
        for (const Row &r : std::as_const(catalogue.rows)) {
            if (r.values.size() != 5 || r.values[0].type != SQLITE_TEXT || r.values[1].type != SQLITE_TEXT ||
                r.values[3].type != SQLITE_INTEGER)
                continue;
            const QString type = QString::fromUtf8(r.values[0].bytes), name = QString::fromUtf8(r.values[1].bytes);
            const quint32 root = quint32(r.values[3].integer);
            if (type == QLatin1String("table") && !tables.contains(name))
                tables.insert(name, found(name, QString::fromUtf8(r.values[4].bytes), root));
            else if (type == QLatin1String("index") && !indexRoots.contains(name))
                indexRoots.insert(name, root);
            if (type == QLatin1String("index") && QString::fromUtf8(r.values[2].bytes) == kProperties)
                propertyIndexes.insert(name);
        }
        for (auto it = indexRoots.cbegin(); it != indexRoots.cend(); ++it) {
            QList<quint32> none, indexPages;
            pages.Walk(it.value(), owned, none, &indexPages);
            if (propertyIndexes.contains(it.key()))
                for (const quint32 p : std::as_const(indexPages))
                    pages.IndexRowids(p, out.propertyIndexRowids);
        }
    }
    // A catalogue that cannot be read at all still leaves every table a database of ours holds to look for.
    for (const Schema::TableDef &t : Schema::Tables())
        if (!tables.contains(t.name))
            tables.insert(t.name, found(t.name, QString(), 0));
    tables.remove(QStringLiteral("sqlite_sequence"));
    for (auto it = tables.begin(); it != tables.end();) {
        if (it.key().startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            it = tables.erase(it);
        else
            ++it;
    }

    for (Found &t : tables) {
        t.columns = columnsOf(src.db(), t.name);
        if (t.columns.names.isEmpty())
            t.columns.names = Schema::ColumnNames(t.name);
        walkTable(src, t);
        if (pages.IsValid() && t.root > 1) {
            QList<quint32> leaves;
            t.lostPages = pages.Walk(t.root, owned, leaves);
            leavesOf.insert(t.name, leaves);
        }
        if (pumpEvents)
            pumpEvents();
    }
    if (pages.IsValid()) {
        for (Found &t : tables) {
            cDbPageReader::Leaves leaves;
            for (const quint32 p : leavesOf.value(t.name))
                pages.ReadLeaf(p, leaves, overflow);
            addPageRows(t, leaves);
        }
        // A leaf is given to the table of its width; where several tables share a width, to the one of them
        // whose tree lost pages, when it is only one.
        QHash<qsizetype, QStringList> byWidth;
        for (const Found &t : std::as_const(tables))
            if (!t.columns.names.isEmpty())
                byWidth[t.columns.names.size()] << t.name;
        const auto ownerOf = [&](qsizetype width) -> QString {
            const QStringList candidates = byWidth.value(width);
            if (candidates.size() == 1)
                return candidates.first();
            QStringList damaged;
            for (const QString &name : candidates)
                if (tables[name].lostPages || tables[name].root == 0)
                    damaged << name;
            return damaged.size() == 1 ? damaged.first() : QString();
        };
        const QSet<quint32> freed = pages.FreelistPages();
        for (quint32 p = 2; p <= pages.PageCount(); ++p) {
            if (owned.contains(p) || freed.contains(p) || overflow.contains(p) || !pages.IsTableLeaf(p))
                continue;
            cDbPageReader::Leaves leaves;
            QSet<quint32> spill;
            pages.ReadLeaf(p, leaves, spill);
            if (leaves.rows.isEmpty())
                continue;
            const qsizetype w = leaves.rows.first().values.size();
            const bool oneWidth = std::all_of(leaves.rows.cbegin(), leaves.rows.cend(),
                                              [w](const Row &r) { return r.values.size() == w; });
            const QString owner = oneWidth ? ownerOf(w) : QString();
            if (owner.isEmpty())
                continue;
            addPageRows(tables[owner], leaves);
            overflow.unite(spill);
        }
    }
    out.tables = tables.values();
    return out;
}

// A table the schema does not know is made only from one CREATE TABLE statement of the catalogue, and only when
// the text holds nothing after it: a crafted catalogue must not run anything else.
bool createUnknownTable(cConnection &dst, const Found &t)
{
    const QByteArray sql = t.sql.trimmed().toUtf8();
    if (!t.sql.trimmed().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
        return false;
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(dst.Handle(), sql.constData(), int(sql.size()), &st, &tail) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    const QByteArray rest = QByteArray(tail, sql.constData() + sql.size() - tail).trimmed();
    if (!rest.isEmpty() && rest != ";") {
        sqlite3_finalize(st);
        return false;
    }
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    // The statement must have made the table of that name and no other.
    return rc == SQLITE_DONE && !columnsOf(dst.Handle(), t.name).names.isEmpty();
}

bool createTable(cConnection &dst, const Found &t)
{
    if (!columnsOf(dst.Handle(), t.name).names.isEmpty())
        return true;
    if (const Schema::TableDef *def = Schema::FindTable(t.name)) {
        // A data set's copy of one of our tables: made from its definition, under its own name.
        dst.ExecRaw(Schema::CreateTableSql(*def, t.name), cConnection::Access::Write);
        for (const QString &ix : Schema::CreateIndexSql(*def, t.name))
            dst.ExecRaw(ix, cConnection::Access::Write);
        return true;
    }
    return createUnknownTable(dst, t);
}

// Writes the rows found into the new table; returns how many it took.
qint64 carryRows(cConnection &dst, Found &t)
{
    if (!t.readable && t.rows.isEmpty())
        return 0; // nothing read: the new table keeps the rows a new database starts with
    const ColumnInfo targetInfo = columnsOf(dst.Handle(), t.name);
    const QStringList &target = targetInfo.names;
    // A table whose key is the rowid carries it in that column; others keep their rowids as they were.
    const bool withRowid = targetInfo.rowidAlias < 0;
    if (t.columns.names.isEmpty())
        t.columns = columnsOf(dst.Handle(), t.name);
    // A rowid key read from a page is stored as Null; the row's number is its value.
    const int aliasAt = withRowid ? -1 : int(t.columns.names.indexOf(target[targetInfo.rowidAlias]));
    // Positions of the damaged file's columns that the new table has.
    QList<int> positions;
    for (int i = 0; i < t.columns.names.size(); ++i)
        if (target.contains(t.columns.names[i]))
            positions << i;
    if (positions.isEmpty())
        return 0;
    dst.ExecRaw(QStringLiteral("DELETE FROM %1").arg(quoted(t.name)), cConnection::Access::Write);
    // One statement per number of values: a row written before a column was added holds fewer.
    QHash<qsizetype, sqlite3_stmt *> statements;
    const auto statementFor = [&](qsizetype width) -> sqlite3_stmt * {
        if (sqlite3_stmt *st = statements.value(width))
            return st;
        QStringList cols, marks;
        if (withRowid) {
            cols << QStringLiteral("rowid");
            marks << QStringLiteral("?");
        }
        for (const int p : std::as_const(positions))
            if (p < width) {
                cols << quoted(t.columns.names[p]);
                marks << QStringLiteral("?");
            }
        const QString sql = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(t.name), cols.join(QStringLiteral(", ")), marks.join(u','));
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(dst.Handle(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(sqlite3_errmsg(dst.Handle()));
            sqlite3_finalize(st);
            dst.RaiseCode(SQLITE_ERROR, msg, sql, cConnection::Access::Write);
        }
        statements.insert(width, st);
        return st;
    };
    qint64 carried = 0;
    try {
        for (auto it = t.rows.cbegin(); it != t.rows.cend(); ++it) {
            const QList<Value> &values = it.value();
            sqlite3_stmt *ins = statementFor(std::min<qsizetype>(values.size(), t.columns.names.size()));
            sqlite3_reset(ins);
            sqlite3_clear_bindings(ins);
            int at = 1;
            if (withRowid)
                sqlite3_bind_int64(ins, at++, it.key());
            for (const int p : std::as_const(positions)) {
                if (p >= values.size())
                    continue;
                if (p == aliasAt && values[p].type == SQLITE_NULL)
                    sqlite3_bind_int64(ins, at++, it.key());
                else
                    bind(ins, at++, values[p]);
            }
            const int rc = sqlite3_step(ins);
            if (rc != SQLITE_DONE)
                dst.RaiseCode(rc, QString::fromUtf8(sqlite3_errmsg(dst.Handle())), QString::fromUtf8(sqlite3_sql(ins)),
                              cConnection::Access::Write);
            carried += sqlite3_changes(dst.Handle());
        }
    } catch (...) {
        for (sqlite3_stmt *st : std::as_const(statements))
            sqlite3_finalize(st);
        throw;
    }
    for (sqlite3_stmt *st : std::as_const(statements))
        sqlite3_finalize(st);
    return carried;
}

void checkDatabase(cConnection &dst)
{
    QStringList problems;
    Err::Catch(
        [&] {
            cStatement q(dst, QStringLiteral("PRAGMA integrity_check"));
            while (q.Next())
                problems << q.Value(0).toString();
        },
        [](const TvError &) {});
    if (problems != QStringList{QStringLiteral("ok")})
        Err::Raise(DbErr::kNotDatabase,
                   QStringLiteral("修復したデータベースを確認できません。\n") + problems.mid(0, 5).join(u'\n'),
                   kSource);
}

QString countsText(const mDbRepair::Result &r)
{
    return QStringLiteral("物件 %1 件、業者 %2 件、棟 %3 件を復元しました。")
        .arg(r.properties)
        .arg(r.agents)
        .arg(r.buildings);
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

Result Rebuild(const QString &source, const QString &target, const std::function<void()> &pumpEvents)
{
    removeFile(target + QStringLiteral("-journal"));
    removeFile(target);
    MainDb::CreateDatabaseFile(target);
    Damaged damaged;
    const int pageSize = cDbPageReader(source).PageSize();
    const qint64 size = QFileInfo(source).size();
    if (pageSize > 0 && size % pageSize != 0) {
        // SQLite reads a page cut off by the end of the file as if the rest were zeros, which would carry rows with
        // their ends zeroed: the rows are read from a copy without that page.
        const QString whole = target + QStringLiteral("-source");
        QFile::remove(whole);
        if (!QFile::copy(source, whole) || !QFile::resize(whole, size - size % pageSize)) {
            QFile::remove(whole);
            fileError(whole);
        }
        try {
            damaged = readDamaged(whole, pumpEvents);
        } catch (...) {
            QFile::remove(whole);
            throw;
        }
        QFile::remove(whole);
    } else {
        damaged = readDamaged(source, pumpEvents);
    }
    Result result;
    const auto dst = std::make_shared<cConnection>(target, false);
    {
        cTransaction tx(dst);
        for (Found &t : damaged.tables) {
            if (t.name == kProperties)
                result.propertiesCounted = (t.seen | damaged.propertyIndexRowids).size();
            if (t.name == kProperties || t.name == kAgents || t.name == kBuildings)
                result.mainTablesEmpty = result.mainTablesEmpty && t.readable && t.rows.isEmpty();
            if (!createTable(*dst, t))
                continue;
            const qint64 n = carryRows(*dst, t);
            result.rows += n;
            if (t.name == kProperties)
                result.properties = n;
            else if (t.name == kAgents)
                result.agents = n;
            else if (t.name == kBuildings)
                result.buildings = n;
            if (pumpEvents)
                pumpEvents();
        }
        tx.Commit();
    }
    checkDatabase(*dst);
    return result;
}

QString NewestBackup()
{
    return mAutoBackup::NewestBackup(mAutoBackup::BackupFolder());
}

bool RebuildAndSwap(const std::function<void()> &pumpEvents)
{
    const QString path = MainDb::MainDbPath();
    const QString rebuilt = RebuiltPath();
    const QString broken = BrokenPath();
    MainDb::CloseConnection();
    Result r;
    try {
        r = Rebuild(path, rebuilt, pumpEvents);
    } catch (...) {
        QFile::remove(rebuilt);
        throw;
    }
    if (r.properties + r.agents + r.buildings == 0 && !r.mainTablesEmpty) {
        // An empty register in its place would start without a word next time: the damaged file stays.
        QFile::remove(rebuilt);
        const QString backup = NewestBackup();
        QString text = QStringLiteral("データベースから復元できるデータがありませんでした。\n"
                                      "破損したデータベースはそのまま残しています。\n") +
                       path + QStringLiteral("\n\n");
        if (backup.isEmpty())
            text += QStringLiteral("バックアップが見つかりません。\n") + mAutoBackup::BackupFolder();
        else
            text += QStringLiteral("最新のバックアップから戻してください。\nフォルダ：") +
                    QFileInfo(backup).absolutePath() + QStringLiteral("\nファイル：") + QFileInfo(backup).fileName();
        Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, QStringLiteral("データベース修復"));
        return false;
    }
    if (r.properties < r.propertiesCounted &&
        Prompt::MsgBox(QStringLiteral("物件 %1 件のうち %2 件を復元しました。\n"
                                      "復元できなかった物件があります。修復したデータベースに切り替えますか？\n"
                                      "（いいえ：破損したデータベースをそのまま残します）")
                           .arg(r.propertiesCounted)
                           .arg(r.properties),
                       Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
                       QStringLiteral("データベース修復")) != Mb::Yes) {
        QFile::remove(rebuilt);
        return false;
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
    Prompt::MsgBox(QStringLiteral("修復が完了しました。\n") + countsText(r), Mb::OKOnly | Mb::Information,
                   QStringLiteral("データベース修復"));
    return true;
}

} // namespace mDbRepair
