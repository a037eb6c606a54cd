#include "app/mFeatureWindows.h"

#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "app/mDrawingWindows.h"
#include "app/mMailServices.h"
#include "app/mPictureWindows.h"
#include "app/mSideWindows.h"
#include "brokers/mAgentQuery.h"
#include "brokers/windows/fAgentAccuntNumber.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "brokers/windows/fAgentMastEx.h"
#include "brokers/windows/fAgentPrint.h"
#include "brokers/windows/fAgentSrch.h"
#include "buildings/TouServices.h"
#include "buildings/windows/TouMastService.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DBDelNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvFile.h"
#include "flyers/windows/fAdvPrint.h"
#include "images/windows/ImagesWin.h"
#include "images/windows/fEstDocuments.h"
#include "import/IReinsOwner.h"
#include "import/windows/fCsvGet.h"
#include "import/windows/fReinsGet.h"
#include "lists/report/cHistory.h"
#include "lists/report/cPrintPatternRecords.h"
#include "lists/windows/fEstPrnt.h"
#include "lists/windows/report/fEstPrintSetEx.h"
#include "lists/windows/report/fEstRept.h"
#include "mail/windows/fFixedKeyMast.h"
#include "maintenance/IDBDelSession.h"
#include "maintenance/windows/fDBDel.h"
#include "masters/IInfoSession.h"
#include "masters/mPostalFile.h"
#include "masters/windows/dPostAddrEx.h"
#include "masters/windows/fInfoWinEx.h"
#include "masters/windows/fRankMast.h"
#include "outside/OutsideProgram.h"
#include "outside/ShellHandlers.h"
#include "property/cEstContext.h"
#include "property/cEstLoad.h"
#include "property/cEstStore.h"
#include "property/windows/fEstMastEx.h"
#include "property/windows/fEstOverlap.h"
#include "property/windows/fInfoInputChk.h"
#include "search/windows/cSavedSearches.h"
#include "search/windows/fEstSrchEx.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRailNotice.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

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
    bool CheckBukkenOnlyAuthority() override { return gSession && gSession->CheckBukkenOnlyAuthority(); }
};

// The session's services as the building master asks them.
class SessionForBuildings : public ITouSession
{
public:
    bool CheckFormAccessAuthority() override { return gSession && gSession->CheckFormAccessAuthority(); }
    bool ShowPasswordInput(int mode) override
    {
        if (!gPassWord)
            return false;
        qint16 purpose = qint16(mode);
        return gPassWord->ShowInput(purpose) == -1;
    }
    QString AddCaptionInfo(const QString &caption) override
    {
        return gSession ? gSession->AddCaptionInfo(caption) : caption;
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
// The property master as the search's caller: it keeps a window id of its own.
class EstMastAsSearchCaller : public ISrchCaller
{
public:
    explicit EstMastAsSearchCaller(fEstMastEx *w) : m_w(w) {}
    QString FormName() const override { return QStringLiteral("fEstMastEx"); }
    void DBQuery_Search(const QString &query, bool layout) override { m_w->DBQuery_Search(query, layout, true); }
    void DBQuery_Change(int cls) override { m_w->DBQuery_Change(cls); }
    void ShowCaller() override { m_w->show(); }

private:
    fEstMastEx *m_w;
};

// The open window that holds a window id, of the windows that hand theirs to the windows they open.
QWidget *windowOfHandle(qint32 id)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *m = dynamic_cast<fEstMastEx *>(w); m && m->WindowHandle() == id)
            return m;
        if (auto *a = dynamic_cast<fAgentMastEx *>(w); a && a->WindowHandle() == id)
            return a;
        if (auto *p = dynamic_cast<fEstPrnt *>(w); p && p->WindowHandle() == id)
            return p;
        if (auto *d = dynamic_cast<fDBDel *>(w); d && d->WindowHandle() == id)
            return d;
        if (auto *k = dynamic_cast<fFixedKeyMast *>(w); k && k->WindowHandle() == id)
            return k;
        if (auto *f = dynamic_cast<fAdvPrint *>(w); f && f->WindowHandle() == id)
            return f;
    }
    return nullptr;
}

// The search's caller of a window id: the window itself, or for a property master its adapter.
ISrchCaller *findSearchCaller(qint32 id)
{
    static std::unique_ptr<EstMastAsSearchCaller> adapter;
    QWidget *w = windowOfHandle(id);
    if (auto *m = dynamic_cast<fEstMastEx *>(w)) {
        adapter = std::make_unique<EstMastAsSearchCaller>(m);
        return adapter.get();
    }
    return dynamic_cast<ISrchCaller *>(w);
}

// A web address goes to the desktop's browser through the shell's open.
void openWebAddress(const QString &url)
{
    ShellHandlers::Execute(QStringLiteral("open"), url, QString());
}

// The property master's search: the one search window, made when it is first opened.
class SearchForProperty : public IEstSearchWindow
{
public:
    void SetSearchFilePath(const QString &path) override { m_path = path; }
    void DeleteSearchItemsFile() override
    {
        // The conditions and the search's quick-list file, each when it is there.
        for (const QString &path :
             {m_path, gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("EstSrchGrid")})
            if (!path.isEmpty() && QFile::exists(path))
                QFile::remove(path);
    }
    bool IsLoaded() override { return cSingleWindow<fEstSrchEx>::IsLoaded(); }
    void Unload() override
    {
        if (cSingleWindow<fEstSrchEx>::IsLoaded())
            cSingleWindow<fEstSrchEx>::Get().Unload();
    }
    void ShowShubetuChSearch(const Request &request) override { window().ShowShubetuChSearch(request); }
    bool TakeSyubetuChange(int &kind) override
    {
        return cSingleWindow<fEstSrchEx>::IsLoaded() && cSingleWindow<fEstSrchEx>::Get().TakeSyubetuChange(kind);
    }

    static fEstSrchEx &window()
    {
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        w.FindCaller = findSearchCaller;
        w.AskOperatorPassword = [] {
            if (!gPassWord)
                return false;
            qint16 purpose = 0;
            return gPassWord->ShowInput(purpose) == -1;
        };
        return w;
    }

private:
    QString m_path;
};

// The session as the settings window and its railway master ask it.
class SessionForSettings : public IInfoSession
{
public:
    qint32 DataSetCount() const override { return gSession ? gSession->DataSetCount() : 0; }
    bool Authority() const override { return gSession && gSession->CheckFormAccessAuthority(); }
    QString SelectNumber() const override { return gSession ? gSession->SelectNumber() : QString(); }
    QString AddCaptionInfo(const QString &caption) const override
    {
        return gSession ? gSession->AddCaptionInfo(caption) : caption;
    }
};
// The property record's 詳細 opens a broker master of its own for one broker.
class AgentMasterForProperty : public IEstAgentMaster
{
public:
    qint32 Open(IAgentMastCaller *caller, qint32 callerHandle, int mode, const QString &number, const QString &name,
                bool notOwnerPass) override
    {
        auto *w = new fAgentMastEx;
        w->SetNotOwnerPass(notOwnerPass);
        w->sub_load(caller, callerHandle, mode, number, name);
        return w->WindowHandle();
    }
};

// The session and the passwords as the data maintenance window asks them.
class SessionForMaintenance : public IDBDelSession
{
public:
    QString AddCaptionInfo(const QString &caption) override
    {
        return gSession ? gSession->AddCaptionInfo(caption) : caption;
    }
    bool CheckFormAccessAuthority() override { return gSession && gSession->CheckFormAccessAuthority(); }
    QString SelectNumber() override { return gSession ? gSession->SelectNumber() : AppContext::SelectNumber(); }
    int ShowPasswordInput(int mode) override
    {
        if (!gPassWord)
            return 0;
        qint16 purpose = qint16(mode);
        return int(gPassWord->ShowInput(purpose));
    }
};

// The document manager for the property master and the broker master; the password through gPassWord.
class DocumentsWindow : public IEstDocuments, public IAgentDocuments
{
public:
    int sub_load(qint32 number, int masterCallType, int useDocMode, int mailListMode) override
    {
        fEstDocuments w(QApplication::activeWindow());
        w.SetDocumentsNumber(number);
        w.SetMasterCallType(masterCallType);
        w.SetUseDocMode(useDocMode);
        w.SetMailListMode(qint16(mailListMode));
        if (useDocMode == 1)
            w.SetMailTo(AgentListState().gMailToAddress, AgentListState().gMailToName);
        return w.sub_load() ? -1 : 0;
    }
    int sub_load(qint32 number, int masterCallType, int useDocMode) override
    {
        return sub_load(number, masterCallType, useDocMode, 1);
    }
};

void registerDocuments()
{
    static DocumentsWindow documents;
    EstNeighbours().documents = &documents;
    AgentNeighbours().documents = &documents;
    DocNeighbours().ShowPasswordInput = [](int mode) {
        if (!gPassWord)
            return 0;
        qint16 purpose = qint16(mode);
        return int(gPassWord->ShowInput(purpose));
    };
}

void registerAgentMaster()
{
    cAgentNeighbours &a = AgentNeighbours();
    a.CheckFormAccessAuthority = [] { return gSession && gSession->CheckFormAccessAuthority(); };
    a.ShowPasswordInput = [](int mode) {
        if (!gPassWord)
            return 0;
        qint16 purpose = qint16(mode);
        return int(gPassWord->ShowInput(purpose));
    };
    a.AddCaptionInfo = [](const QString &caption) { return gSession ? gSession->AddCaptionInfo(caption) : caption; };
    a.ShowAccounts = [](qint32 gyosyaNo, int showMode) {
        fAgentAccuntNumber w(
            gyosyaNo, showMode, [] { return gSession && gSession->CheckFormAccessAuthority(); },
            QApplication::activeWindow());
        w.exec();
    };
    a.ShowAgentSearch = [](ISrchCaller *, cSQLStringX &query, const AgentSearchRequest &r) {
        fEstSrchEx &w = SearchForProperty::window();
        w.Call.Syubetu = 5;
        w.SearchFilePath = r.searchFilePath;
        w.BukkenSQL = &query;
        w.ShowAgentSearch(r.callerHwnd, r.agentType, r.number, r.name, r.classCode, 3, false, r.ownCompany);
    };
    a.IsPropertySearchLoaded = [] { return cSingleWindow<fEstSrchEx>::IsLoaded(); };
    a.UnloadPropertySearch = [] { cSingleWindow<fEstSrchEx>::Get().Unload(); };
    a.ShowWindowOfHandle = [](qint32 handle) {
        if (QWidget *w = windowOfHandle(handle))
            w->show();
    };
    a.faxSet = &DefaultAgentFaxSet();
    a.print = &DefaultAgentPrint();
    a.OpenWebAddress = openWebAddress;
    // The finished sheet opens in the desktop's program for it; a refusal tells where the sheet was written.
    a.OpenFaxSheet = &fAgentMastEx::OpenFaxSheetWithShell;
    // A property of a sending list opens in a one-property window of its own.
    a.ShowSingle = [](qint32 number, bool readOnly, IEstOwner *owner) {
        return (new fEstMastEx)->ShowSingle(number, readOnly, owner);
    };
    static AgentMasterForProperty agentMaster;
    EstNeighbours().agentMaster = &agentMaster;
    MainMenuWindows::Register(QStringLiteral("pbAgent"),
                              [](QWidget *) -> QWidget * { return cSingleWindow<fAgentMastEx>::Open(); });
}

// The list printing window as the broker search's caller: the search reloads its grid and hands its list back.
class ListPrintingAsAgentCaller : public IAgentSrchCaller
{
public:
    QString FormName() const override { return QStringLiteral("fEstPrnt"); }
    QWidget *Window() override { return cSingleWindow<fEstPrnt>::Existing(); }
    cGridView *ListGrid() override
    {
        return cSingleWindow<fEstPrnt>::Existing() ? cSingleWindow<fEstPrnt>::Existing()->ListGrid() : nullptr;
    }
    bool ChkGetValue() const override
    {
        return cSingleWindow<fEstPrnt>::Existing() && cSingleWindow<fEstPrnt>::Existing()->ChkGetValue();
    }
    void SetChkGetValue(bool value) override
    {
        if (fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing())
            w->SetChkGetValue(value);
    }
    void ChkGet_Click(bool value) override
    {
        if (fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing())
            w->ChkGet_Click(value);
    }
    void SetCountCaption(const QString &caption) override
    {
        if (fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing())
            w->AgentSearchReturned(caption);
    }
};

// The title history on the main database, opened for each use: the registration's objects live until the
// program's statics end, after the application object, and must hold no handle on the database then.
class HistoryForLists : public IHistory
{
public:
    QStringList SetHistory(int kind) override
    {
        cHistory history;
        return history.DataBaseOpen() ? history.SetHistory(kind) : QStringList();
    }
    void UseCountUp(const QString &title, int kind, int mode) override
    {
        cHistory history;
        if (history.DataBaseOpen())
            history.UseCountUp(title, kind, mode);
    }
};

// The CSV import opened from the list printing window, which it refreshes and shows again when it is left.
class CsvImportForList : public ICsvGet
{
public:
    void Open(ICsvGetCaller *caller, int listKind) override
    {
        fCsvGet::Open([caller, listKind] {
            if (caller)
                caller->ReloadAfterImport(listKind);
        });
    }
};

// The list printing window opens the property search on its own query set and conditions file, the broker search
// on its broker list, and prints through the report window.
void registerListPrinting(SearchForProperty &search)
{
    static cEstReptService report;
    // Never destroyed: at the program's exit it would close its database handle after the SQL driver has gone.
    static auto *history = new HistoryForLists;
    static cEstPrintSetService printSet;
    ListNeighbours().report = &report;
    ListNeighbours().history = history;
    ListNeighbours().printSet = &printSet;
    static CsvImportForList csvImport;
    ListNeighbours().csvGet = &csvImport;
    // A new database starts with the factory print patterns.
    cPrintPatternRecords::RegisterFactoryPatterns();
    cListWinNeighbours &l = ListWinNeighbours();
    l.showPropertySearch = [](qint32 hwnd, cSQLStringX *query, int kind, const QString &conditionsFile) {
        fEstSrchEx &w = SearchForProperty::window();
        w.Call.Syubetu = kind;
        w.SearchFilePath = conditionsFile;
        w.BukkenSQL = query;
        w.ShowSearch(hwnd, query->SourceIndex(), 3, false, false);
    };
    l.deleteSearchFile = [&search](const QString &conditionsFile) {
        search.SetSearchFilePath(conditionsFile);
        search.DeleteSearchItemsFile();
    };
    l.takeSyubetuChange = [&search](int &kind) { return search.TakeSyubetuChange(kind); };
    l.unloadSearches = [&search] { search.Unload(); };
    static ListPrintingAsAgentCaller agentCaller;
    l.showAgentSearch = [](qint32, int brokerKind) {
        cSingleWindow<fAgentSrch>::Get().Initial_Load(&agentCaller, brokerKind, brokerKind - 1);
    };
    l.unloadAgentSearch = [] { cSingleWindow<fAgentSrch>::Unload(); };
    l.checkFormAccessAuthority = [] { return gSession && gSession->CheckFormAccessAuthority(); };
    l.startProgram = [](const QString &program, const QStringList &args) {
        return OutsideProgram::StartDetached(program, args).started;
    };
    MainMenuWindows::Register(QStringLiteral("pbPrint"),
                              [](QWidget *) -> QWidget * { return cSingleWindow<fEstPrnt>::Open(); });
}

// The REINS import opened from a property master, which it hands the list query and the property back to.
class ReinsImportForProperty : public IEstReinsImport, public IReinsOwner
{
public:
    void Open(qint32 ownerHandle, qint32 bukkenNo, const cSQLStringX &querySet) override
    {
        m_master = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->WindowHandle() == ownerHandle)
                m_master = m;
        fReinsGet::Open(this, bukkenNo, querySet);
    }
    void DBQuery_Search(const QString &sql) override
    {
        if (m_master)
            m_master->DBQuery_Search(sql, false, true);
    }
    void ShowStoredProperty(Store::Key bukkenNo) override
    {
        if (!m_master || !m_master->Context().Database_Read)
            return;
        cEstContext &ctx = m_master->Context();
        // The store hands the row over with its statement closed: the master fills with no read lock held.
        if (cEstLoad::Show(ctx, cEstStore::Load(ctx, bukkenNo)))
            m_master->Refresh();
    }
    void ShowOwner() override
    {
        if (m_master)
            m_master->ShowWindow();
    }

private:
    QPointer<fEstMastEx> m_master;
};

// The property master that opened the building master, called back as that closes.
class PropertyMasterAsTouCaller : public ITouCaller
{
public:
    explicit PropertyMasterAsTouCaller(qint32 ownerHandle)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->WindowHandle() == ownerHandle)
                m_w = m;
    }
    bool IsPropertyMaster() const override { return true; }
    void DBQuery_Search(const QString &query) override
    {
        if (m_w)
            m_w->DBQuery_Search(query, true, true);
    }
    void DBQuery_Change(int sourceClass) override
    {
        if (m_w)
            m_w->DBQuery_Change(sourceClass);
    }
    void ShowCaller() override
    {
        if (m_w)
            m_w->ShowWindow();
    }

private:
    QPointer<fEstMastEx> m_w;
};

// The property master's duplicate-check window and must-fill settings. The one check window is made when first
// asked for, after the application exists, and kept for the program's life (property windows it opened may
// outlive its loads).
class OverlapForProperty : public IEstOverlap, public IEstDuplicateWindow
{
public:
    bool IsLoaded() override { return m_window && m_window->IsLoaded(); }
    void SetSyubetu(int kind) override { window().SetSyubetu(kind); }
    void ShowOverlap() override { window().ShowOverlap(); }
    int QueryFormClose() override { return IsLoaded() && m_window->QueryFormClose() ? -1 : 0; }
    void ShowRequiredSettings(int kind) override
    {
        auto *master = qobject_cast<fEstMastEx *>(QApplication::activeWindow());
        if (!master)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *m = qobject_cast<fEstMastEx *>(w); m && m->isVisible())
                    master = m;
        const cGridView *grid = master ? master->findChild<cGridView *>(QStringLiteral("VSFlexGrid1")) : nullptr;
        if (!grid)
            return;
        fInfoInputChk w;
        w.SetSyubetu(kind);
        w.ShowDlg(*grid);
    }

private:
    fEstOverlap &window()
    {
        if (!m_window)
            m_window = new fEstOverlap;
        return *m_window;
    }
    QPointer<fEstOverlap> m_window;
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
    n.BukkenOnlyAuthority = [] { return gSession && gSession->CheckBukkenOnlyAuthority(); };
    n.OpenWebAddress = openWebAddress;
    // The postal buttons of every window reach the one postal-code search; a new database holds the national list.
    SysLib::SetPostalSearch(&dPostAddrEx::Service());
    mPostalFile::RegisterFirstFill();
    static SearchForProperty search;
    n.search = &search;
    static cSavedSearches savedSearches;
    n.savedSearches = &savedSearches;
    MainMenuWindows::Register(QStringLiteral("pbSerch"), [](QWidget *menu) -> QWidget * {
        fEstSrchEx &w = SearchForProperty::window();
        w.Call.Syubetu = gCurrentSyubetu;
        w.ShowUserSearch(qint32(menu ? menu->winId() : 0), 3);
        return &w;
    });
    static SessionForSettings settingsSession;
    // One settings window at a time, whichever way it was opened: a second asking brings it to the front.
    static QPointer<fInfoWinEx> settings;
    const auto settingsInFront = []() -> bool {
        if (!settings)
            return false;
        settings->raise();
        settings->activateWindow();
        return true;
    };
    MainMenuWindows::Register(QStringLiteral("ID_Tool_EnvironmentSet"), [settingsInFront](QWidget *menu) -> QWidget * {
        if (settingsInFront())
            return settings;
        settings = new fInfoWinEx(settingsSession);
        settings->ShowWnd(qint32(menu ? menu->winId() : 0));
        return settings;
    });
    // Where a window has no line to offer, its notice opens the railway master of the settings window. The window
    // asking and the menu stay disabled until the settings window closes.
    cRailNotice::Opener() = [settingsInFront](QWidget *from) {
        if (settingsInFront())
            return;
        settings = new fInfoWinEx(settingsSession);
        settings->ShowRailMaster(qint32(from ? from->winId() : 0));
        if (fMainMnu *menu = cSingleWindow<fMainMnu>::Existing(); menu && menu != from)
            menu->DisableWhileOpen(settings);
    };
    registerAgentMaster();
    mMailServices::Register();
    registerDocuments();
    mPictureWindows::Register();
    mSideWindows::Register();
    registerListPrinting(search);
    mDrawingWindows::Register();
    static SessionForBuildings buildingSession;
    TouNeighbours().session = &buildingSession;
    // A member of a building opens in a one-property window that the building master owns.
    TouNeighbours().ShowSingle = [](qint32 bukkenNo, IEstOwner *owner) {
        return (new fEstMastEx)->ShowSingle(bukkenNo, false, owner);
    };
    // The building master's member picker: the search in building mode over its query set, in the conditions
    // file the window already holds.
    TouNeighbours().ShowSearch = [](const IEstSearchWindow::Request &r) {
        fEstSrchEx &w = SearchForProperty::window();
        w.Call.Syubetu = r.syubetu;
        w.BukkenSQL = r.query;
        w.ControlChanged = r.controlChanged;
        w.CategoryCheck = r.categoryCheck;
        w.MessagePrompt = r.messagePrompt;
        w.MessageTitle = r.messageTitle;
        w.ShowSearch(r.callerHandle, r.sourceIndex, 3, false, true);
    };
    TouNeighbours().PropertyMasterCaller = [](qint32 ownerHandle) -> std::unique_ptr<ITouCaller> {
        return std::make_unique<PropertyMasterAsTouCaller>(ownerHandle);
    };
    n.buildingMaster = &TouMastService::ForPropertyMaster();
    static ReinsImportForProperty reinsImport;
    n.reins = &reinsImport;
    static OverlapForProperty overlap;
    n.overlap = &overlap;
    n.duplicate = &overlap;
    MainMenuWindows::Register(QStringLiteral("pbTouMast"),
                              [](QWidget *menu) { return TouMastService::OpenFromMenu(menu); });
    MainMenuWindows::Register(QStringLiteral("pbEstMast"),
                              [](QWidget *) -> QWidget * { return cSingleWindow<fEstMastEx>::Open(); });
    // The flyer printing window, made when the menu first opens it.
    cAdvPrintNeighbours &flyers = AdvPrintNeighbours();
    flyers.AddCaptionInfo = [](const QString &caption) {
        return gSession ? gSession->AddCaptionInfo(caption) : caption;
    };
    flyers.FormAccessRight = [] { return gSession && gSession->CheckFormAccessAuthority(); };
    flyers.KeepAspect = &gDrawKeepAspect;
    // A listed property opens read-only in a one-property window of its own.
    flyers.ShowSingle = [](qint32 number, bool readOnly, IEstOwner *owner) {
        return (new fEstMastEx)->ShowSingle(number, readOnly, owner);
    };
    MainMenuWindows::Register(QStringLiteral("pbChirashi"),
                              [](QWidget *) -> QWidget * { return cSingleWindow<fAdvPrint>::Open(); });
    static SessionForMaintenance maintenanceSession;
    // A listed property opens in a one-property window of its own.
    DBDelNeighbours().ShowSingle = [](qint32 number, bool readOnly, IEstOwner *owner) {
        return (new fEstMastEx)->ShowSingle(number, readOnly, owner);
    };
    MainMenuWindows::Register(QStringLiteral("pbDataMainte"),
                              [](QWidget *) -> QWidget * { return cSingleWindow<fDBDel>::Open(maintenanceSession); });
}
} // namespace mFeatureWindows
