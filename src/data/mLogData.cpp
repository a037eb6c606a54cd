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
#include "data/cStatement.h"
#include "data/cTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

bool gLoggingEnabled = false;
bool gLogErrMode = true;
bool gLogDatabaseFailed = false;
bool &gLogCreateFailed = gLogDatabaseFailed;

namespace {
const QString kSource = QStringLiteral("mLogData");
int gBusyTimeoutMs = 5000;
// SQLite files have no password: the setting stays for the callers that hand it on, empty unless one is set, and
// no password is written into the program.
QString gPassword;
std::atomic<int> gSerial{0};

using namespace DbErr;
constexpr long kPathError = 75;
using Access = cConnection::Access;

TvError fileError(const QString &what, const QString &path)
{
    return TvError(kPathError, Err::StandardDescription(kPathError) + QStringLiteral("\n") + what + u' ' + path,
                   kSource);
}

// A connection of its own on a log file, waiting the log's own busy timeout; the main database's connection is
// never involved.
std::shared_ptr<cConnection> openLog(const QString &path, Access access)
{
    cConnection::Options options;
    options.readOnly = access == Access::Read;
    options.busyTimeoutMs = &mLogData::BusyTimeoutMs;
    return std::make_shared<cConnection>(path, options);
}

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

void createTable(cConnection &c)
{
    QStringList cols;
    for (const QString &name : mLogData::Columns())
        cols << quoted(name) + QStringLiteral(" TEXT");
    c.ExecRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS LogData (%1)").arg(cols.join(QStringLiteral(", "))),
              Access::Write);
    c.ExecRaw(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion::kLogVersion), Access::Write);
}

void createLogFile(const QString &path)
{
    createTable(*openLog(path, Access::Write));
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
    const auto c = openLog(path, Access::Write);
    cStatement(*c, insertSql(), values, Access::Write).Exec();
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
        // A read that failed once, or came back short and looked like damage, is tried again on a new
        // connection before it is told.
        try {
            insertRow(path, values);
        } catch (const TvError &e) {
            if (e.Number() != kNotDatabase && e.Number() != kDiskError && e.Number() != kCannotOpen)
                throw;
            insertRow(path, values);
        }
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
void carryRows(const QString &from, const std::shared_ptr<cConnection> &to)
{
    QList<QVariantList> rows;
    try {
        const auto src = openLog(from, Access::Read);
        cStatement q(*src, QStringLiteral("SELECT * FROM LogData"));
        QList<int> at;
        for (const QString &c : mLogData::Columns()) {
            int found = -1;
            for (int i = 0; i < q.ColumnCount() && found < 0; ++i) {
                if (q.ColumnName(i).compare(c, Qt::CaseInsensitive) == 0)
                    found = i;
            }
            at << found;
        }
        while (q.Next()) {
            QVariantList values;
            for (int i : std::as_const(at)) {
                const QVariant v = i < 0 ? QVariant() : q.Value(i);
                values << (v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v.toString()));
            }
            rows << values;
        }
    } catch (const TvError &) {
        // Nothing more is readable; what was read is kept.
    }
    if (rows.isEmpty())
        return;
    cTransaction tx(to);
    cStatement ins(*to, insertSql(), {}, Access::Write);
    for (const QVariantList &values : rows) {
        ins.Bind(values);
        ins.Exec();
    }
    tx.Commit();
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
    if (!enabled)
        return;
    const QStringList texts{action, func01, func02, func03, func04, func05, func06, func07, func08, func09, func10};
    // The log is a file of its own and cannot join a transaction of the main database: a row written inside one
    // waits for its commit, so a save that did not stand leaves no row.
    if (const std::shared_ptr<cConnection> main = MainDb::Current(); main && main->Depth() > 0) {
        main->AfterCommit([texts] { writeLog(true, texts, true); });
        return;
    }
    writeLog(enabled, texts, true);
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
        {
            // Made first with the main database's mode: the log names users and what they did.
            const int fd = ::open(QFile::encodeName(work).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0660);
            if (fd < 0)
                throw fileError(QString::fromLocal8Bit(std::strerror(errno)), work);
            ::fchmod(fd, 0660);
            ::close(fd);
        }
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
        const auto c = openLog(path, Access::Read);
        {
            cStatement q(*c, QStringLiteral("PRAGMA integrity_check"));
            QStringList result;
            while (q.Next())
                result << q.Value(0).toString();
            if (result != QStringList{QStringLiteral("ok")})
                return true;
        }
        cStatement q(*c, QStringLiteral("PRAGMA table_info(LogData)"));
        QStringList names;
        while (q.Next())
            names << q.Value(1).toString().toLower();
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
            const auto c = openLog(restored, Access::Write);
            createTable(*c);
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
    explicit Impl(const QString &path) : conn(openLog(path, Access::Read)) {}
    std::shared_ptr<cConnection> conn;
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
    cConnection &c = *d->conn;
    // One read snapshot: the count and the rows see the same rows while other computers go on writing. A failure
    // on the way (a row handler's too) ends it, so it never keeps its read lock from every other computer's write.
    cTransaction snapshot = cTransaction::ReadSnapshot(d->conn);
    {
        cStatement q(c, QStringLiteral("SELECT COUNT(*) FROM LogData") + where, params);
        onCount(q.Next() ? q.Value(0).toLongLong() : 0);
    }
    QStringList cols;
    for (const QString &name : Columns())
        cols << quoted(name);
    cStatement q(c,
                 QStringLiteral("SELECT %1 FROM LogData").arg(cols.join(u',')) + where +
                     QStringLiteral(" ORDER BY \"Date\" DESC, rowid DESC"),
                 params);
    while (q.Next()) {
        QStringList values;
        for (int i = 0; i < Columns().size(); ++i)
            values << q.Value(i).toString();
        onRow(values);
    }
    snapshot.Commit();
}

QStringList cLogReader::Values(const QString &column, const QString &text)
{
    checkColumn(column);
    if (column.isEmpty())
        return {};
    const QString where = text.isEmpty() ? QString() : filterSql(column, text);
    const QVariantList params =
        where.isEmpty() ? QVariantList{} : QVariantList{QStringLiteral("*") + text + QStringLiteral("*")};
    cStatement q(*d->conn,
                 QStringLiteral("SELECT DISTINCT %1 FROM LogData").arg(quoted(column)) + where +
                     QStringLiteral(" ORDER BY %1 COLLATE %2").arg(quoted(column), kJapaneseCollation),
                 params);
    QStringList values;
    while (q.Next())
        values << q.Value(0).toString();
    return values;
}

} // namespace mLogData
