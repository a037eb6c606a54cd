// The list printing's program-wide state, put back before every test of a program that links the lists library.
#include "lists/ListServices.h"
#include "lists/cListWorkTables.h"
#include "lists/mListQueries.h"
#include "support/TestSupport.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        gAgentListQuery = {};
        gAgentListParams = {};
        gMastSortParams = {};
        gListReportContext = {};
        cListWorkTables::NukitoriRowHook() = nullptr;
    });
    return true;
}();
} // namespace
