// The tables of the windows' neighbours, emptied before every test of a program that links a windows library: a
// test installs the neighbours it needs.
#include "contracts/AdvPrintNeighbours.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DBDelNeighbours.h"
#include "contracts/DocNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "contracts/ListNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "contracts/PictMastNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "support/TestSupport.h"

namespace {
const bool kRegistered = [] {
    TestSupport::AddStateReset([] {
        AdvPrintNeighbours() = {};
        AgentNeighbours() = {};
        DBDelNeighbours() = {};
        DocNeighbours() = {};
        EstNeighbours() = {};
        ListNeighbours() = {};
        ListWinNeighbours() = {};
        PictMastNeighbours() = {};
        TouNeighbours() = {};
    });
    return true;
}();
} // namespace
