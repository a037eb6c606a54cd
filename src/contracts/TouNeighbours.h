#pragma once
#include "buildings/TouServices.h"
#include "contracts/EstNeighbours.h"
#include "contracts/Wiring.h"

#include <functional>

class fTouMast;

// The program's image viewer and editor, modal over its owner.
class ITouImageViewer
{
public:
    virtual ~ITouImageViewer() = default;
    // allowAllFiles true limits its open dialog to the image types.
    virtual void SetMembers(const cEstImageViewMembers &members, bool allowAllFiles) = 0;
    virtual void ExtendViewDlg(QWidget *owner, const QString &path, bool edit) = 0;
    // Opens file (chosen by the user when empty) and saves the result under target; the folder it opened from.
    virtual QString ExtendOpenDlg(QWidget *owner, const QString &target, const QString &file) = 0;
};

// What the building window takes from the program; the program's wiring fills it once at start-up.
struct cTouNeighbours
{
    ITouSession *session = nullptr;
    // Unset: a photo box's click or drop opens nothing.
    ITouImageViewer *imageViewer = nullptr;
    // Opens a member in a one-property window owned by owner: its id, or -1 when it could not be shown. Unset: the
    // property master's own one-property window.
    std::function<qint32(qint32 bukkenNo, IEstOwner *owner)> ShowSingle;
    // Opens the property search in building mode as the member picker over the request's query set; its close
    // calls the window's AppendBukken and shows it again.
    std::function<void(const IEstSearchWindow::Request &request)> ShowSearch;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("session", session)("imageViewer", imageViewer)("ShowSingle", ShowSingle)("ShowSearch", ShowSearch);
    }
};
static_assert(sizeof(cTouNeighbours) == kNeighboursSize<2, 2>,
              "an entry of cTouNeighbours is not listed in its Unset()");

inline cTouNeighbours &TouNeighbours()
{
    static cTouNeighbours n;
    return n;
}
