// The imaging-kit wrapper: conversions to JPEG, file properties and fitted drawing; no image outlives a call.
#include "core/AppContext.h"
#include "core/TvError.h"
#include "paint/JpegWriter.h"
#include "paint/cImageKit.h"
#include "paint/mImageHeader.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

using TestSupport::S;

namespace {

class ImageKit : public ::testing::Test
{
protected:
    cImageKit kit;
    QString Write(const char *name, QSize size, Qt::GlobalColor colour, const char *format)
    {
        QImage img(size, QImage::Format_RGB888);
        img.fill(colour);
        const QString path = gAppPath + S(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QImageWriter(path, format).write(img));
        return path;
    }
};

TEST_F(ImageKit, FitSizeKeepsProportionsWithinTheDestination)
{
    EXPECT_EQ(cImageKit::FitSize(300, 400, 150, 120, true), QSize(90, 120));
    EXPECT_EQ(cImageKit::FitSize(400, 300, 150, 120, true), QSize(150, 112));
    EXPECT_EQ(cImageKit::FitSize(40, 30, 160, 160, true), QSize(160, 120));
    EXPECT_EQ(cImageKit::FitSize(300, 400, 150, 120, false), QSize(150, 120));
    EXPECT_EQ(TestSupport::ErrorOf([] { cImageKit::FitSize(0, 400, 150, 120, true); }), 11);
}

TEST_F(ImageKit, FilesBecomeJpegs)
{
    const QString png = Write("sub/plan.png", {120, 80}, Qt::blue, "PNG");
    const QString out = gAppPath + S("out.jpg");
    EXPECT_EQ(kit.ConvertFromFile(out, png), png);
    EXPECT_EQ(QImageReader(out).size(), QSize(120, 80));
    EXPECT_EQ(JpegWriter::SamplingFactors(TestSupport::ReadBytes(out)), (QList<int>{0x11, 0x11, 0x11}));
    EXPECT_EQ(kit.InitPath(), gAppPath + S("sub/"));
    EXPECT_EQ(kit.Images().Count(), 0);

    // A JPEG is copied as it is.
    const QString jpeg = Write("photo.jpg", {50, 40}, Qt::red, "JPEG");
    EXPECT_EQ(kit.ConvertFromFile(gAppPath + S("copy.jpg"), jpeg), jpeg);
    EXPECT_EQ(TestSupport::ReadBytes(gAppPath + S("copy.jpg")), TestSupport::ReadBytes(jpeg));

    // No source: the file chooser asks, starting in the remembered folder; a cancel answers "".
    TestSupport::Script().ExpectText(S("ファイルを開く"), png);
    EXPECT_EQ(kit.ConvertFromFile(out, QString()), png);
    TestSupport::Script().ExpectText(S("ファイルを開く"), S("<cancel>"));
    EXPECT_EQ(kit.ConvertFromFile(out, QString()), QString());

    // A damaged PCX header, like an FPX file, which no reader takes: the read error.
    TestSupport::WriteBytes(gAppPath + S("old.pcx"), QByteArray("\x0a\x05\x01\x08", 4) + QByteArray(124, '\0'));
    TestSupport::WriteBytes(gAppPath + S("scan.fpx"), QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    kit.SetDispErr(true);
    for (const char *name : {"old.pcx", "scan.fpx"}) {
        TestSupport::Script().Expect(S("画像の読み取りに失敗しました"), Mb::OK);
        EXPECT_EQ(kit.ConvertFromFile(out, gAppPath + S(name)), QString()) << name;
        // Shown with the stop icon, as every failure of the kit is.
        EXPECT_EQ(TestSupport::Script().History().last().style & 0x70, int(Mb::Critical)) << name;
    }
    EXPECT_EQ(kit.Images().Count(), 0);

    // A JPEG whose header says 60000 x 60000, as the photo slots refuse it: nothing copied in.
    QByteArray huge = TestSupport::ReadBytes(jpeg);
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    for (int at : {5, 7}) {
        huge[sof + at] = char(0xEA);
        huge[sof + at + 1] = char(0x60);
    }
    TestSupport::WriteBytes(gAppPath + S("huge.jpg"), huge);
    ASSERT_EQ(QImageReader(gAppPath + S("huge.jpg")).size(), QSize(60000, 60000));
    QFile::remove(gAppPath + S("copy.jpg"));
    TestSupport::Script().Expect(S("4096ピクセル"), Mb::OK);
    EXPECT_EQ(kit.ConvertFromFile(gAppPath + S("copy.jpg"), gAppPath + S("huge.jpg")), QString());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"));
    EXPECT_FALSE(QFileInfo::exists(gAppPath + S("copy.jpg")));
}

// A file of two or more pages asks the picker, which is told the file; its page is converted, a cancel converts
// nothing. A file of one page never asks.
TEST_F(ImageKit, APageOfAMultiPageFileIsChosenAndACancelConvertsNothing)
{
    const QString pages = TestSupport::MultiPageTiff(S("pages.tif"), {{10, 20}, {30, 40}, {50, 60}});
    ASSERT_FALSE(pages.isEmpty());
    QStringList asked;
    int answer = 1;
    kit.SetPagePicker([&](const QString &file) {
        asked << file;
        return answer;
    });
    const QString out = gAppPath + S("out.jpg");
    EXPECT_EQ(kit.ConvertFromFile(out, pages), pages);
    EXPECT_EQ(asked, QStringList{pages});
    EXPECT_EQ(QImageReader(out).size(), QSize(30, 40));
    QFile::remove(out);
    answer = -1;
    EXPECT_EQ(kit.ConvertFromFile(out, pages), QString());
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(kit.ConvertFromFile(out, TestSupport::MultiPageTiff(S("one.tif"), {{8, 9}})), gAppPath + S("one.tif"));
    EXPECT_EQ(QImageReader(out).size(), QSize(8, 9));
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(ImageKit, PcxPicturesAreReadWhereQtHasNoReader)
{
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    picture.setPixel(4, 2, qRgb(10, 220, 250));
    const QString pcx = TestSupport::PcxFile(S("scan.pcx"), picture);
    qint32 w = 0, h = 0, bits = 0;
    EXPECT_EQ(kit.GetPropFromFile(pcx, w, h, bits), 0);
    EXPECT_EQ(QSize(w, h), QSize(5, 3));
    EXPECT_EQ(bits, 24);

    const QString out = gAppPath + S("scan.jpg");
    EXPECT_EQ(kit.ConvertFromFile(out, pcx), pcx);
    const QImage jpeg(out);
    ASSERT_EQ(jpeg.size(), QSize(5, 3));
    EXPECT_LT(qAbs(jpeg.pixelColor(0, 0).red() - 200), 24);
    EXPECT_LT(qAbs(jpeg.pixelColor(0, 0).blue() - 40), 24);

    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        EXPECT_EQ(kit.OpenFromFile(pcx, p, 5, 3, 2, 2), 0);
    }
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(200, 30, 40));
    EXPECT_EQ(canvas.pixelColor(6, 4), QColor(10, 220, 250));
    EXPECT_EQ(kit.Images().Count(), 0);
}

TEST_F(ImageKit, PropertiesAndFittedDrawing)
{
    const QString tall = Write("tall.png", {300, 400}, Qt::red, "PNG");
    qint32 w = 0, h = 0, bits = 0;
    EXPECT_EQ(kit.GetPropFromFile(tall, w, h, bits), 0);
    EXPECT_EQ(QSize(w, h), QSize(300, 400));
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(kit.GetPropFromFile(gAppPath + S("none.png"), w, h, bits), -1);

    QImage canvas(200, 200, QImage::Format_RGB888);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        EXPECT_EQ(kit.StrechFromFile(tall, p, 150, 120, 10, 10, true), 0);
    }
    EXPECT_EQ(canvas.pixelColor(10 + 89, 10 + 119), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(10 + 90, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(10, 10 + 120), QColor(Qt::white));
    EXPECT_EQ(kit.Images().Count(), 0);

    // A window's contents to a JPEG.
    const QString shot = gAppPath + S("shot.jpg");
    EXPECT_EQ(kit.ConvertFromhDC(canvas, 100, 50, shot), shot);
    EXPECT_EQ(QImageReader(shot).size(), QSize(100, 50));
}

} // namespace

// The floor-plan program's bitmap becomes the slot's JPEG and goes; when no JPEG could be made of it, it stays, and
// the failure is raised for the window to report.
TEST_F(ImageKit, PlanBitmapGoesOnlyOnceItsJpegStands)
{
    const QString image = gAppPath + S("B_Jpeg/1/k12p1.jpg");
    Write("B_Jpeg/1/k12p1.BMP", {60, 40}, Qt::green, "BMP");
    cImageKit::ConvertPlanBitmap(image);
    EXPECT_EQ(QImageReader(image).size(), QSize(60, 40));
    EXPECT_FALSE(QFileInfo::exists(gAppPath + S("B_Jpeg/1/k12p1.BMP")));

    struct Case
    {
        const char *what;
        bool damaged; // else the JPEG cannot be written (a folder stands at its path)
    };
    for (const Case &c : {Case{"unreadable bitmap", true}, Case{"JPEG not written", false}}) {
        SCOPED_TRACE(c.what);
        const QString target = gAppPath + S("B_Jpeg/2/k12p2.jpg");
        const QString bmp = gAppPath + S("B_Jpeg/2/k12p2.BMP");
        QDir(target).removeRecursively();
        QFile::remove(target);
        if (c.damaged) {
            TestSupport::WriteBytes(bmp, QByteArray("BM") + QByteArray(60, '\x7f'));
        } else {
            Write("B_Jpeg/2/k12p2.BMP", {60, 40}, Qt::green, "BMP");
            ASSERT_TRUE(QDir().mkpath(target));
        }
        const QByteArray before = TestSupport::ReadBytes(bmp);
        EXPECT_THROW(cImageKit::ConvertPlanBitmap(target), TvError);
        EXPECT_EQ(TestSupport::ReadBytes(bmp), before);
    }
}

// The size a header states, read without a decode: as the writers wrote it, for any page of a TIFF, and 0 or less
// as stated.
TEST(ImageHeader, StatedSizesOfEachFormat)
{
    const struct
    {
        const char *format;
        QSize size;
    } written[] = {{"BMP", {7, 5}}, {"PNG", {7, 5}}, {"JPEG", {7, 5}}, {"TIFF", {7, 5}}};
    for (const auto &c : written) {
        const QString file =
            TestSupport::PictureFile(S("pic.") + QString::fromLatin1(c.format).toLower(), c.size, Qt::red, c.format);
        ASSERT_FALSE(file.isEmpty()) << c.format;
        EXPECT_EQ(mImageHeader::StatedSize(file), c.size) << c.format;
        EXPECT_EQ(mImageHeader::StatedSize(file, 1), std::nullopt) << c.format;
    }
    EXPECT_EQ(mImageHeader::StatedSize(TestSupport::PcxFile(S("pic.pcx"), QImage(9, 4, QImage::Format_RGB32))),
              QSize(9, 4));
    const QString pages = TestSupport::MultiPageTiff(S("pages.tif"), {{10, 20}, {30, 40}, {50, 60}});
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(mImageHeader::StatedSize(pages, 0), QSize(10, 20));
    EXPECT_EQ(mImageHeader::StatedSize(pages, 2), QSize(50, 60));
    EXPECT_EQ(mImageHeader::StatedSize(pages, 3), std::nullopt);
    // Qt writes no GIF: its header is made by hand.
    EXPECT_EQ(mImageHeader::StatedSize(TestSupport::StatedSizeFile(S("pic.gif"), "GIF", {7, 5})), QSize(7, 5));
    // A bitmap stored from the top down states a negative height: its size is the same.
    EXPECT_EQ(mImageHeader::StatedSize(TestSupport::StatedSizeFile(S("down.bmp"), "BMP", {6, -3})), QSize(6, 3));
    EXPECT_EQ(mImageHeader::StatedSize(TestSupport::StatedSizeFile(S("none.bmp"), "BMP", {0, 3})), QSize(0, 3));
    EXPECT_EQ(mImageHeader::StatedSize(TestSupport::StatedSizeFile(S("none.tif"), "TIFF", {4, 0})), QSize(4, 0));
    TestSupport::WriteBytes(gAppPath + S("note.txt"), "not a picture at all");
    EXPECT_EQ(mImageHeader::StatedSize(gAppPath + S("note.txt")), std::nullopt);
    EXPECT_EQ(mImageHeader::StatedSize(gAppPath + S("missing.png")), std::nullopt);
}
