#pragma once
#include "contracts/EstNeighbours.h"
#include "data/cSQLStringX.h"
#include "search/cFindList.h"
#include "search/cSrchCall.h"
#include "search/cSrchFormState.h"
#include "search/mSrchQuery.h"
#include "search/mSrchResult.h"
#include "ui/cSingleWindow.h"

#include <QWidget>
#include <functional>

class QAbstractItemDelegate;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class cGridView;
class cVFCheckGrid;
class cSrchPanels;

// "物件検索": the program's one property search window, the main menu's search and the picker other windows
// narrow their list with. The entry points fix the call mode; the close hands the result back to the caller,
// found by its window id among the open windows.
class fEstSrchEx : public QWidget, public IEstSearchWindow, public ISrchResultList
{
public:
    cSrchFormState Form;
    cSrchCall Call;
    cSQLStringX *BukkenSQL = nullptr;
    QString SearchFilePath;
    // The quick list of the active quick tab, kept per computer.
    QString GridFilePath;
    bool ForcePublish = false;
    // False hides the two quick-list tabs (number/code list and REINS-number list): the fixed-key master's search
    // is a search by conditions only.
    bool TabVisible = true;
    bool SyubetuChanged = false;
    // Set by a caller whose record holds unsaved input: a kind change asks MessagePrompt first (its kind box
    // under "変更チェック", saved conditions of another kind under MessageTitle).
    bool ControlChanged = false;
    QString MessagePrompt, MessageTitle;
    // Set by the flyer printing: saved conditions of another kind ask MessagePrompt only when they move the kind
    // between 居住用 (0-2) and 事業用 (3, 4).
    bool CategoryCheck = false;
    // True when the two kinds lie on different sides of 居住用 (0-2) and 事業用 (3, 4).
    static bool IsCategoryChange(int oldKind, int newKind);
    // The operator password of the main menu's search; unset: refused.
    std::function<bool()> AskOperatorPassword;
    // The caller of that window id as the close calls it back; unset: the open window with that native id, when
    // it is an ISrchCaller. The program adds the windows that keep an id of their own (the property master).
    std::function<ISrchCaller *(qint32 id)> FindCaller;

    void ShowUserSearch(qint32 callerHwnd, int style);
    void ShowSearch(qint32 callerHwnd, int classCode, int style, bool changeFlag, bool touMode);
    void ShowAgentSearch(qint32 callerHwnd, int agentType, qint32 agentNumber, const QString &agentName, int classCode,
                         int style, bool changeFlag, int ownCompany);
    void ShowOwnerSearch(qint32 callerHwnd, int classCode, int resetClass, int style, bool changeFlag, bool lockFlag);

    // The search command: date checks, the query and the list; the profile outside the main menu's search.
    bool pbSearch_Click();
    // The quick save and open of conditions through the saved-conditions list.
    void pbQuickSave_Click();
    void pbQuickOpen_Click();
    // The list's modal showing; replaced by the tests.
    std::function<void(cFindList &)> ShowFindList;
    QString ConditionTitle;
    void pbClose_Click();
    long ResultCount() const { return m_count; }
    QString CountCaption() const;
    cGridView *ResultGrid() const { return m_grid; }
    cSrchPanels *Panels() const { return m_panels; }
    // Clears the conditions of the selected tab, or that quick tab's list and its input box.
    void pbReset_Click();
    // The user search's kind buttons: another kind, its conditions reset.
    void pbMove_Click(int kind);
    // The kind box of kind-change mode: the caller's question first when its record holds unsaved input.
    void cmbSyubetsu_Click(int kind);
    // Building mode: the 物件番号 of the rows whose 選択 box is ticked, top to bottom.
    QList<qint32> TickedNumbers() const;
    static QString GetBukkenBunruiName(int code);
    // A click on a result cell: the 選択 box of the row toggles unless a modifier key is held.
    void VSFlexGrid1_Click(int row, int col, Qt::KeyboardModifiers mods);
    // The double-click on a result row (row from 1, grid column): the property's drawing in the drawing viewer.
    void VSFlexGrid1_DblClick(int row, int col);
    // The entries per row of the 特選 and 特色 lists for the kind.
    void SetCheckGridColumns();
    // The buttons beside the 特選 (which 0) and 特色 (1) lists: 0 items per row, 1 enlarged window, 2 all or none.
    void CheckButton_Click(int which, int index);
    void SetCheckColumns(cVFCheckGrid *list, const QString &key);
    void ShowCheckWindow(cVFCheckGrid *list, const QString &title, const QString &key, QWidget *frame);
    void CloseCheckWindow();
    // The items-per-row question (current in, chosen out; 0 confirmed); replaced by the tests.
    std::function<short(qint32 &)> AskColumns;
    // The property-list column rules; the main menu's search also hides the office-internal columns.
    void SetResultGridColumns();
    // A header click sorts the list by that column alone (a second click turns the direction); the sort button
    // opens the several-column sort. Both are remembered per kind in the memory of the mode.
    void SortByColumn(int col, int direction);
    void pbSort_Click();
    // While the data maintenance window searches, its own sort memory stands in for the property lists'.
    bool FromDBDel = false;
    mSrchResult::SortMemory DBDelSortSettings{};
    // The header's menu for a column (grid column from 1): alignment, freezing and fitting.
    void ShowAlignMenu(int col);
    void ApplyColumnAlign(int code);
    void FreezeColumn();
    void AutoSizeColumn(bool all);
    QMenu *AlignMenu() const { return m_alignMenu; }
    QMenu *CheckMenu() const { return m_checkMenu; }
    // Building mode's 選択 ticks: the selected rows or all of them.
    void SetChecks(bool selectedOnly, bool on);
    void RbnAllSel_Click();
    QPushButton *AllSelButton() const { return m_allSel; }
    QString ScrollTipText(int row) const;
    // A right press on the count panel with Shift, Ctrl and Alt all held shows or hides the SQL log, to which
    // every list query appends its time and statement while it is shown.
    void pnCount_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods);
    QPlainTextEdit *SqlLog() const { return m_sqlLog; }

    // IEstSearchWindow
    void SetSearchFilePath(const QString &path) override { SearchFilePath = path; }
    void DeleteSearchItemsFile() override;
    bool IsLoaded() override { return cSingleWindow<fEstSrchEx>::IsLoaded(); }
    void Unload() override;
    void ShowShubetuChSearch(const Request &request) override;
    bool TakeSyubetuChange(int &kind) override;

    // ISrchResultList
    long DBQuery_Search(const cSrchQuery &query, bool layout) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class cSingleWindow<fEstSrchEx>;
    fEstSrchEx();
    void open(qint32 callerHwnd, int classCode, int style);
    void showPicker(qint32 callerHwnd, int classCode, int style, bool changeFlag, bool touMode);
    void runList(const QString &sql, bool layout = true);
    void storeLayout();
    ISrchCaller *findCaller() const;
    void markColumns();
    void addSelectionColumn();
    void layoutPanels(bool clearHidden);
    void readSettings();
    void writeSettings();
    void SaveDeadlineSetting();
    void resetForm();
    void applyAgentRestriction();
    void showQuickButtons();
    cSrchPanels *m_panels = nullptr;
    bool m_listsFilled = false;
    cSQLStringX m_ownQuery;
    cGridView *m_grid = nullptr;
    QLabel *m_count_label = nullptr;
    long m_count = 0;
    bool m_closing = false;
    bool m_inCloseEvent = false;
    QMenu *m_alignMenu = nullptr;
    QMenu *m_checkMenu = nullptr;
    QPushButton *m_allSel = nullptr;
    QPushButton *m_sort = nullptr;
    QPlainTextEdit *m_sqlLog = nullptr;
    QList<QAbstractItemDelegate *> m_marks; // the status squares' painters, owned by the grid
    int m_alignColumn = 0;                  // the column whose header was last right-clicked; 0 none yet
    QString m_gridTag;                      // the left column before the last scroll
    int m_leftNow = 1;
    bool m_listing = false;
};

// cSingleWindow<fEstSrchEx>: the one window, made on first use.
