/*
 * Runs the delete command on stored properties and checks the database, the prompts, the log of
 * outside calls and the form afterwards. One test follows a deletion to its end; the other goes
 * through the ways it can stop and shows that the data stays. Session rights, the password state
 * and the scripted answers decide how far the command gets, so each must be set before
 * DeleteCommand is called.
 */
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class Delete : public Fixture
{
protected:
    // Gives the property rows in the tables that Rows counts, so a table forgotten by the deletion
    // shows up. Building 5 starts with 棟情報更新 at 0 so that a change to 1 can be seen. The building
    // number is fixed, so a test calls this once.
    void StoreWithEverything(qint32 no)
    {
        Store(no, 0);
        db.Execute(S("UPDATE B_物件 SET 沿線番号=10, 駅番号=200, 駅名='b0', 特選コード='101' WHERE 物件番号=?"), {no});
        db.Execute(S("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 0, '2026/01/01')"), {no});
        db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (?, 35, 139)"), {no});
        db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額) VALUES (?, 2, 1000)"), {no});
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 0)"), {no});
        db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (5, ?)"), {no});
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (5, 0)"));
    }
    // Counts cannot be negative, so a sum of 0 proves that each of the eight tables is empty for
    // this property. Two of them name the key differently, 物件ID and 物件No.
    qint64 Rows(qint32 no)
    {
        return Count("B_物件", "物件番号=?", {no}) + Count("B_物件接道", "物件番号=?", {no}) +
               Count("諸費用マスタ", "物件番号=?", {no}) + Count("物件分類変更履歴", "物件番号=?", {no}) +
               Count("緯度経度マスタ", "物件ID=?", {no}) + Count("価格履歴マスタ", "物件No=?", {no}) +
               Count("画像マスタ", "物件番号=?", {no}) + Count("棟物件", "物件番号=?", {no});
    }
};

TEST_F(Delete, RemovesEveryRowLeavesTheHistoriesAndANewForm)
{
    StoreWithEverything(3);
    // Property 4 is the neighbour that must survive with its four expense rows.
    Store(4, 0);
    Read(3);
    cEstModes::SetupEditMode(ctx, 0, 0);
    // Calls made while the edit mode was set up must not count as calls of the deletion.
    log.calls.clear();
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::Done);

    EXPECT_EQ(TestSupport::Script().History().first().style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(TestSupport::Script().History().first().title, S("物件情報削除"));
    EXPECT_EQ(Rows(3), 0);
    EXPECT_EQ(Count("B_物件", "物件番号=4"), 1);
    EXPECT_EQ(Count("諸費用マスタ", "物件番号=4"), 4);
    EXPECT_EQ(Count("削除履歴マスタ",
                    "物件番号=3 AND 沿線番号=10 AND 駅番号=200 AND 駅名='b0' AND 特選コード='101' AND "
                    "種別=0 AND 削除日='2026/03/04'"),
              1);
    EXPECT_EQ(Count("物件削除履歴", "物件番号=3 AND 削除日='2026/03/04 09:05:07'"), 1);
    // The building outlives its property but is marked as changed.
    EXPECT_EQ(Count("棟マスタ", "棟番号=5 AND 棟情報更新=1"), 1);
    EXPECT_EQ(LogRows(), QStringList{S("削除|物件マスタ|物件No-3")});
    for (const char *call : {"Delete(3,-1,0)", "DeleteDocumentFolder(3)", "MarkNoBuilding"})
        EXPECT_TRUE(log.Has(S(call))) << call;
    // The list is read again at its place once the form is ready for a new property.
    EXPECT_TRUE(log.Has(S("ReloadList(0,)")));
    // Mode 1 is a new property, while a stopped deletion stays in mode 2.
    EXPECT_EQ(form.mEditMode, 1);
    EXPECT_EQ(form.mReadResult, -1);
    EXPECT_TRUE(form.Text(S("txtBukkenNo")).isEmpty());
}

TEST_F(Delete, StopsWithoutDeleting)
{
    StoreWithEverything(3);
    Read(3);
    const qint64 before = Rows(3);

    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::No);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::Refused);

    // With mDeletePassword at 0 the command asks for the password after the confirmation, and the
    // fixture's answer of 0 refuses it.
    ctx.mDeletePassword = 0;
    session.password = 0;
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::Refused);
    EXPECT_TRUE(log.Has(S("ShowPasswordInput(0)")));

    // The right to delete is checked before the confirmation, so only the refusal is scripted
    // here. With mDeletePassword at 1 the later deletions get past the password.
    ctx.mDeletePassword = 1;
    session.allowed = false;
    TestSupport::Script().Expect(S("削除する権限がありません。"), Mb::OK);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::Refused);
    session.allowed = true;

    // A failure inside the transaction rolls it all back.
    db.Execute(S("CREATE TEMP TRIGGER fail_history BEFORE INSERT ON main.物件削除履歴 BEGIN SELECT RAISE(ABORT, "
                 "'locked'); END"));
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::Failed);
    // The trigger strikes at 物件削除履歴, yet the other history is empty too: both rows stand or fall
    // together.
    EXPECT_EQ(Count("削除履歴マスタ"), 0);

    // Already deleted on another computer.
    db.Execute(S("DROP TRIGGER temp.fail_history"));
    // Renumbering the main row makes property 3 vanish while its side rows stay. It is put back
    // below, since Rows is compared with the count taken at the start.
    db.Execute(S("UPDATE B_物件 SET 物件番号=30 WHERE 物件番号=3"));
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
    TestSupport::Script().Expect(S("物件番号が違います！！"), Mb::OK);
    EXPECT_EQ(DeleteCommand(), Store::Deleted::No);
    db.Execute(S("UPDATE B_物件 SET 物件番号=3 WHERE 物件番号=30"));

    EXPECT_EQ(Rows(3), before);
    EXPECT_EQ(form.mEditMode, 2);
    EXPECT_FALSE(log.Has(S("Delete(")));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

} // namespace
