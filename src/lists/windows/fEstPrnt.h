#pragma once
#include "contracts/ListNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "data/cSQLStringX.h"
#include "lists/ListServices.h"
#include "lists/cListWork.h"
#include "lists/cListWorkTables.h"
#include "lists/mCsvOutput.h"
#include "lists/windows/fCsvOutSet.h"
#include "search/cSrchCall.h"
#include "ui/cSingleWindow.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class cEstPrntCommandPane;
class cEstPrntHandOffs;
class cGridView;
class cRibbon;

// 一覧表印刷: lists the properties of one kind or of all kinds, or the listing or client brokers, lets the user mark
// rows in 選択 and prints the marked rows as one of four lists through the report window.
class fEstPrnt : public QWidget,
                 public ISrchCaller,
                 public IEstPrintSetCaller,
                 public ICsvGetCaller,
                 public ICsvOutSetCaller
{
    Q_OBJECT
public:
    explicit fEstPrnt(QWidget *parent = nullptr);
    ~fEstPrnt() override;

    qint32 WindowHandle() const { return m_handle; }

    // Loads a list into the grid: the statement (with the values it binds), its sort columns and direction, the
    // list kind (0, 1, 2, 6, 7) and whether another window than the property search calls. The rows of the list.
    long DBQuery_Search(const QString &sql, const QString &items = {}, const QString &order = {}, int optionIndex = 0,
                        bool callAnotherForm = false, const QVariantList &params = {});

    // Marks.
    void ChkGet_Click(bool value);
    void SelectAllRows();
    void UpdateCheckedCount();
    long CountCheckedRows();
    cListWorkTables::Marks Marks() const;

    int GetFormatIndex() const;
    void LoadPatternList(int code, int paperIndex, int kindIndex, int patternIndex);
    void pbPreView_Click();
    void pbPrint_Click();
    void pbPrintSet_Click();
    void pbDelete_Click();
    void pbKensaku_Click();
    void pbReset_Click();
    void cmdOwnerOutPut_Click();
    void pbCsvEx_Click();
    void pbSetCSV_Click();
    // Writes the marked rows of data (a statement of the list kind's rows) to path, the columns from the kind's
    // setting file (the Zandor setting file when asked); reports a failure itself and returns false, leaving no
    // file behind. handOff: the fixed hand-off column list.
    bool WriteCsvData(int kind, const QString &path, const cListWorkTables::Source &data, bool zandor, bool handOff);
    // ICsvOutSetCaller: the settings window hands its file back and refreshes the setting files when it closes.
    void SetOutPutCSVFileName(const QString &path) override { OutPutCSVFileName = path; }
    void RefreshCSVSet(const QString &tableName) override;
    QString OutPutCSVFileName;
    void pbCsvIn_Click();
    void pbZandor_Click();
    // The hand-offs of the marked, publishable properties to Oxley and the Hulvek portal.
    void pbOxley_Click();
    void pbHulvek_Click();
    // Unmark every marked row the sibling may not take; the rows still marked.
    long FilterOxleyRows();
    long FilterHulvekRows();
    // The fixed column list of the Oxley hand-off, set when the window loads.
    QString OxleyColumnList() const { return m_oxleyColumnList; }
    // Creates and fills the selection work table of one report run; its name.
    QString MakeDmyTable();
    // Fills B_抜取表 from the marked rows of the list; the rows copied.
    long MakeNukitoriTable(bool copyAll);
    QString WorkTablePrefix() const { return m_work ? m_work->Prefix() : QString(); }

    // The broker search's hand-back: its list (gGyosyaSelectQuery) becomes the broker list in force.
    cGridView *ListGrid() const { return m_grid; }
    bool ChkGetValue() const;
    void SetChkGetValue(bool value);
    void AgentSearchReturned(const QString &countCaption);

    // ISrchCaller: the property search's close.
    QString FormName() const override { return QStringLiteral("fEstPrnt"); }
    void DBQuery_Search(const QString &query, bool layout) override;
    void LoadGridLayout(const QString &section, const QString &fileCode, const QStringList &fields) override;
    void ShowCaller() override;
    // IEstPrintSetCaller: the print-settings window's close.
    void SetPaperSize(int index) override { m_paperSize = index; }
    void SetPattern(int index) override { m_pattern = index; }
    void SetPrintFormat(int code) override { m_printFormat = code; }
    void SetPrintSyubetu(int kind) override { m_printSyubetu = kind; }
    void RefreshList() override;
    void SetCallerEnabled(bool enabled) override { setEnabled(enabled); }
    // ICsvGetCaller.
    void ReloadAfterImport(int listKind) override;

    bool pLoadFlg = false;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class cSingleWindow<fEstPrnt>;
    // The hand-offs' command group works on the window's list, marks and exports.
    friend class cEstPrntHandOffs;
    void build();
    void wireKindBar();
    void wireGrid();
    void wireCommands(const cEstPrntCommandPane &pane);
    void load();
    void unload();
    cListWork &work();
    void OptPrint_Click(int index);
    void CobSyubetu_Click(int index);
    void rbGyousya_Click(int index);
    void resetAgentList(bool listing);
    QString chooseCsvFile(const QString &name);
    QString zandorProgram() const;
    // Writes the marked rows of data with the columns and cells the set-up gives; a failure is told and gives false.
    bool writeMarkedRows(int kind, const QString &path, const cListWorkTables::Source &data,
                         const std::function<void(mCsvOutput::Export &run)> &setUp, bool sideFiles);
    QString csvSetFile(int kind) const;
    cListWorkTables::Source csvDataQuery(int kind);
    cListWorkTables::Source brokerOrderedProperties(bool byName);
    void loadBrokerList();
    void headerClicked(int col);
    void selectToggled(int row, bool on);
    void applyRibbonColours(int index);
    void showCsvSetName(const QString &file);
    void refreshTitleHistory(int kind);
    void RunListReport(int mode);
    void openReport(int mode);
    bool LoadPrintPattern();
    void SetReportContext(int code);
    void SaveTitleHistory(const QString &title, int code, int mode);
    void cmbTitle_Changed();
    int ribbonDown() const;
    bool listingDown() const;
    bool exportAllowed() const;
    bool hasListRows() const;
    int kindIndex() const;
    int paperIndex() const;
    int selectedPattern() const;
    QString conditionsFile() const;
    void deleteCustSearchFile();
    MastSortSetting &kindEntry();
    QVariantList &kindParams();
    cListWorkTables::Source sortedProperties(const QString &items, const QString &defaults, const QString &order,
                                             const QString &query, const QVariantList &params);

    qint32 m_handle = 0;
    cSQLStringX m_listSQL;
    // The list's work tables and its reads, made at the load and dropped at the close.
    std::unique_ptr<cListWork> m_work;
    int m_kindAtOpen = 0;
    int m_listedKind = -1;
    QString m_zandorRoot, m_oxleyRoot;
    QString m_oxleyColumnList;
    bool m_hulvekReady = false;
    QString m_csvOutputFolder;
    QString m_bukkenCsvSetFile, m_motoCsvSetFile, m_kyakuCsvSetFile;
    // The files the settings window handed back, by table number; they replace the stored defaults.
    std::array<QString, 3> m_returnedCsvSetFiles;
    std::array<QString, 6> m_savedItems, m_savedOrders;
    int m_prevListKind = 0;
    bool m_initialising = false;
    QString m_searchKind;
    int m_lastListKind = -1;
    QString m_lastSortKey, m_lastSortOrder;
    int m_paperSize = 0, m_pattern = 0, m_printFormat = 0, m_printSyubetu = 0;
    bool m_titleChanging = false;
    // The list statement in force, as the grid runs it (kept for the print of 物件一覧).
    QString m_recordSource;
    long m_rowCount = 0; // COUNT(*) of the list shown
    QVariantList m_recordParams;

    cRibbon *m_opt[7] = {};
    cRibbon *m_gyousya[2] = {};
    cRibbon *m_chkGet = nullptr;
    QComboBox *m_syubetu = nullptr, *m_paper = nullptr, *m_patternBox = nullptr, *m_title = nullptr;
    QComboBox *m_nuki = nullptr, *m_gyosyaSort = nullptr, *m_sortMode = nullptr;
    QLabel *m_sslbl = nullptr, *m_ssSyubetu = nullptr, *m_marked = nullptr, *m_count = nullptr, *m_csvSet = nullptr;
    QFrame *m_frAgent = nullptr, *m_frNukitori = nullptr, *m_frGyosya = nullptr, *m_frmCommand = nullptr,
           *m_frmBotton = nullptr;
    QPushButton *m_delete = nullptr, *m_oxley = nullptr, *m_hulvek = nullptr, *m_zandor = nullptr, *m_close = nullptr,
                *m_owner = nullptr;
    cGridView *m_grid = nullptr;
    std::unique_ptr<cEstPrntHandOffs> m_handOffs;
};

// cSingleWindow<fEstPrnt>: the one window, opened from the main menu (shown during its load).
template <> bool cSingleWindow<fEstPrnt>::Load(fEstPrnt &w);
