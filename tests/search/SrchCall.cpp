// The close of the search window handing its result back to each kind of caller.
#include "data/cSQLStringX.h"
#include "search/cSrchCall.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Plays the calling form for Close: the callbacks that act on a caller are written to calls as
// text lines, so one list comparison covers which calls came and with what values. FormName just
// answers with name and leaves no line.
struct RecordingCaller : ISrchCaller
{
    // The building and buyer-side tests overwrite this before Close, which can ask for it through
    // FormName.
    QString name = S("fDBDel");
    QStringList calls;
    QString FormName() const override { return name; }
    void DBQuery_Search(const QString &, bool layout) override
    {
        // The condition text passed as first argument is dropped, so these tests check that a list
        // was requested and with which layout flag, not what was searched for.
        calls << S("DBQuery_Search(%1)").arg(layout ? S("True") : S("False"));
    }
    void DBQuery_Change(int cls) override { calls << S("DBQuery_Change(%1)").arg(cls); }
    void SetAgentZisya(int value) override { calls << S("AgentZisya=%1").arg(value); }
    void AppendBukken(const QList<qint32> &numbers) override
    {
        QStringList n;
        // Keeps the order received: {2, 5} becomes "AppendBukken(2,5)".
        for (qint32 v : numbers)
            n << QString::number(v);
        calls << S("AppendBukken(%1)").arg(n.join(u','));
    }
    void ShowCaller() override { calls << S("Show"); }
};

cSQLStringX querySet(int sourceIndex)
{
    cSQLStringX q;
    q.SetSyubetu(0);
    q.SetSourceIndex(sourceIndex);
    q.SetItems(S("物件番号"));
    // Comes last because the text is asked of the same object, after its source index and sort are
    // in place.
    q.SetQuery(q.SourceQuery(S("lst0")));
    return q;
}

TEST(SrchClose, OwnerModeListsThenChangesToTheClassOfTheQuery)
{
    // Source index and expected class. Index 0 gives class 0, which alone could not show a
    // conversion; 3 giving 1 and 5 giving 2 prove that the raw index is not passed on.
    for (const auto &[code, cls] : {std::pair{0, 0}, {3, 1}, {5, 2}}) {
        RecordingCaller caller;
        cSQLStringX q = querySet(code);
        cSrchCall call;
        call.CallType = 2;
        EXPECT_EQ(call.Close(&caller, q, {}, {}), cSrchCall::Unload);
        EXPECT_TRUE(TestSupport::SameList(caller.calls,
                                          {S("DBQuery_Search(True)"), S("DBQuery_Change(%1)").arg(cls), S("Show")}))
            << code;
    }
}

TEST(SrchClose, BuildingModeAppendsTheTickedPropertiesAndHandsItsSortOver)
{
    RecordingCaller caller;
    caller.name = S("fTouMast");
    cSQLStringX q = querySet(0);
    q.SetOrder(S("DESC"));
    cSrchCall call;
    call.CallType = 1;
    call.TouMode = true;
    // This kind, not the query's own kind 0 from querySet, picks the slot of gTouSortSettings
    // checked below.
    call.Syubetu = 2;
    EXPECT_EQ(call.Close(&caller, q, {2, 5}, {}), cSrchCall::Hide);
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("AppendBukken(2,5)"), S("Show")}));
    // Close clears the mode, so the same cSrchCall has to be given TouMode again before another
    // building call.
    EXPECT_FALSE(call.TouMode);
    EXPECT_EQ(gTouSortSettings[2].Items, S("物件番号"));
    EXPECT_EQ(gTouSortSettings[2].Order, S("DESC"));
}

TEST(SrchClose, TheBuyerSideBrokerGetsItsOwnCompanyFlagBeforeTheList)
{
    RecordingCaller caller;
    caller.name = S("fAgentMastEx");
    cSQLStringX q = querySet(0);
    cSrchCall call;
    call.CallType = 1;
    call.AgentType = 2;
    call.OwnCompany = 1;
    EXPECT_EQ(call.Close(&caller, q, {}, {}), cSrchCall::Hide);
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("AgentZisya=1"), S("DBQuery_Search(False)"), S("Show")}));

    // A listing broker or an owner gets its list only.
    RecordingCaller owner;
    // OwnCompany is still 1 here, so the missing AgentZisya line does not come from a cleared
    // flag.
    call.AgentType = 3;
    call.Close(&owner, q, {}, {});
    EXPECT_TRUE(TestSupport::SameList(owner.calls, {S("DBQuery_Search(False)"), S("Show")}));
}

TEST(SrchClose, TheMenuSearchStaysOpenWithoutThePassword)
{
    RecordingCaller menu;
    cSQLStringX q = querySet(0);
    cSrchCall call;
    call.CallType = 0;
    // A refused password must leave the caller untouched, so even Show may not run before the
    // check.
    EXPECT_EQ(call.Close(&menu, q, {}, [] { return false; }), cSrchCall::StayOpen);
    EXPECT_TRUE(menu.calls.isEmpty());
    // The same call object works again after the refusal, and the menu gets Show without a list
    // request.
    EXPECT_EQ(call.Close(&menu, q, {}, [] { return true; }), cSrchCall::Unload);
    EXPECT_TRUE(TestSupport::SameList(menu.calls, {S("Show")}));
    // A caller that has gone is not called back.
    call.CallType = 2;
    EXPECT_EQ(call.Close(nullptr, q, {}, {}), cSrchCall::Unload);
}

} // namespace
