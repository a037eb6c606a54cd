// The program's start-up wiring sets every entry of every neighbours table: a window never finds a neighbour
// missing in the running program.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "contracts/AdvPrintNeighbours.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DocNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "contracts/ListNeighbours.h"
#include "contracts/ListWinNeighbours.h"
#include "contracts/PictMastNeighbours.h"
#include "contracts/TouNeighbours.h"
#include "ui/SysLibForms.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct WiredTable
{
    const char *name;
    // The table's entries still unset, as the program's table holds them now.
    std::function<cUnsetEntries()> programs;
    // The same for a table of that kind as constructed, before any wiring.
    std::function<cUnsetEntries()> fresh;
};

template <typename Table> cUnsetEntries unsetOf(const Table &table)
{
    cUnsetEntries unset;
    table.Unset(unset);
    return unset;
}

template <typename Table> WiredTable wired(const char *name, Table &(*program)())
{
    return {name, [program] { return unsetOf(program()); }, [] { return unsetOf(Table{}); }};
}

const WiredTable kTables[] = {
    wired("EstNeighbours", &EstNeighbours),   wired("AgentNeighbours", &AgentNeighbours),
    wired("TouNeighbours", &TouNeighbours),   wired("PictMastNeighbours", &PictMastNeighbours),
    wired("DocNeighbours", &DocNeighbours),   wired("AdvPrintNeighbours", &AdvPrintNeighbours),
    wired("ListNeighbours", &ListNeighbours), wired("ListWinNeighbours", &ListWinNeighbours),
};

class FeatureWiring : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const QString &command : MainMenuWindows::Commands())
            MainMenuWindows::Unregister(command);
        SysLib::SetPostalSearch(nullptr);
    }
};

TEST_F(FeatureWiring, TheStartUpWiringSetsEveryEntryOfEveryTable)
{
    mFeatureWindows::Register();
    for (const WiredTable &t : kTables) {
        const cUnsetEntries unset = t.programs();
        EXPECT_TRUE(unset.Names().isEmpty())
            << t.name << " leaves unset: " << unset.Names().join(QStringLiteral(", ")).toStdString();
    }
}

TEST(FeatureWiringCheck, ATableAsConstructedReportsEveryEntryItListsAsUnset)
{
    for (const WiredTable &t : kTables) {
        const cUnsetEntries unset = t.fresh();
        EXPECT_GT(unset.Listed(), 0) << t.name;
        EXPECT_EQ(unset.Listed(), unset.Names().size()) << t.name << " sees set: an entry no check would notice";
    }
}

} // namespace
