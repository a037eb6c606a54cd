/*
 * Holds the pixel work behind the editing tools as free functions without shared state. Bad
 * arguments are refused first, with an empty image or false, which the callers turn into an error.
 * Watermark alone paints into the image it is given; the others build a new one.
 */
#include "images/processing/mImageEdits.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace mImageEdits {

QImage To24Bits(const QImage &image)
{
    if (image.isNull())
        return {};
    // Without alpha a plain conversion is enough; with it the image has to be painted over white,
    // or transparent pixels would show whatever colour they store.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage out(image.size(), QImage::Format_RGB888);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

QImage Resized(const QImage &image, int width, int height)
{
    if (image.isNull() || width < 1 || height < 1)
        return {};
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Trimmed(const QImage &image, int left, int top, int right, int bottom)
{
    // A QRect made from two corner points includes both: left 0 and right 99 is 100 pixels wide.
    const QRect r(QPoint(left, top), QPoint(right, bottom));
    if (image.isNull() || left > right || top > bottom || !image.rect().contains(r))
        return {};
    return image.copy(r);
}

QImage Rotated(const QImage &image, int hundredths, bool mirror, bool flip, const QColor &background, bool cut)
{
    if (image.isNull())
        return {};
    QImage source = (mirror || flip) ? image.mirrored(mirror, flip) : image;
    // Screen coordinates run downwards: an anticlockwise turn is a negative angle to QTransform.
    QTransform turn;
    turn.rotate(-hundredths / 100.0);
    const QRectF bounds = turn.mapRect(QRectF(source.rect()));
    // A 300 × 300 image turned by 4500 has bounds of about 212.1 when it is 150 × 150, and so
    // becomes 212 × 212 without cut.
    const QSize size = cut ? source.size() : QSize(int(std::lround(bounds.width())), int(std::lround(bounds.height())));
    QImage out(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    out.fill(background);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the centre of the new image before the turn is combined with it, and the
    // source is drawn from minus half its size. Both centres therefore meet, with cut or without.
    p.translate(out.width() / 2.0, out.height() / 2.0);
    p.setTransform(turn, true);
    p.drawImage(QPointF(-source.width() / 2.0, -source.height() / 2.0), source);
    return out;
}

bool Watermark(QImage &image, const QString &text, const QFont &font, int depth, const QRect &rect)
{
    const QRect area = rect.intersected(image.rect());
    if (image.isNull() || text.isEmpty() || depth == 0 || area.isEmpty())
        return false;
    // Qt cannot paint on an indexed image, and a one-bit image has no room for a faint tint. The
    // caller's image changes format here.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(depth > 0 ? Qt::white : Qt::black);
    p.setOpacity(qMin(20, std::abs(depth)) / 100.0);
    p.setClipRect(area);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    return true;
}

} // namespace mImageEdits
