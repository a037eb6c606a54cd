#include "support/TestSupport.h"
#include "ui/cOFTextHelper.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {
// A form with the field inside a frame, its overflow box directly on the form, another field and a caption.
class OverflowPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(500, 400);
        auto *frame = new QFrame(&form);
        frame->setGeometry(30, 40, 300, 100);
        field = new QLineEdit(frame);
        field->setGeometry(10, 20, 120, 24);
        overflow = new QPlainTextEdit(&form);
        overflow->setGeometry(0, 0, 50, 80);
        other = new QLineEdit(&form);
        other->setGeometry(10, 300, 120, 24);
        caption = new QLabel(QStringLiteral("備考"), &form);
        caption->setGeometry(10, 200, 60, 20);
        helper.SetParentForm(&form);
        ASSERT_TRUE(helper.AddPair(field, overflow));
        helper.AddCaption(caption, field);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        other->setFocus();
        // The longest run of "x" that still fits the field.
        while (!helper.IsOverflow(WithText(fits + QLatin1Char('x'))))
            fits += QLatin1Char('x');
        field->clear();
    }
    QLineEdit *WithText(const QString &text)
    {
        field->setText(text);
        return field;
    }
    // Caret and selection of the overflow box: anchor, position.
    std::pair<int, int> OverflowCaret() const
    {
        const QTextCursor c = overflow->textCursor();
        return {c.anchor(), c.position()};
    }
    bool Open() const { return overflow->isVisible(); }
    QWidget *Focus() const { return QApplication::focusWidget(); }

    QWidget form;
    QLineEdit *field = nullptr;
    QPlainTextEdit *overflow = nullptr;
    QLineEdit *other = nullptr;
    QLabel *caption = nullptr;
    cOFTextHelper helper;
    QString fits;
};
} // namespace

TEST_F(OverflowPair, AFittingTextNeverOpens)
{
    ASSERT_GT(fits.size(), 5);
    EXPECT_FALSE(Open());
    field->setText(fits.left(fits.size() - 1));
    field->setFocus();
    QTest::keyClick(field, 'x');
    EXPECT_EQ(field->text(), fits);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Focus(), field);
    // The closed box follows the field all the same.
    EXPECT_EQ(overflow->toPlainText(), fits);
}

TEST_F(OverflowPair, EnteringAFieldOneCharacterTooWideOpensItUnderTheField)
{
    field->setText(fits + QLatin1Char('x'));
    EXPECT_FALSE(Open());
    field->setSelection(5, -3);
    field->setFocus();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Focus(), overflow);
    EXPECT_EQ(overflow->toPlainText(), fits + QLatin1Char('x'));
    EXPECT_EQ(OverflowCaret(), std::make_pair(5, 2));
    const QPoint under = field->mapTo(&form, QPoint(0, field->height()));
    EXPECT_EQ(overflow->geometry(), QRect(under, QSize(field->width() + 20, 80)));
    // What is typed in the box reaches the field at once, the caret too.
    overflow->moveCursor(QTextCursor::End);
    QTest::keyClicks(overflow, QStringLiteral("yz"));
    EXPECT_EQ(field->text(), fits + QStringLiteral("xyz"));
    EXPECT_EQ(field->cursorPosition(), fits.size() + 3);
}

TEST_F(OverflowPair, CtrlEnterInsertsALineBreakAndOpensWithTheCaretAfterIt)
{
    field->setText(QStringLiteral("abcdef"));
    field->setFocus();
    field->setCursorPosition(3);
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    // The field keeps the break as CR LF; the box shows it as a line end.
    EXPECT_EQ(field->text(), QStringLiteral("abc\r\ndef"));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Focus(), overflow);
    EXPECT_EQ(overflow->toPlainText(), QStringLiteral("abc\ndef"));
    EXPECT_EQ(OverflowCaret(), std::make_pair(4, 4));
    // Ctrl+Enter in the box breaks again; the field follows.
    QTest::keyClick(overflow, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("abc\r\n\r\ndef"));
    // Plain Enter breaks nothing in the box.
    QTest::keyClick(overflow, Qt::Key_Return);
    EXPECT_EQ(overflow->toPlainText(), QStringLiteral("abc\n\ndef"));
}

TEST_F(OverflowPair, CtrlEnterOverASelectionBreaksBeforeItAndKeepsIt)
{
    // "bc" of "abcde" selected with the keyboard from either end.
    struct Case
    {
        const char *name;
        Qt::Key from;
        int steps;
        Qt::Key select;
    };
    const Case cases[] = {
        {"left to right", Qt::Key_Home, 1, Qt::Key_Right},
        {"right to left", Qt::Key_End, 2, Qt::Key_Left},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        field->setText(QStringLiteral("abcde"));
        field->setFocus();
        QTest::keyClick(field, c.from);
        for (int i = 0; i < c.steps; ++i)
            QTest::keyClick(field, c.select == Qt::Key_Right ? Qt::Key_Right : Qt::Key_Left);
        QTest::keyClick(field, c.select, Qt::ShiftModifier);
        QTest::keyClick(field, c.select, Qt::ShiftModifier);
        ASSERT_EQ(field->selectedText(), QStringLiteral("bc"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("a\r\nbcde"));
        ASSERT_TRUE(Open());
        EXPECT_EQ(overflow->toPlainText(), QStringLiteral("a\nbcde"));
        // The caret just after the break, on the line that starts with the selected text.
        EXPECT_EQ(OverflowCaret(), std::make_pair(2, 2));
    }
}

TEST_F(OverflowPair, DeletingUntilItFitsClosesAndGivesTheFocusBack)
{
    struct Case
    {
        const char *name;
        QString text;
        int caret;
        QString after;
        int fieldCaret;
    };
    const Case cases[] = {
        {"one character too wide", fits + QLatin1Char('x'), int(fits.size()) + 1, fits, int(fits.size())},
        {"a line break", QStringLiteral("ab\r\ncd"), 3, QStringLiteral("abcd"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        field->setText(c.text);
        field->setFocus();
        ASSERT_TRUE(Open());
        QTextCursor cursor = overflow->textCursor();
        cursor.setPosition(c.caret);
        overflow->setTextCursor(cursor);
        QTest::keyClick(overflow, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), c.after);
        EXPECT_FALSE(Open());
        EXPECT_EQ(Focus(), field);
        EXPECT_EQ(field->cursorPosition(), c.fieldCaret);
    }
}

TEST_F(OverflowPair, UnderTheEventLockNothingIsCopiedOrOpened)
{
    field->setFocus();
    helper.SetEventLock(true);
    field->setText(fits + QStringLiteral("xx\r\n"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(overflow->toPlainText(), QString());
    helper.Collapse(field, overflow, true);
    EXPECT_FALSE(Open());
    helper.SetEventLock(false);
    // Entering the field afterwards opens it with the loaded text.
    other->setFocus();
    field->setFocus();
    EXPECT_TRUE(Open());
    EXPECT_EQ(overflow->toPlainText(), fits + QStringLiteral("xx\n"));
}

TEST_F(OverflowPair, SyncDoesNotBounceBackAndTheChangeHookRunsFirst)
{
    std::vector<bool> lockSeen;
    QObject::connect(overflow, &QPlainTextEdit::textChanged, [&] { lockSeen.push_back(helper.EventLock()); });
    QSignalSpy fieldChanges(field, &QLineEdit::textChanged);
    field->setText(QStringLiteral("abc"));
    EXPECT_EQ(lockSeen, std::vector<bool>({true}));
    EXPECT_EQ(fieldChanges.count(), 1);
    EXPECT_FALSE(helper.EventLock());
    // The host strips a forbidden character before the copy.
    helper.SetFieldChangeHook([](QLineEdit *f) {
        if (f->text().contains(QLatin1Char('#')))
            f->setText(QString(f->text()).remove(QLatin1Char('#')));
    });
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("#d"));
    EXPECT_EQ(field->text(), QStringLiteral("abcd"));
    EXPECT_EQ(overflow->toPlainText(), QStringLiteral("abcd"));
}

TEST_F(OverflowPair, EnterGoesToTheHostFromTheRightBox)
{
    std::vector<std::pair<QWidget *, bool>> calls;
    helper.SetEnterHandler([&](QWidget *from, bool shift) { calls.emplace_back(from, shift); });
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    field->setText(QStringLiteral("ab\r\ncd"));
    ASSERT_TRUE(Open());
    QTest::keyClick(overflow, Qt::Key_Return);
    QTest::keyClick(overflow, Qt::Key_Return, Qt::ShiftModifier);
    const std::vector<std::pair<QWidget *, bool>> expected = {
        {field, false}, {field, true}, {overflow, false}, {field, true}};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(field->text(), QStringLiteral("ab\r\ncd"));
}

// Tab and Shift+Tab in the open box leave the pair for the form's next and previous field, as from the field:
// the box closes with the text typed in it, holds no tab, and does not open again on the way.
TEST_F(OverflowPair, TabAndShiftTabLeaveTheOpenBoxForTheFieldsAroundIt)
{
    auto *before = new QLineEdit(&form);
    before->setGeometry(10, 340, 120, 24);
    before->show();
    QWidget::setTabOrder(before, field);
    QWidget::setTabOrder(field, overflow);
    QWidget::setTabOrder(overflow, other);
    for (const auto &[mods, next] :
         {std::pair{Qt::KeyboardModifiers{}, static_cast<QWidget *>(other)},
          std::pair{Qt::KeyboardModifiers{Qt::ShiftModifier}, static_cast<QWidget *>(before)}}) {
        SCOPED_TRACE(mods ? "Shift+Tab" : "Tab");
        field->setText(QStringLiteral("ab\r\ncd"));
        field->setFocus();
        ASSERT_TRUE(Open());
        ASSERT_EQ(Focus(), overflow);
        QTest::keyClicks(overflow, QStringLiteral("e"));
        QTest::keyClick(overflow, Qt::Key_Tab, mods);
        EXPECT_EQ(Focus(), next);
        EXPECT_FALSE(Open());
        EXPECT_EQ(field->text(), QStringLiteral("ab\r\ncde"));
    }
}

TEST_F(OverflowPair, TheBoxClosesWhenTheFocusLeavesOrThePaneMoves)
{
    field->setText(QStringLiteral("ab\r\ncd"));
    field->setFocus();
    ASSERT_TRUE(Open());
    QTest::keyClicks(overflow, QStringLiteral("e"));
    other->setFocus();
    EXPECT_FALSE(Open());
    EXPECT_EQ(field->text(), QStringLiteral("ab\r\ncde"));
    // A scroll of the pane closes it; the field takes the focus back without opening it again.
    field->setFocus();
    ASSERT_TRUE(Open());
    helper.HideAll();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Focus(), field);
    // A press on the caption closes it as well.
    other->setFocus();
    field->setFocus();
    ASSERT_TRUE(Open());
    QTest::mousePress(caption, Qt::LeftButton);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Focus(), field);
}
