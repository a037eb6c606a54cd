// The application's program-wide state, put back before every test of the app test program.
#include "support/state/AppState.h"

#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fOpening.h"
#include "app/mProgramFolder.h"
#include "app/mSupportMail.h"
#include "app/mUpdateHelper.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "support/TestSupport.h"

#include <QDir>

namespace {
struct Defaults
{
    QString supportAddress = mSupportMail::SupportAddress();
    QString updatePath = mUpdateHelper::UpdatePath();
};

const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        // Taken at the first test, before any test has changed them.
        static const Defaults d;
        gSession.reset();
        gPassWord.reset();
        gDrawKeepAspect = false;
        TvMain::SetMainMenuFactory({});
        fOpening::SetStatusHook({});
        fOpening::SetCtrlKeyProbe({});
        mSupportMail::SetSupportAddress(d.supportAddress);
        mUpdateHelper::SetUpdatePath(d.updatePath);
        mUpdateHelper::SetStartObserver({});
        mProgramFolder::SetWriteProbe({});
    });
    return true;
}();
} // namespace

namespace AppTestState {
void PrepareMainMenuFolder()
{
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    gSystemName = QStringLiteral("Tavro-Mizen 売買版");
    gMainMenuLeft = 1500;
    gMainMenuTop = 750;
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysDat.ini"));
    ini.SetSectionName(QStringLiteral("System"));
    ini.SetKeyName(QStringLiteral("PassWord"));
    ini.SetString(QStringLiteral("tavro"));
    gPassWord = std::make_unique<cPassWord>();
    gPassWord->SetSectionName(QStringLiteral("System"));
    gPassWord->SetKeyName(QStringLiteral("PassWord"));
    gPassWord->SetFileName(gAppPath + QStringLiteral("B_system/B_SysDat.ini"));
}
} // namespace AppTestState
