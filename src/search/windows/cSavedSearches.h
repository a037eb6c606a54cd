#pragma once
#include "contracts/EstNeighbours.h"
#include "search/cFindList.h"

#include <functional>

// The saved searches of the property master's quick find: the saved-conditions window in choose mode, and the
// chosen search's SELECT rebuilt from its condition profile.
class cSavedSearches : public IEstSavedSearches
{
public:
    QString ChooseSavedSearch(const QString &conditionsFile) override;
    // The choice itself; the default shows the window modally. Replaced by the tests.
    std::function<void(cFindList &)> Choose;
};
