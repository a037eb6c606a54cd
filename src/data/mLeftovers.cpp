/*
 * Sweeps the database folders for half-made files and deletes those that nobody seems to be
 * working on. Each folder goes through removeMatching with its own name pattern, and a file must
 * pass every test there before it is removed. Each removal is logged and its path returned.
 */
#include "data/mLeftovers.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/cLogger.h"
#include "data/cCreateUserDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
bool processRuns(qint64 pid)
{
    // Zero and negative numbers would make kill address process groups, and a larger one would not
    // fit pid_t.
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does,
    // under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whether another process holds a lock on the database the file belongs to (a journal belongs to the file it is
// named after): SQLite locks the file it writes, so a creation still under way on another computer keeps it.
bool lockedByOther(const QFileInfo &info)
{
    QString path = info.absoluteFilePath();
    if (path.endsWith(QStringLiteral("-journal")))
        path.chop(8);
    // A file that cannot be opened counts as not locked, as with a journal whose database is gone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl = {};
    // Asking for a write lock over the whole file (length 0 runs to its end) reports read locks of
    // others as well. F_GETLK takes no lock itself.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    const bool locked = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool quiet(const QFileInfo &info)
{
    // A modification time ahead of this clock gives a negative age, so such a file stays.
    return info.lastModified().secsTo(Clock::Now()) >= mLeftovers::kQuietSeconds;
}

void removeMatching(const QString &folder, const QRegularExpression &pattern, bool byPid, QStringList &removed)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : dir.entryInfoList()) {
        const QRegularExpressionMatch m = pattern.match(info.fileName());
        if (!m.hasMatch() || !quiet(info))
            continue;
        // Group 1 must be the process number when byPid is set: 4321 in a name ending
        // ".4321-2.new". In the _compact pattern group 1 is the journal suffix, so that call
        // passes false.
        if (byPid && processRuns(m.captured(1).toLongLong()))
            continue;
        if (lockedByOther(info))
            continue;
        if (QFile::remove(info.absoluteFilePath())) {
            removed << info.absoluteFilePath();
            cLogger::Program().WarnOut(QStringLiteral("作業途中のファイルを削除しました: ") + info.absoluteFilePath());
        }
    }
}
} // namespace

namespace mLeftovers {

QStringList RemoveLeftovers(const QString &computer)
{
    QStringList removed;
    removeMatching(gAppPath + QStringLiteral("B_db"),
                   QRegularExpression(QStringLiteral("^Q7KapDB\\.db\\.new(\\d+)(-journal)?$")), true, removed);
    removeMatching(gAppPath + QStringLiteral("B_log"),
                   QRegularExpression(QStringLiteral("^B_Kobalt-\\d{6}\\.log\\.(\\d+)-\\d+\\.new(-journal)?$")), true,
                   removed);
    if (!computer.isEmpty()) {
        const QFileInfo work(cCreateUserDatabase::WorkDatabasePath(computer));
        removeMatching(work.absolutePath(),
                       QRegularExpression(QStringLiteral("^_compact") + QRegularExpression::escape(work.fileName()) +
                                          QStringLiteral("(-journal)?$")),
                       false, removed);
    }
    return removed;
}

} // namespace mLeftovers
