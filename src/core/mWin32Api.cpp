#include "mWin32Api.h"

#include "Clock.h"

#include <QDir>
#include <QFile>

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
    QFile f(QDir::fromNativeSeparators(path));
    if (!f.exists() || !f.open(QIODevice::ReadWrite))
        return;
    f.setFileTime(Clock::Now().toUTC(), QFileDevice::FileModificationTime);
}
} // namespace mWin32Api
