#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// PCX pictures, which Qt has no reader for: the header read here, the pixels decoded by GraphicsMagick's PCX
// reader alone (the file's bytes are handed over as PCX, so no other decoder of the library ever sees them).
namespace mPcxReader {

struct Header
{
    QSize size;
    int bits = 0; // bits per pixel: 1, 4, 8 or 24
};

// The header of a PCX file; nothing when the file is none (or larger than the image window takes).
std::optional<Header> ReadHeader(const QString &path);
// The picture as 24-bit colour; a null image when the file cannot be read.
QImage Read(const QString &path);

} // namespace mPcxReader
