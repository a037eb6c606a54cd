/*
 * Puts a shim file system (a VFS) in front of SQLite's default one and makes chosen reads, writes
 * and opens fail. The constructor registers the shim as the default; from then on xOpen wraps each
 * file it opens in a ShimFile and marks those whose path matches, and xRead and xWrite consult the
 * fault switches before passing the call on. The switches and the shim are globals, so only one
 * SqliteFaults may live at a time.
 */
#include "support/SqliteFaults.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>

namespace {
// The file system that was the default before the shim; the forwarding calls below need it set.
sqlite3_vfs *gReal = nullptr;
sqlite3_vfs gShim;
QByteArray gPathEnd;
bool gFailReads = false;
bool gReadOnly = false;
bool gDiskFull = false;
int gReadsToFail = 0;    // the next read of the file that fails once, counted from 1; 0 for none
bool gShortRead = false; // that read comes back short, as a network read that broke off, rather than failing

// SQLite allocates szOsFile bytes and sees only base, which therefore has to stay the first member
// for the casts to hold. The real file object lies in the same block, right behind this struct.
struct ShimFile
{
    sqlite3_file base;
    sqlite3_file *real;
    bool target;
    bool family; // the file or its journal
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f)->real;
}

// Frees nothing: the memory of both file objects belongs to SQLite.
int xClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off)
{
    if (reinterpret_cast<ShimFile *>(f)->target && gFailReads)
        return SQLITE_IOERR_READ;
    // Counts down on reads of the target only. With 2 set, the first read lowers it to 1 and goes
    // through, the second reaches 0 and fails, and later ones find 0 and pass.
    if (reinterpret_cast<ShimFile *>(f)->target && gReadsToFail > 0 && --gReadsToFail == 0) {
        if (!gShortRead)
            return SQLITE_IOERR_READ;
        // What the file layer reports for a read that got fewer bytes than asked: the rest of the buffer zeroed.
        std::memset(buf, 0, size_t(n));
        return SQLITE_IOERR_SHORT_READ;
    }
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int xWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    // The journal counts too, since SQLite in its rollback mode writes there before it touches the
    // database itself.
    if (reinterpret_cast<ShimFile *>(f)->family && gDiskFull)
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 only: no shared memory and no memory mapping, so every read goes through xRead.
const sqlite3_io_methods kMethods = {1,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<ShimFile *>(f);
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    // SQLite passes a null name for a temporary file, which then matches nothing. With the path
    // end "a.db", "/x/a.db" is the target and "/x/a.db-journal" only family.
    shim->target = name && QByteArray(name).endsWith(gPathEnd);
    shim->family = shim->target || (name && QByteArray(name).endsWith(gPathEnd + "-journal"));
    // The read-write and create flags have to go, as SQLite's open modes exclude one another. The
    // real open reports the mode it got through outFlags, which is how SQLite learns that the
    // database is read-only.
    if (shim->target && gReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    int out = 0;
    const int rc = gReal->xOpen(gReal, name, shim->real, flags, &out);
    if (outFlags)
        *outFlags = out;
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it stays
    // null unless there is a real file to close.
    f->pMethods = rc == SQLITE_OK && shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *name, int sync)
{
    // Forwarded with gReal as the first argument, not the shim, because the real functions may
    // look up data of their own in it.
    return gReal->xDelete(gReal, name, sync);
}
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return gReal->xAccess(gReal, name, flags, out);
}
int xFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return gReal->xFullPathname(gReal, name, n, out);
}
int xRandomness(sqlite3_vfs *, int n, char *out)
{
    return gReal->xRandomness(gReal, n, out);
}
int xSleep(sqlite3_vfs *, int us)
{
    return gReal->xSleep(gReal, us);
}
int xCurrentTime(sqlite3_vfs *, double *t)
{
    return gReal->xCurrentTime(gReal, t);
}
int xGetLastError(sqlite3_vfs *, int n, char *out)
{
    return gReal->xGetLastError ? gReal->xGetLastError(gReal, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t)
{
    return gReal->xCurrentTimeInt64(gReal, t);
}
} // namespace

namespace TestSupport {

SqliteFaults::SqliteFaults(const QString &pathEnd)
{
    // Has to come before the registration below: afterwards the default is the shim itself, and
    // each forwarded call would call itself without end.
    gReal = sqlite3_vfs_find(nullptr);
    gPathEnd = pathEnd.toUtf8();
    gFailReads = gReadOnly = gDiskFull = false;
    gReadsToFail = 0;
    // Also clears what an earlier registration left, and leaves the slots not filled below null.
    std::memset(&gShim, 0, sizeof gShim);
    gShim.iVersion = 2;
    // Room for both objects in one block: on a 64-bit build ShimFile takes 24 bytes, so a real
    // file object of 120 asks for 144.
    gShim.szOsFile = int(sizeof(ShimFile)) + gReal->szOsFile;
    gShim.mxPathname = gReal->mxPathname;
    gShim.zName = "tavro-faults";
    gShim.xOpen = xOpen;
    gShim.xDelete = xDelete;
    gShim.xAccess = xAccess;
    gShim.xFullPathname = xFullPathname;
    gShim.xRandomness = xRandomness;
    gShim.xSleep = xSleep;
    gShim.xCurrentTime = xCurrentTime;
    gShim.xGetLastError = xGetLastError;
    gShim.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes it the default, so connections that name no file system get it. Those already
    // open keep the real one and see no faults.
    sqlite3_vfs_register(&gShim, 1);
}

SqliteFaults::~SqliteFaults()
{
    // A connection still open through the shim goes on working: gShim and the functions are
    // static, and with the switches off they only forward.
    sqlite3_vfs_unregister(&gShim);
    gFailReads = gReadOnly = gDiskFull = false;
    gReadsToFail = 0;
}

void SqliteFaults::FailReads(bool on)
{
    gFailReads = on;
}

void SqliteFaults::FailReadNumber(int k)
{
    // Shares its counter with ShortReadNumber, so the later call replaces the earlier one; 0
    // cancels a pending failure.
    gReadsToFail = k;
    gShortRead = false;
}

void SqliteFaults::ShortReadNumber(int k)
{
    gReadsToFail = k;
    gShortRead = true;
}

bool SqliteFaults::ReadFailurePending() const
{
    return gReadsToFail > 0;
}

void SqliteFaults::DiskFull(bool on)
{
    // Takes effect on files already open, since xWrite looks at the switch on each call; ReadOnly
    // is looked at only in xOpen.
    gDiskFull = on;
}

void SqliteFaults::ReadOnly(bool on)
{
    gReadOnly = on;
}

} // namespace TestSupport
