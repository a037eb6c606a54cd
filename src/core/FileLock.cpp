#include "core/FileLock.h"

#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

FileLock::FileLock(const QString &file, int waitMs, int staleMs) : m_lock(std::make_unique<QLockFile>(LockPathOf(file)))
{
    m_lock->setStaleLockTime(staleMs);
    // Short, slightly random steps: QLockFile's own wait doubles up to seconds and starves behind a quick writer.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock->tryLock(0)) {
            m_locked = true;
            return;
        }
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            return;
        QThread::usleep(1000 + QRandomGenerator::global()->bounded(4000));
    }
}

FileLock::~FileLock()
{
    Unlock();
}

void FileLock::Unlock()
{
    if (m_locked)
        m_lock->unlock();
    m_locked = false;
}

QString FileLock::LockPathOf(const QString &file)
{
    return file + QStringLiteral(".lock");
}
