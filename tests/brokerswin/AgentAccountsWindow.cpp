// The bank-account window: new, register, delete, view only, each step by the mouse and the keys.
#include "brokers/cAgentAccounts.h"
#include "brokers/windows/fAgentAccuntNumber.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/mLogData.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QApplication>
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
    void TearDown() override
    {
        cAgentAccounts::SetFaultHook({});
        gLoggingEnabled = false;
    }
    static void Show(fAgentAccuntNumber &w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void Press(fAgentAccuntNumber &w, const char *button)
    {
        QTest::mouseClick(w.Button(QString::fromLatin1(button)), Qt::LeftButton);
    }
    static void Type(fAgentAccuntNumber &w, const char *field, const QString &text)
    {
        QLineEdit *e = w.Field(QString::fromLatin1(field));
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClicks(e, text);
    }
    // A double click (the press before it included) on the cell of that list row (1 is the first account) in the
    // bank-name column.
    static void DoubleClickRow(fAgentAccuntNumber &w, int row)
    {
        cGridView *list = w.List();
        const QModelIndex at = list->model()->index(row - 1, list->LogicalOf(list->ColIndex(S("銀行名"))));
        const QPoint centre = list->visualRect(at).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }
    static QString Cell(fAgentAccuntNumber &w, int row, const QString &key)
    {
        return w.List()->TextMatrix(row, w.List()->ColIndex(key));
    }
};

TEST_F(AgentAccountsWindowTest, RegisterChooseAndDeleteWithTheirLogRows)
{
    gLoggingEnabled = true;
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    Type(w, "txtBankCode", S("0005"));
    Type(w, "txtBankName", S("Mitsubishi"));
    QTest::mouseClick(w.Option(1), Qt::LeftButton, {}, QPoint(8, w.Option(1)->height() / 2));
    Press(w, "pbSave");
    ASSERT_EQ(w.List()->Rows(), 2);
    EXPECT_EQ(Cell(w, 1, S("銀行コード")), S("0005"));
    EXPECT_TRUE(w.Field(S("txtBankName"))->text().isEmpty());
    EXPECT_TRUE(w.Option(0)->isChecked());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("口座情報追加|業者マスタ|口座番号")});

    // The header row chooses nothing.
    QHeaderView *header = w.List()->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, 4));
    EXPECT_TRUE(w.EditedId().isEmpty());
    DoubleClickRow(w, 1);
    EXPECT_FALSE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("Mitsubishi"));
    EXPECT_TRUE(w.Option(1)->isChecked());

    // A change is logged as an addition too; a failing write keeps the fields and the list.
    Type(w, "txtBankName", S(" UFJ"));
    cAgentAccounts::SetFaultHook([](const QString &) { Err::Raise(3260, S("ロック")); });
    TestSupport::Script().Expect(S("エラー番号：3260\r\nエラー詳細：ロック"), Mb::OK);
    Press(w, "pbSave");
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("Mitsubishi UFJ"));
    EXPECT_EQ(Cell(w, 1, S("銀行名")), S("Mitsubishi"));
    cAgentAccounts::SetFaultHook({});
    Press(w, "pbSave");
    EXPECT_EQ(Cell(w, 1, S("銀行名")), S("Mitsubishi UFJ"));
    EXPECT_EQ(TestSupport::LogRows().value(1), S("口座情報追加|業者マスタ|口座番号"));

    DoubleClickRow(w, 1);
    TestSupport::Script().Expect(S("選択した口座情報を削除します。\r\n\r\nよろしいですか？"), Mb::No);
    Press(w, "pbDelete");
    EXPECT_EQ(w.List()->Rows(), 2);
    EXPECT_EQ(TestSupport::LogRows().size(), 2); // No writes no row
    TestSupport::Script().Expect(S("選択した口座情報を削除します。\r\n\r\nよろしいですか？"), Mb::Yes);
    Press(w, "pbDelete");
    EXPECT_EQ(w.List()->Rows(), 1);
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_EQ(TestSupport::LogRows().value(2), S("口座情報削除|業者マスタ|口座番号"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// 新規 leaves a chosen account: the fields empty, 普通 chosen, 削除 hidden and the button in its new-account
// colour, so the next 登録 adds an account instead of changing the chosen one.
TEST_F(AgentAccountsWindowTest, NewLeavesTheChosenAccountAndTheNextRegisterAdds)
{
    cAgentAccounts::Account a;
    a.bankName = S("みずほ");
    a.kind = 1;
    ASSERT_TRUE(cAgentAccounts::SaveAccount(4, {}, a));
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    QPushButton *add = w.Button(S("pbAdd"));
    EXPECT_TRUE(add->styleSheet().contains(S("252, 250, 156")));
    DoubleClickRow(w, 1);
    ASSERT_FALSE(w.EditedId().isEmpty());
    EXPECT_TRUE(add->styleSheet().isEmpty());

    Press(w, "pbAdd");
    EXPECT_TRUE(w.EditedId().isEmpty());
    EXPECT_TRUE(w.Field(S("txtBankName"))->text().isEmpty());
    EXPECT_TRUE(w.Option(0)->isChecked());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_TRUE(add->styleSheet().contains(S("252, 250, 156")));
    EXPECT_TRUE(w.List()->selectionModel()->selectedRows().isEmpty());

    Type(w, "txtBankName", S("Resona"));
    Press(w, "pbSave");
    ASSERT_EQ(w.List()->Rows(), 3);
    EXPECT_EQ(Cell(w, 1, S("銀行名")), S("みずほ"));
    EXPECT_EQ(Cell(w, 2, S("銀行名")), S("Resona"));

    // 閉じる saves nothing typed since.
    Type(w, "txtBankName", S("unsaved"));
    Press(w, "pbClose");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(cAgentAccounts::LoadAccounts(4).size(), 2);
}

TEST_F(AgentAccountsWindowTest, BlankNameRefusedRightAndBankCodeKeys)
{
    gLoggingEnabled = true;
    bool granted = false;
    fAgentAccuntNumber w(4, 0, [&] { return granted; });
    Show(w);
    TestSupport::Script().Expect(S("登録する権限がありません。"), Mb::OK);
    Press(w, "pbSave");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("口座番号登録"));
    granted = true;
    Type(w, "txtBankName", S("  "));
    TestSupport::Script().Expect(
        S("銀行名が未入力の場合、保存する事はできません。\r\n銀行名入力後、再度保存してください。"), Mb::OK);
    Press(w, "pbSave");
    EXPECT_EQ(w.List()->Rows(), 1);
    EXPECT_EQ(TestSupport::LogRows().size(), 1); // the refused right's row alone

    QLineEdit *code = w.Field(S("txtBankCode"));
    QTest::mouseClick(code, Qt::LeftButton);
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, S("１"));
    QCoreApplication::sendEvent(code, &wide);
    QTest::keyClicks(code, S("A12345"));
    EXPECT_EQ(code->text(), S("1234"));
    Type(w, "txtBankAccount", S("ab-12CD34ef"));
    EXPECT_EQ(w.Field(S("txtBankAccount"))->text(), S("ab12CD34"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

// With the input method off each character typed into the holder's name goes to its reading too; emptying the name
// by Backspace empties the reading; past 127 characters a key is dropped from both; | ' [ go from both.
TEST_F(AgentAccountsWindowTest, TheReadingFollowsTheTypedHolderName)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    QLineEdit *name = w.Field(S("txtAccountName"));
    QLineEdit *reading = w.Field(S("txtAccountFuri"));
    Type(w, "txtAccountName", S("Ya|ma'd["));
    EXPECT_EQ(name->text(), S("Yamad"));
    EXPECT_EQ(reading->text(), S("Yamad"));
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Backspace, S("\b"), Qt::NoModifier);
    EXPECT_EQ(reading->text(), S("Yamad")); // only an emptied name empties the reading
    // Delete with the text X11 gives it adds nothing either.
    QTest::keyClick(name, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    EXPECT_EQ(name->text(), S("ama"));
    EXPECT_EQ(reading->text(), S("Yamad"));
    QTest::keyClick(name, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(reading->text().isEmpty());

    name->setText(QString(126, u'x'));
    QTest::keyClicks(name, S("yz"));
    EXPECT_EQ(name->text().size(), 127);
    EXPECT_EQ(reading->text(), S("y"));

    // Enter moves on and adds nothing.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), reading);
    EXPECT_EQ(reading->text(), S("y"));
    QTest::keyClick(reading, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Field(S("txtBankCode")));
}

TEST_F(AgentAccountsWindowTest, ViewOnlyFillsDisabledFields)
{
    cAgentAccounts::Account a;
    a.bankName = S("ゆうちょ");
    ASSERT_TRUE(cAgentAccounts::SaveAccount(9, {}, a));
    fAgentAccuntNumber w(9, 1, [] { return true; });
    Show(w);
    EXPECT_TRUE(w.Button(S("pbAdd"))->isHidden());
    EXPECT_TRUE(w.Button(S("pbSave"))->isHidden());
    DoubleClickRow(w, 1);
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("ゆうちょ"));
    EXPECT_FALSE(w.Field(S("txtBankName"))->isEnabled());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());
}

TEST_F(AgentAccountsWindowTest, EnterOnTheOptionsAndTheListLook)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    w.Option(0)->setFocus();
    QTest::keyClick(w.Option(0), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Option(1));
    QTest::keyClick(w.Option(1), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.Field(S("txtBankAccount")));
    QTest::keyClick(w.Field(S("txtBankAccount")), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.focusWidget(), w.Option(1));
    QTest::keyClick(w.Option(0), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.focusWidget(), w.Field(S("txtBranchName")));
    EXPECT_TRUE(w.Option(0)->isChecked()); // Enter chooses nothing

    cGridView *list = w.List();
    EXPECT_EQ(list->horizontalHeader()->palette().color(QPalette::Button), QColor(224, 224, 224));
    EXPECT_EQ(list->verticalHeader()->palette().color(QPalette::Button), QColor(224, 224, 224));
    EXPECT_TRUE(list->horizontalHeader()->stretchLastSection());
}

// A single click only selects; the title bar's close saves nothing typed since.
TEST_F(AgentAccountsWindowTest, ASingleClickSelectsAndTheTitleBarCloseSavesNothing)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    Type(w, "txtBankName", S("abc"));
    Press(w, "pbSave");
    cGridView *list = w.List();
    ASSERT_EQ(list->Rows(), 2);
    const QPoint at = list->visualRect(list->model()->index(0, list->LogicalOf(list->ColIndex(S("銀行名"))))).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(w.EditedId().isEmpty());
    EXPECT_TRUE(w.Button(S("pbDelete"))->isHidden());

    Type(w, "txtBankName", S("unsaved"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(cAgentAccounts::LoadAccounts(4).size(), 1);
    EXPECT_EQ(cAgentAccounts::LoadAccounts(4).first().bankName, S("abc"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace

namespace {
// Tab and Shift+Tab go round the buttons above the fields, the fields and the list, in their places; Enter keeps
// to the fields, and presses a button Tab reached.
TEST_F(AgentAccountsWindowTest, TabReachesTheButtonsAndTheListAndEnterPressesAButton)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    EXPECT_EQ(TestSupport::FocusName(), S("txtBankCode"));
    const QStringList fields{S("txtBankCode"),   S("txtBankName"),    S("txtBranchCode"),  S("txtBranchName"),
                             S("optAccount(0)"), S("txtBankAccount"), S("txtAccountName"), S("txtAccountFuri")};
    const QStringList round =
        QStringList{S("pbAdd"), S("pbSave"), S("pbClose")} + fields + QStringList{S("VSFlexGrid1")};
    w.Button(S("pbAdd"))->setFocus();
    TestSupport::ExpectTabRound(round);
    EXPECT_EQ(TestSupport::UnreachedControls(&w, round).join(u' ').toStdString(), "");
    EXPECT_EQ(TestSupport::KeyPath(w.Field(S("txtAccountFuri")), 1, Qt::Key_Return), QStringList{S("txtBankCode")});
    Type(w, "txtBankCode", S("0009"));
    Type(w, "txtBankName", S("Mizuho"));
    w.Field(S("txtBankCode"))->setFocus();
    EXPECT_EQ(TestSupport::TabWalk(2, true), (QStringList{S("pbClose"), S("pbSave")}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w.List()->Rows(), 2);
    EXPECT_EQ(Cell(w, 1, S("銀行名")), S("Mizuho"));
}
} // namespace

namespace {
// By the keys alone: Tab reaches the list, Down and Enter choose an account as the double-click does, and 削除
// then stands on Tab's round after 登録, so Enter there deletes it.
TEST_F(AgentAccountsWindowTest, EnterOnTheListChoosesAnAccountForChangeAndDelete)
{
    fAgentAccuntNumber w(4, 0, [] { return true; });
    Show(w);
    Type(w, "txtBankName", S("Mizuho"));
    Press(w, "pbSave");
    ASSERT_EQ(w.List()->Rows(), 2);
    w.Button(S("pbAdd"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(TestSupport::FocusName(), S("VSFlexGrid1"));
    QTest::keyClick(w.List(), Qt::Key_Down);
    QTest::keyClick(w.List(), Qt::Key_Return);
    EXPECT_EQ(w.Field(S("txtBankName"))->text(), S("Mizuho"));
    EXPECT_FALSE(w.EditedId().isEmpty());
    ASSERT_FALSE(w.Button(S("pbDelete"))->isHidden());
    EXPECT_EQ(TestSupport::TabWalk(3), (QStringList{S("pbAdd"), S("pbSave"), S("pbDelete")}));
    TestSupport::Script().Expect(S("選択した口座情報を削除します。\r\n\r\nよろしいですか？"), Mb::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.List()->Rows(), 1);
    EXPECT_TRUE(cAgentAccounts::LoadAccounts(4).isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace
