#pragma once
#include "brokers/mAgentQuery.h"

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

// The broker list pane: the columns of the kind tab, the filling from the broker list query, the stored layout, the
// reset and the initialisation, the marks of the buyer-side list, the header sort, the row clicks and the print.
// The window owns one and hands it its widgets, its state and itself as the host of the steps it keeps; the statements
// are mAgentQuery's.
class cAgentListPane
{
public:
    cAgentListPane(cAgentWidgets &widgets, cAgentMastState &state, IAgentMastHost &host)
        : m_w(widgets), m_s(state), m_host(host)
    {}

    void setupAgentListColumns(int mode);
    void GyosyaList_Get(const mAgentQuery::BoundSql &sql);
    void saveGyosyaListLayout();
    void pbReset_Click();
    void RbnAllGyousya_Click(bool &value);
    void pbInitialize_Click();
    bool FindAgentRow(const QString &number);
    // The list click; from code it only selects the row the mouse was last over.
    void VSFlexGrid1_Click(bool fromCode = true);
    void VSFlexGrid1_DblClick(int row);
    void afterListSort(int col);
    void pbPrint_Click();

private:
    cAgentWidgets &m_w;
    cAgentMastState &m_s;
    IAgentMastHost &m_host;
};
