#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QEvent;
class QWidget;
class TvError;
class cGridView;
class IAgentMastHost;
class cAgentWidgets;
struct cAgentMastState;

// The broker's property lists under the sending row: the filling from the list query by kind tab and class ribbon,
// the own-company filter, the ticks of the sending lists and their select-all ribbon, the marks kept over a save in
// the property master, the header sort and the double click that opens a property. The window owns one and hands
// it its widgets, its state and itself as the host of the steps it keeps.
class cAgentBukkenLists
{
public:
    cAgentBukkenLists(cAgentWidgets &widgets, cAgentMastState &state, IAgentMastHost &host)
        : m_w(widgets), m_s(state), m_host(host)
    {}

    // The property search's hand-back: the property list of the current kind tab from the query.
    void DBQuery_Search(const QString &sql);
    void DBQuery_Change(int cls);
    void rbnChange_Click(int index, bool &value);
    void chkZisya_Click();
    void RefreshBukkenList(int tab, const QString &number, QString &base, const QString &condition,
                           const QString &order);
    void ClearBukkenSelection();
    void presetBukkenSelection();
    void RbnAllSend_Click(bool &value);
    void ResetSelectAllButton();
    // The tip while the vertical scroll box is dragged: "<row>行目 : <key> [ <物件名> ]".
    QString ScrollTipText(int tab, int row) const;
    // The ticked rows of the current tab's sending list.
    int CountSelectedBukken() const;
    // The property master's call-back as it closes: after a save there the list is read again and its marks
    // put back on the rows still in it.
    void Check_Est_Status();
    // True when the property is gone; its class, confirmation date, home-page flag and kind otherwise.
    bool CheckBukkenData(qint32 number, qint32 &bunrui, QString &checkDate, bool &hpPublic, qint32 &syubetu);
    void VSFlexGrid2_DblClick(int tab, int row, int col);
    void bukkenSort(int tab, int col);
    void listMouseRelease(int tab, int row, int col);

private:
    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
};
