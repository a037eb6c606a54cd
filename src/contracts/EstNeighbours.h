#pragma once
#include "contracts/Wiring.h"
#include "property/cImageSlots.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class IEstMail;
class IEstOverlap;
class IEstReinsImport;
class IEstSession;
class QComboBox;
class cSQLStringX;

// The window that opened a one-property window: called back when that window closes, then shown again.
class IEstOwner
{
public:
    virtual ~IEstOwner() = default;
    virtual void Check_Est_Status() = 0;
    // The owner's window, shown (and enabled) again after the call-back; nullptr when it has none.
    virtual QWidget *OwnerWindow() = 0;
};

// The property search window (fEstSrchEx), one for the program: the conditions file each main list window keeps
// in it, its opening in kind-change mode, and its report of a kind its user chose.
class IEstSearchWindow
{
public:
    struct Request
    {
        qint32 callerHandle = 0;
        qint32 sourceIndex = 0;
        int syubetu = 0;
        QString searchFilePath;       // the caller's conditions file
        cSQLStringX *query = nullptr; // the caller's query set: the search writes its SELECT, class and sort into it
        // Set when the caller's record could lose changes: asked before a kind change goes back to the caller.
        bool askBeforeKindChange = false;
        bool controlChanged = false;
        // Saved conditions of another kind ask only across 居住用 and 事業用 (the flyer printing).
        bool categoryCheck = false;
        QString messagePrompt, messageTitle;
    };
    virtual ~IEstSearchWindow() = default;
    virtual void SetSearchFilePath(const QString &path) = 0;
    // Deletes the conditions file (and the search's grid-state file) when they exist.
    virtual void DeleteSearchItemsFile() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Unload() = 0;
    // Opens the search at window placement 1. Its close button calls the caller's DBQuery_Search(result, layout)
    // and DBQuery_Change(class), then shows the caller again.
    virtual void ShowShubetuChSearch(const Request &request) = 0;
    // True once after its user changed the kind (the report is used up), with that kind.
    virtual bool TakeSyubetuChange(int &kind) = 0;
};

// The saved searches of the quick find. The search rebuilds the list's SELECT from the chosen search's condition
// profile; the SQL text stored with a saved search is never run.
class IEstSavedSearches
{
public:
    virtual ~IEstSavedSearches() = default;
    // Shows the saved-search list; on a choice copies that search's conditions over conditionsFile and returns
    // its SELECT (without ORDER BY); empty when nothing was chosen.
    virtual QString ChooseSavedSearch(const QString &conditionsFile) = 0;
};

// The image slots of the detail: their drawing (the slot timer, also run directly) and the call-backs of the
// windows that change a property's images while its master is open. The names and arguments are what those
// windows call.
class IEstMediaSlots
{
public:
    virtual ~IEstMediaSlots() = default;
    virtual void tmrInterval_Timer() = 0;
    // Stops the redraw pass while a modal step runs (false) and starts it again (true).
    virtual void SetTimerEnabled(bool /*enabled*/) {}
    // sBit "1" stored, "0" removed; sAct the action text for the operation log.
    virtual void UpdateGazouCode(qint32 /*nNumber*/, qint32 /*nIndex*/, qint32 /*nClass*/, const QString & /*sBit*/,
                                 const QString & /*sAct*/)
    {}
    virtual void UpdateGazouScroll_Add(qint32 /*nNumber*/, qint32 /*nIndex*/) {}
    virtual void UpdateGazouScroll_Delete(qint32 /*nNumber*/, qint32 /*nIndex*/, bool /*ThumsFlg*/ = false) {}
    // Mode 1 floor plans, 2 photos.
    virtual void UpdateDragAndDropScroll_Add(int /*Mode*/, bool /*ActionMode*/, const QString & /*strIndex*/ = {}) {}
    // Whether the floor-plan program may work on the slot (installed, and the slot empty or its plan there).
    virtual bool PlanExists(qint32 /*number*/, qint32 /*slot*/, qint32 /*cls*/, bool /*upload*/, qint32 /*member*/)
    {
        return false;
    }
};

// What the image viewer and editor (dImageViewEx) is given before it opens on a slot.
struct cEstImageViewMembers
{
    QString SystemDataFile, DispCode, Edition = QStringLiteral("B");
    int symbol = 0;
    qint32 Number = 0, ImgIndex = 0, Class = 0;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    QString TempDirectory, InitDirectory, OutputDirectory;
    int MailType = 0;
    bool VantarSeries = true;
};

// The program-wide image viewer and editor, modal over its owner.
class IEstImageViewer
{
public:
    virtual ~IEstImageViewer() = default;
    virtual void SetMembers(const cEstImageViewMembers &members) = 0;
    // True lets its file choice offer the image types only.
    virtual void SetAllowAllFiles(bool value) = 0;
    // -1 when the user chose the floor-plan program (the viewer has closed); ImgIndex, ImgUpload and ImgMember
    // then tell the slot it was showing.
    virtual int ViewDlg(qint32 owner, bool edit, bool plan) = 0;
    // Lets the user store a new file for the slot (the given one, or one chosen); the folder to remember or "".
    virtual QString OpenDlg(qint32 owner, const QString &path) = 0;
    virtual qint32 ImgIndex() = 0;
    virtual bool ImgUpload() = 0;
    virtual qint32 ImgMember() = 0;
};

// What the drawing viewer (dDrawView) and the drawing editor (dDrawEdit) are given.
struct cEstDrawMembers
{
    QString DispCode, Edition = QStringLiteral("B");
    int symbol = 0;
    qint32 Number = 0, Class = 0;
    QString DeadlineDate; // viewer: today plus gDeadLine days, "yyyy/MM/dd"
    QString SystemFile, ColorFile, SearchSettingFile;
    int MailType = 0;
    bool PhotoSave = false;
    int EditMode = 0; // editor: 0 the property's drawing
    QList<bool> ImgUpload;
    QList<qint32> ImgMember;
};

class IEstDrawView
{
public:
    virtual ~IEstDrawView() = default;
    virtual void SetMembers(const cEstDrawMembers &members) = 0;
    // styles 0 editable, 2 not; types 1 the brief sheet. -1 when the user asked to edit, 0 when closed.
    virtual int ViewDlg(int styles, int types, qint32 owner) = 0;
};

class IEstDrawEdit
{
public:
    virtual ~IEstDrawEdit() = default;
    virtual void SetMembers(const cEstDrawMembers &members) = 0;
    // aspect is the program-wide keep-aspect flag, updated by the editor. 0 stored (or left by its close tool
    // when relocating), -1 left otherwise.
    virtual int EditDlg(qint32 owner, int &aspect, bool relocate) = 0;
};

// What the movie dialog (dMoviePlay) is given.
struct cEstMovieMembers
{
    QString DispCode;
    int symbol = 0;
    qint32 Number = 0, Class = 0;
    bool ImgUpload = false, ImgMember = false;
    QString InitPath;
};

class IEstMoviePlayer
{
public:
    virtual ~IEstMoviePlayer() = default;
    virtual void SetMembers(const cEstMovieMembers &members) = 0;
    // Registration of a new movie; the folder to remember.
    virtual QString OpenDlg(qint32 owner, const QString &path) = 0;
    virtual void ViewDlg(qint32 owner, bool mayDelete) = 0;
};

// What the thumbnail window is given for one property: the stored and the chosen publication, and copies of the
// publication tables as last read from 画像マスタ.
struct cEstThumbsRequest
{
    qint32 bukkenNo = 0;
    qint32 hpKokai = 0;    // 1 when the HP ribbon was down at the last read or save
    qint32 kokai = 0;      // the stored 公開オプション (2 disables its member/general toggles)
    qint32 afterKokai = 0; // the 公開オプション chosen (3 disables both image publication toggles)
    int syubetu = 0;
    int bunrui = 0; // the stored 物件分類
    qint32 ownerHandle = 0;
    QVector<cImageSlots::PhotoPage> photoKokai, photoKaiin;
    cImageSlots::MadoriTable madoriKokai{}, madoriKaiin{};
    int masterCallMode = 0;
};

// The thumbnail window each property master creates at load (not shown) and closes with itself.
class IEstPictMast
{
public:
    virtual ~IEstPictMast() = default;
    virtual bool IsLoaded() = 0;
    virtual void Unload() = 0;
    // Shows the property's thumbnails without waiting; the window calls PictMast_Return of its owner when it
    // closes. False when the window cannot show them yet.
    virtual bool Show(const cEstThumbsRequest &request)
    {
        Q_UNUSED(request);
        return false;
    }
    // Copies of the master's stored publication tables, and a redraw of the thumbnails (keepPage false leaves the
    // page shown).
    virtual void ThumsPhotoArry(const QVector<cImageSlots::PhotoPage> &table) { Q_UNUSED(table); }
    virtual void ThumsPhotoKokai(const QVector<cImageSlots::PhotoPage> &table) { Q_UNUSED(table); }
    virtual void ThumsMadoriArry(const cImageSlots::MadoriTable &table) { Q_UNUSED(table); }
    virtual void ThumsMadoriKokai(const cImageSlots::MadoriTable &table) { Q_UNUSED(table); }
    virtual void ThumsMastRefresh(bool keepPage) { Q_UNUSED(keepPage); }
};

// The editor of one selectable-name list of ランクマスタ (fRankMast), shown modally; afterwards it refills each
// combo that is set from the edited list.
class IEstRankMast
{
public:
    virtual ~IEstRankMast() = default;
    virtual void SubLoad(const QString &title, int mode, bool sort, QComboBox *combo1, QComboBox *combo2) = 0;
};

// The document manager (fEstDocuments), shown modally on one property's folder.
class IEstDocuments
{
public:
    virtual ~IEstDocuments() = default;
    // masterCallType 2 shows the folder without its add, delete, select and mail commands; useDocMode 0 property
    // documents; mailListMode 0 normal use. Its result flag.
    virtual int sub_load(qint32 documentsNumber, int masterCallType, int useDocMode, int mailListMode) = 0;
};

// The building master (fTouMast) for the kind in gCurrentSyubetu. Building number above 0 shows that building;
// else mode 0 prepares a new building holding the property, mode 1 adds it to a building chosen in its list. It
// sets both numbers back to 0, and shows the property master again with its list re-queried when it closes.
class IEstBuildingMaster
{
public:
    virtual ~IEstBuildingMaster() = default;
    virtual void SubLoad(qint32 ownerHandle, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &listQuery) = 0;
    // Its reports to the property list that opened it, each used up by the call: the kind its user changed to,
    // and that it is calling the list back as it closes.
    virtual bool TakeSyubetuChange(int &kind) = 0;
    virtual bool TakeFromTou() = 0;
};

// The duplicate-check window: closing it may ask to save its check items first.
class IEstDuplicateWindow
{
public:
    virtual ~IEstDuplicateWindow() = default;
    virtual bool IsLoaded() = 0;
    // -1 when its user cancelled (it stays open), else 0.
    virtual int QueryFormClose() = 0;
};

// Windows the main list window closes with itself when they are open: the drawing viewer, the image viewer, the
// movie player, the HTML tag window and the enlarged check list.
class IEstSideWindows
{
public:
    virtual ~IEstSideWindows() = default;
    // Each unloads its window when it is open.
    virtual void UnloadDrawView() = 0;
    virtual void UnloadImageViewEx() = 0;
    virtual void UnloadMoviePlay() = 0;
    virtual void UnloadTagSupport() = 0;
    virtual void UnloadVFCheckWin2() = 0;
    // Releases the program-wide image viewer.
    virtual void ReleaseImageViewer() = 0;
};

// The window that opened the broker master: called back as the broker master closes.
class IAgentMastCaller
{
public:
    virtual ~IAgentMastCaller() = default;
    virtual void Check_Agent_Status() = 0;
};

// The broker master (fAgentMastEx), a new window for each 詳細 click of a property's broker row.
class IEstAgentMaster
{
public:
    virtual ~IEstAgentMaster() = default;
    // Shows only the broker of that number: mode 1 editable, mode 2 read-only; the name, when given, as its
    // caption; notOwnerPass skips its owner password. As it closes it calls the caller back (when the caller is
    // still there) and shows it again. Its window handle.
    virtual qint32 Open(IAgentMastCaller *caller, qint32 callerHandle, int mode, const QString &number,
                        const QString &name, bool notOwnerPass) = 0;
};

// What the property master takes from the program and from the windows of other areas. The program's wiring fills
// it once at start-up; an entry left unset makes its command do nothing unless its comment gives a default (the
// duplicate check, unset, never refuses a close).
struct cEstNeighbours
{
    IEstSession *session = nullptr;
    // The caption with the session's caption information.
    std::function<QString(const QString &)> AddCaptionInfo;
    // The operator's administrator right; unset: granted.
    std::function<bool()> AdminRights;
    // The property search and the saved searches of the list's search and quick-find buttons.
    IEstSearchWindow *search = nullptr;
    IEstSavedSearches *savedSearches = nullptr;
    IEstDuplicateWindow *duplicate = nullptr;
    IEstSideWindows *sideWindows = nullptr;
    // Each property master window makes its own image slots and thumbnail window.
    std::function<IEstMediaSlots *(QWidget *window)> MakeMediaSlots;
    std::function<IEstPictMast *(QWidget *window)> MakePictMast;
    // The windows a slot click or a drop opens. Unset, the movie slot uses the program's own movie dialog.
    IEstImageViewer *imageViewer = nullptr;
    IEstDrawView *drawView = nullptr;
    IEstDrawEdit *drawEdit = nullptr;
    IEstMoviePlayer *moviePlayer = nullptr;
    // The command buttons' windows.
    IEstRankMast *rankMast = nullptr;
    IEstDocuments *documents = nullptr;
    IEstBuildingMaster *buildingMaster = nullptr;
    IEstReinsImport *reins = nullptr;
    IEstOverlap *overlap = nullptr;
    // The boilerplate chooser and the mail program of the mail commands; unset, no mail is made.
    IEstMail *mail = nullptr;
    // The broker master of 詳細.
    IEstAgentMaster *agentMaster = nullptr;
    // True when the operator may work with properties only (no broker details); unset: not so limited.
    std::function<bool()> BukkenOnlyAuthority;
    // Opens a web address in the desktop's browser; unset: through the shell.
    std::function<void(const QString &url)> OpenWebAddress;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("session", session)("AddCaptionInfo", AddCaptionInfo)("AdminRights", AdminRights)("search", search)(
            "savedSearches", savedSearches)("duplicate", duplicate)("sideWindows", sideWindows)(
            "MakeMediaSlots", MakeMediaSlots)("MakePictMast", MakePictMast)("imageViewer", imageViewer)(
            "drawView", drawView)("drawEdit", drawEdit)("moviePlayer", moviePlayer)("rankMast", rankMast)(
            "documents", documents)("buildingMaster", buildingMaster)("reins", reins)("overlap", overlap)("mail", mail)(
            "agentMaster", agentMaster)("BukkenOnlyAuthority", BukkenOnlyAuthority)("OpenWebAddress", OpenWebAddress);
    }
};
static_assert(sizeof(cEstNeighbours) == kNeighboursSize<16, 6>,
              "an entry of cEstNeighbours is not listed in its Unset()");

// The program-wide neighbours every property master window uses.
inline cEstNeighbours &EstNeighbours()
{
    static cEstNeighbours n;
    return n;
}
