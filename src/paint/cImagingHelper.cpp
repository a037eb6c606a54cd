/*
 * Scales sizes with one factor for both sides, taken from the tighter side of the region, then
 * rounds each side on its own. The other functions pass their results through RoundEven, apart
 * from the unlocked case, which copies the region unchanged.
 */
#include "paint/cImagingHelper.h"

#include "core/TvError.h"

#include <cmath>
#include <limits>

namespace cImagingHelper {

qint32 RoundEven(double value)
{
    const double r = std::nearbyint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, raises just as an
    // overflowing value does.
    if (!(r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max()))
        Err::Raise(6);
    return qint32(r);
}

void EnlargeSizeAdjust(qint32 originWidth, qint32 originHeight, qint32 regionWidth, qint32 regionHeight,
                       qint32 &enlargeWidth, qint32 &enlargeHeight, bool aspectLock)
{
    if (!aspectLock) {
        enlargeWidth = regionWidth;
        enlargeHeight = regionHeight;
        return;
    }
    if (originWidth == 0 || originHeight == 0)
        Err::Raise(11);
    const double rw = double(regionWidth) / originWidth;
    const double rh = double(regionHeight) / originHeight;
    // The smaller ratio wins: 400x200 in 100x100 gives ratios 0.25 and 0.5, so the result is
    // 100x50.
    const double s = rw >= rh ? rh : rw;
    enlargeWidth = RoundEven(originWidth * s);
    enlargeHeight = RoundEven(originHeight * s);
}

QSize FitSize(QSize origin, QSize region)
{
    qint32 w = 0, h = 0;
    EnlargeSizeAdjust(origin.width(), origin.height(), region.width(), region.height(), w, h, true);
    return {w, h};
}

QSize PreviewSize(QSize origin)
{
    if (origin.width() <= 0)
        return {};
    return {70, RoundEven(double(origin.height()) * 70 / origin.width())};
}

} // namespace cImagingHelper
