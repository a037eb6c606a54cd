/*
 * Drives the modal item-name dialog with key and mouse events and checks the outcome three ways:
 * the bool Ask returns, the caller's name and the messages shown on the way. The tests open the
 * dialog through Run, which queues the user's steps first and then blocks in dItemsEdit::Ask; the
 * steps run inside the dialog's event loop, and the checks after Run see the state once it has
 * closed. The fixture's list of three entries is what a new name is compared with. Message boxes
 * go through the script in TestSupport, so an expected one must be set up before Run is called.
 */
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/dItemsEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ItemNameDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::BeginTest();
        list = std::make_shared<cSubItems>();
        // The keys run "1", "2", "3", as Count() is read before the entry is added. The three
        // actions let NameChecks try the duplicate check on each: names under actions 0 and 3
        // block a new entry of the same name, the one under action 4 does not.
        for (const auto &[name, action] : {std::pair{QStringLiteral("南向き"), 0}, std::pair{QStringLiteral("角地"), 3},
                                           std::pair{QStringLiteral("駅近"), 4}})
            list->Add(QString::number(list->Count() + 1), name)->SetAction(action);
    }
    void TearDown() override { TestSupport::EndTest(); }

    // Opens the dialog and lets the user act on it once it is shown.
    bool Run(QString &name, const std::function<void(dItemsEdit *, QLineEdit *)> &user)
    {
        // Ask returns only when the dialog has closed, so the steps must be queued before it is
        // called; the timer fires once the dialog's own event loop runs. Capturing by reference
        // holds because Run is still on the stack then.
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<dItemsEdit *>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, not the test that called Run.
            ASSERT_NE(dlg, nullptr);
            auto *box = dlg->findChild<QLineEdit *>(QStringLiteral("txtName"));
            user(dlg, box);
            if (dlg->isVisible()) // a step that left the dialog open: close it
                dlg->close();
        });
        // True means the dialog was cancelled or closed, false that OK took the name.
        return dItemsEdit::Ask(name, list, QStringLiteral("特色項目変更"));
    }
    static void Click(dItemsEdit *dlg, const char *button)
    {
        // The button is looked up by object name, so a renamed button shows up only when the test
        // runs, not when it is built.
        QTest::mouseClick(dlg->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    cSubItemsPtr list;
};

// An entry's name is never a file name: symbols such as / ( ) ! and the double quote are taken as typed.
TEST_F(ItemNameDialog, SymbolsInANameAreTakenAsTyped)
{
    for (const QString &typed : {QStringLiteral("駐車場(2台)"), QStringLiteral("オール電化/IH"),
                                 QStringLiteral("眺望!\"最高\"#1"), QStringLiteral("*<>$,:?]\\")}) {
        SCOPED_TRACE(typed.toStdString());
        QString name = QStringLiteral("南向き");
        bool closed = false;
        const bool cancelled = Run(name, [&](dItemsEdit *dlg, QLineEdit *box) {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("特色項目変更"));
            EXPECT_EQ(box->selectedText(), QStringLiteral("南向き"));
            TestSupport::TypeText(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            // Noted inside the steps because Run closes a dialog left open: after Run, a key that
            // did nothing would look the same as a cancel.
            closed = !dlg->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(name, typed);
    }
    // No message was shown for any of the four names.
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
}

// A name typed, Tab to a button (the check passes on the way) and Enter: the focused button is pressed.
TEST_F(ItemNameDialog, EnterPressesTheButtonTabReached)
{
    const struct
    {
        // One Tab leads from the box to OK, two lead to Cancel. In the second case Enter must
        // cancel even though the typed name is valid.
        int tabs;
        const char *focused;
        bool cancelled;
    } cases[] = {{1, "pbOK", false}, {2, "pbCancel", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focused);
        QString name;
        QString focused;
        bool closed = false;
        const bool cancelled = Run(name, [&](dItemsEdit *dlg, QLineEdit *box) {
            TestSupport::TypeText(box, QStringLiteral("眺望良好"));
            // The focus widget is asked for again before each key: the second Tab has to go to the
            // button the first one reached, not to the box.
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
            focused = dlg->focusWidget()->objectName();
            QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
            closed = !dlg->isVisible();
        });
        EXPECT_EQ(focused, QString::fromLatin1(c.focused));
        EXPECT_TRUE(closed);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(name, c.cancelled ? QString() : QStringLiteral("眺望良好"));
    }
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty());
}

TEST_F(ItemNameDialog, TypingDropsBarsQuotesBracketsAndOuterBlanks)
{
    QString name;
    const bool cancelled = Run(name, [&](dItemsEdit *dlg, QLineEdit *box) {
        QTest::keyClicks(box, QStringLiteral(" a|b'c[d "));
        EXPECT_EQ(box->text(), QStringLiteral("abcd"));
        // setText sends no key events, so the cleaning cannot rest on key presses alone. The line
        // break inside the text goes as well as the outer blanks, which leaves "xy".
        box->setText(QStringLiteral("  x\r\ny  "));
        EXPECT_EQ(box->text(), QStringLiteral("xy"));
        box->setText(QStringLiteral("ab"));
        box->setCursorPosition(1);
        // With the cursor between a and b, the bar makes "a|b" and moves the cursor to 2; once the
        // bar is taken out, 2 is the end of "ab".
        QTest::keyClick(box, Qt::Key_Bar);
        EXPECT_EQ(box->text(), QStringLiteral("ab"));
        EXPECT_EQ(box->cursorPosition(), 2); // where it stood after the typed bar
        Click(dlg, "pbOK");
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(name, QStringLiteral("ab"));
}

TEST_F(ItemNameDialog, NameChecks)
{
    struct Case
    {
        const char *start, *typed;
        bool accepted;
        const char *message;
    };
    // The same name is accepted over itself but refused from an empty start, so the entry being
    // renamed does not count as its own duplicate. Names that differ only in the kind of kana,
    // such as 南向キ beside 南向き, are different names. Three blanks count as no name at all.
    for (const Case &c : {Case{"南向き", "南向き", true, ""}, // unchanged rename
                          Case{"", "南向き", false, "同じ名称が既に存在します"},
                          Case{"", "角地", false, "同じ名称が既に存在します"}, // Action 3 still counts
                          Case{"", "駅近", true, ""},                          // marked for deletion
                          Case{"", "南向キ", true, ""}, Case{"", "ｶﾄﾞﾁ", true, ""},
                          Case{"角地", "   ", false, "文字が入力されていません"}}) {
        TestSupport::Script().Expect(QStringLiteral("\n"), Mb::OK, true);
        QString name = QString::fromUtf8(c.start);
        bool open = false;
        QString boxAfter;
        const bool cancelled = Run(name, [&](dItemsEdit *dlg, QLineEdit *box) {
            // The name the dialog opens with is selected: typing replaces it.
            box->selectAll();
            TestSupport::TypeText(box, QString::fromUtf8(c.typed));
            QTest::keyClick(box, Qt::Key_Return);
            open = dlg->isVisible();
            boxAfter = box->text();
        });
        const QStringList texts = TestSupport::Script().Texts();
        EXPECT_EQ(!open, c.accepted) << c.typed;
        // A refused name leaves the dialog open; Run then closes it, which counts as a cancel.
        EXPECT_EQ(cancelled, !c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(name, QString::fromUtf8(c.typed));
            EXPECT_TRUE(texts.isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(name, QString::fromUtf8(c.start)); // closed without OK: the caller's name stays
            ASSERT_FALSE(texts.isEmpty()) << c.typed;
            EXPECT_TRUE(texts.last().startsWith(QString::fromUtf8(c.message))) << c.typed;
        }
        // Each case needs a fresh script: an accepted name leaves its expectation unused and a
        // refused one leaves its message in Texts(), which the next accepted case requires to be
        // empty.
        TestSupport::Script() = ScriptedPrompt();
    }
}

TEST_F(ItemNameDialog, EmptyNameEmptiesTheBoxAndCancelLeavesTheName)
{
    TestSupport::Script().Expect(QStringLiteral("文字が入力されていません"), Mb::OK);
    QString name = QStringLiteral("角地");
    // Starts as a text that is not empty, so the check below fails if the steps never ran.
    QString boxAfter = QStringLiteral("unset");
    const bool cancelled = Run(name, [&](dItemsEdit *dlg, QLineEdit *box) {
        EXPECT_EQ(box->selectedText(), QStringLiteral("角地"));
        QTest::keyClick(box, Qt::Key_Delete);
        Click(dlg, "pbOK");
        boxAfter = box->text();
        EXPECT_TRUE(dlg->isVisible());
        Click(dlg, "pbCancel");
    });
    EXPECT_TRUE(boxAfter.isEmpty());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(name, QStringLiteral("角地"));

    // Closing the window counts as Cancel: the typed name is dropped and the caller's stays.
    QString closed = QStringLiteral("南向き");
    EXPECT_TRUE(Run(closed, [](dItemsEdit *dlg, QLineEdit *box) {
        TestSupport::TypeText(box, QStringLiteral("別名"));
        EXPECT_EQ(box->text(), QStringLiteral("別名"));
        dlg->close();
    }));
    EXPECT_EQ(closed, QStringLiteral("南向き"));
}

} // namespace
