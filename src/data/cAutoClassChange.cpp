#include "data/cAutoClassChange.h"
#include "data/EditStamp.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/mShlwVB.h"
#include "data/IProgressForm.h"
#include "data/MainDb.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
const QString kSource = QStringLiteral("cAutoClassChange");

// Creates path only when it does not exist yet, in one step, so two computers cannot both create it.
// False when it exists; other failures raise.
bool createExclusive(const QString &path, const QByteArray &content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0664);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw TvError(75,
                      QStringLiteral("ロックファイル '%1' を作成できません。%2")
                          .arg(path, QString::fromLocal8Bit(std::strerror(errno))),
                      kSource);
    }
    const ssize_t written = ::write(fd, content.constData(), size_t(content.size()));
    ::close(fd);
    if (written != content.size())
        throw TvError(70, QStringLiteral("ロックファイル '%1' を書き込めません。").arg(path), kSource);
    return true;
}

QByteArray readAll(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

// A lock of a run that can no longer be going on: older than the limit, or of a process of this computer that has
// ended. A lock whose time cannot be read is judged by the file's time.
bool isStale(const QString &path, const QByteArray &content)
{
    const QStringList lines = Cp932::SplitLines(Cp932::Decode(content));
    QDateTime at = QDateTime::fromString(lines.value(0).trimmed(), Clock::StampFormat());
    if (!at.isValid())
        at = QFileInfo(path).lastModified();
    if (at.isValid() && at.secsTo(Clock::Now()) > cAutoClassChange::kStaleLockMinutes * 60)
        return true;
    bool ok = false;
    const qint64 pid = lines.value(2).trimmed().toLongLong(&ok);
    if (ok && pid > 0 && lines.value(1).trimmed().compare(gComputerName, Qt::CaseInsensitive) == 0)
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    return false;
}
} // namespace

void cAutoClassChange::SetDatabase(const cDatabase &db)
{
    m_given = db;
    m_dbGiven = db.IsOpen();
}

void cAutoClassChange::SetDatabasePath(const QString &path)
{
    m_path = path;
    m_dbGiven = false;
}

void cAutoClassChange::SetPassword(const QString &password)
{
    m_password = password;
    m_dbGiven = false;
}

void cAutoClassChange::SetTableName(const QString &table)
{
    m_table = table;
}
void cAutoClassChange::SetClassTitle(const QString &title)
{
    m_title = title;
}
void cAutoClassChange::SetProgressForm(IProgressForm *form)
{
    m_progress = form;
}
void cAutoClassChange::SetOwnerForm(QObject *owner)
{
    m_owner = owner;
}

QString cAutoClassChange::BackupPath(const QString &stamp)
{
    return gAppPath + QStringLiteral("B_db/") + stamp + QStringLiteral("seiyaku-backup.db");
}

QString cAutoClassChange::LockPath(const QString &stamp)
{
    return gAppPath + stamp + QStringLiteral("classchangelock");
}

bool cAutoClassChange::DoClassChange(short days, short mode)
{
    const QDate today = Clock::Today();
    const QString cutOff = today.addDays(-days).toString(QStringLiteral("yyyy/MM/dd"));
    const QString stamp = today.toString(QStringLiteral("yyyyMMdd"));
    const QString lock = LockPath(stamp);
    bool locked = false;
    try {
        if (!CreateLock(lock))
            return true;
        locked = m_lockOwned;
        if (!HasChanged(stamp))
            ExecClassChange(stamp, cutOff, mode);
        if (locked)
            DeleteLock(lock);
    } catch (const TvError &e) {
        if (locked)
            DeleteLock(lock);
        cLogger::Program().ErrorOut(QStringLiteral("cAutoClassChange.DoClassChange"), e);
        Prompt::MsgBox(Err::DataText(e), Mb::Exclamation, m_title + QStringLiteral(" 更新"));
    }
    return false;
}

bool cAutoClassChange::HasChanged(const QString &stamp)
{
    return QFileInfo::exists(BackupPath(stamp)) ||
           QFileInfo::exists(gAppPath + QStringLiteral("B_db/") + stamp + QStringLiteral("SeiyakuUpdate-backupdb.db"));
}

QList<qint32> cAutoClassChange::GetClassData(const QString &cutOff, short mode)
{
    const QString t = MainDb::QuoteName(m_table);
    QString sql = QStringLiteral("SELECT DISTINCT 物件分類変更履歴.物件番号 FROM 物件分類変更履歴 INNER JOIN ") + t +
                  QStringLiteral(" ON 物件分類変更履歴.物件番号=") + t +
                  QStringLiteral(".物件番号 WHERE 物件分類変更履歴.分類=2 AND 物件分類変更履歴.日付<=? AND ") + t +
                  QStringLiteral(".物件分類=2");
    if ((mode & 3) == OffWeb)
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".HP公開<>0");
    // Called on its own, the step works on a handle of its own for the call.
    const cDatabase db = m_db.IsOpen() ? m_db : m_dbGiven ? m_given : OpenDatabase();
    QList<qint32> list;
    try {
        QList<qint32> candidates;
        {
            cRecordset rs = db.OpenRecordset(sql, {cutOff});
            for (; !rs.Eof(); rs.MoveNext())
                candidates << rs.Field(QStringLiteral("物件番号")).toInt();
        }
        for (const qint32 n : candidates) {
            // Any class change after the cut-off (back to 商談中 and 成約 again) restarts the count.
            const QVariant later =
                db.Scalar(QStringLiteral("SELECT 物件番号 FROM 物件分類変更履歴 WHERE 日付>? AND 物件番号=? LIMIT 1"),
                          {cutOff, n});
            if (later.isNull())
                list << n;
        }
    } catch (const TvError &e) {
        if (e.Number() != DbErr::kLockedWrite && e.Number() != DbErr::kLockedRead)
            throw;
        cLogger::Program().ErrorOut(QStringLiteral("cAutoClassChange.GetClassData"), e);
    }
    return list;
}

void cAutoClassChange::ExecClassChange(const QString &stamp, const QString &cutOff, short mode)
{
    m_db = m_dbGiven ? m_given : OpenDatabase();
    bool progressOpen = false;
    try {
        const QList<qint32> list = GetClassData(cutOff, mode);
        if (!list.isEmpty()) {
            BackupDatabase(stamp);
            const int count = int(list.size());
            if (count > 100 && m_owner && m_progress) {
                QCoreApplication::processEvents();
                m_progress->OpenWindow(m_owner, m_title + QStringLiteral(" 更新中・・・"), count,
                                       m_title + QStringLiteral(" 更新"), false);
                progressOpen = true;
            }
            const QString t = MainDb::QuoteName(m_table);
            QString set = QStringLiteral("編集日=?, 物件情報更新=-1");
            if (mode & Withdraw)
                set.prepend(QStringLiteral("物件分類=3, "));
            if (mode & OffWeb)
                set.prepend(QStringLiteral("HP公開=0, "));
            const QString update =
                QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set + QStringLiteral(" WHERE 物件番号=?");
            for (int i = 0; i < count; ++i) {
                const qint32 n = list[i];
                cTransaction tx(m_db);
                if (mode & Withdraw)
                    m_db.Execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 3, ?)"),
                                 {n, Clock::Today().toString(QStringLiteral("yyyy/MM/dd"))});
                m_db.Execute(update, {EditStamp::Text(Clock::Now()), n});
                tx.Commit();
                if (progressOpen)
                    m_progress->ShowWindow(qint32(i));
                cLogger::Program().InfoOut(QStringLiteral("物件番号：") + QString::number(n) + QStringLiteral(" を") +
                                           m_title + QStringLiteral(" にしました。"));
            }
            if (progressOpen) {
                QCoreApplication::processEvents();
                m_progress->CloseWindow();
                progressOpen = false;
            }
        }
    } catch (const TvError &e) {
        if (progressOpen)
            m_progress->CloseWindow();
        CloseDatabase(m_db);
        if (e.Number() != DbErr::kLockedWrite)
            throw;
        cLogger::Program().ErrorOut(QStringLiteral("cAutoClassChange.ExecClassChange"), e);
        return;
    }
    CloseDatabase(m_db);
}

void cAutoClassChange::BackupDatabase(const QString &stamp)
{
    const cDatabase db = m_db.IsOpen() ? m_db : m_dbGiven ? m_given : OpenDatabase();
    const QString backup = BackupPath(stamp);
    // The online backup copies a consistent state of the database while other computers may be using it.
    mDbFile::CopyDatabase(*db.Connection(), backup);
    cLogger::Program().DebugOut(QStringLiteral("バックアップファイル：") + mShlwVB::StripPath(backup) +
                                QStringLiteral(" を作成しました。"));

    static const QRegularExpression old(QStringLiteral("\\d{1,}(?:SeiyakuUpdate-backupdb|seiyaku-backup)\\.db"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QFileInfoList files =
        QDir(gAppPath + QStringLiteral("B_db")).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files) {
        if (!old.match(f.fileName()).hasMatch() ||
            f.absoluteFilePath().compare(QFileInfo(backup).absoluteFilePath(), Qt::CaseInsensitive) == 0)
            continue;
        QFile file(f.absoluteFilePath());
        file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
        if (!file.remove())
            throw TvError(70, QStringLiteral("バックアップファイル '%1' を削除できません。").arg(f.fileName()),
                          kSource);
        cLogger::Program().DebugOut(QStringLiteral("バックアップファイル：") + f.fileName() +
                                    QStringLiteral(" を削除しました。"));
    }
}

bool cAutoClassChange::CreateLock(const QString &path)
{
    const QByteArray content =
        Cp932::Encode(Clock::NowStamp() + QStringLiteral("\r\n") + gComputerName + QStringLiteral("\r\n") +
                      QString::number(qint64(::getpid())) + QStringLiteral("\r\n"));
    m_lockOwned = false;
    try {
        if (createExclusive(path, content))
            return m_lockOwned = true;
        bool ok = false;
        const QByteArray held = readAll(path, &ok);
        if (ok && !isStale(path, held))
            return false;
        // Move the stale lock aside in one step; only one computer can do that.
        const QString aside = path + QStringLiteral(".%1-%2").arg(gComputerName).arg(qint64(::getpid()));
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
            return m_lockOwned = errno == ENOENT && createExclusive(path, content);
        bool asideOk = false;
        const QByteArray moved = readAll(aside, &asideOk);
        if (!asideOk || moved != held) {
            // We caught the fresh lock of a computer that took over first: give it back.
            [[maybe_unused]] const int relinked =
                ::link(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData());
            QFile::remove(aside);
            return false;
        }
        QFile::remove(aside);
        cLogger::Program().InfoOut(QStringLiteral("中断された実行のロックファイルを引き継ぎました：") +
                                   mShlwVB::StripPath(path));
        return m_lockOwned = createExclusive(path, content);
    } catch (const TvError &e) {
        // Without a lock the run goes on, as it always did when the file could not be made.
        cLogger::Program().ErrorOut(QStringLiteral("cAutoClassChange.CreateLock"), e);
        return true;
    }
}

void cAutoClassChange::DeleteLock(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QFile file(path);
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (!file.remove())
        cLogger::Program().ErrorOut(
            QStringLiteral("cAutoClassChange.DeleteLock"),
            TvError(70, QStringLiteral("ロックファイル '%1' を削除できません。").arg(path), kSource));
}

cDatabase cAutoClassChange::OpenDatabase()
{
    return mDbFile::OpenFile(m_path);
}

void cAutoClassChange::CloseDatabase(cDatabase &db)
{
    if (!m_dbGiven)
        db.Close();
    else
        db = cDatabase();
}
