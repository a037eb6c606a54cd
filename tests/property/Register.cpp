/*
 * Runs the property save command against a test database and checks what it leaves behind: table
 * rows, log rows, message boxes, control states and the calls recorded by the fakes. Most tests
 * take the same path: Store puts a property in the database, Read or Edit loads it into form, the
 * test changes controls, and RegisterCommand saves. Message boxes are scripted with Expect before
 * the command that raises them, and their wording is read back from the script's history. form,
 * ctx, db and log keep their state between saves within a test, so a second save builds on what
 * the first one left.
 */
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

#include <functional>

using namespace EstTest;

namespace {

class Register : public Fixture
{
protected:
    // Every row of the tables a save touches, as text.
    QStringList Dump()
    {
        QStringList out;
        // The number counter in 共通定義マスタ is not in this list: a failed save of a new property still
        // spends a number, and a dump holding the counter could not equal the one taken before.
        // Log rows are checked separately through LogRows.
        for (const char *t : {"B_物件", "B_物件接道", "諸費用マスタ", "価格履歴マスタ", "物件分類変更履歴",
                              "削除履歴マスタ", "業者マスタ", "緯度経度マスタ"}) {
            // Ordering by rowid gives two dumps of unchanged tables the same line order, so they
            // can be compared as plain lists.
            cRecordset rs = db.OpenRecordset(S("SELECT * FROM %1 ORDER BY rowid").arg(S(t)));
            for (; !rs.Eof(); rs.MoveNext()) {
                // The table name leads each line, so equal values in two tables cannot pass for
                // each other.
                QStringList row{S(t)};
                for (int i = 0; i < rs.FieldCount(); ++i)
                    row << rs.Text(rs.FieldName(i));
                out << row.join(u'|');
            }
        }
        return out;
    }
    // Opens a stored property for editing. The log is cleared last, so later checks see the calls
    // of the save and not those of the loading.
    void Edit(qint32 no)
    {
        Read(no);
        cEstModes::SetupEditMode(ctx, 0, 0);
        log.calls.clear();
    }
    // Gives one string per price history row, with the new amount before the old one: a change
    // from 1980 to 1800 reads 2|万円|1800|1980|2026/03/04.
    QStringList PriceRow(qint32 no)
    {
        cRecordset rs =
            db.OpenRecordset(S("SELECT 属性, 単位, 金額, 金額変更前, 日付 FROM 価格履歴マスタ WHERE 物件No=?"), {no});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("属性")) + u'|' + rs.Text(S("単位")) + u'|' + rs.Text(S("金額")) + u'|' +
                       rs.Text(S("金額変更前")) + u'|' + rs.Text(S("日付"));
        return out;
    }
};

TEST_F(Register, NewPropertyTakesANumberAndStartsItsHistory)
{
    // The pair -1, -1 sets up a new property; the edit and copy tests pass 0, 0 after a Read.
    cEstModes::SetupEditMode(ctx, -1, -1);
    form.SetText(S("txtBukken"), S("新築戸建"));
    // Typed with a thousands separator; the column must hold the plain number 2480.
    form.SetText(S("txtKakaku"), S("2,480"));
    log.calls.clear();
    const cEstStore::Outcome saved = RegisterCommand();

    EXPECT_EQ(saved.saved, Store::Saved::Done);
    EXPECT_EQ(saved.number, 1);
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=1")).toString(), S("新築戸建"));
    EXPECT_EQ(db.Scalar(S("SELECT 価格 FROM B_物件 WHERE 物件番号=1")).toDouble(), 2480);
    EXPECT_EQ(db.Scalar(S("SELECT 登録日 FROM B_物件 WHERE 物件番号=1")).toString(), S("26/03/04"));
    // The road and cost tables get their four rows each even though the test fills in none of
    // them.
    EXPECT_EQ(Count("B_物件接道", "物件番号=1"), 4);
    EXPECT_EQ(Count("諸費用マスタ", "物件番号=1"), 4);
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=1 AND 分類=0 AND 日付='2026/03/04'"), 1);
    // A first price is not a change, so only the class history starts here.
    EXPECT_EQ(Count("価格履歴マスタ"), 0);
    EXPECT_EQ(LogRows(), QStringList{S("   登録|物件マスタ|物件No-1")});
    // Cleared for the next new property.
    EXPECT_EQ(form.mEditMode, 1);
    // The number box is already empty at this point, so the number of the new property has to be
    // taken from the returned outcome.
    EXPECT_TRUE(form.Text(S("txtBukkenNo")).isEmpty());
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(Register, EditedPriceAsksForTheHistoryRow)
{
    Store(7, 0, 1980);
    Edit(7);
    form.SetText(S("txtKakaku"), S("1800"));
    // Equal handles for the agent window and the owner lead to the AgentBukkenSave(1) call checked
    // below. The rollback test sets the same pair to show that a failed save does not make that
    // call.
    windows.agentHandle = ctx.mOwnerHwnd = 55;
    // A fragment is enough to match the box; the full wording, title and style are checked from
    // the history afterwards.
    TestSupport::Script().Expect(S("価格が"), Mb::Yes);
    RegisterCommand();

    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    const auto &q = TestSupport::Script().History().first();
    EXPECT_EQ(q.text, S("価格が1,980.万円 から 1,800.万円 に変更されています。\r\n価格変更履歴に登録しますか？"));
    EXPECT_EQ(q.title, S("価格変更通知"));
    EXPECT_EQ(q.style, Mb::YesNo | Mb::Question | Mb::DefaultButton1);
    EXPECT_EQ(PriceRow(7), QStringList{S("2|万円|1800|1980|2026/03/04")});
    EXPECT_EQ(db.Scalar(S("SELECT 価格 FROM B_物件 WHERE 物件番号=7")).toDouble(), 1800);
    // The class did not change, so neither the class history nor the deletion history gets a row.
    EXPECT_EQ(Count("物件分類変更履歴"), 0);
    EXPECT_EQ(Count("削除履歴マスタ"), 0);
    EXPECT_EQ(LogRows(), (QStringList{S("   登録|物件マスタ|物件No-7"), S("履歴自動更新|物件マスタ|物件No-7")}));
    EXPECT_TRUE(log.Has(S("Photo_DBTroku_ALL(7)")));
    EXPECT_TRUE(log.Has(S("AgentBukkenSave(1)")));
    EXPECT_FALSE(log.Has(S("Move(")));
    EXPECT_EQ(form.C(S("pbHistory")).BackColor, EstColor::Yellow());
    // The saved state is the stored one now.
    EXPECT_EQ(form.C(S("pbHistory")).Tag, S("1800"));
    EXPECT_EQ(form.mEditMode, 2);
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("7"));

    // No: no row, the log row all the same.
    form.SetText(S("txtKakaku"), S("1700"));
    // The question now starts from 1,800 and not from 1,980: the first save moved the price that
    // later edits are compared with.
    TestSupport::Script().Expect(S("価格が1,800.万円 から 1,700.万円"), Mb::No);
    RegisterCommand();
    // Still the single row from the first save, because the answer was No.
    EXPECT_EQ(PriceRow(7).size(), 1);
    EXPECT_EQ(LogRows().last(), S("履歴自動更新|物件マスタ|物件No-7"));
}

TEST_F(Register, StoredPriceZeroAsksNothing)
{
    // A stored price of 0 counts as no earlier price. Going from 0 to 1800 therefore raises no
    // question and writes no history row, while both log rows of an edit still appear.
    Store(7, 0, 0);
    Edit(7);
    form.SetText(S("txtKakaku"), S("1800"));
    RegisterCommand();
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(Count("価格履歴マスタ"), 0);
    EXPECT_EQ(LogRows(), (QStringList{S("   登録|物件マスタ|物件No-7"), S("履歴自動更新|物件マスタ|物件No-7")}));
    // The button turns yellow only when a price history row was written, as in the test above.
    EXPECT_EQ(form.C(S("pbHistory")).BackColor, EstColor::ButtonFace());
}

TEST_F(Register, ClassChangesWriteTheirHistories)
{
    Store(8, 0);
    Edit(8);
    form.SetListIndex(S("cobClass"), 1); // 通常 -> 商談中: out of 通常
    RegisterCommand();
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=8 AND 分類=1"), 1);
    // Leaving class 0 writes a deletion history row; the step from 1 to 2 further down must not.
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号=8 AND 種別=0"), 1);
    EXPECT_TRUE(log.Has(S("Move(8,-1,0,1)")));
    EXPECT_EQ(form.C(S("cobClass")).Tag, S("1"));

    // Emptied so that the zero count below speaks for the second save alone. The class history is
    // kept, which is why it reaches 2.
    db.Execute(S("DELETE FROM 削除履歴マスタ"));
    log.calls.clear();
    form.SetListIndex(S("cobClass"), 2); // 商談中 -> 成約: within the classes out of 通常
    RegisterCommand();
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=8"), 2);
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=8 AND 分類=2"), 1);
    EXPECT_EQ(Count("削除履歴マスタ"), 0);
    EXPECT_FALSE(log.Has(S("Move(8,-1")));
}

// The kind-change command: no checks, a 種別変更 log row and image files renamed to the new kind's letter.
TEST_F(Register, KindChangeAcrossTheGroups)
{
    Store(6, 0);
    Edit(6);
    form.SetText(S("txtTDate"), S("no date")); // the checks would stop on it
    // The new kind is set on the form directly, while the stored row still holds 0; the save sees
    // the change from 0 to 3.
    form.mSyubetu = 3;
    EXPECT_EQ(RegisterCommand(false).saved, Store::Saved::Done);
    EXPECT_EQ(db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=6")).toInt(), 3);
    // The deletion history row carries the old kind, 0, not the new one.
    EXPECT_EQ(Count("削除履歴マスタ", "物件番号=6 AND 種別=0"), 1);
    EXPECT_EQ(LogRows(), QStringList{S("種別変更|物件マスタ|物件No-6")});
    EXPECT_TRUE(log.Has(S("Rename(6,0,0,3)")));
    EXPECT_TRUE(log.Has(S("SetSymbolIndex(3)")));
}

TEST_F(Register, CopyTakesMapPositionDocumentsAndImages)
{
    Store(9, 0);
    // The NULL latitude is deliberate: the copied row must hold 0 there, while the longitude 139.5
    // and both publication flags carry over.
    db.Execute(S("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, コメント, 緯度, 経度, GoogleMap公開, 会員公開) "
                 "VALUES (9, 3, '本町', 'c', NULL, 139.5, -1, -1)"));
    Read(9);
    // Edit modes seen in these tests are 1 for a new property, 2 for an edit and 3 for a copy.
    // Mode 3 is set between Read and SetupEditMode, so Edit cannot be used here.
    form.mEditMode = 3;
    cEstModes::SetupEditMode(ctx, 0, 0);
    form.SetText(S("txtKDate(0)"), S("26/03/01"));
    log.calls.clear();
    TestSupport::Script().Expect(S("緯度経度情報もコピーしますか？"), Mb::Yes);
    RegisterCommand();

    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("1"));
    EXPECT_EQ(form.mEditMode, 3);
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=1")).toString(), S("本町ハイツ"));
    // The confirmation date belongs to the source: the copy's column stays empty although the box
    // had a date, which is kept in the control's Tag.
    EXPECT_EQ(db.Scalar(S("SELECT 確認日 FROM B_物件 WHERE 物件番号=1")).toString(), QString());
    EXPECT_EQ(form.C(S("txtKDate(0)")).Tag, S("26/03/01"));
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=1"), 1);
    EXPECT_EQ(Count("緯度経度マスタ", "物件ID=1 AND 分類ID=3 AND 名称='本町' AND 緯度=0 AND 経度=139.5 AND "
                                      "GoogleMap公開<>0 AND 会員公開<>0"),
              1);
    EXPECT_TRUE(form.GoogleMap);
    for (const char *call : {"CopyDocumentFolder(9,1)", "PhotoData_DBCopy(9,1)", "Copy(9,1,0,0)", "MarkNoBuilding"})
        EXPECT_TRUE(log.Has(S(call))) << call;
    EXPECT_EQ(LogRows(), QStringList{S("ｺﾋﾟｰ作成|物件マスタ|物件No-1")});
    // The source is untouched.
    EXPECT_EQ(Count("B_物件", "物件番号=9"), 1);
    EXPECT_EQ(Count("物件分類変更履歴", "物件番号=9"), 0);

    // A second copy takes the copy just made as its source, under another new number.
    log.calls.clear();
    // With this flag at 1 the map position is copied without a scripted answer to the question.
    ctx.mGoogleMapCopy = 1;
    RegisterCommand();
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("2"));
    EXPECT_EQ(Count("B_物件", "物件番号 IN (1, 2, 9)"), 3);
    EXPECT_EQ(Count("緯度経度マスタ", "物件ID=2 AND 経度=139.5"), 1);
    // The source is now number 1, the first copy, and no longer 9.
    EXPECT_TRUE(log.Has(S("CopyDocumentFolder(1,2)")));
}

TEST_F(Register, CopyAgainAfterAFailedCopyStillCopiesFromTheSource)
{
    Store(9, 0);
    Read(9);
    form.mEditMode = 3;
    cEstModes::SetupEditMode(ctx, 0, 0);
    ctx.mGoogleMapCopy = 1;
    // A TEMP trigger exists only on the connection that created it, here the one behind db.
    // RAISE(ABORT) makes the insert fail, which stands in for a locked table.
    db.Execute(S("CREATE TEMP TRIGGER fail_class BEFORE INSERT ON main.物件分類変更履歴 BEGIN SELECT RAISE(ABORT, "
                 "'locked'); END"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    RegisterCommand();
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("1"));
    // The box already shows the spent number 1, but the Tag still names source 9. The retry
    // depends on that: reading the box would make it copy from a property that was never stored.
    EXPECT_EQ(form.C(S("txtBukkenNo")).Tag, S("9"));
    EXPECT_EQ(Count("B_物件", "物件番号=1"), 0);

    db.Execute(S("DROP TRIGGER temp.fail_class"));
    log.calls.clear();
    RegisterCommand();
    // Number 1 was spent by the failed attempt, so the retry gets 2.
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("2"));
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件 WHERE 物件番号=2")).toString(), S("本町ハイツ"));
    for (const char *call : {"CopyDocumentFolder(9,2)", "PhotoData_DBCopy(9,2)", "Copy(9,2,0,0)"})
        EXPECT_TRUE(log.Has(S(call))) << call;
}

// A failure in the last writer leaves the database as it was; only the counter, taken before the transaction,
// stays advanced.
TEST_F(Register, FailureInTheLastWriterRollsEverythingBack)
{
    Store(7, 0, 1980);
    Edit(7);
    form.SetText(S("txtKakaku"), S("1800"));
    // Class, agent and price all change, so several writers have rows to undo when the last one
    // fails.
    form.SetListIndex(S("cobClass"), 1);
    form.SetText(S("txtGyousya(0)"), S("新規不動産"));
    form.SetText(S("txtGyouTel(0)"), S("03-1111"));
    windows.agentHandle = ctx.mOwnerHwnd = 55;
    const QStringList before = Dump();
    db.Execute(S("CREATE TEMP TRIGGER fail_price BEFORE INSERT ON main.価格履歴マスタ BEGIN SELECT RAISE(ABORT, "
                 "'locked'); END"));
    TestSupport::Script().Expect(S("価格が"), Mb::Yes);
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Failed);
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(LogRows().isEmpty());
    EXPECT_FALSE(log.Has(S("AgentBukkenSave")));
    EXPECT_FALSE(log.Has(S("Move(")));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // The image-row writer fails: the same, and the user hears that the property was not saved (the price
    // question comes first, before the save takes the write lock).
    db.Execute(S("DROP TRIGGER temp.fail_price"));
    images.failRows = true;
    // Answering No keeps the price history out of this save, so the failure can only come from the
    // image rows.
    TestSupport::Script().Expect(S("価格が"), Mb::No);
    TestSupport::Script().Expect(S("物件情報は登録されませんでした"), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Failed);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("画像情報を登録できなかったため、物件情報は登録されませんでした。"));

    // A new property whose class history fails: no row, but the number stays spent.
    images.failRows = false;
    NewForm(0);
    cEstModes::SetupEditMode(ctx, -1, -1);
    form.SetText(S("txtBukken"), S("新築"));
    db.Execute(S("CREATE TEMP TRIGGER fail_class BEFORE INSERT ON main.物件分類変更履歴 BEGIN SELECT RAISE(ABORT, "
                 "'locked'); END"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Failed);
    EXPECT_EQ(Dump(), before);
    // The counter holds the next number to give out: 1 was taken by the failed save, so it stands
    // at 2.
    EXPECT_EQ(db.Scalar(S("SELECT 物件番号 FROM 共通定義マスタ")).toInt(), 2);
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("1"));
    // The code box the writer filled from the spent number is empty again, so the retry codes the property by
    // its own number.
    EXPECT_TRUE(form.Text(S("txtBukkenCode")).isEmpty());
    db.Execute(S("DROP TRIGGER temp.fail_class"));
    RegisterCommand();
    EXPECT_EQ(db.Scalar(S("SELECT 物件コード FROM B_物件 WHERE 物件番号=2")).toString(), S("2"));
}

// The window's half runs at its place on each answer: a save that stood is listed while the form still shows its
// number (a new property's is cleared only after), and an open duplicate-check window is brought up to date before
// the window comes in front; a save that wrote nothing refreshes the list; a refusal before any write and a
// one-property window leave the list alone.
TEST_F(Register, TheWindowsHalfRunsAtItsPlaceOnEachAnswer)
{
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        // The exact list expected, in order; an empty list means that none of the watched calls
        // may happen.
        QStringList calls;
    };
    const auto newProperty = [this] {
        NewForm(0);
        cEstModes::SetupEditMode(ctx, -1, -1);
        form.SetText(S("txtBukken"), S("新築戸建"));
    };
    const auto edit = [this](qint32 no) {
        Store(no, 0);
        Edit(no);
        form.SetText(S("txtBukken"), S("本町ハイツ改"));
    };
    const Case cases[] = {
        {"new", newProperty, {S("ReloadList(1,1)")}},
        {"edit, the check window open",
         [&] {
             edit(7);
             overlap.loaded = true;
         },
         {S("ReloadList(2,7)"), S("ShowOverlap"), S("View.ShowWindow")}},
        {"edit in a one-property window",
         [&] {
             edit(8);
             form.MasterCallType = 1;
         },
         {}},
        {"saved elsewhere",
         [&] {
             edit(9);
             // Changes the row after the form has read it, which the save must detect as a change
             // made elsewhere.
             db.Execute(S("UPDATE B_物件 SET 価格=12500 WHERE 物件番号=9"));
             TestSupport::Script().Expect(S("物件情報登録"), Mb::OK);
         },
         {S("RefreshList")}},
        {"no number to take",
         [&] {
             newProperty();
             // Without the counter row no number can be taken, so the save stops before its first
             // write.
             db.Execute(S("DELETE FROM 共通定義マスタ"));
             TestSupport::Script().Expect(S("共通定義マスタが異常です！！"), Mb::OK);
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Cleared after prepare, because setting up the form may record calls of its own.
        log.calls.clear();
        RegisterCommand();
        QStringList calls;
        // Keeps only the window's calls and their order; the other services log here too.
        for (const QString &call : log.calls)
            for (const char *step : {"ReloadList", "RefreshList", "View.", "ShowOverlap"})
                if (call.startsWith(S(step)))
                    calls << call;
        EXPECT_TRUE(TestSupport::SameList(calls, c.calls));
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        // These settings outlive a case and would otherwise change the calls expected from the
        // next one.
        overlap.loaded = false;
        form.MasterCallType = 0;
    }
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(Register, RefusalsBeforeAnythingIsWritten)
{
    session.allowed = false;
    TestSupport::Script().Expect(S("登録する権限がありません。"), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Refused);
    // A refusal for lack of rights is itself logged, with operation and number left empty.
    EXPECT_EQ(LogRows(), QStringList{S("|物件マスタ|")});

    session.allowed = true;
    // Edit mode without a property having been read leaves the number box empty.
    form.mEditMode = 2;
    TestSupport::Script().Expect(S("物件番号が未設定です！！"), Mb::OK);
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::Refused);
    EXPECT_EQ(Count("B_物件"), 0);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件情報登録"));

    // A property deleted meanwhile.
    Store(5, 0);
    Edit(5);
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=5"));
    TestSupport::Script().Expect(S("物件番号が違います！！"), Mb::OK);
    // A row that has vanished answers No, unlike the Refused of the two checks above.
    EXPECT_EQ(RegisterCommand().saved, Store::Saved::No);
    EXPECT_EQ(Count("B_物件"), 0);
}

} // namespace
