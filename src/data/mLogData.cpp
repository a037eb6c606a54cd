#include "data/mLogData.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/mShlwVB.h"
#include "data/MainDb.h"
#include "data/SchemaVersion.h"
#include "data/SqlFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

bool gLoggingEnabled = false;
bool gLogErrMode = true;
bool gLogDatabaseFailed = false;
bool &gLogCreateFailed = gLogDatabaseFailed;

namespace {
const QString kSource = QStringLiteral("mLogData");
int gBusyTimeoutMs = 5000;
QString gPassword = QStringLiteral("vixen8316472590");
std::atomic<int> gSerial{0};

using namespace DbErr;
constexpr long kPathError = 75;

enum class Access { Read, Write };

TvError sqlError(int code, const QString &message, Access access)
{
    const QString detail = QStringLiteral("\nSQLite: ") + message;
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (access == Access::Write)
            return TvError(kLockedWrite,
                           QStringLiteral("ファイルをロックできません。他のコンピュータが更新中です。") + detail,
                           kSource);
        return TvError(kLockedRead,
                       QStringLiteral("データベースが他のコンピュータに使用されているため読み取れません。") + detail,
                       kSource);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TvError(kNotDatabase, QStringLiteral("データベースの形式が認識できません。") + detail, kSource);
    case SQLITE_CANTOPEN:
        return TvError(kCannotOpen, Err::StandardDescription(kPathError) + detail, kSource);
    default:
        return TvError(kGeneral, QStringLiteral("データベースの操作に失敗しました。") + detail, kSource);
    }
}

TvError sqlError(const QSqlError &error, Access access)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.text();
    return sqlError(ok ? code : SQLITE_ERROR, message, access);
}

TvError fileError(const QString &what, const QString &path)
{
    return TvError(kPathError, Err::StandardDescription(kPathError) + QStringLiteral("\n") + what + u' ' + path,
                   kSource);
}

// One connection of its own on a log file; the main database's connection is never involved.
class LogConnection
{
public:
    LogConnection(const QString &path, Access access)
        : m_name(QStringLiteral("tavro-log-%1").arg(++gSerial)), m_access(access)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        if (access == Access::Read)
            m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!m_db.open()) {
            const TvError e = sqlError(m_db.lastError(), access);
            release();
            throw e;
        }
        const QVariant h = m_db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(h.constData());
        if (!m_handle) {
            release();
            throw TvError(kGeneral, QStringLiteral("SQLite の接続を取得できません。"), kSource);
        }
        sqlite3_busy_timeout(m_handle, gBusyTimeoutMs);
        SqlFunctions::Register(m_handle);
    }
    ~LogConnection() { release(); }
    LogConnection(const LogConnection &) = delete;
    LogConnection &operator=(const LogConnection &) = delete;

    QSqlDatabase &Db() { return m_db; }

    QSqlQuery Prepare(const QString &sql)
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw sqlError(q.lastError(), m_access);
        return q;
    }
    void Run(QSqlQuery &q, const QVariantList &params = {})
    {
        for (qsizetype i = 0; i < params.size(); ++i)
            q.bindValue(int(i), params[i]);
        if (!q.exec())
            throw sqlError(q.lastError(), m_access);
    }
    void Exec(const QString &sql)
    {
        char *msg = nullptr;
        const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) {
            const QString text = msg ? QString::fromUtf8(msg) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_free(msg);
            throw sqlError(rc, text, m_access);
        }
    }
    bool InTransaction() const { return m_handle && !sqlite3_get_autocommit(m_handle); }

private:
    void release()
    {
        if (InTransaction())
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        m_handle = nullptr;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    QString m_name;
    Access m_access;
    QSqlDatabase m_db;
    sqlite3 *m_handle = nullptr;
};

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

QString insertSql()
{
    QStringList names, marks;
    for (const QString &c : mLogData::Columns()) {
        names << quoted(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO LogData (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
}

// A null text would be stored as Null; the columns hold zero-length texts instead.
QVariant textValue(const QString &s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

void createTable(LogConnection &c)
{
    QStringList cols;
    for (const QString &name : mLogData::Columns())
        cols << quoted(name) + QStringLiteral(" TEXT");
    c.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LogData (%1)").arg(cols.join(QStringLiteral(", "))));
    c.Exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion::kLogVersion));
}

void createLogFile(const QString &path)
{
    LogConnection c(path, Access::Write);
    createTable(c);
}

void showError(const QString &lead, const TvError &e, const QString &title)
{
    Prompt::MsgBox(lead + QStringLiteral("\n\nErrNo：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                   Mb::OKOnly | Mb::Critical, title);
}

void insertRow(const QString &path, const QVariantList &values)
{
    SchemaVersion::Ensure(path, SchemaVersion::LogDatabase(),
                          gLogErrMode ? SchemaVersion::Notice::Show : SchemaVersion::Notice::Quiet);
    LogConnection c(path, Access::Write);
    QSqlQuery q = c.Prepare(insertSql());
    c.Run(q, values);
}

void writeLog(bool enabled, const QStringList &texts, bool offerRepair)
{
    if (!enabled)
        return;
    gLogDatabaseFailed = false;
    const QString path = mLogData::GetLogFilePath();
    if (path.isEmpty())
        return;
    QVariantList values{mLogData::FormatLogDate(), textValue(gUserName)};
    for (const QString &t : texts)
        values << textValue(t);
    try {
        insertRow(path, values);
    } catch (const TvError &e) {
        if (!gLogErrMode)
            return;
        showError(QStringLiteral("ログデータ書込中にエラーが発生しました"), e, QStringLiteral("LogData WriteProc"));
        // A file that is only busy is left alone; only a damaged one is worth rebuilding.
        if (!offerRepair || !mLogData::IsDamaged(path))
            return;
        const int answer =
            Prompt::MsgBox(QStringLiteral("データベースが破損していますので、データベースを修復する必要があります。\n"
                                          "他のパソコンなどでTavroを起動している場合は、終了してください。\n\n"
                                          "修復を開始します。よろしいですか？"),
                           Mb::OKCancel | Mb::Exclamation, QStringLiteral("データベース破損"));
        if (answer == Mb::OK)
            mLogData::RepairLogDatabase(path);
    }
}

// Copies a file over target through a temporary file beside it, so an earlier copy is never half replaced.
void copyReplacing(const QString &from, const QString &target)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw fileError(in.errorString(), from);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw fileError(out.errorString(), target);
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw fileError(in.errorString(), from);
        if (out.write(chunk) != chunk.size())
            throw fileError(out.errorString(), target);
    }
    if (!out.commit())
        throw fileError(out.errorString(), target);
}

// Carries every row of the damaged file that can still be read into the new one; reading stops at the first
// row SQLite cannot read. Failures of the new file are raised.
void carryRows(const QString &from, LogConnection &to)
{
    QList<QVariantList> rows;
    try {
        LogConnection src(from, Access::Read);
        QSqlQuery q = src.Prepare(QStringLiteral("SELECT * FROM LogData"));
        src.Run(q);
        while (q.next()) {
            const QSqlRecord r = q.record();
            QVariantList values;
            for (const QString &c : mLogData::Columns()) {
                const int i = r.indexOf(c);
                values << (i < 0 || q.value(i).isNull() ? QVariant(QStringLiteral(""))
                                                        : QVariant(q.value(i).toString()));
            }
            rows << values;
        }
    } catch (const TvError &) {
        // Nothing more is readable; what was read is kept.
    }
    if (rows.isEmpty())
        return;
    to.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlQuery ins = to.Prepare(insertSql());
    for (const QVariantList &values : rows)
        to.Run(ins, values);
    ins.finish();
    to.Exec(QStringLiteral("COMMIT"));
}

QString readSwitch(cPrivateProfile &ini, const QString &key)
{
    ini.SetKeyName(key);
    ini.SetDefault(QStringLiteral("*****"));
    QString value = ini.GetString().trimmed();
    if (value == QLatin1String("*****")) {
        value = QStringLiteral("1");
        ini.SetString(value);
    }
    return value;
}

QString filterSql(const QString &column, const QString &text)
{
    if (column.isEmpty() || text.isEmpty())
        return {};
    return QStringLiteral(" WHERE JETLIKE(%1, ?)").arg(quoted(column));
}

void checkColumn(const QString &column)
{
    if (!column.isEmpty() && !mLogData::Columns().contains(column))
        throw TvError(kGeneral, QStringLiteral("LogData に列 %1 はありません。").arg(column), kSource);
}
} // namespace

namespace mLogData {

const QStringList &Columns()
{
    static const QStringList columns{QStringLiteral("Date"),   QStringLiteral("User"),   QStringLiteral("Action"),
                                     QStringLiteral("Func01"), QStringLiteral("Func02"), QStringLiteral("Func03"),
                                     QStringLiteral("Func04"), QStringLiteral("Func05"), QStringLiteral("Func06"),
                                     QStringLiteral("Func07"), QStringLiteral("Func08"), QStringLiteral("Func09"),
                                     QStringLiteral("Func10")};
    return columns;
}

void WriteLog(bool enabled, const QString &action, const QString &func01, const QString &func02, const QString &func03,
              const QString &func04, const QString &func05, const QString &func06, const QString &func07,
              const QString &func08, const QString &func09, const QString &func10)
{
    writeLog(enabled, {action, func01, func02, func03, func04, func05, func06, func07, func08, func09, func10}, true);
}

bool ReadLogSettings(const QString &section, const QString &key, const QString &file)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    const bool on = readSwitch(ini, key) != QLatin1String("0");
    gLogErrMode = readSwitch(ini, QStringLiteral("LogErrMode")) != QLatin1String("0");
    return on;
}

QString FormatLogDate()
{
    return Clock::Now().toString(QStringLiteral("yy/MM/dd HH:mm:ss"));
}

QString LogFolder()
{
    return gAppPath + QStringLiteral("B_log/");
}

QString LogFilePath(int year, int month)
{
    return LogFolder() +
           QStringLiteral("B_Kobalt-%1%2.log").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString GetLogFilePath()
{
    QString path;
    try {
        if (!QDir().mkpath(LogFolder()))
            throw fileError(QStringLiteral("フォルダを作成できません。"), LogFolder());
        const QDate today = Clock::Today();
        path = LogFilePath(today.year(), today.month());
    } catch (const TvError &e) {
        if (gLogErrMode)
            showError(QStringLiteral("ログ保存用フォルダ作成中にエラーが発生しました"), e,
                      QStringLiteral("LogData NameGet"));
        return {};
    }
    if (QFileInfo::exists(path))
        return path;
    if (CreateLogDatabase(path)) {
        gLogDatabaseFailed = true;
        return {};
    }
    return path;
}

bool CreateLogDatabase(const QString &path)
{
    // Built beside the target and moved in whole, so no other computer ever opens a file without its table;
    // when another computer's first write of the month got there first, its file is used.
    const QString work = path + QStringLiteral(".%1-%2.new").arg(QCoreApplication::applicationPid()).arg(++gSerial);
    try {
        QFile::remove(work);
        createLogFile(work);
        const QByteArray from = QFile::encodeName(work), to = QFile::encodeName(path);
        // A link never replaces what is there; a rename stands in on file systems without links.
        if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST &&
            std::rename(from.constData(), to.constData()) != 0)
            throw fileError(QString::fromLocal8Bit(std::strerror(errno)), path);
        QFile::remove(work);
        if (!QFileInfo::exists(path))
            throw fileError(QStringLiteral("ファイルを作成できません。"), path);
        return false;
    } catch (const TvError &e) {
        QFile::remove(work);
        if (gLogErrMode)
            showError(QStringLiteral("ログ保存用データーベース作成中にエラーが発生しました"), e,
                      QStringLiteral("LogData DbCreate"));
        return true;
    }
}

bool IsDamaged(const QString &path)
{
    try {
        LogConnection c(path, Access::Read);
        {
            QSqlQuery q = c.Prepare(QStringLiteral("PRAGMA integrity_check"));
            c.Run(q);
            QStringList result;
            while (q.next())
                result << q.value(0).toString();
            if (q.lastError().isValid())
                throw sqlError(q.lastError(), Access::Read);
            if (result != QStringList{QStringLiteral("ok")})
                return true;
        }
        QSqlQuery q = c.Prepare(QStringLiteral("PRAGMA table_info(LogData)"));
        c.Run(q);
        QStringList names;
        while (q.next())
            names << q.value(1).toString().toLower();
        for (const QString &col : Columns()) {
            if (!names.contains(col.toLower()))
                return true;
        }
        return false;
    } catch (const TvError &e) {
        return e.Number() == kNotDatabase;
    }
}

void RepairLogDatabase(const QString &path)
{
    try {
        const QString errFolder = LogFolder() + QStringLiteral("Errdb/");
        if (!QDir().mkpath(errFolder))
            throw fileError(QStringLiteral("フォルダを作成できません。"), errFolder);
        if (QFileInfo::exists(path))
            copyReplacing(path, errFolder + mShlwVB::FindFileName(path));

        const QString restored =
            LogFolder() + QStringLiteral("restoration%1.log").arg(Clock::Today().toString(QStringLiteral("yyyyMMdd")));
        for (const QString &f : {restored, restored + QStringLiteral("-journal")}) {
            if (QFileInfo::exists(f) && !QFile::remove(f))
                throw fileError(QStringLiteral("ファイルを削除できません。"), f);
        }
        {
            LogConnection c(restored, Access::Write);
            createTable(c);
            carryRows(path, c);
        }
        // A journal left by the damaged file would be played into the new one on its next open.
        const QString journal = path + QStringLiteral("-journal");
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw fileError(QStringLiteral("ファイルを削除できません。"), journal);
        if (std::rename(QFile::encodeName(restored).constData(), QFile::encodeName(path).constData()) != 0)
            throw fileError(QString::fromLocal8Bit(std::strerror(errno)), path);
    } catch (const TvError &e) {
        if (gLogErrMode)
            showError(QStringLiteral("ログデータベース修復中にエラーが発生しました"), e,
                      QStringLiteral("LogData restoration"));
        return;
    }
    writeLog(gLoggingEnabled,
             {QStringLiteral("修復"), QStringLiteral("ログデータベース破損時"),
              QStringLiteral("ログデータベースの修復を行いました。"), QString(), QString(), QString(), QString(),
              QString(), QString(), QString(), QString()},
             false);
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

struct cLogReader::Impl
{
    explicit Impl(const QString &path) : conn(path, Access::Read) {}
    LogConnection conn;
};

cLogReader::cLogReader(const QString &path)
{
    SchemaVersion::Ensure(path, SchemaVersion::LogDatabase());
    d = new Impl(path);
}

cLogReader::~cLogReader()
{
    delete d;
}

void cLogReader::Rows(const QString &column, const QString &text, const std::function<void(long long)> &onCount,
                      const std::function<void(const QStringList &)> &onRow)
{
    checkColumn(column);
    const QString where = filterSql(column, text);
    const QVariantList params =
        where.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("*") + text + QStringLiteral("*")};
    LogConnection &c = d->conn;
    // One read transaction: the count and the rows see the same rows while other computers go on writing.
    c.Exec(QStringLiteral("BEGIN"));
    // A failure on the way (a row handler's too) must not leave the snapshot open: it would keep its read lock, so
    // every other computer's log write would wait, and this reader could not begin again.
    struct EndRead
    {
        LogConnection &c;
        ~EndRead()
        {
            if (c.InTransaction()) {
                try {
                    c.Exec(QStringLiteral("ROLLBACK"));
                } catch (const TvError &) {
                }
            }
        }
    } endRead{c};
    {
        QSqlQuery q = c.Prepare(QStringLiteral("SELECT COUNT(*) FROM LogData") + where);
        c.Run(q, params);
        if (!q.next())
            throw sqlError(q.lastError(), Access::Read);
        onCount(q.value(0).toLongLong());
    }
    QStringList cols;
    for (const QString &name : Columns())
        cols << quoted(name);
    QSqlQuery q = c.Prepare(QStringLiteral("SELECT %1 FROM LogData").arg(cols.join(u',')) + where +
                            QStringLiteral(" ORDER BY \"Date\" DESC, rowid DESC"));
    c.Run(q, params);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < Columns().size(); ++i)
            values << q.value(i).toString();
        onRow(values);
    }
    if (q.lastError().isValid())
        throw sqlError(q.lastError(), Access::Read);
    q.finish();
    c.Exec(QStringLiteral("COMMIT"));
}

QStringList cLogReader::Values(const QString &column, const QString &text)
{
    checkColumn(column);
    if (column.isEmpty())
        return {};
    const QString where = text.isEmpty() ? QString() : filterSql(column, text);
    const QVariantList params =
        where.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("*") + text + QStringLiteral("*")};
    LogConnection &c = d->conn;
    QSqlQuery q = c.Prepare(QStringLiteral("SELECT DISTINCT %1 FROM LogData").arg(quoted(column)) + where +
                            QStringLiteral(" ORDER BY %1 COLLATE %2").arg(quoted(column), kJapaneseCollation));
    c.Run(q, params);
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    if (q.lastError().isValid())
        throw sqlError(q.lastError(), Access::Read);
    return values;
}

} // namespace mLogData
