#include "data/MainDb.h"

#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/Schema.h"
#include "data/SchemaVersion.h"
#include "data/SqlFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kSource = QStringLiteral("MainDb");
std::shared_ptr<cConnection> gMain;
QString gPassword = QStringLiteral("k8pq2mfyrh");
int gBusyTimeoutMs = 10000;
std::atomic<int> gSerial{0};

QString describe(const QString &what, const QString &message, const QString &sql)
{
    QString d = what;
    if (!message.isEmpty())
        d += QStringLiteral("\n") + message;
    if (!sql.isEmpty())
        d += QStringLiteral("\nSQL: ") + sql;
    return d;
}
} // namespace

cConnection::cConnection(const QString &path, bool check)
    : m_path(path), m_name(QStringLiteral("tavro-db-%1").arg(++gSerial))
{
    m_busyClock = std::make_unique<QElapsedTimer>();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (!m_db.open()) {
        const QString msg = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw TvError(DbErr::kCannotOpen, describe(Err::StandardDescription(75), msg, path), kSource);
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
        if (check) {
            // Damage is found now, at open, where start-up can offer the repair, not in the middle of a save.
            QSqlQuery q(m_db);
            const QString sql = QStringLiteral("PRAGMA quick_check");
            if (!q.exec(sql))
                Raise(q.lastError(), sql, Access::Read);
            QStringList problems;
            while (q.next())
                problems << q.value(0).toString();
            if (q.lastError().isValid())
                Raise(q.lastError(), sql, Access::Read);
            if (problems != QStringList{QStringLiteral("ok")})
                RaiseCode(SQLITE_CORRUPT, problems.mid(0, 5).join(QLatin1Char('\n')), sql, Access::Read);
        }
        ExecRaw(QStringLiteral("PRAGMA foreign_keys=OFF"), Access::Read);
        // Several computers may share the file over a network folder: a rollback journal, never WAL.
        ExecRaw(QStringLiteral("PRAGMA journal_mode=DELETE"), Access::Write);
    } catch (...) {
        clearCache();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

cConnection::~cConnection()
{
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
    if (c->m_busyClock->elapsed() >= gBusyTimeoutMs)
        return 0;
    const int us = count < 100 ? 1000 : 1000 + int(QRandomGenerator::global()->bounded(4000));
    ::usleep(useconds_t(us));
    return 1;
}

void cConnection::clearCache()
{
    qDeleteAll(m_cache);
    m_cache.clear();
    for (sqlite3_stmt *st : std::as_const(m_native))
        sqlite3_finalize(st);
    m_native.clear();
}

namespace {
QVariant columnValue(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(
            QString(static_cast<const QChar *>(sqlite3_column_text16(st, i)), sqlite3_column_bytes16(st, i) / 2));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        return QVariant();
    }
}

int bindValue(sqlite3_stmt *st, int i, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QString: {
        // The caller's list outlives the step; the bindings are cleared right after it.
        const QString *s = static_cast<const QString *>(v.constData());
        return sqlite3_bind_text16(st, i, s->utf16(), int(s->size() * 2), SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray *b = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_STATIC);
    }
    default: {
        const QString s = v.toString();
        return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}
} // namespace

qint64 cConnection::RunNative(const QString &sql, const QVariantList &params, Access access, QVariant *first)
{
    sqlite3_stmt *st = m_native.value(sql);
    if (!st) {
        if (m_native.size() >= 256) {
            for (sqlite3_stmt *old : std::as_const(m_native))
                sqlite3_finalize(old);
            m_native.clear();
        }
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
            throw TvError(DbErr::kGeneral, QStringLiteral("一度に実行できる SQL 文は一つだけです。\nSQL: ") + sql,
                          kSource);
        }
        if (!st) // only blanks or a comment
            return 0;
        m_native.insert(sql, st);
    }
    if (sqlite3_bind_parameter_count(st) != params.size()) {
        throw TvError(DbErr::kGeneral,
                      QStringLiteral("パラメータの数が一致しません (%1 / %2)。\nSQL: %3")
                          .arg(params.size())
                          .arg(sqlite3_bind_parameter_count(st))
                          .arg(sql),
                      kSource);
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        bindValue(st, int(i + 1), params[i]);
    const qint64 before = sqlite3_total_changes64(m_handle);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && first)
        *first = columnValue(st, 0);
    while (rc == SQLITE_ROW && !first)
        rc = sqlite3_step(st);
    // Reset at once: a statement left stepping would hold its lock.
    const int reset = sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
        RaiseCode(reset != SQLITE_OK ? reset : rc, message, sql, access);
    }
    return sqlite3_total_changes64(m_handle) - before;
}

QSqlQuery &cConnection::Prepared(const QString &sql, Access access)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return **it;
    if (m_cache.size() >= 256)
        clearCache();
    auto q = std::make_unique<QSqlQuery>(m_db);
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        Raise(q->lastError(), sql, access);
    return **m_cache.insert(sql, q.release());
}

void cConnection::Run(QSqlQuery &q, const QVariantList &params, const QString &sql, Access access)
{
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(int(i), MainDb::NormalizeBool(params[i]));
    if (!q.exec())
        Raise(q.lastError(), sql, access);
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
    const QString detail = QStringLiteral("SQLite: ") + message;
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (access == Access::Write)
            throw TvError(
                DbErr::kLockedWrite,
                describe(QStringLiteral("ファイルをロックできません。他のコンピュータが更新中です。"), detail, sql),
                kSource);
        throw TvError(
            DbErr::kLockedRead,
            describe(QStringLiteral("データベースが他のコンピュータに使用されているため読み取れません。"), detail, sql),
            kSource);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw TvError(DbErr::kNotDatabase,
                      describe(QStringLiteral("データベースの形式 '%1' が認識できません。").arg(m_path), detail, sql),
                      kSource);
    case SQLITE_CONSTRAINT:
        throw TvError(
            DbErr::kDuplicateKey,
            describe(QStringLiteral("インデックスまたは主キーに重複する値があるため、テーブルを変更できませんでした。"),
                     detail, sql),
            kSource);
    case SQLITE_CANTOPEN:
        throw TvError(DbErr::kCannotOpen, describe(Err::StandardDescription(75), detail, sql), kSource);
    default:
        throw TvError(DbErr::kGeneral, describe(QStringLiteral("データベースの操作に失敗しました。"), detail, sql),
                      kSource);
    }
}

int cConnection::Begin()
{
    const int level = m_depth;
    if (level == 0) {
        // IMMEDIATE takes the write lock now, so numbers read inside the transaction stay ours until commit.
        ExecRaw(QStringLiteral("BEGIN IMMEDIATE"), Access::Write);
    } else {
        ExecRaw(QStringLiteral("SAVEPOINT tv_%1").arg(level), Access::Write);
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
        ExecRaw(QStringLiteral("RELEASE tv_%1").arg(level), Access::Write);
    m_depth = level;
}

void cConnection::Rollback(int level)
{
    if (level >= m_depth)
        return;
    if (level == 0 || sqlite3_get_autocommit(m_handle)) {
        // The engine may already have rolled the whole transaction back by itself (a full disk, for example).
        m_depth = 0;
        if (!sqlite3_get_autocommit(m_handle))
            ExecRaw(QStringLiteral("ROLLBACK"), Access::Write);
        return;
    }
    m_depth = level;
    ExecRaw(QStringLiteral("ROLLBACK TO tv_%1").arg(level), Access::Write);
    ExecRaw(QStringLiteral("RELEASE tv_%1").arg(level), Access::Write);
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
    if (!QFileInfo::exists(path))
        CreateDatabaseFile(path);
    gMain = SchemaVersion::Open(path, true, SchemaVersion::MainDatabase());
    static const bool closesAtExit = [] {
        // The connection must go before Qt unloads its SQL driver.
        qAddPostRoutine(CloseConnection);
        return true;
    }();
    Q_UNUSED(closesAtExit);
    return gMain;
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
        Schema::CreateDatabase(c.Db());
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
