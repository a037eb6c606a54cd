/*
 * Opens the alignment menu at a column's heading with the current alignment ticked; popup returns
 * at once, so the choice arrives through the menu's actions.
 */
#include "ui/mAlignMenu.h"

#include "ui/cGridView.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace mAlignMenu {

void TickAlignment(QMenu &menu, int code)
{
    for (QAction *a : menu.actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == code);
}

bool ShowAlignMenu(cGridView &grid, QMenu &menu, int col, const QPoint &offset)
{
    const int logical = grid.LogicalOf(col);
    if (logical < 0)
        return false;
    TickAlignment(menu, grid.ColAlignment(col));
    QHeaderView *header = grid.horizontalHeader();
    // In the header's own coordinates, which mapToGlobal turns into screen ones.
    const QPoint at(grid.ShownSectionX(logical), header->height());
    menu.popup(header->mapToGlobal(at + offset));
    return true;
}

} // namespace mAlignMenu
