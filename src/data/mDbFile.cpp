/*
 * Opens database files by path, inspects them and copies whole databases through SQLite's online
 * backup. Both copy directions share backupStep and ask the test hook before touching a file; they
 * differ in that CopyDatabase builds a new file and renames it into place, while CopyInto
 * overwrites the content of an open connection. Engine failures are raised through the connection,
 * file failures as error 75.
 */
#include "data/mDbFile.h"

#include "core/TvError.h"
#include "data/MainDb.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {
std::function<bool(const QString &)> gCopyHook;
const QString kSource = QStringLiteral("mDbFile");

[[noreturn]] void raiseFile(const QString &what, const QString &path)
{
    throw TvError(75,
                  Err::StandardDescription(75) + u'\n' + what + QStringLiteral(" '") + path + QStringLiteral("' ") +
                      QString::fromLocal8Bit(std::strerror(errno)),
                  kSource);
}

// One online backup from the main schema of src into the main schema of dest; SQLITE_OK or the failing code with
// its message.
int backupStep(sqlite3 *dest, sqlite3 *src, QString &message)
{
    // A null result means the backup could not start; SQLite leaves the reason on the destination
    // handle, which is why code and message are read from dest.
    sqlite3_backup *b = sqlite3_backup_init(dest, "main", src, "main");
    int rc = SQLITE_OK;
    if (b) {
        // -1 copies all remaining pages in this one call, so success is SQLITE_DONE, not
        // SQLITE_OK.
        rc = sqlite3_backup_step(b, -1);
        // Finish must run even after a failed step, as it frees the backup object; its own result
        // counts only when the step reached the end.
        const int finish = sqlite3_backup_finish(b);
        if (rc == SQLITE_DONE)
            rc = finish;
    } else {
        rc = sqlite3_errcode(dest);
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        message = QString::fromUtf8(sqlite3_errmsg(dest));
        return rc;
    }
    return SQLITE_OK;
}

void hook(const QString &target)
{
    if (gCopyHook && gCopyHook(target))
        throw TvError(DbErr::kGeneral, QStringLiteral("データベースをコピーできません。"), kSource);
}
} // namespace

namespace mDbFile {

cDatabase OpenFile(const QString &path)
{
    if (path.isEmpty())
        throw TvError(17, QStringLiteral("要求された操作は実行できません。データベースのパスがありません。"),
                      QStringLiteral("mDbFile"));
    // SQLite would create a missing file; a database that is not there is an error here.
    if (!QFileInfo(path).isFile())
        throw TvError(3024, QStringLiteral("ファイル '%1' が見つかりません。").arg(path), QStringLiteral("mDbFile"));
    // Canonical paths resolve links and relative spellings, so another name for the main file
    // still gets the shared connection instead of a second one with its own transactions.
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(MainDb::MainDbPath()).canonicalFilePath())
        return cDatabase(MainDb::Acquire());
    return cDatabase(std::make_shared<cConnection>(path, false));
}

bool IsSqliteFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The length 16 takes in the closing zero byte. A shorter file, an empty one included,
    // compares unequal and gives false.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList UserTables(const cDatabase &db)
{
    QStringList names;
    // The underscore is a wildcard in LIKE; escaped, it leaves out sqlite_sequence but keeps a
    // user table named sqliteX.
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("name"));
    return names;
}

bool TableExists(const cDatabase &db, const QString &name)
{
    for (const QString &table : UserTables(db))
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CopyDatabase(cConnection &conn, const QString &target)
{
    hook(target);
    // The temporary file sits beside the target, so the rename stays within one file system, and
    // the process number keeps two programs copying to the same target apart.
    const QString tmp = target + QStringLiteral(".new%1").arg(::getpid());
    const QByteArray tmpName = QFile::encodeName(tmp);
    // Leftovers of an earlier process with the same number must go, because O_EXCL below refuses
    // an existing file.
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
    // The copy holds the same data as the file: no one may read it who may not read the file.
    const int fd = ::open(tmpName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        raiseFile(QStringLiteral("バックアップを作成できません。"), tmp);
    ::close(fd);
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(tmpName.constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    QString message;
    if (rc == SQLITE_OK)
        rc = backupStep(dest, conn.Handle(), message);
    else
        message = QString::fromUtf8(sqlite3_errstr(rc));
    // Closed before the result is looked at: a failed open can leave a handle too, and the file
    // must be released before it is removed or renamed.
    sqlite3_close(dest);
    if (rc != SQLITE_OK) {
        QFile::remove(tmp);
        conn.RaiseCode(rc, message, QStringLiteral("backup ") + target, cConnection::Access::Write);
    }
    // Widened to the source file's permissions only now that the copy is complete.
    QFile::setPermissions(tmp, QFileInfo(conn.Path()).permissions());
    // rename replaces an older target in one step, so a reader finds either the old file or the
    // whole new one.
    if (std::rename(tmpName.constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(tmp);
        raiseFile(QStringLiteral("バックアップを置けません。"), target);
    }
}

void CopyInto(cConnection &target, const QString &source)
{
    hook(target.Path());
    // The source is opened read-only and without a create flag, so a wrong path fails instead of
    // making an empty database that would then replace the target's content.
    sqlite3 *src = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        rc = backupStep(target.Handle(), src, message);
    } else {
        message = QString::fromUtf8(sqlite3_errstr(rc));
    }
    sqlite3_close(src);
    if (rc != SQLITE_OK)
        target.RaiseCode(rc, message, QStringLiteral("restore ") + source, cConnection::Access::Write);
}

void SetCopyHook(std::function<bool(const QString &target)> h)
{
    gCopyHook = std::move(h);
}
} // namespace mDbFile
