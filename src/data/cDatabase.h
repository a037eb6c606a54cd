#pragma once
#include "data/cRecordset.h"

#include <QString>
#include <QVariant>
#include <memory>

class cConnection;

// A handle on the main database (opened by mShellTv::OpenMainDatabase). Every handle shares the one connection,
// so a transaction begun anywhere covers the writes of all of them. Closing a handle leaves the connection open.
class cDatabase
{
public:
    cDatabase() = default;
    explicit cDatabase(std::shared_ptr<cConnection> connection);

    bool IsOpen() const { return bool(m_conn); }
    void Close() { m_conn.reset(); }

    // A record set on SQL text (one SELECT, values as ? with params) or on a table name. A record set on one
    // table is updatable; one over a join, a view or a grouping is read-only.
    cRecordset OpenRecordset(const QString &sqlOrTable, const QVariantList &params = {}) const;
    // Runs UPDATE, DELETE, INSERT, DROP TABLE, CREATE TABLE ... AS SELECT (our form of SELECT INTO) and the like,
    // with bound values. Returns the number of rows changed.
    long Execute(const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row of a SELECT, Null when there is none.
    QVariant Scalar(const QString &sql, const QVariantList &params = {}) const;

    const std::shared_ptr<cConnection> &Connection() const;

private:
    std::shared_ptr<cConnection> m_conn;
};
