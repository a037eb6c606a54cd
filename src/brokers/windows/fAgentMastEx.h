#pragma once
#include "brokers/cAgentMail.h"
#include "brokers/cAgentRecord.h"
#include "brokers/mAgentQuery.h"
#include "brokers/mFaxDataSheet.h"
#include "brokers/windows/cAgentBukkenLists.h"
#include "brokers/windows/cAgentFieldInput.h"
#include "brokers/windows/cAgentListPane.h"
#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentSendingRow.h"
#include "brokers/windows/cAgentWidgets.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/EstNeighbours.h"
#include "data/cSQLStringX.h"
#include "property/EstServices.h"
#include "search/cSrchCall.h"
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class cGridView;
class IAgentMastCaller;
class TvError;

// "業者マスタ": the brokers of one kind with their property counts, one broker's record, and the broker's
// properties. Open mode 0 is the main menu's one window; 1 (editable) and 2 (read-only) show one broker for a
// caller, which is called back and shown again as the window closes.
class fAgentMastEx : public QWidget,
                     public IAgentMaster,
                     public ISrchCaller,
                     public IEstOwner,
                     public IEstWindows,
                     private IAgentMastHost
{
    Q_OBJECT
public:
    explicit fAgentMastEx(QWidget *parent = nullptr);
    ~fAgentMastEx() override;

    void SetNotOwnerPass(bool on) { m_notOwnerPass = on; }
    void SetAgentZisya(int value) override { m_s.agentZisya = value; }
    void SetAgentBukkenSave(bool saved) override { m_s.agentBukkenSave = saved; }
    void sub_load(IAgentMastCaller *caller, qint32 callerHwnd, int openFlag, const QString &gyosyaNo,
                  const QString &gyosyaName);
    qint32 WindowHandle() const { return m_s.handle; }
    int OpenMode() const { return m_s.openMode; }
    int EditMode() const { return m_s.editMode; }
    int GyosyaTab() const { return m_s.gyosyaTab; }

    // The broker list query into the window's record of brokers; its count, shown as "<n>社".
    long DBQuery_Search_G(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order);
    void GyosyaList_Get(const mAgentQuery::BoundSql &sql) override { m_listPane->GyosyaList_Get(sql); }
    // The property search's hand-back: the property list of the current kind tab from the query.
    void DBQuery_Search(const QString &sql) override { m_bukkenLists->DBQuery_Search(sql); }
    void DBQuery_Search(const QString &query, bool layout) override
    {
        (void)layout;
        DBQuery_Search(query);
    }
    void DBQuery_Change(int cls) override { m_bukkenLists->DBQuery_Change(cls); }
    QString FormName() const override { return QStringLiteral("fAgentMastEx"); }
    void ShowCaller() override { show(); }

    void SelectKindTab(int kind);
    // The property master's call-back as it closes: after a save there the list is read again and its marks
    // put back on the rows still in it.
    void Check_Est_Status() override { m_bukkenLists->Check_Est_Status(); }
    QWidget *OwnerWindow() override { return this; }
    IAgentMaster *FindAgentMaster(qint32 handle) override { return handle > 0 ? this : nullptr; }
    // True when the property is gone; its class, confirmation date, home-page flag and kind otherwise.
    bool CheckBukkenData(qint32 number, qint32 &bunrui, QString &checkDate, bool &hpPublic, qint32 &syubetu)
    {
        return m_bukkenLists->CheckBukkenData(number, bunrui, checkDate, hpPublic, syubetu);
    }
    // The ticked rows of the current tab's sending list.
    int CountSelectedBukken() const override { return m_bukkenLists->CountSelectedBukken(); }
    // The tip while the vertical scroll box is dragged: "<row>行目 : <key> [ <物件名> ]".
    QString ScrollTipText(int tab, int row) const { return m_bukkenLists->ScrollTipText(tab, row); }
    void VSFlexGrid2_DblClick(int tab, int row, int col) { m_bukkenLists->VSFlexGrid2_DblClick(tab, row, col); }
    // The FAX data sheet of the ticked rows, B_Temp/export.xlsx: true (nothing written) when the layout of the
    // sheet kind has no items. Errors reach the caller.
    bool ExportFaxSheet() { return m_sending->ExportFaxSheet(); }
    const mFaxDataSheet::Sheet &FaxDataSheet() const { return m_s.faxDataSheet; }
    // The drawing and 原紙 prints of the ticked rows.
    void pbZumen_Click() { m_sending->pbZumen_Click(); }
    void pbStencilPrint_Click() { m_sending->pbStencilPrint_Click(); }
    void PrintDrawings() { m_sending->PrintDrawings(); }
    void PrintOriginals() { m_sending->PrintOriginals(); }
    // The FAX road: the ticked properties into the FAX sheet of the tab's template workbook, the send dates
    // stamped, the lists refreshed and unticked. A sheet that cannot be made shows the error box and ends the road
    // with nothing stamped and the ticks kept.
    void pbFax_Click() { m_sending->pbFax_Click(); }
    // The FAX document of the Office way from the Word template at templatePath, B_Temp/<PC>_FAX.docx: the
    // bookmarks of the tab and the data sheet's rows; held until the road hands it to the desktop. Errors reach
    // the caller.
    void MakeFaxDocument(const QString &templatePath) { m_sending->MakeFaxDocument(templatePath); }
    // The FAX sheet from the template workbook at templatePath for the ticked rows (from 1) of list; errors reach
    // the caller.
    void MakeFaxReport(cGridView *list, const QList<int> &tickedRows, const QString &templatePath)
    {
        m_sending->MakeFaxReport(list, tickedRows, templatePath);
    }
    // Mode 1 メール送信日, 2 FAX送信日: today on the shown broker, or on tab 1 of a window opened for every broker on
    // the brokers marked in the broker list. Errors reach the caller with nothing stamped.
    void StampSendDate(int mode) { m_sending->StampSendDate(mode); }
    // The property mail: the ticked properties of the current list to the tab's brokers as one mail handed to the
    // mail program; the mail send dates stamped and the lists refreshed only when the mail program took it.
    void pbMailSend_Click() { m_sending->pbMailSend_Click(); }
    QList<qint32> CollectMailBukken() const { return m_sending->CollectMailBukken(); }
    // Each true when the mail was not handed over (its message shown).
    bool SendTextMail(const QList<qint32> &numbers) { return m_sending->SendTextMail(numbers); }
    bool SendHtmlMail(const QList<qint32> &numbers) { return m_sending->SendHtmlMail(numbers); }
    bool SendStencilMail(const QStringList &attachments) { return m_sending->SendStencilMail(attachments); }
    bool SendAgentMail(const QString &subject, const QString &body, int bodyType, bool attach,
                       const QStringList &attachments)
    {
        return m_sending->SendAgentMail(subject, body, bodyType, attach, attachments);
    }
    // The page file of the HTML mail, B_Temp/<PC>/bukken<n>.html.
    static QString MailPageFile();
    // Opens a finished FAX sheet in the desktop's program for it; when none takes it, tells where the sheet is, so
    // it can be opened or sent by hand.
    static void OpenFaxSheetWithShell(const QString &path) { cAgentSendingRow::OpenFaxSheetWithShell(path); }
    void DeleteDrawingTempDocs() { m_sending->DeleteDrawingTempDocs(); }
    void RbnAllSend_Click(bool &value) { m_bukkenLists->RbnAllSend_Click(value); }
    void ResetSelectAllButton() override { m_bukkenLists->ResetSelectAllButton(); }
    void RefreshBukkenList(int tab, const QString &number, QString &base, const QString &condition,
                           const QString &order) override
    {
        m_bukkenLists->RefreshBukkenList(tab, number, base, condition, order);
    }
    void ClearBukkenSelection() override { m_bukkenLists->ClearBukkenSelection(); }
    bool FindAgentRow(const QString &number) override { return m_listPane->FindAgentRow(number); }
    // The list click; from code it only selects the row the mouse was last over.
    void VSFlexGrid1_Click(bool fromCode = true) override { m_listPane->VSFlexGrid1_Click(fromCode); }
    void VSFlexGrid1_DblClick(int row) { m_listPane->VSFlexGrid1_DblClick(row); }
    void pbComd_Click(int index);
    void pbReturn_Click();
    void pbReset_Click() { m_listPane->pbReset_Click(); }
    void pbClose_Click();
    void pbSizeButton_Click(int index);
    void RbnInpMode_Click(int index, bool value) override;
    QString ShowSendHistory(const QString &number) const;
    void ReadFaxSettings(int &officeUseMode, QString &templateName) override;
    QString GetFaxSheetName() const;

    // Field input: Enter in the number box, the postal lookups, the Web button, the phone-number matches.
    void txtGyosyaNo_Enter() { m_input->txtGyosyaNo_Enter(); }
    void pbYubinSrch_Click(int index) { m_input->pbYubinSrch_Click(index); }
    void pbWeb_Click() { m_input->pbWeb_Click(); }
    void ShowTelMatches(const QString &text) { m_input->ShowTelMatches(text); }
    void VsGyosyaTelList_DblClick() { m_input->VsGyosyaTelList_DblClick(); }
    cGridView *TelList() const { return m_w.TelList(); }

    // The broker's documents: the button's look from the file count, and the document manager.
    void UpdateDocumentButton() { m_sending->UpdateDocumentButton(); }
    void pbDocument_Click() { m_sending->pbDocument_Click(); }
    void SetDocumentMailTarget() { m_sending->SetDocumentMailTarget(); }

    // The mail, FAX and print controls.
    void pbMailGyousya_Click(int index) { m_sending->pbMailGyousya_Click(index); }
    void SendMailToBroker(int index) { m_sending->SendMailToBroker(index); }
    bool ComposeBrokerMail() { return m_sending->ComposeBrokerMail(); }
    void optGyoMail_Click(int index) { m_sending->optGyoMail_Click(index); }
    void pbMailSet_Click() { m_sending->pbMailSet_Click(); }
    void pbFaxReportSet_Click() { m_sending->pbFaxReportSet_Click(); }
    void pbFaxSet_Click() { m_sending->pbFaxSet_Click(); }
    void pbKouza_Click() { m_sending->pbKouza_Click(); }
    void pbPrint_Click() { m_listPane->pbPrint_Click(); }

    // The record pane as texts.
    cAgentRecord Record() const;
    cGridView *GyosyaList() const { return m_w.List(); }
    cGridView *BukkenGrid(int tab) const { return m_w.Bukken(tab); }
    // The sending lists' query builder: class filter, sort and the last query.
    cSQLStringX &SQLString() { return m_s.sql; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What the panes ask of the window.
    QWidget &Window() override { return *this; }
    IEstOwner *EstOwner() override { return this; }
    ISrchCaller *SrchCaller() override { return this; }
    void rbnSelect_Click(int index, bool &value);
    void connectControls();
    void load();
    void unload();
    void tabGyosya_Click(int tabNumber);
    void applyInputMode();
    void setInputEnabled(int flag);
    void clearGyosyaFields();
    void clearBukkenLists();
    void presetBukkenSelection() { m_bukkenLists->presetBukkenSelection(); }
    void lockStoredGyosyaNo() override;
    void showKindTabControls();
    void setupSelectRibbons();
    void setPaneBackColor(const QColor &colour);
    void setTabSwitchEnabled(bool on);
    void setupAgentListColumns(int mode) override { m_listPane->setupAgentListColumns(mode); }
    void showRecord(const cAgentRecord &r);
    void setKindBoxes(const std::array<int, 3> &boxes);
    void showGyosyaRecord(qint32 no) override;
    void showOpenedGyosya();
    bool readOneBroker(qint32 no, cAgentRecord &out) override;
    void rerunList() override;
    void saveGyosyaListLayout() override { m_listPane->saveGyosyaListLayout(); }
    void registerBroker();
    void deleteBroker();
    void restoreGyosyaListPosition() override;
    void chkSyubetu_Click(int index);
    void listMouseRelease(int tab, int row, int col) { m_bukkenLists->listMouseRelease(tab, row, col); }
    void readPaneSettings();
    void savePaneSettings();
    void setupViewTabs();
    void rememberInputHeight();
    void SSActiveTabs2_Click(int index);
    void showListError(const TvError &e) override;
    // The property search's saved conditions of this window, and their deletion.
    QString searchItemsFile() const override;
    void forgetSearchConditions() const override;
    void log(const QString &action, const QString &tabText);
    bool readingKey(QEvent *event) { return m_input->readingKey(event); }
    void fieldFocused(QWidget *field) { m_input->fieldFocused(field); }
    void hideTelList(bool empty) { m_input->hideTelList(empty); }
    void hideOptionFrames() override { m_sending->hideOptionFrames(); }

    // The window as the opener the broker search hands its statement back to.
    class SearchOpener : public IAgentSrchCaller
    {
    public:
        explicit SearchOpener(fAgentMastEx &window) : m_window(window) {}
        QString FormName() const override { return QStringLiteral("fAgentMastEx"); }
        QWidget *Window() override { return &m_window; }
        void DBQuery_Search(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order) override
        {
            m_window.DBQuery_Search_G(sql, items, order);
            m_window.GyosyaList_Get(sql);
        }

    private:
        fAgentMastEx &m_window;
    };
    SearchOpener m_searchOpener{*this};

    // The panes.
    std::unique_ptr<cAgentSendingRow> m_sending;
    std::unique_ptr<cAgentBukkenLists> m_bukkenLists;
    std::unique_ptr<cAgentListPane> m_listPane;
    std::unique_ptr<cAgentFieldInput> m_input;
    qint32 m_callerHwnd = 0;
    IAgentMastCaller *m_caller = nullptr;
    QPointer<QObject> m_callerAlive;
    QString m_openGyosyaNo;
    QString m_openGyosyaName;
    // The stored row of the broker last read, which a save of the record checks is still stored.
    cRowStamp m_read;
    // Set while the window changes the kind boxes itself, so their handler leaves them alone.
    bool m_switching = false;
    int m_savedSyubetu = 0;
    bool m_ownerPassOK = false;
    bool m_skipTabClick = false;
    bool m_notOwnerPass = false;
    int m_deletePassword = 1;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_firstPageSwitch = true;
    // What the panes share, and every control of the window by its constant.
    cAgentMastState m_s;
    cAgentWidgets m_w;
    int m_rememberedHeight = 0;
    // The stored Input height, applied again once the window is shown and its panes have their real room.
    int m_paneHeightOnShow = -1;
};

// cSingleWindow<fAgentMastEx>: the main menu's window, made and shown by its opening.
template <> bool cSingleWindow<fAgentMastEx>::Load(fAgentMastEx &w);
