// One-line boxes never take a line break from the user: a pasted text keeps its first line.
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/SingleLineGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

struct PasteCase
{
    const char *name;
    const char *before;
    int cursor;
    const char *pasted;
    const char *after;
    int cursorAfter;
};

class SingleLineBoxes : public ::testing::TestWithParam<PasteCase>
{
};

const PasteCase kCases[] = {
    {"CrLf", "", 0, "駅前\r\ncobClass=2\r\nchkKaku=1", "駅前", 2},
    {"IntoTheMiddle", "abcdef", 3, "駅前\r\nx", "abc駅前def", 5},
    {"LoneLf", "ab", 2, "1\n2", "ab1", 3},
    {"LoneCr", "ab", 0, "1\r2", "1ab", 1},
    {"BreakFirst", "ab", 1, "\r\nzz", "ab", 1},
    {"NoBreak", "ab", 1, "xy", "axyb", 3},
};

} // namespace

// Ctrl+V into a focused box, as a user pastes.
TEST_P(SingleLineBoxes, CtrlVKeepsThePastedFirstLine)
{
    const PasteCase &c = GetParam();
    QWidget window;
    auto *box = new QLineEdit(&window);
    QString seen;
    QObject::connect(box, &QLineEdit::textChanged, box, [&](const QString &t) { seen = t; });
    window.show();
    box->setText(S(c.before));
    box->setFocus();
    box->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(S(c.pasted));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), S(c.after));
    EXPECT_EQ(box->cursorPosition(), c.cursorAfter);
    // Whoever follows the box's changes last saw the text it holds.
    EXPECT_EQ(seen, S(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleLineBoxes, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The context menu's 貼り付け into an editable drop-down's box, and a value the program sets, which is left whole.
TEST(SingleLineBoxesMenu, ContextMenuPasteIntoADropDownAndProgramValues)
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    window.show();
    QLineEdit *box = combo->lineEdit();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::clipboard()->setText(S("七商事\r\nInjected=1"));
    // The box's right-click menu; its paste entry is known by the paste key it shows whatever the language.
    const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QPoint at = box->rect().center();
    const QStringList entries = TestSupport::PopupMenuAt(box, at);
    const auto paste = std::find_if(entries.begin(), entries.end(), [&](const QString &e) { return e.endsWith(key); });
    ASSERT_NE(paste, entries.end()) << entries.join(u' ').toStdString();
    TestSupport::PopupMenuAt(box, at, *paste);
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->currentText(), S("七商事"));

    // A stored value shown by the program keeps its breaks until the user edits it; an edit after them keeps
    // every character, each break as the blank the box showed.
    box->setText(S("一\r\n二"));
    EXPECT_EQ(box->text(), S("一\r\n二"));
    box->setCursorPosition(int(box->text().size()));
    QTest::keyClicks(box, QStringLiteral("z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), S("一  二z"));
}
