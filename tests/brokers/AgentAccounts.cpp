// The bank accounts of a broker and their log rows.
#include "brokers/cAgentAccounts.h"
#include "core/TvError.h"
#include "data/mLogData.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <gtest/gtest.h>

using namespace AgentSupport;
using TestSupport::S;

namespace {
// Runs the account calls of a broker against the database and compares what comes back from the
// table and the log after each outcome. Accounts are saved through the static calls, read again to
// get the ids that changes and deletions need, and checked beside the log rows, so a refused or
// failed write shows up in either place. Logging and the fault hook are global state: logging is
// switched on before each test, and both are put back after it.
class AgentAccountsTest : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    void SetUp() override { gLoggingEnabled = true; }
    void TearDown() override
    {
        // The hook is static and outlives the fixture, so one left set would make the writes of
        // the next test fail too.
        cAgentAccounts::SetFaultHook({});
        gLoggingEnabled = false;
    }
    static cAgentAccounts::Account Acc(const QString &bank, qint16 kind = 0)
    {
        cAgentAccounts::Account a;
        a.bankCode = S("0001");
        a.bankName = bank;
        a.branchCode = S("123");
        // The trailing space here and the letter ending the number below show up any trimming or
        // conversion to a numeric value on the way through the table.
        a.branchName = S("本店 ");
        a.kind = kind;
        a.accountName = S("ヤマダ");
        a.accountFuri = S("ﾔﾏﾀﾞ");
        a.number = S("1234567A");
        return a;
    }
};

TEST_F(AgentAccountsTest, SaveChangeAndDeleteLogTheirRows)
{
    ASSERT_TRUE(cAgentAccounts::SaveAccount(7, {}, Acc(S("みずほ"))));
    ASSERT_TRUE(cAgentAccounts::SaveAccount(7, {}, Acc(S("りそな"), 5)));
    ASSERT_TRUE(cAgentAccounts::SaveAccount(8, {}, Acc(S("他社"))));
    auto list = cAgentAccounts::LoadAccounts(7);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].bankName, S("みずほ"));
    EXPECT_EQ(list[0].branchName, S("本店 ")); // stored untrimmed
    EXPECT_EQ(list[1].kind, 1);                // any non-zero kind is 当座
    EXPECT_EQ(list[1].number, S("1234567A"));

    // A change goes over its own row and logs the same action as a new one.
    ASSERT_TRUE(cAgentAccounts::SaveAccount(7, list[0].id, Acc(S("三井"))));
    EXPECT_EQ(cAgentAccounts::LoadAccounts(7)[0].bankName, S("三井"));
    // Another broker's ID, or a gone one, is not found and writes nothing.
    const QString other = cAgentAccounts::LoadAccounts(8)[0].id;
    EXPECT_FALSE(cAgentAccounts::SaveAccount(7, other, Acc(S("乗取"))));
    // Put into the SQL as bare text, this id would match every row; it has to be refused like any
    // unknown one.
    EXPECT_FALSE(cAgentAccounts::SaveAccount(7, S("1 OR 1=1"), Acc(S("乗取"))));
    EXPECT_FALSE(cAgentAccounts::DeleteAccount(7, other));
    EXPECT_EQ(cAgentAccounts::LoadAccounts(8)[0].bankName, S("他社"));

    ASSERT_TRUE(cAgentAccounts::DeleteAccount(7, list[1].id));
    EXPECT_FALSE(cAgentAccounts::DeleteAccount(7, list[1].id));
    EXPECT_EQ(cAgentAccounts::LoadAccounts(7).size(), 1);
    // Three new accounts, one change and one deletion make five rows; the refused saves and
    // deletions add none.
    EXPECT_EQ(TestSupport::LogRows(),
              (QStringList{S("口座情報追加|業者マスタ|口座番号"), S("口座情報追加|業者マスタ|口座番号"),
                           S("口座情報追加|業者マスタ|口座番号"), S("口座情報追加|業者マスタ|口座番号"),
                           S("口座情報削除|業者マスタ|口座番号")}));
}

// An account another computer changed after the list read it is left as saved there, and nothing is logged; read
// again, the change is written.
TEST_F(AgentAccountsTest, AnotherComputersChangeOfAnAccountStands)
{
    cDatabase other = TestSupport::OtherComputer();
    ASSERT_TRUE(cAgentAccounts::SaveAccount(7, {}, Acc(S("みずほ"))));
    const QStringList logs = TestSupport::LogRows();
    // Keeps the row as it was before the other computer's update; the save gets it to compare with
    // the stored one.
    cAgentAccounts::Account read = cAgentAccounts::LoadAccounts(7).value(0);
    // Only the number changes here and only the bank name in the save below, yet the save must be
    // refused: its account still carries the old number.
    other.Execute(S("UPDATE 口座番号マスタ SET 口座番号='7654321' WHERE 業者No=7"));
    bool changed = false;
    EXPECT_FALSE(cAgentAccounts::SaveAccount(7, read.id, Acc(S("三井")), &read, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(cAgentAccounts::LoadAccounts(7).value(0).number, S("7654321"));
    EXPECT_EQ(cAgentAccounts::LoadAccounts(7).value(0).bankName, S("みずほ"));
    EXPECT_EQ(TestSupport::LogRows(), logs);

    read = cAgentAccounts::LoadAccounts(7).value(0);
    changed = false;
    EXPECT_TRUE(cAgentAccounts::SaveAccount(7, read.id, Acc(S("三井")), &read, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(cAgentAccounts::LoadAccounts(7).value(0).bankName, S("三井"));
}

TEST_F(AgentAccountsTest, FailedWriteKeepsTheTableAndLogsNothing)
{
    ASSERT_TRUE(cAgentAccounts::SaveAccount(7, {}, Acc(S("みずほ"))));
    const QString id = cAgentAccounts::LoadAccounts(7)[0].id;
    const QStringList before = TestSupport::LogRows();
    // Set only after the first save, so a row exists to change and delete; it raises 3260 whatever
    // text it is given.
    cAgentAccounts::SetFaultHook([](const QString &) { Err::Raise(3260, S("ロック")); });
    EXPECT_EQ(TestSupport::ErrorOf([&] { cAgentAccounts::SaveAccount(7, {}, Acc(S("新"))); }), 3260);
    EXPECT_EQ(TestSupport::ErrorOf([&] { cAgentAccounts::SaveAccount(7, id, Acc(S("変"))); }), 3260);
    EXPECT_EQ(TestSupport::ErrorOf([&] { cAgentAccounts::DeleteAccount(7, id); }), 3260);
    const auto list = cAgentAccounts::LoadAccounts(7);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].bankName, S("みずほ"));
    EXPECT_EQ(TestSupport::LogRows(), before);
}

TEST_F(AgentAccountsTest, NullsReadAsEmptyAndBlankBankNameIsMissing)
{
    // The columns left out of the insert stay null, which a save through Acc would not give.
    db.Execute(S("INSERT INTO 口座番号マスタ (業者No, 口座種類) VALUES (3, 0)"));
    const auto list = cAgentAccounts::LoadAccounts(3);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].bankName, QString());
    EXPECT_EQ(list[0].kind, 0);
    // A full-width space followed by a plain one still counts as blank.
    EXPECT_FALSE(cAgentAccounts::HasBankName(Acc(S("　 "))));
    EXPECT_TRUE(cAgentAccounts::HasBankName(Acc(S(" 銀"))));
}
} // namespace
