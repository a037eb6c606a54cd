/*
 * Checks that ByteLimit holds what a user enters to a number of CP932 bytes, where a full-width
 * character takes two and a half-width one takes one. The fixture offers a line edit and an
 * editable combo, and its helpers feed them by key, by input method and by clipboard, since each
 * way reaches the box differently. Typing past the limit is refused, while pastes and commits are
 * cut to the characters that fit. Text set by code is left whole even when it is too long, and the
 * user can then only shorten it.
 */
#include "ui/ByteLimit.h"
#include "core/Cp932.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class ByteLimitBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(box = new QLineEdit);
        lay->addWidget(combo = new QComboBox);
        combo->setEditable(true);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
    static QString Wide(int n) { return QString(n, QChar(0x3042)); } // あ
    static void Type(QLineEdit *edit, const QString &text)
    {
        // One event for each character, carrying it as text because kana have no key code; the
        // limit is thus judged after each character.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void Commit(QLineEdit *edit, const QString &text)
    {
        // The preedit text is empty and the whole string arrives as one commit, so cutting it has
        // to happen inside a single event.
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text);
        QApplication::sendEvent(edit, &e);
    }
    static void Paste(QLineEdit *edit, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        edit->paste();
    }
    QWidget window;
    QLineEdit *box = nullptr;
    QComboBox *combo = nullptr;
};
} // namespace

TEST_F(ByteLimitBox, TypingStopsAtTheLastCharacterThatFits)
{
    ByteLimit::Set(box, 126);
    EXPECT_EQ(ByteLimit::Get(box), 126);
    box->setText(Wide(62) + QStringLiteral("a"));
    // One byte left: a full-width character is refused, a half-width one taken.
    Type(box, Wide(1));
    // 62 full-width characters and "a" make 125 of 126 bytes, one short of what another full-width
    // character needs.
    EXPECT_EQ(box->text(), Wide(62) + QStringLiteral("a"));
    Type(box, QStringLiteral("bc"));
    EXPECT_EQ(box->text(), Wide(62) + QStringLiteral("ab"));
    EXPECT_EQ(Cp932::ByteLength(box->text()), 126);
    // Typing over a selection counts what the selection gives back.
    box->setSelection(0, 1);
    // The selected character gives back two bytes and い takes two, so the full box accepts it and
    // stays at 126.
    Type(box, S("い"));
    EXPECT_EQ(box->text(), S("い") + Wide(61) + QStringLiteral("ab"));
}

TEST_F(ByteLimitBox, PastesAndInputMethodCommitsAreCutToWhatFits)
{
    struct Case
    {
        const char *name;
        int limit;
        const char *before;
        int cursor;
        bool paste;
        // Null stands for the 70 full-width characters, 140 bytes.
        const char *put;
        // Null stands for 63 full-width characters, all that fits 126 bytes.
        const char *after;
        int cursorAfter;
    };
    const QString seventy = Wide(70);
    // Worked example, "paste in the middle": "abc" uses 3 of 6 bytes and leaves 3, so one あ goes
    // in and the last byte stays unused. The caret moves from 1 to 2, behind what was really
    // inserted, not behind what was offered.
    const Case cases[] = {
        {"paste into an empty box", 126, "", 0, true, nullptr, nullptr, 63},
        {"paste in the middle", 6, "abc", 1, true, "ああああ", "aあbc", 2},
        {"paste never splits a character", 6, "abc", 3, true, "かき", "abcか", 4},
        {"paste that fits not at all", 4, "abc", 3, true, "あ", "abc", 3},
        {"commit is cut alike", 4, "", 0, false, "あいう", "あい", 2},
        {"commit in the middle", 7, "abcd", 2, false, "かきく", "abかcd", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ByteLimit::Set(box, c.limit);
        box->setText(S(c.before));
        box->setCursorPosition(c.cursor);
        const QString put = c.put ? S(c.put) : seventy;
        if (c.paste)
            Paste(box, put);
        else
            Commit(box, put);
        EXPECT_EQ(box->text(), c.after ? S(c.after) : Wide(63));
        EXPECT_EQ(box->cursorPosition(), c.cursorAfter);
    }
}

TEST_F(ByteLimitBox, TextSetByCodeIsNeverCutButCanBeShortened)
{
    ByteLimit::Set(box, 13);
    const QString price = QStringLiteral("12345678901234");
    box->setText(price);
    EXPECT_EQ(box->text(), price);
    box->end(false);
    Type(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), price);
    // The text holds 14 bytes under a limit of 13; deleting must work on such a text, or the user
    // could never bring it back within the limit.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), price.left(13));
    // A combo's edit part alike: its choice and setEditText put whole texts in; typing is limited.
    ByteLimit::Set(combo, 4);
    EXPECT_EQ(ByteLimit::Get(combo), 4);
    combo->addItem(QStringLiteral("123456"));
    combo->setCurrentIndex(0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("123456"));
    combo->setEditText(S("あいう"));
    EXPECT_EQ(combo->currentText(), S("あいう"));
    // Empties the edit part first, because the text set by code is already over the limit and
    // would refuse each key.
    combo->clearEditText();
    Type(combo->lineEdit(), QStringLiteral("12345"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("1234"));
}

TEST_F(ByteLimitBox, ZeroRemovesTheLimit)
{
    // A limit is set first, so that the zero has something to remove; afterwards no validator may
    // remain on the box.
    ByteLimit::Set(box, 2);
    ByteLimit::Set(box, 0);
    EXPECT_EQ(ByteLimit::Get(box), 0);
    EXPECT_EQ(box->validator(), nullptr);
    Paste(box, Wide(70));
    EXPECT_EQ(box->text(), Wide(70));
    // A combo that isn't editable has no edit part to limit: Set has no effect and Get answers 0,
    // as it does for null.
    QComboBox fixed;
    ByteLimit::Set(&fixed, 4);
    EXPECT_EQ(ByteLimit::Get(&fixed), 0);
    EXPECT_EQ(ByteLimit::Get(nullptr), 0);
}

TEST_F(ByteLimitBox, AMultiLineBoxCountsALineEndAsTwoBytes)
{
    QPlainTextEdit memo;
    window.layout()->addWidget(&memo);
    memo.show();
    memo.setFocus();
    ByteLimit::Set(&memo, 5);
    EXPECT_EQ(ByteLimit::Get(&memo), 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\ncd"));
    memo.paste();
    // The line end counts two bytes: "ab", the line end and "c" make 5, and "d" is cut. The caret
    // is at 4, since the line end is only one position.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ab\nc"));
    EXPECT_EQ(memo.textCursor().position(), 4);
    QTest::keyClick(&memo, 'x');
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("ab\nc"));
    // The cut is part of the paste's undo step.
    memo.clear();
    memo.paste();
    memo.undo();
    // One undo must lead straight back to the empty box. Were the cut a step of its own, the uncut
    // paste would reappear here.
    EXPECT_EQ(memo.toPlainText(), QString());
    // Text from code stays whole, and can be shortened.
    memo.setPlainText(S("あいう"));
    // setPlainText leaves the caret at the start, so it is moved to the end for Backspace to have
    // う to delete.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, 'x');
    EXPECT_EQ(memo.toPlainText(), S("あいう"));
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.toPlainText(), S("あい"));
    ByteLimit::Set(&memo, 0);
    EXPECT_EQ(ByteLimit::Get(&memo), 0);
}
