/*
 * Reads a library of icons as a list of images and writes single images out as 16-colour icon
 * files, then checks both directions. The U8, U16 and U32 helpers pick fields out of the written
 * bytes at fixed offsets, while ReadBack lets Qt decode the same bytes independently, so a wrong
 * layout shows up either as a wrong field or as an unreadable image. SaveFile answers false on
 * success and true on failure, which is why the success tests expect false.
 */
#include "outside/cIconExtract.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The offset is not checked here, so a caller asserts the size of the array before it reads
// fields. The field need not be aligned: the one at 14 is read straight from the bytes.
quint32 U32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint8 U8(const QByteArray &b, int at)
{
    // The cast keeps bytes from 0x80 up positive where plain char is signed, so 0x99 compares as
    // 153.
    return quint8(b.at(at));
}

// The format is named because a buffer has no file name to tell it by. Bytes that can't be decoded
// give a null image, which then fails the callers' size checks.
QImage ReadBack(const QByteArray &bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader r(&buf, "ico");
    return r.read().convertToFormat(QImage::Format_ARGB32);
}

TEST(IconExtract, LibraryOfTheProgramFolder)
{
    cIconExtract lib;
    lib.SetLibraryName(TestSupport::SourcePath(QStringLiteral("resources/B_Icon/B_iclib.ico")));
    ASSERT_EQ(lib.Count(), 60);
    const QList<QImage> all = lib.Handles();
    ASSERT_EQ(all.size(), 60);
    for (const QImage &icon : all)
        EXPECT_EQ(icon.size(), QSize(32, 32));
    // Positions count from 0, so 60 is one past the last icon. Out of range gives a null image
    // rather than an error.
    EXPECT_TRUE(lib.Handle(60).isNull());
    EXPECT_TRUE(lib.Handle(-1).isNull());
    // Kinds differ from one another, and so do the numbers within a kind.
    EXPECT_NE(all.at(0), all.at(12));
    EXPECT_NE(all.at(0), all.at(1));

    cIconExtract missing;
    missing.SetLibraryName(TestSupport::AppDir() + QStringLiteral("B_Icon/B_iclib.ico"));
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_TRUE(missing.Handles().isEmpty());
    EXPECT_TRUE(missing.Handle(0).isNull());
}

TEST(IconExtract, ThirtyTwoPixelIconFileLayout)
{
    // Left half transparent, right half red.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            icon.setPixel(x, y, qRgb(0xFF, 0, 0));

    const QString path = TestSupport::AppDir() + QStringLiteral("k1.ico");
    TestSupport::WriteBytes(path, "an older file of that name");
    cIconExtract ex;
    EXPECT_FALSE(ex.SaveFile(icon, path));
    const QByteArray b = TestSupport::ReadBytes(path);
    // 766 is 6 + 16 bytes of headers, 40 of bitmap header, 64 of palette, 32 * 16 of colour rows
    // and 32 * 4 of mask rows. Stopping here on a wrong size keeps the reads below inside the
    // array.
    ASSERT_EQ(b.size(), 766);

    const QList<quint32> header = {U16(b, 0), U16(b, 2),  U16(b, 4),  U8(b, 6),   U8(b, 7),  U8(b, 8),
                                   U8(b, 9),  U16(b, 10), U16(b, 12), U32(b, 14), U32(b, 18)};
    EXPECT_EQ(header, QList<quint32>({0, 1, 1, 32, 32, 16, 0, 0, 0, 744, 22}));
    const QList<quint32> info = {U32(b, 22), U32(b, 26), U32(b, 30), U16(b, 34), U16(b, 36), U32(b, 38),
                                 U32(b, 42), U32(b, 46), U32(b, 50), U32(b, 54), U32(b, 58)};
    // The height is 64 because it counts the colour rows and the mask rows together, and 640 is
    // the size of both: 512 + 128.
    EXPECT_EQ(info, QList<quint32>({40, 32, 64, 1, 4, 0, 640, 0, 0, 0, 0}));
    EXPECT_EQ(b.mid(62, 64), TestSupport::Hex("00 00 00 00 00 00 80 00 00 80 00 00 00 80 80 00 80 00 00 00 80 00 80 00 "
                                              "80 80 00 00 C0 C0 C0 00 80 80 80 00 00 00 FF 00 00 FF 00 00 00 FF FF 00 "
                                              "FF 00 00 00 FF 00 FF 00 FF FF 00 00 FF FF FF 00"));
    // Each colour row: 8 bytes of black (transparent) then 8 of entry 9, bright red; each mask row: left half set.
    for (int row = 0; row < 32; ++row) {
        // Two pixels share a byte, so 16 pixels take 8 bytes, and 0x99 is entry 9 twice.
        EXPECT_EQ(b.mid(126 + row * 16, 16), QByteArray(8, '\0') + QByteArray(8, char(0x99))) << row;
        EXPECT_EQ(b.mid(638 + row * 4, 4), TestSupport::Hex("FF FF 00 00")) << row;
    }

    QImageReader reader(path);
    const QImage back = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(31, 31), qRgb(0xFF, 0, 0));
}

TEST(IconExtract, ColoursGoToTheNearestEntryAndOddSizesPadRows)
{
    struct Case
    {
        QRgb colour;
        int entry;
    };
    const Case cases[] = {
        {qRgb(0x80, 0, 0), 1},        {qRgb(0, 0x80, 0), 2},
        {qRgb(0x80, 0x80, 0), 3},     {qRgb(0, 0, 0x80), 4},
        {qRgb(0xC0, 0xC0, 0xC0), 7},  {qRgb(0x10, 0x10, 0x10), 0},
        {qRgb(0xFE, 0xFE, 0xFE), 15}, {qRgb(0x10, 0xF0, 0x10), 10},
        {qRgb(0x90, 0x90, 0x90), 8},  {qRgba(0xFF, 0xFF, 0xFF, 0x90), 8}, // half-transparent white drawn onto black
    };
    for (const Case &c : cases) {
        QImage icon(20, 20, QImage::Format_ARGB32);
        icon.fill(c.colour);
        const QByteArray b = cIconExtract::IconFileBytes(icon);
        // 20 pixels: colour rows of 12 bytes (10 rounded up), mask rows of 4 (3 rounded up).
        ASSERT_EQ(b.size(), 22 + 104 + (12 + 4) * 20);
        EXPECT_EQ(U32(b, 14), quint32((12 + 4) * 20 + 104));
        // Multiplying by 0x11 puts the entry into both halves of the byte: 8 gives 0x88 and 15
        // gives 0xFF. White at alpha 0x90 becomes grey 0x90 on black, which lies 0x10 from entry 8
        // (0x80) but 0x30 from entry 7 (0xC0).
        EXPECT_EQ(U8(b, 126), quint8(c.entry * 0x11)) << std::hex << c.colour;
        EXPECT_EQ(U8(b, 126 + 10), 0) << "padding";
        EXPECT_EQ(ReadBack(b).size(), QSize(20, 20));
    }
}

TEST(IconExtract, LibraryIconsSurviveTheSixteenColours)
{
    cIconExtract lib;
    lib.SetLibraryName(TestSupport::SourcePath(QStringLiteral("resources/B_Icon/B_iclib.ico")));
    for (const int i : {0, 12, 59}) {
        const QImage icon = lib.Handle(i).convertToFormat(QImage::Format_ARGB32);
        const QString path = TestSupport::AppDir() + QStringLiteral("i%1.ico").arg(i);
        ASSERT_FALSE(lib.SaveFile(icon, path));
        const QImage back = ReadBack(TestSupport::ReadBytes(path));
        ASSERT_EQ(back.size(), QSize(32, 32));
        // The comparison includes alpha, so the mask has to come back right as well as the
        // colours.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(back.pixel(x, y), icon.pixel(x, y)) << i << " at " << x << "," << y;
    }
}

TEST(IconExtract, FailuresAreShownAndAnsweredTrue)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    cIconExtract ex;
    TestSupport::Script().Expect(QStringLiteral("76\nパスが見つかりません。"), Mb::OK);
    EXPECT_TRUE(ex.SaveFile(icon, TestSupport::AppDir() + QStringLiteral("ない/k1.ico")));
    TestSupport::Script().Expect(QStringLiteral("5\n"), Mb::OK);
    EXPECT_TRUE(ex.SaveFile(QImage(), TestSupport::AppDir() + QStringLiteral("k1.ico")));
    // A null image must be refused before the file is created, so no empty file is left.
    EXPECT_FALSE(QFileInfo::exists(TestSupport::AppDir() + QStringLiteral("k1.ico")));
    ASSERT_EQ(TestSupport::Script().History().size(), 2);
    EXPECT_EQ(TestSupport::Script().History().at(0).style, int(Mb::Exclamation));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

} // namespace
