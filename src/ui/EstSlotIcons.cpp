/*
 * Paints small pictures with QPainter instead of loading them from files. Resource picks a drawing
 * function by name, and each of these starts from a transparent image made by Blank or, for the
 * larger previews, from a white one. Sheet supplies the paper shape that two of the icons draw on.
 * Nothing is cached or shared, so each call paints afresh.
 */
#include "ui/EstSlotIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
QImage Blank(int w, int h)
{
    // A new QImage holds undefined pixels; without the fill, whatever lay in memory would show
    // around the drawing.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A sheet with a folded corner, the base of the paper-like icons.
void Sheet(QPainter &p, const QRectF &r, const QColor &fill)
{
    QPainterPath path;
    // The fold is a quarter of the width: a sheet 21 wide loses a corner of 5.25 both across and
    // down.
    const qreal fold = r.width() / 4;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawPath(path);
    // The outline cuts the corner off slantwise; these two lines add the flap that is turned down,
    // meeting inside the sheet.
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

QImage Gensi()
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    Sheet(p, QRectF(5.5, 2.5, 21, 27), Qt::white);
    p.setPen(QColor(80, 80, 80));
    // Four lines of writing, at y 10, 14, 18 and 22.
    for (int y = 10; y <= 24; y += 4)
        p.drawLine(9, y, 22, y);
    return image;
}

QImage Plan()
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(4, 4, 24, 24);
    p.drawLine(4, 16, 18, 16);
    p.drawLine(18, 4, 18, 22);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
    // quarter circle runs from the top of its square, (23, 16), to its left side, (18, 21), where
    // it meets the upright line.
    p.drawArc(QRect(18, 16, 10, 10), 90 * 16, 90 * 16);
    return image;
}

QImage Draw()
{
    QImage image = Blank(33, 33);
    QPainter p(&image);
    Sheet(p, QRectF(4.5, 2.5, 24, 28), QColor(235, 245, 255));
    p.setPen(QPen(QColor(0, 0, 160), 1));
    p.drawRect(8, 8, 12, 9);
    p.drawLine(8, 21, 24, 21);
    p.drawLine(8, 25, 20, 25);
    return image;
}

QImage Photo()
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(70, 70, 80));
    // Later shapes cover earlier ones, so the body comes first and the round parts after it. Edges
    // at .5 let the one-pixel pen fill whole pixels, which keeps straight lines sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(2.5, 9.5, 27, 18), 3, 3);
    p.drawRect(QRectF(10.5, 5.5, 10, 4));
    p.setBrush(QColor(170, 210, 255));
    p.drawEllipse(QPointF(16, 18.5), 6, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24.5, 12.5), 1.5, 1.5);
    return image;
}

QImage Map()
{
    QImage image = Blank(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 235, 190));
    p.drawRect(QRectF(2.5, 4.5, 27, 23));
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.drawLine(QPointF(3, 20), QPointF(29, 12));
    p.drawLine(QPointF(12, 5), QPointF(15, 27));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 30, 30));
    QPainterPath pin;
    pin.addEllipse(QPointF(21, 11), 4, 4);
    p.drawPath(pin);
    // The stem starts at y 15, the lowest point of the circle (centre 11, radius 4).
    p.drawLine(QPointF(21, 15), QPointF(21, 20));
    return image;
}

QImage Movie()
{
    QImage image = Blank(33, 33);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(3.5, 5.5, 26, 22));
    p.setBrush(Qt::white);
    // Four pairs of holes, at y 8, 13, 18 and 23, one down each side.
    for (int y = 8; y <= 23; y += 5) {
        p.drawRect(QRectF(5.5, y + 0.5, 2, 2));
        p.drawRect(QRectF(25.5, y + 0.5, 2, 2));
    }
    p.setBrush(QColor(255, 200, 0));
    // Switched on only now: the triangle's slanted edges are smoothed while the squares above stay
    // hard-edged.
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPolygon(QPolygonF({QPointF(13, 11), QPointF(22, 16.5), QPointF(13, 22)}));
    return image;
}

// The drawing previews: a sheet of a flyer, the brief one with fewer blocks.
QImage DrawingSheet(bool brief)
{
    QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawRect(6, 6, 308, 228);
    p.fillRect(16, 16, 288, 28, QColor(0, 0, 128));
    // One block of 288, or two of 140 with a gap of 8 between them, fills the same width as the
    // bar above.
    p.fillRect(16, 54, brief ? 288 : 140, 110, QColor(210, 225, 245));
    if (!brief)
        p.fillRect(164, 54, 140, 110, QColor(245, 235, 210));
    p.setPen(QPen(QColor(90, 90, 90), 2));
    // The brief sheet gets two lines (178, 192), the full one four (178, 192, 206, 220).
    for (int y = 178; y <= (brief ? 196 : 220); y += 14)
        p.drawLine(16, y, 304, y);
    return image;
}
} // namespace

namespace EstSlotIcons {
// Names are compared exactly, upper and lower case included.
QImage Resource(const QString &name)
{
    if (name == QLatin1String("ID_ICON_GENSI"))
        return Gensi();
    if (name == QLatin1String("ID_ICON_PLAN"))
        return Plan();
    if (name == QLatin1String("ID_ICON_DRAW"))
        return Draw();
    if (name == QLatin1String("ID_ICON_PHOTO"))
        return Photo();
    if (name == QLatin1String("ID_ICON_MAP"))
        return Map();
    if (name == QLatin1String("ID_ICON_MOVIE"))
        return Movie();
    if (name == QLatin1String("ID_THUMB_DRAW"))
        return DrawingSheet(false);
    if (name == QLatin1String("ID_THUMB_DRAWE"))
        return DrawingSheet(true);
    return {};
}

QCursor Finger()
{
    QImage image = Blank(32, 32);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixmap is made from it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath hand;
        // The raised index finger, then the fist below it.
        hand.addRoundedRect(QRectF(10, 1, 5, 16), 2.5, 2.5);
        hand.addRoundedRect(QRectF(8, 12, 15, 14), 4, 4);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        // The finger reaches down to y 17 and the fist begins at 12. Merging the two shapes drops
        // the outlines where they overlap, so the hand has one contour.
        p.drawPath(hand.simplified());
        p.drawLine(QPointF(15, 13), QPointF(15, 17));
        p.drawLine(QPointF(19, 13), QPointF(19, 17));
    }
    // The finger spans x 10 to 15 with its top at y 1, which puts the hot spot (12, 1) at its tip.
    return QCursor(QPixmap::fromImage(image), 12, 1);
}
} // namespace EstSlotIcons
