#pragma once
#include "contracts/Wiring.h"
#include <QString>
#include <functional>

// What the program hands the flyer printing window: the caption's session text, the operator's edit right and the
// drawing editor's keep-proportions flag. An empty hook does nothing; without the right hook nothing may be edited.
struct cAdvPrintNeighbours
{
    std::function<QString(const QString &caption)> AddCaptionInfo;
    std::function<bool()> FormAccessRight;
    bool *KeepAspect = nullptr;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("AddCaptionInfo", AddCaptionInfo)("FormAccessRight", FormAccessRight)("KeepAspect", KeepAspect);
    }
};
static_assert(sizeof(cAdvPrintNeighbours) == kNeighboursSize<1, 2>,
              "an entry of cAdvPrintNeighbours is not listed in its Unset()");
inline cAdvPrintNeighbours &AdvPrintNeighbours()
{
    static cAdvPrintNeighbours n;
    return n;
}
