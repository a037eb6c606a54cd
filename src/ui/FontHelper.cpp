/*
 * Sets a widget's font by face name, keeping its present size when none is given, and enlarges
 * labels that are too small for their text.
 */
#include "ui/FontHelper.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace FontHelper {
void Apply(QWidget *widget, const QString &faceName, double pointSize)
{
    if (!widget)
        return;
    widget->setFont(MakeFont(faceName, pointSize > 0 ? pointSize : widget->font().pointSizeF()));
}

void FitLabel(QLabel *label)
{
    if (!label)
        return;
    const QSize need = label->sizeHint();
    const QRect r = label->geometry();
    const int w = std::max(r.width(), need.width());
    const int h = std::max(r.height(), need.height());
    if (w == r.width() && h == r.height())
        return;
    const Qt::Alignment a = label->alignment();
    int x = r.x();
    // A label 100 wide that needs 120 moves left by 10 when centred and by 20 when right-aligned;
    // otherwise its left edge stays.
    if (a & Qt::AlignHCenter)
        x -= (w - r.width()) / 2;
    else if (a & Qt::AlignRight)
        x -= w - r.width();
    int y = r.y();
    if (a & Qt::AlignVCenter)
        y -= (h - r.height()) / 2;
    else if (a & Qt::AlignBottom)
        y -= h - r.height();
    if (const QWidget *p = label->parentWidget()) {
        // A label wider than its parent is not clamped: the upper bound would fall below 0, which
        // std::clamp does not allow.
        if (w <= p->width())
            x = std::clamp(x, 0, p->width() - w);
        if (h <= p->height())
            y = std::clamp(y, 0, p->height() - h);
    }
    label->setGeometry(x, y, w, h);
}
} // namespace FontHelper
