// The progress window: layout, the owner disabled while it is up, the cancel flag and 32-bit steps.
#include "core/AppContext.h"
#include "support/TestSupport.h"
#include "ui/dProgressBox.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The members go in reverse order of declaration, so the box is destroyed before the owner it was
// opened on.
class ProgressBox : public ::testing::Test
{
protected:
    void SetUp() override { owner.show(); }
    // Runs even after an ASSERT has ended the test early, and after a test that closed the box
    // itself, so CloseWindow has to bear a second call.
    void TearDown() override { box.CloseWindow(); }
    QWidget owner;
    dProgressBox box;
};

TEST_F(ProgressBox, LaysOutForTheMessageAndTheButton)
{
    box.OpenWindow(&owner, QStringLiteral("取込中・・・"), 10, QStringLiteral("取込"), false);
    QDialog *w = box.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("取込"));
    // One pixel's worth of units is allowed for, since the width is a whole number of pixels and
    // may come out just under 6000.
    EXPECT_GE(w->width() * gPixelUnit, 6000 - gPixelUnit);
    EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("pbCancel"))->isVisible());
    EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(QStringLiteral("dmy")));
    const int shortHeight = w->height();
    const int shortWidth = w->width();
    box.CloseWindow();

    // An empty caption falls back to the program's title, and a message of 200 characters has to
    // widen the window as well as heighten it.
    box.OpenWindow(&owner, QString(200, u'長'), 10, {}, true);
    w = box.Window();
    EXPECT_EQ(w->windowTitle(), Prompt::AppTitle());
    EXPECT_GT(w->width(), shortWidth);
    EXPECT_GT(w->height(), shortHeight);
    EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("pbCancel"))->isVisible());
    EXPECT_EQ(w->focusWidget(), w->findChild<QPushButton *>(QStringLiteral("pbCancel")));
}

TEST_F(ProgressBox, OwnerIsDisabledUntilTheWindowCloses)
{
    box.OpenWindow(&owner, QStringLiteral("処理中"), 5, {}, false);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(box.Window()->isEnabled());
    box.HideWindow();
    EXPECT_TRUE(owner.isEnabled());
    // Hiding gives the owner back but keeps the window loaded: ShowWindow brings it up and
    // disables the owner again without another OpenWindow.
    box.ShowWindow(1);
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(box.Window()->isVisible());
    box.CloseWindow();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(box.IsLoaded());
}

TEST_F(ProgressBox, StepsBeyondSixteenBitsAndOutOfRangeValues)
{
    box.OpenWindow(&owner, QStringLiteral("処理中"), 100000, {}, false);
    auto *bar = box.Window()->findChild<QProgressBar *>(QStringLiteral("pgbCount"));
    box.ShowWindow(40000);
    EXPECT_EQ(bar->value(), 40000);
    // One below the range and one above the maximum of 100000: both are ignored, not clamped, so
    // the bar stays at 40000, itself past the signed 16-bit limit of 32767.
    for (qint32 v : {-1, 100001})
        box.ShowWindow(v);
    EXPECT_EQ(bar->value(), 40000);
    box.ShowWindow(100000);
    EXPECT_EQ(bar->value(), 100000);
}

TEST_F(ProgressBox, CancelSetsAbortAndANewOpeningClearsIt)
{
    box.OpenWindow(&owner, QStringLiteral("取込中・・・"), 3, {}, true);
    EXPECT_FALSE(box.Abort());
    QTest::mouseClick(box.Window()->findChild<QPushButton *>(QStringLiteral("pbCancel")), Qt::LeftButton);
    EXPECT_TRUE(box.Abort());
    // The window stays; the job decides when to stop.
    EXPECT_TRUE(box.Window()->isVisible());
    // Escape and the close box leave it up as well, over the disabled owner.
    QTest::keyClick(box.Window()->focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(box.Window()->isVisible());
    box.Window()->close();
    EXPECT_TRUE(box.Window()->isVisible());
    EXPECT_FALSE(owner.isEnabled());
    box.HideWindow();
    // Opened again after a mere hide, with no CloseWindow between: the cancel flag of the last job
    // must not stop the next one, and the label takes the new message.
    box.OpenWindow(&owner, QStringLiteral("次の取込"), 3, {}, true);
    EXPECT_FALSE(box.Abort());
    EXPECT_EQ(box.Window()->findChild<QLabel *>(QStringLiteral("lbMsge"))->text(), QStringLiteral("次の取込"));
}
} // namespace
