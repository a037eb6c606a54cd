/*
 * Forwards queries and writes to the shared connection, always fetching it through Connection(),
 * so a closed or default-made handle ends in error 91 instead of a null dereference.
 */
#include "data/cDatabase.h"

#include "core/TvError.h"
#include "data/MainDb.h"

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
    return long(Connection()->RunNative(sql, params, cConnection::Access::Write));
}

QVariant cDatabase::Scalar(const QString &sql, const QVariantList &params) const
{
    // Starts out null, which is the answer if RunNative stores nothing through the pointer.
    QVariant v;
    Connection()->RunNative(sql, params, cConnection::Access::Read, &v);
    return v;
}
