// The user-interface area's program-wide state, put back before every test of a program that links it.
#include "support/TestSupport.h"
#include "ui/AccessibleNames.h"
#include "ui/BoxEntry.h"
#include "ui/SingleLineGuard.h"
#include "ui/SysLibForms.h"
#include "ui/dMsgBoxEx.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] { SysLib::SetPostalSearch(nullptr); });
    TestSupport::AddStateReset([] { dMsgBoxEx::SetRunner({}); });
    // The boxes of every window test are guarded as the program's start-up guards them.
    TestSupport::AddStateReset([] { SingleLineGuard::Install(); });
    TestSupport::AddStateReset([] { BoxEntry::Install(); });
    TestSupport::AddStateReset([] { AccessibleNames::WatchButtons(); });
    return true;
}();
} // namespace
