#include "app/AppIcon.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace AppIcon {

const QList<int> &Sizes()
{
    static const QList<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid; small sizes keep the shapes and drop nothing but the door.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x2B, 0x6C, 0xB0));
    tile.setColorAt(1, QColor(0x1A, 0x46, 0x7A));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 11, 11);

    // The house: roof and walls in one white shape.
    QPainterPath house;
    house.moveTo(32, 11);
    house.lineTo(54, 30);
    house.lineTo(49, 30);
    house.lineTo(49, 52);
    house.lineTo(15, 52);
    house.lineTo(15, 30);
    house.lineTo(10, 30);
    house.closeSubpath();
    p.setBrush(QColor(0xFA, 0xFA, 0xF7));
    p.drawPath(house);

    if (size >= 24) {
        p.setBrush(QColor(0x1A, 0x46, 0x7A));
        p.drawRoundedRect(QRectF(27, 38, 10, 14), 1.5, 1.5);
        p.drawRect(QRectF(19, 34, 6, 6));
        p.drawRect(QRectF(39, 34, 6, 6));
    }

    // The sales tag, orange, on a string from the eave.
    p.setPen(QPen(QColor(0xFA, 0xFA, 0xF7), 1.6));
    p.drawLine(QPointF(49, 31), QPointF(52, 37));
    p.setPen(Qt::NoPen);
    QPainterPath tag;
    tag.moveTo(47, 38);
    tag.lineTo(57, 38);
    tag.lineTo(57, 53);
    tag.lineTo(52, 57);
    tag.lineTo(47, 53);
    tag.closeSubpath();
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.drawPath(tag);
    p.setBrush(QColor(0xFA, 0xFA, 0xF7));
    p.drawEllipse(QPointF(52, 42), 1.6, 1.6);
    p.end();
    return image;
}

QIcon Make()
{
    QIcon icon;
    for (int s : Sizes())
        icon.addPixmap(QPixmap::fromImage(Draw(s)));
    return icon;
}

} // namespace AppIcon
