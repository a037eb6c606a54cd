/*
 * Works out the program folder, host name, login name and screen scale, which Init stores in the
 * globals declared in the header. The application object has to exist before Init runs: without
 * one the executable's folder is not considered, and without a QGuiApplication the pixel unit
 * stays at 15.
 */
#include "core/AppContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <cmath>
#include <pwd.h>
#include <unistd.h>

QString gAppPath;
QString gComputerName;
QString gUserName;
short gPixelUnit = 15;

namespace {
QString gSelectNumber;

// Strips repeated slashes before adding one, so "/opt/x//" and "/opt/x" both give "/opt/x/". The
// size test keeps the root "/" from being emptied.
QString withSlash(QString p)
{
    p = QDir::fromNativeSeparators(p);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

namespace AppContext {

QString ResolveAppPath()
{
    const QString home = qEnvironmentVariable("TAVRO_HOME");
    if (!home.isEmpty())
        return withSlash(QDir(home).absolutePath());
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (QFileInfo(exeDir + QStringLiteral("/B_system")).isDir())
            return withSlash(exeDir);
    }
    return withSlash(QDir::homePath() + QStringLiteral("/.local/share/tavro-mizen"));
}

short PixelUnitFromDpi(double dpiX, double dpiY)
{
    if (dpiX <= 0 || dpiY <= 0)
        return 15;
    // Averages the two units, not the two resolutions: 96 by 144 dpi gives (15 + 10) / 2 = 12.5,
    // which rounds to the even 12.
    const double mean = (1440.0 / dpiX + 1440.0 / dpiY) / 2.0;
    const double r = std::nearbyint(mean); // default rounding mode rounds half to even
    // Above 2880 dpi the rounding would reach 0, which the header rules out.
    return r < 1 ? short(1) : short(r);
}

short ScreenPixelUnit()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QScreen *s = app->primaryScreen())
            return PixelUnitFromDpi(s->logicalDotsPerInchX(), s->logicalDotsPerInchY());
    }
    return 15;
}

QString HostName()
{
    // The zeroed last byte keeps the name terminated even when gethostname cuts it short.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) == 0 && buf[0])
        return QString::fromLocal8Bit(buf);
    return QSysInfo::machineHostName();
}

QString LoginName()
{
    // The account of the effective user id comes first; USER counts only when that account has no
    // entry.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString u = qEnvironmentVariable("USER");
    return u.isEmpty() ? QStringLiteral("user") : u;
}

void Init()
{
    gAppPath = ResolveAppPath();
    gComputerName = HostName();
    gUserName = LoginName();
    gPixelUnit = ScreenPixelUnit();
}

QString SelectNumber()
{
    return gSelectNumber;
}
void SetSelectNumber(const QString &suffix)
{
    gSelectNumber = suffix;
}

} // namespace AppContext
