#pragma once
#include "contracts/Wiring.h"
#include <QString>
#include <functional>

class IEstOwner;

// What the program hands the flyer printing window: the caption's session text, the operator's edit right, the
// drawing editor's keep-proportions flag and the property master. An empty hook does nothing; without the right
// hook nothing may be edited.
struct cAdvPrintNeighbours
{
    std::function<QString(const QString &caption)> AddCaptionInfo;
    std::function<bool()> FormAccessRight;
    bool *KeepAspect = nullptr;
    // Opens a property in a one-property window owned by owner: its id, or -1 when it could not be shown.
    std::function<qint32(qint32 number, bool readOnly, IEstOwner *owner)> ShowSingle;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("AddCaptionInfo", AddCaptionInfo)("FormAccessRight",
                                                FormAccessRight)("KeepAspect", KeepAspect)("ShowSingle", ShowSingle);
    }
};
static_assert(sizeof(cAdvPrintNeighbours) == kNeighboursSize<1, 3>,
              "an entry of cAdvPrintNeighbours is not listed in its Unset()");
inline cAdvPrintNeighbours &AdvPrintNeighbours()
{
    static cAdvPrintNeighbours n;
    return n;
}
