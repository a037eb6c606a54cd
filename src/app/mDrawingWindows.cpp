/*
 * Joins the one drawing viewer and the one drawing editor to the windows that use them. Register
 * puts long-lived adapter objects into the neighbour tables; callers hand their settings to an
 * adapter first and open or save afterwards. The settings stay in the shared window between calls,
 * so the last ones set win, whichever caller they came from. Callbacks through IDrawViewOwner go
 * to the property master whose window handle was given.
 */
#include "app/mDrawingWindows.h"

#include "app/ISession.h"
#include "app/TvMain.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/mDrawPatterns.h"
#include "drawings/windows/dDrawEdit.h"
#include "drawings/windows/dDrawView.h"
#include "property/cEstCallbacks.h"
#include "property/windows/fEstMastEx.h"

#include <QApplication>

namespace {
class SessionForDrawings : public IDrawViewSession
{
public:
    // Without a session the right is refused, not granted.
    bool CheckBukkenOnlyAuthority() override { return gSession && gSession->CheckBukkenOnlyAuthority(); }
    bool CheckFormAccessAuthority() override { return gSession && gSession->CheckFormAccessAuthority(); }
};

// The property master that opened the viewer, reached through its window handle while it is open.
class MasterAsDrawOwner : public IDrawViewOwner
{
public:
    explicit MasterAsDrawOwner(qint32 handle) : m_handle(handle) {}
    void UpdateGazouCode(qint32 nNumber, qint32 nIndex, qint32 nClass, const QString &sBit,
                         const QString &sAct) override
    {
        if (fEstMastEx *m = master())
            if (IEstMediaSlots *media = m->MediaSlots())
                media->UpdateGazouCode(nNumber, nIndex, nClass, sBit, sAct);
    }
    void MailMessage(const QString &filePath) override
    {
        if (fEstMastEx *m = master())
            cEstCallbacks::MailMessage(m->Context(), filePath);
    }
    bool IsPropertyMaster() const override { return master() != nullptr; }

private:
    // Searches the open windows anew at each call and keeps no pointer, so a master closed in the
    // meantime gives null and the callbacks above do nothing.
    fEstMastEx *master() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->WindowHandle() == m_handle)
                return m;
        return nullptr;
    }
    qint32 m_handle;
};

// Serves both the property and the broker adapter. Viewer properties not named here keep their
// earlier values.
void setMembers(const cEstDrawMembers &m)
{
    cDrawViewProps &p = cSingleWindow<dDrawView>::Get().Props();
    p.DispCode = m.DispCode;
    p.Edition = m.Edition;
    p.symbol = m.symbol;
    p.Number = m.Number;
    p.Class = m.Class;
    p.DeadlineDate = m.DeadlineDate;
    p.SystemFile = m.SystemFile;
    p.ColorFile = m.ColorFile;
    p.SearchSettingFile = m.SearchSettingFile;
    p.MailType = m.MailType;
    p.PhotoSave = m.PhotoSave;
}

class DrawViewForProperty : public IEstDrawView
{
public:
    void SetMembers(const cEstDrawMembers &members) override { setMembers(members); }
    int ViewDlg(int styles, int types, qint32 owner) override
    {
        // A modeless viewer outlives this call, so its owner does too.
        static std::unique_ptr<MasterAsDrawOwner> current;
        current = std::make_unique<MasterAsDrawOwner>(owner);
        // A handle that belongs to no open property master gives the viewer a null owner.
        IDrawViewOwner *o = current->IsPropertyMaster() ? current.get() : nullptr;
        return cSingleWindow<dDrawView>::Get().ViewDlg(styles, types, o) ? -1 : 0;
    }
};

// The property master's drawing editor: every opening passes the program's keep-proportions flag.
class DrawEditForProperty : public IEstDrawEdit
{
public:
    void SetMembers(const cEstDrawMembers &m) override
    {
        // The editor has its own settings, apart from the viewer's: it takes the edit mode and the
        // two image fields, but no deadline, search file or mail type.
        dDrawEdit &e = cSingleWindow<dDrawEdit>::Get();
        e.SetEditMode(m.EditMode);
        cDrawEditProps &p = e.Props();
        p.DispCode = m.DispCode;
        p.Edition = m.Edition;
        p.symbol = m.symbol;
        p.Number = m.Number;
        p.Class = m.Class;
        p.SystemFile = m.SystemFile;
        p.ColorFile = m.ColorFile;
        p.PhotoSave = m.PhotoSave;
        p.ImgUpload = m.ImgUpload;
        p.ImgMember = m.ImgMember;
    }
    int EditDlg(qint32 owner, int &aspect, bool relocate) override
    {
        // This owner ends with the call, unlike the viewer's, so the editor must not hold the
        // pointer after EditDlg returns.
        MasterAsDrawOwner o(owner);
        const bool saved =
            cSingleWindow<dDrawEdit>::Get().EditDlg(o.IsPropertyMaster() ? &o : nullptr, gDrawKeepAspect, relocate);
        // The incoming aspect is never read; it is set from the program's flag once the editor has
        // returned, -1 for on and 0 for off.
        aspect = gDrawKeepAspect ? -1 : 0;
        return saved ? -1 : 0;
    }
};

class DrawViewForAgent : public IAgentDrawView
{
public:
    QString SaveDoc(const cEstDrawMembers &members, int sheetType, const QString &path) override
    {
        // SaveDoc takes just the sheet type and the path, so the drawing has to be set beforehand.
        setMembers(members);
        return cSingleWindow<dDrawView>::Get().SaveDoc(sheetType, path);
    }
};
} // namespace

namespace mDrawingWindows {
void Register()
{
    // The tables and windows hold plain addresses, so these objects are static and outlive this
    // function.
    static SessionForDrawings session;
    dDrawView::SetSession(&session);
    dDrawEdit::SetSession(&session);
    static DrawViewForProperty forProperty;
    EstNeighbours().drawView = &forProperty;
    static DrawEditForProperty editForProperty;
    EstNeighbours().drawEdit = &editForProperty;
    // The viewer's company-band tool edits the band of the drawing's own settings.
    dDrawView::SetCompanyBandEditor([](dDrawView &viewer, bool) {
        // Read when the tool is used, so the files are those of the drawing then set.
        const cDrawViewProps &p = viewer.Props();
        dDrawEdit::EditCompanyBand(1, p.SystemFile, p.ColorFile, p.PhotoSave, gDrawKeepAspect);
    });
    static DrawViewForAgent forAgent;
    AgentNeighbours().drawView = &forAgent;
    mDrawPatterns::RegisterFactoryPatterns();
}
} // namespace mDrawingWindows
