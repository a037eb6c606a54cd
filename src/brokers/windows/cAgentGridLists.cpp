/*
 * Turns the broker master's grids into plain lists that the sending code can work on.
 * cAgentSendingGrid answers for a property grid, whose ticks are the texts "True" and "False",
 * while ListedBrokers copies out a broker list, whose mark is "■". Rows count from 1 and column 0
 * is taken as no column at all.
 */
#include "brokers/windows/cAgentGridLists.h"

#include "data/cPagedQuery.h"
#include "ui/cGridView.h"

int cAgentSendingGrid::RowCount() const
{
    return m_grid->Rows();
}

QList<cTickedRow> cAgentSendingGrid::TickedRows() const
{
    QList<cTickedRow> out;
    const int sel = m_grid->ColIndex(QStringLiteral("選択")), key = m_grid->ColIndex(QStringLiteral("物件番号"));
    if (sel < 1)
        return out;
    if (cPagedQuery *q = m_grid->Query()) {
        // The ticks come from the grid model as keys, and the query then finds the rows of those
        // keys.
        const QStringList keys = m_grid->GridModel()->OwnKeys(m_grid->LogicalOf(sel), QStringLiteral("True"));
        return cAgentSending::TickedFromKeys(keys, q->RowsOfKeys(keys));
    }
    // Without a query the rows are walked from top to bottom: ticks in rows 2 and 5 give two
    // entries in that order, with an empty key if 物件番号 is not a column.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->CellValue(r, sel).toString() == QStringLiteral("True"))
            out << cTickedRow{r, key > 0 ? m_grid->TextMatrix(r, key) : QString()};
    return out;
}

bool cAgentSendingGrid::HasColumn(const QString &key) const
{
    return m_grid->ColIndex(key) > 0;
}

QString cAgentSendingGrid::Cell(int row, const QString &key) const
{
    const int c = m_grid->ColIndex(key);
    return c > 0 ? m_grid->TextMatrix(row, c) : QString();
}

// Writes the counterpart of the "True" that TickedRows looks for, so the row drops out of its next
// answer.
void cAgentSendingGrid::Untick(int row)
{
    m_grid->SetCellValue(row, m_grid->ColIndex(QStringLiteral("選択")), QStringLiteral("False"));
}

namespace cAgentGridLists {

QList<cListedBroker> ListedBrokers(const cGridView &list)
{
    QList<cListedBroker> out;
    const int mark = list.ColIndex(QStringLiteral("選択")), no = list.ColIndex(QStringLiteral("業者No")),
              name = list.ColIndex(QStringLiteral("業者名")), tel = list.ColIndex(QStringLiteral("業者Tel")),
              fax = list.ColIndex(QStringLiteral("業者Fax")), email = list.ColIndex(QStringLiteral("業者Email"));
    auto cell = [&list](int r, int c) { return c > 0 ? list.TextMatrix(r, c) : QString(); };
    for (int r = 1; r < list.Rows(); ++r)
        out << cListedBroker{r,
                             cell(r, no),
                             cell(r, name),
                             cell(r, tel),
                             cell(r, fax),
                             cell(r, email),
                             mark > 0 && list.TextMatrix(r, mark) == u"■"};
    return out;
}

} // namespace cAgentGridLists
