#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cTabOrder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// t0..t4 registered in order with a label among them; a combo box that can stand in for t2; one unregistered box.
class TabOrderWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&form);
        for (int i = 0; i < 5; ++i) {
            t[i] = new QLineEdit(&form);
            t[i]->setObjectName(QStringLiteral("t%1").arg(i));
        }
        label = new QLabel(QStringLiteral("名称"), &form);
        combo = new QComboBox(&form);
        combo->setObjectName(QStringLiteral("cmbDropDown"));
        loose = new QLineEdit(&form);
        ok = new QPushButton(QStringLiteral("OK"), &form);
        ok->setDefault(true);
        for (QWidget *w : {static_cast<QWidget *>(t[0]), static_cast<QWidget *>(label), static_cast<QWidget *>(t[1]),
                           static_cast<QWidget *>(t[2]), static_cast<QWidget *>(t[3]), static_cast<QWidget *>(t[4]),
                           static_cast<QWidget *>(combo), static_cast<QWidget *>(loose), static_cast<QWidget *>(ok)})
            lay->addWidget(w);
        tabs.SetTargetForm(&form);
        tabs.DisableTabs();
        tabs.AddTab(t[0]);
        tabs.AddTab(label);
        for (int i = 1; i < 5; ++i)
            tabs.SetTab(t[i]);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QWidget *enterIn(QWidget *w, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return, mods);
        return form.focusWidget();
    }
    QDialog form;
    QLineEdit *t[5];
    QLabel *label;
    QComboBox *combo;
    QLineEdit *loose;
    QPushButton *ok;
    cTabOrder tabs;
};

// A control named and laid out on the form, under the ones before it.
template <class W> W *Placed(QWidget &form, W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    form.layout()->addWidget(w);
    return w;
}
} // namespace

TEST_F(TabOrderWindow, EnterAndShiftEnterMoveAndWrap)
{
    EXPECT_EQ(tabs.LastTab(), 4);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    EXPECT_EQ(enterIn(t[0]), t[1]);
    EXPECT_EQ(enterIn(t[4]), t[0]);
    EXPECT_EQ(enterIn(t[0], Qt::ShiftModifier), t[4]);
    EXPECT_EQ(enterIn(t[2], Qt::ShiftModifier), t[1]);
    // Enter moved the focus only: the dialog's default button did not fire.
    EXPECT_EQ(clicked.count(), 0);
    // An unregistered control keeps its own Enter; NextSetFocus from it goes to position 0.
    loose->setFocus();
    tabs.NextSetFocus(loose);
    EXPECT_EQ(form.focusWidget(), t[0]);
    // Tab follows the same order.
    EXPECT_EQ(t[1]->nextInFocusChain(), t[2]);
}

TEST_F(TabOrderWindow, SkipsHiddenAndDisabledButNotReadOnly)
{
    t[2]->hide();
    t[3]->setEnabled(false);
    t[1]->setReadOnly(true);
    EXPECT_EQ(enterIn(t[1]), t[4]);
    EXPECT_EQ(enterIn(t[4], Qt::ShiftModifier), t[1]);
    EXPECT_EQ(enterIn(t[0]), t[1]);
}

TEST_F(TabOrderWindow, FocusStaysWhenEverythingAfterAndPositionZeroRefuse)
{
    t[0]->setEnabled(false);
    t[2]->hide();
    t[3]->setEnabled(false);
    t[4]->hide();
    EXPECT_EQ(enterIn(t[1]), t[1]);
    t[0]->setEnabled(true);
    EXPECT_EQ(enterIn(t[1]), t[0]);
}

TEST_F(TabOrderWindow, ReplaceThenReturnRestoresTheOrder)
{
    tabs.ReplaceTab(t[2], combo);
    EXPECT_EQ(enterIn(t[1]), combo);
    EXPECT_EQ(enterIn(combo), t[3]);
    // The covered box is behind the order now: Enter there goes to position 0.
    EXPECT_EQ(tabs.TabIndexOf(t[2]), 5);
    tabs.ReturnTab(t[2], combo);
    EXPECT_EQ(enterIn(t[1]), t[2]);
    EXPECT_EQ(enterIn(t[2]), t[3]);
    EXPECT_EQ(tabs.TabIndexOf(combo), 5);
}

TEST_F(TabOrderWindow, EnterFocusActsOnEnterOnlyAndLeavesTheKey)
{
    t[0]->setFocus();
    short key = 9, shift = 0;
    tabs.EnterFocus(t[0], key, shift);
    EXPECT_EQ(form.focusWidget(), t[0]);
    key = 13;
    shift = 1;
    tabs.EnterFocus(t[0], key, shift);
    EXPECT_EQ(form.focusWidget(), t[4]);
    EXPECT_EQ(key, 13);
}

// Qt gives an option of a group a tab stop whenever it takes the focus, and takes it from the group's others: a
// click on an option the window left out of its order put it into the Tab order, and one on the sibling of a
// registered option took that one out. The order stays as registered.
TEST(TabOrderOptions, ClickedOptionsKeepTheOrdersTabStops)
{
    QDialog form;
    new QVBoxLayout(&form);
    const auto edit = [&](const char *name) { return Placed(form, new QLineEdit(&form), name); };
    const auto option = [&](const char *name) {
        return Placed(form, new QRadioButton(QString::fromLatin1(name), &form), name);
    };
    QLineEdit *a = edit("a");
    QRadioButton *r0 = option("r0"), *r1 = option("r1");
    QButtonGroup group;
    QRadioButton *g0 = option("g0"), *g1 = option("g1");
    group.addButton(g0);
    group.addButton(g1);
    QLineEdit *b = edit("b");
    r0->setChecked(true);
    g0->setChecked(true);
    cTabOrder tabs;
    tabs.SetTargetForm(&form);
    tabs.DisableTabs();
    tabs.AddTab(a);
    tabs.AddTab(g0);
    tabs.AddTab(b);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QStringList round{QStringLiteral("g0"), QStringLiteral("b"), QStringLiteral("a")};
    for (QRadioButton *clicked : {r1, g1, r0}) {
        SCOPED_TRACE(clicked->objectName().toStdString());
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), clicked);
        EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(a, 3, Qt::Key_Tab), round));
    }
}

// Controls that Tab alone reaches, before the first of Enter's stops and after its last (one that takes no focus
// otherwise among them): Tab goes round them all, Enter and Shift+Enter pass over them and wrap from the last stop to
// the first and back.
TEST(TabOrderTabOnly, EnterWrapsPastTheControlsOnlyTabReaches)
{
    QDialog form;
    new QVBoxLayout(&form);
    QWidget *head = Placed(form, new QPushButton(QStringLiteral("head"), &form), "head");
    QWidget *a = Placed(form, new QLineEdit(&form), "a");
    QWidget *b = Placed(form, new QLineEdit(&form), "b");
    QWidget *tail = Placed(form, new QPushButton(QStringLiteral("tail"), &form), "tail");
    // As a ribbon or a bar's button: no focus from a click, but Tab reaches it.
    tail->setFocusPolicy(Qt::NoFocus);
    cTabOrder tabs;
    tabs.SetTargetForm(&form);
    tabs.DisableTabs();
    tabs.AddTabOnly(head);
    tabs.AddTab(a);
    tabs.AddTab(b);
    tabs.AddTabOnly(tail);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *n : list)
            out << QString::fromLatin1(n);
        return out;
    };
    EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(a, 4, Qt::Key_Tab), names({"b", "tail", "head", "a"})));
    EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(a, 2, Qt::Key_Return), names({"b", "a"})));
    EXPECT_TRUE(
        TestSupport::SameList(TestSupport::KeyPath(a, 2, Qt::Key_Return, Qt::ShiftModifier), names({"b", "a"})));
}

// A control Tab reaches and Enter passes over stands on Tab's way where it was registered and holds no position:
// the positions stay those of the Enter order, Enter and Shift+Enter pass over it (at the wrap too), and a window
// that leads Tab itself stops on it both ways.
TEST(TabOrderTabOnly, TabStopsWhereEnterPassesOver)
{
    QWidget form;
    new QVBoxLayout(&form);
    const auto edit = [&](const char *name) { return Placed(form, new QLineEdit(&form), name); };
    QLineEdit *a = edit("a"), *between = edit("between"), *b = edit("b"), *last = edit("last"), *loose = edit("loose");
    cTabOrder tabs;
    tabs.SetTargetForm(&form);
    tabs.DisableTabs();
    tabs.AddTab(a);
    tabs.AddTabOnly(between);
    tabs.AddTab(b);
    tabs.AddTabOnly(last);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(tabs.TabIndexOf(b), 1);
    EXPECT_EQ(tabs.LastTab(), 1);
    EXPECT_EQ(tabs.TabIndexOf(between), tabs.LastTab() + 1);

    const QString B = QStringLiteral("b"), A = QStringLiteral("a");
    EXPECT_EQ(TestSupport::KeyPath(a, 2, Qt::Key_Return), (QStringList{B, A}));
    EXPECT_EQ(TestSupport::KeyPath(a, 2, Qt::Key_Return, Qt::ShiftModifier), (QStringList{B, A}));
    // Enter in it is its own: the focus stays.
    EXPECT_EQ(TestSupport::KeyPath(between, 1, Qt::Key_Return), QStringList{QStringLiteral("between")});
    const QStringList round{QStringLiteral("between"), B, QStringLiteral("last"), A};
    EXPECT_EQ(TestSupport::KeyPath(a, 4, Qt::Key_Tab), round);

    struct Step
    {
        QLineEdit *from;
        bool next;
        QLineEdit *to;
    };
    for (const Step &s : {Step{a, true, between}, Step{between, true, b}, Step{last, true, a}, Step{a, false, last},
                          Step{b, false, between}}) {
        SCOPED_TRACE(s.from->objectName().toStdString());
        s.from->setFocus();
        EXPECT_TRUE(tabs.TabFocus(s.from, s.next));
        EXPECT_EQ(QApplication::focusWidget(), s.to);
    }
    // A control off the way is left to the window.
    loose->setFocus();
    EXPECT_FALSE(tabs.TabFocus(loose, true));
    EXPECT_EQ(QApplication::focusWidget(), loose);
}
