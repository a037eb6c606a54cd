#include "ui/cSplitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A 400 x 600 splitter with a fixed button bar, a detail pane and a list pane, as the property window has them.
class SplitterPanes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        split.AddPane(QStringLiteral("menu"), new QWidget);
        split.AddPane(QStringLiteral("main"), new QWidget);
        split.AddPane(QStringLiteral("sub"), list = new QWidget);
        split.SetFixedPaneHeight(QStringLiteral("menu"), 30);
        split.SetMinHeight(QStringLiteral("main"), 56);
        split.SetMinHeight(QStringLiteral("sub"), 32);
        split.resize(400, 600);
        split.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&split));
        split.SetPaneHeight(QStringLiteral("sub"), 200);
    }
    int H(const char *key) const { return split.PaneHeight(QString::fromLatin1(key)); }
    // The bar above pane index; 2 is the one between the detail and the list.
    QSplitterHandle *Bar(int index) { return split.findChild<QSplitter *>()->handle(index); }
    // Presses the bar, moves it by dy and releases it, as a user's drag.
    void Drag(QSplitterHandle *bar, int dy)
    {
        const QPoint from = bar->rect().center();
        auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        if (dy != 0)
            send(QEvent::MouseMove, from + QPoint(0, dy), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPoint(0, dy), Qt::NoButton);
    }
    cSplitter split;
    QWidget *list = nullptr;
};
} // namespace

TEST_F(SplitterPanes, PanesByKeyAndTheirContent)
{
    EXPECT_EQ(split.Keys(), QStringList({"menu", "main", "sub"}));
    EXPECT_FALSE(split.AddPane(QStringLiteral("sub"), new QWidget(&split)));
    EXPECT_EQ(split.Content(QStringLiteral("sub")), list);
    EXPECT_EQ(split.Content(QStringLiteral("none")), nullptr);
    EXPECT_EQ(split.PaneHeight(QStringLiteral("none")), 0);
    EXPECT_EQ(split.GrowPane(), QStringLiteral("main"));
    // The content fills its pane.
    EXPECT_EQ(list->size(), QSize(400, 200));
    EXPECT_EQ(split.PaneWidth(QStringLiteral("sub")), 400);
    EXPECT_EQ(H("menu"), 30);
    EXPECT_EQ(H("menu") + H("main") + H("sub") + 2 * split.BarHeight(), 600);
}

TEST_F(SplitterPanes, HeightsSetByCodeAreClampedAndNeverCountAsADrag)
{
    QSignalSpy moved(&split, &cSplitter::UserMoved);
    QSignalSpy resized(&split, &cSplitter::Resized);
    const int room = 600 - 2 * split.BarHeight() - 30;
    split.SetPaneHeight(QStringLiteral("sub"), 10);
    EXPECT_EQ(H("sub"), 32);
    split.SetPaneHeight(QStringLiteral("sub"), 10000);
    EXPECT_EQ(H("sub"), room - 56);
    EXPECT_EQ(H("main"), 56);
    // Shrinking the detail gives the list the rest; the button bar never changes.
    split.SetPaneHeight(QStringLiteral("sub"), 100);
    split.SetPaneHeight(QStringLiteral("main"), 56);
    EXPECT_EQ(H("sub"), room - 56);
    EXPECT_EQ(H("menu"), 30);
    EXPECT_EQ(resized.count(), 4);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(SplitterPanes, ResizingTheSplitterChangesTheDetailOnly)
{
    QSignalSpy moved(&split, &cSplitter::UserMoved);
    QSignalSpy resized(&split, &cSplitter::Resized);
    const int main = H("main");
    split.resize(400, 700);
    EXPECT_EQ(H("main"), main + 100);
    EXPECT_EQ(H("sub"), 200);
    EXPECT_EQ(H("menu"), 30);
    EXPECT_GE(resized.count(), 1);
    // Shrunk below the detail's minimum, the list gives way too.
    split.resize(400, 250);
    EXPECT_EQ(H("main"), 56);
    EXPECT_EQ(H("sub"), 250 - 2 * split.BarHeight() - 30 - 56);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(SplitterPanes, OnlyAUsersDragOfABarIsReported)
{
    QSignalSpy moved(&split, &cSplitter::UserMoved);
    QSignalSpy resized(&split, &cSplitter::Resized);
    // A click on the bar without moving it.
    Drag(Bar(2), 0);
    EXPECT_EQ(moved.count(), 0);
    Drag(Bar(2), -50);
    EXPECT_EQ(H("sub"), 250);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_GE(resized.count(), 1);
    // A height set by code afterwards is not a drag.
    split.SetPaneHeight(QStringLiteral("sub"), 120);
    EXPECT_EQ(moved.count(), 1);
    // A drag past the list's minimum stops there.
    Drag(Bar(2), 500);
    EXPECT_EQ(H("sub"), 32);
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(SplitterPanes, ALockedPaneKeepsItsHeight)
{
    split.SetHeightLocked(QStringLiteral("sub"), true);
    EXPECT_TRUE(split.HeightLocked(QStringLiteral("sub")));
    EXPECT_TRUE(split.HeightLocked(QStringLiteral("menu")));
    QSignalSpy moved(&split, &cSplitter::UserMoved);
    Drag(Bar(2), -50);
    Drag(Bar(1), 40);
    EXPECT_EQ(H("sub"), 200);
    EXPECT_EQ(H("menu"), 30);
    EXPECT_EQ(moved.count(), 0);
    split.resize(400, 500);
    EXPECT_EQ(H("sub"), 200);
    // The detail cannot take the locked list's room, but code may set the locked pane itself.
    split.SetPaneHeight(QStringLiteral("main"), 10000);
    EXPECT_EQ(H("sub"), 200);
    split.SetPaneHeight(QStringLiteral("sub"), 0);
    EXPECT_EQ(H("sub"), 32);
    EXPECT_TRUE(split.HeightLocked(QStringLiteral("sub")));
    split.SetHeightLocked(QStringLiteral("sub"), false);
    Drag(Bar(2), -50);
    EXPECT_EQ(H("sub"), 82);
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(SplitterPanes, ARaisedMinimumGrowsThePane)
{
    split.SetMinHeight(QStringLiteral("sub"), 260);
    EXPECT_EQ(H("sub"), 260);
    EXPECT_EQ(split.MinHeight(QStringLiteral("sub")), 260);
}
