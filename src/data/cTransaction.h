#pragma once
#include <memory>

class cConnection;
class cDatabase;

// One transaction over every handle on the main database. The outermost guard begins IMMEDIATE, so the write
// lock is taken at once and numbers read inside stay ours; a guard opened inside another is a savepoint. A guard
// that goes out of scope without Commit rolls its level back.
class cTransaction
{
public:
    cTransaction(); // on the main database
    explicit cTransaction(const cDatabase &db);
    explicit cTransaction(std::shared_ptr<cConnection> connection);
    ~cTransaction();
    cTransaction(const cTransaction &) = delete;
    cTransaction &operator=(const cTransaction &) = delete;
    cTransaction(cTransaction &&other) noexcept;
    // A read snapshot (a plain BEGIN): several reads see the same rows while other computers go on writing. Ended
    // the same way; nested inside a write transaction it is a savepoint like any other.
    static cTransaction ReadSnapshot(std::shared_ptr<cConnection> connection);

    // A commit that fails (another computer still reading, after the busy timeout: 3050) leaves the transaction
    // open for the guard to roll back.
    void Commit();
    void Rollback();
    bool IsActive() const { return m_active; }
    // Whether this guard began the outermost level.
    bool IsOuter() const { return m_level == 0; }

private:
    cTransaction(std::shared_ptr<cConnection> connection, bool write);
    std::shared_ptr<cConnection> m_conn;
    int m_level = 0;
    bool m_active = false;
};
