#include "data/cQueryBudget.h"

#include "data/MainDb.h"

#include <sqlite3.h>

cQueryBudget::cQueryBudget(const std::shared_ptr<cConnection> &connection, qint64 ms)
    : m_connection(connection), m_ms(ms)
{
    m_clock.start();
    // Asked every thousand steps of the engine: often enough for a limit of a few milliseconds.
    if (m_ms > 0 && m_connection && m_connection->Handle())
        sqlite3_progress_handler(m_connection->Handle(), 1000, &cQueryBudget::check, this);
}

cQueryBudget::~cQueryBudget()
{
    if (m_ms > 0 && m_connection && m_connection->Handle())
        sqlite3_progress_handler(m_connection->Handle(), 0, nullptr, nullptr);
}

int cQueryBudget::check(void *self)
{
    return static_cast<cQueryBudget *>(self)->Expired() ? 1 : 0;
}
