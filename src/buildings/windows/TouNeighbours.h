#pragma once
#include "buildings/TouServices.h"

#include <functional>

class IEstOwner;
class fTouMast;

// The building record's register command and the photo-slot refresh, which later work builds; unset, the button
// tells "未実装" and the slots stay blank.
class ITouRecordActions
{
public:
    virtual ~ITouRecordActions() = default;
    virtual void pbSave_Click(fTouMast &window) = 0;
    virtual void RefreshPhotoSlots(fTouMast &window) = 0;
};

// What the building window takes from the program; the program's wiring fills it once at start-up.
struct cTouNeighbours
{
    ITouSession *session = nullptr;
    ITouRecordActions *actions = nullptr;
    // Opens a member in a one-property window owned by owner: its id, or -1 when it could not be shown. Unset: the
    // property master's own one-property window.
    std::function<qint32(qint32 bukkenNo, IEstOwner *owner)> ShowSingle;
};

cTouNeighbours &TouNeighbours();
