/*
 * Decides sizes, boxes and strengths for resizing and watermarks, apart from any window or
 * settings file. A resize rule is turned into a frame, which is then either compared with the
 * image or used to compute the new size. A watermark is a series of calls on one working copy, and
 * the caller supplies what each call does.
 */
#include "images/processing/mImageProcessRules.h"

#include "core/VbCompat.h"
#include "images/processing/mImageEdits.h"
#include "paint/cImagingHelper.h"

#include <QRect>

using cImagingHelper::RoundEven;

namespace mImageProcessRules {

const QStringList &FixedSizeTexts()
{
    static const QStringList kTexts = {
        QStringLiteral("320 × 240"),   QStringLiteral("640 × 480"),  QStringLiteral("800 × 600"),
        QStringLiteral("1024 × 768"),  QStringLiteral("1152 × 864"), QStringLiteral("1280 × 1024"),
        QStringLiteral("1600 × 1200"),
    };
    return kTexts;
}

QSize FrameOfText(const QString &text)
{
    // "640 × 480" gives 640 and 480. A text without the sign gives a height of 0, which valid()
    // refuses as a frame.
    const QStringList parts = text.split(QStringLiteral("×"));
    if (parts.size() < 2)
        return {int(Vb::Val(text.trimmed())), 0};
    return {int(Vb::Val(parts[0].trimmed())), int(Vb::Val(parts[1].trimmed()))};
}

QSize FixedSize(int index)
{
    const QStringList &t = FixedSizeTexts();
    return FrameOfText(t[index >= 0 && index < t.size() ? index : 0]);
}

namespace {
// Any Select other than 0 reads the given width and height, so callers sort out the ratio case
// first.
QSize frameOf(const ResizeRule &rule)
{
    return rule.Select == 0 ? FixedSize(rule.FixedIndex) : QSize(rule.SpecWidth, rule.SpecHeight);
}
bool valid(QSize frame)
{
    return frame.width() != 0 && frame.height() != 0;
}
} // namespace

Size ComputeResizeSize(const ResizeRule &rule, QSize base, QSize &out)
{
    if (base.width() <= 0 || base.height() <= 0)
        return Size::NoBase;
    if (rule.Select == 0 || rule.Select == 1) {
        const QSize frame = frameOf(rule);
        if (!valid(frame))
            return Size::InvalidFrame;
        qint32 w = 0, h = 0;
        cImagingHelper::EnlargeSizeAdjust(base.width(), base.height(), frame.width(), frame.height(), w, h, rule.Fit);
        out = QSize(w, h);
        return Size::Ok;
    }
    if (rule.Select == 2) {
        // Halves go to the even side: 5 pixels at a ratio of 0.5 become 2, and 7 become 4. The
        // limits of SizeRefusal are not applied here.
        out = QSize(RoundEven(base.width() * rule.Ratio), RoundEven(base.height() * rule.Ratio));
        return Size::Ok;
    }
    return Size::InvalidFrame;
}

Need CheckResizeNeeded(const ResizeRule &rule, QSize base)
{
    // These rules answer Resize before the frame is looked at, so an invalid frame then shows up
    // in ComputeResizeSize instead.
    if (!rule.NotResize || !rule.Fit || (rule.Select != 0 && rule.Select != 1))
        return Need::Resize;
    const QSize frame = frameOf(rule);
    if (!valid(frame))
        return Need::InvalidFrame;
    // One side too long is enough: in a 640 × 640 frame, 640 × 480 fits and 641 × 480 does not.
    if (base.width() > frame.width() || base.height() > frame.height())
        return Need::Resize;
    return Need::Fits;
}

QString SizeRefusal(int width, int height)
{
    if (width < 1 || height < 1)
        return QStringLiteral("1ピクセルを下回るリサイズは実行できません。");
    if (width > 4096 || height > 4096)
        return QStringLiteral("4096ピクセルを超えるリサイズは実行できません。");
    return {};
}

void PlaceWatermarkBox(int align, int position, int boxWidth, int boxHeight, QSize image, Box &box)
{
    const int W = image.width(), H = image.height();
    if (align == 0) {
        box = Box{0, 0, W, H};
        return;
    }
    if (position < 0 || position > 8)
        return;
    const int w = qMin(W, boxWidth), h = qMin(H, boxHeight);
    // Position 5 is column 2, row 1: a 100 × 100 box in a 400 × 300 image starts at 300, 100 and
    // ends at 400, 200.
    const int column = position % 3, row = position / 3;
    const int x = column == 0 ? 0 : column == 1 ? RoundEven((W - w) / 2.0) : W - w;
    const int y = row == 0 ? 0 : row == 1 ? RoundEven((H - h) / 2.0) : H - h;
    box = Box{x, y, x + w, y + h};
}

int WatermarkDepth(int opacity, bool dark)
{
    // An opacity of 50 gives 10 and 33 gives 6 (from 6.6); below 5 the depth is 0 and the
    // watermark leaves no trace.
    const int depth = int(opacity / 100.0 * 20);
    return dark ? -depth : depth;
}

bool EmbedWatermark(QImage &image, const WatermarkCall &call, int *failedCall)
{
    // The calls build on each other in this copy, so a failure at call 5 discards the four before
    // it and the caller's image stays whole.
    QImage work = image;
    for (int i = 1; i <= kWatermarkCalls; ++i)
        if (!call(work, i)) {
            if (failedCall)
                *failedCall = i;
            return false;
        }
    image = work;
    return true;
}

bool WatermarkPass(QImage &image, const QString &text, const QFont &font, int depth, const Box &box)
{
    // Answered here because mImageEdits::Watermark reports a depth of 0 as a failure, which would
    // stop the series at its first call.
    if (depth == 0)
        return !image.isNull();
    return mImageEdits::Watermark(image, text, font, depth, QRect(box.X1, box.Y1, box.Width(), box.Height()));
}

} // namespace mImageProcessRules
