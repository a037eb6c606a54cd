#pragma once
// The outside floor-plan program as a test installs it: the registry stand-in's keys that say it is installed and
// where its folder is, and a shell script in its place as the command the settings name.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cRegistry.h"
#include "support/Profile.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace TestSupport {

// Installs the program with body as the script that stands in for it (the lines after "#!/bin/sh"); the path of
// the script. The settings' value keeps its quotes by an argument after them: a value wholly in quotes loses
// them as it is read.
inline QString InstallPlanProgram(const QByteArray &body)
{
    const QString install = gAppPath + QStringLiteral("RoomDraw3");
    QDir().mkpath(install);
    const auto registry = [](const QString &sub, const QString &name, const QString &value) {
        PutProfileString(cRegistry::FileName(), cRegistry::SectionOf(cRegistry::HKEY_CURRENT_USER, sub), name, value);
    };
    registry(QStringLiteral("SOFTWARE\\PHOTRON\\AUTORUN\\ROOMDRAW3"), QStringLiteral("SETUP"), QStringLiteral("1"));
    registry(QStringLiteral("SOFTWARE\\PHOTRON\\ROOMDRAW3\\ENVIRONMENT"), QStringLiteral("Plot Dir"), install);
    const QString stub = gAppPath + QStringLiteral("plan stub");
    WriteBytes(stub, "#!/bin/sh\n" + body);
    QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    PutProfileString(SysFile::SysEnvFile(), QStringLiteral("RoomDraw"), QStringLiteral("Command"),
                     QStringLiteral("\"%1\" --plan").arg(stub));
    return stub;
}

} // namespace TestSupport
