/*
 * Begins a level on the shared connection and passes that level number back when the guard commits
 * or rolls back, while m_active tells whether it is still owed an end. The public constructors ask
 * for write access and ReadSnapshot for read access, both through the private constructor.
 */
#include "data/cTransaction.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <QtGlobal>

cTransaction::cTransaction() : cTransaction(MainDb::Acquire()) {}

cTransaction::cTransaction(const cDatabase &db) : cTransaction(db.Connection()) {}

cTransaction::cTransaction(std::shared_ptr<cConnection> connection) : cTransaction(std::move(connection), true) {}

cTransaction::cTransaction(std::shared_ptr<cConnection> connection, bool write) : m_conn(std::move(connection))
{
    if (!m_conn)
        throw TvError(91, Err::StandardDescription(91), QStringLiteral("cTransaction"));
    m_level = m_conn->Begin(write ? cConnection::Access::Write : cConnection::Access::Read);
    m_active = true;
}

cTransaction cTransaction::ReadSnapshot(std::shared_ptr<cConnection> connection)
{
    return cTransaction(std::move(connection), false);
}

cTransaction::cTransaction(cTransaction &&other) noexcept
    : m_conn(std::move(other.m_conn)), m_level(other.m_level), m_active(other.m_active)
{
    // The level now belongs to the new guard; the old one's destructor must not roll it back.
    other.m_active = false;
}

cTransaction::~cTransaction()
{
    if (!m_active)
        return;
    // An exception leaving a destructor would terminate the program, so a TvError ends here in the
    // log.
    try {
        m_conn->Rollback(m_level);
    } catch (const TvError &e) {
        qWarning("rollback failed: %s", e.what());
    }
}

void cTransaction::Commit()
{
    if (!m_active)
        return;
    m_conn->Commit(m_level);
    m_active = false;
}

void cTransaction::Rollback()
{
    if (!m_active)
        return;
    // Cleared first, so a rollback that throws is not tried again by the destructor.
    m_active = false;
    m_conn->Rollback(m_level);
}
