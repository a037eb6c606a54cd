#include "data/cCreateUserDatabase.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/SchemaVersion.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {
// Shared by all instances, and it stays set until SetBeforeSwapHook is called again; an empty
// function switches it off.
std::function<void()> gBeforeSwap;

struct ColumnInfo
{
    QString name, type, defaultSql;
    // Position within the primary key counted from 1, or 0 for a column outside the key.
    int pk = 0;
};

QList<ColumnInfo> columnsOf(const cDatabase &db, const QString &table)
{
    QList<ColumnInfo> cols;
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)"), {table});
    for (; !rs.Eof(); rs.MoveNext())
        cols.append({rs.Text(QStringLiteral("name")), rs.Text(QStringLiteral("type")),
                     rs.Text(QStringLiteral("dflt_value")), rs.Field(QStringLiteral("pk")).toInt()});
    return cols;
}

QString collationOf(const cDatabase &db, const QString &table, const QString &column)
{
    const char *type = nullptr, *coll = nullptr;
    int notNull = 0, pk = 0, autoInc = 0;
    // Looks only in the "main" schema. A failed lookup gives an empty result just as BINARY does,
    // and the caller then writes no COLLATE clause; BINARY needs none because it is SQLite's
    // default.
    if (sqlite3_table_column_metadata(db.Connection()->Handle(), "main", table.toUtf8().constData(),
                                      column.toUtf8().constData(), &type, &coll, &notNull, &pk,
                                      &autoInc) != SQLITE_OK ||
        !coll)
        return {};
    const QString c = QString::fromUtf8(coll);
    return c.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0 ? QString() : c;
}

// The message ends with the system's text for errno, so call this directly after the failing file
// operation, before another call can change errno.
[[noreturn]] void raiseFile(long number, const QString &what, const QString &path)
{
    throw TvError(number,
                  what + QStringLiteral(" '") + path + QStringLiteral("' ") +
                      QString::fromLocal8Bit(std::strerror(errno)),
                  QStringLiteral("cCreateUserDatabase"));
}
} // namespace

const QStringList &cCreateUserDatabase::CopiedTables()
{
    static const QStringList tables{QStringLiteral("マッチング物件リスト"), QStringLiteral("一括マッチングリスト"),
                                    QStringLiteral("抽出物件リスト"), QStringLiteral("画像マスタ")};
    return tables;
}

QString cCreateUserDatabase::WorkDatabasePath(const QString &computer)
{
    // No separator is put between the two parts, so gAppPath has to end in one.
    return gAppPath + QStringLiteral("B_db/") + computer + QStringLiteral("_work.db");
}

void cCreateUserDatabase::SetSourceDatabase(const cDatabase &db)
{
    m_source = db;
    // A closed handle leaves the flag false, which sends Create back to m_sourcePath.
    m_sourceGiven = db.IsOpen();
}

void cCreateUserDatabase::SetSourceDatabasePath(const QString &path)
{
    m_sourcePath = path;
    m_sourceGiven = false;
}

void cCreateUserDatabase::SetPassword(const QString &password)
{
    m_password = password;
    m_sourceGiven = false;
}

void cCreateUserDatabase::SetUserDatabasePath(const QString &path)
{
    m_userPath = path;
    m_sourceGiven = false;
}

void cCreateUserDatabase::SetBeforeSwapHook(std::function<void()> hook)
{
    gBeforeSwap = std::move(hook);
}

bool cCreateUserDatabase::TableExists(const cDatabase &db, const QString &tableName) const
{
    return mDbFile::TableExists(db, tableName);
}

void cCreateUserDatabase::Create()
{
    cDatabase source = m_sourceGiven ? m_source : cDatabase();
    cDatabase user;
    Err::Catch(
        [&] {
            if (!m_sourceGiven)
                source = mDbFile::OpenFile(m_sourcePath);
            if (QFileInfo::exists(m_userPath)) {
                // The version check stands before OpenFile and Upgrade so that a file with a newer
                // schema is turned away before anything here changes it.
                SchemaVersion::RefuseNewer(m_userPath, SchemaVersion::WorkDatabase());
                user = mDbFile::OpenFile(m_userPath);
                SchemaVersion::Upgrade(user.Connection(), SchemaVersion::WorkDatabase());
            } else {
                if (m_userPath.isEmpty())
                    mDbFile::OpenFile(m_userPath); // raises 17
                // A new, empty SQLite file; its text columns take the source's collations.
                user = cDatabase(std::make_shared<cConnection>(m_userPath, false));
                // A new file is stamped with the current version at once, because this branch does
                // not go through Upgrade.
                SchemaVersion::Stamp(user, SchemaVersion::WorkDatabase());
            }
            // Tables the user database already has are skipped, so Create can be run again to add
            // what is lacking. Each copy commits by itself; an error ends the loop but keeps the
            // earlier tables.
            for (const QString &table : CopiedTables())
                if (TableExists(source, table) && !TableExists(user, table))
                    CopyTableDef(source, user, table);
        },
        [&](const TvError &e) {
            cLogger::Program().ErrorOut(QStringLiteral("cCreateUserDatabase.Create"), e);
            Prompt::MsgBox(QString::number(e.Number()) + u'\n' + e.Description(), Mb::OKOnly);
        });
    user.Close();
    // A source handed in is only a copied handle here; m_source still holds the connection for the
    // next call.
    if (!m_sourceGiven)
        source.Close();
}

// Columns keep their name, type, default and collation; the key and the indexes keep their names, columns and
// uniqueness. Required flags, automatic numbering and descending order are not copied.
void cCreateUserDatabase::CopyTableDef(const cDatabase &source, const cDatabase &user, const QString &table)
{
    const QList<ColumnInfo> cols = columnsOf(source, table);
    QStringList defs;
    QList<QPair<int, QString>> key;
    for (const ColumnInfo &c : cols) {
        QString def = MainDb::QuoteName(c.name);
        if (!c.type.isEmpty())
            def += u' ' + c.type;
        if (!c.defaultSql.isEmpty())
            def += QStringLiteral(" DEFAULT ") + c.defaultSql;
        const QString coll = collationOf(source, table, c.name);
        if (!coll.isEmpty())
            def += QStringLiteral(" COLLATE ") + coll;
        defs << def;
        if (c.pk > 0)
            key.append({c.pk, MainDb::QuoteName(c.name)});
    }
    // Key order can differ from column order: if a has pk 2 and b has pk 1, the pairs sort to
    // PRIMARY KEY (b, a).
    std::sort(key.begin(), key.end());
    if (!key.isEmpty()) {
        QStringList names;
        for (const auto &k : key)
            names << k.second;
        defs << QStringLiteral("PRIMARY KEY (") + names.join(QStringLiteral(", ")) + u')';
    }
    struct Index
    {
        QString name;
        bool unique;
    };
    QList<Index> indexes;
    {
        // Indexes of origin "pk" are left out below because the PRIMARY KEY clause already makes
        // SQLite build them. The word unique is quoted since it is an SQL keyword.
        cRecordset rs = source.OpenRecordset(
            QStringLiteral("SELECT seq, name, \"unique\" AS u, origin FROM pragma_index_list(?) ORDER BY seq"),
            {table});
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Text(QStringLiteral("origin")) != QLatin1String("pk"))
                indexes.append({rs.Text(QStringLiteral("name")), rs.Field(QStringLiteral("u")).toInt() != 0});
    }
    // The table and its indexes are committed together. A table committed without its indexes
    // would pass the TableExists test in the next Create and never receive them.
    cTransaction tx(user.Connection());
    user.Execute(QStringLiteral("CREATE TABLE ") + MainDb::QuoteName(table) + QStringLiteral(" (") +
                 defs.join(QStringLiteral(", ")) + u')');
    int n = 0;
    for (const Index &ix : indexes) {
        QStringList names;
        // Sorted by seqno because column order is part of what a composite index means.
        cRecordset rs =
            source.OpenRecordset(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {ix.name});
        for (; !rs.Eof(); rs.MoveNext())
            names << MainDb::QuoteName(rs.Text(QStringLiteral("name")));
        rs.Close();
        // Counts every index, not just the renamed ones: if the second index of table T is an
        // automatic one, it becomes T_u2.
        ++n;
        // SQLite names the indexes of UNIQUE constraints itself and keeps that prefix to itself.
        const QString name = ix.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)
                                 ? table + QStringLiteral("_u%1").arg(n)
                                 : ix.name;
        user.Execute(QStringLiteral("CREATE ") + (ix.unique ? QStringLiteral("UNIQUE ") : QString()) +
                     QStringLiteral("INDEX ") + MainDb::QuoteName(name) + QStringLiteral(" ON ") +
                     MainDb::QuoteName(table) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')');
    }
    tx.Commit();
}

void cCreateUserDatabase::Compact()
{
    if (m_userPath.isEmpty() || !QFileInfo(m_userPath).isFile())
        return;
    const QFileInfo info(m_userPath);
    // Placed in the same directory so that the rename stays within one file system; "PC1_work.db"
    // gets "_compactPC1_work.db" beside it.
    const QString target = info.absolutePath() + QStringLiteral("/_compact") + info.fileName();
    Err::Catch(
        [&] {
            // A file of a newer program is not rewritten, not even compacted.
            SchemaVersion::RefuseNewer(m_userPath, SchemaVersion::WorkDatabase(), SchemaVersion::Notice::Quiet);
            // VACUUM INTO refuses a target that already has content, so a copy left behind by a
            // failed swap must go first.
            if (QFileInfo::exists(target) && !QFile::remove(target))
                raiseFile(70, QStringLiteral("前回の圧縮ファイルを削除できません。"), target);
            {
                // VACUUM INTO writes a complete, compacted copy; the original is not touched.
                cDatabase db = mDbFile::OpenFile(m_userPath);
                // db lives only in this block, so its handle is gone before the file is replaced.
                // The catch takes every exception type, removes a partial copy and passes the
                // error on to be logged.
                try {
                    cStatement(*db.Connection(), QStringLiteral("VACUUM INTO ?"), {target}, cConnection::Access::Write)
                        .Exec();
                } catch (...) {
                    QFile::remove(target);
                    throw;
                }
            }
            if (gBeforeSwap)
                gBeforeSwap();
            if (!QFileInfo(target).isFile())
                throw TvError(53, QStringLiteral("圧縮したファイル '%1' が見つかりません。").arg(target),
                              QStringLiteral("cCreateUserDatabase"));
            // rename replaces the old file in one step: there is always a whole database under the user name.
            if (std::rename(QFile::encodeName(target).constData(), QFile::encodeName(m_userPath).constData()) != 0)
                raiseFile(75, QStringLiteral("圧縮したファイルに置き換えられません。"), m_userPath);
        },
        [&](const TvError &e) { cLogger::Program().ErrorOut(QStringLiteral("cCreateUserDatabase.Compact"), e); });
}
