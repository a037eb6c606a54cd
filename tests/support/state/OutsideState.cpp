// The outside-program area's program-wide state, put back before every test of a program that links it.
#include "outside/ShellHandlers.h"
#include "support/TestSupport.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] { ShellHandlers::SetPropertiesViewer(nullptr); });
    return true;
}();
} // namespace
