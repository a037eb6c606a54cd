/*
 * Draws a photo file, scaled to fit, onto a white image of the requested size.
 */
#include "buildings/TouPhotoPreview.h"

#include <QImageReader>
#include <QPainter>

namespace TouPhoto {
QImage Preview(const QString &path, const QSize &size)
{
    QImage box(size, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::white);
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize source = reader.size();
    if (!source.isValid() || size.isEmpty())
        return box;
    // A very flat photo would lose its height: 4000x10 into 100x100 scales to 100x0, so each side
    // is kept at 1 or more.
    const QSize fitted = source.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    const QImage image = reader.read();
    if (image.isNull())
        return box;
    QPainter p(&box);
    p.drawImage(QPoint((size.width() - image.width()) / 2, (size.height() - image.height()) / 2), image);
    return box;
}
} // namespace TouPhoto
