#pragma once
#include <QSize>
#include <QString>

#include <optional>

// The pixel size a picture file's header states, read without decoding a pixel, so that a size no reader would
// take (0 or less across) can be told as a size and not as a failed read. BMP, PNG, GIF, JPEG, TIFF (any page)
// and PCX; nothing for another format, a cut header or a page the file does not have.
namespace mImageHeader {

std::optional<QSize> StatedSize(const QString &path, int page = 0);

} // namespace mImageHeader
