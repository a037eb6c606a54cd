#include "core/mWin32Api.h"

#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mWin32Api {
bool CreateFolder(const QString &path)
{
    QString p = QDir::fromNativeSeparators(path);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    QDir().mkdir(p);
    return false;
}

void TouchFileTime(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    // A read-only file keeps its time stamp; the permission bits are checked themselves because the
    // administrator may open any file for writing.
    const QFileInfo fi(p);
    if (!fi.isFile() || (fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0)
        return;
    QFile f(p);
    if (!f.open(QIODevice::ReadWrite))
        return;
    f.setFileTime(Clock::Now().toUTC(), QFileDevice::FileModificationTime);
}
} // namespace mWin32Api
