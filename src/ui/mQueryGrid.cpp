/*
 * Runs a list query into a grid in a fixed order: save the present layout, settle the sort
 * columns, bind the query, load the stored layout, hide columns, add the selection column, count.
 * The save has to come before SetQuery because it reads the columns the grid still holds. An error
 * at any step ends the run with a message and a result of 0; steps already done are not undone.
 */
#include "ui/mQueryGrid.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

namespace mQuery {

void AddSelectColumn(cGridView &grid)
{
    const QString key = QString::fromUtf8(cGridModel::kSelectKey);
    int c = grid.ColIndex(key);
    if (c < 1)
        c = grid.AddColumn(key, key);
    grid.GridModel()->ColumnRef(grid.LogicalOf(c)).select = true;
    grid.MoveColumn(c, 1);
    grid.SetTextMatrix(0, 1, key);
    grid.SetColAlignment(1, 4);
    grid.SetFixedAlignment(1, 4);
    // Each call freezes one column more. LoadListGrid calls this after the layout load has set the
    // stored count, so a stored 2 becomes 3, and the next save takes the 1 off again.
    grid.SetFrozenCols(grid.FrozenCols() + 1);
}

long LoadListGrid(ListQuery &query, cGridView &grid, bool keepLayout, int listKind, int addSelect, bool useOtherGrid,
                  cGridView *otherGrid)
{
    long count = 0;
    Err::Catch(
        [&] {
            ListKind kind;
            if (!Kind(listKind, query.Source, kind))
                throw TvError(5, Err::StandardDescription(5), QStringLiteral("mQuery.LoadListGrid"));
            const QString selectKey = QString::fromUtf8(cGridModel::kSelectKey);
            if (!keepLayout) {
                // A selection column this loader added stays out of the stored layout.
                if (useOtherGrid && otherGrid)
                    mVSFlex::SaveGridLayout(kind.LayoutName, *otherGrid, kind.LayoutCode,
                                            otherGrid->ColIndex(selectKey) == 1);
                else
                    mVSFlex::SaveGridLayoutByFields(kind.LayoutName, grid, kind.LayoutCode,
                                                    grid.ColIndex(selectKey) == 1);
            }
            if (listKind == 1 && query.Source.isEmpty())
                query.Source = kind.Statement;
            QStringList fields;
            const QStringList kept = KeptSortColumns(kind.Statement, query.Items, kind.DefaultSort, fields);
            if (kept.isEmpty())
                throw TvError(DbErr::kGeneral, QStringLiteral("並べ替えの項目がありません。"),
                              QStringLiteral("mQuery.LoadListGrid"));
            query.Items = kept.join(QLatin1Char(','));
            // Only the two directions reach the SQL.
            const bool descending = query.Order.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            auto q = std::make_unique<cPagedQuery>();
            q->SetSource(query.Source, query.Params);
            if (!kind.KeyField.isEmpty() && q->Fields().contains(kind.KeyField))
                q->SetKeyField(kind.KeyField);
            // The one direction applies to each sort field; any text other than DESC, an empty one
            // included, sorts ascending.
            QList<cPagedQuery::Term> terms;
            for (const QString &f : std::as_const(fields))
                terms << cPagedQuery::Term{f, descending};
            q->SetOrder(terms);
            grid.SetQuery(std::move(q));
            const bool withSelect = (listKind == 2 || listKind == 6) && addSelect == 1;
            grid.BindLayout(kind.LayoutName, kind.LayoutCode, true, withSelect);
            // This second query serves only for its field names: the layout is matched against the
            // fields of the kind's statement, which need not be those of query.Source.
            cPagedQuery statement;
            statement.SetSource(kind.Statement);
            mVSFlex::LoadGridLayoutByFields(kind.LayoutName, grid, statement.Fields(), kind.LayoutCode);
            for (const QString &hidden : HiddenColumns(listKind)) {
                if (const int c = grid.ColIndex(hidden); c > 0)
                    grid.SetColHidden(c, true);
            }
            // Added after the layout load, which sets the frozen count and moves columns; added
            // earlier, the column could lose its front place and its frozen state.
            if (withSelect)
                AddSelectColumn(grid);
            count = grid.Query()->TotalCount();
        },
        [&](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：%1\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                           Mb::Exclamation);
            count = 0;
        });
    return count;
}
} // namespace mQuery
