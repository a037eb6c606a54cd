/*
 * Attaches cEvents sinks to real controls and checks how they react to focus, clicks and keys:
 * palette colours on entering and leaving, the Tag property on a change, and Enter in a text box.
 * The fixture shows one active window holding the controls, since focus moves only count there. A
 * test gets a sink from SysLib::NewEvents with three flags, binds it to a control with an Init
 * call and keeps it alive while it sends input. The first two flags steer the colours, the third
 * the Tag mark.
 */
#include "support/TestSupport.h"
#include "ui/SysLibUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class Events : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::BeginTest();
        // addWidget makes the controls children of window, which then deletes them, so the
        // fixture's raw pointers need no delete.
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{text, other, combo, list, check, memo})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        original = text->palette().color(QPalette::Base);
    }
    void TearDown() override { TestSupport::EndTest(); }

    static QColor Base(QWidget *w) { return w->palette().color(QPalette::Base); }

    QWidget window;
    QLineEdit *text = new QLineEdit;
    QLineEdit *other = new QLineEdit;
    QComboBox *combo = new QComboBox;
    QListWidget *list = new QListWidget;
    QCheckBox *check = new QCheckBox(QStringLiteral("c"));
    QPlainTextEdit *memo = new QPlainTextEdit;
    QColor original;
};

TEST_F(Events, FocusColoursFollowTheFlags)
{
    struct Case
    {
        const char *name;
        bool nonChange, nonLost;
        bool colouredIn, yellowAfter;
    };
    for (const Case &c : {Case{"plain", false, false, true, true}, Case{"keep", false, true, true, false},
                          Case{"never", true, false, false, false}, Case{"neverKeep", true, true, false, false}}) {
        QLineEdit box;
        window.layout()->addWidget(&box);
        box.show();
        // Taken before the sink is bound, so it is the colour a box that is never coloured must
        // still show at the end.
        const QColor before = Base(&box);
        auto sink = SysLib::NewEvents(c.nonChange, c.nonLost, false);
        sink->InitText(&box);
        // Tabbed into and out of, as the user goes through the window.
        QWidget::setTabOrder(other, &box);
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_EQ(window.focusWidget(), &box) << c.name;
        EXPECT_EQ(Base(&box), c.colouredIn ? cEvents::FocusColor() : before) << c.name;
        QTest::keyClick(&box, Qt::Key_Tab);
        EXPECT_NE(window.focusWidget(), &box) << c.name;
        // For "keep", colouredIn is true and yellowAfter false, so the focus colour stays after
        // Tab. For "never" both are false, and the box must still have its first colour.
        const QColor expectedAfter =
            c.yellowAfter ? cEvents::FieldColor() : (c.colouredIn ? cEvents::FocusColor() : before);
        EXPECT_EQ(Base(&box), expectedAfter) << c.name;
    }
}

TEST_F(Events, EachControlKind)
{
    std::vector<std::unique_ptr<cEvents>> sinks;
    // emplace_back returns the stored pointer, so the sink is bound in the same statement while
    // the vector owns it until the test ends.
    sinks.emplace_back(SysLib::NewEvents(false, false, false))->InitComb(combo);
    sinks.emplace_back(SysLib::NewEvents(false, false, false))->InitLvw(list);
    sinks.emplace_back(SysLib::NewEvents(false, false, true))->InitChk(check);

    // The list opened by the mouse; the focus stays elsewhere until then.
    text->setFocus();
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return combo->view()->isVisible(); }, 2000));
    EXPECT_EQ(Base(combo), cEvents::FocusColor());
    combo->hidePopup();
    list->setFocus();
    EXPECT_EQ(Base(list), cEvents::FocusColor());
    EXPECT_EQ(Base(combo), cEvents::FieldColor());
    check->setFocus();
    EXPECT_EQ(Base(list), cEvents::FieldColor());
    EXPECT_EQ(check->palette().color(QPalette::Window), cEvents::FocusColor());
    EXPECT_FALSE(check->property("Tag").isValid());
    // The layout may stretch the check box wider than its label, and a click beyond the label
    // would not toggle it. Six pixels from the left hits the box itself.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    EXPECT_EQ(check->property("Tag").toString(), QStringLiteral("1"));
}

TEST_F(Events, TextBoxSwallowsEnterAndMarksChanges)
{
    std::vector<std::unique_ptr<cEvents>> sinks;
    sinks.emplace_back(SysLib::NewEvents(false, false, true))->InitText(memo); // as a window fills its collection
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("ab"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(memo->property("Tag").toString(), QStringLiteral("1"));
    // Emptied so that the next "1" can only come from clear(), which shows that a change made by
    // code marks the control as typing does.
    memo->setProperty("Tag", QString());
    memo->clear();
    EXPECT_EQ(memo->property("Tag").toString(), QStringLiteral("1"));

    auto quiet = SysLib::NewEvents(false, false, false);
    quiet->InitText(text);
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_FALSE(text->property("Tag").isValid());
}

} // namespace
