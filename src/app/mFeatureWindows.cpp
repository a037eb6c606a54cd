#include "app/mFeatureWindows.h"

#include "app/ISession.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "images/windows/ImagesWin.h"
#include "masters/windows/dPostAddrEx.h"
#include "masters/windows/fRankMast.h"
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

// The property master's list buttons open the one list editor, which keeps its state between openings.
class RankMastForProperty : public IEstRankMast
{
public:
    void SubLoad(const QString &title, int mode, bool sort, QComboBox *combo1, QComboBox *combo2) override
    {
        if (!m_window)
            m_window = new fRankMast; // made on first use, after the application object; kept for the program
        m_window->SetTitle(title);
        m_window->SetMode(mode);
        m_window->SetSort(sort ? 1 : 0);
        m_window->SubLoad(combo1, combo2);
    }

private:
    fRankMast *m_window = nullptr;
};
} // namespace

namespace mFeatureWindows {
void Register()
{
    static SessionForProperty session;
    ImagesWin::InstallFontHelper();
    cEstNeighbours &n = EstNeighbours();
    n.session = &session;
    static RankMastForProperty rankMast;
    n.rankMast = &rankMast;
    n.AddCaptionInfo = [](const QString &caption) { return gSession ? gSession->AddCaptionInfo(caption) : caption; };
    n.AdminRights = [] { return gSession && gSession->CheckAdminOnlyAuthority(); };
    // The postal buttons of every window reach the one postal-code search.
    SysLib::SetPostalSearch(&dPostAddrEx::Service());
    MainMenuWindows::Register(QStringLiteral("pbEstMast"),
                              [](QWidget *) -> QWidget * { return fEstMastEx::OpenMain(); });
}
} // namespace mFeatureWindows
