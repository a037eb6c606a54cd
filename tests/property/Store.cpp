#include "core/TvError.h"
#include "property/cEstLoad.h"
#include "property/cEstModes.h"
#include "property/cEstStore.h"
#include "property/support/EstFixture.h"
#include "support/OtherComputer.h"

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

// The store's save and delete take the record and answer how they ended, and what is stored follows. The store
// shows only the boxes of a failed write: a row gone or saved elsewhere is the window's to tell.
TEST_F(EstStore, SaveAndDeleteAnswerHowTheCommandEnded)
{
    struct Case
    {
        const char *name;
        QStringList before; // what another computer or the disk did since the read
        const char *box;    // the store's box, answered OK; none when null
        Store::Saved saved;
        Store::Deleted deleted;
        qint64 rowsAfterDelete;
    };
    const Case cases[] = {
        {"stored", {}, nullptr, Store::Saved::Done, Store::Deleted::Done, 0},
        {"deleted elsewhere",
         {S("UPDATE B_物件 SET 物件番号=30 WHERE 物件番号=3")},
         nullptr,
         Store::Saved::No,
         Store::Deleted::No,
         0},
        {"saved elsewhere",
         {S("UPDATE B_物件 SET 物件名='他社' WHERE 物件番号=3")},
         nullptr,
         Store::Saved::Changed,
         Store::Deleted::Done,
         0},
        {"a write fails",
         {S("CREATE TEMP TRIGGER fail_update BEFORE UPDATE ON main.B_物件 BEGIN SELECT RAISE(ABORT, 'locked'); END"),
          S("CREATE TEMP TRIGGER fail_delete BEFORE DELETE ON main.B_物件 BEGIN SELECT RAISE(ABORT, 'locked'); END")},
         "エラー番号：",
         Store::Saved::Failed,
         Store::Deleted::Failed,
         1},
    };
    auto before = [this](const Case &c) {
        for (const QString &sql : c.before)
            db.Execute(sql);
        if (c.box)
            TestSupport::Script().Expect(S(c.box), Mb::OK);
    };
    auto after = [this] {
        db.Execute(S("DROP TRIGGER IF EXISTS temp.fail_update"));
        db.Execute(S("DROP TRIGGER IF EXISTS temp.fail_delete"));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shown();
        form.SetText(S("txtBukken"), S("本町ハイツ改"));
        before(c);
        const cEstStore::Outcome saved = cEstStore::Save(record, form, {}, &images);
        after();
        EXPECT_EQ(saved.saved, c.saved);
        EXPECT_EQ(saved.number, 3);
        EXPECT_EQ(Count("B_物件", "物件名='本町ハイツ改'"), c.saved == Store::Saved::Done ? 1 : 0);

        Shown();
        before(c);
        EXPECT_EQ(cEstStore::Delete(3, cEstStore::ImagesOf(form), &images, &editors), c.deleted);
        after();
        EXPECT_EQ(Count("B_物件", "物件番号=3"), c.rowsAfterDelete);
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty()) << TestSupport::Script().Texts().join(u'|').toStdString();
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // A new property under the number the store took; none to take: nothing written.
    Shown();
    NewForm(0);
    form.SetText(S("txtBukken"), S("新築"));
    const cEstStore::Outcome added = cEstStore::Save(record, form, {}, &images);
    EXPECT_EQ(added.saved, Store::Saved::Done);
    EXPECT_EQ(Count("B_物件", "物件名='新築' AND 物件番号=?", {added.number}), 1);
    db.Execute(S("DELETE FROM 共通定義マスタ"));
    TestSupport::Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
    EXPECT_EQ(cEstStore::Save(record, form, {}, &images).saved, Store::Saved::Refused);
    EXPECT_EQ(Count("B_物件"), 2);
}
} // namespace
