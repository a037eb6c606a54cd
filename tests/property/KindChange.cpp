// Moving a stored property to another kind: the question, the carried areas, and a save in which the property
// leaves its building, standing or falling as one.
#include "property/cEstKindChange.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

#include <sqlite3.h>

using namespace EstTest;

namespace {

// Gives the kinds the names that the expected messages quote; the position is the kind code, and 5
// is the entry for all kinds. The masters must be filled before the call, because the loop stops
// at the size of gKindTable and names nothing in an empty one.
void NameKinds()
{
    const char *names[] = {"売戸建", "売マンション", "売土地", "建物全部", "建物一部", "物件"};
    for (int k = 0; k < 6 && k < gKindTable.size(); ++k)
        gKindTable[k].種別 = S(names[k]);
}

TEST(KindChangeRules, OffersEveryOtherKindButTheAllKindsEntry)
{
    FillSmallMasters();
    NameKinds();
    // The current kind and entry 5 are left out, so kind 0 is offered 1 to 4 and kind 4 is offered
    // 0 to 3.
    EXPECT_EQ(cEstKindChange::OfferedKinds(0), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(cEstKindChange::OfferedKinds(4), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(cEstKindChange::BeforeText(2), S("【売土地】から変更したい種別を選択してください"));
}

TEST(KindChangeRules, QuestionWarnsAboutSpecialSelectionsOnlyAcrossGroups)
{
    FillSmallMasters();
    NameKinds();
    // Changes 4 to 3 and 0 to 2 stay within a group and mention only 特色. Change 0 to 3 crosses
    // groups, and its text adds 特選.
    EXPECT_EQ(cEstKindChange::Question(4, 3),
              S("現在の種別【建物一部】から 選択された種別【建物全部】へ変更します。\r\n"
                "種別が変更されると､特色データはクリアされます｡\r\nよろしいですか？"));
    EXPECT_EQ(cEstKindChange::Question(0, 2), S("現在の種別【売戸建】から 選択された種別【売土地】へ変更します。\r\n"
                                                "種別が変更されると､特色データはクリアされます｡\r\nよろしいですか？"));
    EXPECT_EQ(cEstKindChange::Question(0, 3), S("現在の種別【売戸建】から 選択された種別【建物全部】へ変更します。\r\n"
                                                "種別が変更されると､特選および特色データはクリアされます｡\r\n"
                                                "よろしいですか？"));
}

TEST(KindChangeRules, CarriesAreasIntoAndOutOfTheCondominiumBoxesOnly)
{
    // Every case starts from " 120 " and 3 in the building boxes and 55 and 9 in the condominium
    // boxes; the strings are what the four boxes must hold afterwards. In 0 to 1, the 120 arrives
    // trimmed while its source keeps the blanks, so the carry copies and does not move.
    struct Case
    {
        int from, to;
        const char *tate, *up, *senyuu, *at; // after the carry
    } cases[] = {
        {0, 1, " 120 ", "3", "120", "3"}, // into 売マンション: 建物面積 and 地上階 move over, trimmed
        {1, 0, "55", "9", "55", "9"},     // out of it: the other way
        {1, 2, " 120 ", "3", "55", "9"},  // 売土地 takes nothing
        {4, 3, " 120 ", "3", "55", "9"},  // neither kind uses the condominium boxes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        // A fresh form for each case, since a carry overwrites boxes that the next case expects at
        // their starting values.
        cEstFormState f;
        f.SetText(S("txtTateMen"), S(" 120 "));
        f.SetText(S("txtUpKai"), S("3"));
        f.SetText(S("txtSenyuuMen"), S("55"));
        f.SetText(S("txtSyozaiKai"), S("9"));
        cEstKindChange::CarryAreas(f, c.from, c.to);
        EXPECT_EQ(f.Text(S("txtTateMen")), S(c.tate));
        EXPECT_EQ(f.Text(S("txtUpKai")), S(c.up));
        EXPECT_EQ(f.Text(S("txtSenyuuMen")), S(c.senyuu));
        EXPECT_EQ(f.Text(S("txtSyozaiKai")), S(c.at));
    }
}

class KindChange : public Fixture
{
protected:
    // Kind 3 differs from the stored kind 4, so a test that leaves this alone asks for a real
    // change.
    int chosen = 3; // the kind chosen in the dialog

    void SetUp() override
    {
        Fixture::SetUp();
        NameKinds();
        Store(5, 4);
        // 200 characters with a leading 1. The change must reset the code to 200 zeros, which
        // would not show if it started out as all zeros.
        db.Execute(S("UPDATE B_物件 SET 特色コード=? WHERE 物件番号=5"), {S("1") + QString(199, QLatin1Char('0'))});
        // The flag 0 and the old time make a stamp on the building visible: a successful change
        // turns them into 1 and the fixture's current time.
        db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新, 更新日時) VALUES (7, 0, '2020/01/01 00:00:00')"));
        db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 5)"));
        Read(5);
        cEstModes::SetupEditMode(ctx, 0, 0);
        // Drops what reading and mode setup recorded, so that the counts and absences checked
        // later concern the kind change alone.
        log.calls.clear();
    }
    // The command's steps as the window runs them, the dialog's choice given and the window's half recorded: true
    // when the property was shown again under its new kind.
    bool ChangeKind()
    {
        // Each step can end the command with false. Only this one records "Unsaved", which lets a
        // test tell a refusal over unsaved edits from a cancelled choice.
        if (!cEstKindChange::MayChange(ctx)) {
            log.Add(QStringLiteral("Unsaved"));
            return false;
        }
        if (!cEstKindChange::Confirm(ctx, chosen))
            return false;
        const qint32 number = qint32(form.Text(S("txtBukkenNo")).toInt());
        return cEstKindChange::TakeChanged(ctx, number, cEstKindChange::Change(ctx, record, chosen), view);
    }
    // Joins flag and time as "0|2020/01/01 00:00:00", so a single comparison covers both columns.
    QString Building()
    {
        return db.Scalar(S("SELECT 棟情報更新 || '|' || 更新日時 FROM 棟マスタ WHERE 棟番号=7")).toString();
    }
    QString StoredKind() { return db.Scalar(S("SELECT 種別 FROM B_物件 WHERE 物件番号=5")).toString(); }
};

TEST_F(KindChange, MovesThePropertyOutOfItsBuildingInTheSameSaveAndShowsItUnderTheNewKind)
{
    TestSupport::Script().Expect(S("種別変更完了"), Mb::OK);
    EXPECT_TRUE(ChangeKind());

    EXPECT_EQ(StoredKind(), S("3"));
    EXPECT_EQ(db.Scalar(S("SELECT 特色コード FROM B_物件 WHERE 物件番号=5")).toString(),
              QString(200, QLatin1Char('0')));
    // The link row is gone and the building is stamped. Both belong to the same save as the new
    // kind, as the failure tests below show from the other side.
    EXPECT_EQ(Count("棟物件", "物件番号=5"), 0);
    EXPECT_EQ(Building(), S("1|2026/03/04 09:05:07"));
    // Property 5 goes from kind 4 to kind 3. The failure tests expect no such call, so renaming
    // must wait until the save stands.
    EXPECT_TRUE(log.Has(S("Rename(5,0,4,3)")));
    // The window is switched to the new kind, once.
    EXPECT_EQ(log.Count(S("ApplyKind")), 1);
    EXPECT_TRUE(log.Has(S("ApplyKind(3)")));
    // The save is listed with the property's number on show, and its row is selected once it shows again.
    EXPECT_TRUE(log.Has(S("ReloadList(2,5)")));
    EXPECT_TRUE(log.Has(S("SelectListRow(5)")));
    EXPECT_EQ(form.mSyubetu, 3);
    EXPECT_EQ(form.ListIndex(S("cmbSyubetu")), 3);
    EXPECT_EQ(form.mEditMode, 2);
    EXPECT_EQ(form.mReadResult, 0);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("種別を変更しました。\r\n物件情報は以前の種別のデータになっていますので修正を行ってください。"));
}

// Two faults late in the save: the image rows fail to be written, or the commit itself is refused.
// In both, the kind, the link, the building stamp and the form must stay as they were, which also
// gives the second pass the same starting point.
TEST_F(KindChange, ASaveThatDoesNotStandChangesNothingAndTellsNoSuccess)
{
    enum Fault { LastWriter, Commit };
    for (Fault fault : {LastWriter, Commit}) {
        SCOPED_TRACE(fault == LastWriter ? "image rows" : "commit");
        log.calls.clear();
        sqlite3 *h = MainDb::Acquire()->Handle();
        // SQLite takes plain function pointers as hooks, so the lambdas cannot capture and share
        // this static instead. It outlives a pass and is therefore reset each time.
        static bool propertyWritten = false;
        propertyWritten = false;
        if (fault == LastWriter) {
            images.failRows = true;
            TestSupport::Script().Expect(S("物件情報は登録されませんでした"), Mb::OK);
        } else {
            // Notes when the property row has been updated, so that the commit hook refuses only a
            // commit made after that.
            sqlite3_update_hook(
                h,
                [](void *, int op, const char *, const char *table, sqlite3_int64) {
                    if (op == SQLITE_UPDATE && QByteArray(table) == QByteArray("B_物件"))
                        propertyWritten = true;
                },
                nullptr);
            // A non-zero result makes SQLite turn the commit into a rollback; commits before the
            // property is written return 0 and go through.
            sqlite3_commit_hook(
                h, [](void *) { return propertyWritten ? 1 : 0; }, nullptr);
            TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
        }
        const bool moved = ChangeKind();
        // The hooks stay on the connection until replaced, so they are removed before the checks
        // and the next pass use it.
        sqlite3_commit_hook(h, nullptr, nullptr);
        sqlite3_update_hook(h, nullptr, nullptr);
        images.failRows = false;

        EXPECT_FALSE(moved);
        EXPECT_EQ(StoredKind(), S("4"));
        EXPECT_EQ(Count("棟物件", "棟番号=7 AND 物件番号=5"), 1);
        EXPECT_EQ(Building(), S("0|2020/01/01 00:00:00"));
        EXPECT_FALSE(log.Has(S("Rename(")));
        EXPECT_FALSE(log.Has(S("ApplyKind")));
        EXPECT_EQ(form.mSyubetu, 4);
        for (const QString &text : TestSupport::Script().Texts())
            EXPECT_FALSE(text.startsWith(S("種別を変更しました"))) << text.toStdString();
    }
}

TEST_F(KindChange, AFailingBuildingUnlinkOrStampRollsTheKindChangeBackAndSaysSo)
{
    const char *triggers[] = {"BEFORE DELETE ON 棟物件", "BEFORE UPDATE ON 棟マスタ"};
    for (const char *on : triggers) {
        SCOPED_TRACE(on);
        // The trigger aborts the one statement under test, first the unlinking and then the stamp.
        // It must be dropped before the next pass, which creates another under the same name.
        db.Execute(S("CREATE TEMP TRIGGER held %1 BEGIN SELECT RAISE(ABORT, 'database is locked'); END").arg(S(on)));
        // The record writer's own stamp of the building shows its failure too, before the kind change's raises.
        TestSupport::Script().Expect(S("エラー番号："), Mb::OK, true);
        const bool moved = ChangeKind();
        db.Execute(S("DROP TRIGGER temp.held"));

        EXPECT_FALSE(moved);
        EXPECT_EQ(StoredKind(), S("4"));
        EXPECT_EQ(Count("棟物件", "棟番号=7 AND 物件番号=5"), 1);
        EXPECT_EQ(Building(), S("0|2020/01/01 00:00:00"));
        // No deletion history may remain for a property that never left its building.
        EXPECT_EQ(Count("削除履歴マスタ", "物件番号=5"), 0);
        EXPECT_FALSE(log.Has(S("Rename(")));
        EXPECT_EQ(form.mSyubetu, 4);
        EXPECT_TRUE(TestSupport::Script().Texts().last().startsWith(S("エラー番号：")));
        for (const QString &text : TestSupport::Script().Texts())
            EXPECT_FALSE(text.startsWith(S("種別を変更しました"))) << text.toStdString();
    }
}

TEST_F(KindChange, RefusesUnsavedChangesAndStopsOnCancelOrWithoutTheRight)
{
    form.SetText(S("txtBukken"), S("書き換えた名前"));
    TestSupport::Script().Expect(S("変更内容未登録"), Mb::OK);
    EXPECT_FALSE(ChangeKind());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("物件情報が変更されています。\r\n物件情報を登録してから種別の変更をしてください。"));
    EXPECT_TRUE(log.Has(S("Unsaved")));
    // Reading the property again throws the edited name away; otherwise the calls below would stop
    // at the unsaved check and never reach the choice.
    Read(5);
    cEstModes::SetupEditMode(ctx, 0, 0);

    log.calls.clear();
    // No choice, the present kind, and the entry for all kinds: each must end the command without
    // a change.
    for (int cancelled : {-1, 4, 5}) {
        chosen = cancelled;
        EXPECT_FALSE(ChangeKind());
    }
    EXPECT_FALSE(log.Has(S("Unsaved")));
    chosen = 3;
    session.allowed = false;
    TestSupport::Script().Expect(S("物件情報登録"), Mb::OK);
    EXPECT_FALSE(ChangeKind());
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("登録する権限がありません。"));
    // Exactly one row: the unsaved refusal and the three cancelled choices above must not write to
    // the log.
    EXPECT_EQ(LogRows().size(), 1);
    EXPECT_TRUE(LogRows().value(0).endsWith(S("|物件マスタ|種別変更権限なし"))) << LogRows().value(0).toStdString();
    EXPECT_EQ(StoredKind(), S("4"));
    EXPECT_EQ(Count("棟物件", "物件番号=5"), 1);
}
} // namespace
