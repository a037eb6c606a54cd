// The image processor: its settings, the steps from a picture file to a slot's JPEG, and the fitted sizes.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "images/processing/cImageCtl.h"
#include "images/processing/mImageSettings.h"
#include "paint/JpegWriter.h"
#include "paint/cImagingHelper.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

using TestSupport::S;

namespace {

// A picture with detail everywhere, so its JPEG size depends on the quality as a photo's does.
QImage Photo(int w, int h)
{
    // Rows are filled through scanLine because RGB888 rows are padded to four bytes, so a single
    // running offset would drift at widths such as 641.
    QImage img(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // The cast keeps the low eight bits, which makes the values wrap and gives sharp
            // edges. At x = 100, y = 0, red is 700 ^ 20 = 680, stored as 168.
            line[3 * x] = uchar((x * 7 + y * 3) ^ (x / 5));
            line[3 * x + 1] = uchar((y * 5) ^ (x * 3 / 7));
            line[3 * x + 2] = uchar((x + y) * 2 ^ (y / 3));
        }
    }
    return img;
}

// Holds an empty settings file and an image processor, both new for each test. What Set writes
// reaches ctl only through a later ThumsDataSettings, so tests write their keys first and load
// afterwards. Tests that change ImageSettings directly skip the file.
class Processing : public ::testing::Test
{
protected:
    QString ini;
    cImageCtl ctl;

    void SetUp() override
    {
        // The path must be the one the settings code itself works out, or the keys written here
        // would go unread; the window-save test asserts that the two are equal.
        ini = gAppPath + S("B_system/B_SysDat") + AppContext::SelectNumber() + S(".ini");
        QDir().mkpath(gAppPath + S("B_system"));
        TestSupport::WriteBytes(ini, "");
    }
    void Set(const char *section, const char *key, const QString &value)
    {
        // A failed ASSERT leaves this helper only, and the calling test goes on with the key
        // unwritten.
        ASSERT_TRUE(IniFile::WriteString(ini, S(section), S(key), value));
    }
    // The encoding comes from the format argument and not from the file name, so a caller must
    // pass one that suits the name. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString Write(const QString &name, const QImage &img, const char *format = "JPEG")
    {
        const QString path = gAppPath + name;
        QImageWriter w(path, format);
        EXPECT_TRUE(w.write(img)) << w.errorString().toStdString();
        return path;
    }
};

TEST_F(Processing, EmptySettingsGiveTheDefaults)
{
    // The settings file exists but is empty, so the values below are what the loader puts in for
    // absent keys.
    ctl.ThumsDataSettings();
    for (const char *key : {"MASTER", "PARAMS0", "PARAMS1", "PARAMS2", "PARAMS4"}) {
        const cJpegParams &p = ctl.Params(S(key));
        EXPECT_EQ(p.Key, S(key));
        EXPECT_EQ(p.SavePriority, 1);
        EXPECT_EQ(p.JpegFileSize, 100);
        EXPECT_EQ(p.JpegQuantum, 75);
        EXPECT_EQ(p.JpegProgressive, 0);
        EXPECT_EQ(p.JpegSubsamp, 2);
    }
    const cImageCtl::Settings &s = ctl.ImageSettings();
    EXPECT_EQ(s.SelectResize, 1);
    EXPECT_EQ(s.SpecWidth, 640);
    EXPECT_EQ(s.SpecHeight, 640);
    EXPECT_EQ(s.NotResize, 1);
    EXPECT_EQ(s.SourceResize, 1);
    EXPECT_EQ(s.FontName, S("ＭＳ Ｐゴシック"));
    EXPECT_EQ(s.SecretOpacity, 30);
    // The strength is derived from the opacity: 30 gives -6 here, and 5 gives -1 in the watermark
    // test, which is one negative step for five points of opacity.
    EXPECT_EQ(ctl.WatermarkStrength(), -6);
    for (int j = 0; j <= 28; ++j)
        EXPECT_EQ(s.ResizeSet[j] + s.SecretSet[j], 0) << j;
}

TEST_F(Processing, OwnKeysOnlyWhereTheSetIsApplied)
{
    // Keys without a number serve the sets that are not applied. Set 1 has its own 50 but no
    // JpegParamsApplied1, so it loads the shared 80. Set 2 is applied but has no JpegQuantum2, so
    // it falls to the default 75 and not to the shared 80.
    Set("ImageProperty", "JpegQuantum", S("80"));
    Set("ImageProperty", "JpegQuantum1", S("50"));
    Set("ImageProperty", "JpegParamsApplied2", S("1"));
    // A stored subsampling of 0 is loaded as 2, as the MASTER check below shows.
    Set("ImageProperty", "JpegSubsamp", S("0"));
    // A negative size and a text that is no number both load as 0.
    Set("ImageProperty", "FixedSize", S("-3"));
    Set("ImageProperty", "RatioSize", S("abc"));
    Set("ResizeSet", "ResSet5", S("2"));
    Set("ResizeSet", "ResSet28", S("1"));
    ctl.ThumsDataSettings();
    EXPECT_EQ(ctl.Params(S("PARAMS1")).JpegQuantum, 80);
    EXPECT_EQ(ctl.Params(S("PARAMS2")).JpegQuantum, 75);
    EXPECT_EQ(ctl.Params(S("MASTER")).JpegSubsamp, 2);
    EXPECT_EQ(ctl.ImageSettings().FixedSize, 0);
    EXPECT_EQ(ctl.ImageSettings().RatioSize, 0);
    EXPECT_EQ(ctl.ImageSettings().ResizeSet[5], 2);
    // Addresses are compared, not values: ParamsOfSlot must hand out the very set that Params
    // returns. With several sets holding equal values, a comparison by content could not tell a
    // wrong slot mapping.
    EXPECT_EQ(&ctl.ParamsOfSlot(9), &ctl.Params(S("PARAMS4")));
    EXPECT_EQ(&ctl.ParamsOfSlot(3), &ctl.Params(S("MASTER")));
    EXPECT_EQ(&ctl.ParamsOfSlot(31), &ctl.Params(S("PARAMS2")));
}

TEST_F(Processing, DroppedPhotoBecomesTheSlotJpeg)
{
    // Resizing is switched on per slot. Without this key the photo would keep its 4000 x 3000
    // pixels, as the noise test below relies on.
    Set("ResizeSet", "ResSet4", S("1"));
    cImageObject images;
    images.SetAPLSourcePath(gAppPath);
    images.SetJPEGSourcePath(S("B_Jpeg"));
    images.SetHTMLSourcePath(S("B_Html"));
    images.SetMEMBERSourcePath(S("B_Html/kaiin"));
    images.SetSymbolIndex(0);
    const QString source = Write(S("camera.JPG"), Photo(4000, 3000));

    int busy = 0;
    // The callback adds one when the busy state goes on and takes one off when it ends, so the 0
    // checked after the drop means that the calls balanced.
    ctl.ThumsDataSettings([&busy](bool on) { busy += on ? 1 : -1; });
    qint32 member = 0;
    // The 12 is the property number and the last 4 the slot. With true the file lands under
    // B_Html; the refused drops further down pass false and look under B_Jpeg.
    ASSERT_TRUE(ctl.PictureDataDragAndDrop(images, source, 12, 0, true, member, 4));
    EXPECT_EQ(busy, 0);

    const QString slot = gAppPath + S("B_Html/4/k12p4.jpg");
    const QByteArray jpeg = TestSupport::ReadBytes(slot);
    ASSERT_FALSE(jpeg.isEmpty());
    // The default JpegFileSize of 100 counts thousands of bytes, so the limit is 100000 and not
    // 102400.
    EXPECT_LE(jpeg.size(), 100000);
    // Scaled to the default 640 x 640 box: 4000 to 640 is a factor of 0.16, and 3000 x 0.16 = 480.
    EXPECT_EQ(QImageReader(slot).size(), QSize(640, 480));
    EXPECT_EQ(JpegWriter::SamplingFactors(jpeg), (QList<int>{0x11, 0x11, 0x11}));
    // The highest quality that fits: one step up no longer does.
    int q = 100;
    // Walks down from 100 to the first quality that fits and so makes no assumption about how size
    // follows quality. It can encode ctl.Image() because after the drop that is still the resized
    // picture the file was made from.
    while (q > 1 && JpegWriter::Encode(ctl.Image(), q, 2, false).size() > 100000)
        --q;
    // Comparing bytes works only with the same subsampling and progressive arguments as the save,
    // here the defaults 2 and 0.
    EXPECT_EQ(JpegWriter::Encode(ctl.Image(), q, 2, false), jpeg);
    // Shows that the limit took effect; at quality 100 the search would have had nothing to do.
    EXPECT_LT(q, 100);
    cDatabase db(MainDb::Acquire());
    // Photos are kind 2 and their first slot is 4, so slot 4 is stored as display order 1.
    EXPECT_EQ(db.Scalar(S("SELECT 表示順 FROM 画像マスタ WHERE 物件番号=12 AND 種類=2")).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 公開 FROM 画像マスタ WHERE 物件番号=12")).toInt(), 1);
}

// The size of a noisy picture's JPEG does not always grow with the quality: this one is smaller at 2 than at 1, and
// a target between the two is met at 2, which a search that halves the range misses.
TEST_F(Processing, TargetSizeTakesTheHighestQualityThatFitsWhereTheSizeDoesNotGrowWithTheQuality)
{
    QImage noise(306, 90, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            // A fixed seed and unsigned arithmetic, which wraps at 32 bits by definition, give the
            // same noise on every run. The size pattern asserted below depends on that.
            seed = seed * 1103515245u + 12345u;
            noise.setPixel(x, y, qRgb((seed >> 16) & 255, (x + (seed >> 8)) & 255, y & 255));
        }
    // The leading 0 fills index 0, so that sizes[q] is the size at quality q.
    QList<qsizetype> sizes{0};
    for (int q = 1; q <= 100; ++q)
        sizes << JpegWriter::Encode(noise, q, 2, false).size();
    // Checks the premise before the processor is involved: with 3000 bytes allowed, quality 2 fits
    // while 1 and 50 do not. Should an encoder change break this, the test stops here instead of
    // blaming the search.
    ASSERT_TRUE(sizes[2] <= 3000 && sizes[1] > 3000 && sizes[50] > 3000) << sizes[1] << " " << sizes[2];
    Set("ImageProperty", "JpegFileSize", S("3"));
    cImageObject images;
    images.SetAPLSourcePath(gAppPath);
    images.SetJPEGSourcePath(S("B_Jpeg"));
    images.SetHTMLSourcePath(S("B_Html"));
    images.SetMEMBERSourcePath(S("B_Html/kaiin"));
    images.SetSymbolIndex(0);
    // PNG keeps the pixels exactly, and no ResSet4 is set, so the processor encodes the same
    // picture as the loop above. A JPEG source would already differ.
    const QString source = Write(S("noise.png"), noise, "PNG");
    ctl.ThumsDataSettings({});
    qint32 member = 0;
    ASSERT_TRUE(ctl.PictureDataDragAndDrop(images, source, 12, 0, true, member, 4));
    EXPECT_EQ(TestSupport::ReadBytes(gAppPath + S("B_Html/4/k12p4.jpg")), JpegWriter::Encode(noise, 2, 2, false));
}

TEST_F(Processing, RefusedFiles)
{
    ctl.ThumsDataSettings();
    cImageObject images;
    images.SetAPLSourcePath(gAppPath);
    images.SetJPEGSourcePath(S("B_Jpeg"));
    qint32 member = 0;

    // The file is never created: the name alone is enough for the refusal, and the message repeats
    // the full path.
    TestSupport::Script().Expect(S("このファイルは読み込み対象外です。\r\nC:\\data\\scan.psd"), Mb::OK);
    EXPECT_FALSE(ctl.PictureDataDragAndDrop(images, S("C:\\data\\scan.psd"), 3, 0, false, member, 4));
    // A .txt passes here, so the check does not go by the last extension alone; the next line
    // shows that case does not matter.
    EXPECT_TRUE(cImageCtl::IsImageFileName(S("C:\\jpgfiles\\readme.txt")));
    EXPECT_TRUE(cImageCtl::IsImageFileName(S("C:\\data\\photo.JPEG")));

    // One pixel over the limit on one side is enough, however small the other side is. The 4096
    // picture below is still taken, so the limit itself is allowed.
    const QString wide = Write(S("wide.png"), Photo(4097, 10), "PNG");
    TestSupport::Script().Expect(S("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"), Mb::OK);
    EXPECT_FALSE(ctl.PictureDataDragAndDrop(images, wide, 3, 0, false, member, 4));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("ファイルオープンエラー"));
    EXPECT_FALSE(QFile::exists(gAppPath + S("B_Jpeg/4/3p4.jpg")));

    const QString edge = Write(S("edge.png"), Photo(4096, 16), "PNG");
    EXPECT_TRUE(ctl.OpenImageFile(edge));

    // Quality 1 still too large: said, nothing written, the drop counts as opened.
    Set("ImageProperty", "JpegFileSize2", S("1"));
    // The size limit of set 2 counts only with this flag, and slot 4 takes its parameters from
    // that set. The limit is then 1000 bytes.
    Set("ImageProperty", "JpegParamsApplied2", S("1"));
    // The settings were loaded at the start of the test, so the new keys need a second load.
    ctl.ThumsDataSettings();
    TestSupport::Script().Expect(S("指定のファイルサイズに保存できません。"), Mb::OK);
    EXPECT_TRUE(ctl.PictureDataDragAndDrop(images, edge, 3, 0, false, member, 4));
    EXPECT_FALSE(QFile::exists(gAppPath + S("B_Jpeg/4/3p4.jpg")));
    cDatabase db(MainDb::Acquire());
    // The table stays empty after all three drops, including the last one, which answers true.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ")).toInt(), 0);
}

// A header stating a side of 0 or less gets the size warning before any decode, whatever the format.
TEST_F(Processing, AHeaderOfNoPixelsAcrossIsToldAsTooSmall)
{
    // BMP has a negative width here but no negative height, because a negative height marks a
    // bitmap stored from the top down and is a valid size.
    const struct
    {
        const char *format;
        QSize size;
    } cases[] = {
        {"BMP", {0, 10}}, {"BMP", {10, 0}}, {"BMP", {-5, 10}}, {"PNG", {0, 10}}, {"PNG", {10, 0}}, {"GIF", {0, 10}},
        {"JPEG", {0, 8}}, {"JPEG", {8, 0}}, {"TIFF", {0, 6}},  {"TIFF", {6, 0}}, {"PCX", {0, 4}},  {"PCX", {4, -1}},
    };
    for (const auto &c : cases) {
        const QString file =
            TestSupport::StatedSizeFile(S("small.") + QString::fromLatin1(c.format).toLower(), c.format, c.size);
        ASSERT_FALSE(file.isEmpty());
        TestSupport::Script().Expect(S("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), Mb::OK);
        EXPECT_FALSE(ctl.OpenImageFile(file)) << c.format;
        EXPECT_EQ(TestSupport::Script().History().last().title, S("ファイルオープンエラー")) << c.format;
        // Makes sure that the message was really shown in this round; an expectation left over
        // could otherwise be met by the next case.
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()) << c.format << " " << c.size.width();
    }
    // One pixel each way is taken.
    EXPECT_TRUE(ctl.OpenImageFile(TestSupport::PictureFile(S("dot.bmp"), QSize(1, 1), Qt::red, "BMP")));
    EXPECT_EQ(ctl.Image().size(), QSize(1, 1));
}

TEST_F(Processing, PcxFilesOpenWhereQtHasNoReaderAndFpxGetsTheReadError)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(250, 200, 10));
    // One differing pixel in the last row, off the diagonal, shows up swapped rows, columns or
    // colour channels. Exact colours can be compared because PCX loses nothing.
    picture.setPixel(1, 3, qRgb(0, 0, 255));
    const QString pcx = TestSupport::PcxFile(S("scan.PCX"), picture);
    ASSERT_TRUE(ctl.OpenImageFile(pcx));
    EXPECT_EQ(ctl.Image().size(), QSize(6, 4));
    EXPECT_EQ(ctl.Image().pixel(0, 0), qRgb(250, 200, 10));
    EXPECT_EQ(ctl.Image().pixel(1, 3), qRgb(0, 0, 255));

    // FlashPix: no maintained library reads it.
    const QString fpx = gAppPath + S("scan.fpx");
    TestSupport::WriteBytes(fpx, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    // The expected text ends before the error code, so the test does not depend on its value.
    TestSupport::Script().Expect(S("ファイルオープン時にエラーが発生しました。\r\nエラーコード："), Mb::OK);
    EXPECT_FALSE(ctl.OpenImageFile(fpx));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("ファイルオープンエラー"));
}

TEST_F(Processing, ResizeTargets)
{
    // Mode 1 fits into the box: 600 x 400 stays when notResize is 1 and grows to 640 x 427 when it
    // is 0 (400 x 640 / 600 = 426.7). With aspect 1 the box is filled, even though notResize is 1.
    // Mode 2 multiplies by the ratio and rounds halves to the even number: 500.5 becomes 500 and
    // 375.5 becomes 376.
    struct Case
    {
        int select, aspect, notResize;
        double ratio;
        QSize image, expected; // expected (0, 0): no resize
    } cases[] = {
        {1, 0, 1, 1, {1024, 768}, {640, 480}},   {1, 0, 1, 1, {600, 400}, {0, 0}},
        {1, 0, 0, 1, {600, 400}, {640, 427}},    {1, 1, 1, 1, {100, 100}, {640, 640}},
        {2, 0, 1, 0.5, {1001, 751}, {500, 376}},
    };
    for (const Case &c : cases) {
        // The settings object outlives the round, so each case sets the four fields it depends on.
        // The 640 x 640 box is not set: it is what a new cImageCtl holds, as nothing is loaded
        // from the file here.
        cImageCtl::Settings &s = ctl.ImageSettings();
        s.SelectResize = c.select;
        s.AspectResize = c.aspect;
        s.NotResize = c.notResize;
        s.RatioSize = c.ratio;
        ctl.SetImage(Photo(c.image.width(), c.image.height()));
        ctl.AutoResizeImage();
        EXPECT_EQ(ctl.Image().size(), c.expected.isEmpty() ? c.image : c.expected) << c.image.width();
    }
    ctl.ImageSettings().SelectResize = 2;
    // 1000 x 5 would be 5000 pixels, above the limit of 4096, so the warning comes and the picture
    // keeps its size.
    ctl.ImageSettings().RatioSize = 5;
    ctl.SetImage(Photo(1000, 800));
    TestSupport::Script().Expect(S("4096ピクセルを超えるリサイズは実行できません。"), Mb::OK);
    ctl.AutoResizeImage();
    EXPECT_EQ(ctl.Image().size(), QSize(1000, 800));
    // Mode 3 does not use the ratio, which is still 5. With no size set for it the result falls
    // below one pixel, and again the picture is left alone.
    ctl.ImageSettings().SelectResize = 3;
    TestSupport::Script().Expect(S("1ピクセルを下回るリサイズは実行できません。"), Mb::OK);
    ctl.AutoResizeImage();
    EXPECT_EQ(ctl.Image().size(), QSize(1000, 800));
}

TEST_F(Processing, ResolutionIsEvenedOut)
{
    QImage img = Photo(800, 600);
    // QImage counts dots per metre in whole numbers: 300 dpi becomes 11811 and 150 dpi 5906. The
    // axis with the lower resolution is stretched to match the other, so the height doubles. From
    // the metre figures it would be 1199.9, so the exact 1200 needs rounding on the way.
    img.setDotsPerMeterX(qRound(300 / 0.0254));
    img.setDotsPerMeterY(qRound(150 / 0.0254));
    ctl.SetImage(img);
    ctl.NormalizeImageResolution();
    EXPECT_EQ(ctl.Image().size(), QSize(800, 1200));
    EXPECT_EQ(ctl.SourceSize(), QSize(800, 1200));
    EXPECT_EQ(qRound(ctl.Image().dotsPerMeterY() * 0.0254), 300);
    // The local picture still has 800 x 600 pixels, since QImage copies on write and the processor
    // changed its own. With the resolutions exchanged the width is the side that doubles.
    img.setDotsPerMeterX(qRound(150 / 0.0254));
    img.setDotsPerMeterY(qRound(300 / 0.0254));
    ctl.SetImage(img);
    ctl.NormalizeImageResolution();
    EXPECT_EQ(ctl.Image().size(), QSize(1600, 600));
}

TEST_F(Processing, WatermarkRegionAndText)
{
    cImageCtl::Settings &s = ctl.ImageSettings();
    // These two values put a region of 100 x 100 in the middle: (641 - 100) / 2 = 270.5 gives left
    // 270, and (480 - 100) / 2 gives top 190. Right and bottom are left and top plus 100.
    s.SecretAlign = 1;
    s.SecretAlignPos = 4;
    ctl.SetImage(Photo(641, 480));
    ctl.PlaceWatermarkRegion();
    EXPECT_EQ(ctl.Selection().left(), 270);
    EXPECT_EQ(ctl.Selection().top(), 190);
    EXPECT_EQ(ctl.Selection().right(), 370);
    EXPECT_EQ(ctl.Selection().bottom(), 290);
    // The picture is smaller than the region, which is then cut to the picture's edges.
    ctl.SetImage(Photo(50, 80));
    ctl.PlaceWatermarkRegion();
    EXPECT_EQ(ctl.Selection().right(), 50);
    EXPECT_EQ(ctl.Selection().bottom(), 80);

    // Spaces alone count as no text: the user is told and nothing is drawn.
    s.SecretString = S("  ");
    TestSupport::Script().Expect(S("透かし文字を入力してください。"), Mb::OK);
    EXPECT_FALSE(ctl.ApplyWatermark());
    s.SecretString = S("見本");
    s.SecretOpacity = 100;
    // A cheap shared copy that keeps the old pixels, because drawing on the processor's picture
    // detaches it.
    const QImage before = ctl.Image();
    EXPECT_TRUE(ctl.ApplyWatermark());
    EXPECT_NE(ctl.Image(), before);
    s.SecretOpacity = 5;
    EXPECT_EQ(ctl.WatermarkStrength(), -1);
}

TEST(ImageSizes, FitsAndPreviews)
{
    // The preview width is fixed at 70 and the height follows: 750 x 70 / 1000 = 52.5 gives 52. A
    // portrait picture therefore becomes taller than 70.
    EXPECT_EQ(cImagingHelper::PreviewSize({1000, 750}), QSize(70, 52));
    EXPECT_EQ(cImagingHelper::PreviewSize({600, 800}), QSize(70, 93));
    // The tighter side decides: 120 / 400 is smaller than 150 / 300, so the width is 300 x 0.3 =
    // 90. Small pictures are enlarged too, as the 1600 x 800 case shows.
    EXPECT_EQ(cImagingHelper::FitSize({300, 400}, {150, 120}), QSize(90, 120));
    EXPECT_EQ(cImagingHelper::FitSize({400, 300}, {150, 120}), QSize(150, 112));
    EXPECT_EQ(cImagingHelper::FitSize({1000, 500}, {1600, 1200}), QSize(1600, 800));
    qint32 w = 0, h = 0;
    // With false the proportions are dropped and the whole box is taken.
    cImagingHelper::EnlargeSizeAdjust(300, 400, 150, 120, w, h, false);
    EXPECT_EQ(QSize(w, h), QSize(150, 120));
    EXPECT_EQ(TestSupport::ErrorOf([&] { cImagingHelper::EnlargeSizeAdjust(0, 400, 150, 120, w, h, true); }), 11);
}

} // namespace

TEST_F(Processing, TheWindowsSaveWritesItsOwnKeysAndTheFlagsWithThem)
{
    ASSERT_EQ(ini, mImageSettings::SettingsFile());
    // Values from an earlier save: the window must leave sets 0 and 4 alone and overwrite set 1.
    Set("ImageProperty", "JpegParamsApplied0", S("0"));
    Set("ImageProperty", "JpegQuantum4", S("33"));
    Set("ImageProperty", "JpegSubsamp1", S("0"));
    Set("ImageProperty", "JpegParamsApplied1", S("1"));
    // A stored 4:1:1 loads as 4:4:4.
    EXPECT_EQ(mImageSettings::ReadParams(ini, S("PARAMS1")).JpegSubsamp, 2);

    // The three go to different keys: master to the ones without a number, plans to set 1 and
    // photos to set 2.
    cJpegParams master, plans, photos;
    master.JpegQuantum = 60;
    plans.JpegQuantum = 90;
    plans.JpegFileSize = 32767;
    photos.SavePriority = 0;
    photos.JpegQuantum = 40;
    cImageCtl::Settings s;
    s.SelectResize = 2;
    s.RatioSize = 0.5;
    s.FontBold = true;
    s.SecretString = S("見本");
    // The first and last index are used, so a loop that stops short at either end is noticed.
    s.ResizeSet[28] = 1;
    s.SecretSet[0] = 1;
    ASSERT_TRUE(mImageSettings::WriteWindowSettings(ini, master, plans, photos, s));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied1"), {}), S("1"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied2"), {}), S("1"));
    // The sets 0 and 4 stay as they were.
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied0"), {}), S("0"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegQuantum4"), {}), S("33"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("RatioSize"), {}), S("0.5"));
    // Slot 3 has no key of its own, so the read falls back to the given default.
    EXPECT_EQ(IniFile::ReadString(ini, S("ResizeSet"), S("ResSet3"), S("none")), S("none"));
    // The indices 0 to 28 would make 29 keys; two of them are not written.
    EXPECT_EQ(IniFile::ReadSection(ini, S("SecretSet")).size(), 27);

    // Read back as the drop worker reads it.
    ctl.ThumsDataSettings();
    EXPECT_EQ(ctl.Params(S("MASTER")).JpegQuantum, 60);
    EXPECT_EQ(ctl.Params(S("PARAMS1")).JpegQuantum, 90);
    EXPECT_EQ(ctl.Params(S("PARAMS1")).JpegFileSize, 32767);
    EXPECT_EQ(ctl.Params(S("PARAMS2")).SavePriority, 0);
    EXPECT_EQ(ctl.Params(S("PARAMS4")).JpegQuantum, 60); // not applied: the bare keys
    EXPECT_EQ(ctl.ImageSettings().SelectResize, 2);
    EXPECT_EQ(ctl.ImageSettings().RatioSize, 0.5);
    EXPECT_TRUE(ctl.ImageSettings().FontBold);
    EXPECT_EQ(ctl.ImageSettings().SecretString, S("見本"));
    EXPECT_EQ(ctl.ImageSettings().ResizeSet[28], 1);
    EXPECT_EQ(ctl.ImageSettings().SecretSet[0], 1);
}
