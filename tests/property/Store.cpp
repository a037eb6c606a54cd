#include "core/TvError.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstStore.h"
#include "property/support/EstFixture.h"
#include "support/OtherComputer.h"

#include <functional>

using namespace EstTest;

namespace {

class EstStore : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Shown();
    }
    // Property 3 alone stored, and shown in edit mode.
    void Shown()
    {
        for (const char *table : {"B_物件", "B_物件接道", "諸費用マスタ"})
            db.Execute(S("DELETE FROM %1").arg(S(table)));
        Store(3, 1);
        Read(3);
        cEstModes::SetupEditMode(ctx, 0, 0);
        session.allowed = true;
        log.calls.clear();
    }
};

// A read hands back what it found and the row, and the form is filled only once the statement is closed: another
// computer saves meanwhile without waiting for this one, even when a second property shares the code and a
// statement still open would hold its read lock.
TEST_F(EstStore, LoadHandsBackTheRowAndFillsNothingWhileItsStatementIsOpen)
{
    Store(4, 1);
    db.Execute(S("UPDATE B_物件 SET 物件コード='C3' WHERE 物件番号=4"));
    MainDb::SetBusyTimeoutMs(50);
    cDatabase other = TestSupport::OtherComputer();
    bool otherSaved = false;
    ctx.Database_Read = [&](const RecordFields::cStoredRow &row) {
        Err::Catch(
            [&] {
                other.Execute(S("UPDATE B_物件 SET 物件名='他社' WHERE 物件番号=3"));
                otherSaved = true;
            },
            [](const TvError &) {});
        return int(cEstRecord(form).Database_Read(row));
    };
    const cEstStore::Loaded loaded = cEstStore::Load(ctx, S("物件コード"), S("C3"));
    ASSERT_EQ(loaded.found, Store::Found::Yes);
    EXPECT_EQ(loaded.record.kind, 1);
    EXPECT_EQ(loaded.record.row.Text(S("物件名")), S("本町ハイツ"));
    EXPECT_EQ(cEstStore::Load(ctx, 5).found, Store::Found::No);

    ASSERT_TRUE(cEstLoad::Show(ctx, loaded));
    EXPECT_TRUE(otherSaved);
    EXPECT_EQ(form.mReadResult, 0);
    EXPECT_EQ(form.Text(S("txtBukken")), S("本町ハイツ")); // the row as the store read it
}

// The store's save and delete answer how the command ended, and what is stored follows.
TEST_F(EstStore, SaveAndDeleteAnswerHowTheCommandEnded)
{
    struct Case
    {
        const char *name;
        std::function<void()> before; // what the operator or another computer did first
        const char *message;          // the box the command shows, answered OK or Yes; none when null
        bool yes;
        Store::Saved saved;
        Store::Deleted deleted;
        qint64 rowsAfterDelete;
    };
    const Case cases[] = {
        {"stored", [] {}, nullptr, true, Store::Saved::Done, Store::Deleted::Done, 0},
        {"no right", [this] { session.allowed = false; }, "権限がありません。", false, Store::Saved::Refused,
         Store::Deleted::Refused, 1},
        {"no number", [this] { form.SetText(S("txtBukkenNo"), QString()); }, "物件番号が未設定です！！", false,
         Store::Saved::Refused, Store::Deleted::Refused, 1},
        {"deleted elsewhere", [this] { db.Execute(S("UPDATE B_物件 SET 物件番号=30 WHERE 物件番号=3")); },
         "物件番号が違います！！", true, Store::Saved::Refused, Store::Deleted::No, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown();
        c.before();
        if (c.message)
            TestSupport::Script().Expect(S(c.message), Mb::OK);
        EXPECT_EQ(cEstStore::Save(ctx), c.saved);

        Shown();
        c.before();
        if (c.yes)
            TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
        if (c.message)
            TestSupport::Script().Expect(S(c.message), Mb::OK);
        EXPECT_EQ(cEstStore::Delete(ctx), c.deleted);
        EXPECT_EQ(Count("B_物件", "物件番号=3"), c.rowsAfterDelete);
    }
    Shown();

    // The operator's No, and a failed write rolled back.
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::No);
    EXPECT_EQ(cEstStore::Delete(ctx), Store::Deleted::Refused);
    db.Execute(S("CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON main.B_物件 BEGIN SELECT RAISE(ABORT, 'locked'); "
                 "END"));
    TestSupport::Script().Expect(S("選択された物件情報を削除します。"), Mb::Yes);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(cEstStore::Delete(ctx), Store::Deleted::Failed);
    EXPECT_EQ(Count("B_物件", "物件番号=3"), 1);
}
} // namespace
