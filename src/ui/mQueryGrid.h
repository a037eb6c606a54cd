#pragma once
#include "data/mQuery.h"

class cGridView;

// The list-query loader: fills a database list grid from a list kind's query.
namespace mQuery {
// Keeps the sort columns the kind's statement has (query.Items comes back with only those), runs query.Source in
// that order on the grid (the list's key last), lays the grid out from the kind's layout section, hides the
// columns the kind never shows and, with addSelect 1 on kinds 2 and 6, adds the leading 選択 column. Without
// keepLayout the grid's present layout is saved first (on otherGrid when useOtherGrid and one is given).
// Returns COUNT(*) of the list; 0 after an error, which is shown.
long LoadListGrid(ListQuery &query, cGridView &grid, bool keepLayout, int listKind, int addSelect,
                  bool useOtherGrid = false, cGridView *otherGrid = nullptr);
// Adds (or brings back to the front) the centred, frozen 選択 column.
void AddSelectColumn(cGridView &grid);
} // namespace mQuery
