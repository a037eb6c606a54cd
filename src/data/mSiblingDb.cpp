#include "data/mSiblingDb.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/mShlwVB.h"
#include "data/IAccessReader.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {
const QString kSource = QStringLiteral("mShellTv");
QString gPortalPassword = QStringLiteral("tRbnQWoLe");
QString gSiblingPassword = QStringLiteral("k42m5n3aw");

bool hasWildcard(const QString &pattern)
{
    for (const QChar c : pattern)
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            return true;
    return false;
}

QString sqlType(AccessColumn::Kind kind)
{
    switch (kind) {
    case AccessColumn::Boolean:
    case AccessColumn::Integer:
        return QStringLiteral("INTEGER");
    case AccessColumn::Real:
        return QStringLiteral("REAL");
    case AccessColumn::Binary:
        return QStringLiteral("BLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QVariant stored(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return Clock::Stamp(v.toDateTime());
    return v;
}

// Names come from the other product's file: they are only ever quoted, never spliced in bare.
void load(const std::shared_ptr<cConnection> &connection, const AccessTable &table)
{
    cConnection &conn = *connection;
    QStringList defs, marks;
    for (const AccessColumn &c : table.columns) {
        defs << MainDb::QuoteName(c.name) + u' ' + sqlType(c.kind);
        marks << QStringLiteral("?");
    }
    conn.ExecRaw(QStringLiteral("CREATE TABLE ") + MainDb::QuoteName(table.name) + QStringLiteral(" (") +
                     defs.join(QStringLiteral(", ")) + u')',
                 cConnection::Access::Write);
    if (table.rows.isEmpty())
        return;
    const QString sql = QStringLiteral("INSERT INTO ") + MainDb::QuoteName(table.name) + QStringLiteral(" VALUES (") +
                        marks.join(u',') + u')';
    cTransaction tx(connection);
    cStatement q(conn, sql, {}, cConnection::Access::Write);
    for (const QVariantList &row : table.rows) {
        QVariantList values;
        values.reserve(row.size());
        for (const QVariant &v : row)
            values << stored(v);
        q.Bind(values);
        q.Exec();
    }
    tx.Commit();
}
} // namespace

namespace mShellTv {

void OpenAccessDatabase(const QString &path, cDatabase &db, const QStringList &tables, bool mustExist)
{
    db.Close();
    std::unique_ptr<IAccessReader> reader = AccessReader::Create();
    reader->Open(path);
    const QStringList names = reader->TableNames();
    QStringList wanted;
    for (const QString &pattern : tables) {
        bool any = false;
        for (const QString &name : names) {
            if (SqlFunctions::JetLike(name, pattern)) {
                any = true;
                if (!wanted.contains(name, Qt::CaseInsensitive))
                    wanted << name;
            }
        }
        if (!any && mustExist && !hasWildcard(pattern))
            throw TvError(3078, QStringLiteral("入力テーブルまたはクエリ '%1' が見つかりません。").arg(pattern),
                          kSource);
    }
    auto conn = std::make_shared<cConnection>(QStringLiteral(":memory:"), false);
    for (const QString &name : wanted)
        load(conn, reader->ReadTable(name));
    reader->Close();
    db = cDatabase(conn);
}

void OpenPortalDatabase(const QString &path, cDatabase &db, const QStringList &tables)
{
    OpenAccessDatabase(path, db, tables);
}

void OpenSiblingDatabase(const QString &path, cDatabase &db, const QStringList &tables)
{
    OpenAccessDatabase(path, db, tables);
}

QString PortalPassword()
{
    return gPortalPassword;
}
void SetPortalPassword(const QString &password)
{
    gPortalPassword = password;
}
QString SiblingPassword()
{
    return gSiblingPassword;
}
void SetSiblingPassword(const QString &password)
{
    gSiblingPassword = password;
}

QString PortalDatabasePath()
{
    return mShlwVB::AddBackslash(gAppPath) + QStringLiteral("hulvek/db/HulvekPortalDB.mdb");
}

QString PortalProgramPath()
{
    return mShlwVB::AddBackslash(gAppPath) + QStringLiteral("HulvekPortal");
}

bool IsHulvekPortalReady()
{
    if (!QFileInfo(mShlwVB::AddBackslash(gAppPath) + QStringLiteral("hulvek")).isDir())
        return false;
    const QString path = PortalDatabasePath();
    if (!QFileInfo(path).isFile())
        return false;
    bool ready = false;
    cDatabase db;
    cRecordset rs;
    Err::Catch(
        [&] {
            OpenPortalDatabase(path, db, {QStringLiteral("MST_LOGIN_ACCOUNT")});
            rs = db.OpenRecordset(QStringLiteral("SELECT USER_NAME FROM MST_LOGIN_ACCOUNT"));
            ready = !rs.Eof();
        },
        [&](const TvError &e) {
            Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
            cLogger::Program().WarnOut(QStringLiteral("DispHulvekCtl"), e);
            ready = false;
        });
    CloseDaoObjects(&db, &rs);
    return ready;
}

} // namespace mShellTv
