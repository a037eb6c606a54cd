#include "cDatabase.h"

#include "MainDb.h"
#include "TvError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

cDatabase::cDatabase(std::shared_ptr<cConnection> connection) : m_conn(std::move(connection)) {}

const std::shared_ptr<cConnection> &cDatabase::Connection() const
{
    if (!m_conn)
        throw TvError(91, Err::StandardDescription(91), QStringLiteral("cDatabase"));
    return m_conn;
}

cRecordset cDatabase::OpenRecordset(const QString &sqlOrTable, const QVariantList &params) const
{
    return cRecordset(Connection(), sqlOrTable, params);
}

long cDatabase::Execute(const QString &sql, const QVariantList &params) const
{
    cConnection &c = *Connection();
    QSqlQuery &q = c.Prepared(sql, cConnection::Access::Write);
    // Counted over the whole statement, so a statement that changes no rows never reports the previous one's.
    const qint64 before = sqlite3_total_changes64(c.Handle());
    c.Run(q, params, sql, cConnection::Access::Write);
    const qint64 n = sqlite3_total_changes64(c.Handle()) - before;
    q.finish();
    return long(n);
}

QVariant cDatabase::Scalar(const QString &sql, const QVariantList &params) const
{
    cConnection &c = *Connection();
    QSqlQuery &q = c.Prepared(sql, cConnection::Access::Read);
    c.Run(q, params, sql, cConnection::Access::Read);
    QVariant v;
    if (q.next())
        v = q.value(0);
    else if (q.lastError().isValid()) {
        const QSqlError e = q.lastError();
        q.finish();
        c.Raise(e, sql, cConnection::Access::Read);
    }
    q.finish();
    return v;
}
