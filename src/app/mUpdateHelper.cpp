#include "app/mUpdateHelper.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"

#include <QFileInfo>
#include <QProcess>

namespace {
QString gUpdatePath = QStringLiteral("tavro-mizen/baibai/update");
mUpdateHelper::StartObserver gStartObserver;

QString cutName(QString name)
{
    const int nul = name.indexOf(QChar(0));
    if (nul >= 0)
        name.truncate(nul);
    return name.left(255);
}
} // namespace

namespace mUpdateHelper {

QString UpdatePath()
{
    return gUpdatePath;
}

void SetUpdatePath(const QString &path)
{
    gUpdatePath = path;
}

void SetStartObserver(StartObserver observer)
{
    gStartObserver = std::move(observer);
}

QString GetComputerOrUserName(qint32 nameMode)
{
    return cutName(nameMode == 1 ? AppContext::LoginName() : AppContext::HostName());
}

QString BuildUpdateArguments()
{
    return QStringLiteral(" /cm:-c") + QStringLiteral(" /ap:") + u'"' + kDescription + QStringLiteral("Ver.") +
           QString::number(kMajorVersion) + u'"' + QStringLiteral(" /ex:") + kProgramName + QStringLiteral(" /us:") +
           UpdatePath() + QStringLiteral(" /up:") + UpdatePath() + u'/';
}

QStringList UpdateArgumentList()
{
    return {QStringLiteral("/cm:-c"),
            QStringLiteral("/ap:") + kDescription + QStringLiteral("Ver.") + QString::number(kMajorVersion),
            QStringLiteral("/ex:") + kProgramName, QStringLiteral("/us:") + UpdatePath(),
            QStringLiteral("/up:") + UpdatePath() + u'/'};
}

bool RunAutoUpdate(qint32 nameMode)
{
    bool started = false;
    Err::Catch(
        [&] {
            cPrivateProfile ini;
            ini.SetFileName(gAppPath + QStringLiteral("B_system/") + GetComputerOrUserName(nameMode) +
                            QStringLiteral("B_SysEnv.ini"));
            ini.SetSectionName(QStringLiteral("Option"));
            ini.SetKeyName(QStringLiteral("AutoUpdate"));
            ini.SetDefault(-1);
            qint32 value = ini.GetInteger();
            if (value == -1) {
                if (ini.SetString(QStringLiteral("1")) == 0)
                    Err::Raise(75, Err::StandardDescription(75) + u'\n' + ini.FileName(),
                               QStringLiteral("mUpdateHelper"));
                value = 1;
            }
            if (value != 1)
                return;
            const QString updater = gAppPath + kUpdaterName;
            if (!QFileInfo(updater).isFile())
                return;
            // Started directly with its argument list: no shell ever reads the words.
            if (gStartObserver)
                gStartObserver(updater, UpdateArgumentList());
            if (!QProcess::startDetached(updater, UpdateArgumentList(), gAppPath))
                Err::Raise(53, Err::StandardDescription(53) + u'\n' + updater, QStringLiteral("mUpdateHelper"));
            started = true;
        },
        [](const TvError &e) {
            Prompt::MsgBox(QString::number(e.Number()) + u'\n' + e.Description(), Mb::Critical, {});
        });
    return started;
}

} // namespace mUpdateHelper
