#pragma once
// Another computer on the same program folder: a connection of its own to the main database file, set up as the
// program sets up its own, so its writes meet this program's only through the file.
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace TestSupport {
inline cDatabase OtherComputer()
{
    cConnection::Options o;
    o.busyTimeoutMs = &MainDb::BusyTimeoutMs;
    // The main connection creates the file when it is missing.
    MainDb::Acquire();
    return cDatabase(std::make_shared<cConnection>(MainDb::MainDbPath(), o));
}

// This program's busy timeout short for the object's life, so a step that meets another computer's lock is told
// soon; the timeout it had comes back after.
class ShortBusyTimeout
{
public:
    explicit ShortBusyTimeout(int ms = 200) : m_saved(MainDb::BusyTimeoutMs()) { MainDb::SetBusyTimeoutMs(ms); }
    ~ShortBusyTimeout() { MainDb::SetBusyTimeoutMs(m_saved); }
    ShortBusyTimeout(const ShortBusyTimeout &) = delete;
    ShortBusyTimeout &operator=(const ShortBusyTimeout &) = delete;

private:
    int m_saved;
};

// Another computer in the middle of a write: a plain connection of its own holds the main database's exclusive
// lock (an open transaction with a change made) until Release or the end of the object, so this program's reads
// and writes meet the lock; its busy timeout is short meanwhile. The change is the other computer's own, named
// by the test; it is rolled back.
class OtherComputersLock
{
public:
    explicit OtherComputersLock(const char *change = "UPDATE B_物件 SET 価格=1", int busyMs = 200)
        : m_busy(std::make_unique<ShortBusyTimeout>(busyMs))
    {
        MainDb::Acquire();
        EXPECT_EQ(sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &m_other, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_other, change, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_other);
    }
    ~OtherComputersLock() { Release(); }
    OtherComputersLock(const OtherComputersLock &) = delete;
    OtherComputersLock &operator=(const OtherComputersLock &) = delete;

    void Release()
    {
        if (m_other) {
            sqlite3_exec(m_other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(m_other);
            m_other = nullptr;
        }
        m_busy.reset();
    }

private:
    std::unique_ptr<ShortBusyTimeout> m_busy;
    sqlite3 *m_other = nullptr;
};
} // namespace TestSupport
