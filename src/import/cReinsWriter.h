#pragma once
#include <QtGlobal>

class cReinsWriteContext;

// The two REINS record writers: one checked list row into B_物件 as a new property or over the stored one the
// duplicate check chose, with its listing broker, road and expense rows and its class and price history. A new
// row's 物件番号 is taken in the run's transaction; the rest of the row is one savepoint, rolled back whole when
// any part fails (the error box is then shown and the result is false).
class cReinsWriter
{
public:
    // The regional layouts (REINS areas 0 to 4).
    static bool WriteReinsRecord(cReinsWriteContext &ctx, int row, bool overwrite);
    // The new REINS layout (area 5).
    static bool WriteNewReinsRecord(cReinsWriteContext &ctx, int row, bool overwrite);
};
