// The user-interface area's program-wide state, put back before every test of a program that links it.
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"
#include "ui/dMsgBoxEx.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] { SysLib::SetPostalSearch(nullptr); });
    TestSupport::AddStateReset([] { dMsgBoxEx::SetRunner({}); });
    return true;
}();
} // namespace
