#include "core/SysFile.h"
#include "property/cEstCallbacks.h"
#include "property/cEstDuplicateHandOff.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class Callbacks : public Fixture
{
protected:
    void TearDown() override
    {
        gOutlookMode = 0;
        gReinsArea = 0;
        Fixture::TearDown();
    }
};

TEST_F(Callbacks, MailMessageSendsOnlyAChosenTemplate)
{
    mail.subject = S("物件資料");
    mail.body = S("ご確認ください");
    cEstCallbacks::MailMessage(ctx, S("/tmp/a.pdf"));
    EXPECT_TRUE(log.Has(S("ChooseTemplateAndSign(1,1)")));
    EXPECT_TRUE(log.Has(S("Send(物件資料,ご確認ください,/tmp/a.pdf,0)")));

    log.calls.clear();
    mail.cancel = true;
    cEstCallbacks::MailMessage(ctx, S("/tmp/a.pdf"));
    EXPECT_FALSE(log.Has(S("Send(")));

    // An empty choice is a choice; a route above 1 sends nothing.
    mail.cancel = false;
    mail.subject.clear();
    mail.body.clear();
    cEstCallbacks::MailMessage(ctx, S("/tmp/a.pdf"));
    EXPECT_TRUE(log.Has(S("Send(,,/tmp/a.pdf,0)")));
    log.calls.clear();
    gOutlookMode = 2;
    cEstCallbacks::MailMessage(ctx, S("/tmp/a.pdf"));
    EXPECT_FALSE(log.Has(S("Send(")));
}

TEST_F(Callbacks, ImportAsksAboutUnsavedChanges)
{
    Store(7, 0);
    Read(7);
    form.SetText(S("txtBukken"), S("変更"));
    gReinsArea = 3;
    TestSupport::Script().Expect(S("ふれんず取込でデータが上書きされる可能性があります。"), Mb::No);
    EXPECT_FALSE(cEstCallbacks::MayImportFromReins(ctx));
    gReinsArea = 1;
    TestSupport::Script().Expect(S("レインズ取込でデータが上書きされる可能性があります。"), Mb::Yes);
    EXPECT_TRUE(cEstCallbacks::MayImportFromReins(ctx));

    // An unchanged property asks nothing.
    Read(7);
    EXPECT_TRUE(cEstCallbacks::MayImportFromReins(ctx));
    EXPECT_EQ(TestSupport::Script().History().size(), 2);
}

TEST_F(Callbacks, BrokerMasterIsToldOnlyWhenItIsTheOwner)
{
    ctx.mOwnerHwnd = 12;
    windows.agentHandle = 13;
    cEstCallbacks::NotifyAgentMaster(ctx);
    EXPECT_TRUE(log.calls.isEmpty());
    windows.agentHandle = 12;
    cEstCallbacks::NotifyAgentMaster(ctx);
    EXPECT_EQ(log.calls, QStringList{S("AgentBukkenSave(1)")});
}

// The scratch row is written from the form as a save stores it, its side rows into the TEMP tables; the form shows
// what the user typed afterwards.
TEST_F(Callbacks, DuplicateCheckWritesTheScratchRow)
{
    Store(7, 0);
    // A row in the shared table (another computer's check, or an older program's) is neither read nor removed.
    db.Execute(S("INSERT INTO main.重複チェックリスト (物件番号, 物件名) VALUES (99, '前回')"));
    Read(7);
    form.SetText(S("txtHikiY"), S("2027"));
    form.SetText(S("txtHikiM"), S("05"));
    form.SetText(S("txtTikuY"), S("H05"));
    EXPECT_TRUE(cEstDuplicateHandOff::ShowDuplicateCheck(ctx, record));
    // The half-filled delivery is stored as a save would.
    EXPECT_EQ(Count("temp.重複チェックリスト", "物件番号=7 AND 引渡年月='' AND 和暦築年月='H05/00'"), 1);
    EXPECT_EQ(form.Text(S("txtHikiY")), S("2027"));
    EXPECT_EQ(form.Text(S("txtTikuM")), S(""));
    EXPECT_EQ(Count("重複チェックリスト"), 1);
    EXPECT_EQ(Count("main.重複チェックリスト", "物件番号=99"), 1);
    EXPECT_EQ(Count("temp.重複チェック接道", "物件番号=7"), 4);
    EXPECT_EQ(Count("B_物件接道", "物件番号=7"), 4);
    EXPECT_TRUE(log.Has(S("Overlap.Syubetu(0)")));
    EXPECT_TRUE(log.Has(S("ShowOverlap")));

    // A second write that fails leaves the former scratch row and opens nothing.
    log.calls.clear();
    db.Execute(S("CREATE TEMP TRIGGER fail_scratch BEFORE INSERT ON temp.重複チェックリスト BEGIN SELECT RAISE(ABORT, "
                 "'locked'); END"));
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    EXPECT_FALSE(cEstDuplicateHandOff::ShowDuplicateCheck(ctx, record));
    db.Execute(S("DROP TRIGGER temp.fail_scratch"));
    EXPECT_FALSE(log.Has(S("ShowOverlap")));
    EXPECT_EQ(Count("重複チェックリスト", "物件番号=7"), 1);
    EXPECT_EQ(Count("temp.重複チェック諸費用"), 4);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// With the record writer itself: the scratch row and its road-contact and other-cost rows go to the scratch tables,
// while the stored property, its side rows and 業者マスタ keep their content whatever the form shows.
TEST_F(Callbacks, DuplicateCheckWithTheRecordWriterKeepsStoredRows)
{
    Store(7, 0);
    db.Execute(S("UPDATE B_物件接道 SET 方向='南', 幅員=4 WHERE 物件番号=7"));
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名='測量費', 諸費用額=1000 WHERE 物件番号=7"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax) "
                 "VALUES (5, 1, 'A不動産', '03-1111', '03-2222')"));
    auto dump = [&](const char *sql) {
        QStringList out;
        for (cRecordset rs = db.OpenRecordset(S(sql)); !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                out << rs.FieldName(i) + u'=' + rs.Field(rs.FieldName(i)).toString();
        return out;
    };
    auto stored = [&] {
        return dump("SELECT * FROM B_物件 ORDER BY 物件番号") +
               dump("SELECT * FROM B_物件接道 ORDER BY 物件番号, 表示順") +
               dump("SELECT * FROM 諸費用マスタ ORDER BY 物件番号, 表示順") + dump("SELECT * FROM 業者マスタ");
    };
    const QStringList before = stored();

    Read(7);
    const QList<std::pair<const char *, const char *>> typed = {
        {"txtSetsuDir(0)", "北"},     {"txtSyohiyou(0)", "5,000"},  {"txtGyousya(0)", "A不動産"},
        {"txtGyouTel(0)", "03-1111"}, {"txtGyouFax(0)", "03-9999"}, {"txtGyousya(2)", "新しい大家"},
        {"txtGyouTel(2)", "090-1"},   {"txtHikiY", "2027"},         {"txtHikiM", "05"},
        {"txtTikuY", "H05"},          {"txtLimitY", "2040"}};
    for (const auto &[ctl, text] : typed)
        form.TypeText(S(ctl), S(text));
    cEstDuplicateHandOff::ShowDuplicateCheck(ctx, record);

    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(log.Has(S("ShowOverlap")));
    EXPECT_EQ(Count("重複チェックリスト"), 1);
    EXPECT_EQ(Count("重複チェックリスト", "物件番号=7 AND 元付業者No=5 AND オーナーNo=0"), 1);
    EXPECT_EQ(Count("重複チェックリスト", "引渡年月='' AND 和暦築年月='H05/00' AND 借地期限年=0"), 1);
    EXPECT_EQ(Count("temp.重複チェック接道", "物件番号=7"), 4);
    EXPECT_EQ(Count("temp.重複チェック接道", "物件番号=7 AND 表示順=0 AND 方向='北' AND 幅員=4"), 1);
    EXPECT_EQ(Count("temp.重複チェック諸費用", "物件番号=7"), 4);
    EXPECT_EQ(Count("temp.重複チェック諸費用", "表示順=0 AND 諸費用名='測量費' AND 諸費用額=5000"), 1);
    // The form shows what was typed again.
    EXPECT_EQ(form.Text(S("txtHikiY")) + form.Text(S("txtHikiM")), S("202705"));
    EXPECT_EQ(form.Text(S("txtTikuM")), S(""));
    EXPECT_EQ(form.Text(S("txtLimitY")), S("2040"));

    // A new property is written under number 0 and replaces the former scratch rows.
    NewForm(0);
    cEstDuplicateHandOff::ShowDuplicateCheck(ctx, record);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(Count("重複チェックリスト", "物件番号=0"), 1);
    EXPECT_EQ(Count("重複チェックリスト"), 1);
    EXPECT_EQ(Count("temp.重複チェック接道", "物件番号=0"), 4);
    EXPECT_EQ(Count("temp.重複チェック諸費用"), 4);
}

TEST_F(Callbacks, MustFillSwitchLeadsTheSettingsButton)
{
    form.mSyubetu = 3;
    for (const bool on : {false, true, false}) {
        form.SetChecked(S("chkRequest"), on);
        cEstDuplicateHandOff::chkRequest_Click(ctx);
        EXPECT_EQ(form.C(S("pbRequest")).Enabled, on);
    }
    cEstDuplicateHandOff::pbRequest_Click(ctx);
    EXPECT_EQ(log.calls, QStringList{S("ShowRequiredSettings(3)")});
}

} // namespace
