#pragma once
#include <QElapsedTimer>
#include <memory>

class cConnection;

// A time limit on the statements a connection runs while the guard lives: once it has passed, the engine stops the
// running statement, which then fails as an interrupted one. Expired tells such a stop from any other failure.
// A budget of 0 or less sets no limit.
class cQueryBudget
{
public:
    cQueryBudget(const std::shared_ptr<cConnection> &connection, qint64 ms);
    ~cQueryBudget();
    cQueryBudget(const cQueryBudget &) = delete;
    cQueryBudget &operator=(const cQueryBudget &) = delete;

    bool Expired() const { return m_ms > 0 && m_clock.hasExpired(m_ms); }

private:
    static int check(void *self);
    std::shared_ptr<cConnection> m_connection;
    QElapsedTimer m_clock;
    qint64 m_ms;
};
