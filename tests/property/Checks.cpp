/*
 * Runs cEstChecks::ValidateRecord and CheckRequiredFields on the fixture's form and checks the
 * result, the prompts and what the checks did to the fields. Prompts are scripted: Expect queues a
 * part of the text and the answer, and History records what was asked. With -1 as second argument
 * ValidateRecord asks; with 0 it decides silently. The must-fill rules come from rows of 重複処理マスタ,
 * so a test declares them before it calls a check.
 */
#include "core/SysFile.h"
#include "property/cEstChecks.h"
#include "property/support/EstFixture.h"

#include <functional>

using namespace EstTest;

namespace {

class Checks : public Fixture
{
protected:
    // The base set-up comes first. The valid registration date lets a test reach the rule it is
    // about, because in asking mode a bad one ends ValidateRecord with -1.
    void SetUp() override
    {
        Fixture::SetUp();
        form.SetText(S("txtTDate"), S("26/03/04"));
    }
    // One row holds the whole list for a kind, with the field names separated by '|'. An empty
    // entry is allowed, as in "価格||物件名".
    void Declare(int kind, const char *names)
    {
        db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (?, 3, ?)"), {kind, S(names)});
    }
};

struct DateCase
{
    const char *name;
    // Runs after the form is renewed and its registration date set, so a case may overwrite that
    // date.
    std::function<void(cEstFormState &)> fill;
    // Expected prompts in order ("text part" and answer), the result and a check of the fields afterwards.
    QList<std::pair<const char *, int>> prompts;
    // 0 lets the record through and -1 stops it.
    qint16 result;
    // Needed because ValidateRecord also changes fields: it can empty an incomplete date group,
    // fill in a month or replace the delivery time.
    std::function<void(const cEstFormState &)> after;
};

void Set(cEstFormState &f, std::initializer_list<std::pair<const char *, const char *>> values)
{
    for (const auto &[name, text] : values)
        f.SetText(S(name), S(text));
}

TEST_F(Checks, DatesAndDateGroups)
{
    auto noCheck = [](const cEstFormState &) {};
    // The answer fits the result in these cases: a notice with only OK ends in -1, a question
    // answered Yes goes on to 0, and one answered No ends in -1.
    const QList<DateCase> cases = {
        {"registration date no date",
         [](cEstFormState &f) {
             // Well formed, but February has no 30th, so a check of the pattern alone would let it
             // pass.
             Set(f, {{"txtTDate", "2024/02/30"}});
         },
         {{"登録日が正しくありません。", Mb::OK}},
         -1,
         noCheck},
        {"confirmation date abc",
         [](cEstFormState &f) {
             Set(f, {{"txtKDate(0)", "abc"}});
         },
         {{"確認日が正しくありません。", Mb::OK}},
         -1,
         noCheck},
        {"next confirmation date",
         [](cEstFormState &f) {
             Set(f, {{"txtKDate(1)", "24/13/01"}});
         },
         {{"確認予定日が正しくありません。", Mb::OK}},
         -1,
         noCheck},
        {"all empty", [](cEstFormState &) {}, {}, 0, noCheck},
        {"past delivery with 期日指定 becomes 即時",
         [](cEstFormState &f) {
             // The first third of May 2020 has passed. Only the delivery time is rewritten after
             // Yes; the year stays as typed.
             Set(f, {{"txtHikiY", "2020"}, {"txtHikiM", "05"}, {"cobHiki", "上旬"}, {"txtHikiJiki", "期日指定"}});
         },
         {{"引渡時期を【即時】に変更しますがよろしいですか？", Mb::Yes}},
         0,
         [](const cEstFormState &f) {
             EXPECT_EQ(f.Text(S("txtHikiJiki")), S("即時"));
             EXPECT_EQ(f.Text(S("txtHikiY")), S("2020"));
         }},
        {"past delivery with 相談 passes",
         [](cEstFormState &f) {
             // The same past date brings no question here, because 相談 does not promise a day.
             Set(f, {{"txtHikiY", "2020"}, {"txtHikiM", "05"}, {"cobHiki", "上旬"}, {"txtHikiJiki", "相談"}});
         },
         {},
         0,
         noCheck},
        {"delivery without 旬",
         [](cEstFormState &f) {
             // Without the third of the month no day can be formed. After Yes all three parts are
             // emptied, so no half date is left to be stored.
             Set(f, {{"txtHikiY", "2027"}, {"txtHikiM", "05"}});
         },
         {{"引渡年月日を登録できませんがよろしいですか？", Mb::Yes}},
         0,
         [](const cEstFormState &f) {
             EXPECT_TRUE(f.Text(S("txtHikiY")).isEmpty());
             EXPECT_TRUE(f.Text(S("txtHikiM")).isEmpty());
             EXPECT_EQ(f.ListIndex(S("cobHiki")), 0);
         }},
        {"delivery no date",
         [](cEstFormState &f) {
             // All three parts are present but month 13 does not exist, so the record is refused
             // instead of offering to drop the date.
             Set(f, {{"txtHikiY", "2027"}, {"txtHikiM", "13"}, {"cobHiki", "中旬"}});
         },
         {{"引渡年月が日付として認められません", Mb::OK}},
         -1,
         noCheck},
        {"build year without month",
         [](cEstFormState &f) {
             // A year alone is enough for the build date: the month becomes "00" without a
             // question. The reverse, a month without a year, does ask.
             Set(f, {{"txtTikuY", "H05"}});
         },
         {},
         0,
         [](const cEstFormState &f) { EXPECT_EQ(f.Text(S("txtTikuM")), S("00")); }},
        {"Reiwa build year",
         [](cEstFormState &f) {
             Set(f, {{"txtTikuY", "R02"}, {"txtTikuM", "04"}});
         },
         {},
         0,
         [](const cEstFormState &f) { EXPECT_EQ(f.Text(S("txtTikuY")), S("R02")); }},
        {"build month ab",
         [](cEstFormState &f) {
             Set(f, {{"txtTikuY", "R02"}, {"txtTikuM", "ab"}});
         },
         {{"築年月が日付として認められません", Mb::OK}},
         -1,
         noCheck},
        {"build month 00",
         [](cEstFormState &f) {
             // "00" is what the check itself fills in for a missing month, so it has to pass when
             // the record is validated again.
             Set(f, {{"txtTikuY", "H05"}, {"txtTikuM", "00"}});
         },
         {},
         0,
         noCheck},
        {"build month without year",
         [](cEstFormState &f) {
             Set(f, {{"txtTikuM", "04"}});
         },
         {{"築年月を登録できませんがよろしいですか？", Mb::No}},
         -1,
         noCheck},
        {"past lease end",
         [](cEstFormState &f) {
             Set(f, {{"txtLimitY", "2010"}, {"txtLimitM", "03"}});
         },
         {{"借地期限が現在の日付より古い日付で入力されています。", Mb::Yes}},
         0,
         noCheck},
        {"lease end year only",
         [](cEstFormState &f) {
             // 2030 without a month is treated as incomplete, not as past, and Yes empties the
             // year.
             Set(f, {{"txtLimitY", "2030"}});
         },
         {{"借地期限を登録できませんがよろしいですか？", Mb::Yes}},
         0,
         [](const cEstFormState &f) { EXPECT_TRUE(f.Text(S("txtLimitY")).isEmpty()); }},
    };
    for (const DateCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewForm(0);
        form.SetText(S("txtTDate"), S("26/03/04"));
        c.fill(form);
        // The history grows over all cases of the loop, so each case counts from the length it
        // finds here.
        const qsizetype seen = TestSupport::Script().History().size();
        for (const auto &[text, answer] : c.prompts)
            TestSupport::Script().Expect(S(text), answer);
        EXPECT_EQ(cEstChecks::ValidateRecord(form, -1), c.result);
        EXPECT_EQ(TestSupport::Script().History().size() - seen, c.prompts.size());
        for (qsizetype i = seen; i < TestSupport::Script().History().size(); ++i)
            EXPECT_EQ(TestSupport::Script().History()[i].title, S("物件情報登録"));
        c.after(form);
    }
    // A scripted prompt that was not asked would still be waiting here.
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(Checks, SilentModeAsksNothing)
{
    // In silent mode the unreadable registration date does not stop the record, and the two
    // incomplete groups are emptied as if the user had agreed.
    form.SetText(S("txtTDate"), S("nonsense"));
    form.SetText(S("txtLimitY"), S("2030"));
    form.SetText(S("txtTikuM"), S("04"));
    EXPECT_EQ(cEstChecks::ValidateRecord(form, 0), 0);
    EXPECT_TRUE(form.Text(S("txtLimitY")).isEmpty());
    EXPECT_TRUE(form.Text(S("txtTikuM")).isEmpty());
    // Silence does not turn a wrong date into a passing one: month "ab" next to a year still gives
    // -1, only without a message.
    form.SetText(S("txtLimitY"), S("2030"));
    form.SetText(S("txtLimitM"), S("ab"));
    EXPECT_EQ(cEstChecks::ValidateRecord(form, 0), -1);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(Checks, MustFillFieldsAskOneByOne)
{
    // The empty entry between the bars is skipped, so two questions follow and not three. Yes
    // moves on to the next field, No ends the check with -1.
    Declare(0, "価格||物件名");
    form.SetChecked(S("chkRequest"), true);
    TestSupport::Script().Expect(S("価格が未入力です。\r\nこのまま登録してもよろしいですか？"), Mb::Yes);
    TestSupport::Script().Expect(S("物件名が未入力です。"), Mb::No);
    EXPECT_EQ(cEstChecks::ValidateRecord(form, -1), -1);
    ASSERT_EQ(TestSupport::Script().History().size(), 2);
    // The second button, No, is the default, so pressing Enter does not wave an empty field
    // through.
    EXPECT_EQ(TestSupport::Script().History()[0].style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    // The same declared row has no effect once chkRequest is off.
    form.SetChecked(S("chkRequest"), false);
    EXPECT_EQ(cEstChecks::ValidateRecord(form, -1), 0);
}

TEST_F(Checks, RequiredFieldsByKind)
{
    struct Case
    {
        int kind;
        const char *declared;
        std::function<void(cEstFormState &)> fill;
        QStringList labels;
    };
    // This global supplies the label reported for 沿線. It is emptied at the end so that it does not
    // reach later tests.
    gTrainName = S("沿線名");
    // The kind decides what a declared name means. 号室 is ignored for kind 0 but required for kind
    // 1, where two spaces count as empty. For kind 1 建物面積 is reported as 専有面積, and a filled
    // txtTateMen does not satisfy it. A date that cannot be read counts as missing, while a month
    // alone satisfies 引渡年月.
    const QList<Case> cases = {
        {0, "", [](cEstFormState &) {}, {}},
        {0, "価格", [](cEstFormState &) {}, {S("価格")}},
        {0, "号室", [](cEstFormState &) {}, {}},
        {1, "号室", [](cEstFormState &f) { f.SetText(S("txtRoomNo"), S("  ")); }, {S("号室")}},
        {1,
         "建物面積|地上階",
         [](cEstFormState &f) { f.SetText(S("txtTateMen"), S("80")); },
         {S("専有面積"), S("所在階")}},
        {0, "建物面積", [](cEstFormState &f) { f.SetText(S("txtSenyuuMen"), S("80")); }, {S("建物面積")}},
        {2, "建物面積", [](cEstFormState &) {}, {}},
        {0, "確認予定日", [](cEstFormState &f) { f.SetText(S("txtKDate(1)"), S("abc")); }, {S("確認予定日")}},
        {0, "確認予定日", [](cEstFormState &f) { f.SetText(S("txtKDate(1)"), S("24/05/01")); }, {}},
        {0, "引渡年月", [](cEstFormState &f) { f.SetText(S("txtHikiM"), S("05")); }, {}},
        {0,
         "セットバック区分|セットバック面積",
         [](cEstFormState &f) {
             // One space counts as a choice in the combo, whereas spaces in the area box count as
             // empty, so only the area is reported.
             f.C(S("cmbSetback")).Text = S(" ");
             f.SetText(S("txtSetback(0)"), S("   "));
         },
         {S("セットバック面積")}},
        {0, "特選コード|特色コード", [](cEstFormState &f) { f.ofgTokusyoku.SetCheckCode(S("01")); }, {S("特選コード")}},
        {0, "沿線|バス|物件コード", [](cEstFormState &) {}, {S("沿線名"), S("バス")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declared);
        // Rows of the previous case would otherwise add their names to this one.
        db.Execute(S("DELETE FROM 重複処理マスタ"));
        if (*c.declared)
            Declare(c.kind, c.declared);
        NewForm(c.kind);
        c.fill(form);
        QStringList labels;
        // The return value is true exactly when at least one label was collected.
        EXPECT_EQ(cEstChecks::CheckRequiredFields(form, labels), !c.labels.isEmpty());
        EXPECT_EQ(labels, c.labels);
    }
    gTrainName.clear();
}

} // namespace
