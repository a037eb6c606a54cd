// A save of a property that another computer saved after this window read it: the other computer's save stands,
// the user is told, and nothing of the window's older copy is written.
#include "data/cRowStamp.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"
#include "support/OtherComputer.h"

using namespace EstTest;

namespace {

const QString kChanged = cRowStamp::ChangedText(S("この物件"), S("登録"), S("物件を読み込み直して"));

class RegisterElsewhere : public Fixture
{
protected:
    cDatabase other;

    void SetUp() override
    {
        Fixture::SetUp();
        other = TestSupport::OtherComputer();
    }
    void Edit(qint32 no)
    {
        Read(no);
        cEstModes::SetupEditMode(ctx, 0, 0);
        log.calls.clear();
    }
    QString Stored(const char *column)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=4").arg(S(column))).toString();
    }
};

struct OtherSave
{
    const char *name;
    const char *sql;   // run by the other computer between the read and the save
    const char *check; // what it stored, read back
    const char *kept;
};

TEST_F(RegisterElsewhere, AnotherComputersSaveStandsAndTheUserIsTold)
{
    for (const OtherSave &c : {
             // Its register: the price and the edit stamp.
             OtherSave{"price", "UPDATE B_物件 SET 価格=12500, 編集日='2026/03/04 09:05:07' WHERE 物件番号=4",
                       "SELECT 価格 FROM B_物件", "12500"},
             // Data maintenance's bulk edit of the confirmation date.
             OtherSave{"bulk edit", "UPDATE B_物件 SET 確認日='26/03/04' WHERE 物件番号=4", "SELECT 確認日 FROM B_物件",
                       "26/03/04"},
             // A side row written with its register.
             OtherSave{"cost row", "UPDATE 諸費用マスタ SET 諸費用名='管理費' WHERE 物件番号=4 AND 表示順=2",
                       "SELECT 諸費用名 FROM 諸費用マスタ WHERE 表示順=2", "管理費"},
             OtherSave{"road row", "UPDATE B_物件接道 SET 方向='南' WHERE 物件番号=4 AND 表示順=0",
                       "SELECT 方向 FROM B_物件接道 WHERE 表示順=0", "南"},
         }) {
        SCOPED_TRACE(c.name);
        db.Execute(S("DELETE FROM B_物件"));
        db.Execute(S("DELETE FROM 諸費用マスタ"));
        db.Execute(S("DELETE FROM B_物件接道"));
        Store(4, 0, 12800);
        Edit(4);
        const qint64 historyRows = Count("価格履歴マスタ");
        const QStringList logBefore = LogRows();
        const auto &seen = TestSupport::Script().History();
        const qsizetype prompts = seen.size();
        form.SetText(S("txtBukken"), S("本町ハイツ改"));
        other.Execute(S(c.sql));
        TestSupport::Script().Expect(S("物件情報登録"), Mb::OK);

        EXPECT_EQ(RegisterCommand().saved, Store::Saved::Changed);
        ASSERT_EQ(seen.size(), prompts + 1);
        EXPECT_EQ(seen.last().text, kChanged);
        EXPECT_EQ(seen.last().title, S("物件情報登録"));
        EXPECT_EQ(seen.last().style, Mb::OKOnly | Mb::Exclamation);
        // The other save is kept, nothing of the window's copy is written.
        EXPECT_EQ(db.Scalar(S(c.check)).toString(), S(c.kept));
        EXPECT_EQ(Stored("物件名"), S("本町ハイツ"));
        EXPECT_EQ(Count("価格履歴マスタ"), historyRows);
        EXPECT_EQ(Count("削除履歴マスタ"), 0);
        EXPECT_EQ(LogRows(), logBefore);
        EXPECT_FALSE(log.Has(S("Photo_DBTroku_ALL")));
        // The typed values stay on screen until the record is read again.
        EXPECT_EQ(form.Text(S("txtBukken")), S("本町ハイツ改"));
        EXPECT_EQ(form.mEditMode, 2);

        // Read again, the window shows the stored values and its next save goes through.
        Edit(4);
        form.SetText(S("txtBukken"), S("本町ハイツ改"));
        EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
        EXPECT_EQ(Stored("物件名"), S("本町ハイツ改"));
        EXPECT_EQ(db.Scalar(S(c.check)).toString(), S(c.kept));
        EXPECT_EQ(seen.size(), prompts + 1);
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(RegisterElsewhere, RowDeletedMeanwhileGetsTheMissingNumberMessage)
{
    Store(4, 0);
    Edit(4);
    other.Execute(S("DELETE FROM B_物件 WHERE 物件番号=4"));
    TestSupport::Script().Expect(S("物件番号が違います！！"), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::No);
    EXPECT_EQ(Count("B_物件"), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(RegisterElsewhere, SavesWithoutAnotherChangeGoThroughOneAfterTheOther)
{
    Store(4, 1, 12800);
    Edit(4);
    form.SetText(S("txtRoomNo"), S("1204"));
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
    EXPECT_EQ(Stored("号室"), S("1204"));
    // Its own save is no other computer's: the next one, without reading again, stands too.
    form.SetText(S("txtRoomNo"), S("1205"));
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
    EXPECT_EQ(Stored("号室"), S("1205"));
    // Another computer that only stamped the edit date, or this window's image change that marks the row for the
    // upload again, changed nothing the window would lose.
    other.Execute(S("UPDATE B_物件 SET 編集日='2026/03/04 09:10:00' WHERE 物件番号=4"));
    db.Execute(S("UPDATE B_物件 SET 物件情報更新=0 WHERE 物件番号=4"));
    form.SetText(S("txtRoomNo"), S("1205b"));
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
    db.Execute(S("UPDATE B_物件 SET 物件情報更新=1, 編集日='2026/03/04 09:11:00' WHERE 物件番号=4"));
    form.SetText(S("txtRoomNo"), S("1206"));
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Done);
    EXPECT_EQ(Stored("号室"), S("1206"));
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

// The image rows' publication: a slot the user left as read keeps what another computer stored in it since; the
// slot the user changed takes the window's flag.
TEST_F(RegisterElsewhere, ImageSlotsTheUserLeftKeepTheOtherComputersPublication)
{
    struct Images : FakeImages
    {
        using FakeImages::FakeImages;
        SlotFlags hp;
        bool Photo_DBTroku_ALL(qint32 no, const SlotFlags &flags, const SlotCodes &codes) override
        {
            hp = flags;
            return FakeImages::Photo_DBTroku_ALL(no, flags, codes);
        }
    } written{log};
    ctx.svc.images = &written;
    Store(4, 0);
    for (int order : {1, 2})
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (4, 2, ?, 1, 0)"),
                   {order});
    Edit(4);
    ASSERT_TRUE(form.Slots.mPhotoKokai[0][0] && form.Slots.mPhotoKokai[0][1]);
    other.Execute(S("UPDATE 画像マスタ SET 公開=0 WHERE 物件番号=4 AND 表示順=1"));
    form.Slots.mPhotoKokai[0][1] = false;
    ASSERT_EQ(RegisterCommand().saved, Store::Saved::Done);
    const int first = cImageSlots::GetPhotoSlotNumber(0, 0), second = cImageSlots::GetPhotoSlotNumber(0, 1);
    ASSERT_GT(written.hp.size(), second);
    EXPECT_FALSE(written.hp[first]);  // the other computer's
    EXPECT_FALSE(written.hp[second]); // the user's

    // The same slot changed on both computers: the later save is refused with the message, nothing written.
    Edit(4);
    other.Execute(S("UPDATE 画像マスタ SET 公開=1 WHERE 物件番号=4 AND 表示順=2"));
    form.Slots.mPhotoKokai[0][1] = true;
    form.Slots.mPhotoKokai[0][0] = true;
    other.Execute(S("UPDATE 画像マスタ SET 公開=0, 画像公開=3 WHERE 物件番号=4 AND 表示順=1"));
    written.hp.clear();
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Changed);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この物件"), S("登録"), S("物件を読み込み直して")));
    EXPECT_TRUE(written.hp.isEmpty());
    EXPECT_EQ(db.Scalar(S("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=4 AND 表示順=1")).toInt(), 3);
}

} // namespace
