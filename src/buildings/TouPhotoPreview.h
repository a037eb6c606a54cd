#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace TouPhoto {
// A photo file fitted into a box of size (aspect kept, centred on white). The decoder scales while it reads, so
// a camera-sized JPEG costs a fraction of a full decode. A file it cannot read gives a blank box.
QImage Preview(const QString &path, const QSize &size);
} // namespace TouPhoto
