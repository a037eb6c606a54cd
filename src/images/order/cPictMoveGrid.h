#pragma once
#include <QString>

// The thumbnail grid of the image order dialog: floor plans one row of four, photos rows of five; a cell's
// position n = 5 × row + column + 1 maps to the kind's slot.
namespace cPictMoveGrid {
int Columns(int kind);
// Rows for the largest 表示順 of the kind's rows (0 when none).
int Rows(int kind, int largestOrder);
int SlotOfCell(int kind, int row, int column);
void CellOfOrder(int order, int &row, int &column);
int PrevSlot(int kind, int slot);
int NextSlot(int kind, int slot);
int FirstSlot(int kind);
// "間取3", "写真7".
QString Label(int kind, int position);
// "写真3" for a slot.
QString SlotCaption(int slot);
} // namespace cPictMoveGrid
