#pragma once
#include "data/cGroupItems.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QRect;
class cGridView;

// The list grids' stored layouts, the property list columns, the cursor store and the row moves.
//
// Layouts live per list and computer in gAppPath + "B_system/<PC>B_SysCol<code>.ini"; B_SysCol.ini beside it holds
// the shared defaults a reset reads. Keys: <section> column key = position, <section>Width column key = width in
// twips, <section> key + "Align" = alignment code, FrozenCol and RowHeight.
namespace mVSFlex {
// The layout file of a file code (shared: B_SysCol.ini).
QString LayoutFile(const QString &code, bool sharedFile);

void LoadGridLayout(const QString &section, cGridView &grid, const QString &code, bool withColumns,
                    bool sharedFile = false);
// The keys of the columns the stored layout places, and so sizes: a fit of them before loading it is lost.
QSet<QString> StoredColumns(const QString &section, const cGridView &grid, const QString &code,
                            bool sharedFile = false);
// extraFrozen: the grid's selection column in front is its window's own; positions and the frozen count are
// stored without it, as the lists without one read them.
void SaveGridLayout(const QString &section, cGridView &grid, const QString &code, bool extraFrozen = false);
void SaveColumnAlign(const QString &section, cGridView &grid, const QString &code);
// The field family: the columns are found by the names of the list's result columns.
void LoadGridLayoutByFields(const QString &section, cGridView &grid, const QStringList &fields, const QString &code,
                            bool sharedFile = false);
void SaveGridLayoutByFields(const QString &section, cGridView &grid, const QString &code, bool extraFrozen = false);
// Every data row gets the height of row (the one the user resized); a negative row (a column was resized) does
// nothing.
void ApplyRowHeightToAll(long row, cGridView &grid);
inline void RenumberRows(long row, cGridView &grid)
{
    ApplyRowHeightToAll(row, grid);
}

// The columns a property list of the kind hides (rules of the list kinds and the office's settings).
QStringList PropertyHiddenColumns(long kind, bool brokerList, bool buildingList);
// Captions, hidden columns, the 管理費 currency format, the publication switches as ticks and the kind's alternate-row
// colour of a property list.
void SetPropertyGridColumns(cGridView &grid, bool keepColumn0, long kind, bool brokerList, bool buildingList);
// The alternate-row colour of kinds 0 to 4; invalid for others.
QColor KindRowColor(long kind);
// The colour of a kind's buttons and choosers: the alternate-row colour, but white for 売マンション and other kinds.
QColor KindTintColor(long kind);

// The remembered cursor of one grid.
struct GridPosition
{
    long LeftColumn = 0;
    long TopRow = 0;
    long Row = 0;
    long KeyValue = 0;
};
// Modes: 0 by row, 1 the record at the top, 2 (and any other) the record in place.
void StoreGridPosition(cGridView &grid, GridPosition &position, const QString &keyColumn, const QString &keyText,
                       int mode);
void RestoreGridPosition(cGridView &grid, const GridPosition &position, const QString &keyColumn, int mode);

// Row moves of reorderable grids, whose columns "Order" and "Key" hold each row's order number and item key.
// setOrder gives the item of a key its new order and marks it changed.
using SetOrderFn = std::function<void(const QString &key, qint32 order)>;
void MoveItemRowUp(const SetOrderFn &setOrder, cGridView &grid, long fromRow, long lastStepRow);
void MoveItemRowDown(const SetOrderFn &setOrder, cGridView &grid, long fromRow, long lastStepRow);
void SetItemOrder(cGroupItems &items, const QString &key, qint32 order);
inline void MoveItemRowUp(cGroupItems &items, cGridView &grid, long fromRow, long lastStepRow)
{
    MoveItemRowUp([&](const QString &k, qint32 o) { SetItemOrder(items, k, o); }, grid, fromRow, lastStepRow);
}
inline void MoveItemRowDown(cGroupItems &items, cGridView &grid, long fromRow, long lastStepRow)
{
    MoveItemRowDown([&](const QString &k, qint32 o) { SetItemOrder(items, k, o); }, grid, fromRow, lastStepRow);
}

// A status square: the rectangle filled with the colour and framed in black.
void FillCellRect(QPainter &painter, const QRect &rect, const QColor &colour);
} // namespace mVSFlex

// The one list position the store-and-restore pairs around a list refill share, program-wide: the property list's
// and the building master's list.
mVSFlex::GridPosition &EstGridPosition();
