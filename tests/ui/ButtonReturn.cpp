// Which button Return presses: the focused one only, or the default a window names; a window's Enter order
// presses a registered button and leaves a box's own Enter to it.
#include "support/TestSupport.h"
#include "ui/ButtonKeys.h"
#include "ui/cTabOrder.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
class ButtonReturn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&dlg);
        for (QWidget *w : std::initializer_list<QWidget *>{box = new QLineEdit(&dlg), other = new QLineEdit(&dlg),
                                                           add = new QPushButton(QStringLiteral("追加"), &dlg),
                                                           close = new QPushButton(QStringLiteral("閉じる"), &dlg)})
            lay->addWidget(w);
    }
    void Show()
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    void ReturnIn(QWidget *w, Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, key, mods);
    }
    QDialog dlg;
    QLineEdit *box = nullptr, *other = nullptr;
    QPushButton *add = nullptr, *close = nullptr;
};
} // namespace

TEST_F(ButtonReturn, ADialogsButtonsReactOnlyWhileFocusedUnlessOneIsTheDefault)
{
    ButtonKeys::FocusOnly(&dlg);
    Show();
    QSignalSpy adds(add, &QPushButton::clicked), closes(close, &QPushButton::clicked);
    ReturnIn(box);
    EXPECT_EQ(adds.count() + closes.count(), 0);
    EXPECT_TRUE(dlg.isVisible());
    ReturnIn(add);
    EXPECT_EQ(adds.count(), 1);
    ReturnIn(close, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(adds.count(), 1);

    // A window that names a default: Return in a box presses it, on another button that button.
    ButtonKeys::FocusOnly(&dlg, close);
    ReturnIn(box);
    EXPECT_EQ(closes.count(), 2);
    ReturnIn(add);
    EXPECT_EQ(adds.count(), 2);
    EXPECT_EQ(closes.count(), 2);
}

TEST_F(ButtonReturn, AnEnterOrderPressesItsButtonsAndLeavesABoxItsOwnEnter)
{
    ButtonKeys::FocusOnly(&dlg);
    cTabOrder tabs;
    tabs.SetTargetForm(&dlg);
    for (QWidget *w : std::initializer_list<QWidget *>{box, other, add, close})
        tabs.AddTab(w);
    tabs.KeepOwnEnter(box);
    Show();
    QSignalSpy searches(box, &QLineEdit::returnPressed), adds(add, &QPushButton::clicked),
        closes(close, &QPushButton::clicked);
    // The box runs its own command and keeps the focus.
    ReturnIn(box);
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The next box moves on to the button; Enter there presses it and moves nowhere.
    ReturnIn(other);
    EXPECT_EQ(QApplication::focusWidget(), add);
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(adds.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), add);
    EXPECT_EQ(closes.count(), 0);
    // A disabled button is passed over by the order as before.
    add->setEnabled(false);
    ReturnIn(other);
    EXPECT_EQ(QApplication::focusWidget(), close);
}
