#include "property/cEstMapCopy.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class MapCopy : public Fixture
{
};

// The source's map position goes to the copy as the setting and the answer decide; an existing row of the copy is
// overwritten, never doubled.
TEST_F(MapCopy, SettingAndAnswerDecide)
{
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開, 会員公開) "
                 "VALUES (9, 2, '駅前', NULL, 35.25, 139.5, -1, 0)"));
    struct Case
    {
        qint32 source, target, setting;
        int answer; // 0: no question expected
        bool copied;
    };
    const Case cases[] = {
        {8, 20, 0, 0, false},      // no source row: nothing asked, nothing copied
        {9, 21, 0, Mb::No, false}, // asked, declined
        {9, 22, 0, Mb::Yes, true}, // asked, accepted
        {9, 23, 1, 0, true},       // the setting copies without a question
        {9, 23, 1, 0, true},       // again onto the copy's own row
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const qsizetype asked = TestSupport::Script().History().size();
        ctx.mGoogleMapCopy = c.setting;
        if (c.answer)
            TestSupport::Script().Expect(S("緯度経度情報もコピーしますか？"), c.answer);
        cEstMapCopy::CopyMapPosition(ctx, c.source, c.target);
        EXPECT_EQ(TestSupport::Script().History().size() - asked, c.answer ? 1 : 0);
        EXPECT_EQ(Count("緯度経度マスタ", "物件ID=?", {c.target}), c.copied ? 1 : 0);
        if (c.copied) {
            EXPECT_EQ(Count("緯度経度マスタ",
                            "物件ID=? AND 分類ID=2 AND 名称='駅前' AND コメント='' AND 緯度=35.25 "
                            "AND 経度=139.5 AND GoogleMap公開<>0 AND 会員公開=0",
                            {c.target}),
                      1);
        }
    }
    const auto &first = TestSupport::Script().History().first();
    EXPECT_EQ(first.title, S("緯度経度情報の登録"));
    EXPECT_EQ(first.style, Mb::YesNo | Mb::Question | Mb::DefaultButton1);
}

} // namespace
