/*
 * Paints a check box picture in code, choosing ground and ink colours from two flags read off the
 * id.
 */
#include "search/windows/SrchIcons.h"

#include <QPainter>

namespace SrchIcons {
QPixmap Get(const QString &id)
{
    const bool ticked = id == QStringLiteral("ID_CHK_ENABLE") || id == QStringLiteral("ID_CHK_DISABLE");
    const bool enabled = id != QStringLiteral("ID_CHK_DISABLE");
    if (!ticked && id != QStringLiteral("ID_NOCHK_ENABLE"))
        return {};
    QPixmap p(13, 13);
    p.fill(enabled ? Qt::white : QColor(212, 208, 200));
    QPainter g(&p);
    const QColor ink = enabled ? Qt::black : QColor(128, 128, 128);
    g.setPen(QColor(128, 128, 128));
    // 12, not 13: with a one-pixel pen the rectangle's outline covers pixels 0 to 12.
    g.drawRect(0, 0, 12, 12);
    if (ticked) {
        g.setPen(QPen(ink, 2));
        g.drawLine(3, 6, 5, 9);
        g.drawLine(5, 9, 10, 3);
    }
    return p;
}
} // namespace SrchIcons
