#include "app/mFeatureWindows.h"

#include "app/ISession.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "images/windows/ImagesWin.h"
#include "masters/windows/dPostAddrEx.h"
#include "property/windows/fEstMastEx.h"
#include "ui/SysLibForms.h"

namespace {
// The session's operator right and the program password, as the property record's commands ask them.
class SessionForProperty : public IEstSession
{
public:
    bool CheckFormAccessAuthority() override { return gSession && gSession->CheckFormAccessAuthority(); }
    int ShowPasswordInput(int mode) override
    {
        if (!gPassWord)
            return 0;
        qint16 purpose = qint16(mode);
        return gPassWord->ShowInput(purpose);
    }
};
} // namespace

namespace mFeatureWindows {
void Register()
{
    static SessionForProperty session;
    ImagesWin::InstallFontHelper();
    cEstNeighbours &n = EstNeighbours();
    n.session = &session;
    n.AddCaptionInfo = [](const QString &caption) { return gSession ? gSession->AddCaptionInfo(caption) : caption; };
    n.AdminRights = [] { return gSession && gSession->CheckAdminOnlyAuthority(); };
    // The postal buttons of every window reach the one postal-code search.
    SysLib::SetPostalSearch(&dPostAddrEx::Service());
    MainMenuWindows::Register(QStringLiteral("pbEstMast"),
                              [](QWidget *) -> QWidget * { return fEstMastEx::OpenMain(); });
}
} // namespace mFeatureWindows
