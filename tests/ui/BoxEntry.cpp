/*
 * Checks where the caret stands and that nothing is selected when the keyboard brings the focus
 * into a text box. The fixture puts four line edits into a cTabOrder and pairs the last with a
 * multi-line box through cOFTextHelper, then each test moves the focus with real key events and
 * types an "x" to show where input lands. A selection left over on entry would be replaced by that
 * "x", so the resulting text proves both points at once. Every test gets a freshly built and
 * activated window, because focus and keys depend on it.
 */
#include "support/TestSupport.h"
#include "ui/cOFTextHelper.h"
#include "ui/cTabOrder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {
// Four boxes in a window's Enter order, the last with an overflow box; each loaded as a window loads a record.
class BoxEntryForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(400, 300);
        for (int i = 0; i < 4; ++i) {
            box[i] = new QLineEdit(&form);
            box[i]->setGeometry(10, 10 + 40 * i, 120, 24);
            // The order of these calls is the Enter order, so index i + 1 is the box after index
            // i.
            tabs.AddTab(box[i]);
        }
        overflow = new QPlainTextEdit(&form);
        overflow->setGeometry(0, 0, 140, 80);
        helper.SetParentForm(&form);
        ASSERT_TRUE(helper.AddPair(box[3], overflow));
        tabs.SetTargetForm(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        box[0]->setFocus();
        box[1]->setText(QStringLiteral("住所二の番地"));
        // Eighty full-width characters can't fit a box 120 pixels wide; the check below makes sure
        // the box really overflows before a test relies on it.
        box[3]->setText(QString(80, u'特'));
        ASSERT_TRUE(helper.IsOverflow(box[3]));
    }
    // Declared before the tab order and the helper, so it is destroyed after them, and the boxes
    // they were given live until then.
    QWidget form;
    QLineEdit *box[4] = {};
    QPlainTextEdit *overflow = nullptr;
    cTabOrder tabs;
    cOFTextHelper helper;
};
} // namespace

TEST_F(BoxEntryForm, EnterOrTabSelectsNothingAndTheFirstKeyGoesInAtTheCaret)
{
    struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // Index of the box the key is pressed in. Forward keys start at 0 and backward keys at 2,
        // so all four cases arrive in box 1.
        int from;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, 2},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box[c.from]->setFocus();
        // Each case loads a record of its own.
        const QString loaded = QStringLiteral("住所二の番地 ") + QString::fromLatin1(c.name);
        // setText leaves the caret at the end, which is why the "x" is expected after the loaded
        // text.
        box[1]->setText(loaded);
        QTest::keyClick(box[c.from], c.key, c.mods);
        ASSERT_EQ(QApplication::focusWidget(), box[1]);
        EXPECT_FALSE(box[1]->hasSelectedText());
        QTest::keyClick(box[1], 'x');
        EXPECT_EQ(box[1]->text(), loaded + QStringLiteral("x"));
    }
}

TEST_F(BoxEntryForm, AReturnToABoxFindsTheCaretWhereTheUserLeftIt)
{
    box[1]->setFocus();
    QTest::keyClick(box[1], Qt::Key_Home);
    QTest::keyClick(box[1], Qt::Key_Right);
    QTest::keyClick(box[1], Qt::Key_Right);
    // Home and two steps right put the caret at position 2, behind 住所; Return then leaves the box,
    // and the later "x" must go in at that same place.
    QTest::keyClick(box[1], Qt::Key_Return);
    box[0]->setFocus();
    QTest::keyClick(box[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    QTest::keyClick(box[1], 'x');
    EXPECT_EQ(box[1]->text(), QStringLiteral("住所x二の番地"));
}

TEST_F(BoxEntryForm, TheOverflowBoxOpensAtTheCaretWithNothingSelected)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        box[2]->setFocus();
        // Another character for each key, so the second pass loads a text that differs from the
        // first.
        const QString loaded = QString(80, key == Qt::Key_Tab ? u'特' : u'記');
        box[3]->setText(loaded);
        QTest::keyClick(box[2], key);
        ASSERT_TRUE(overflow->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), overflow);
        EXPECT_FALSE(overflow->textCursor().hasSelection());
        EXPECT_EQ(overflow->textCursor().position(), box[3]->cursorPosition());
        QTest::keyClick(overflow, 'x');
        // Typed into the overflow box, yet expected in the paired line edit: the two must hold the
        // same text after each key.
        EXPECT_EQ(box[3]->text(), loaded + QStringLiteral("x"));
        // Back out of the box for the next case.
        box[0]->setFocus();
    }
}
