// The resize and watermark rules both the drop worker and the image window follow, and the image window's edit step.
#include "core/Prompt.h"
#include "images/processing/cImageEditStep.h"
#include "images/processing/mImageProcessRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;
namespace R = mImageProcessRules;

namespace {

// Tests the rules in mImageProcessRules by direct calls, then cImageEditStep through the EditStep
// fixture. The fixture stands in for the image window: the step reads the picture through one
// callback and hands back its result through another, so checks on the shown image see what an
// edit really delivered. Message boxes are scripted, and each expectation is set before the call
// that raises it.
QImage Filled(int w, int h, QColor c = Qt::gray)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// One row of the resize table: the seven rule fields, the base image's size, then the expected
// results. Select 0 takes an entry of the fixed list, 1 the given width and height, 2 the ratio.
// Need and size are judged apart, so a row can say Fits and still carry a computed size.
struct SizeCase
{
    int select, fixed, specW, specH;
    double ratio;
    bool fit, notResize;
    QSize base;
    R::Need need;
    R::Size size;
    QSize out;
};

class ResizeRules : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(ResizeRules, SizeAndNeed)
{
    const SizeCase &c = GetParam();
    R::ResizeRule rule{c.select, c.fixed, c.specW, c.specH, c.ratio, c.fit, c.notResize};
    QSize out(0, 0);
    EXPECT_EQ(R::ComputeResizeSize(rule, c.base, out), c.size);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(R::CheckResizeNeeded(rule, c.base), c.need);
}

// With fit, the smaller of the two scales wins: 1000 × 500 in 640 × 480 gives 0.64 and 0.96, so
// 640 × 320. The 5000 × 4000 row is Ok because the pixel limits are not applied here but by
// SizeRefusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeRules,
    ::testing::Values(
        // fixed 640 × 480, fit
        SizeCase{0, 1, 0, 0, 1, true, true, {800, 600}, R::Need::Resize, R::Size::Ok, {640, 480}},
        SizeCase{0, 1, 0, 0, 1, true, true, {1000, 500}, R::Need::Resize, R::Size::Ok, {640, 320}},
        // a small image fits and is held back; without the rule it is enlarged to touch the frame
        SizeCase{0, 1, 0, 0, 1, true, true, {300, 400}, R::Need::Fits, R::Size::Ok, {360, 480}},
        SizeCase{0, 1, 0, 0, 1, true, false, {300, 400}, R::Need::Resize, R::Size::Ok, {360, 480}},
        SizeCase{0, 1, 0, 0, 1, true, true, {640, 480}, R::Need::Fits, R::Size::Ok, {640, 480}},
        // an index outside the list is item 0
        SizeCase{0, -3, 0, 0, 1, false, true, {10, 10}, R::Need::Resize, R::Size::Ok, {320, 240}},
        // given width 0: invalid; with stretch the rule does not apply
        SizeCase{1, 0, 0, 480, 1, false, true, {300, 400}, R::Need::Resize, R::Size::InvalidFrame, {0, 0}},
        SizeCase{1, 0, 0, 480, 1, true, true, {300, 400}, R::Need::InvalidFrame, R::Size::InvalidFrame, {0, 0}},
        // ratio: halves to the even neighbour, never held back
        SizeCase{2, 0, 0, 0, 0.5, true, true, {801, 601}, R::Need::Resize, R::Size::Ok, {400, 300}},
        SizeCase{2, 0, 0, 0, 5.0, true, true, {1000, 800}, R::Need::Resize, R::Size::Ok, {5000, 4000}},
        SizeCase{2, 0, 0, 0, 1, true, true, {0, 800}, R::Need::Resize, R::Size::NoBase, {0, 0}}));

TEST(ProcessRules, LimitsFixedTextsAndDepth)
{
    EXPECT_EQ(R::SizeRefusal(0, 10), S("1ピクセルを下回るリサイズは実行できません。"));
    EXPECT_EQ(R::SizeRefusal(5000, 4000), S("4096ピクセルを超えるリサイズは実行できません。"));
    // Both limits are inclusive, so 1 and 4096 are accepted together.
    EXPECT_TRUE(R::SizeRefusal(1, 4096).isEmpty());
    EXPECT_EQ(R::FixedSizeTexts().size(), 7);
    EXPECT_EQ(R::FrameOfText(S("1280 × 1024")), QSize(1280, 1024));
    // The depth is a fifth of the percentage, negative when the flag is true: 95 / 5 = 19, 30
    // gives -6.
    EXPECT_EQ(R::WatermarkDepth(100, true), -20);
    EXPECT_EQ(R::WatermarkDepth(95, false), 19);
    EXPECT_EQ(R::WatermarkDepth(30, true), -6);
    EXPECT_EQ(R::WatermarkDepth(0, true), 0);
}

// Positions count row by row through a 3 × 3 grid, so 4 is the centre: (640 - 100) / 2 = 270 and
// (480 - 100) / 2 = 190. Right and bottom lie just outside the box. A width of 101 leaves 269.5 on
// the left, which becomes 270, and an oversized mark is cut to the image. With align 0 the box is
// the whole image.
TEST(ProcessRules, WatermarkBox)
{
    const QSize img(640, 480);
    struct
    {
        int align, pos, w, h;
        R::Box box;
    } cases[] = {
        {1, 4, 100, 100, {270, 190, 370, 290}}, {1, 8, 100, 50, {540, 430, 640, 480}},
        {1, 1, 101, 100, {270, 0, 371, 100}},   {1, 2, 1000, 100, {0, 0, 640, 100}},
        {1, 7, 1000, 100, {0, 380, 640, 480}},  {0, 5, 10, 10, {0, 0, 640, 480}},
    };
    for (const auto &c : cases) {
        R::Box box;
        R::PlaceWatermarkBox(c.align, c.pos, c.w, c.h, img, box);
        EXPECT_EQ(box, c.box) << c.pos << ' ' << c.w;
        // Align works as a switch between 0 and 1 here: 1 leaves the clamped width, 0 leaves 640.
        EXPECT_EQ(box.Width(), qMin(c.w, 640) * c.align + 640 * (1 - c.align));
    }
    // A position of -1 must leave the caller's box untouched, so it starts with values no
    // placement would give.
    R::Box kept{1, 2, 3, 4};
    R::PlaceWatermarkBox(1, -1, 10, 10, img, kept);
    EXPECT_EQ(kept, (R::Box{1, 2, 3, 4}));
}

TEST(ProcessRules, TwelveCallsOrNone)
{
    QImage img = Filled(60, 30);
    const QImage before = img;
    int calls = 0, failed = 0;
    EXPECT_FALSE(R::EmbedWatermark(
        img,
        [&](QImage &work, int call) {
            ++calls;
            // Each call marks the working image, so a failure at call 5 would show in img if the
            // four earlier results were not dropped.
            work.setPixel(0, 0, qRgb(call, 0, 0));
            return call != 5;
        },
        &failed));
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(img, before);
    calls = 0;
    EXPECT_TRUE(R::EmbedWatermark(img, [&](QImage &, int) { return ++calls > 0; }));
    EXPECT_EQ(calls, R::kWatermarkCalls);
}

// Holds the step under test and the picture its callbacks read and replace.
class EditStep : public ::testing::Test
{
protected:
    cImageEditStep step;
    // The hook is static and outlives the fixture, while a test's lambda refers to that test's
    // locals. Clearing it here also covers a test that ended early on a failed ASSERT.
    void TearDown() override { cImageEditStep::SetFailHook({}); }
    void Open(const QImage &img)
    {
        step.SetView([this] { return shown; },
                     [this](const QImage &i) {
                         shown = i;
                         ++shows;
                     });
        // The picture is in place before Opened runs, so the view and the step start from the same
        // image.
        shown = img;
        step.Opened(img);
    }
    QImage shown;
    int shows = 0;
};

TEST_F(EditStep, ResizesFromTheSourceAndUndoesToIt)
{
    Open(Filled(300, 400));
    EXPECT_TRUE(step.ResizeImage(360, 480, true));
    EXPECT_TRUE(step.ResizeImage(100, 100, true));
    EXPECT_TRUE(step.ResizeImage(50, 60, true));
    EXPECT_EQ(shown.size(), QSize(50, 60));
    EXPECT_EQ(step.Source().size(), QSize(300, 400));
    // Resizes from the source form one undo step: a single Undo passes over 100 × 100 and 360 ×
    // 480 straight to the opened image.
    ASSERT_TRUE(step.Undo());
    EXPECT_EQ(shown.size(), QSize(300, 400));
    EXPECT_FALSE(step.CanUndo());
    ASSERT_TRUE(step.Redo());
    EXPECT_EQ(shown.size(), QSize(50, 60));
    // Redo makes the restored result the new source.
    EXPECT_EQ(step.Source().size(), QSize(50, 60));
    // Without the source a resize starts from what is shown.
    EXPECT_TRUE(step.ResizeImage(25, 30, false));
    // This resize is an undo step of its own, so Undo stops at 50 × 60, not at 300 × 400.
    ASSERT_TRUE(step.Undo());
    EXPECT_EQ(shown.size(), QSize(50, 60));
}

TEST_F(EditStep, RefusalsLeaveEverythingAsItWas)
{
    step.SetView([] { return QImage(); }, [](const QImage &) {});
    TestSupport::Script().Expect(S("編集可能な画像が読み込まれていません。"), Mb::OK);
    EXPECT_FALSE(step.ResizeImage(10, 10, false));

    Open(Filled(640, 480));
    // The turn leaves an undo image behind; without it, a refused edit that overwrote the undo
    // state could go unnoticed.
    ASSERT_TRUE(step.RotateFlipImage(0));
    const QImage undo = step.UndoImage();
    const QImage before = shown;
    TestSupport::Script().Expect(S("1ピクセルを下回るリサイズは実行できません。"), Mb::OK);
    EXPECT_FALSE(step.ResizeImage(0, 480, false));
    TestSupport::Script().Expect(S("4096ピクセルを超えるリサイズは実行できません。"), Mb::OK);
    EXPECT_FALSE(step.ResizeImage(5000, 4000, false));
    TestSupport::Script().Expect(S("トリミングを実行する為の領域が選択されていません。"), Mb::OK, true);
    // Top and bottom are both 0, so the selection has width but no height.
    EXPECT_FALSE(step.TrimImage({10, 0, 640, 0}));
    // crossing margins: left 400 and right 400 on 640
    EXPECT_FALSE(step.TrimImage({400, 0, 240, 480}));
    TestSupport::Script().Expect(S("電子透かしを実行する為の領域が選択されていません。"), Mb::OK);
    EXPECT_FALSE(step.EmbedWatermark({}, S("見本"), QFont(), -6));
    TestSupport::Script().Expect(S("透かし文字を入力してください。"), Mb::OK);
    // The box covers the whole turned image, 480 × 640, which leaves the blank text as the only
    // ground for refusal.
    EXPECT_FALSE(step.EmbedWatermark({0, 0, 480, 640}, S("   "), QFont(), -6));
    EXPECT_EQ(shown, before);
    EXPECT_EQ(step.UndoImage(), undo);
    EXPECT_FALSE(step.CanRedo());
}

TEST_F(EditStep, KitFailuresPutTheImageBack)
{
    Open(Filled(640, 480));
    ASSERT_TRUE(step.RotateFlipImage(2));
    // Undoing the turn fills the redo side, so the failures below must preserve that as well.
    ASSERT_TRUE(step.Undo());
    const QImage before = shown, undo = step.UndoImage(), redo = step.RedoImage();
    int lastCall = 0;
    // The hook gets the operation's name and the call's number and returns an error code, 0
    // meaning no failure. Resize fails with 31 at once, the watermark with 42 at its fifth call
    // only.
    cImageEditStep::SetFailHook([&](const QString &op, int call) {
        lastCall = call;
        return op == S("resize") ? 31 : op == S("watermark") && call == 5 ? 42 : 0;
    });
    TestSupport::Script().Expect(S("エラーコード：31"), Mb::OK);
    EXPECT_FALSE(step.ResizeImage(320, 240, true));
    // The expectation above names only part of the message, so the full text is compared here.
    EXPECT_EQ(TestSupport::Script().History().last().text,
              S("リサイズ実行時にエラーが発生しました。\r\nエラーコード：31"));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("リサイズ実行エラー"));
    EXPECT_EQ(shown, before);
    EXPECT_EQ(step.UndoImage(), undo);
    EXPECT_EQ(step.RedoImage(), redo);

    TestSupport::Script().Expect(S("電子透かし実行時にエラーが発生しました。\r\nエラーコード：42"), Mb::OK);
    QFont font;
    font.setPixelSize(40);
    EXPECT_FALSE(step.EmbedWatermark({0, 0, 640, 480}, S("見本"), font, -20));
    // No further call follows the failed one.
    EXPECT_EQ(lastCall, 5);
    EXPECT_EQ(shown, before);

    cImageEditStep::SetFailHook({});
    // The same edit goes through once the hook is gone, and the picture before it becomes the undo
    // image.
    EXPECT_TRUE(step.EmbedWatermark({0, 0, 640, 480}, S(" 見本 "), font, -20));
    EXPECT_NE(shown, before);
    EXPECT_EQ(step.UndoImage(), before);
}

TEST_F(EditStep, TrimAndRotate)
{
    QImage img = Filled(640, 480, Qt::green);
    Open(img);
    // margins 10, 20, 30, 40: the selection 10, 20, 610, 440
    ASSERT_TRUE(step.TrimImage({10, 20, 610, 440}));
    // 610 - 10 = 600 and 440 - 20 = 420: right and bottom lie outside the cut here, unlike in
    // mImageEdits::Trimmed, where they are inside it.
    EXPECT_EQ(shown.size(), QSize(600, 420));
    ASSERT_TRUE(step.Undo());
    ASSERT_TRUE(step.RotateFlipImage(0));
    EXPECT_EQ(shown.size(), QSize(480, 640));
    ASSERT_TRUE(step.RotateFlipImage(1));
    EXPECT_EQ(shown.size(), QSize(640, 480));

    step.TakeSource();
    // Angles are in hundredths of a degree, so 3000 is 30°. The colour 255 is red, kept in the low
    // byte, and shows in the corners the turned picture no longer covers; the size stays because
    // of the first true.
    ASSERT_TRUE(step.RotateImageByAngle(3000, 255, true, true));
    EXPECT_EQ(shown.size(), QSize(640, 480));
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(639, 479)), QColor(Qt::red));
    EXPECT_EQ(QColor(shown.pixel(320, 240)), QColor(Qt::green));
    // 10° then 20° from the source is 20° from the source
    ASSERT_TRUE(step.RotateImageByAngle(1000, 0, false, true));
    ASSERT_TRUE(step.RotateImageByAngle(2000, 0, false, true));
    const QImage twenty = shown;
    Open(img);
    ASSERT_TRUE(step.RotateImageByAngle(2000, 0, false, false));
    EXPECT_EQ(shown, twenty);
    // Without the source the 10° are added to the picture already turned and grown by 20°, so it
    // grows again.
    ASSERT_TRUE(step.RotateImageByAngle(1000, 0, false, false));
    EXPECT_GT(shown.width(), twenty.width());
}

} // namespace
