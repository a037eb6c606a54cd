#include "app/mPictureWindows.h"

#include "app/ISession.h"
#include "contracts/PictMastNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "images/windows/dImageViewEx.h"
#include "images/windows/fPictMast.h"
#include "property/cEstCallbacks.h"
#include "property/windows/cEstMediaSlots.h"
#include "property/windows/dMoviePlay.h"
#include "property/windows/fEstMastEx.h"

#include <QApplication>
#include <QPointer>
#include <memory>

namespace {
// The open property master of a handle, as the picture master and the image viewer report to it.
class EstMastAsOwner : public IPictMastOwner, public IImageViewOwner
{
public:
    explicit EstMastAsOwner(fEstMastEx *w) : m_w(w) {}
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString &bit, const QString &action) override
    {
        if (IEstMediaSlots *s = mediaSlots())
            s->UpdateGazouCode(number, slot, cls, bit, action);
    }
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override
    {
        if (IEstMediaSlots *s = mediaSlots())
            s->UpdateGazouScroll_Add(number, slot);
    }
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot) override
    {
        if (IEstMediaSlots *s = mediaSlots())
            s->UpdateGazouScroll_Delete(number, slot);
    }
    void UpdateDragAndDropScroll_Add(int mode, bool flag, const QString &slotList) override
    {
        if (IEstMediaSlots *s = mediaSlots())
            s->UpdateDragAndDropScroll_Add(mode, flag, slotList);
    }
    void PictMast_Return() override
    {
        if (m_w)
            m_w->PictMast_Return();
    }
    void HideOwner() override
    {
        if (m_w)
            m_w->HideWindow();
    }
    void ShowOwnerDisabled() override
    {
        if (!m_w)
            return;
        m_w->ShowWindow();
        m_w->SetWindowEnabled(false);
    }
    bool PlanExists(qint32 number, qint32 slot, qint32 cls, bool hp, qint32 member) override
    {
        IEstMediaSlots *s = mediaSlots();
        return s && s->PlanExists(number, slot, cls, hp, member);
    }
    // The viewer's ﾒｰﾙ送信 mails its file through the master, as the drawing viewer's does.
    void MailMessage(const QString &filePath) override
    {
        if (m_w)
            cEstCallbacks::MailMessage(m_w->Context(), filePath);
    }

private:
    IEstMediaSlots *mediaSlots() const { return m_w ? m_w->MediaSlots() : nullptr; }
    QPointer<fEstMastEx> m_w;
};

// Each caller keeps its own adapter, so one finding another window does not pull the first one's away.
EstMastAsOwner *findMaster(qint32 hwnd, std::unique_ptr<EstMastAsOwner> &adapter)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->isVisible() && m->WindowHandle() == hwnd) {
            adapter = std::make_unique<EstMastAsOwner>(m);
            return adapter.get();
        }
    return nullptr;
}

IImageViewOwner *findViewOwner(qint32 hwnd)
{
    static std::unique_ptr<EstMastAsOwner> adapter;
    return findMaster(hwnd, adapter);
}

IPictMastOwner *findOwner(qint32 hwnd)
{
    static std::unique_ptr<EstMastAsOwner> adapter;
    return findMaster(hwnd, adapter);
}

// The property master's viewer: the program's one viewer, made when first asked for, after the application exists.
class EstViewer : public IEstImageViewer
{
public:
    void SetMembers(const cEstImageViewMembers &members) override
    {
        cSingleWindow<dImageViewEx>::Get().SetMembers(members);
    }
    void SetAllowAllFiles(bool value) override { cSingleWindow<dImageViewEx>::Get().SetAllowAllFiles(value); }
    int ViewDlg(qint32 owner, bool edit, bool plan) override
    {
        return cSingleWindow<dImageViewEx>::Get().ViewDlg(owner, edit, plan);
    }
    QString OpenDlg(qint32 owner, const QString &path) override
    {
        return cSingleWindow<dImageViewEx>::Get().OpenDlg(owner, path);
    }
    qint32 ImgIndex() override { return cSingleWindow<dImageViewEx>::Get().ImgIndex(); }
    bool ImgUpload() override { return cSingleWindow<dImageViewEx>::Get().ImgUpload(); }
    qint32 ImgMember() override { return cSingleWindow<dImageViewEx>::Get().ImgMember(); }
};

// The building master's photo boxes: explicit paths, no call-backs, the building stamped on a save or delete.
class TouViewer : public ITouImageViewer
{
public:
    void SetMembers(const cEstImageViewMembers &members, bool allowAllFiles) override
    {
        dImageViewEx &v = cSingleWindow<dImageViewEx>::Get();
        v.SetMembers(members);
        v.SetAllowAllFiles(allowAllFiles);
    }
    void ExtendViewDlg(QWidget *, const QString &path, bool edit) override
    {
        dImageViewEx &v = cSingleWindow<dImageViewEx>::Get();
        v.SetBuildingOwner(true);
        v.ExtendViewDlg(0, path, edit);
        v.SetBuildingOwner(false);
    }
    QString ExtendOpenDlg(QWidget *, const QString &target, const QString &file) override
    {
        dImageViewEx &v = cSingleWindow<dImageViewEx>::Get();
        v.SetBuildingOwner(true);
        const QString folder = v.ExtendOpenDlg(0, target, file);
        v.SetBuildingOwner(false);
        return folder;
    }
};

// The movie slot's dialog: each property master keeps its own, which keeps its state from one opening to the
// next and goes with the master.
class MoviePlayerForProperty : public IEstMoviePlayer
{
public:
    void SetMembers(const cEstMovieMembers &members) override { m_members = members; }
    QString OpenDlg(qint32 owner, const QString &path) override
    {
        std::unique_ptr<dMoviePlay> alone;
        return dialog(owner, alone).OpenDlg(owner, path);
    }
    void ViewDlg(qint32 owner, bool mayDelete) override
    {
        std::unique_ptr<dMoviePlay> alone;
        dialog(owner, alone).ViewDlg(owner, mayDelete);
    }

private:
    // The owner's dialog, made on its first movie; one of the call's own when no open master has that handle.
    dMoviePlay &dialog(qint32 owner, std::unique_ptr<dMoviePlay> &alone)
    {
        dMoviePlay *d = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->WindowHandle() == owner) {
                d = m->findChild<dMoviePlay *>(QString(), Qt::FindDirectChildrenOnly);
                if (!d)
                    d = new dMoviePlay(m);
                break;
            }
        if (!d) {
            alone = std::make_unique<dMoviePlay>();
            d = alone.get();
        }
        d->SetMembers(m_members);
        return *d;
    }
    cEstMovieMembers m_members;
};

// The operator's rights as the image viewer asks for them.
class SessionForImages : public IImageViewSession
{
public:
    bool CheckBukkenOnlyAuthority() override { return gSession && gSession->CheckBukkenOnlyAuthority(); }
};

} // namespace

namespace mPictureWindows {
void Register()
{
    PictMastNeighbours().FindOwner = findOwner;
    ImageViewOwners::SetFinder(findViewOwner);
    static SessionForImages session;
    dImageViewEx::SetSession(&session);
    static EstViewer estViewer;
    EstNeighbours().imageViewer = &estViewer;
    static TouViewer touViewer;
    TouNeighbours().imageViewer = &touViewer;
    EstNeighbours().MakePictMast = [](QWidget *) -> IEstPictMast * { return new fPictMast; };
    EstNeighbours().MakeMediaSlots = [](QWidget *window) -> IEstMediaSlots * {
        auto *master = qobject_cast<fEstMastEx *>(window);
        return master ? new cEstMediaSlots(master->Widgets(), master->State(), *master) : nullptr;
    };
    static MoviePlayerForProperty moviePlayer;
    EstNeighbours().moviePlayer = &moviePlayer;
}
} // namespace mPictureWindows
