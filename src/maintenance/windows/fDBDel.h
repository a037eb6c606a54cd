#pragma once
#include "brokers/mAgentQuery.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/EstNeighbours.h"
#include "maintenance/cDBDelQuery.h"
#include "maintenance/mDBDelList.h"
#include "search/cSrchCall.h"
#include "ui/cFocusWatch.h"
#include "ui/cSingleWindow.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class IDBDelSession;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QTextEdit;
class TvError;
class cDBDelPanels;
class cPagedQuery;
class cGridView;
class cRibbon;

// "データメンテ": the data maintenance window. Its property tab and broker tab list records to mark for a bulk
// delete or a bulk edit (the operation mode of each tab); the database tab holds the database tools. The lists
// run over the database in blocks, so 100,000 rows open as fast as their first screen; the 選択 marks are kept
// per row key in the list itself. One window at a time; the main menu shows itself again when it is gone.
class fDBDel : public QWidget, public ISrchCaller, public IEstOwner, public IAgentMastCaller, public IAgentSrchCaller
{
    Q_OBJECT
public:
    explicit fDBDel(IDBDelSession &session, QWidget *parent = nullptr);
    ~fDBDel() override;

    qint32 WindowHandle() const { return m_handle; }

    // Tabs as the window counts them: 1 物件情報, 2 業者情報, 3 データベース.
    int SelectedTab() const;
    void SelectTab(int tab);

    // The property search's hand-back: the list runs the window's own builder, which the search edited (the
    // statement text it passes is not run). The tab selected decides which list is filled.
    QString FormName() const override { return QStringLiteral("fDBDel"); }
    void DBQuery_Search(const QString &query, bool layout) override;
    void DBQuery_Change(int cls) override;
    void ShowCaller() override;
    // The broker list from a broker list statement (the program's broker query holder) and its sort.
    void DBQuery_SearchG(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order);
    // The broker search's hand-back.
    QWidget *Window() override { return this; }
    void DBQuery_Search(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order) override
    {
        DBQuery_SearchG(sql, items, order);
    }

    // The property master opened from the list closed; the broker master's call-back has nothing to do here.
    void Check_Est_Status() override;
    QWidget *OwnerWindow() override { return this; }
    void Check_Agent_Status() override {}

    void ArrangeModePanes(int tab);
    void CloseLinkedWindows();
    // 0 the property search's conditions, 1 the broker search's, 2 both.
    void DeleteSearchConditionFiles(int mode);

    // The list of a tab (0 property, 1 broker) and its count caption.
    cGridView *List(int tab) const { return m_list[std::size_t(tab)]; }
    QString CountCaption(int tab) const;
    cDBDelQuery &PropertyQuery() { return *m_query; }
    cDBDelPanels &Panels() { return *m_panels; }
    // Whether a tab is in bulk-edit mode.
    bool EditMode(int tab) const;

    // Opening a list row in its master (a double-click on the key cell of that row).
    void OpenRow(int tab, int row);
    // Replaced by the tests: the property master on one property (its handle, or -1 when it did not open).
    std::function<qint32(fDBDel &owner, qint32 number)> ShowSingle;
    // Replaced by the tests: pops the header menu up and gives the chosen command (nullptr for none).
    std::function<QAction *(QMenu &menu, const QPoint &globalPos)> ExecMenu;
    // The run button of a tab (0 properties, 1 brokers): the bulk delete or the bulk edit of the marked rows.
    void pbDel_Click(int index);
    // The database tools: 最適化, 保存 and 呼出.
    void pbCompact_Click();
    void pbDBbkup_Click();
    void pbRestore_Click();
    void pbPicture_Click();
    // The keys of the marked rows of a tab's list, top to bottom.
    QList<qint32> MarkedKeys(int tab) const;

    // The header menu of a list for a column: alignments, frozen columns, widths.
    void ShowAlignMenu(int tab, int col, const QPoint &globalPos);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class cSingleWindow<fDBDel>;
    void buildControls();
    QWidget *buildListTab(int tab);
    QWidget *buildToolsTab();
    void Form_Load();
    void InitializeWindow();
    void FillKindCombo();
    void SetupComboBoxes();
    void Form_Unload();

    void tabSelected(int index);
    void rbnOperationMode_Click(int tab, int index, bool &value);
    void applyMode(int tab);
    void ArrangeControls();

    void cboSyubetu_Click(int kind);
    void cboSyubetuG_Click();
    void cmbClass_Click(int entry);
    void rbnSelect_Click(int tab, bool &value);
    void pbReset_Click(int tab);
    void pbSearch_Click(int tab);
    void SetGyosyaListQuery();
    void runPropertyList(const QString &query);
    void runBrokerList(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order);
    void showList(int tab, std::unique_ptr<cPagedQuery> query, const QStringList &extra);
    void applyModeColumns();
    void showListError(const TvError &e);

    void sortList(int tab, int col);
    void headerMenuAt(int tab, const QPoint &pos);
    void columnMoved(int tab, int logical, int oldVisual, int newVisual);
    void markRelease(int tab, int row, Qt::KeyboardModifiers modifiers);
    void toggleMark(int tab, int row);
    bool isMarked(int tab, int row) const;
    void setMark(int tab, int row, bool on);
    void showHelp(const QString &button);
    void SaveActiveListLayout(int tab);
    void RefreshOpenedBukkenRow();
    // The lists let go of the main database while a tool works on its file, and read it again afterwards.
    void DisconnectListData();
    void ConnectListData();

    IDBDelSession &m_session;
    qint32 m_handle;
    std::unique_ptr<cDBDelQuery> m_query;
    QList<mDBDelList::Column> m_propertyColumns, m_brokerColumns;

    QTabWidget *SSActiveTabs1 = nullptr;
    QPushButton *pbEnd = nullptr;
    std::array<QSplitter *, 2> SSSplitter1{};
    std::array<QWidget *, 2> m_middle{}, m_under{};
    std::array<QScrollArea *, 2> VSViewPort1{};
    std::array<QGroupBox *, 2> fraSetup{};
    std::array<cGridView *, 2> m_list{};
    std::array<cRibbon *, 2> rbnSelect{};
    std::array<QPushButton *, 2> pbReset{}, pbSearch{}, pbDel{}, pbConditionReset{};
    std::array<QLabel *, 2> lbSearchCount{};
    std::array<std::array<cRibbon *, 2>, 2> m_mode{}; // [tab][0 削除, 1 編集]
    QComboBox *cmbClass = nullptr, *cboSyubetu = nullptr, *cboSyubetuG = nullptr;
    QTextEdit *rtfDB = nullptr;
    QWidget *m_toolsPanel = nullptr;
    cDBDelPanels *m_panels = nullptr;
    std::array<QPushButton *, 4> m_tools{};
    QCheckBox *chkPict = nullptr;

    qint32 mSyubetuAtOpen = 0;
    qint32 mSyubetuBeforeEdit = 0;
    int mMarkStartRow = 0;
    bool mClassClickLock = false;
    bool mKindSyncLock = false;
    bool mLoadingG = false;
    bool mOwnerPasswordOk = false;
    bool mGazoConfirmed = false; // the slow image check's warning was accepted once
    // The header sort last applied to each list: its column key and direction.
    std::array<QString, 2> m_sortKey;
    std::array<bool, 2> m_sortDescending{};
    cFocusWatch m_focusWatch; // last: ends first, before any part the watch reads
};

// cSingleWindow<fDBDel>: opened with the session (made, started up and shown; the open one brought up), until it
// unloads.
template <> bool cSingleWindow<fDBDel>::Load(fDBDel &w);
