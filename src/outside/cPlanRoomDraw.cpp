#include "outside/cPlanRoomDraw.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cRegistry.h"
#include "core/cShlwVB.h"
#include "outside/OutsideProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

namespace {

const QString kKeyBase = QStringLiteral("SOFTWARE\\PHOTRON");

[[noreturn]] void RaiseCannotPerform()
{
    Err::Raise(17, QStringLiteral("要求された操作は実行できません。"), QStringLiteral("cPlanRoomDraw"));
}

// Waits with the user interface handling its events; the monotonic timer does not wrap.
void Pause(qint32 ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

// The current folder goes back to the program folder however the run ends.
struct CurrentFolderGuard
{
    ~CurrentFolderGuard() { QDir::setCurrent(gAppPath); }
};

} // namespace

QString cPlanRoomDraw::InstallPath() const
{
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_CURRENT_USER);
    reg.SetSubKey(kKeyBase + QStringLiteral("\\ROOMDRAW3\\ENVIRONMENT"));
    reg.SetValueName(QStringLiteral("Plot Dir"));
    reg.SetDefault(QString());
    const QString dir = reg.GetString();
    return dir.isEmpty() ? QString() : cShlwVB::VBAddBackslash(dir);
}

bool cPlanRoomDraw::IsInstall() const
{
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_CURRENT_USER);
    reg.SetSubKey(kKeyBase + QStringLiteral("\\AUTORUN\\ROOMDRAW3"));
    reg.SetValueName(QStringLiteral("SETUP"));
    reg.SetDefault(0);
    return reg.GetDWORD() != 0;
}

bool cPlanRoomDraw::IsUsing() const
{
    if (m_imagePath.isEmpty() || m_planPath.isEmpty())
        RaiseCannotPerform();
    if (!QFileInfo::exists(m_imagePath))
        return true;
    return QFileInfo::exists(m_planPath);
}

QString cPlanRoomDraw::Command()
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysEnvFile());
    ini.SetSectionName(QStringLiteral("RoomDraw"));
    ini.SetKeyName(QStringLiteral("Command"));
    ini.SetDefault(QString());
    return ini.GetString().trimmed();
}

QString cPlanRoomDraw::HandOverText(const QString &planPath, const QString &imagePath)
{
    const QString crlf = QStringLiteral("\r\n");
    return cShlwVB::VBFindFileName(planPath) + crlf + cShlwVB::VBFindPathName(planPath, false) + crlf +
           cShlwVB::VBFindPathName(imagePath, false) + crlf;
}

bool cPlanRoomDraw::Run()
{
    bool result = true;
    CurrentFolderGuard guard;
    Err::Catch(
        [&] {
            if (m_imagePath.isEmpty() || m_planPath.isEmpty())
                RaiseCannotPerform();
            const QString install = InstallPath();
            const QStringList command = OutsideProgram::SplitCommand(Command());
            if (install.isEmpty() || !QFileInfo(install).isDir() || command.isEmpty()) {
                Prompt::MsgBox(QStringLiteral("RoomDraw3がインストールされていません"), Mb::Critical,
                               QStringLiteral("エラー"));
                return;
            }

            QSaveFile file(install + QStringLiteral("RDtoAD.ini"));
            const QByteArray bytes = Cp932::Encode(HandOverText(m_planPath, m_imagePath));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                Err::Raise(75, QStringLiteral("%1: %2").arg(Err::StandardDescription(75), file.fileName()));

            Pause(500);
            QDir::setCurrent(install);
            const OutsideProgram::Result r =
                OutsideProgram::Run(command.first(), command.mid(1) << QStringLiteral("/RL"), -1, install);
            QDir::setCurrent(gAppPath);
            if (!r.started)
                Err::Raise(53, OutsideProgram::Describe(command.first(), r));
            Pause(m_delay);
            result = false;
        },
        [](const TvError &e) { Prompt::MsgBox(QStringLiteral("%1\n%2").arg(e.Number()).arg(e.Description())); });
    return result;
}
