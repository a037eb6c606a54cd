// The image window's edits (depth, size, trimming, turning, watermark) and the Exif test of a JPEG header.
#include "images/processing/mImageEdits.h"
#include "paint/JpegWriter.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Four quadrants of distinct colours, so a turn or a mirror shows where each corner went.
QImage Quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    return img;
}

QColor At(const QImage &img, int x, int y)
{
    return img.pixelColor(x, y);
}

TEST(ImageEdits, DepthSizeAndTrimming)
{
    QImage alpha(4, 4, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    const QImage flat = mImageEdits::To24Bits(alpha);
    EXPECT_EQ(flat.depth(), 24);
    EXPECT_EQ(At(flat, 1, 1), QColor(Qt::white)); // transparent onto white

    EXPECT_EQ(mImageEdits::Resized(Quadrants(40, 20), 7, 9).size(), QSize(7, 9));
    EXPECT_TRUE(mImageEdits::Resized(Quadrants(40, 20), 0, 9).isNull());

    // Right and bottom are inside the cut.
    const QImage cut = mImageEdits::Trimmed(Quadrants(40, 20), 20, 0, 39, 9);
    EXPECT_EQ(cut.size(), QSize(20, 10));
    EXPECT_EQ(At(cut, 0, 0), QColor(Qt::green));
    EXPECT_TRUE(mImageEdits::Trimmed(Quadrants(40, 20), 20, 0, 40, 9).isNull());
    EXPECT_TRUE(mImageEdits::Trimmed(Quadrants(40, 20), 5, 5, 4, 9).isNull());
}

TEST(ImageEdits, TurnsAnticlockwiseGrowsOrKeepsTheSize)
{
    const QImage src = Quadrants(40, 20);
    // A quarter turn anticlockwise brings the top-right corner (green) to the top left.
    const QImage quarter = mImageEdits::Rotated(src, 9000, false, false, Qt::white, false);
    EXPECT_EQ(quarter.size(), QSize(20, 40));
    EXPECT_EQ(At(quarter, 2, 2), QColor(Qt::green));
    EXPECT_EQ(At(quarter, 17, 37), QColor(Qt::blue));
    // Mirrored first: the top-left red goes right, so the top-left of the turned image is red.
    EXPECT_EQ(At(mImageEdits::Rotated(src, 9000, true, false, Qt::white, false), 2, 2), QColor(Qt::red));
    // Cut keeps 40 × 20 and fills the uncovered corners with the background.
    const QImage kept = mImageEdits::Rotated(src, 4500, false, false, Qt::black, true);
    EXPECT_EQ(kept.size(), QSize(40, 20));
    EXPECT_EQ(At(kept, 0, 0), QColor(Qt::black));
    const QImage grown = mImageEdits::Rotated(src, 4500, false, false, Qt::black, false);
    EXPECT_GT(grown.width(), 40);
    EXPECT_GT(grown.height(), 20);
}

TEST(ImageEdits, WatermarkStaysInItsRectangle)
{
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::gray);
    const QImage before = img;
    QFont font;
    font.setPixelSize(14);
    EXPECT_FALSE(mImageEdits::Watermark(img, QStringLiteral("見本"), font, 0, QRect(0, 0, 30, 30)));
    EXPECT_FALSE(mImageEdits::Watermark(img, QStringLiteral("見本"), font, 10, QRect(100, 0, 30, 30)));
    EXPECT_EQ(img, before);
    ASSERT_TRUE(mImageEdits::Watermark(img, QStringLiteral("見本"), font, -20, QRect(0, 0, 30, 30)));
    bool darker = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (x >= 30)
                ASSERT_EQ(img.pixel(x, y), before.pixel(x, y)) << x << ',' << y;
            else
                darker = darker || qGray(img.pixel(x, y)) < qGray(before.pixel(x, y));
        }
    }
    EXPECT_TRUE(darker);
}

TEST(ImageEdits, ExifIsAnApp1SegmentBeforeTheScan)
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QByteArray plain = JpegWriter::Encode(img, 90, 2, false);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_FALSE(JpegWriter::HasExif(plain));
    // An APP1 "Exif\0\0" segment right after the start marker.
    QByteArray app1("\xFF\xE1\x00\x10"
                    "Exif\x00\x00"
                    "MM\x00\x2A\x00\x00\x00\x08",
                    18);
    const QByteArray withExif = plain.left(2) + app1 + plain.mid(2);
    EXPECT_TRUE(JpegWriter::HasExif(withExif));
    // An XMP APP1 is not Exif; neither is a file that is no JPEG.
    QByteArray xmp = app1;
    xmp.replace(4, 4, "http");
    EXPECT_FALSE(JpegWriter::HasExif(plain.left(2) + xmp + plain.mid(2)));
    EXPECT_FALSE(JpegWriter::HasExif(QByteArray("GIF89a")));
    EXPECT_EQ(JpegWriter::SamplingFactors(withExif), (QList<int>{0x11, 0x11, 0x11}));
}

} // namespace

namespace {
// The three settings give their own sampling of the luminance; 4:1:1 is a true 4 × 1, not 4:2:0.
TEST(ImageEdits, EachSubsamplingSettingWritesItsSamplingFactors)
{
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QList<int> expected[] = {{0x41, 0x11, 0x11}, {0x21, 0x11, 0x11}, {0x11, 0x11, 0x11}};
    for (int samp = 0; samp < 3; ++samp)
        for (bool progressive : {false, true}) {
            const QByteArray jpeg = JpegWriter::Encode(img, 80, samp, progressive);
            EXPECT_EQ(JpegWriter::SamplingFactors(jpeg), expected[samp]) << samp << progressive;
            EXPECT_EQ(QImage::fromData(jpeg).size(), img.size());
        }
}
} // namespace
