#pragma once
#include "contracts/EstNeighbours.h"
#include "data/cSQLStringX.h"
#include "property/EstServices.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstListRules.h"
#include "property/cEstRecord.h"
#include "property/cEstSettings.h"
#include "property/windows/cEstMastState.h"
#include "property/windows/cEstWidgets.h"
#include "ui/cDisabledWindow.h"
#include "ui/cFocusWatch.h"
#include "ui/cSingleWindow.h"
#include "ui/mVSFlex.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class cEstBinder;
class cEstCommands;
class cEstList;
class cEstFieldEditors;
class cEstDetailEditors;
class cEstListPane;
class cEstOperatorBar;
class cEvents;
class cGridView;
class cOFTextHelper;
class cPlanRoomDraw;
class cSplitter;
class cTabOrder;
class cVFCheckGrid;
class cViewPort;
class QMenu;
class QStatusBar;

// "物件マスタ": the property master. The main menu opens one program-wide main list window (the property list of
// one kind beside the detail of a property); other windows open further one-property windows with ShowSingle,
// editable or read-only. The record commands work on the form state; this window shows it and hands them the
// services they call.
class fEstMastEx : public QWidget, public IEstMastHost
{
    Q_OBJECT
public:
    explicit fEstMastEx(QWidget *parent = nullptr);
    ~fEstMastEx() override;

    // Opens the property as a one-property window of this new instance; the window's id, or -1 when it could not
    // (the window is then gone and the owner has been called back).
    qint32 ShowSingle(qint32 number, bool readOnly, IEstOwner *owner);
    // 0 main list window, 1 one property, 2 one property read-only.
    int MasterCallType() const { return m_s.form.MasterCallType; }
    void SetSourceData(const QString &title, const QString &text, bool visible);

    // The close command (pbOperator(9) and the close box).
    void CloseWindow();
    // Fills the list from the query; the number of listed properties.
    long DBQuery_Search(const QString &query, bool layout, bool recount) override;
    // Marks the list-source button of the class.
    void DBQuery_Change(int sourceClass);
    // The thumbnail window's call-back as it closes: the list refilled with the same rows in view.
    void PictMast_Return();
    // The property list: its commands, menus and hooks.
    cEstList &List() { return *m_listCtl; }
    void SetEventLock(bool value);
    void ApplyTypeLayout();
    void ShowBukkenCode(bool show);
    void ShowTransportTimes(bool show);
    // The floating suggestion lists sized and their columns lined up with the boxes they fill.
    void SizeSuggestionLists() override;
    // Lays the three panes' contents out; RememberListHeight after the user moved the splitter bar.
    void LayoutPanes();
    void RememberListHeight();
    // The record commands' services (the window itself among them).
    const cEstServices &Services() const { return m_s.ctx.svc; }
    cEstContext &Context() { return m_s.ctx; }
    cEstFormState &Form() { return m_s.form; }
    // What the panes share; the image slots are made with it.
    cEstMastState &State() { return m_s; }
    cEstWidgets &Widgets() { return m_w; }
    cTabOrder &TabOrder() { return *m_tabOrder; }
    cEstFieldEditors &FieldEditors() { return *m_editors; }
    cEstDetailEditors &DetailEditors() { return *m_details; }
    // The feature check grid's object (ofgTokusyoku).
    cVFCheckGrid &FeatureGrid() { return *m_ofgTokusyoku; }
    // The check list of the special selections (特選) over fgSyubetu.
    cVFCheckGrid *CheckGridSyubetu() const override { return m_ofgSyubetu; }
    const cEstSettings &Settings() const { return m_s.settings; }
    // Shows the form state on the widgets.
    void Refresh() override;
    // The operator bar's and the command buttons' commands.
    cEstCommands &Commands() { return *m_commands; }
    // pbOperator(10): after the rights step, the SNS menu (mnuSNS) at the pointer; each entry hands the property
    // on show to its service's posting program.
    void ShowSnsMenu() override;
    void ExportSnsText(const QString &service);
    // The window's thumbnail window; nullptr when there is none.
    IEstPictMast *PictMast() const override { return m_pictMast.get(); }
    // The image slots and their call-backs; nullptr once the window has unloaded.
    IEstMediaSlots *MediaSlots() const { return m_slots.get(); }

    // IEstFrame
    void popMenu_Refresh_Click() override;
    void ApplySyubetu(int refreshList) override;
    qint32 FindListRow(qint32 number, int makeCurrent) override;
    void MaskBrokerFields() override;
    void CloseCheckWindow() override;
    void CloseTagSupport() override;
    void pbSizeButton_Click(int index) override;
    void ShowDocumentCount() override;
    void RefreshKakuninDateState() override;
    void SetFocus(const QString &control) override;
    void EnterFocus(const QString &control, bool shift) override;
    void ResetCheckGridUndo() override;
    void ShowWindow() override;
    void SetWindowEnabled(bool enabled) override;
    // The window's handle, its hiding, the duplicate-check window's close and the list's position (IEstMastHost).
    qint32 WindowHandle() override { return m_handle; }
    void HideWindow() override;
    bool CloseOverlapWindow() override;
    void StoreCursorPosition(int mode) override;
    void RestoreCursorPosition(int mode) override;
    QString MakeQuery() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class cSingleWindow<fEstMastEx>;
    // IEstMastHost: the window itself, and the other panes' steps passed on.
    QWidget &Window() override { return *this; }
    void Command(const std::function<void()> &command) override;
    bool EndEdit() override;
    void ReturnToLeftField() override;
    void PlaceDropDownList(QWidget *list, QWidget *alignBox, QWidget *belowBox) override;
    void SetCheckGridColumns(cVFCheckGrid *grid, const QString &key) override;
    void ShowCheckGridWindow(cVFCheckGrid *grid, const QString &title, const QString &key, QWidget *base,
                             const QString &backButton, QWidget *syncBox) override;
    void HenshubiUpdate(bool stamp) override;
    Masks CurrentMasks() const override;
    void SetMediaTimerEnabled(bool enabled) override;
    void UpdateGazouCode(qint32 number, qint32 index, qint32 cls, const QString &bit, const QString &action) override;
    void build();
    void Load();
    void Unload();
    void LoadFormSettings();
    void SetupFieldLimits();
    void SetupFocusHooks(bool nonLostFocus);
    void SetupTabOrder();
    void LockForReadOnly();
    void FillPickLists();
    void SearchItemsFileReset();
    void ReadSingle(qint32 number, qint32 &result);
    void OnRibbon(const QString &name, bool &value);
    void OnUserChange(const QString &name);
    void pbOperator_Click(int index);
    void rbnSelect_Click(int index, bool &value);
    void FocusMovedTo(QWidget *now);
    void SyncCheckLists();
    int ListPaneMinimum() const;

    cEstMastState m_s;
    cEstWidgets m_w;
    cEstSettingsPaths m_paths;
    std::unique_ptr<cEstBinder> m_binder;
    // Before the widgets and the state it works on go, it goes (and stops listening to the application).
    std::unique_ptr<cEstCommands> m_commands;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cEstFieldEditors> m_editors;
    std::unique_ptr<cEstDetailEditors> m_details;
    std::vector<std::unique_ptr<cEvents>> m_focusHooks;
    std::unique_ptr<cOFTextHelper> m_ofText;
    std::unique_ptr<cPlanRoomDraw> m_planRoomDraw;
    std::unique_ptr<IEstImageCatalogue> m_imageCatalogue;
    std::unique_ptr<IEstMediaSlots> m_slots;
    std::unique_ptr<IEstPictMast> m_pictMast;
    cVFCheckGrid *m_ofgSyubetu = nullptr;
    QMenu *m_mnuSNS = nullptr;
    cVFCheckGrid *m_ofgTokusyoku = nullptr;
    QString m_drawnCodes[2]; // the ticks the two check grids show (特選, 特色)
    cSplitter *m_splitter = nullptr;
    cViewPort *m_viewport = nullptr;
    cEstOperatorBar *m_bar = nullptr;
    cEstListPane *m_list = nullptr;
    cEstList *m_listCtl = nullptr;
    QStatusBar *m_statusBar = nullptr;
    std::optional<cDisabledWindow> m_disabled; // while a step has the window disabled
    IEstOwner *m_owner = nullptr;
    qint32 m_handle = 0;
    int m_placementIndex = 1;
    int m_tokusenFlag = 0;
    int m_drawViewMode = 0; // the drawing slot's sheet: 0 通常, 1 簡易
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closing = false; // the close command is running (its question may be up)
    QString m_tag;          // the window's Tag: "Load" while the first page is brought up
    QString m_sourceTitle, m_sourceText;
    bool m_sourceVisible = false;
    cFocusWatch m_focusWatch; // last: ends first, before any part the watch reads
};

// cSingleWindow<fEstMastEx>: the main menu's list window: made, loaded and shown by its opening, the open one brought
// to the front; none when its load refused to open.
template <> void cSingleWindow<fEstMastEx>::BringForward(fEstMastEx &w);
template <> bool cSingleWindow<fEstMastEx>::Load(fEstMastEx &w);
