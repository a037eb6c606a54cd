#include "data/MainDb.h"

#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/Schema.h"
#include "data/SchemaVersion.h"
#include "data/SqlFunctions.h"
#include "data/cStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
const QString kSource = QStringLiteral("MainDb");
std::shared_ptr<cConnection> gMain;
// SQLite files have no password: the setting stays for the callers that hand it on, empty unless one is set, and
// no password is written into the program.
QString gPassword;
int gBusyTimeoutMs = 10000;
std::atomic<int> gSerial{0};

// A statement's journal (the savepoint of every imported row, every bulk statement) stays in memory: spilled to a
// temporary file past the library's 64 KiB, each row's savepoint wrote its pages there one by one, and a larger
// spill size breaks bulk statements (the library writes the spill in pieces the file layer cuts short, reported as a
// full disk although the disk has room). It holds the pages a statement changes, at most the tables it writes.
// Set before the library starts, so at load time.
const int gStatementJournalConfig = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);

// Every connection not yet closed, for the close at the application's end. Never destroyed, so a connection that a
// static holder ends after the other statics still finds it.
QSet<cConnection *> &liveConnections()
{
    static auto *live = new QSet<cConnection *>;
    return *live;
}

// Connections closed by the application's end; what their destructors find gone then.
QSet<const cConnection *> &closedAtExit()
{
    static auto *closed = new QSet<const cConnection *>;
    return *closed;
}

// Closes every connection still open while Qt's SQL driver is still there, whatever still holds a handle (a
// static that ends after the application object): its destructor later finds it closed and leaves it.
void closeAtExit()
{
    MainDb::CloseConnection();
    const QSet<cConnection *> live = liveConnections();
    for (cConnection *c : live) {
        liveConnections().remove(c);
        closedAtExit().insert(c);
        if (sqlite3 *h = c->Handle()) {
            if (!sqlite3_get_autocommit(h))
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            while (sqlite3_stmt *st = sqlite3_next_stmt(h, nullptr))
                sqlite3_finalize(st);
        }
        const QString name = c->Db().connectionName();
        c->Db().close();
        c->Db() = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

// A kept statement reports the columns it was prepared with until its next step; after our own CREATE, DROP or ALTER
// none is kept, so no caller reads a table's old columns.
// Whether the statement's first word is CREATE, DROP, ALTER, ATTACH or DETACH (asked of every statement run).
bool changesSchema(const QString &sql)
{
    const auto ascii = [&sql](qsizetype at, const char *set) {
        return at < sql.size() && sql.at(at).unicode() > 0 && sql.at(at).unicode() < 128 &&
               std::strchr(set, char(sql.at(at).unicode()));
    };
    static const char *const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    qsizetype i = 0;
    while (ascii(i, " \t\n\v\f\r"))
        ++i;
    // Most statements start with another letter: no word to read.
    if (!ascii(i, "CDAcda"))
        return false;
    qsizetype end = i;
    while (ascii(end, kLetters))
        ++end;
    if (ascii(end, "0123456789_"))
        return false;
    const QStringView word = QStringView(sql).mid(i, end - i);
    for (const char *ddl : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH"})
        if (word.compare(QLatin1String(ddl), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString detailOf(const QString &message, const QString &sql)
{
    QString d;
    if (!message.isEmpty())
        d = QStringLiteral("SQLite: ") + message;
    if (!sql.isEmpty())
        d += (d.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("SQL: ") + sql;
    return d;
}
} // namespace

namespace DbErr {
TvError FromEngine(int code, const QString &message, const QString &sql, cConnection::Access access,
                   const QString &path, const QString &source)
{
    const QString detail = detailOf(message, sql);
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (access == cConnection::Access::Write)
            return TvError(kLockedWrite, QStringLiteral("ファイルをロックできません。他のコンピュータが更新中です。"),
                           source, detail);
        return TvError(kLockedRead,
                       QStringLiteral("データベースが他のコンピュータに使用されているため読み取れません。"), source,
                       detail);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TvError(kNotDatabase, QStringLiteral("データベースの形式 '%1' が認識できません。").arg(path), source,
                       detail);
    case SQLITE_CONSTRAINT:
        return TvError(
            kDuplicateKey,
            QStringLiteral("インデックスまたは主キーに重複する値があるため、テーブルを変更できませんでした。"), source,
            detail);
    case SQLITE_FULL:
        return TvError(kDiskFull,
                       QStringLiteral("ディスクの空き容量が不足しているため、データベースに書き込めません。"), source,
                       path.isEmpty() ? detail : path + QStringLiteral("\n") + detail);
    case SQLITE_IOERR:
        // A disk or network failure is no damage of the file: the user is told which file could not be used.
        if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ)
            return TvError(kDiskError, QStringLiteral("データベースファイルを読み込めませんでした。"), source,
                           path.isEmpty() ? detail : path + QStringLiteral("\n") + detail);
        return TvError(kDiskError, QStringLiteral("データベースファイルの読み書きに失敗しました。"), source,
                       path.isEmpty() ? detail : path + QStringLiteral("\n") + detail);
    case SQLITE_CANTOPEN:
        return TvError(kCannotOpen, Err::StandardDescription(75), source,
                       path.isEmpty() ? detail : path + QStringLiteral("\n") + detail);
    default:
        return TvError(kGeneral, QStringLiteral("データベースの操作に失敗しました。"), source, detail);
    }
}
} // namespace DbErr

cConnection::cConnection(const QString &path, bool check) : cConnection(path, Options{check, false, nullptr}) {}

cConnection::cConnection(const QString &path, const Options &options)
    : m_path(path), m_name(QStringLiteral("tavro-db-%1").arg(++gSerial)), m_busyTimeoutMs(options.busyTimeoutMs)
{
    if (!m_busyTimeoutMs)
        m_busyTimeoutMs = &MainDb::BusyTimeoutMs;
    m_busyClock = std::make_unique<QElapsedTimer>();
    open(options);
    liveConnections().insert(this);
    static bool closesAtExit = false;
    if (!closesAtExit && QCoreApplication::instance()) {
        qAddPostRoutine(closeAtExit);
        closesAtExit = true;
    }
}

void cConnection::open(const Options &options)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_path);
    if (options.readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_db.open()) {
        const QString msg = m_db.lastError().text();
        bool numbered = false;
        const int code = m_db.lastError().nativeErrorCode().toInt(&numbered);
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        // A disk that fails while the driver sets the connection up is no bad path: the file could not be read.
        const QString what = numbered && (code & 0xFF) == SQLITE_IOERR
                                 ? QStringLiteral("データベースファイルを読み込めませんでした。")
                                 : Err::StandardDescription(75);
        throw TvError(DbErr::kCannotOpen, what, kSource, m_path + QStringLiteral("\n") + detailOf(msg, {}));
    }
    const QVariant h = m_db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3 *const *>(h.constData());
    if (!m_handle) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw TvError(DbErr::kGeneral, QStringLiteral("SQLite の接続を取得できません。"), kSource);
    }
    try {
        sqlite3_busy_handler(m_handle, &cConnection::busyHandler, this);
        SqlFunctions::Register(m_handle);
        if (options.check) {
            // Damage is found now, at open, where start-up can offer the repair, not in the middle of a save.
            // Only damage: a read that fails or a file held by another computer is told as what it is.
            try {
                // A page that could not be read is told as damage by the check itself; the disk may have failed
                // only once, so damage is checked once more before the file is called damaged, and a read error
                // the check names is a file that could not be read.
                for (int attempt = 0;; ++attempt) {
                    try {
                        quickCheck();
                        break;
                    } catch (const TvError &e) {
                        if (e.Number() != DbErr::kNotDatabase || attempt > 0)
                            throw;
                    }
                }
            } catch (const TvError &e) {
                if (e.Number() == DbErr::kNotDatabase)
                    throw;
                const long number = e.Number() == DbErr::kLockedWrite ? DbErr::kLockedWrite : DbErr::kCannotOpen;
                throw TvError(number, e.Description() + QStringLiteral("\n") + m_path, kSource, e.Detail());
            }
        }
        ExecRaw(QStringLiteral("PRAGMA foreign_keys=OFF"), Access::Read);
        // Several computers may share the file over a network folder: a rollback journal, never WAL.
        if (!options.readOnly)
            ExecRaw(QStringLiteral("PRAGMA journal_mode=DELETE"), Access::Write);
    } catch (...) {
        clearCache();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

void cConnection::quickCheck()
{
    cStatement q(*this, QStringLiteral("PRAGMA quick_check"), {}, Access::Write);
    QStringList problems;
    while (q.Next())
        problems << q.Value(0).toString();
    if (problems == QStringList{QStringLiteral("ok")})
        return;
    // "Page 5: unable to get the page. error code=266": the page was not read, which is no damage of the file.
    static const QRegularExpression code(QStringLiteral("error code=(\\d+)"));
    for (const QString &p : problems) {
        const QRegularExpressionMatch m = code.match(p);
        if (m.hasMatch() && (m.captured(1).toInt() & 0xFF) == SQLITE_IOERR)
            RaiseCode(SQLITE_IOERR_READ, p, q.Sql(), Access::Read);
    }
    RaiseCode(SQLITE_CORRUPT, problems.mid(0, 5).join(QLatin1Char('\n')), q.Sql(), Access::Read);
}

cConnection::~cConnection()
{
    // Closed already by the application's end; its statements and the driver are gone.
    if (closedAtExit().remove(this))
        return;
    liveConnections().remove(this);
    if (m_depth > 0 && m_handle && !sqlite3_get_autocommit(m_handle))
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    clearCache();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

// Waits for another computer's lock in short, slightly random steps up to the busy timeout. SQLite's own
// timeout sleeps ever longer and can starve behind a computer that writes in a quick loop.
int cConnection::busyHandler(void *self, int count)
{
    auto *c = static_cast<cConnection *>(self);
    if (count == 0)
        c->m_busyClock->start();
    if (c->m_busyClock->elapsed() >= c->m_busyTimeoutMs())
        return 0;
    const int us = count < 100 ? 1000 : 1000 + int(QRandomGenerator::global()->bounded(4000));
    ::usleep(useconds_t(us));
    return 1;
}

void cConnection::clearCache()
{
    for (sqlite3_stmt *st : std::as_const(m_idle))
        sqlite3_finalize(st);
    m_idle.clear();
    m_plans.clear();
}

void cConnection::KeepPlan(const QString &key, std::shared_ptr<RecordsetPlan> plan)
{
    if (m_plans.size() >= kStatementCache)
        m_plans.clear();
    m_plans.insert(key, std::move(plan));
}

namespace {
// A statement prepared for reading that would write is refused before it runs: sort orders and saved SQL come
// partly from settings files, which must never change data.
sqlite3_stmt *checkedRead(const QString &sql, sqlite3_stmt *st, cConnection::Access access)
{
    if (access != cConnection::Access::Read || !st || sqlite3_stmt_readonly(st))
        return st;
    // A pragma without a value only reads it, though the engine counts some (journal_mode) as writing.
    static const QRegularExpression barePragma(QStringLiteral("^\\s*PRAGMA\\s+[A-Za-z_][A-Za-z0-9_.]*\\s*;?\\s*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (barePragma.match(sql).hasMatch())
        return st;
    sqlite3_finalize(st);
    throw TvError(DbErr::kGeneral, QStringLiteral("読み取りの SQL 文でデータは変更できません。"), kSource,
                  detailOf({}, sql));
}
} // namespace

sqlite3_stmt *cConnection::take(const QString &sql, Access access)
{
    if (sqlite3_stmt *st = m_idle.take(sql))
        return checkedRead(sql, st, access);
    sqlite3_stmt *st = nullptr;
    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v2(m_handle, sql.utf16(), int(sql.size() * 2), &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        RaiseCode(rc, QString::fromUtf8(sqlite3_errmsg(m_handle)), sql, access);
    }
    // One statement per call: a second one would otherwise be ignored without a word.
    const qsizetype used = static_cast<const char16_t *>(tail) - reinterpret_cast<const char16_t *>(sql.utf16());
    const QString rest = sql.mid(used).trimmed();
    if (!rest.isEmpty() && rest != QStringLiteral(";")) {
        sqlite3_finalize(st);
        throw TvError(DbErr::kGeneral, QStringLiteral("一度に実行できる SQL 文は一つだけです。"), kSource,
                      detailOf({}, sql));
    }
    return checkedRead(sql, st, access);
}

void cConnection::give(const QString &sql, sqlite3_stmt *st, bool keep)
{
    if (!st)
        return;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (changesSchema(sql)) {
        clearCache();
        keep = false;
    }
    if (!keep) {
        sqlite3_finalize(st);
        return;
    }
    // Only idle statements are kept here, so emptying the cache takes nothing from a caller.
    if (m_idle.size() >= kStatementCache && !m_idle.contains(sql))
        clearCache();
    sqlite3_stmt *&slot = m_idle[sql]; // one look-up of the text on the common path
    if (slot)
        sqlite3_finalize(st);
    else
        slot = st;
}

qint64 cConnection::RunNative(const QString &sql, const QVariantList &params, Access access, QVariant *first)
{
    cStatement st(*this, sql, params, access);
    const qint64 before = sqlite3_total_changes64(m_handle);
    if (first) {
        if (st.Next())
            *first = st.Value(0);
        st.Reset();
    } else {
        st.Exec();
    }
    return sqlite3_total_changes64(m_handle) - before;
}

void cConnection::ExecRaw(const QString &sql, Access access)
{
    char *msg = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        const QString text = msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(msg);
        RaiseCode(rc, text, sql, access);
    }
    if (changesSchema(sql))
        clearCache();
}

void cConnection::Raise(const QSqlError &error, const QString &sql, Access access) const
{
    bool ok = false;
    int code = error.nativeErrorCode().toInt(&ok);
    if (!ok || code == 0)
        code = m_handle ? sqlite3_errcode(m_handle) : SQLITE_ERROR;
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.text();
    RaiseCode(code, message, sql, access);
}

void cConnection::RaiseCode(int code, const QString &message, const QString &sql, Access access) const
{
    // The engine gives the primary code only; a disk error is told as a read or a write by its extended one.
    if (code == SQLITE_IOERR && m_handle && (sqlite3_extended_errcode(m_handle) & 0xFF) == SQLITE_IOERR)
        code = sqlite3_extended_errcode(m_handle);
    throw DbErr::FromEngine(code, message, sql, access, m_path, kSource);
}

namespace {
enum SavepointVerb { kSavepoint, kRelease, kRollbackTo };

// The texts of a level's savepoint, made once: a long run opens and releases one for every row.
QString savepointSql(SavepointVerb verb, int level)
{
    thread_local std::vector<std::array<QString, 3>> texts;
    if (size_t(level) >= texts.size())
        texts.resize(size_t(level) + 1);
    QString &sql = texts[size_t(level)][verb];
    if (sql.isEmpty()) {
        static const QString verbs[] = {QStringLiteral("SAVEPOINT tv_%1"), QStringLiteral("RELEASE tv_%1"),
                                        QStringLiteral("ROLLBACK TO tv_%1")};
        sql = verbs[verb].arg(level);
    }
    return sql;
}
} // namespace

// Savepoint statements come in the thousands in a long run: kept prepared, like every other statement.
void cConnection::runKept(const QString &sql)
{
    cStatement st(*this, sql, {}, Access::Write);
    st.Exec();
}

int cConnection::Begin(Access access)
{
    const int level = m_depth;
    if (level == 0) {
        // IMMEDIATE takes the write lock now, so numbers read inside the transaction stay ours until commit; a
        // read snapshot takes only the read lock of its first statement.
        ExecRaw(access == Access::Write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), access);
    } else {
        runKept(savepointSql(kSavepoint, level));
    }
    m_depth = level + 1;
    return level;
}

void cConnection::Commit(int level)
{
    if (level != m_depth - 1)
        throw TvError(DbErr::kGeneral, QStringLiteral("内側のトランザクションが終わっていません。"), kSource);
    if (level == 0)
        ExecRaw(QStringLiteral("COMMIT"), Access::Write); // a failed commit stays open for the guard to roll back
    else
        runKept(savepointSql(kRelease, level));
    m_depth = level;
    // Work of a released savepoint now goes with the level around it.
    for (Deferred &d : m_afterCommit)
        d.depth = std::min(d.depth, std::max(level, 1));
    if (level == 0) {
        std::vector<Deferred> due;
        due.swap(m_afterCommit);
        for (Deferred &d : due) {
            try {
                d.work();
            } catch (const std::exception &e) {
                // The change stands; what follows it must not turn it into a failure.
                qWarning("after-commit work failed: %s", e.what());
            }
        }
    }
}

void cConnection::AfterCommit(std::function<void()> work)
{
    if (!work)
        return;
    if (m_depth == 0) {
        work();
        return;
    }
    m_afterCommit.push_back({m_depth, std::move(work)});
}

void cConnection::dropDeferred(int depth)
{
    std::erase_if(m_afterCommit, [depth](const Deferred &d) { return d.depth > depth; });
}

void cConnection::Rollback(int level)
{
    if (level >= m_depth)
        return;
    if (level == 0 || sqlite3_get_autocommit(m_handle)) {
        // The engine may already have rolled the whole transaction back by itself (a full disk, for example).
        m_depth = 0;
        dropDeferred(0);
        if (!sqlite3_get_autocommit(m_handle))
            ExecRaw(QStringLiteral("ROLLBACK"), Access::Write);
        return;
    }
    m_depth = level;
    dropDeferred(level);
    runKept(savepointSql(kRollbackTo, level));
    runKept(savepointSql(kRelease, level));
}

namespace MainDb {

QString MainDbPath()
{
    return gAppPath + QStringLiteral("B_db/Q7KapDB.db");
}

std::shared_ptr<cConnection> Acquire()
{
    const QString path = MainDbPath();
    if (gMain && gMain->Path() == path)
        return gMain;
    gMain.reset();
    const QFileInfo info(path);
    if (!info.exists()) {
        CreateDatabaseFile(path);
    } else if (!info.isFile()) {
        throw TvError(DbErr::kCannotOpen, Err::StandardDescription(75) + QStringLiteral("\n") + path, kSource);
    } else if (info.size() == 0) {
        // SQLite takes an empty file for a new, empty database; ours always holds its tables.
        throw TvError(DbErr::kNotDatabase, QStringLiteral("データベースの形式 '%1' が認識できません。").arg(path),
                      kSource);
    }
    // A read over a network folder may fail, or come back short and look like damage, once: the open is tried
    // again on a new connection (whose cache holds nothing of the failed read) before the file is called damaged
    // or unreadable. A read that fails again is told as the open's read error.
    for (int attempt = 0;; ++attempt) {
        try {
            gMain = SchemaVersion::Open(path, true, SchemaVersion::MainDatabase());
            break;
        } catch (const TvError &e) {
            gMain.reset();
            const bool notOurs = e.Number() == DbErr::kNotDatabase && e.Source() == QLatin1String("SchemaVersion");
            const bool again = !notOurs && (e.Number() == DbErr::kNotDatabase || e.Number() == DbErr::kDiskError ||
                                            e.Number() == DbErr::kCannotOpen);
            if (again && attempt == 0)
                continue;
            if (e.Number() == DbErr::kNotDatabase)
                throw;
            const long number = e.Number() == DbErr::kDiskError ? DbErr::kCannotOpen : e.Number();
            // A file that cannot be read is told with its path: the user must find it, and it is no damage.
            if (e.Description().contains(path))
                throw TvError(number, e.Description(), e.Source(), e.Detail());
            throw TvError(number, e.Description() + QStringLiteral("\n") + path, e.Source(), e.Detail());
        }
    }
    return gMain;
}

std::shared_ptr<cConnection> Current()
{
    return gMain && gMain->Path() == MainDbPath() ? gMain : nullptr;
}

void CloseConnection()
{
    gMain.reset();
}

QString Password()
{
    return gPassword;
}
void SetPassword(const QString &password)
{
    gPassword = password;
}

int BusyTimeoutMs()
{
    return gBusyTimeoutMs;
}
void SetBusyTimeoutMs(int ms)
{
    gBusyTimeoutMs = ms;
}

void CreateDatabaseFile(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw TvError(76, Err::StandardDescription(76) + QStringLiteral("\n") + dir, kSource);
    // Built under a temporary name and linked into place, so a crash or a second computer starting at the same
    // moment never sees a half-made database.
    const QString tmp = path + QStringLiteral(".new%1").arg(::getpid());
    const QByteArray tmpName = QFile::encodeName(tmp);
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
    // SQLite has no password: the file is readable and writable by its owner and the office group only.
    const int fd = ::open(tmpName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0660);
    if (fd < 0)
        throw TvError(70, Err::StandardDescription(70) + QStringLiteral("\n") + tmp, kSource);
    ::fchmod(fd, 0660);
    ::close(fd);
    try {
        cConnection c(tmp, false);
        Schema::CreateDatabase(c);
    } catch (...) {
        QFile::remove(tmp);
        throw;
    }
    if (::link(tmpName.constData(), QFile::encodeName(path).constData()) != 0 && errno != EEXIST) {
        QFile::remove(tmp);
        throw TvError(70, Err::StandardDescription(70) + QStringLiteral("\n") + path, kSource);
    }
    QFile::remove(tmp);
}

QString QuoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QVariant NormalizeBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    return v;
}

QVariant YesNoValue(const QVariant &v)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1 : 0;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0 || s.isEmpty())
            return 0;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d == 0 ? 0 : -1;
    }
    default:
        return v.toDouble() != 0 ? -1 : 0;
    }
}

} // namespace MainDb
