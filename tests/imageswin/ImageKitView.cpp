// The image window's view: fitted and zoomed display, the position text in each unit, the mouse selection and
// its drag, the view's own zoom, and the pan window.
#include "images/windows/cImageKitView.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

QImage Picture(int w, int h, double dpi = 0)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (dpi > 0) {
        img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
        img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    }
    return img;
}

void Mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(ImageKitView, ModesScaleTheImage)
{
    cImageKitView v;
    v.resize(420, 320);
    v.show();
    v.SetImage(Picture(800, 200));
    const double w = v.viewport()->width(), h = v.viewport()->height();
    const struct
    {
        int mode;
        double scale;
    } cases[] = {{cImageKitView::WholePage, std::min(w / 800, h / 200)},
                 {cImageKitView::PageWidth, w / 800},
                 {cImageKitView::PageHeight, h / 200}};
    for (const auto &c : cases) {
        v.SetDisplayMode(c.mode);
        EXPECT_DOUBLE_EQ(v.ScaleX(), c.scale) << c.mode;
        EXPECT_DOUBLE_EQ(v.ScaleY(), c.scale) << c.mode;
    }
    v.SetDisplayMode(cImageKitView::ByFactor);
    v.SetZoom(2, 2);
    EXPECT_DOUBLE_EQ(v.ScaleX(), 2);
    EXPECT_EQ(v.horizontalScrollBar()->maximum(), 1600 - v.viewport()->width());
    // Rulers take a band: the same page width fits in less.
    v.SetDisplayMode(cImageKitView::PageWidth);
    v.SetRulerUnit(cImageKitView::Millimetre);
    EXPECT_LT(v.ScaleX(), w / 800);
    EXPECT_FALSE(v.ViewPicture().isNull());
}

TEST(ImageKitView, PositionTextInTheGridUnit)
{
    cImageKitView v;
    v.SetImage(Picture(600, 600, 254)); // 10 pixels a millimetre
    EXPECT_DOUBLE_EQ(v.ResolutionX(), 254);
    const QPointF at(127, 254);
    const struct
    {
        int unit;
        const char *text;
    } cases[] = {{cImageKitView::NoUnit, "X: 127  Y: 254"},
                 {cImageKitView::Pixel, "X: 127  Y: 254"},
                 {cImageKitView::Millimetre, "X: 12.7 mm  Y: 25.4 mm"},
                 {cImageKitView::Inch, "X: 0.50 inch  Y: 1.00 inch"}};
    for (const auto &c : cases) {
        v.SetGridUnit(c.unit);
        EXPECT_EQ(v.PositionText(at), QString::fromUtf8(c.text)) << c.unit;
    }
    // An image that states no resolution counts 96 dots an inch.
    v.SetImage(Picture(10, 10));
    EXPECT_DOUBLE_EQ(v.ResolutionX(), 96);
}

TEST(ImageKitView, MouseSelectionAndItsDrag)
{
    cImageKitView v;
    v.resize(300, 300);
    v.show();
    v.SetImage(Picture(1000, 1000));
    v.SetZoom(1, 1);
    QSignalSpy changed(&v, &cImageKitView::SelectionChanged);
    QWidget *port = v.viewport();
    // Off: a drag selects nothing.
    Mouse(port, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    Mouse(port, QEvent::MouseMove, QPoint(50, 40), Qt::LeftButton);
    Mouse(port, QEvent::MouseButtonRelease, QPoint(50, 40), Qt::NoButton);
    EXPECT_TRUE(v.Selection().isNull());
    // On: dragged back from pixel (50, 40) to (10, 10): right and bottom exclusive at 50 and 40.
    v.SetMouseSelection(true);
    Mouse(port, QEvent::MouseButtonPress, QPoint(50, 40), Qt::LeftButton);
    Mouse(port, QEvent::MouseMove, QPoint(10, 10), Qt::LeftButton);
    Mouse(port, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
    ASSERT_EQ(v.ImagePoint(QPoint(0, 0)), QPointF(0, 0)); // a larger image starts at the top left
    const QRect expected(10, 10, 40, 30);
    EXPECT_EQ(v.Selection(), expected);
    EXPECT_EQ(v.Selection().x() + v.Selection().width(), 50);
    EXPECT_FALSE(changed.isEmpty());
    // Dragged by its inside, it moves whole and stays inside the image.
    v.SetDragMove(true);
    Mouse(port, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    Mouse(port, QEvent::MouseMove, QPoint(5, 25), Qt::LeftButton);
    Mouse(port, QEvent::MouseButtonRelease, QPoint(5, 25), Qt::NoButton);
    EXPECT_EQ(v.Selection().size(), expected.size());
    EXPECT_EQ(v.Selection().topLeft(), expected.topLeft() + QPoint(-10, 5));
    v.SetSelection(QRect(990, 990, 50, 50));
    EXPECT_EQ(v.Selection(), QRect(990, 990, 10, 10));
    v.SelectAll();
    EXPECT_EQ(v.Selection(), QRect(0, 0, 1000, 1000));
    // A new image drops the selection.
    v.SetImage(Picture(20, 20));
    EXPECT_TRUE(v.Selection().isNull());
}

TEST(ImageKitView, ItsOwnZoomAndThePanWindow)
{
    cImageKitView v;
    v.resize(300, 300);
    v.show();
    v.SetImage(Picture(2000, 2000));
    v.SetDisplayMode(cImageKitView::WholePage);
    const double fitted = v.ScaleX();
    QSignalSpy zoomed(&v, &cImageKitView::ZoomChanged);
    QWheelEvent wheel(QPointF(50, 50), v.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.viewport(), &wheel);
    ASSERT_EQ(zoomed.size(), 1);
    EXPECT_EQ(v.DisplayMode(), cImageKitView::ByFactor);
    EXPECT_DOUBLE_EQ(zoomed.first().first().toDouble(), fitted * 1.25);
    EXPECT_DOUBLE_EQ(v.ZoomX(), fitted * 1.25);

    QSignalSpy pan(&v, &cImageKitView::PanWindowVisibilityChanged);
    v.SetPanWindowGeometry(300, 200, 120);
    v.SetPanWindowCaption(S("a.jpg"));
    v.ShowPanWindow(true);
    EXPECT_TRUE(v.PanWindowVisible());
    EXPECT_EQ(v.PanWindowSize(), 120);
    QWidget *window = v.findChild<QWidget *>(S("PanWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), S("a.jpg"));
    // The stored left and top place the frame, title bar included, and are what the window reports back.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(300, 200));
    EXPECT_EQ(v.PanWindowPosition(), QPoint(300, 200));
    window->move(40, 30);
    EXPECT_EQ(v.PanWindowPosition(), QPoint(40, 30));
    // The user closing it is told like the program hiding it.
    window->close();
    EXPECT_FALSE(v.PanWindowVisible());
    ASSERT_EQ(pan.size(), 2);
    EXPECT_FALSE(pan.last().first().toBool());
}

} // namespace
