// The layouts' display order: read in order, and stored all at once or not at all.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cGroupItems.h"
#include "property/mPlanOrder.h"
#include "support/PlanRows.h"
#include "support/TestSupport.h"

#include <sqlite3.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

class PlanOrder : public ::testing::Test
{
protected:
    cDatabase db;

    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        // Stored out of order, with two layouts sharing one display order.
        TestSupport::SetPlans(db, {{3, "1LDK", 3}, {1, "1K", 1}, {2, "1DK", 2}, {4, "2K", 2}});
    }

    QStringList Stored() const { return TestSupport::StoredPlanOrders(db); }

    // The orders the dialog would hand over after the user moved 1LDK to the top.
    static void MoveLdkFirst(cGroupItems &items)
    {
        items.Item(S("3"))->SetOrder(1);
        items.Item(S("1"))->SetOrder(2);
        items.Item(S("2"))->SetOrder(3);
        items.Item(S("4"))->SetOrder(4);
    }
};

TEST_F(PlanOrder, LoadsInDisplayOrderThenByNumber)
{
    cGroupItems items;
    EXPECT_TRUE(mPlanOrder::LoadPlanItems(items));
    QStringList seen;
    for (const auto &item : items.NewEnum())
        seen << QStringLiteral("%1 %2 #%3 o%4").arg(item->Key(), item->Name()).arg(item->Number()).arg(item->Order());
    EXPECT_TRUE(TestSupport::SameList(seen, {S("1 1K #1 o1"), S("2 1DK #2 o2"), S("4 2K #3 o2"), S("3 1LDK #4 o3")}));
    EXPECT_EQ(items.TotalActionCount(), 0);
}

TEST_F(PlanOrder, SavesEveryOrder)
{
    cGroupItems items;
    mPlanOrder::LoadPlanItems(items);
    MoveLdkFirst(items);
    EXPECT_EQ(mPlanOrder::SavePlanOrder(items), 0);
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:2"), S("1DK:3"), S("1LDK:1"), S("2K:4")}));
}

// A write that fails part-way, or a commit that fails, leaves every row as it was and says so.
TEST_F(PlanOrder, FailedSaveLeavesTheTableAsItWas)
{
    sqlite3 *h = MainDb::Acquire()->Handle();
    for (const bool atCommit : {false, true}) {
        SCOPED_TRACE(atCommit ? "commit" : "third row");
        if (atCommit) {
            sqlite3_commit_hook(
                h, [](void *) { return 1; }, nullptr);
        } else {
            // The rows before it are written by then.
            MainDb::Acquire()->ExecRaw(S("CREATE TEMP TRIGGER fail_plan BEFORE UPDATE ON B_間取マスタ "
                                         "WHEN NEW.間取番号=2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                                       cConnection::Access::Write);
        }
        cGroupItems items;
        mPlanOrder::LoadPlanItems(items);
        MoveLdkFirst(items);
        Script().Expect(S("保存失敗"), Mb::OK);
        EXPECT_EQ(mPlanOrder::SavePlanOrder(items), -1);
        sqlite3_commit_hook(h, nullptr, nullptr);
        MainDb::Acquire()->ExecRaw(S("DROP TRIGGER IF EXISTS fail_plan"), cConnection::Access::Write);

        ASSERT_FALSE(Script().History().isEmpty());
        const auto &box = Script().History().last();
        EXPECT_EQ(box.title, S("保存失敗"));
        EXPECT_TRUE(box.text.startsWith(S("ErrNumber："))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(S("\r\nErrDescription："))) << box.text.toStdString();
        EXPECT_EQ(box.style, Mb::OKOnly | Mb::Critical);
        EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:1"), S("1DK:2"), S("1LDK:3"), S("2K:2")}));
    }
}

TEST_F(PlanOrder, ReadErrorIsShownAndKeepsNothing)
{
    db.Execute(S("DROP TABLE B_間取マスタ"));
    Script().Expect(S("取得失敗"), Mb::OK);
    cGroupItems items;
    EXPECT_FALSE(mPlanOrder::LoadPlanItems(items));
    EXPECT_EQ(items.Count(), 0);
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().History().first().style, Mb::OKOnly | Mb::Critical);
}
} // namespace
