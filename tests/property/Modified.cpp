/*
 * Checks when the form counts as holding unsaved changes and when a mode change asks about them.
 * Most tests store a row, read it into the form, edit some boxes and call IsRecordModified, whose
 * second argument is the mode: 1 new, 2 edit, 3 copy. The comparison goes to the tables at the
 * time of the call, so a test can alter them after the read and get another answer. Questions and
 * error boxes are answered by replies queued beforehand.
 */
#include "property/cEstModes.h"
#include "property/cEstModified.h"
#include "property/support/EstFixture.h"

#include <functional>

using namespace EstTest;

namespace {

class Modified : public Fixture
{
};

// One comparison: update shapes the stored row before the read, edit plays the user after it, and
// modified is the answer expected.
struct Case
{
    const char *name;
    int kind;
    const char *update; // SET clause applied to the stored row before the read, or ""
    std::function<void(cEstFormState &)> edit;
    bool modified;
};

// The loop calls edit for every case, and calling an empty std::function would throw, so cases
// without an edit need a real function.
void None(cEstFormState &) {}

TEST_F(Modified, AgainstTheStoredRow)
{
    const QString zeros(196, QLatin1Char('0'));
    // Values are compared by meaning, not by text: 1,500 typed against a stored 1500 is no change.
    // Empty is not the same as zero, though: an emptied bus box differs from a stored 0 but equals
    // a stored NULL. The kind decides which boxes take part, so the same road direction counts for
    // a house (0) and not for a flat (1). Clearing the month counts for the build date but not for
    // the delivery date.
    const QList<Case> cases = {
        {"read and left alone, house", 0, "", None, false},
        {"read and left alone, flat", 1, "", None, false},
        {"read and left alone, land", 2, "", None, false},
        {"read and left alone, whole building", 3, "", None, false},
        {"read and left alone, part of a building", 4, "", None, false},
        {"floor plan not in the list", 0, "間取='3SLDK', 部屋数=3", None, false},
        {"short era text", 0, "和暦築年月='H5'", None, false},
        {"setback with a blank", 0, "セットバック区分=' 有'", None, false},
        {"amount with more decimals than shown", 1, "価格=1980.123456789, 管理費=12345.678901", None, false},
        {"check code beyond the master", 0, "特選コード='0001'", None, false},
        {"price typed with a separator", 0, "価格=1500",
         [](cEstFormState &f) { f.SetText(S("txtKakaku"), S("1,500")); }, false},
        {"emptied bus box against a stored 0", 0, "バス=0", [](cEstFormState &f) { f.SetText(S("txtBus(0)"), S("")); },
         true},
        {"empty bus box against a stored empty value", 0, "バス=NULL",
         [](cEstFormState &f) { f.SetText(S("txtBus(0)"), S("")); }, false},
        {"price changed", 0, "", [](cEstFormState &f) { f.SetText(S("txtKakaku"), S("2000")); }, true},
        {"delivery month cleared", 0, "引渡年月='2027/05/10', 引渡時期='期日指定'",
         [](cEstFormState &f) { f.SetText(S("txtHikiM"), S("")); }, false},
        {"delivery 上旬 to 中旬", 0, "引渡年月='2027/05/10', 引渡時期='期日指定'",
         [](cEstFormState &f) { f.SetListIndex(S("cobHiki"), 2); }, true},
        {"build month cleared", 0, "和暦築年月='H05/04'", [](cEstFormState &f) { f.SetText(S("txtTikuM"), S("")); },
         true},
        {"building area on land is not compared", 2, "", [](cEstFormState &f) { f.SetText(S("txtTateMen"), S("99")); },
         false},
        {"road row of a flat is not compared", 1, "", [](cEstFormState &f) { f.SetText(S("txtSetsuDir(0)"), S("北")); },
         false},
        {"road row of a house", 0, "", [](cEstFormState &f) { f.SetText(S("txtSetsuDir(0)"), S("北")); }, true},
        {"repair reserve left empty against -1", 1, "修繕積立費=-1",
         [](cEstFormState &f) { f.SetText(S("txtSyuzenhi"), S("")); }, false},
        {"edit date never counts", 0, "", [](cEstFormState &f) { f.SetText(S("txtHDate"), S("20/01/01")); }, false},
        {"special selection ticked", 0, "", [](cEstFormState &f) { f.ofgSyubetu.SetCheckCode(S("1")); }, true},
        {"cost amount typed", 0, "", [](cEstFormState &f) { f.SetText(S("txtSyohiyou(2)"), S("30,000")); }, true},
    };
    qint32 no = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own row, from 101 up, while the form is shared; Read has to replace
        // what the case before typed.
        ++no;
        Store(no, c.kind);
        // An empty clause would leave SET without an assignment, which is a syntax error in SQL.
        if (*c.update)
            db.Execute(S("UPDATE B_物件 SET %1 WHERE 物件番号=?").arg(S(c.update)), {no});
        Read(no);
        c.edit(form);
        EXPECT_EQ(cEstModified::IsRecordModified(ctx, 2), c.modified);
    }
    // No comparison, whatever its answer, may show a message box.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

// After a save the saved values are the stored ones: the stored name typed back over the saved one is a change,
// in edit mode and in copy mode, and a further save stores it.
TEST_F(Modified, AValueTypedBackAfterASaveIsStillAChange)
{
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // Separate source rows, because the edit pass saves a changed name into row 7.
        const qint32 source = mode == 2 ? 7 : 9;
        Store(source, 1);
        Read(source);
        form.mEditMode = mode;
        cEstModes::SetupEditMode(ctx, 0, 0);
        form.SetText(S("txtBukken"), S("駅前ハイツ"));
        if (mode == 3)
            TestSupport::Script().Expect(S("緯度経度情報もコピーしますか？"), Mb::No);
        ASSERT_EQ(RegisterCommand().saved, Store::Saved::Done);
        const qint32 saved = qint32(form.Text(S("txtBukkenNo")).toInt());
        EXPECT_FALSE(cEstModified::IsRecordModified(ctx, mode));

        // This equals the name first read, so a comparison with the values from before the save
        // would miss the change.
        form.SetText(S("txtBukken"), S("本町ハイツ"));
        EXPECT_TRUE(cEstModified::IsRecordModified(ctx, mode));
        if (mode == 2) {
            ASSERT_EQ(RegisterCommand().saved, Store::Saved::Done);
            // The form shows this name whether or not the save worked, so the table itself is
            // asked.
            EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=?"), {saved}).toString(), S("本町ハイツ"));
            EXPECT_FALSE(cEstModified::IsRecordModified(ctx, mode));
        }
    }
}

// A publication flag counts only for a slot with a stored image row; the map's member flag against the stored one.
TEST_F(Modified, ImageSlotsAndMapFlag)
{
    Store(5, 0);
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (5, 2, 2, 1, 0)"));
    Read(5);
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 2));
    // Flipped rather than set, so it differs from whatever the flag holds for a slot without a
    // row.
    form.Slots.mPhotoKokai[0][4] = !form.Slots.mPhotoKokai[0][4]; // photo 5: no row
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 2));
    // The second index is the display order less one: 表示順 2 is [1], and photo 5 above is [4].
    form.Slots.mPhotoKokai[0][1] = false; // photo 2: stored and published
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
    // Put back so that the map checks below start from an unmodified form.
    form.Slots.mPhotoKokai[0][1] = true;

    // Added after the read, so the form's flag is set by hand to match; the stored -1 stands for
    // true.
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (5, -1)"));
    form.GoogleMapKaiin = true;
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 2));
    form.GoogleMapKaiin = false;
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
}

TEST_F(Modified, NothingToCompare)
{
    // A new form as cleared.
    NewForm(0);
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 1));
    // There is no stored row in new mode; one typed price is enough to count as a change.
    form.SetText(S("txtKakaku"), S("1500"));
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 1));
    // An empty number box and a number without a row.
    form.mEditMode = 2;
    // The price typed above is still in the form, yet the answer turns to false: in edit mode,
    // without a stored row, there is nothing to differ from.
    form.SetText(S("txtBukkenNo"), S(""));
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 2));
    form.SetText(S("txtBukkenNo"), S("999"));
    EXPECT_FALSE(cEstModified::IsRecordModified(ctx, 2));
}

TEST_F(Modified, ModeChangeAsksOnlyForUnsavedChanges)
{
    Store(1, 0);
    // A stored 0 lets one emptied box make the change below, while the plain read must still count
    // as unmodified.
    db.Execute(S("UPDATE B_物件 SET バス=0 WHERE 物件番号=1"));
    Read(1);
    cEstModes::SetModeNew(ctx); // read and left alone: no question
    EXPECT_EQ(form.mEditMode, 1);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    // New mode cleared the form, so the row is read again before the edit.
    Read(1);
    form.SetText(S("txtBus(0)"), S(""));
    TestSupport::Script().Expect(S("物件情報が変更されています。"), Mb::No);
    cEstModes::SetModeNew(ctx);
    // Must stop the test on failure, since first() may not be called on an empty list.
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History().first().title, S("変更内容未登録"));
    EXPECT_EQ(TestSupport::Script().History().first().style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(form.mEditMode, 2); // No keeps the edit
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("1"));

    // Leaving copy mode never asks.
    form.mEditMode = 3;
    cEstModes::SetupEditMode(ctx, 0, 0);
    // The bus box was emptied above, and the history still holds just the one earlier question.
    cEstModes::SetModeNew(ctx);
    EXPECT_EQ(form.mEditMode, 1);
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}

// A stored row that cannot be read counts as changed, so no edit is thrown away unasked.
TEST_F(Modified, DatabaseFailureCountsAsChanged)
{
    Store(1, 0);
    Read(1);
    // Dropped after the read, so it is the comparison that fails and not the loading.
    db.Execute(S("DROP TABLE 諸費用マスタ"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_TRUE(cEstModified::IsRecordModified(ctx, 2));
    // The failure is reported once, however many steps of the comparison would have followed.
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}

} // namespace
