/*
 * Shows one image in a scrolling viewport and converts between image pixels, viewport pixels and
 * ruler or grid units. Scale and origin are worked out afresh from mode, zoom, viewport size and
 * scroll bars; painting, mouse handling and the pan window use the same two, so they agree on
 * where a pixel lies. Setters that change the shown size end in relayout, which sets the scroll
 * ranges and repaints both windows. The selection is kept in image pixels, and mouse drags and
 * outside calls alike change it through SetSelection, which clips it and signals the change.
 */
#include "images/windows/cImageKitView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The floating overview: the whole image fitted into the window, the part the view shows framed in red; a click or
// a drag moves the view there.
class cPanWindow : public QWidget
{
public:
    // The view is the parent and so deletes this window, while Qt::Tool still makes it a floating
    // window of its own.
    explicit cPanWindow(cImageKitView *view) : QWidget(view, Qt::Tool), m_view(view)
    {
        setObjectName(QStringLiteral("PanWindow"));
        // Windows with this attribute keep the application running while they are open; the pan
        // window must not.
        setAttribute(Qt::WA_QuitOnClose, false);
    }

    // Place of the whole image in this window, scaled by the tighter side and centred. An 800 ×
    // 600 image in a 160 × 160 window gets s = 0.2, so 160 × 120 at (0, 20). Without an image the
    // rectangle is empty, which both callers test before they work out a scale.
    QRectF ImageArea() const
    {
        const QImage &img = m_view->Image();
        if (img.isNull())
            return {};
        const double s = std::min(double(width()) / img.width(), double(height()) / img.height());
        const QSizeF size(img.width() * s, img.height() * s);
        return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().dark());
        const QRectF area = ImageArea();
        if (area.isEmpty())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(area, m_view->Image());
        const QRectF seen = m_view->visibleImageRect();
        const double s = area.width() / m_view->Image().width();
        p.setPen(QPen(Qt::red, 1));
        p.drawRect(QRectF(area.topLeft() + seen.topLeft() * s, seen.size() * s).adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent *e) override { moveTo(e->position()); }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (e->buttons() & Qt::LeftButton)
            moveTo(e->position());
    }
    // Closing by the user does not pass through ShowPanWindow, so the signal is sent from here. Qt
    // hides the window only after this handler, so a receiver must go by the signal's false and
    // not by PanWindowVisible.
    void closeEvent(QCloseEvent *e) override
    {
        QWidget::closeEvent(e);
        emit m_view->PanWindowVisibilityChanged(false);
    }

private:
    // The reverse of the mapping in paintEvent: with an 800 × 600 image at (0, 20) and s = 0.2, a
    // click at (80, 80) gives (80, 60) / 0.2 = (400, 300), the image's middle.
    void moveTo(const QPointF &pos)
    {
        const QRectF area = ImageArea();
        if (area.isEmpty())
            return;
        const double s = area.width() / m_view->Image().width();
        m_view->scrollToImageCentre((pos - area.topLeft()) / s);
    }
    cImageKitView *m_view;
};

cImageKitView::cImageKitView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setAcceptDrops(true);
    // Moves must arrive without a button held, as the position tool tip follows a plain hover.
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    m_pan = new cPanWindow(this);
    m_pan->resize(m_panSize, m_panSize);
}

cImageKitView::~cImageKitView() = default;

// The selection is reset directly and its signal held back to the end, so a receiver finds the new
// image, resolution and layout in place. A drag in progress is dropped, since its start pixel
// belongs to the old image.
void cImageKitView::SetImage(const QImage &image)
{
    m_image = image;
    // Files state whole dots an inch; Qt keeps dots a metre.
    m_dpiX = image.dotsPerMeterX() > 0 ? std::max(1.0, std::round(image.dotsPerMeterX() * 0.0254)) : 96;
    // For example 11811 dots a metre × 0.0254 is 299.9994, which rounds to 300. The floor of 1
    // keeps a tiny stated value from becoming 0, by which PositionText would divide.
    m_dpiY = image.dotsPerMeterY() > 0 ? std::max(1.0, std::round(image.dotsPerMeterY() * 0.0254)) : 96;
    const bool hadSelection = !m_selection.isNull();
    m_selection = QRect();
    m_drag = Drag::None;
    relayout();
    m_pan->update();
    if (hadSelection)
        emit SelectionChanged();
}

void cImageKitView::SetResolution(double x, double y)
{
    m_dpiX = x > 0 ? x : 96;
    m_dpiY = y > 0 ? y : 96;
    viewport()->update();
}

void cImageKitView::SetDisplayMode(int mode)
{
    if (mode != WholePage && mode != ByFactor && mode != PageWidth && mode != PageHeight)
        return;
    m_mode = mode;
    relayout();
}

// The factors are stored in every mode but scale the picture only in ByFactor, so a zoom set
// during a page mode shows once the mode changes back.
void cImageKitView::SetZoom(double x, double y)
{
    m_zoomX = std::clamp(x, 1.0 / 64, 64.0);
    m_zoomY = std::clamp(y, 1.0 / 64, 64.0);
    if (m_mode == ByFactor)
        relayout();
}

// The page modes fit the image into the room the rulers leave. With 20 pixel rulers an 820 × 620
// viewport leaves 800 × 600, and a 1600 × 900 image in WholePage gets min(0.5, 0.667) = 0.5.
// Without an image the scale is 1, so it can still be divided by.
double cImageKitView::ScaleX() const
{
    if (m_image.isNull())
        return 1;
    const double w = std::max(1, viewport()->width() - rulerSize());
    const double h = std::max(1, viewport()->height() - rulerSize());
    switch (m_mode) {
    case WholePage:
        return std::min(w / m_image.width(), h / m_image.height());
    case PageWidth:
        return w / m_image.width();
    case PageHeight:
        return h / m_image.height();
    default:
        return m_zoomX;
    }
}

double cImageKitView::ScaleY() const
{
    return m_mode == ByFactor ? m_zoomY : ScaleX();
}

void cImageKitView::SetRulerUnit(int unit)
{
    m_rulerUnit = std::clamp(unit, 0, 3);
    relayout();
}

void cImageKitView::SetGridUnit(int unit)
{
    m_gridUnit = std::clamp(unit, 0, 3);
    viewport()->update();
}

void cImageKitView::SetGridSpacing(double spacing)
{
    m_gridSpacing = spacing > 0 ? spacing : 2;
    viewport()->update();
}

// Image pixels in one unit along an axis; at 96 dots an inch a millimetre is 96 / 25.4, about
// 3.78.
double cImageKitView::pixelsPerUnit(int unit, bool across) const
{
    const double dpi = across ? m_dpiX : m_dpiY;
    switch (unit) {
    case Millimetre:
        return dpi / 25.4;
    case Inch:
        return dpi;
    default:
        return 1;
    }
}

QString cImageKitView::PositionText(const QPointF &imagePoint) const
{
    const int unit = m_gridUnit == NoUnit ? Pixel : m_gridUnit;
    const double x = imagePoint.x() / pixelsPerUnit(unit, true);
    const double y = imagePoint.y() / pixelsPerUnit(unit, false);
    const QString suffix = unit == Millimetre ? QStringLiteral(" mm")
                           : unit == Inch     ? QStringLiteral(" inch")
                                              : QString();
    const int decimals = unit == Pixel ? 0 : unit == Millimetre ? 1 : 2;
    // Pixels are floored, not rounded: a pointer at 12.7 is still in pixel 12, while formatting
    // without decimals would show 13. Lengths keep their fraction, so pixel 96 at 96 dots an inch
    // reads 25.4 mm.
    return QStringLiteral("X: %1%3  Y: %2%3")
        .arg(QString::number(unit == Pixel ? std::floor(x) : x, 'f', decimals),
             QString::number(unit == Pixel ? std::floor(y) : y, 'f', decimals), suffix);
}

// Left and top place the frame, so a window at the screen's top keeps its title bar on the screen.
void cImageKitView::SetPanWindowGeometry(int left, int top, int size)
{
    m_panSize = std::max(40, size);
    m_pan->move(left, top);
    m_pan->resize(m_panSize, m_panSize);
}

// The frame's place, as SetPanWindowGeometry takes it, so a stored position does not creep each opening.
QPoint cImageKitView::PanWindowPosition() const
{
    return m_pan->pos();
}

void cImageKitView::SetPanWindowCaption(const QString &caption)
{
    m_pan->setWindowTitle(caption);
}

void cImageKitView::ShowPanWindow(bool show)
{
    if (show == m_pan->isVisible())
        return;
    m_pan->setVisible(show);
    emit PanWindowVisibilityChanged(show);
}

bool cImageKitView::PanWindowVisible() const
{
    return m_pan->isVisible();
}

void cImageKitView::SetBusy(bool busy)
{
    if (busy)
        viewport()->setCursor(Qt::WaitCursor);
    else
        viewport()->unsetCursor();
}

// What is stored is normalised, clipped to the image, and a null QRect when nothing is left, so
// other methods need test only isNull. Without an image the clip leaves nothing.
void cImageKitView::SetSelection(const QRect &rect)
{
    const QRect r = rect.isNull() ? QRect() : rect.normalized().intersected(m_image.rect());
    if (r == m_selection)
        return;
    m_selection = r.isEmpty() ? QRect() : r;
    viewport()->update();
    emit SelectionChanged();
}

void cImageKitView::SelectAll()
{
    SetSelection(m_image.rect());
}

// Viewport position of the image's top left corner, each axis by itself. With 800 pixels free
// beside a 20 pixel ruler, a 400 pixel wide image starts at 200 + 20 = 220; a 1000 pixel wide one
// scrolled by 150 starts at -150 + 20 = -130.
QPointF cImageKitView::origin() const
{
    // A smaller image is centred; a larger one scrolls.
    const double w = m_image.width() * ScaleX(), h = m_image.height() * ScaleY();
    const int avW = viewport()->width() - rulerSize(), avH = viewport()->height() - rulerSize();
    const double x = w < avW ? (avW - w) / 2 : -horizontalScrollBar()->value();
    const double y = h < avH ? (avH - h) / 2 : -verticalScrollBar()->value();
    return QPointF(x + rulerSize(), y + rulerSize());
}

QPointF cImageKitView::ImagePoint(const QPoint &viewportPos) const
{
    const QPointF o = origin();
    return QPointF((viewportPos.x() - o.x()) / ScaleX(), (viewportPos.y() - o.y()) / ScaleY());
}

QRectF cImageKitView::visibleImageRect() const
{
    if (m_image.isNull())
        return {};
    const QPointF a = ImagePoint(QPoint(rulerSize(), rulerSize()));
    const QPointF b = ImagePoint(QPoint(viewport()->width(), viewport()->height()));
    return QRectF(a, b).intersected(QRectF(m_image.rect()));
}

void cImageKitView::scrollToImageCentre(const QPointF &imagePoint)
{
    const int avW = viewport()->width() - rulerSize(), avH = viewport()->height() - rulerSize();
    horizontalScrollBar()->setValue(int(imagePoint.x() * ScaleX() - avW / 2.0));
    verticalScrollBar()->setValue(int(imagePoint.y() * ScaleY() - avH / 2.0));
}

// Has to follow any change of image, scale or ruler room, since origin reads the scroll bars set
// here. Rounding the scaled size up keeps a last part pixel reachable: 1000.3 in a room of 800
// gives a range of 0 to 201.
void cImageKitView::relayout()
{
    const int avW = viewport()->width() - rulerSize(), avH = viewport()->height() - rulerSize();
    const int w = m_image.isNull() ? 0 : int(std::ceil(m_image.width() * ScaleX()));
    const int h = m_image.isNull() ? 0 : int(std::ceil(m_image.height() * ScaleY()));
    horizontalScrollBar()->setRange(0, std::max(0, w - avW));
    horizontalScrollBar()->setPageStep(std::max(1, avW));
    verticalScrollBar()->setRange(0, std::max(0, h - avH));
    verticalScrollBar()->setPageStep(std::max(1, avH));
    viewport()->update();
    m_pan->update();
}

void cImageKitView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The whole viewport is repainted, as the rulers stay at the edges while the image moves.
void cImageKitView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_pan->update();
}

void cImageKitView::paintView(QPainter &p, const QRect &area) const
{
    if (m_image.isNull())
        return;
    const QPointF o = origin();
    const QRectF target(o, QSizeF(m_image.width() * ScaleX(), m_image.height() * ScaleY()));
    p.save();
    p.setClipRect(area.adjusted(rulerSize(), rulerSize(), 0, 0));
    // Smoothing only when shrinking leaves enlarged pixels as sharp squares.
    p.setRenderHint(QPainter::SmoothPixmapTransform, ScaleX() < 1);
    p.drawImage(target, m_image);
    if (m_gridUnit != NoUnit) {
        // The spacing becomes screen pixels here: 2 mm at 96 dots an inch and scale 1 is about
        // 7.56. At scale 0.25 it is about 1.89, below the limit of 2, and the lines are left out.
        const double stepX = m_gridSpacing * pixelsPerUnit(m_gridUnit, true) * ScaleX();
        const double stepY = m_gridSpacing * pixelsPerUnit(m_gridUnit, false) * ScaleY();
        p.setPen(QPen(QColor(0, 0, 255, 110), 0));
        if (stepX >= 2)
            for (double x = target.left() + stepX; x < target.right(); x += stepX)
                p.drawLine(QPointF(x, target.top()), QPointF(x, target.bottom()));
        if (stepY >= 2)
            for (double y = target.top() + stepY; y < target.bottom(); y += stepY)
                p.drawLine(QPointF(target.left(), y), QPointF(target.right(), y));
    }
    if (!m_selection.isNull()) {
        const QRectF s(o + QPointF(m_selection.left() * ScaleX(), m_selection.top() * ScaleY()),
                       QSizeF(m_selection.width() * ScaleX(), m_selection.height() * ScaleY()));
        p.setPen(QPen(Qt::black, 0, Qt::DashLine));
        p.setBrush(QColor(0, 120, 215, 40));
        p.drawRect(s.adjusted(0, 0, -1, -1));
    }
    p.restore();
    paintRulers(p, area);
}

// Both rulers count from the image's corner, not the window's, so they follow scrolling and
// centring. With pixels at scale 1 the search ends at step 5: ticks stand 5 pixels apart and are
// labelled 0, 50, 100.
void cImageKitView::paintRulers(QPainter &p, const QRect &area) const
{
    const int size = rulerSize();
    if (size == 0)
        return;
    p.save();
    p.fillRect(QRect(0, 0, area.width(), size), palette().window());
    p.fillRect(QRect(0, 0, size, area.height()), palette().window());
    p.setPen(palette().windowText().color());
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    const QPointF o = origin();
    for (bool across : {true, false}) {
        const double unitPx = pixelsPerUnit(m_rulerUnit, across) * (across ? ScaleX() : ScaleY());
        // The finest tick of 1, 2, 5 × 10^k units that stays 5 screen pixels apart; labels every ten ticks.
        double step = 1;
        for (int k = -3; k < 9; ++k) {
            bool found = false;
            for (double m : {1.0, 2.0, 5.0}) {
                step = m * std::pow(10.0, k);
                if (step * unitPx >= 5) {
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        const double start = across ? o.x() : o.y();
        const int end = across ? area.width() : area.height();
        // Skips ticks that would fall before the ruler's visible start: with start -100 and 5
        // pixel steps, (20 + 100) / 5 = 24, so the first tick lies at 20 and stands for 120. The
        // max in the loop leaves out negative values beside a centred image.
        const double first = std::ceil((size - start) / (step * unitPx));
        for (double i = std::max(0.0, first); start + i * step * unitPx < end; ++i) {
            const double at = start + i * step * unitPx;
            const bool major = std::fmod(i, 10.0) == 0;
            const int len = major ? size : size / 3;
            if (across)
                p.drawLine(QPointF(at, size - len), QPointF(at, size));
            else
                p.drawLine(QPointF(size - len, at), QPointF(size, at));
            if (major) {
                const QString label = QString::number(i * step, 'g', 6);
                if (across)
                    p.drawText(QPointF(at + 2, 9), label);
                else
                    p.drawText(QPointF(1, at + 10), label);
            }
        }
    }
    p.restore();
}

void cImageKitView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    paintView(p, viewport()->rect());
}

QImage cImageKitView::ViewPicture() const
{
    QImage out(viewport()->size(), QImage::Format_RGB32);
    out.fill(palette().dark().color());
    QPainter p(&out);
    paintView(p, out.rect());
    return out;
}

void cImageKitView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_image.isNull())
        return QAbstractScrollArea::mousePressEvent(event);
    const QPointF at = ImagePoint(event->position().toPoint());
    // Floor, because a plain cast would turn -0.5 into pixel 0 and count a press just outside the
    // image as inside it.
    m_dragStart = QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
    if (m_dragMove && !m_selection.isNull() && m_selection.contains(m_dragStart)) {
        m_drag = Drag::Move;
        m_dragFrom = m_selection;
    } else if (m_mouseSelection) {
        m_drag = Drag::Select;
        SetSelection(QRect());
    }
}

void cImageKitView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = ImagePoint(event->position().toPoint());
    if (m_toolTip && HasImage() && QRectF(m_image.rect()).contains(at))
        QToolTip::showText(event->globalPosition().toPoint(), PositionText(at), viewport());
    const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    if (m_drag == Drag::Select) {
        // The right and bottom are exclusive: a drag from pixel 100 to pixel 300 keeps 200 pixels.
        const QPoint a(std::min(m_dragStart.x(), pixel.x()), std::min(m_dragStart.y(), pixel.y()));
        const QPoint b(std::max(m_dragStart.x(), pixel.x()), std::max(m_dragStart.y(), pixel.y()));
        SetSelection(QRect(a, QSize(b.x() - a.x(), b.y() - a.y())));
    } else if (m_drag == Drag::Move) {
        // Reckoned from the selection at the press and the whole distance since, so dragging past
        // an edge and back leaves no offset. A 200 pixel wide selection in an 800 pixel wide image
        // keeps its left between 0 and 600.
        QRect moved = m_dragFrom.translated(pixel - m_dragStart);
        // The selection stays whole inside the image.
        moved.moveLeft(std::clamp(moved.left(), 0, std::max(0, m_image.width() - moved.width())));
        moved.moveTop(std::clamp(moved.top(), 0, std::max(0, m_image.height() - moved.height())));
        SetSelection(moved);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void cImageKitView::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag = Drag::None;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void cImageKitView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void cImageKitView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || m_image.isNull())
        return QAbstractScrollArea::wheelEvent(event);
    // Read before the mode changes, so zooming goes on from the size now shown: a whole page at
    // 0.5 becomes 0.625 by one step in and 0.5 again by one step out.
    const double fromX = ScaleX(), fromY = ScaleY();
    const double step = event->angleDelta().y() > 0 ? 1.25 : 1 / 1.25;
    // The mode comes first, as SetZoom lays out only in ByFactor.
    m_mode = ByFactor;
    SetZoom(fromX * step, fromY * step);
    emit ZoomChanged(m_zoomX);
    event->accept();
}

void cImageKitView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Only the first of several files is taken. The drag was let in for any URL, so one that is not a
// local file is turned away here.
void cImageKitView::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    emit FileDropped(urls.first().toLocalFile());
}
