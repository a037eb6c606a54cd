#pragma once
#include "buildings/TouServices.h"
#include "contracts/EstNeighbours.h"
#include "contracts/Wiring.h"

#include <functional>
#include <memory>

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
    // The property master of the handle as the caller of a building master it opens: its list refilled, its
    // class-filter mark set and itself shown again as the building master closes. Each call does nothing when no
    // property master has the handle or once it is gone; unset, the same.
    std::function<std::unique_ptr<ITouCaller>(qint32 ownerHandle)> PropertyMasterCaller;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("session", session)("imageViewer", imageViewer)("ShowSingle", ShowSingle)("ShowSearch", ShowSearch)(
            "PropertyMasterCaller", PropertyMasterCaller);
    }
};
static_assert(sizeof(cTouNeighbours) == kNeighboursSize<2, 3>,
              "an entry of cTouNeighbours is not listed in its Unset()");

inline cTouNeighbours &TouNeighbours()
{
    static cTouNeighbours n;
    return n;
}
