// The search area's program-wide state, put back before every test of a program that links the search library.
#include "search/cSrchCall.h"
#include "support/TestSupport.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] { gTouSortSettings = {}; });
    return true;
}();
} // namespace
