/*
 * Drives the look-up boxes of the property form by calling their key handlers with key code 13 and
 * checks what reaches the form. The fixture leaves the form in edit mode with no property loaded,
 * so each test stores its rows first, then types into a box and sends the key. Message boxes are
 * queued in the script before the key goes out. Afterwards the form fields, the read result and
 * the call log are compared.
 */
#include "core/SysFile.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class Load : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // Edit mode without a property: the number box is open for a look-up.
        form.mEditMode = 2;
        cEstModes::SetupEditMode(ctx, 0, 0);
        // Drops what set-up logged, so Has and Count see just the calls the test causes.
        log.calls.clear();
    }
    void TearDown() override
    {
        // A global outlives the fixture. TearDown runs even after a failed ASSERT, so the 1 set by
        // the code box test cannot reach the next one.
        gBCodeMode = 0;
        Fixture::TearDown();
    }
    void Type(const char *box, const char *text) { form.SetText(S(box), S(text)); }
};

TEST_F(Load, NumberWithLeadingZerosLoadsThePropertyOfItsKind)
{
    Store(7, 1);
    // Without this the closed box checked after the load would prove nothing.
    ASSERT_TRUE(form.C(S("txtBukkenNo")).Enabled);
    Type("txtBukkenNo", "007");
    cEstLoad::txtBukkenNo_KeyDown(ctx, 13);
    EXPECT_EQ(form.mReadResult, 0);
    EXPECT_EQ(form.mSyubetu, 1);
    EXPECT_EQ(form.ListIndex(S("cmbSyubetu")), 1);
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("7"));
    EXPECT_EQ(form.Text(S("txtBukken")), S("本町ハイツ"));
    EXPECT_EQ(form.mEditMode, 2);
    EXPECT_FALSE(form.C(S("txtBukkenNo")).Enabled); // set up again for the loaded property
    EXPECT_TRUE(log.Has(S("ApplySyubetu(-1)")));
    EXPECT_TRUE(log.Has(S("FindListRow(7,-1)")));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(Load, RefusedLookUps)
{
    Store(7, 0);
    Store(9, 0);
    // Store writes a valid row first; the update then spoils the kind alone, so the number is
    // found and the kind check is what refuses it.
    db.Execute(S("UPDATE B_物件 SET 種別=5 WHERE 物件番号=9"));
    Store(10, 0);
    db.Execute(S("UPDATE B_物件 SET 種別=1.5 WHERE 物件番号=10")); // no kind: the same rule as a one-property window
    struct Case
    {
        const char *number, *message, *title;
    };
    const Case cases[] = {{"8", "物件番号が違います！！", "物件情報読込み"},
                          {"", "物件番号を入力してください！！", "物件情報読込み"},
                          {"9", "「種別」データが異常です！！", "物件データチェック"},
                          {"10", "「種別」データが異常です！！", "物件データチェック"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        Type("txtBukkenNo", c.number);
        // Filled so that the empty box checked below shows the refusal cleared it.
        Type("txtBukkenCode", "x");
        TestSupport::Script().Expect(S(c.message), Mb::OK);
        cEstLoad::txtBukkenNo_KeyDown(ctx, 13);
        const auto &seen = TestSupport::Script().History().last();
        EXPECT_EQ(seen.text, S(c.message));
        EXPECT_EQ(seen.title, S(c.title));
        EXPECT_EQ(seen.style, Mb::Critical);
        EXPECT_TRUE(form.Text(S("txtBukkenNo")).isEmpty());
        EXPECT_TRUE(form.Text(S("txtBukkenCode")).isEmpty());
        EXPECT_EQ(form.mReadResult, -1);
    }
    // The log is not cleared between the cases, so exactly one of the four refusals refreshes.
    EXPECT_EQ(log.Count(S("popMenu_Refresh_Click")), 1);
    // Neither 5 nor 1.5 stays behind as the form's kind.
    EXPECT_EQ(form.mSyubetu, 0);
}

TEST_F(Load, CodeBoxLoadsOnlyWithTheCodeSetting)
{
    Store(7, 0);
    Type("txtBukkenCode", "C7");
    cEstLoad::txtBukkenCode_KeyDown(ctx, 13);
    EXPECT_TRUE(log.Has(S("EnterFocus(txtBukkenCode)")));
    EXPECT_EQ(form.mReadResult, -1);

    gBCodeMode = 1;
    // The text is not typed again: the first press left C7 in the box, and just the setting
    // differs.
    cEstLoad::txtBukkenCode_KeyDown(ctx, 13);
    EXPECT_EQ(form.mReadResult, 0);
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("7"));

    // With a property loaded the number box is closed: Enter moves on.
    log.calls.clear();
    cEstLoad::txtBukkenCode_KeyDown(ctx, 13);
    EXPECT_TRUE(log.Has(S("EnterFocus(txtBukkenCode)")));
}

} // namespace
