/*
 * Checks that the Down key opens a combo box's list instead of stepping to the next entry, and
 * that typed letters pick an entry only where they should. One test puts a plain list, an editable
 * box and a choice-only box side by side and runs them through the same keys. The steps build on
 * each other, since each box keeps its value from one check to the next.
 */
#include "support/TestSupport.h"
#include "ui/cComboDownKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ComboDownKey, DownOpensTheListAndLeavesTheValueInEveryKindOfBox)
{
    QWidget form;
    auto *lay = new QVBoxLayout(&form);
    auto *list = new QComboBox(&form);
    auto *editable = new QComboBox(&form);
    editable->setEditable(true);
    auto *choice = new QComboBox(&form);
    for (QComboBox *c : {list, editable, choice}) {
        c->addItems({QStringLiteral("2019"), QStringLiteral("2020"), QStringLiteral("Webコメント")});
        // The middle entry is chosen, so a step up or down would show as another year or as
        // Webコメント.
        c->setCurrentIndex(1);
        lay->addWidget(c);
    }
    cComboDownKey::InstallAll(&form);
    // InstallAll has already covered this box; the later call has to win and make it drop typed
    // letters.
    cComboDownKey::Install(choice, cComboDownKey::Typing::Dropped);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (QComboBox *c : {list, editable, choice}) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Down);
        EXPECT_TRUE(c->view()->isVisible());
        EXPECT_EQ(c->currentText(), QStringLiteral("2020"));
        // Escape closes it with the value as it was.
        QTest::keyClick(c->view(), Qt::Key_Escape);
        EXPECT_FALSE(c->view()->isVisible());
        EXPECT_EQ(c->currentText(), QStringLiteral("2020"));
    }
    // A plain list picks by the letter typed; the choice-only one does not.
    QTest::keyClicks(list, QStringLiteral("W"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Webコメント"));
    QTest::keyClicks(choice, QStringLiteral("W"));
    EXPECT_EQ(choice->currentText(), QStringLiteral("2020"));
    // Nor by a commit of the input method, in the box or in its open list.
    const auto commit = [](QWidget *to, const QString &text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(to, &e);
    };
    commit(list, QStringLiteral("W"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Webコメント"));
    list->setCurrentIndex(1);
    choice->setFocus();
    commit(choice, QStringLiteral("W"));
    EXPECT_EQ(choice->currentText(), QStringLiteral("2020"));
    QTest::keyClick(choice, Qt::Key_Down);
    ASSERT_TRUE(choice->view()->isVisible());
    commit(choice->view(), QStringLiteral("W"));
    // Return takes the highlighted entry. Had the commit moved the highlight to Webコメント, the box
    // would now show that instead of 2020.
    QTest::keyClick(choice->view(), Qt::Key_Return);
    EXPECT_EQ(choice->currentText(), QStringLiteral("2020"));
    // The editable box still takes typed text.
    editable->lineEdit()->selectAll();
    // Replaces the selected text, and 2021 isn't in the list, so the box must accept free text.
    QTest::keyClicks(editable, QStringLiteral("2021"));
    EXPECT_EQ(editable->currentText(), QStringLiteral("2021"));
}
