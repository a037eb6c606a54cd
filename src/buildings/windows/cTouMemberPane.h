#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QPoint;
class QVBoxLayout;
class QWidget;
class cGridView;
class cTouPaneBuilder;
class ITouMastHost;
class cTouWidgets;
struct cTouMastState;

// The member bar and the member list of the building master: the number box and its commands, the class
// ribbons, the select-all ribbon, the list VSFlexGrid1 with its select column, class marks and column menu, and
// the list's load from the window's member rows.
class cTouMemberPane : public QObject
{
public:
    // Makes the bar and the list into the main pane's layout.
    cTouMemberPane(cTouPaneBuilder &b, cTouMastState &state, ITouMastHost &host, QWidget *main, QVBoxLayout *mainLay);

    cGridView &Grid() const { return *m_grid; }
    // The list loaded from the statement, in the stored layout; its count into pnCount.
    long DBQuery_Search(const QString &query, const QString &items, const QString &order);
    // The class ribbons show the filter of index.
    void DBQuery_Change(int index);
    void RbnAllSend_Click(bool down);
    // The select-all ribbon released, as a new mode shows it.
    void ResetSelectAll();
    void ShowBukkenAlignMenu(int col, const QPoint &at);
    // The member menu at the point, or at the mouse when the point is null.
    void ShowBukkenPopupMenu(const QPoint &at);
    void SaveMemberLayout(int resizedRow);
    // Drops the member rows' flag columns from the list's end.
    void RemoveFlagColumns();
    // The query's filter from the pressed class ribbon, and the list loaded again with it.
    void ApplyFilterFromRibbons();
    void ReloadMembers();
    // Membership by number (txtBukkenNo) and the exclusion of the ticked rows.
    bool AddBukkenToTou();
    void pbBukkenAdd_Click();
    void DelBukken();
    // Selects the member row of the property and scrolls it to the top.
    void SelectMember(qint64 bukkenNo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBar(cTouPaneBuilder &b, QWidget *main, QVBoxLayout *mainLay);
    void buildMenu();
    void connectGrid();
    void AddSelectColumn();
    void ShowSelectionMarks();

    cTouWidgets &m_w;
    cTouMastState &m_s;
    ITouMastHost &m_host;
    cGridView *m_grid = nullptr;
    QMenu *m_menu = nullptr;
    QMenu *m_popMenu = nullptr; // a member row's menu
    int m_left = 1;             // the list's left-most column, for its Tag
};
