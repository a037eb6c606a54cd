#include "data/SchemaVersion.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"
#include "data/mLogData.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace SchemaVersion {
namespace {
const QString kSource = QStringLiteral("SchemaVersion");

QString quote(const QString &name)
{
    return MainDb::QuoteName(name);
}

int readVersion(const cDatabase &db)
{
    return db.Scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

bool inFile(const cDatabase &db, const QString &type, const QString &name)
{
    return !db.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                      {type, name})
                .isNull();
}

struct FileColumn
{
    QString name, type;
};

QList<FileColumn> fileColumns(const cDatabase &db, const QString &table)
{
    QList<FileColumn> cols;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (; !rs.Eof(); rs.MoveNext())
        cols.append({rs.Text(QStringLiteral("name")), rs.Text(QStringLiteral("type"))});
    return cols;
}

// SQLite compares column names without regard to (ASCII) case.
qsizetype indexOfColumn(const QList<FileColumn> &cols, const QString &name)
{
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool inCode(const Schema::TableDef &def, const QString &name)
{
    for (const Schema::ColumnDef &c : def.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ADD COLUMN appends, so it serves only when the file holds the first columns of the definition in their order
// (list layouts and CSV settings store positions) and the added ones need no key or number of their own.
bool appendable(const Schema::TableDef &def, const QList<FileColumn> &cols)
{
    if (cols.size() > def.columns.size())
        return false;
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(def.columns[i].name, Qt::CaseInsensitive) != 0)
            return false;
    for (qsizetype i = cols.size(); i < def.columns.size(); ++i) {
        const Schema::ColumnDef &c = def.columns[i];
        const bool hasDefault = c.defaultValue.isValid() && !c.defaultValue.isNull();
        if (c.type == QLatin1String(Schema::kAutoNumber) || (c.required && !hasDefault))
            return false;
        for (const Schema::IndexDef &ix : def.indexes)
            if (ix.primary && ix.columns.contains(c.name))
                return false;
    }
    return true;
}

// Restores a connection flag however the work under it ends.
struct LegacyRename
{
    const cDatabase &db;
    explicit LegacyRename(const cDatabase &d) : db(d) { db.Execute(QStringLiteral("PRAGMA legacy_alter_table = ON")); }
    ~LegacyRename()
    {
        try {
            db.Execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        } catch (const TvError &) {
        }
    }
};

// Builds the table anew in the order of its definition, with the file's own extra columns after it, and carries
// every row, the AutoNumber counter and the file's own indexes and triggers across.
void rebuild(const cDatabase &db, const Schema::TableDef &def, const QString &name, const QList<FileColumn> &cols)
{
    const QString work = QStringLiteral("tv_upgrade_") + name;
    db.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + quote(work));
    db.Execute(Schema::CreateTableSql(def, work));
    QStringList carried;
    for (const Schema::ColumnDef &c : def.columns)
        if (indexOfColumn(cols, c.name) >= 0)
            carried << quote(c.name);
    for (const FileColumn &c : cols) {
        if (inCode(def, c.name))
            continue;
        db.Execute(QStringLiteral("ALTER TABLE ") + quote(work) + QStringLiteral(" ADD COLUMN ") + quote(c.name) +
                   (c.type.isEmpty() ? QString() : u' ' + c.type));
        carried << quote(c.name);
    }
    const QString list = carried.join(QStringLiteral(", "));
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(quote(work), list, quote(name)));

    QStringList own;
    {
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                           "COLLATE NOCASE AND sql IS NOT NULL"),
            {name});
        for (; !rs.Eof(); rs.MoveNext())
            own << rs.Text(QStringLiteral("sql"));
    }
    QVariant counter;
    if (inFile(db, QStringLiteral("table"), QStringLiteral("sqlite_sequence")))
        counter = db.Scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name});

    db.Execute(QStringLiteral("DROP TABLE ") + quote(name));
    {
        // The views still name the old table; the rename must neither check nor rewrite them.
        LegacyRename legacy(db);
        db.Execute(QStringLiteral("ALTER TABLE ") + quote(work) + QStringLiteral(" RENAME TO ") + quote(name));
    }
    if (!counter.isNull() &&
        db.Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"), {counter, name}) == 0)
        db.Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, counter});
    for (const QString &sql : own)
        db.Execute(sql);
}

QString ifNotExists(QString sql)
{
    for (const QString &lead : {QStringLiteral("CREATE UNIQUE INDEX "), QStringLiteral("CREATE INDEX ")}) {
        if (sql.startsWith(lead))
            return sql.insert(lead.size(), QStringLiteral("IF NOT EXISTS "));
    }
    return sql;
}

// Adds what the file lacks of one table's definition: the table itself (when asked), its columns, its indexes.
// Rows, columns and indexes the file has are kept.
void bringTableUp(const cDatabase &db, const Schema::TableDef &def, const QString &name, bool createMissing)
{
    const QList<FileColumn> cols = fileColumns(db, name);
    if (cols.isEmpty()) {
        if (!createMissing)
            return;
        db.Execute(Schema::CreateTableSql(def, name));
    } else if (appendable(def, cols)) {
        for (qsizetype i = cols.size(); i < def.columns.size(); ++i)
            db.Execute(QStringLiteral("ALTER TABLE ") + quote(name) + QStringLiteral(" ADD COLUMN ") +
                       Schema::ColumnSql(def.columns[i]));
    } else {
        bool lacking = false;
        for (const Schema::ColumnDef &c : def.columns)
            lacking = lacking || indexOfColumn(cols, c.name) < 0;
        if (lacking)
            rebuild(db, def, name, cols);
    }
    for (const QString &sql : Schema::CreateIndexSql(def, name))
        db.Execute(ifNotExists(sql));
}

void bringMainUp(const cDatabase &db)
{
    for (const Schema::TableDef &t : Schema::Tables())
        bringTableUp(db, t, t.name, true);
    // The tables of further data sets ("検索条件マスタ2") exist under their own names.
    QStringList names;
    {
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text(QStringLiteral("name"));
    }
    for (const QString &name : names) {
        const Schema::TableDef *def = Schema::FindTable(name);
        if (def && def->perDataSet && def->name != name)
            bringTableUp(db, *def, name, false);
    }
    for (const Schema::ViewDef &v : Schema::Views())
        if (!inFile(db, QStringLiteral("view"), v.name))
            db.Execute(QStringLiteral("CREATE VIEW ") + quote(v.name) + QStringLiteral(" AS ") + v.sql);
}

// The work database's tables are copies of the source database's own definitions, made by its creation when
// missing; a table it has is kept as it is, so a file without a version only gains one.
void bringWorkUp(const cDatabase &) {}

Schema::TableDef logTable()
{
    Schema::TableDef t;
    t.name = QString::fromLatin1(mLogData::kTable);
    for (const QString &name : mLogData::Columns()) {
        Schema::ColumnDef c;
        c.name = name;
        c.type = QString::fromLatin1(Schema::kText);
        t.columns << c;
    }
    return t;
}

void bringLogUp(const cDatabase &db)
{
    const Schema::TableDef t = logTable();
    bringTableUp(db, t, t.name, true);
}

// A file without a version gets what it lacks of the whole layout; later steps (from >= 1) add what each version
// added, which bringing the layout up again gives as well.
std::function<void(const cDatabase &, int)> firstVersionFrom(void (*bringUp)(const cDatabase &))
{
    return [bringUp](const cDatabase &db, int from) {
        // Version 2: the Kinki order and position columns of レインズ定義. Version 3: indexes on the columns the
        // REINS import looks a row up by (レインズ番号, 業者Tel, 沿線名, 表示名). Version 4: the wish columns of
        // B_顧客希望管理 (物件種目 to 利回りmax), in every data set's copy. Version 5: indexes on B_物件 for the broker
        // master's class counts and the suggestion lists (物件名 with its reading, 住所1, 管理会社). Version 6: indexes
        // on B_物件 for a kind's list by price and by line and station, and its class and publication counts.
        if (from < 0 || from > 5)
            throw TvError(DbErr::kGeneral, QStringLiteral("バージョン %1 からの更新手順がありません。").arg(from),
                          kSource);
        bringUp(db);
    };
}

[[noreturn]] void refuse(const QString &path, int version, const Kind &kind, Notice notice)
{
    // Every open of the file meets the refusal again (start-up opens the main database twice, the log opens its
    // file for every line): the user is told once a run.
    static QSet<QString> told;
    const QString key = QFileInfo(path).absoluteFilePath();
    if (notice == Notice::Show && !told.contains(key)) {
        told.insert(key);
        Prompt::MsgBox(QStringLiteral("このデータベースは新しいバージョンのプログラムで作成されています。\n"
                                      "プログラムを更新してください。"),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("データベースエラー"));
    }
    throw TvError(kNewerFile,
                  QStringLiteral("%1 '%2' はバージョン %3 のプログラムで作成されています (このプログラムはバージョン "
                                 "%4 まで)。")
                      .arg(kind.label, path)
                      .arg(version)
                      .arg(kind.current),
                  kSource);
}

} // namespace

const Kind &MainDatabase()
{
    static const Kind kind{QStringLiteral("データベース"),
                           Schema::kVersion,
                           firstVersionFrom(bringMainUp),
                           {QStringLiteral("B_物件"), QStringLiteral("共通定義マスタ")}};
    return kind;
}

const Kind &WorkDatabase()
{
    static const Kind kind{QStringLiteral("ワークデータベース"), Schema::kVersion, firstVersionFrom(bringWorkUp)};
    return kind;
}

const Kind &LogDatabase()
{
    static const Kind kind{QStringLiteral("ログデータベース"), kLogVersion, firstVersionFrom(bringLogUp)};
    return kind;
}

std::optional<int> FileVersion(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = f.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return std::nullopt;
    // The header's user version: four bytes, big-endian, at offset 60.
    return qFromBigEndian<qint32>(header.constData() + 60);
}

QString BackupPath(const QString &path, int version)
{
    return path + QStringLiteral(".v%1.bak").arg(version);
}

void RefuseNewer(const QString &path, const Kind &kind, Notice notice)
{
    const std::optional<int> version = FileVersion(path);
    if (version && *version > kind.current)
        refuse(path, *version, kind, notice);
}

void Upgrade(const std::shared_ptr<cConnection> &connection, const Kind &kind, Notice notice)
{
    const cDatabase db(connection);
    int version = readVersion(db);
    if (version > kind.current)
        refuse(connection->Path(), version, kind, notice);
    for (const QString &table : kind.ownTables)
        if (!inFile(db, QStringLiteral("table"), table))
            throw TvError(DbErr::kNotDatabase,
                          QStringLiteral("データベースの形式 '%1' が認識できません。").arg(connection->Path()), kSource,
                          QStringLiteral("no table ") + table);
    if (version == kind.current)
        return;
    // The engine copies only through a connection that is not writing, so the copy comes just before the lock.
    const QString backup = BackupPath(connection->Path(), version);
    mDbFile::CopyDatabase(*connection, backup);
    cTransaction tx(connection);
    // Another computer may have upgraded the file while this one waited for the lock.
    version = readVersion(db);
    if (version == kind.current)
        return;
    if (version > kind.current)
        refuse(connection->Path(), version, kind, notice);
    for (int v = version; v < kind.current; ++v)
        kind.step(db, v);
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(kind.current));
    tx.Commit();
    cLogger::Program().InfoOut(QStringLiteral("%1 '%2' をバージョン %3 から %4 に更新しました。更新前の写し: %5")
                                   .arg(kind.label, connection->Path())
                                   .arg(version)
                                   .arg(kind.current)
                                   .arg(backup));
}

std::shared_ptr<cConnection> Open(const QString &path, bool check, const Kind &kind)
{
    // From the header alone, before a connection could leave a journal beside a file that is not ours to change.
    RefuseNewer(path, kind);
    auto connection = std::make_shared<cConnection>(path, check);
    Upgrade(connection, kind);
    return connection;
}

void Ensure(const QString &path, const Kind &kind, Notice notice)
{
    const std::optional<int> version = FileVersion(path);
    if (!version || *version == kind.current)
        return;
    if (*version > kind.current)
        refuse(path, *version, kind, notice);
    Upgrade(std::make_shared<cConnection>(path, false), kind, notice);
}

void Stamp(const cDatabase &db, const Kind &kind)
{
    db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(kind.current));
}
} // namespace SchemaVersion
