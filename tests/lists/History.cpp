// The title history of the printed lists.
#include "lists/report/cHistory.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Gives the whole table as one text in ID order, so that two calls can be compared to show that
// nothing changed.
QString Rows()
{
    cDatabase db(MainDb::Acquire());
    QStringList rows;
    for (cRecordset rs = db.OpenRecordset(S("SELECT 切替フラグ, 履歴, 使用頻度 FROM 履歴マスタ ORDER BY ID"));
         !rs.Eof(); rs.MoveNext())
        rows << rs.Text(S("切替フラグ")) + u':' + rs.Text(S("履歴")) + u':' + rs.Text(S("使用頻度"));
    return rows.join(u' ');
}
} // namespace

TEST(TitleHistory, CountsListsAndDeletesWithinItsKind)
{
    cHistory h;
    ASSERT_TRUE(h.DataBaseOpen());
    EXPECT_TRUE(h.SetHistory(1).isEmpty());
    const QString apostrophe = S("O'Neil様 物件");
    // The last argument is the action: 1 counts a title up or adds it, 2 deletes it. This leaves 夏
    // and the apostrophe title at 2 and 春 at 1.
    for (const QString &t : {S("春"), S("夏"), apostrophe, S("夏"), apostrophe})
        h.UseCountUp(t, 1, 1);
    // The same title under kind 4 is a row of its own and survives the deletion under kind 1
    // below.
    h.UseCountUp(apostrophe, 4, 1);
    h.UseCountUp(S("秋"), 1, 1);
    // Equal counts keep the order the titles were added in.
    EXPECT_EQ(h.SetHistory(1), (QStringList{S("夏"), apostrophe, S("春"), S("秋")}));
    h.UseCountUp(apostrophe, 1, 2);
    EXPECT_EQ(h.SetHistory(1), (QStringList{S("夏"), S("春"), S("秋")}));
    EXPECT_EQ(h.SetHistory(4), QStringList{apostrophe});
    // Deleting a title that has no row changes nothing.
    const QString before = Rows();
    h.UseCountUp(S("冬"), 1, 2);
    EXPECT_EQ(Rows(), before);
}

TEST(TitleHistory, OpeningAndAFailedWrite)
{
    cHistory none;
    none.SetDatabasePath({});
    EXPECT_FALSE(none.DataBaseOpen());
    // Not open: nothing is listed or written.
    none.UseCountUp(S("春"), 1, 1);
    EXPECT_TRUE(none.SetHistory(1).isEmpty());
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());

    cHistory missing;
    missing.SetDatabasePath(gAppPath + S("B_db/ない.db"));
    // The expected message has to be registered before the call that shows it.
    TestSupport::Script().Expect(S("データベースOpenエラー"), Mb::OK);
    EXPECT_FALSE(missing.DataBaseOpen());
    EXPECT_EQ(TestSupport::Script().Texts(), QStringList{S("データベースにアクセスできませんでした。")});

    cHistory h;
    ASSERT_TRUE(h.DataBaseOpen());
    h.UseCountUp(S("春"), 1, 1);
    const QString before = Rows();
    cHistory::WriteHook() = [] { throw TvError(3000, S("書込失敗")); };
    // 春 already has a row and 夏 has none, so both counting up and adding are made to fail, and
    // neither may leave a trace.
    EXPECT_THROW(h.UseCountUp(S("春"), 1, 1), TvError);
    EXPECT_THROW(h.UseCountUp(S("夏"), 1, 1), TvError);
    // The hook is shared by all cHistory objects and would make later writes fail as well.
    cHistory::WriteHook() = nullptr;
    EXPECT_EQ(Rows(), before);
}
