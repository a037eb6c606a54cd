#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class Modes : public Fixture
{
};

TEST_F(Modes, SetUpOfEachMode)
{
    Store(7, 0);
    Read(7);
    form.C(S("pbURL(1)")).ToolTip = S("https://example.jp/");

    // Edit mode with a property: a number typed but not loaded goes back to the property's number.
    form.SetText(S("txtBukkenNo"), S("12"));
    cEstModes::SetupEditMode(ctx, 0, -1);
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("7"));
    EXPECT_FALSE(form.C(S("txtBukkenNo")).Enabled);
    EXPECT_TRUE(form.C(S("pbOperator(3)")).Enabled);
    EXPECT_TRUE(form.C(S("pbOperator(4)")).Enabled);
    EXPECT_EQ(form.C(S("pbOperator(4)")).Text, S("   登録"));
    EXPECT_EQ(form.C(S("pbOperator(1)")).BackColor, EstColor::CurrentMode());
    EXPECT_EQ(form.C(S("pbURL(0)")).BackColor, EstColor::Locked());
    EXPECT_EQ(form.C(S("pbURL(1)")).BackColor, EstColor::Yellow());
    EXPECT_TRUE(log.Has(S("SetFocus(cmbSyumoku)")));
    EXPECT_TRUE(log.Has(S("pbSizeButton_Click(0)")));

    // Copy mode with the source shown: delete and copy offered, the key boxes open.
    log.calls.clear();
    cEstModes::SetModeCopy(ctx);
    EXPECT_EQ(form.mEditMode, 3);
    EXPECT_EQ(ctx.mPrevEditMode, 3);
    EXPECT_EQ(form.C(S("pbOperator(4)")).Text, S("ｺﾋﾟｰ作成"));
    EXPECT_TRUE(form.C(S("pbOperator(3)")).Enabled);
    EXPECT_TRUE(form.C(S("txtBukkenNo")).Enabled);
    EXPECT_EQ(form.C(S("txtBukkenNo")).BackColor, EstColor::Open());
    EXPECT_TRUE(log.Has(S("SetFocus(txtBukkenNo)")));
    EXPECT_TRUE(log.Has(S("pbSizeButton_Click(2)")));
    EXPECT_TRUE(log.Has(S("ResetCheckGridUndo")));

    // New mode: cleared, nothing read, the number given on saving.
    cEstModes::SetModeNew(ctx);
    EXPECT_EQ(form.mReadResult, -1);
    EXPECT_TRUE(form.Text(S("txtBukkenNo")).isEmpty());
    EXPECT_FALSE(form.C(S("txtBukkenNo")).Enabled);
    EXPECT_FALSE(form.C(S("pbOperator(3)")).Enabled);
    EXPECT_TRUE(form.C(S("pbOperator(4)")).Enabled);
    EXPECT_EQ(form.ListIndex(S("cobClass")), 0);
    EXPECT_FALSE(form.C(S("cobClass")).Enabled);
    EXPECT_TRUE(log.Has(S("MarkNoBuilding")));
    // The list keeps the height the user gave it.
    EXPECT_FALSE(log.Has(S("pbSizeButton_Click(1)")));

    // Edit mode without a property: the key boxes open for a look-up, the details locked.
    cEstModes::SetModeEdit(ctx);
    EXPECT_TRUE(form.C(S("txtBukkenNo")).Enabled);
    EXPECT_FALSE(form.C(S("txtBukken")).Enabled);
    EXPECT_FALSE(form.C(S("pbOperator(4)")).Enabled);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(Modes, NewAgainWithTypedDataAsks)
{
    cEstModes::SetupEditMode(ctx, -1, -1);
    form.SetText(S("txtBukken"), S("入力中"));
    TestSupport::Script().Expect(S("このまま操作を続行すると変更した情報は失われます。"), Mb::No);
    cEstModes::SetModeNew(ctx);
    EXPECT_EQ(form.Text(S("txtBukken")), S("入力中"));
    TestSupport::Script().Expect(S("このまま操作を続行すると変更した情報は失われます。"), Mb::Yes);
    cEstModes::SetModeNew(ctx);
    EXPECT_TRUE(form.Text(S("txtBukken")).isEmpty());
    EXPECT_EQ(log.Count(S("SetWindowEnabled(0)")), 2);
}

TEST_F(Modes, EditAgainWithChangesAsksNothing)
{
    Store(7, 0);
    Read(7);
    cEstModes::SetupEditMode(ctx, 0, 0);
    form.TypeText(S("txtBukken"), S("変更中"));
    log.calls.clear();
    cEstModes::SetModeEdit(ctx);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(form.Text(S("txtBukken")), S("変更中"));
    EXPECT_TRUE(log.Has(S("pbSizeButton_Click(0)")));
    EXPECT_TRUE(form.C(S("pbOperator(1)")).Enabled);
}

} // namespace
