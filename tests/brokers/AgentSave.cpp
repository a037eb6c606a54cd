// Registering and deleting brokers, and what a kind change carries into the properties.
#include "brokers/cAgentSave.h"
#include "brokers/cAgentStore.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace AgentSupport;
using TestSupport::S;

namespace {
class AgentSaveTest : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    void SetUp() override { Clock::Set(QDateTime(QDate(2025, 6, 1), QTime(9, 5, 3))); }
    void TearDown() override
    {
        cAgentSave::SetFaultHook({});
        Clock::Reset();
    }
    cAgentRecord Record(const QString &no, const QString &name, std::array<int, 3> boxes)
    {
        cAgentRecord r;
        r.no = no;
        r.name = name;
        r.boxes = boxes;
        return r;
    }
};

TEST_F(AgentSaveTest, NewBrokersTakeTheHighestNumberPlusOne)
{
    cAgentRecord r = Record({}, S(" 新規\r\n不動産 "), {1, 0, 0});
    r.keitai = S(" 090\r\n ");
    r.homeAddress = S("自宅"); // no owner bit: the home columns stay empty
    EXPECT_EQ(cAgentStore::Save(r, 1, 0).number, 1);
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者No=1"));
    EXPECT_EQ(rs.Text(S("業者名")), S("新規不動産"));
    EXPECT_EQ(rs.Text(S("携帯電話")), S("090\r\n"));
    EXPECT_EQ(rs.Text(S("自宅住所")), QString());
    EXPECT_EQ(rs.Text(S("編集日")), S("2025/06/01 09:05:03"));

    AddBroker(db, 10, 1, S("十"));
    EXPECT_EQ(cAgentStore::Save(Record({}, S("次"), {0, 0, 0}), 1, 2).number, 11);
    EXPECT_EQ(Count(db, S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=11")), 4); // no box: the tab's kind
}

TEST_F(AgentSaveTest, DuplicatesCompareTheStoredForms)
{
    AddBroker(db, 3, 1, S("東都不動産"), S("03-1111"), S("03-2222"), S("a@b"), S("090"));
    cAgentRecord r = Record({}, S("東都不動産 "), {1, 0, 0});
    r.tel = S("03-1111\r\n");
    r.fax = S("03-2222");
    r.email = S("a@b");
    r.keitai = S(" 090 ");
    EXPECT_TRUE(r.IsDuplicate(db, 1));
    r.email = S("c@d");
    EXPECT_FALSE(r.IsDuplicate(db, 1));
    // A stored broker: name and office phone of another row; its own row does not count.
    r.no = S("3");
    EXPECT_FALSE(r.IsDuplicate(db, 2));
    r.no = S("4");
    EXPECT_TRUE(r.IsDuplicate(db, 2));
    r.name = S("東都' OR 1=1 --");
    EXPECT_FALSE(r.IsDuplicate(db, 2));
}

TEST_F(AgentSaveTest, KindChangeConfirmationLines)
{
    EXPECT_EQ(cAgentRecord::KindChangeLine(2, 6), S("元付あるいは客付業者がオーナー情報を含む種別に変更されます。"));
    EXPECT_EQ(cAgentRecord::KindChangeLine(7, 3), S("オーナー情報を含む種別が変更されます。"));
    EXPECT_EQ(cAgentRecord::KindChangeLine(4, 5), S("オーナーが他の種別に変更されます。"));
    EXPECT_TRUE(cAgentRecord::KindChangeLine(6, 7).isEmpty());
    EXPECT_TRUE(cAgentRecord::KindChangeLine(1, 3).isEmpty());
    EXPECT_EQ(cAgentRecord::GetCheckedKind({1, 1, 0}), 3);
    EXPECT_EQ(cAgentRecord::GetCheckedKind({1, 2, 0}), 0);
    EXPECT_EQ(cAgentRecord::KindBoxes(5, 2), (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(cAgentRecord::KindBoxes(0, 1), (std::array<int, 3>{0, 1, 0}));
}

TEST_F(AgentSaveTest, KindOneToFiveMakesTheBrokerOwnerAndNotesTheOldOwner)
{
    AddBroker(db, 8, 1, S("八"));
    AddBroker(db, 3, 4, S("山田"));
    AddProperty(db, 1, 8, 0, 3, S("角地"));
    AddProperty(db, 2, 8, 0, 0, S("南向き"));
    AddProperty(db, 3, 0, 0, 3, S("他人"));
    const cAgentSave::Outcome o = cAgentStore::Save(Record(S("8"), S("八"), {1, 0, 1}), 2, 0);
    EXPECT_EQ(o.storedKind, 1);
    EXPECT_EQ(o.newKind, 5);
    EXPECT_EQ(Roles(db, 1), S("8,0,8|角地 【 オーナー変更：山田(業者No=3)から変更 2025/06/01 】"));
    EXPECT_EQ(Roles(db, 2), S("8,0,8|南向き"));
    EXPECT_EQ(Roles(db, 3), S("0,0,3|他人"));
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM B_物件 WHERE 編集日='25/01/01'")), 3);
}

TEST_F(AgentSaveTest, CarryMovesRolesAndGluesNotes)
{
    AddBroker(db, 12, 1, S("旧元付"));
    // From 客付 (2) to 元付 and オーナー (5): its buyer-side entries go, the listing broker and owner are noted
    // back to back; a listing note follows the memo directly; a displaced broker no longer stored has no name.
    AddProperty(db, 1, 12, 5, 13, S("メモ"));
    AddProperty(db, 2, 0, 5, 0, {});
    AddProperty(db, 3, 5, 9, 0, S("x")); // only in a role the old kind lacks: untouched
    cAgentSave::CarryGyosyaKindChange(db, 5, 2, 5, QDate(2024, 5, 1));
    EXPECT_EQ(Roles(db, 1),
              S("5,0,5|メモ【 元付業者変更：旧元付(業者No=12)から変更 2024/05/01 】【 オーナー変更：(業者No=13)"
                "から変更 2024/05/01 】"));
    EXPECT_EQ(Roles(db, 2), S("5,0,5|"));
    EXPECT_EQ(Roles(db, 3), S("5,9,0|x"));
    // A broker without a kind is looked for in every role.
    AddProperty(db, 4, 0, 0, 7, S("y"));
    cAgentSave::CarryGyosyaKindChange(db, 7, 0, 1, QDate(2024, 5, 1));
    EXPECT_EQ(Roles(db, 4), S("7,0,0|y"));
}

TEST_F(AgentSaveTest, FailedRegistrationLeavesEverythingAsItWas)
{
    AddBroker(db, 8, 1, S("八"));
    AddBroker(db, 3, 4, S("山田"));
    AddProperty(db, 1, 8, 0, 3, S("角地"));
    cAgentSave::SetFaultHook([](const QString &step) {
        if (step == S("broker-write"))
            Err::Raise(3260, S("ロック"));
    });
    EXPECT_EQ(TestSupport::ErrorOf([&] { cAgentStore::Save(Record(S("8"), S("八改"), {1, 0, 1}), 2, 0); }), 3260);
    EXPECT_EQ(Roles(db, 1), S("8,0,3|角地"));
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名=? AND 業者種別=1"), {S("八")}), 1);
    EXPECT_EQ(TestSupport::ErrorOf([&] { cAgentStore::Save(Record({}, S("新"), {1, 0, 0}), 1, 0); }), 3260);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 業者マスタ")), 2);
    // A stored broker deleted elsewhere is reported, not written.
    cAgentSave::SetFaultHook({});
    EXPECT_EQ(cAgentStore::Save(Record(S("99"), S("無"), {1, 0, 0}), 2, 0).saved, Store::Saved::No);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 業者マスタ")), 2);
}

TEST_F(AgentSaveTest, DeletionClearsRolesAccountsRowAndFolder)
{
    AddBroker(db, 8, 3, S("八"));
    AddBroker(db, 9, 3, S("九"));
    AddProperty(db, 1, 8, 8, 8, S("m"));
    AddProperty(db, 2, 9, 8, 0, {});
    db.Execute(S("INSERT INTO 口座番号マスタ (業者No, 銀行名) VALUES (8, 'A'), (9, 'B')"));
    const QString folder = gAppPath + S("B_Agent/8");
    QDir().mkpath(folder + S("/sub"));
    TestSupport::WriteBytes(folder + S("/sub/a.pdf"), "x");

    cAgentSave::SetFaultHook([](const QString &step) {
        if (step == S("broker-delete"))
            Err::Raise(3260, S("ロック"));
    });
    EXPECT_EQ(TestSupport::ErrorOf([] { cAgentStore::Delete(8); }), 3260);
    EXPECT_EQ(Roles(db, 1), S("8,8,8|m"));
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 口座番号マスタ")), 2);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 業者マスタ")), 2);
    EXPECT_TRUE(QFile::exists(folder + S("/sub/a.pdf")));

    cAgentSave::SetFaultHook({});
    EXPECT_EQ(cAgentStore::Delete(8), Store::Deleted::Done);
    EXPECT_EQ(Roles(db, 1), S("0,0,0|m"));
    EXPECT_EQ(Roles(db, 2), S("9,0,0|"));
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 口座番号マスタ")), 1);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM 業者マスタ")), 1);
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_EQ(cAgentStore::Delete(8), Store::Deleted::No);
}

TEST_F(AgentSaveTest, FolderRemovalStaysInsideItsOwnFolder)
{
    const QString outside = gAppPath + S("keep");
    QDir().mkpath(outside);
    TestSupport::WriteBytes(outside + S("/a.txt"), "x");
    QDir().mkpath(gAppPath + S("B_Agent"));
    ASSERT_TRUE(QFile::link(outside, gAppPath + S("B_Agent/5")));
    for (const char *bad : {"", "0", "-1", "../keep", "5/..", "1e3"})
        EXPECT_FALSE(cAgentSave::DeleteGyosyaFolder(S(bad))) << bad;
    EXPECT_TRUE(cAgentSave::DeleteGyosyaFolder(S("5")));
    EXPECT_FALSE(QFileInfo(gAppPath + S("B_Agent/5")).isSymLink());
    EXPECT_TRUE(QFile::exists(outside + S("/a.txt")));
    EXPECT_TRUE(cAgentSave::DeleteGyosyaFolder(S("6"))); // none there: nothing to do
}

TEST_F(AgentSaveTest, SendHistoryStoredKindAndFaxSettings)
{
    AddBroker(db, 4, 6, S("四"));
    db.Execute(S("UPDATE 業者マスタ SET メール送信日='2025/05/01', FAX送信日='2025/05/02' WHERE 業者No=4"));
    EXPECT_EQ(cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(S("4"))),
              S("メール：【2025/05/01】 FAX：【2025/05/02】 "));
    EXPECT_EQ(cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(S("5"))), QString());
    EXPECT_EQ(cAgentStore::KindText(cAgentStore::StoredKind(S("4"))), S("6"));
    EXPECT_EQ(cAgentStore::KindText(cAgentStore::StoredKind(S("4 OR 1=1"))), QString());
    const cAgentSave::FaxSettings s = cAgentSave::ReadFaxSettings(2);
    EXPECT_EQ(s.officeUseMode, 0);
    EXPECT_EQ(s.templateName, S("FaxTemplate_Owner.xlsx"));
    EXPECT_EQ(cAgentSave::ReadFaxSettings(0).templateName, S("Fax_Template.xlsx"));
    EXPECT_EQ(s.deletePassword, 1);
    EXPECT_EQ(cAgentSave::GetFaxSheetName(1), S("客付業者向け"));
}
} // namespace

namespace {
TEST_F(AgentSaveTest, SendDatesOfOneSendingAreOneWrite)
{
    for (int no : {1, 2, 3})
        AddBroker(db, no, 2, S("業者%1").arg(no));
    auto dates = [&] {
        QStringList out;
        for (int no : {1, 2, 3})
            out << db.Scalar(S("SELECT FAX送信日 FROM 業者マスタ WHERE 業者No=?"), {no}).toString();
        return out.join(u',');
    };
    // The second write fails: none of the three is stamped.
    int seen = 0;
    cAgentSave::SetFaultHook([&](const QString &step) {
        if (step == u"stamp" && ++seen == 2)
            Err::Raise(3027);
    });
    EXPECT_EQ(TestSupport::ErrorOf([] { cAgentSave::StampSendDates({1, 2, 3}, 2, S("2025/06/01")); }), 3027);
    EXPECT_EQ(dates(), S(",,"));
    cAgentSave::SetFaultHook({});
    // A broker no longer stored is passed over; mode 1 writes the mail date only.
    EXPECT_EQ(cAgentSave::StampSendDates({1, 9, 3}, 2, S("2025/06/01")), 2);
    EXPECT_EQ(dates(), S("2025/06/01,,2025/06/01"));
    EXPECT_EQ(cAgentSave::StampSendDates({2}, 1, S("2025/06/02")), 1);
    EXPECT_EQ(db.Scalar(S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=2")).toString(), S("2025/06/02"));
    EXPECT_EQ(dates(), S("2025/06/01,,2025/06/01"));
}
} // namespace

namespace {
QString Text(const cDatabase &db, const QString &sql)
{
    return db.Scalar(sql).toString();
}

cAgentRecord ReadBroker(const cDatabase &db, qint32 no)
{
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者No=?"), {no});
    return cAgentRecord::FromRecord(rs, 0);
}
} // namespace

// Another computer's save between the read and the save stands and nothing of the older copy is written; its
// 編集日 stamp alone is no change, and saves without another one in between go through one after the other.
TEST_F(AgentSaveTest, AnotherComputersSaveOfTheBrokerStands)
{
    cDatabase other = TestSupport::OtherComputer();
    AddBroker(db, 3, 1, S("東都不動産"), S("03-1111"));
    cAgentRecord r = ReadBroker(db, 3);
    r.memo = S("鍵は管理室");
    other.Execute(S("UPDATE 業者マスタ SET 業者Fax='03-9999', 編集日='2025/06/01 09:00:00' WHERE 業者No=3"));
    const cAgentSave::Outcome refused = cAgentStore::Save(r, 2, 0);
    EXPECT_EQ(refused.saved, Store::Saved::Changed); // found, and saved elsewhere since the read
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者No=3"));
    EXPECT_EQ(rs.Text(S("業者Fax")), S("03-9999"));
    EXPECT_EQ(rs.Text(S("業者メモ")), QString());
    rs.Close();

    r = ReadBroker(db, 3);
    r.memo = S("鍵は管理室");
    cAgentSave::Outcome saved = cAgentStore::Save(r, 2, 0);
    EXPECT_NE(saved.saved, Store::Saved::Changed);
    EXPECT_EQ(Text(db, S("SELECT 業者メモ FROM 業者マスタ WHERE 業者No=3")), S("鍵は管理室"));
    // The window takes the row as stored by its save; the next save goes through, a bare 編集日 stamp between.
    r.read = saved.stored;
    other.Execute(S("UPDATE 業者マスタ SET 編集日='2025/06/01 09:10:00' WHERE 業者No=3"));
    r.memo = S("鍵は管理人");
    saved = cAgentStore::Save(r, 2, 0);
    EXPECT_NE(saved.saved, Store::Saved::Changed);
    EXPECT_EQ(Text(db, S("SELECT 業者メモ FROM 業者マスタ WHERE 業者No=3")), S("鍵は管理人"));
    EXPECT_EQ(Text(db, S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=3")), S("03-9999"));

    // A sending stamps the mail date meanwhile (here or in another window): the save keeps it, unless the user
    // changed the box.
    r = ReadBroker(db, 3);
    other.Execute(S("UPDATE 業者マスタ SET メール送信日='2025/06/01' WHERE 業者No=3"));
    r.memo = S("鍵は受付");
    saved = cAgentStore::Save(r, 2, 0);
    EXPECT_NE(saved.saved, Store::Saved::Changed);
    EXPECT_EQ(Text(db, S("SELECT 業者メモ FROM 業者マスタ WHERE 業者No=3")), S("鍵は受付"));
    EXPECT_EQ(Text(db, S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=3")), S("2025/06/01"));
    r = ReadBroker(db, 3);
    r.mailDate = S("2025/05/31");
    EXPECT_NE(cAgentStore::Save(r, 2, 0).saved, Store::Saved::Changed);
    EXPECT_EQ(Text(db, S("SELECT メール送信日 FROM 業者マスタ WHERE 業者No=3")), S("2025/05/31"));
}
