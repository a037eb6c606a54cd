#include "ui/cViewPort.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A 200 x 150 viewport over an 800 x 800 area with a field near the start, one far down and one far right, and a
// field outside the viewport.
class ViewPortFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *lay = new QVBoxLayout(&window);
        lay->addWidget(view = new cViewPort);
        lay->addWidget(outside = new QLineEdit);
        auto *content = new QWidget;
        near = Field(content, 10, 10);
        low = Field(content, 10, 600);
        right = Field(content, 600, 10);
        view->SetContent(content);
        view->SetVirtualSize(800, 800);
        view->setFixedSize(200, 150);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        near->setFocus();
    }
    static QLineEdit *Field(QWidget *content, int x, int y)
    {
        auto *f = new QLineEdit(content);
        f->setGeometry(x, y, 80, 22);
        return f;
    }
    // The field lies wholly inside the visible area.
    bool Shown(QWidget *field) const
    {
        const QRect r(field->mapTo(view->viewport(), QPoint(0, 0)), field->size());
        return view->viewport()->rect().contains(r);
    }
    QWidget window;
    cViewPort *view = nullptr;
    QLineEdit *outside = nullptr, *near = nullptr, *low = nullptr, *right = nullptr;
};
} // namespace

TEST_F(ViewPortFocus, TheFocusedFieldIsScrolledIntoViewAndTheMoveReported)
{
    EXPECT_EQ(view->Content()->size(), QSize(800, 800));
    QSignalSpy moved(view, &cViewPort::ContentMoved);
    low->setFocus();
    EXPECT_TRUE(Shown(low));
    EXPECT_GE(moved.count(), 1);
    right->setFocus();
    EXPECT_TRUE(Shown(right));
    // A field already in view, and a field outside the viewport, move nothing.
    const QPoint at = view->ScrollPos();
    moved.clear();
    right->setFocus();
    outside->setFocus();
    EXPECT_EQ(view->ScrollPos(), at);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(ViewPortFocus, ScrollingByCodeIsReportedToo)
{
    QSignalSpy moved(view, &cViewPort::ContentMoved);
    view->SetScrollPos(QPoint(0, 300));
    EXPECT_EQ(view->ScrollPos(), QPoint(0, 300));
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(ViewPortFocus, AViewportLargerThanTheAreaStretchesTheContentWithoutScrolling)
{
    view->SetVirtualSize(100, 80);
    const QSize visible = view->viewport()->size();
    EXPECT_EQ(view->Content()->size(), visible);
    EXPECT_EQ(view->VirtualSize(), QSize(100, 80));
    low->setFocus();
    EXPECT_EQ(view->ScrollPos(), QPoint(0, 0));
}
