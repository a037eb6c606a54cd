#include "property/cEstModified.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class EstCtrlKey : public Fixture
{
};

// The window hands in its keyboard: with Ctrl held, the modified check shows the first difference it found;
// without the hook (or with Ctrl up) it asks nothing.
TEST_F(EstCtrlKey, HeldKeyShowsTheFirstDifference)
{
    Store(5, 0);
    Read(5);
    form.SetText(S("txtKakaku"), S("2000"));

    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
    bool held = false;
    ctx.IsCtrlKeyDown = [&held] { return held; };
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    held = true;
    TestSupport::Script().Expect(S("物件番号=5\r\n項目=価格\r\n参照値(4)=1980\r\n変更値(4)=2000"), Mb::OK);
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

} // namespace
