#pragma once
#include "contracts/Wiring.h"

#include <functional>

class IEstOwner;

// What the program hands the data maintenance window: the property master.
struct cDBDelNeighbours
{
    // Opens a property in a one-property window owned by owner: its id, or -1 when it could not be shown.
    std::function<qint32(qint32 number, bool readOnly, IEstOwner *owner)> ShowSingle;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const { unset("ShowSingle", ShowSingle); }
};
static_assert(sizeof(cDBDelNeighbours) == kNeighboursSize<0, 1>,
              "an entry of cDBDelNeighbours is not listed in its Unset()");
inline cDBDelNeighbours &DBDelNeighbours()
{
    static cDBDelNeighbours n;
    return n;
}
