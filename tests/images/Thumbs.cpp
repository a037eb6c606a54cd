// The thumbnail list's file side: page headers and limits, fitted sizes, the drawn thumbnail, copy names, the
// JPEG re-save, the item rules, and the decodes off the user-interface thread.
#include "images/thumbs/cThumbDecoder.h"
#include "images/thumbs/mThumbFiles.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "data/cGroupItems.h"
#include "paint/JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Turns the UTF-8 name into a QString and has PictureFile make a one-colour picture. The returned
// string is what the tests below hand on as the source path.
QString Picture(const char *name, QSize size, QColor colour = Qt::red, const char *format = "PNG")
{
    return TestSupport::PictureFile(QString::fromUtf8(name), size, colour, format);
}
} // namespace

TEST(Thumbs, FittedSizesAndTheLimits)
{
    // Both sides of the area limit the fit, so the smaller of the two ratios decides. 300x100
    // gives min(150/300, 120/100) = 0.5 and so 150x50. 4096x4096 is held by the height and becomes
    // 120x120. A picture that already fits, such as 100x80, is not enlarged.
    const QSize area(150, 120);
    struct Case
    {
        QSize image, fitted;
        QPoint at;
    };
    const Case cases[] = {{{300, 100}, {150, 50}, {0, 35}},
                          {{100, 80}, {100, 80}, {25, 20}},
                          {{150, 90}, {150, 90}, {0, 15}},
                          {{4096, 4096}, {120, 120}, {15, 0}}};
    for (const Case &c : cases) {
        const QSize fitted = mThumbFiles::FitThumbSize(c.image, area);
        EXPECT_EQ(fitted, c.fitted) << c.image.width();
        // The centred place is worked out here from the fitted size: for 150x50 it is (0, 35),
        // because (120 - 50) / 2 = 35.
        EXPECT_EQ(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), c.at);
    }
    // The upper limit is inclusive and holds for each side by itself: 4096 passes, while 4097 is
    // refused even beside a height of 10. An empty text means the size is accepted.
    EXPECT_TRUE(mThumbFiles::SizeRefusal({4096, 4096}).isEmpty());
    EXPECT_EQ(mThumbFiles::SizeRefusal({4097, 10}),
              S("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));
    EXPECT_EQ(mThumbFiles::SizeRefusal({10, 0}), S("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"));
}

TEST(Thumbs, DrawnWithItsGreyCanvasAndCaptionBand)
{
    QImage red(100, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    // With an empty caption there is no band, so the result is exactly the area's size.
    const QImage plain = mThumbFiles::DrawThumb(red, {150, 120}, {});
    ASSERT_EQ(plain.size(), QSize(150, 120));
    // A 100x80 picture in 150x120 leaves 25 columns and 20 rows on each side, so red covers x 25
    // to 124 and y 20 to 99. The four points lie just inside and just outside those edges, and a
    // shift by one pixel would fail.
    EXPECT_EQ(plain.pixelColor(24, 60), mThumbFiles::ThumbGrey());
    EXPECT_EQ(plain.pixelColor(25, 20), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(124, 99), QColor(Qt::red));
    EXPECT_EQ(plain.pixelColor(125, 100), mThumbFiles::ThumbGrey());

    // The band's height is asked for instead of written down as a number, and the canvas must grow
    // by exactly that much below the 120 rows of the picture area.
    const int band = mThumbFiles::CaptionHeight(S("写真1"));
    EXPECT_GT(band, 10);
    const QImage captioned = mThumbFiles::DrawThumb(red, {150, 120}, S("写真1"));
    ASSERT_EQ(captioned.size(), QSize(150, 120 + band));
    // Where the strokes of the caption fall depends on the font, so the left 60 columns of the
    // band are searched until one light pixel turns up.
    bool white = false;
    for (int x = 0; x < 60 && !white; ++x)
        for (int y = 120; y < captioned.height() && !white; ++y)
            white = captioned.pixelColor(x, y).lightness() > 200;
    EXPECT_TRUE(white);
    EXPECT_EQ(captioned.pixelColor(149, captioned.height() - 1), mThumbFiles::ThumbGrey());
    // The placeholder until the decode is drawn: grey with its caption.
    EXPECT_EQ(mThumbFiles::DrawThumb({}, {150, 120}, S("写真1")).pixelColor(75, 60), mThumbFiles::ThumbGrey());
}

TEST(Thumbs, CopyNamesGoOnFromTheirNumber)
{
    const QString reg = gAppPath + S("reg/");
    ASSERT_TRUE(QDir().mkpath(reg));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        // The call is given just the folder and the source path, so a name counts as taken once
        // its file exists. Each file must therefore be written before the next name is asked for.
        // The source's .png becomes .jpg.
        const QString name = mThumbFiles::MakeRegFileName(reg, S("/c/a/photo.png"));
        names << QFileInfo(name).fileName();
        TestSupport::WriteBytes(name, "x");
    }
    EXPECT_EQ(names, (QStringList{S("photo.jpg"), S("photo(1).jpg"), S("photo(2).jpg")}));
    TestSupport::WriteBytes(reg + S("photo(3).jpg"), "x");
    // A number in brackets at the end of the source name is counted on from: photo(3) is taken, so
    // photo(4) follows and not photo(3)(1). A bare number such as 5 is part of the name and stays.
    EXPECT_EQ(QFileInfo(mThumbFiles::MakeRegFileName(reg, S("/c/photo(3).bmp"))).fileName(), S("photo(4).jpg"));
    EXPECT_EQ(QFileInfo(mThumbFiles::MakeRegFileName(reg, S("/c/5.jpg"))).fileName(), S("5.jpg"));
}

TEST(Thumbs, PagesOfATiffAndAHeaderThatDoesNotDecode)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(S("tiffcp")).isEmpty()) << "libtiff-tools is not installed";
    // Each page has its own width, so the size read back tells which page was reached. Page
    // numbers start at 0: page 2 is the one 60 wide.
    const QString tiff = TestSupport::MultiPageTiff(S("three.tif"), {{40, 30}, {50, 30}, {60, 30}});
    ASSERT_FALSE(tiff.isEmpty());
    const mThumbFiles::PageInfo third = mThumbFiles::ReadPageInfo(tiff, 2);
    EXPECT_TRUE(third.readable);
    EXPECT_EQ(third.pages, 3);
    EXPECT_EQ(third.size, QSize(60, 30));
    EXPECT_EQ(mThumbFiles::DecodePage(tiff, 2, {30, 15}).size(), QSize(30, 15));

    // The header can be read although the picture data cannot, so readable with a size does not
    // promise a decode. Callers still have to expect a null image from DecodePage.
    const QString broken = TestSupport::BrokenPng();
    const mThumbFiles::PageInfo info = mThumbFiles::ReadPageInfo(broken, 0);
    EXPECT_TRUE(info.readable);
    EXPECT_EQ(info.size, QSize(64, 48));
    EXPECT_TRUE(mThumbFiles::DecodePage(broken, 0, {64, 48}).isNull());
    EXPECT_FALSE(mThumbFiles::ReadPageInfo(gAppPath + S("none.png"), 0).readable);

    // Depths from the header: grey and indexed 8, colour 24, with alpha 32.
    EXPECT_EQ(mThumbFiles::BitDepthOf(QImage::Format_Mono), 1);
    EXPECT_EQ(mThumbFiles::BitDepthOf(QImage::Format_Grayscale8), 8);
    // RGB32 takes 32 bits a pixel in memory, but its unused byte is not counted, which gives 24.
    EXPECT_EQ(mThumbFiles::BitDepthOf(QImage::Format_RGB32), 24);
    EXPECT_EQ(mThumbFiles::BitDepthOf(QImage::Format_ARGB32), 32);
}

TEST(Thumbs, JpegResaveAtFullQualityWithoutSubsampling)
{
    const QString png = Picture("src.png", QSize(32, 16), Qt::yellow);
    // The folders deep/er are not made here, so the save has to create them itself.
    const QString target = gAppPath + S("deep/er/out.jpg");
    ASSERT_TRUE(mThumbFiles::SaveJpegFromFile(png, 0, target));
    // 0x11 is one sample across and one down for a component. With all three alike, the colour
    // parts keep the full resolution of the brightness.
    EXPECT_EQ(JpegWriter::SamplingFactors(TestSupport::ReadBytes(target)), (QList<int>{0x11, 0x11, 0x11}));
    EXPECT_EQ(QImage(target).size(), QSize(32, 16));
    EXPECT_FALSE(mThumbFiles::SaveJpegFromFile(gAppPath + S("none.png"), 0, target + S("2")));
}

TEST(Thumbs, ItemKeysFollowTheLargestIndex)
{
    const QString reg = gAppPath + S("items/");
    ASSERT_TRUE(QDir().mkpath(reg));
    cGroupItems items;
    // Keys come back as "1" to "5" in the order of adding. The fifth record carries 8 (5 + 3) as
    // its second value, yet its Order is 5.
    for (int i = 1; i <= 5; ++i) {
        const QString path = reg + QString::number(i) + S(".jpg");
        TestSupport::WriteBytes(path, "x");
        EXPECT_EQ(mThumbFiles::AddItem(items, {7, i + 3, S("写真"), path}), QString::number(i));
    }
    EXPECT_EQ(items.Item(S("5"))->Order(), 5);
    EXPECT_EQ(items.Item(S("5"))->Tag(), S("5.jpg"));
    EXPECT_EQ(items.Item(S("5"))->Action(), 2);
    // A file the list placed goes with its item; the next key is 5 again, its Index 6.
    mThumbFiles::RemoveItemFile(items, S("5"), reg + S("5.jpg"));
    EXPECT_FALSE(QFile::exists(reg + S("5.jpg")));
    EXPECT_EQ(items.Count(), 4);
    EXPECT_EQ(mThumbFiles::AddItem(items, {7, 9, S("写真"), reg + S("9.jpg")}), S("5"));
    // Key and Index part here: the key is 5 again while the Index has moved on to 6, so neither
    // can be worked out from the other.
    EXPECT_EQ(items.Item(S("5"))->Index(), 6);
    // One the list did not place stays hidden and its file is set aside.
    items.Item(S("2"))->SetAction(0);
    mThumbFiles::RemoveItemFile(items, S("2"), reg + S("2.jpg"));
    EXPECT_EQ(items.Item(S("2"))->Action(), 4);
    EXPECT_TRUE(QFile::exists(reg + S("___2.jpg")));
    // The item's Value follows the renamed file, otherwise it would point at a path that no longer
    // exists.
    EXPECT_EQ(items.Item(S("2"))->Value().toString(), reg + S("___2.jpg"));
    // A missing file: hidden, and gone when the list placed it.
    items.Item(S("3"))->SetAction(4);
    mThumbFiles::MarkItemMissing(items, S("3"));
    EXPECT_EQ(items.Item(S("3"))->Action(), 4);
    // Item 4 still has the Action 2 it was added with, so it is taken out, and the keys 1, 2, 3
    // and 5 remain.
    mThumbFiles::MarkItemMissing(items, S("4"));
    EXPECT_EQ(items.Count(), 4);
}

TEST(Thumbs, DecodesDropTheirResultWhenCancelledOrAskedAgainAndWaitWhileHeld)
{
    const QString a = Picture("a.png", QSize(300, 100), Qt::red);
    const QString b = Picture("b.png", QSize(100, 300), Qt::blue);
    cThumbDecoder decoder;
    QSignalSpy decoded(&decoder, &cThumbDecoder::Decoded);
    QSignalSpy idle(&decoder, &cThumbDecoder::Idle);
    decoder.Request(S("1"), a, 0, {150, 50});
    decoder.Request(S("2"), a, 0, {150, 50});
    decoder.Request(S("2"), b, 0, {40, 120}); // asked again: only this one counts
    decoder.Cancel(S("1"));
    // Three requests under two keys: the second for "2" replaces the first, and "1" is cancelled,
    // which leaves one.
    EXPECT_EQ(decoder.Pending(), 1);
    ASSERT_TRUE(idle.wait(10000));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0][0].toString(), S("2"));
    // 40x120 can come just from the request for b, as both requests for a asked for 150x50.
    EXPECT_EQ(decoded[0][1].value<QImage>().size(), QSize(40, 120));

    // Held: the result waits for the release; a failure comes back as a null image.
    decoded.clear();
    decoder.Hold();
    decoder.Request(S("3"), TestSupport::BrokenPng(), 0, {64, 48});
    // Up to 1.3 seconds are given for a result to slip through (300 ms, then 50 times 20 ms). The
    // loop ends early if one does.
    QTest::qWait(300);
    for (int i = 0; i < 50 && decoded.isEmpty(); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(decoded.isEmpty());
    // A result that is being held back still counts as pending.
    EXPECT_EQ(decoder.Pending(), 1);
    decoder.Release();
    // wait() sees just the signals that come during it. If Release has already delivered the
    // result, waiting would run into the timeout.
    if (decoded.isEmpty()) {
        ASSERT_TRUE(decoded.wait(10000));
    }
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_TRUE(decoded[0][1].value<QImage>().isNull());
    EXPECT_EQ(decoder.Pending(), 0);
}
