#pragma once
#include <QString>
#include <memory>

class QLockFile;

// An exclusive lock on a file that several computers (or two program instances on one) may write over the shared
// program folder: a lock file "<file>.lock" beside it, made by an exclusive create, which also works on a network
// share. A lock left by a program that died is taken over: at once when it was this computer's, after staleMs
// when another computer wrote it. Hold it across the whole read, change and rewrite, and no longer.
// A lock this thread holds already is taken again at once, so a caller holding the files of a whole save can
// write them through the single-key writers, which lock each file themselves.
class FileLock
{
public:
    static constexpr int kWaitMs = 10000;  // how long to wait for another writer before giving up
    static constexpr int kStaleMs = 30000; // a lock this old is taken to be left over

    explicit FileLock(const QString &file, int waitMs = kWaitMs, int staleMs = kStaleMs);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Whether the lock was taken; when false, the caller must not write the file.
    bool IsLocked() const { return m_locked; }
    // Whether it was not taken because another writer held it all the wait (not for a folder it cannot write).
    bool HeldElsewhere() const { return m_heldElsewhere; }
    void Unlock();

    static QString LockPathOf(const QString &file);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    bool m_locked = false;
    bool m_nested = false;
    bool m_heldElsewhere = false;
};
