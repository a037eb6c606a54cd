#pragma once
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// The rules every resize and watermark of a property's images follows, whoever asks: the drop of a file on the
// thumbnails (from the stored settings) and the image window's tools (from their panels). Sizes round half to even.
namespace mImageProcessRules {

// How a new size is asked for: 0 a fixed size from the list, 1 a given width and height, 2 a ratio; fit keeps the
// proportions inside the frame, otherwise the image is stretched to it; notResize leaves images that already fit.
struct ResizeRule
{
    int Select = 1;
    int FixedIndex = 0;
    int SpecWidth = 640, SpecHeight = 640;
    double Ratio = 1;
    bool Fit = true;
    bool NotResize = true;
};

// "320 × 240" … "1600 × 1200", the fixed sizes in their order.
const QStringList &FixedSizeTexts();
// The frame a list text names ("640 × 480"), each side its leading number; 0 where none.
QSize FrameOfText(const QString &text);
// The fixed size of a list index; item 0 for an index outside the list.
QSize FixedSize(int index);

enum class Size { Ok, NoBase, InvalidFrame };
// The new size of an image of the base size; out is left as it was unless Ok.
Size ComputeResizeSize(const ResizeRule &rule, QSize base, QSize &out);

enum class Need { Resize, Fits, InvalidFrame };
// Whether the rule of notResize lets the image be resized: only a fitting resize to a fixed or given frame is held
// back, when the base lies inside the frame (equal sizes included).
Need CheckResizeNeeded(const ResizeRule &rule, QSize base);

// The refusal of a size outside 1 to 4096 pixels, or an empty text.
QString SizeRefusal(int width, int height);

// A selection in image pixels, right and bottom exclusive; X2 or Y2 of 0 is none.
struct Box
{
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Width() const { return X2 - X1; }
    int Height() const { return Y2 - Y1; }
    bool HasArea() const { return X2 != 0 && Y2 != 0 && X2 != X1 && Y2 != Y1; }
    bool operator==(const Box &) const = default;
};

// The watermark box: align 0 is the whole image; align 1 a box of the given size (no larger than the image) at one
// of nine positions (0..8, in rows from the top left). Another position leaves box as it was.
void PlaceWatermarkBox(int align, int position, int boxWidth, int boxHeight, QSize image, Box &box);
// The depth from the opacity 0..100, cut toward zero, negative for dark.
int WatermarkDepth(int opacity, bool dark);
// The watermark is built up by this many calls with the same arguments.
constexpr int kWatermarkCalls = 12;
// One call of the kit: true when it succeeded. The image is the working copy.
using WatermarkCall = std::function<bool(QImage &image, int call)>;
// The twelve calls on a copy; the image takes the result only when every call succeeded. The number of the call
// that failed (1-based) goes to failedCall.
bool EmbedWatermark(QImage &image, const WatermarkCall &call, int *failedCall = nullptr);
// The kit's own call: the text written into the box, a depth of 0 changing nothing.
bool WatermarkPass(QImage &image, const QString &text, const QFont &font, int depth, const Box &box);

} // namespace mImageProcessRules
