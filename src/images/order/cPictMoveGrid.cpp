/*
 * Converts between grid cells, display orders and slot numbers by fixed arithmetic, without any
 * state. Slot numbers have a gap within each kind, so stepping must go through PrevSlot and
 * NextSlot, which do not stop at either end.
 */
#include "images/order/cPictMoveGrid.h"

#include "data/cImageObject.h"

namespace cPictMoveGrid {

int Columns(int kind)
{
    return kind == 1 ? 4 : 5;
}

int Rows(int kind, int largestOrder)
{
    if (kind == 1)
        return 1;
    // Orders 21 to 24 still give 5 rows; 25 gives 6, the last one empty.
    return largestOrder <= 20 ? 5 : largestOrder / 5 + 1;
}

int SlotOfCell(int kind, int row, int column)
{
    return cImageObject::PictureFolder(kind, 5 * row + column + 1).toInt();
}

void CellOfOrder(int order, int &row, int &column)
{
    // Orders count from 1: order 7 lies in row 1, column 1.
    row = (order - 1) / 5;
    column = (order - 1) % 5;
}

int PrevSlot(int kind, int slot)
{
    // Photo slots run from 8 straight to 13, floor plan slots from 2 to 11.
    if (kind == 2 && slot == 13)
        return 8;
    if (kind == 1 && slot == 11)
        return 2;
    return slot - 1;
}

int NextSlot(int kind, int slot)
{
    if (kind == 2 && slot == 8)
        return 13;
    if (kind == 1 && slot == 2)
        return 11;
    return slot + 1;
}

int FirstSlot(int kind)
{
    return kind == 1 ? 1 : 4;
}

QString Label(int kind, int position)
{
    return (kind == 1 ? QStringLiteral("間取") : QStringLiteral("写真")) + QString::number(position);
}

QString SlotCaption(int slot)
{
    return cImageObject::ImageNumberName(cImageObject::Photo_GroupGet(slot), cImageObject::Photo_OrderNumber(slot));
}

} // namespace cPictMoveGrid
