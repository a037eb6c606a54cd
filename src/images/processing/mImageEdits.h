#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// The edits the image window applies to the image it shows. Each works on a copy and reports failure by an empty
// image or false, leaving the caller's image as it was.
namespace mImageEdits {
// 24 bits a pixel (alpha dropped onto white, indexed and grey images expanded).
QImage To24Bits(const QImage &image);
// Smoothly scaled to exactly width × height; empty for a size below 1.
QImage Resized(const QImage &image, int width, int height);
// The rectangle from (left, top) to (right, bottom), both inclusive; empty when it is not inside the image.
QImage Trimmed(const QImage &image, int left, int top, int right, int bottom);
// Turned by hundredths of a degree, positive anticlockwise, after mirroring (left to right) and flipping (top to
// bottom). cut keeps the image's size (corners cut off); otherwise it grows to hold the whole turned image. Uncovered
// pixels take the background.
QImage Rotated(const QImage &image, int hundredths, bool mirror, bool flip, const QColor &background, bool cut);
// A text written into the rectangle (centred, wrapped): depth 1 to 20 lightens, -1 to -20 darkens, each call by
// depth/100 of full strength, so the repeated calls of a watermark build it up; 0 or a rectangle outside the image
// changes nothing and fails.
bool Watermark(QImage &image, const QString &text, const QFont &font, int depth, const QRect &rect);
} // namespace mImageEdits
