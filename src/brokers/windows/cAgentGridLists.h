#pragma once
#include "brokers/cAgentSending.h"

class cGridView;

// The broker master's grids as its sendings read them: a sending list over its grid model, and the broker list's
// rows with their 「■」 marks.
class cAgentSendingGrid : public IAgentSendingList
{
public:
    explicit cAgentSendingGrid(cGridView *grid) : m_grid(grid) {}
    int RowCount() const override;
    // A list over the database is asked by key, so rows never scrolled to are not read.
    QList<cTickedRow> TickedRows() const override;
    bool HasColumn(const QString &key) const override;
    QString Cell(int row, const QString &key) const override;
    void Untick(int row) override;

private:
    cGridView *m_grid;
};

namespace cAgentGridLists {
// The rows of the broker list (from 1) with their marks; cells of columns the list lacks are "".
QList<cListedBroker> ListedBrokers(const cGridView &list);
} // namespace cAgentGridLists
