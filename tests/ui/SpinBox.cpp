#include "support/TestSupport.h"
#include "ui/cSpinBox.h"
#include "ui/cUpDown.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with the four controls, set up in the order the windows use.
struct SpinWindow
{
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    cUpDown *arrows = new cUpDown(&window);
    QTimer *timer1 = new QTimer(&window);
    QTimer *timer2 = new QTimer(&window);
    cSpinBox spin;

    SpinWindow(double min, double max, double increment, const QString &format, double value)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(arrows);
        arrows->setFixedSize(16, 24);
        spin.SetSourceTextBox(box);
        spin.SetSourceUpDown(arrows);
        spin.SetSourceTimer1(timer1);
        spin.SetSourceTimer2(timer2);
        spin.SetInterval1(200);
        spin.SetInterval2(20);
        spin.SetIncrement(increment);
        spin.SetFormatNumeric(format);
        spin.SetMin(min);
        spin.SetMax(max);
        spin.SetValue(value);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    void ClickUp() { QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 3)); }
    void ClickDown() { QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 21)); }
};

class SpinBox : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::BeginTest(); }
    void TearDown() override { TestSupport::EndTest(); }
};

TEST_F(SpinBox, ValueIsClampedAndShown)
{
    SpinWindow w(1, 200, 1, QStringLiteral("0"), 10);
    struct Case
    {
        double set;
        const char *shown;
        double value;
    };
    for (const Case &c : {Case{250, "200", 200}, Case{0, "1", 1}, Case{37.6, "38", 38}, Case{-5, "1", 1}}) {
        w.spin.SetValue(c.set);
        EXPECT_EQ(w.box->text(), QString::fromUtf8(c.shown)) << c.set;
        EXPECT_EQ(w.spin.Value(), c.value) << c.set;
    }
    SpinWindow inverted(50, 10, 1, QStringLiteral("0"), 30);
    EXPECT_EQ(inverted.box->text(), QStringLiteral("50"));
    inverted.spin.SetValue(5);
    EXPECT_EQ(inverted.spin.Value(), 50);
}

TEST_F(SpinBox, TenthStepsReadBackFromTheShownText)
{
    SpinWindow w(0.1, 5, 0.1, QStringLiteral("0.0"), 1);
    EXPECT_EQ(w.box->text(), QStringLiteral("1.0"));
    for (int i = 0; i < 10; ++i)
        w.ClickUp();
    EXPECT_EQ(w.box->text(), QStringLiteral("2.0"));
    EXPECT_EQ(w.spin.Value(), 2.0); // exactly, not a sum of tenths
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_FALSE(w.timer1->isActive()); // released

    w.spin.SetValue(5);
    w.ClickUp();
    EXPECT_EQ(w.box->text(), QStringLiteral("5.0"));
    w.spin.SetValue(0.1);
    w.ClickDown();
    EXPECT_EQ(w.box->text(), QStringLiteral("0.1"));
}

TEST_F(SpinBox, TypingOutsideTheBoundsOrNoNumberIsPutBack)
{
    SpinWindow w(10, 200, 1, QStringLiteral("0"), 12);
    w.box->setFocus();
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_5);
    EXPECT_EQ(w.box->text(), QStringLiteral("12")); // every intermediate text must be in range
    EXPECT_EQ(w.spin.Value(), 12);

    w.box->end(false);
    QTest::keyClick(w.box, Qt::Key_A);
    EXPECT_EQ(w.box->text(), QStringLiteral("12"));
    QTest::keyClick(w.box, Qt::Key_0);
    EXPECT_EQ(w.box->text(), QStringLiteral("120"));
    EXPECT_EQ(w.spin.Value(), 120);

    w.box->clear();
    EXPECT_EQ(w.box->text(), QStringLiteral("10")); // an empty box shows Min
    EXPECT_EQ(w.spin.Value(), 10);

    QSignalSpy changes(&w.spin, &cSpinBox::Change);
    w.box->end(false);
    QTest::keyClick(w.box, Qt::Key_Backspace); // "1" is below Min
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));
    w.box->end(false);
    QTest::keyClick(w.box, Qt::Key_0);
    EXPECT_EQ(w.spin.Value(), 100);
    EXPECT_GE(changes.count(), 1);
}

TEST_F(SpinBox, LoneSignIsNoNumber)
{
    SpinWindow w(-360, 360, 0.1, QStringLiteral("0.0"), 45);
    w.box->setFocus();
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_Minus);
    EXPECT_EQ(w.box->text(), QStringLiteral("45.0"));
    w.box->home(false);
    QTest::keyClick(w.box, Qt::Key_Minus);
    EXPECT_EQ(w.spin.Value(), -45);
}

TEST_F(SpinBox, EnterReachesKeyDownButNotTheBox)
{
    SpinWindow w(0, 4096, 1, QStringLiteral("0"), 640);
    short seen = 0;
    QObject::connect(&w.spin, &cSpinBox::KeyDown, [&](short &code, short &) { seen = code; });
    w.box->setFocus();
    QTest::keyClick(w.box, Qt::Key_Return);
    EXPECT_EQ(seen, 13);
    EXPECT_EQ(w.box->text(), QStringLiteral("640"));
}

TEST_F(SpinBox, HeldArrowRepeatsWithTheTimers)
{
    SpinWindow w(0, 100, 5, QStringLiteral("0"), 50);
    QTest::mousePress(w.arrows, Qt::LeftButton, {}, QPoint(8, 20));
    EXPECT_EQ(w.spin.Value(), 45); // the click itself
    EXPECT_TRUE(w.timer1->isActive());
    EXPECT_EQ(w.timer1->interval(), 200);
    EXPECT_EQ(w.timer1->property("Tag").toString(), QStringLiteral("DOWN"));
    EXPECT_TRUE(w.timer2->isActive());
    EXPECT_EQ(w.timer2->interval(), 1500);
    QTest::mouseRelease(w.arrows, Qt::LeftButton, {}, QPoint(8, 20));
    EXPECT_FALSE(w.timer1->isActive());
    EXPECT_FALSE(w.timer2->isActive());
}

TEST_F(SpinBox, SettingsOutOfRangeAndFlags)
{
    cSpinBox fresh;
    EXPECT_FALSE(fresh.Enabled());
    SpinWindow w(1, 31, 1, QStringLiteral("0"), 5);
    w.spin.SetInterval1(0);
    w.spin.SetInterval1(5000);
    EXPECT_EQ(w.spin.Interval1(), 200);
    w.spin.SetLocked(true);
    EXPECT_TRUE(w.box->isReadOnly());
    EXPECT_FALSE(w.box->testAttribute(Qt::WA_InputMethodEnabled));
    w.ClickUp();
    EXPECT_EQ(w.box->text(), QStringLiteral("6")); // a locked box still steps
    w.spin.SetEnabled(false);
    EXPECT_FALSE(w.box->isEnabled());
    EXPECT_FALSE(w.arrows->isEnabled());
    EXPECT_EQ(w.arrows->focusPolicy(), Qt::NoFocus);
}

} // namespace
