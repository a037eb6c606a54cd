#pragma once
#include "data/cGroupItems.h"

// The display order of the layout names (B_間取マスタ.表示順) that the layout combos offer.
namespace mPlanOrder {
// Appends one entry per layout in display order: Key 間取番号, Name 間取, Number 1, 2, ... in reading order,
// Order 表示順. A read error is shown ("取得失敗") and leaves the entries read before it; false then.
bool LoadPlanItems(cGroupItems &items);
// Writes every entry's Order as the 表示順 of the layout of its Key, all in one transaction. 0 when stored; -1
// after showing the error ("保存失敗"), with the table as it was.
short SavePlanOrder(cGroupItems &items);
} // namespace mPlanOrder
