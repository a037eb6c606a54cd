#include "ui/UiCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace UiCursors {
QCursor DownArrow()
{
    // The tip of the 32 x 32 picture.
    return QCursor(QPixmap(QStringLiteral(":/ui/ID_DOWNARROW.png")), 15, 28);
}

QCursor Hand()
{
    static const QCursor hand = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Four fingers and the thumb over a round palm, drawn white with a black edge.
        for (int f = 0; f < 4; ++f)
            path.addRoundedRect(QRectF(8 + f * 4.5, f == 1 ? 2 : 4 + (f == 3 ? 3 : 0), 4, 16), 2, 2);
        path.addRoundedRect(QRectF(2, 13, 6, 10), 3, 3);
        path.addRoundedRect(QRectF(7, 12, 18, 16), 5, 5);
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(path.simplified());
        p.end();
        return QCursor(pm, 14, 2);
    }();
    return hand;
}
} // namespace UiCursors
