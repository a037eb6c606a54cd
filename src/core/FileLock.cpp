#include "core/FileLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

namespace {
// The lock files this thread holds.
QSet<QString> &held()
{
    thread_local QSet<QString> h;
    return h;
}
} // namespace

FileLock::FileLock(const QString &file, int waitMs, int staleMs)
    : m_lock(std::make_unique<QLockFile>(LockPathOf(file))), m_path(QDir::cleanPath(LockPathOf(file)))
{
    if (held().contains(m_path)) {
        m_locked = m_nested = true;
        return;
    }
    m_lock->setStaleLockTime(staleMs);
    // Short, slightly random steps: QLockFile's own wait doubles up to seconds and starves behind a quick writer.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock->tryLock(0)) {
            m_locked = true;
            held().insert(m_path);
            return;
        }
        if (m_lock->error() != QLockFile::LockFailedError)
            return;
        if (deadline.hasExpired()) {
            m_heldElsewhere = true;
            return;
        }
        QThread::usleep(1000 + QRandomGenerator::global()->bounded(4000));
    }
}

FileLock::~FileLock()
{
    Unlock();
}

void FileLock::Unlock()
{
    if (!m_locked)
        return;
    m_locked = false;
    // Only the guard that took the lock gives it back.
    if (m_nested)
        return;
    held().remove(m_path);
    m_lock->unlock();
}

QString FileLock::LockPathOf(const QString &file)
{
    return file + QStringLiteral(".lock");
}
