// The bank-account window: new, register, delete, view only.
#include "brokers/cAgentAccounts.h"
#include "brokers/windows/fAgentAccuntNumber.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class AgentAccountsWindowTest : public ::testing::Test
{
protected:
    void TearDown() override { cAgentAccounts::SetFaultHook({}); }
    static void Fill(fAgentAccuntNumber &w, const QString &bank)
    {
        w.Field(S("txtBankCode"))->setText(S("0005"));
        w.Field(S("txtBankName"))->setText(bank);
        w.Option(1)->setChecked(true);
    }
};

TEST_F(AgentAccountsWindowTest, RegisterChooseAndDelete)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    Fill(w, S("三菱"));
    w.pbSave_Click();
    ASSERT_EQ(w.List()->Rows(), 2);
    EXPECT_TRUE(w.Field(S("txtBankName"))->text().isEmpty());
    EXPECT_TRUE(w.Option(0)->isChecked());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());

    w.ChooseRow(0, 3); // the header does nothing
    EXPECT_TRUE(w.EditedId().isEmpty());
    w.ChooseRow(1, 3);
    EXPECT_FALSE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("三菱"));
    EXPECT_TRUE(w.Option(1)->isChecked());

    // A failing write keeps the fields and the list.
    w.Field(S("txtBankName"))->setText(S("変更"));
    cAgentAccounts::SetFaultHook([](const QString &) { Err::Raise(3260, S("ロック")); });
    TestSupport::Script().Expect(S("エラー番号：3260\r\nエラー詳細：ロック"), Mb::OK);
    w.pbSave_Click();
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("変更"));
    EXPECT_EQ(w.List()->TextMatrix(1, w.List()->ColIndex(S("銀行名"))), S("三菱"));
    cAgentAccounts::SetFaultHook({});

    TestSupport::Script().Expect(S("選択した口座情報を削除します。\r\n\r\nよろしいですか？"), Mb::No);
    w.pbDelete_Click();
    EXPECT_EQ(w.List()->Rows(), 2);
    TestSupport::Script().Expect(S("選択した口座情報を削除します。\r\n\r\nよろしいですか？"), Mb::Yes);
    w.pbDelete_Click();
    EXPECT_EQ(w.List()->Rows(), 1);
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentAccountsWindowTest, BlankNameRefusedRightAndBankCodeKeys)
{
    bool granted = false;
    fAgentAccuntNumber w(4, 0, [&] { return granted; });
    TestSupport::Script().Expect(S("登録する権限がありません。"), Mb::OK);
    w.pbSave_Click();
    EXPECT_EQ(TestSupport::Script().History().last().title, S("口座番号登録"));
    granted = true;
    w.Field(S("txtBankName"))->setText(S("  "));
    TestSupport::Script().Expect(
        S("銀行名が未入力の場合、保存する事はできません。\r\n銀行名入力後、再度保存してください。"), Mb::OK);
    w.pbSave_Click();
    EXPECT_EQ(w.List()->Rows(), 1);

    QLineEdit *code = w.Field(S("txtBankCode"));
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, S("１"));
    QCoreApplication::sendEvent(code, &wide);
    QTest::keyClicks(code, S("A12345"));
    EXPECT_EQ(code->text(), S("1234"));
    w.Field(S("txtAccountName"))->setText(S("山|田'["));
    EXPECT_EQ(w.Field(S("txtAccountName"))->text(), S("山田"));
}

TEST_F(AgentAccountsWindowTest, ViewOnlyFillsDisabledFields)
{
    cAgentAccounts::Account a;
    a.bankName = S("ゆうちょ");
    ASSERT_TRUE(cAgentAccounts::SaveAccount(9, {}, a));
    fAgentAccuntNumber w(9, 1, [] { return true; });
    EXPECT_TRUE(w.Button(S("pbAdd"))->isHidden());
    w.ChooseRow(1, 4);
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("ゆうちょ"));
    EXPECT_FALSE(w.Field(S("txtBankName"))->isEnabled());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
}

TEST_F(AgentAccountsWindowTest, EnterOnTheOptionsAndTheListLook)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Option(0)->setFocus();
    QTest::keyClick(w.Option(0), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Option(1));
    QTest::keyClick(w.Option(1), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Field(S("txtBankAccount")));
    QTest::keyClick(w.Option(0), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.focusWidget(), w.Field(S("txtBranchName")));
    EXPECT_TRUE(w.Option(0)->isChecked()); // Enter chooses nothing

    cGridView *list = w.List();
    EXPECT_EQ(list->horizontalHeader()->palette().color(QPalette::Button), QColor(224, 224, 224));
    EXPECT_EQ(list->verticalHeader()->palette().color(QPalette::Button), QColor(224, 224, 224));
    EXPECT_TRUE(list->horizontalHeader()->stretchLastSection());
}

// The steps as the user takes them: typing and 登録 by the mouse, a double click on the account, 削除 answered
// Yes, and the title bar's close, which saves nothing typed since.
TEST_F(AgentAccountsWindowTest, StepsByMouseAndKeysAndTheTitleBarClose)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *name = w.Field(S("txtBankName"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("abc"));
    // On its mark: the option's row is wider than the mark and its caption.
    QTest::mouseClick(w.Option(1), Qt::LeftButton, {}, QPoint(8, w.Option(1)->height() / 2));
    QTest::mouseClick(w.Button(S("pbSave")), Qt::LeftButton);
    cGridView *list = w.List();
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S("銀行名"))), S("abc"));
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S("口座種類"))), S("1"));
    EXPECT_TRUE(name->text().isEmpty());

    const QPoint at = list->visualRect(list->model()->index(0, list->LogicalOf(list->ColIndex(S("銀行名"))))).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(w.EditedId().isEmpty()); // a single click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(w.EditedId().isEmpty());
    EXPECT_EQ(name->text(), S("abc"));
    EXPECT_TRUE(w.Option(1)->isChecked());
    ASSERT_TRUE(w.Button(S("pbDelete"))->isVisible());

    TestSupport::Script().Expect(S("選択した口座情報を削除します。"), Mb::Yes);
    QTest::mouseClick(w.Button(S("pbDelete")), Qt::LeftButton);
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_FALSE(w.Button(S("pbDelete"))->isVisible());

    QTest::keyClicks(name, S("unsaved"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(cAgentAccounts::LoadAccounts(4).isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace
