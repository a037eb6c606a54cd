#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct RecordsetPlan;
class QElapsedTimer;
class QSqlError;

// Error numbers the data layer raises; callers act on them, so they keep the original engine's values.
namespace DbErr {
inline constexpr long kInvalidNull = 94;  // a Null field read directly
inline constexpr long kGeneral = 3000;    // any other engine failure
inline constexpr long kLockedRead = 3011; // a read could not take its lock within the busy timeout
inline constexpr long kUpdateWithoutEdit = 3020;
inline constexpr long kNoCurrentRecord = 3021;
inline constexpr long kDuplicateKey = 3022;
inline constexpr long kDiskFull = 3026; // no room left on the disk
inline constexpr long kReadOnly = 3027;
inline constexpr long kDiskError = 3043; // the file could not be read or written (disk or network)
inline constexpr long kCannotOpen = 3044;
inline constexpr long kLockedWrite = 3050;   // a write could not take its lock within the busy timeout
inline constexpr long kFieldReadOnly = 3164; // a computed field of a record set
inline constexpr long kRowDeleted = 3167;    // the row was deleted by another computer
inline constexpr long kItemNotFound = 3265;  // no field of that name
inline constexpr long kNotDatabase = 3343;   // not a database, or a damaged one
} // namespace DbErr

// The one connection to a database file that every handle on it shares, so that one transaction covers them all.
// Statements run through cStatement (data/cStatement.h), which borrows them from the connection's cache.
class cConnection
{
public:
    enum class Access { Read, Write };
    struct Options
    {
        bool check = false;               // run SQLite's quick check at open
        bool readOnly = false;            // open the file for reading only
        int (*busyTimeoutMs)() = nullptr; // how long to wait for another computer's lock; the main database's
    };

    // Opens the file (which must exist) and sets the connection up; with check, runs SQLite's quick check.
    cConnection(const QString &path, bool check);
    cConnection(const QString &path, const Options &options);
    ~cConnection();
    cConnection(const cConnection &) = delete;
    cConnection &operator=(const cConnection &) = delete;

    const QString &Path() const { return m_path; }
    QSqlDatabase &Db() { return m_db; }
    sqlite3 *Handle() const { return m_handle; }

    // Runs one statement without bound values through the C API (transaction control, pragmas, DDL).
    void ExecRaw(const QString &sql, Access access);
    // Runs one statement with bound values and returns the rows it changed; with first, the first column of its
    // first row.
    qint64 RunNative(const QString &sql, const QVariantList &params, Access access, QVariant *first = nullptr);

    [[noreturn]] void Raise(const QSqlError &error, const QString &sql, Access access) const;
    [[noreturn]] void RaiseCode(int code, const QString &message, const QString &sql, Access access) const;

    // Transaction nesting over this connection: level 0 begins (IMMEDIATE for a write, a plain BEGIN for a read
    // snapshot), deeper levels are savepoints.
    int Depth() const { return m_depth; }
    int Begin(Access access = Access::Write);
    void Commit(int level);
    void Rollback(int level);
    // Work that must follow only a stored change (a log row in another file, which cannot join the transaction):
    // inside a transaction it runs after the outermost commit succeeds and is dropped when its level rolls back;
    // outside one it runs at once.
    void AfterCommit(std::function<void()> work);

    // Prepared statements kept for reuse (none of them running).
    int CachedStatements() const { return int(m_idle.size()); }
    static constexpr int kStatementCache = 256;

    // What a record set learnt of its statement's columns, kept per statement text like the statements; dropped
    // with them when this connection changes the schema.
    std::shared_ptr<RecordsetPlan> FindPlan(const QString &key) const { return m_plans.value(key); }
    void KeepPlan(const QString &key, std::shared_ptr<RecordsetPlan> plan);

private:
    friend class cStatement;
    // Hands out the statement for sql, prepared now when no idle one is kept; null for a text without a statement.
    sqlite3_stmt *take(const QString &sql, Access access);
    // Takes a statement back, reset: kept for the next caller, or finalized when the cache has one already.
    void give(const QString &sql, sqlite3_stmt *st, bool keep);
    void open(const Options &options);
    // The open's damage check: 3343 for damage, the read failure for a page the check could not read.
    void quickCheck();
    void runKept(const QString &sql);

    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
    QHash<QString, sqlite3_stmt *> m_idle;
    QHash<QString, std::shared_ptr<RecordsetPlan>> m_plans;
    int m_depth = 0;
    int (*m_busyTimeoutMs)() = nullptr;
    std::unique_ptr<QElapsedTimer> m_busyClock;
    struct Deferred
    {
        int depth; // the nesting depth it was registered at
        std::function<void()> work;
    };
    std::vector<Deferred> m_afterCommit;
    void dropDeferred(int depth);
    void clearCache();
    static int busyHandler(void *self, int count);
};

class TvError;
namespace DbErr {
// An engine failure as the error callers act on: a lock held too long is 3050 for a write and 3011 for a read, a
// damaged file 3343, a duplicate key 3022, a file that cannot be opened 3044, a full disk 3026, a file that could
// not be read or written 3043, anything else 3000. The description
// is what the user may see; the engine's message and the SQL go into the error's detail for the text log.
TvError FromEngine(int code, const QString &message, const QString &sql, cConnection::Access access,
                   const QString &path, const QString &source);
} // namespace DbErr

namespace MainDb {
// gAppPath + "B_db/Q7KapDB.db".
QString MainDbPath();
// The main database's shared connection; creates a missing database from the schema and opens it on first use.
std::shared_ptr<cConnection> Acquire();
// The main database's shared connection when it is open, without opening it.
std::shared_ptr<cConnection> Current();
// Drops the cached connection (after the file was replaced, or at the end of the program). Handles still open keep
// theirs until they close.
void CloseConnection();

// The main-database password stays a setting for the callers that hand it on; SQLite does not use it.
QString Password();
void SetPassword(const QString &password);

// How long a statement waits for another computer's lock before it fails (3050 or 3011).
int BusyTimeoutMs();
void SetBusyTimeoutMs(int ms);

// Creates a database file from the schema at path, readable and writable by owner and group only.
void CreateDatabaseFile(const QString &path);

// SQL quoting of a table or column name taken from the program's own constants.
QString QuoteName(const QString &name);
// A Boolean (or text "True"/"False") as the stored -1 and 0; other values are left as they are.
QVariant NormalizeBool(const QVariant &v);
// Any truthy value as -1, anything else as 0 (for Yes/No columns). Null stays Null.
QVariant YesNoValue(const QVariant &v);
} // namespace MainDb
