#include "support/TestSupport.h"
#include "ui/cDisabledWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class DisabledWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::BeginTest();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }
    void TearDown() override { TestSupport::EndTest(); }

    QWidget window;
    QLineEdit *field = new QLineEdit;
    QPushButton *button = new QPushButton(QStringLiteral("実行"));
    int clicks = 0;
};

TEST_F(DisabledWindow, AtOnceTakesNoClickAndGivesTheFocusBack)
{
    {
        cDisabledWindow busy(&window);
        EXPECT_FALSE(window.isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);
    }
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DisabledWindow, WhenEventsRunStaysEnabledUntilAnEventIsHandled)
{
    {
        cDisabledWindow busy(&window, cDisabledWindow::WhenEventsRun);
        EXPECT_TRUE(window.isEnabled()); // nothing handled yet: the window is not touched
        // The events a step sends itself as it changes its widgets come from no loop.
        window.resize(window.size() + QSize(10, 10));
        field->setFont(QFont(QStringLiteral("Sans"), 14));
        EXPECT_TRUE(window.isEnabled());
    }
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field);

    // A step that lets the event loop run takes no input while it lives, as with AtOnce.
    bool enabledInTimer = true;
    {
        cDisabledWindow busy(&window, cDisabledWindow::WhenEventsRun);
        QTimer::singleShot(0, &window, [&] { enabledInTimer = window.isEnabled(); });
        QTest::qWait(20);
        EXPECT_FALSE(enabledInTimer);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);
    }
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), field);

    // A click delivered while it lives is the first event: it finds the window disabled.
    {
        cDisabledWindow busy(&window, cDisabledWindow::WhenEventsRun);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(window.isEnabled());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

} // namespace
