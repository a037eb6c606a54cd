#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
struct cEstContext;
class cEstFormState;
class cEstWidgets;
class cGridView;
class IEstMastHost;
class cSQLStringX;
struct cEstMastState;

// The property list of the property master: its fill from the window's query set, the source, reset, sort,
// search and quick-find commands, opening a listed property, the header sort, the summary in the status bar, the
// column layouts with their menus, the pointer and the scroll tip. The window owns it; only the main list window
// acts on the commands.
class cEstList : public QObject
{
    Q_OBJECT
public:
    cEstList(cEstWidgets &widgets, cEstMastState &state, IEstMastHost &host, cGridView *grid, QStatusBar *statusBar);
    ~cEstList() override;

    // The status bar below the window's panes: four panels StatusPanel(1..4), the first keyed "COUNT" (the
    // summary).
    static QStatusBar *MakeStatusBar(QWidget *parent, cEstWidgets &w);
    // Wires the grid and the list buttons and hides the status panels the call type does not show; called once
    // the window knows its call type.
    void Setup();

    // Fills the list from the query; the rows known at its first screen (pnCount shows the whole count once the
    // list has read its order). Layout applies the kind's stored column layout in full; recount recounts the
    // status bar's summary.
    long DBQuery_Search(const QString &query, bool layout, bool recount);
    void DBQuery_Change(int sourceClass);
    void StoreCursorPosition(int mode);
    void RestoreCursorPosition(int mode);
    // 再表示: the current query again, the cursor kept on the property shown.
    void Refresh();
    // The row listing the number, found in SQL over the list's order (rows not fetched yet included), selected at
    // the current left column and with makeTop scrolled to the top; -1 when it is not listed.
    qint32 SelectListRow(qint32 number, bool makeTop);
    // Double-click or Shift+Enter on a data row: asks before unsaved changes go, reads the row into the detail.
    void OpenListedProperty(int row);
    // A header click on a column: the list sorted by it alone (long text columns refused).
    void SortByColumn(int col);
    void ShowSummaryCounts();

    // The list commands.
    void pbChange_Click(int index);
    void pbReset_Click();
    void pbSort_Click();
    void pbSearch_Click();
    void pbQuick_Click();
    void PictMast_Return();
    // 一覧表初期化: the kind's layout back to the shared file's.
    void ResetLayout();

    // The menus: the list menu below its button (x or y -1: at the mouse), the column menu of a column.
    void ShowListMenu();
    void PopupListMenuAt(int x, int y);
    void ShowAlignMenu(int col);
    void SetColumnAlign(int code);
    QMenu *ListMenu() const { return m_popMenu; }
    QMenu *AlignMenu() const { return m_popAlign; }
    // The vertical scroll bar's tip for a row.
    QString ScrollTipText(int row) const;
    // This window's search-conditions file.
    QString SearchFilePath() const;

    // 列位置変更: the column-order dialog over the grid, 0 after OK (the grid reordered), -1 after Cancel. Unset:
    // the menu entry is disabled.
    std::function<int(cGridView *grid)> ShowOrderDialog;

signals:
    // After each run of the list query (the query as run), for those who follow the list.
    void Filled(const QString &query);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsMain() const;
    void SwitchKind(int kind);
    void BuildButtons();
    void BuildMenus();
    void SaveLayout();
    void FitColumns(int first, int last);
    void FromBuildingMaster();
    QString Section() const;
    QString Code() const;

    IEstMastHost &m_host;
    cEstContext &m_ctx;
    cEstFormState &m_form;
    cEstWidgets &m_w;
    cSQLStringX &m_sql;
    cGridView *m_grid;
    QStatusBar *m_status;
    // What the event filter watches, held apart from the window's registry, which goes before its widgets do.
    QPointer<QWidget> m_gridWatched, m_viewportWatched, m_countWatched;
    QMenu *m_popMenu = nullptr;
    QMenu *m_popAlign = nullptr;
    QString m_alignTag; // popAlign's Tag: the column it was opened for
    QString m_gridTag;  // the grid's Tag: the left column before the last scroll
    int m_leftNow = 1;
    int m_mouseRow = -1;         // data row under the mouse (0-based), -1 off the rows
    bool m_countPending = false; // pnCount waits for the list's whole order, which gives the count
};
