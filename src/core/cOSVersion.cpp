/*
 * Splits the kernel version text once, in the constructor: "6.8.0-45" gives 6, and a smaller or
 * unreadable major, such as that of "5.15", also gives 6.
 */
#include "core/cOSVersion.h"

#include <QSysInfo>

cOSVersion::cOSVersion()
{
    DetectVersion();
}

const cOSVersion &cOSVersion::Instance()
{
    static const cOSVersion instance;
    return instance;
}

void cOSVersion::DetectVersion()
{
    const QString kernel = QSysInfo::kernelVersion();
    bool ok = false;
    const int major = kernel.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    m_number = short(qBound(6, ok ? major : 6, 32767));
    m_name = QSysInfo::prettyProductName() + QStringLiteral(" Build: ") + kernel;
}
