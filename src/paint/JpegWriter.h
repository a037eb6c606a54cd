#pragma once
#include <QByteArray>
#include <QImage>

// JPEG encoding with the chroma subsampling the settings ask for (Qt's writer always subsamples 4:2:0).
namespace JpegWriter {
// subsampling 0 4:1:1 (luminance sampled 4 × 1), 1 4:2:2, 2 4:4:4. Empty on failure.
QByteArray Encode(const QImage &image, int quality, int subsampling, bool progressive);
// The sampling factors (h << 4 | v) of each component of the first frame header; empty when none is found.
QList<int> SamplingFactors(const QByteArray &jpeg);
// Whether the header holds an APP1 Exif segment before the first scan.
bool HasExif(const QByteArray &jpeg);
} // namespace JpegWriter
