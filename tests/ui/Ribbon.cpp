#include "ui/cRibbon.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// A handler that refuses presses, as a publication rule does.
struct Refuser
{
    int calls = 0;
    void operator()(bool &value)
    {
        ++calls;
        value = false;
    }
};
} // namespace

TEST(RibbonClick, StateSetByCodeRunsTheClickHandlingOnce)
{
    cRibbon r;
    int clicks = 0;
    bool seen = false;
    QObject::connect(&r, &cRibbon::Click, [&](bool &v) {
        ++clicks;
        seen = v;
    });
    r.SetValue(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(r.Value());
    r.SetValue(true); // unchanged: no click
    EXPECT_EQ(clicks, 1);
    r.SetValueQuiet(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(r.Value());
}

TEST(RibbonClick, HandlerMayTakeTheChangeBackForCodeAndUser)
{
    cRibbon r;
    Refuser refuse;
    QObject::connect(&r, &cRibbon::Click, [&](bool &v) { refuse(v); });
    r.SetValue(true);
    EXPECT_FALSE(r.Value());
    r.click(); // the user's press
    EXPECT_FALSE(r.Value());
    EXPECT_EQ(refuse.calls, 2);
}
