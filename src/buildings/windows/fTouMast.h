#pragma once
#include "buildings/TouServices.h"
#include "buildings/windows/cTouListPane.h"
#include "buildings/windows/cTouMastState.h"
#include "buildings/windows/cTouMemberPane.h"
#include "buildings/windows/cTouWidgets.h"
#include "contracts/EstNeighbours.h"
#include "search/cSrchCall.h"
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace cTouStore {
struct Stored;
}

class QComboBox;
class QLabel;
class QStatusBar;
class cGridView;
class cRibbon;
class cSplitter;
class cTabOrder;
class cTouFieldEditors;
class cTouRecordKeys;
class cTouPhotoSlots;
class cViewPort;

// "棟マスタ": the building master, one modeless window at a time. It lists the buildings of one kind, shows one
// building with its member properties (a member list of its own, cTouMembers, while it is open), and hands the list of
// the property master that opened it back as it closes. The property search picks members for it.
class fTouMast : public QWidget, public IEstOwner, public ISrchCaller, private ITouMastHost
{
    Q_OBJECT
public:
    ~fTouMast() override;

    // Opens the window for gCurrentSyubetu (the open one is brought up). touNo above 0 shows that building with
    // bukkenNo selected in its members; otherwise mode 0 prepares a new building holding bukkenNo and mode 1 lets
    // the user choose the building first. Both numbers are 0 afterwards. The window, or nullptr when it could not
    // open (the caller is then shown again).
    static fTouMast *SubLoad(ITouCaller *caller, qint32 &bukkenNo, qint32 &touNo, int mode, const QString &sql);

    int Syubetu() const { return m_s.form.mSyubetu; }
    void SetSyubetu(int kind) { m_s.form.mSyubetu = kind; }
    bool SyubetuChange() const { return m_s.form.mSyubetuChange; }
    void SetSyubetuChange(bool v) { m_s.form.mSyubetuChange = v; }
    bool FromTou() const { return m_s.form.mFromTou; }
    void SetFromTou(bool v) { m_s.form.mFromTou = v; }

    // The form state, read from the widgets first.
    cTouForm &Form();
    // The form state as last collected, without reading the widgets.
    const cTouForm &FormState() const { return m_s.form; }
    // ITouMastHost: the window itself.
    QWidget &Window() override { return *this; }
    cTouPhotoSlots &PhotoSlots() const { return *m_slots; }
    // The controls by their constants, or by an object name that arrives as data.
    QWidget *W(TouCtl::Control c) const { return m_w.W(c); }
    QWidget *W(const QString &name) const { return m_w.W(name); }
    template <class T> T *As(TouCtl::Control c) const { return m_w.As<T>(c); }
    template <class T> T *As(const QString &name) const { return m_w.As<T>(name); }
    const cTouWidgets &Widgets() const { return m_w; }
    cGridView &MemberGrid() const { return *m_members; }
    cGridView &TouGrid() const { return *m_list; }
    cTabOrder &TabOrder() const { return *m_tabOrder; }
    cSplitter &Splitter() const { return *m_splitter; }
    const QString &WorkTableName() const { return m_s.members->Name(); }
    const cTouSettings &Settings() const { return m_s.settings; }
    cSQLStringX &QuerySet() { return m_s.sql; }
    int FooterSizeState() const { return m_footerState; }
    // The layout section and code of the member list (members) or the building list, for the window's kind.
    QString Section(bool members) const { return m_s.Section(members); }
    QString Code(bool members) const { return m_s.Code(members); }
    // Pushes the form state to the widgets.
    void Refresh();
    // The page ribbons' switch: page 0 or 1 in front (value True only), with the opening's focus instruction.
    void rbnSelect_Click(int index, bool value);
    void ShowPage(int index);
    // Page index in front, its ribbon pressed, without the page switch's focus instruction.
    void BringPage(int index);

    // Operator bar and modes.
    void pbOperator_Click(int index);
    void CloseTouWindow();
    void ChangeTouMode(bool restorePane, bool setFocus);
    bool IsTouChanged(bool storedMode);
    void EnableModeButtons(bool enabled);
    // Deletes the building on screen (its member links go, its properties stay) after the rights, the question
    // and, when set, the program password.
    void pbSave_Click();
    // Stamps the building's 更新日時 after an image change, logs it and shows the building again.
    void UpdateDate(qint32 touNo, qint32 imageNo, const QString &action);
    void pbDelete_Click();
    // The record.
    bool ReadTouByNumber();
    void LoadTouData(qint32 touNo);
    // The stored building read by the store shown in the record boxes; from the list also its number and photos.
    void ShowStoredTou(qint32 touNo, const cTouStore::Stored &stored, bool fromList);
    long SelectTouRow(qint32 touNo, bool toTop) { return m_listPane->SelectTouRow(touNo, toTop); }
    void ApplyTouMode(bool restorePane, bool setFocus);
    void SetInputState(int state);
    void ClearTouFields();
    void LockFieldEvents(bool locked);
    void ApplyKind();
    void ShowKindFields();
    // The building list.
    void DBQuery_SearchTou(const QString &number, const QString &condition, const QString &order)
    {
        m_listPane->DBQuery_SearchTou(number, condition, order);
    }
    void ReloadTouList();
    void cmbSyubetu_Click(int index);
    void VSFlexGrid2_DblClick(int row);
    void LocateTouInList() { m_listPane->LocateTouInList(); }
    void pbSearchName_Click() { m_listPane->pbSearchName_Click(); }
    void ShowTouAlignMenu(int col, const QPoint &at) { m_listPane->ShowTouAlignMenu(col, at); }
    void SetTouColumnAlign(int code) { m_listPane->SetTouColumnAlign(code); }
    void StoreCursorPosition(int mode) { m_listPane->StoreCursorPosition(mode); }
    void RestoreCursorPosition(int mode) { m_listPane->RestoreCursorPosition(mode); }
    // After a list of names was edited: the building list reloaded, and the member rows given their properties'
    // current names.
    void popMenu_Refresh();
    cTouFieldEditors &Editors() const { return *m_editors; }
    // The member list.
    void RefreshBukkenList(qint32 &touNo);
    long DBQuery_Search(const QString &query, const QString &items, const QString &order)
    {
        return m_memberPane->DBQuery_Search(query, items, order);
    }
    void DBQuery_Change(int index) override { m_memberPane->DBQuery_Change(index); }
    void rbnChange_Click(int index);
    void RbnAllSend_Click(bool down) { m_memberPane->RbnAllSend_Click(down); }
    void VSFlexGrid1_DblClick(int row, int col);
    // The member list's column menu on a column, and its layout saved without the flag columns.
    void ShowBukkenAlignMenu(int col, const QPoint &at) { m_memberPane->ShowBukkenAlignMenu(col, at); }
    void SaveMemberLayout(int resizedRow) { m_memberPane->SaveMemberLayout(resizedRow); }
    // Membership changes: by number, by the ticks, from the search's pick, and a member's data into the form.
    bool AddBukkenToTou() { return m_memberPane->AddBukkenToTou(); }
    void pbBukkenAdd_Click() { m_memberPane->pbBukkenAdd_Click(); }
    void pbBukkenOut_Click();
    void DelBukken() { m_memberPane->DelBukken(); }
    // The property search in building mode as the picker; the window hides until the search's close.
    void pbSearch_Click();
    void AppendBukken(const QList<qint32> &numbers) override;
    void popMenu_ReflectTou_Click();
    // ISrchCaller: the building picker hands back its ticked numbers only (AppendBukken); no list statement.
    QString FormName() const override { return QStringLiteral("fTouMast"); }
    void DBQuery_Search(const QString &, bool) override {}
    void ShowCaller() override;
    // IEstOwner: a member's one-property window has closed.
    void Check_Est_Status() override;
    QWidget *OwnerWindow() override { return this; }
    // Panes.
    void pbSizeButton_Click(int index);
    void pbInitialize_Click(int index);
    void LayoutPanes();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // ITouMastHost: what the panes ask of the window, done by its handlers.
    void ListNamesEdited() override { popMenu_Refresh(); }
    void OpenMember(int row, int col) override { VSFlexGrid1_DblClick(row, col); }
    void ShowListedTou(int row) override { VSFlexGrid2_DblClick(row); }
    void FilterMembers(int ribbon) override { rbnChange_Click(ribbon); }
    void ExcludeTickedMembers() override { pbBukkenOut_Click(); }
    void PickMembers() override { pbSearch_Click(); }
    void TakeMemberAsTou() override { popMenu_ReflectTou_Click(); }
    void SizePanes(int preset) override { pbSizeButton_Click(preset); }
    void ResetListLayout(int list) override { pbInitialize_Click(list); }

    fTouMast();
    void build();
    void connectRecord();
    void Load(qint32 bukkenNo, qint32 touNo, int mode);
    void Unload();
    void ReadWindowOptions();
    void RegisterTabOrder();
    void SetupFieldLimits();
    void RestorePaneLayout();
    void Collect();
    int FooterMinimum() const;
    int MainMinimum() const;
    void RefreshPhotoSlots();
    // The station boxes read-only and disabled: all, or those left empty.
    void DisableStations(bool emptyOnly);

    cTouWidgets m_w;
    cTouMastState m_s;
    ITouCaller *m_caller = nullptr;
    QString m_callerSql;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cTouFieldEditors> m_editors;
    cSplitter *m_splitter = nullptr;
    cViewPort *m_viewport = nullptr;
    cGridView *m_members = nullptr;
    cGridView *m_list = nullptr;
    cTouPhotoSlots *m_slots = nullptr;
    cTouMemberPane *m_memberPane = nullptr;
    cTouListPane *m_listPane = nullptr;
    cTouRecordKeys *m_keys = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QString m_tag;                // the window's Tag for the first page switch
    int m_footerState = 0;        // 0 normal, 1 minimised, 2 maximised
    int m_footerNormalHeight = 0; // twips
    Store::Key m_openedBukkenNo = 0;
    bool m_locked = false;
    bool m_kindLock = false;
    bool m_loaded = false;
    bool m_closing = false; // the Close button has run its check
    bool m_bringingPage = false;
    bool m_unloaded = false;
};

// cSingleWindow<fTouMast>: the window SubLoad opened, until it unloads.
