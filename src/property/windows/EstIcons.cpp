/*
 * Paints the toolbar and command icons in code, so no image files are needed. Operator and Command
 * choose a paint function by index or name and hand it to Draw, which supplies the canvas and
 * wraps the result as a QIcon. The paint functions share one coordinate square, 20 units wide and
 * high, and set their own pens and brushes. Later shapes cover earlier ones, so the order of
 * drawing matters throughout.
 */
#include "property/windows/EstIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {
// Side of the drawing square in logical units; the coordinates in the paint functions are written
// for 20 and don't scale with it.
constexpr int kSize = 20;

// Paints anew at each call, nothing is cached. It needs a running QGuiApplication because it
// creates a QPixmap, so it can't serve to initialise a static.
QIcon Draw(const std::function<void(QPainter &)> &paint)
{
    // 40 x 40 real pixels at ratio 2 give 20 x 20 logical units, so icons stay sharp on
    // high-density screens. The ratio must be set before the painter starts, or the drawing would
    // fill only a quarter of the pixmap.
    QPixmap pm(kSize * 2, kSize * 2);
    pm.setDevicePixelRatio(2.0);
    // A new QPixmap has undefined content, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(pm);
}

QPen Outline(const QColor &c, qreal w = 1.4)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner.
void Sheet(QPainter &p, const QRectF &r, const QColor &fill)
{
    // The top right corner is cut by 4 units and the two lines below add the fold, so a sheet must
    // be wider and higher than 4.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Outline(QColor(70, 70, 70), 1.1));
    p.setBrush(fill);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
    p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// The plus is centred on (14, 14.5), across the sheet's right edge at 14.5.
void NewSheet(QPainter &p)
{
    Sheet(p, QRectF(3.5, 2.5, 11, 15), Qt::white);
    p.setPen(Outline(QColor(0, 140, 0), 2.2));
    p.drawLine(QPointF(14, 11), QPointF(14, 18));
    p.drawLine(QPointF(10.5, 14.5), QPointF(17.5, 14.5));
}

// The thick shaft ends at (8, 15), where the thin dark tip begins.
void Pencil(QPainter &p)
{
    Sheet(p, QRectF(2.5, 2.5, 11, 15), Qt::white);
    p.setPen(Outline(QColor(160, 90, 0), 3.0));
    p.drawLine(QPointF(8, 15), QPointF(16, 5));
    p.setPen(Outline(QColor(40, 40, 40), 1.4));
    p.drawLine(QPointF(6.5, 17), QPointF(8, 15));
}

void CopySheets(QPainter &p)
{
    Sheet(p, QRectF(2.5, 2.5, 10, 12), QColor(230, 240, 255));
    // Drawn second and filled white, so it hides the part of the blue sheet behind it.
    Sheet(p, QRectF(7.5, 6.5, 10, 12), Qt::white);
}

void Cross(QPainter &p)
{
    p.setPen(Outline(QColor(200, 30, 30), 3.0));
    p.drawLine(QPointF(5, 5), QPointF(15, 15));
    p.drawLine(QPointF(15, 5), QPointF(5, 15));
}

// The shutter hangs from the top edge and the label stands on the bottom one: 11 + 6 = 17 = 3 +
// 14.
void Disk(QPainter &p)
{
    p.setPen(Outline(QColor(20, 40, 110), 1.2));
    p.setBrush(QColor(60, 100, 200));
    p.drawRoundedRect(QRectF(3, 3, 14, 14), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 3, 8, 5));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(6, 11, 8, 6));
}

// The arrow's point ends at 11, just above the tray's top at 12.
void Import(QPainter &p)
{
    p.setPen(Outline(QColor(70, 70, 70), 1.3));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(3, 12, 14, 5));
    p.setPen(Outline(QColor(0, 110, 190), 2.4));
    p.drawLine(QPointF(10, 2.5), QPointF(10, 11));
    p.drawLine(QPointF(6.5, 7.5), QPointF(10, 11));
    p.drawLine(QPointF(13.5, 7.5), QPointF(10, 11));
}

void Magnifier(QPainter &p)
{
    Sheet(p, QRectF(2.5, 2.5, 9, 12), Qt::white);
    Sheet(p, QRectF(5.5, 4.5, 9, 12), Qt::white);
    p.setPen(Outline(QColor(40, 40, 40), 1.6));
    // Alpha 200 of 255 lets the sheets show faintly through the lens.
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(QPointF(12, 11), 4, 4);
    p.setPen(Outline(QColor(40, 40, 40), 2.6));
    p.drawLine(QPointF(15, 14), QPointF(18, 17.5));
}

// The shaft starts at x 9, inside the door that ends at 12, so the arrow leads out of it.
void Exit(QPainter &p)
{
    p.setPen(Outline(QColor(90, 60, 30), 1.3));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(QRectF(3, 2.5, 9, 15));
    p.setPen(Outline(QColor(200, 30, 30), 2.2));
    p.drawLine(QPointF(9, 10), QPointF(18, 10));
    p.drawLine(QPointF(15, 7), QPointF(18, 10));
    p.drawLine(QPointF(15, 13), QPointF(18, 10));
}

void Bubble(QPainter &p)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(2.5, 3, 15, 10), 3, 3);
    QPainterPath tail;
    tail.moveTo(6, 12);
    tail.lineTo(5, 17);
    tail.lineTo(10, 12.5);
    tail.closeSubpath();
    p.setPen(Outline(QColor(20, 90, 160), 1.2));
    p.setBrush(QColor(80, 160, 230));
    // United into one path, so no outline runs between bubble and tail.
    p.drawPath(path.united(tail));
    p.setPen(Outline(Qt::white, 1.6));
    // A point drawn with a round-capped pen comes out as a dot as wide as the pen.
    for (qreal x : {6.5, 10.0, 13.5})
        p.drawPoint(QPointF(x, 8));
}

void ListMenu(QPainter &p)
{
    p.setPen(Outline(QColor(50, 50, 50), 1.6));
    for (qreal y : {5.0, 9.0, 13.0})
        p.drawLine(QPointF(3, y), QPointF(11, y));
    // Without a pen the triangle keeps its exact size.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 50, 50));
    QPolygonF down;
    down << QPointF(12.5, 8) << QPointF(18, 8) << QPointF(15.25, 12);
    p.drawPolygon(down);
}

void Building(QPainter &p)
{
    p.setPen(Outline(QColor(60, 60, 60), 1.1));
    p.setBrush(QColor(205, 190, 160));
    p.drawRect(QRectF(4, 3, 12, 15));
    p.setBrush(QColor(120, 170, 220));
    // Columns start at x 6 and 11, rows at y 5, 9 and 13.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(6 + col * 5, 5 + row * 4, 3, 2.5));
    // Drawn after the windows: the lowest row ends at 15.5 and the door starts at 15, so the door
    // lies on top where they meet.
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(8.5, 15, 3, 3));
}

void Folder(QPainter &p)
{
    QPainterPath path;
    path.moveTo(2.5, 5);
    path.lineTo(7.5, 5);
    path.lineTo(9, 7);
    path.lineTo(17.5, 7);
    path.lineTo(17.5, 16);
    path.lineTo(2.5, 16);
    path.closeSubpath();
    p.setPen(Outline(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(245, 200, 80));
    p.drawPath(path);
}

// Frame first, then hill and sun; the hill's base at 15.5 stays above the frame's lower edge at
// 16.
void Picture(QPainter &p)
{
    p.setPen(Outline(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(190, 225, 255));
    p.drawRect(QRectF(2.5, 4, 15, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 60));
    QPolygonF hill;
    hill << QPointF(3, 15.5) << QPointF(8, 9) << QPointF(11, 12.5) << QPointF(13.5, 10.5) << QPointF(17, 15.5);
    p.drawPolygon(hill);
    p.setBrush(QColor(250, 190, 40));
    p.drawEllipse(QPointF(13.5, 7), 1.6, 1.6);
}

// The arrowheads both reach y 10 but lie at opposite ends, x 13 and x 7, so they don't touch.
void Swap(QPainter &p)
{
    p.setPen(Outline(QColor(0, 110, 190), 1.8));
    p.drawLine(QPointF(3, 7), QPointF(16, 7));
    p.drawLine(QPointF(13, 4), QPointF(16, 7));
    p.drawLine(QPointF(13, 10), QPointF(16, 7));
    p.setPen(Outline(QColor(200, 90, 0), 1.8));
    p.drawLine(QPointF(17, 13), QPointF(4, 13));
    p.drawLine(QPointF(7, 10), QPointF(4, 13));
    p.drawLine(QPointF(7, 16), QPointF(4, 13));
}
} // namespace

namespace EstIcons {

// The cases are the callers' button indexes, so renumbering them swaps pictures. An index without
// a case, such as 5 or 7, gives a null icon.
QIcon Operator(int index)
{
    switch (index) {
    case 0:
        return Draw(NewSheet);
    case 1:
        return Draw(Pencil);
    case 2:
        return Draw(CopySheets);
    case 3:
        return Draw(Cross);
    case 4:
        return Draw(Disk);
    case 6:
        return Draw(Import);
    case 8:
        return Draw(Magnifier);
    case 9:
        return Draw(Exit);
    case 10:
        return Draw(Bubble);
    case 11:
        return Draw(ListMenu);
    case 12:
        return Draw(Building);
    default:
        return QIcon();
    }
}

// Names are compared case-sensitively; "Kind" gives a null icon, as any unknown name does.
QIcon Command(const QString &name)
{
    if (name == QLatin1String("documents"))
        return Draw(Folder);
    if (name == QLatin1String("thumbnails"))
        return Draw(Picture);
    if (name == QLatin1String("kind"))
        return Draw(Swap);
    return QIcon();
}

} // namespace EstIcons
