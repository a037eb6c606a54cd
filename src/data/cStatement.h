#pragma once
#include "data/MainDb.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;
struct sqlite3_value;

// One SQL statement on a connection: prepared once and kept by the connection for the next caller with the same
// text, read forward only, every bind checked. A statement never outlives its scope holding a lock: it is reset as
// soon as its last row is read and again when it leaves scope, and only then goes back to the connection. While
// a caller holds it no other caller can reach it, so nothing a later call does (a full cache, another statement
// on the same text) can pull it away. The connection must outlive it.
class cStatement
{
public:
    using Access = cConnection::Access;

    // Prepares (or borrows) the statement and binds params; without params a statement with parameters is bound
    // later by Bind. A text holding more than one statement raises.
    cStatement(cConnection &conn, const QString &sql, const QVariantList &params = {}, Access access = Access::Read);
    ~cStatement();
    cStatement(cStatement &&other) noexcept;
    cStatement(const cStatement &) = delete;
    cStatement &operator=(const cStatement &) = delete;
    cStatement &operator=(cStatement &&) = delete;

    // Resets the statement and binds new values; their number must match the statement's.
    void Bind(const QVariantList &params);
    // Steps to the next row: false at the end, where the statement is reset at once. Failures raise TvError.
    bool Next();
    // Runs the statement to its end; the rows it changed.
    qint64 Exec();
    // Ends a read before its last row; the bindings stay for the next run.
    void Reset();
    // Between the first step and the reset: the statement may hold a read or write lock.
    bool Active() const { return m_stepping; }

    int ColumnCount() const;
    QString ColumnName(int i) const;
    // The table and column a result column reads, from the engine's own metadata; both empty for an expression.
    QString ColumnTable(int i) const;
    QString ColumnOrigin(int i) const;
    // A column of the current row as stored: integer, real, text, blob or null.
    QVariant Value(int i) const;
    QVariantList Row() const;
    // The same into a list of an earlier row, its room used again when nothing else holds it.
    void ReadRow(QVariantList &into) const;

    const QString &Sql() const { return m_sql; }
    sqlite3_stmt *Handle() const { return m_st; }

private:
    [[noreturn]] void fail(int rc);
    void release();

    cConnection *m_conn;
    QString m_sql;
    Access m_access;
    sqlite3_stmt *m_st = nullptr;
    bool m_stepping = false;
    bool m_failed = false;  // a statement that raised is finalized, not kept
    bool m_unbound = false; // made without the values its parameters need
    // The bound texts in UTF-8, which the engine reads in place until the statement is bound again or released.
    QList<QByteArray> m_texts;
};

// The value rules every statement follows, in one place.
namespace SqlValue {
// A Boolean as -1 or 0, null as Null, integers and reals as such, a QByteArray as a blob, anything else as text.
// Returns SQLite's result code.
int Bind(sqlite3_stmt *st, int index, const QVariant &value);
// A result column as stored; Null as a null QVariant.
QVariant Column(sqlite3_stmt *st, int index);
// An argument of an SQL function, by the same rules.
QVariant Argument(sqlite3_value *value);
} // namespace SqlValue
