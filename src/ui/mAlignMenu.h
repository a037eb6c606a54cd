#pragma once
#include <QPoint>

class QMenu;
class cGridView;

// The column alignment pop-up of the list grids.
namespace mAlignMenu {

// Ticks the menu's checkable entry whose data is the alignment code and unticks the others.
void TickAlignment(QMenu &menu, int code);

// Ticks the menu's checkable entry whose data is the column's alignment code (1, 4, 7 or 9; none for another
// code) and opens the menu just below the left edge of the column's header, moved by offset. False, with nothing
// shown, when the grid has no such column.
bool ShowAlignMenu(cGridView &grid, QMenu &menu, int col, const QPoint &offset);

} // namespace mAlignMenu
