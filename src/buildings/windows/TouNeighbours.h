#pragma once
#include "buildings/TouServices.h"

#include <functional>

class IEstOwner;
class fTouMast;

// The building record's register and delete commands, the photo-slot refresh and the page switch, which later
// work builds; unset, the two buttons tell "未実装", the slots stay blank and the page ribbons only switch pages.
class ITouRecordActions
{
public:
    virtual ~ITouRecordActions() = default;
    virtual void pbSave_Click(fTouMast &window) = 0;
    virtual void pbDelete_Click(fTouMast &window) = 0;
    virtual void RefreshPhotoSlots(fTouMast &window) = 0;
    virtual void rbnSelect_Click(fTouMast &window, int index, bool value) = 0;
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
