// The railway and station grid: its ticks as the search condition, as the saved list and back.
#include "search/SearchFixture.h"
#include "search/cEnsenGrid.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class EnsenGrid : public ::testing::Test
{
protected:
    cEnsenGrid grid;
    void SetUp() override
    {
        SearchTest::FillRailTable();
        grid.Fill(gRailLines);
    }
    // Ticks a cell by its key, through the click.
    void Click(const QString &key)
    {
        for (int r = 0; r < grid.Rows().size(); ++r)
            for (int s = 0; s < 3; ++s)
                if (grid.Rows()[r].cells[s].key == key) {
                    grid.ToggleTick(r, s);
                    return;
                }
        FAIL() << "no cell " << key.toStdString();
    }
};

TEST_F(EnsenGrid, LaysOutLinesAndTheirStationsThreeToARow)
{
    // Line 12: its row, then stations 1-3 and 4; line 15 likewise; line 1 and its one station.
    ASSERT_EQ(grid.Rows().size(), 8);
    EXPECT_EQ(grid.Rows()[0].cells[0].key, S("12"));
    EXPECT_TRUE(grid.Rows()[0].cells[1].key.isEmpty());
    EXPECT_EQ(grid.Rows()[1].cells[2].key, S("12-3"));
    EXPECT_EQ(grid.Rows()[2].cells[0].key, S("12-4"));
    EXPECT_TRUE(grid.Rows()[2].cells[1].key.isEmpty());
    EXPECT_EQ(cEnsenGrid::SafeUBoundB(gRailLines), 2);
    EXPECT_EQ(cEnsenGrid::SafeUBoundA({}), -1);
}

TEST_F(EnsenGrid, ALineAndSingleStationsGiveTheConditionOverAllThreeSlots)
{
    Click(S("12"));
    Click(S("15-3"));
    Click(S("15-4"));
    EXPECT_EQ(grid.BuildEnsenEkiCondition(true),
              S("(沿線番号=12 OR (沿線番号=15 AND 駅番号=3) OR (沿線番号=15 AND 駅番号=4) OR 沿線番号2=12 OR "
                "(沿線番号2=15 AND 駅番号2=3) OR (沿線番号2=15 AND 駅番号2=4) OR 沿線番号3=12 OR (沿線番号3=15 AND "
                "駅番号3=3) OR (沿線番号3=15 AND 駅番号3=4))"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("12,15-3,15-4"));
    // Another tab: neither the condition nor the list.
    EXPECT_TRUE(grid.BuildEnsenEkiCondition(false).isEmpty());
    EXPECT_TRUE(grid.GetEnsenCheckList(false).isEmpty());
}

TEST_F(EnsenGrid, TheLineFollowsItsStations)
{
    Click(S("15"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("15"));
    // Unticking one station unticks the line: the others stand alone.
    Click(S("15-2"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("15-1,15-3,15-4"));
    Click(S("15-2"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("15"));
    // A ticked line 1 does not swallow station 12-4: the prefix test includes the dash.
    grid.ClearEnsenChecks();
    Click(S("1"));
    Click(S("12-4"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("12-4,1"));
}

TEST_F(EnsenGrid, RestoringTicksTheNamedCellsOnly)
{
    grid.RestoreEnsenChecks(S("12,15-3,99-1"));
    EXPECT_EQ(grid.GetEnsenCheckList(true), S("12,15-3"));
    int ticked = 0;
    for (const auto &r : grid.Rows())
        for (const auto &c : r.cells)
            ticked += c.ticked;
    EXPECT_EQ(ticked, 6); // line 12, its four stations and 15-3
    grid.RestoreEnsenChecks({});
    EXPECT_TRUE(grid.GetEnsenCheckList(true).isEmpty());
}

} // namespace
