#pragma once
#include <QSize>

// Sizes of images fitted into regions. Rounding is to the nearest integer, halves to the even neighbour.
namespace cImagingHelper {
// Locked: the largest size of the image's proportions within the region (larger or smaller than the image);
// unlocked: the region itself. A zero origin side raises 11 (division by zero).
void EnlargeSizeAdjust(qint32 originWidth, qint32 originHeight, qint32 regionWidth, qint32 regionHeight,
                       qint32 &enlargeWidth, qint32 &enlargeHeight, bool aspectLock);
// The locked fit as a size.
QSize FitSize(QSize origin, QSize region);
// A preview of the order dialog: 70 pixels wide, the height in proportion.
QSize PreviewSize(QSize origin);
// Round half to even, as every computed size is.
qint32 RoundEven(double value);
} // namespace cImagingHelper
