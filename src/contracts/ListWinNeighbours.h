#pragma once
#include "contracts/Wiring.h"
#include <QString>
#include <QStringList>
#include <functional>

class cSQLStringX;

// The searches the list printing window opens, installed by the program (the property search is a window of
// another area, as is the broker search; a button whose search is not installed does nothing).
struct cListWinNeighbours
{
    // Opens the property search for the window (its handle), on its query set, for a kind and conditions file.
    std::function<void(qint32 hwnd, cSQLStringX *query, int kind, const QString &conditionsFile)> showPropertySearch;
    // Deletes a conditions file of the property search (and the search's own grid file).
    std::function<void(const QString &conditionsFile)> deleteSearchFile;
    // True once after the search's user changed the kind, with that kind.
    std::function<bool(int &kind)> takeSyubetuChange;
    std::function<void()> unloadSearches;
    // Opens the broker search for the window: listing (1) or client (2) brokers. The search sets
    // gGyosyaSelectQuery, reloads ListGrid, puts ChkGet down and ends with AgentSearchReturned.
    std::function<void(qint32 hwnd, int brokerKind)> showAgentSearch;
    // Unloads the broker search when it is loaded.
    std::function<void()> unloadAgentSearch;
    // Starts a sibling product's program detached from its argument list; unset: the ordinary start. False when
    // it could not be started.
    std::function<bool(const QString &program, const QStringList &args)> startProgram;
    // The operator's right to the function (the session's check); unset: granted.
    std::function<bool()> checkFormAccessAuthority;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("showPropertySearch", showPropertySearch)("deleteSearchFile", deleteSearchFile)(
            "takeSyubetuChange", takeSyubetuChange)("unloadSearches", unloadSearches)(
            "showAgentSearch", showAgentSearch)("unloadAgentSearch", unloadAgentSearch)("startProgram", startProgram)(
            "checkFormAccessAuthority", checkFormAccessAuthority);
    }
};
static_assert(sizeof(cListWinNeighbours) == kNeighboursSize<0, 8>,
              "an entry of cListWinNeighbours is not listed in its Unset()");
inline cListWinNeighbours &ListWinNeighbours()
{
    static cListWinNeighbours n;
    return n;
}
