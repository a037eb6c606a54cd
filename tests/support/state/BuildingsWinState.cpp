// The building window's program-wide state, put back before every test of the building-window test program.
#include "buildings/windows/fTouMast.h"
#include "search/cSrchCall.h"
#include "support/TestSupport.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        if (fTouMast *w = cSingleWindow<fTouMast>::Existing())
            delete w;
        gTouListQuery = TouListQuery{};
        gTouSortSettings = {};
    });
    return true;
}();
} // namespace
