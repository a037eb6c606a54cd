// Enter in the property master's number and code boxes as the user presses it: the property named is loaded,
// the window follows its kind, and a box that names none is emptied with its message.
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/cSingleWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {
// Works the property master window by simulated focus, keys and clicks, then reads the outcome
// from the form, the widgets and the database. Main opens the window and CopyMode puts it in edit
// mode 3 before a test types into a box. The stored properties differ in kind, 5 being kind 0 and
// 9 kind 1, so loading 9 shows whether the window changes kind. Answers to prompts are queued in
// the script before the key or click that raises them.
class LoadByNumber : public EstWinTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        StoreProperty(5, 0, S("戸建5"));
        StoreProperty(9, 1, S("マンション9"));
        // StoreProperty is given only number, kind and name, so the code is written separately.
        db.Execute(S("UPDATE B_物件 SET 物件コード='M-9' WHERE 物件番号=9"));
    }
    void TearDown() override
    {
        Fixture::TearDown();
        // The setting is a global that outlives the test; left at 1 it would carry over into the
        // next one.
        gBCodeMode = 0;
    }
    fEstMastEx *Main()
    {
        // Starting on kind 0 means that kind 1, seen after loading property 9, can only come from
        // the load.
        gCurrentSyubetu = 0;
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        // ASSERT_NE returns no value and would not compile in a function returning a pointer.
        EXPECT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        return w;
    }
    static QLineEdit *Box(fEstMastEx *w, const char *name) { return w->Widgets().As<QLineEdit>(S(name)); }
    // 複写: the number box opens for a number.
    static void CopyMode(fEstMastEx *w)
    {
        QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
        ASSERT_EQ(w->Form().mEditMode, 3);
        ASSERT_TRUE(Box(w, "txtBukkenNo")->isEnabled());
    }
    static void Enter(QLineEdit *box, const char *typed)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Lets pending focus events run before the box is cleared and typed into. With an empty
        // string no key is sent, so Return meets an empty box.
        QCoreApplication::processEvents();
        box->clear();
        QTest::keyClicks(box, S(typed));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(LoadByNumber, EnterInTheNumberBoxLoadsThePropertyUnderItsKind)
{
    fEstMastEx *w = Main();
    CopyMode(w);
    Enter(Box(w, "txtBukkenNo"), "0a09"); // the letter is refused
    EXPECT_EQ(w->Form().Text(S("txtBukken")), S("マンション9"));
    EXPECT_EQ(w->Form().mSyubetu, 1);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbSyubetu"))->currentIndex(), 1);
    EXPECT_EQ(w->Form().mEditMode, 3);
    EXPECT_EQ(w->Form().mReadResult, 0);
    // The digits typed were 0, 0 and 9; the box now shows the plain number.
    EXPECT_EQ(Box(w, "txtBukkenNo")->text(), S("9"));
}

TEST_F(LoadByNumber, NumberThatNamesNoPropertyEmptiesBothBoxesWithItsMessage)
{
    fEstMastEx *w = Main();
    CopyMode(w);
    struct Case
    {
        const char *typed, *message;
    };
    for (const Case &c : {Case{"", "物件番号を入力してください！！"}, Case{"77", "物件番号が違います！！"}}) {
        SCOPED_TRACE(c.typed);
        Script().Expect(S("物件情報読込み"), Mb::OK);
        // Puts a code in the other box first, otherwise finding it empty afterwards would prove
        // nothing.
        w->Form().SetText(S("txtBukkenCode"), S("X"));
        w->Refresh();
        Enter(Box(w, "txtBukkenNo"), c.typed);
        // value() gives an empty string when no prompt came, so the comparison fails where last()
        // would need a non-empty list.
        EXPECT_EQ(Script().Texts().value(Script().Texts().size() - 1), S(c.message));
        EXPECT_EQ(Box(w, "txtBukkenNo")->text(), QString());
        EXPECT_EQ(Box(w, "txtBukkenCode")->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), Box(w, "txtBukkenNo"));
    }
}

TEST_F(LoadByNumber, EnterInTheCodeBoxLoadsByCodeOnlyWhenTheCodeSettingIsOn)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        gBCodeMode = mode;
        fEstMastEx *w = Main();
        CopyMode(w);
        QLineEdit *code = Box(w, "txtBukkenCode");
        Enter(code, "M-9");
        // One comparison serves both rounds: with mode 0 the name must differ, with mode 1 it must
        // match.
        EXPECT_EQ(w->Form().Text(S("txtBukken")) == S("マンション9"), mode == 1);
        if (mode == 0) {
            EXPECT_NE(QApplication::focusWidget(), code);
        }
        // Each round ends with its window closed, so the next one opens under its own setting.
        w->close();
        EstWinTest::Settle();
    }
}

// Each change of the code box drops "|", "'" and "[" at once, typed or pasted; the caret keeps its place, within
// the shorter text.
TEST_F(LoadByNumber, TheCodeBoxDropsTheForbiddenCharactersTypedOrPastedKeepingTheCaret)
{
    gBCodeMode = 1;
    fEstMastEx *w = Main();
    CopyMode(w);
    QLineEdit *code = Box(w, "txtBukkenCode");
    code->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), code);
    QTest::keyClicks(code, S("A|B[C"));
    EXPECT_EQ(code->text(), S("ABC"));
    EXPECT_EQ(code->cursorPosition(), 3);
    // Each case starts from the text the one before left. Pasting D'E at caret 1 of ABC moves the
    // caret to 4, where it stays in ADEBC. Pasting 'Z'| at 5 would put it at 9, but ADEBCZ has six
    // characters, so it ends at 6.
    const struct
    {
        int caret;
        const char *pasted, *kept;
        int caretAfter;
    } cases[] = {{1, "D'E", "ADEBC", 4}, {0, "|[", "ADEBC", 2}, {5, "'Z'|", "ADEBCZ", 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted);
        code->setCursorPosition(c.caret);
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(code->cursorPosition(), c.caretAfter);
        EXPECT_EQ(w->Form().Text(S("txtBukkenCode")), QString::fromUtf8(c.kept));
    }
}

// 削除 on a property loaded by its number in copy mode deletes that property; No to the question keeps it.
TEST_F(LoadByNumber, DeleteOfTheLoadedPropertyAsksAndClearsTheWindowForANewOne)
{
    fEstMastEx *w = Main();
    CopyMode(w);
    Enter(Box(w, "txtBukkenNo"), "5");
    ASSERT_EQ(w->Form().Text(S("txtBukken")), S("戸建5"));
    auto *remove = w->Widgets().As<QPushButton>(S("pbOperator(3)"));
    ASSERT_TRUE(remove && remove->isEnabled());

    Script().Expect(S("物件情報削除"), Mb::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=5")).toInt(), 1);
    EXPECT_EQ(Box(w, "txtBukkenNo")->text(), S("5"));

    Script().Expect(S("物件情報削除"), Mb::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    // One prompt for each click: neither the load nor the finished delete raised another.
    ASSERT_EQ(Script().History().size(), 2);
    EXPECT_EQ(Script().History().last().text, S("選択された物件情報を削除します。\r\nよろしいですか？"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=5")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 物件削除履歴 WHERE 物件番号=5")).toInt(), 1);
    // The delete leaves copy mode, 3, for mode 1.
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(Box(w, "txtBukkenNo")->text(), QString());
    EXPECT_EQ(Box(w, "txtBukken")->text(), QString());
    // The list must lose the row too; the loop starts at 1 to pass over the header.
    auto *grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
    const int col = grid->ColIndex(S("物件番号"));
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_NE(grid->TextMatrix(r, col), S("5"));
}
