// The drawing editor's window-free rules: placeholders, stacking order, handles and drags, the area check, the
// status texts, the text cascade, the stored-file comparison, default bands and band images, the canvas painting.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "drawings/cDrawEditCanvas.h"
#include "drawings/mDrawEdit.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
using TestSupport::S;

// Tests the editor rules in mDrawEdit and the painting of cDrawEditCanvas without opening a
// window. The image() helper adds a picture item with a given place and stacking order, a source
// size equal to its drawn size and a cleared Action, so later marks stand out. Geometry is kept in
// drawing units and passed along with the units per pixel, 15 throughout. Tests that touch files
// work under the test's program folder, and gAppPath must point there before any path is derived
// from it.
cDrawObject::ItemPtr image(cDrawObject &doc, const QString &key, qint32 order, float l, float t, float w, float h)
{
    cDrawObject::ItemPtr i = doc.Add(key, S("写真") + key);
    i->SetObjectType(0);
    i->SetPath(QStringLiteral("/x.jpg"));
    i->SetOrder(order);
    i->SetAction(0);
    i->SetdstLeft(l);
    i->SetdstTop(t);
    i->SetdstWidth(w);
    i->SetdstHeight(h);
    i->SetsrcWidth(w);
    i->SetsrcHeight(h);
    return i;
}

TEST(DrawEdit, PlaceholdersShowTheFirmsData)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("B_SysCfg1.ini");
    IniFile::WriteString(file, QStringLiteral("Printer"), QStringLiteral("Tel"), QStringLiteral("03-1111-2222"));
    IniFile::WriteString(file, QStringLiteral("Printer"), QStringLiteral("URL"), QStringLiteral("https://a.jp"));
    IniFile::WriteString(file, QStringLiteral("Printer"), QStringLiteral("Company"), S("山田不動産"));
    IniFile::WriteString(file, QStringLiteral("Printer"), QStringLiteral("Fax"), QStringLiteral("***"));
    const mDrawEdit::CompanyItems items = mDrawEdit::LoadCompanyItems(file);
    // The list has its ten entries in a fixed order whatever the file holds; four keys were
    // written here.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0].key, QStringLiteral("License"));
    EXPECT_EQ(items[9].key, QStringLiteral("Fax"));
    // The mode changes how the label is spaced: URL gets two blanks before the colon in mode 2 and
    // one in modes 1 and 4. Blanks around the key drop the label and leave the bare value. A known
    // key with no value, or with ***, shows nothing, while a text that is no key is shown as
    // typed.
    const struct
    {
        const char *text;
        int mode;
        const char *shown;
    } cases[] = {
        {"Tel", 1, "TEL : 03-1111-2222"},
        {"tel", 0, "TEL : 03-1111-2222"},
        {" Tel ", 1, "03-1111-2222"},
        {"URL", 2, "URL  : https://a.jp"},
        {"URL", 1, "URL : https://a.jp"},
        {"URL", 4, "URL : https://a.jp"},
        {"Company", 1, "山田不動産"},
        {"Member2", 1, ""},
        {"Fax", 1, ""},
        {"お問い合わせ", 1, "お問い合わせ"},
        {"", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mDrawEdit::ReplaceCompanyText(items, S(c.text), c.mode), S(c.shown)) << c.text << " " << c.mode;
}

TEST(DrawEdit, MovingToTopAndBottomExchangesOrdersRowByRow)
{
    cDrawObject doc;
    image(doc, QStringLiteral("1"), 1, 0, 0, 10, 10);
    image(doc, QStringLiteral("2"), 2, 0, 0, 10, 10);
    image(doc, QStringLiteral("3"), 3, 0, 0, 10, 10);
    // This one list serves all four moves below without being rebuilt.
    QList<mDrawEdit::ItemRow> rows = mDrawEdit::ItemRows(doc);
    // Item 3 trades orders with its neighbours one at a time: first with 2, giving 1, 3, 2, then
    // with 1, giving 3, 1, 2. The others keep their relative order.
    mDrawEdit::MosttopItemOrder(doc, rows, QStringLiteral("3"));
    QStringList keys;
    // Masks out the one bit under test. It is set on all three items, since the two that were
    // passed also got a new order.
    for (const auto &i : doc.Items())
        keys << QStringLiteral("%1:%2:%3").arg(i->Key()).arg(i->Order()).arg(i->Action() & 2);
    EXPECT_EQ(keys, QStringList({QStringLiteral("3:1:2"), QStringLiteral("1:2:2"), QStringLiteral("2:3:2")}));
    // Already there: nothing moves.
    mDrawEdit::MosttopItemOrder(doc, rows, QStringLiteral("3"));
    mDrawEdit::MostbottomItemOrder(doc, rows, QStringLiteral("2"));
    EXPECT_EQ(doc.Item(1)->Key(), QStringLiteral("3"));
    EXPECT_EQ(doc.Item(3)->Key(), QStringLiteral("2"));
    // The way back is again two exchanges, with 1 and then with 2, and restores the first order.
    mDrawEdit::MostbottomItemOrder(doc, rows, QStringLiteral("3"));
    keys.clear();
    for (const auto &i : doc.Items())
        keys << i->Key() + QString::number(i->Order());
    EXPECT_EQ(keys, QStringList({QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")}));
}

TEST(DrawEdit, HandlesAndDrags)
{
    const int u = 15;
    cDrawObject doc;
    // In pixels: left and top 100, width 200, height 100.
    cDrawItem &i = *image(doc, QStringLiteral("1"), 1, 1500, 1500, 3000, 1500);
    // The index tells which edges a drag moves: 0 is the top left corner, 1 the top, 3 the left
    // side, 4 the right side and 7 the bottom right corner. HitHandle answers -1 when no handle is
    // hit.
    const QList<mDrawEdit::HandleRect> h = mDrawEdit::Handles(i, u);
    ASSERT_EQ(h.size(), 8);
    const float m = 5 * u;
    // A corner reaches 8 pixels from its point; the sides lie between the corners.
    EXPECT_EQ(mDrawEdit::HitHandle(h, 1500 - 8 * u, 1500 - 8 * u, m), 0);
    EXPECT_EQ(mDrawEdit::HitHandle(h, 1500 - 9 * u, 1500, m), -1);
    EXPECT_EQ(mDrawEdit::HitHandle(h, 2200, 1500, m), 1);
    EXPECT_EQ(mDrawEdit::HitHandle(h, 1500, 2000, m), 3);
    EXPECT_EQ(mDrawEdit::HitHandle(h, 4500, 3000, m), 7);
    // The centre of the image belongs to no handle.
    EXPECT_EQ(mDrawEdit::HitHandle(h, 3000, 2250, m), -1);

    // Middle left dragged past the right edge: from the old right edge to the release point.
    cDrawItem a = i;
    // The right edge stays at 1500 + 3000 = 4500 while the left goes to 6000, so the width is
    // -1500 for now. ResizeItem leaves the sign alone; NormalizeItem turns the rectangle round.
    mDrawEdit::ResizeItem(a, 3, 6000, 2000);
    EXPECT_LT(a.dstWidth(), 0);
    mDrawEdit::NormalizeItem(a, false);
    EXPECT_FLOAT_EQ(a.dstLeft(), 4500);
    EXPECT_FLOAT_EQ(a.dstWidth(), 1500);
    // Middle right dragged left of the canvas: left 0, width the old left less the point.
    cDrawItem b = i;
    // The width becomes -300 - 1500 = -1800. Turned round, the item would start at -300; the left
    // is raised to 0 and the width keeps its full 1800.
    mDrawEdit::ResizeItem(b, 4, -300, 2000);
    mDrawEdit::NormalizeItem(b, false);
    EXPECT_FLOAT_EQ(b.dstLeft(), 0);
    EXPECT_FLOAT_EQ(b.dstWidth(), 1800);
    // Keep-aspect: the shorter side governs; no proportions without a source size.
    cDrawItem c;
    c.SetsrcWidth(200);
    c.SetsrcHeight(200);
    c.SetdstWidth(400);
    c.SetdstHeight(100);
    // The source is square and the target 400 x 100, so the height of 100 sets the width to 100 as
    // well.
    mDrawEdit::NormalizeItem(c, true);
    EXPECT_FLOAT_EQ(c.dstWidth(), 100);
    // With a source height of 0 there is no ratio to work out, so the width must stay as set.
    c.SetsrcHeight(0);
    c.SetdstWidth(400);
    mDrawEdit::NormalizeItem(c, true);
    EXPECT_FLOAT_EQ(c.dstWidth(), 400);
    // Moves stop at the right edge and at 0.
    cDrawItem d = i;
    // The item is 3000 wide in an area of 6000, so its left can be 3000 at most.
    mDrawEdit::MoveItem(d, 9000, 1500, 0, 0, 6000, 6000);
    EXPECT_FLOAT_EQ(d.dstLeft(), 3000);
    mDrawEdit::MoveItem(d, -500, -20, 0, 0, 6000, 6000);
    EXPECT_FLOAT_EQ(d.dstLeft(), 0);
    EXPECT_FLOAT_EQ(d.dstTop(), 0);
}

TEST(DrawEdit, OutsideTheAreaByLessThanFivePixels)
{
    const int u = 15;
    const float w = 6000, h = 3000;
    // An item is outside when less than 5 pixels, here 75 units, of it reach into the area on some
    // side. Exactly 75 still counts as inside, as the second case shows. The last row is an item
    // that fills the area.
    const struct
    {
        float l, t, width, height;
        bool outside;
    } cases[] = {
        {100, -100, 500, 160, true},       // top -100, bottom 4 pixels inside
        {100, -100, 500, 175, false},      // bottom 5 pixels inside
        {w - 2 * u, 100, 500, 100, true},  // 2 pixels inside the right edge
        {w - 6 * u, 100, 500, 100, false}, // 6 pixels inside
        {100, h, 100, 100, true},          {-600, 100, 500, 100, true}, {0, 0, w, h, false},
    };
    for (const auto &c : cases) {
        cDrawItem i;
        i.SetdstLeft(c.l);
        i.SetdstTop(c.t);
        i.SetdstWidth(c.width);
        i.SetdstHeight(c.height);
        EXPECT_EQ(mDrawEdit::IsOutside(i, w, h, u), c.outside) << c.l << "," << c.t;
    }
}

TEST(DrawEdit, StatusTextsInPixelsAndMillimetres)
{
    cDrawItem i;
    i.SetdstLeft(567);
    i.SetdstTop(283.5);
    i.SetdstWidth(1134);
    i.SetdstHeight(2835);
    // Pixels are cut off, not rounded: 567 / 15 = 37.8 shows as 37 and 283.5 / 15 = 18.9 as 18.
    // Millimetres come from 56.7 units each, so 567 is 10mm.
    EXPECT_EQ(mDrawEdit::PointText(i, 15), QStringLiteral(" 37 , 18 ( 10mm , 5mm )"));
    EXPECT_EQ(mDrawEdit::RectText(i, 15), QStringLiteral(" 75 x 189 ( 20mm , 50mm )"));
    // 697.41 / 56.7 = 12.3, so a fraction is shown when there is one, while whole millimetres
    // appear without a decimal.
    i.SetdstLeft(697.41f);
    EXPECT_EQ(mDrawEdit::PointText(i, 15), QStringLiteral(" 46 , 18 ( 12.3mm , 5mm )"));
}

TEST(DrawEdit, TextsCascadeOnTenPixelDiagonals)
{
    cDrawObject doc;
    // Starting from -1 shows that the function really sets both values, even when the answer is 0,
    // 0.
    float l = -1, t = -1;
    mDrawEdit::FindFreeTextLocation(doc, 300, 200, 6000, 6000, 15, l, t);
    EXPECT_EQ(QPointF(l, t), QPointF(0, 0));
    image(doc, QStringLiteral("1"), 1, 0, 0, 10, 10);
    // The first spot is taken, so the next one is 10 pixels on in both directions: 10 * 15 = 150.
    // The item in the way is an image, so images block a spot for texts too.
    mDrawEdit::FindFreeTextLocation(doc, 300, 200, 6000, 6000, 15, l, t);
    EXPECT_EQ(QPointF(l, t), QPointF(150, 150));
    image(doc, QStringLiteral("2"), 2, 150, 150, 10, 10);
    mDrawEdit::FindFreeTextLocation(doc, 300, 200, 6000, 6000, 15, l, t);
    EXPECT_EQ(QPointF(l, t), QPointF(300, 300));
    // No room below: a new diagonal one step to the right.
    mDrawEdit::FindFreeTextLocation(doc, 300, 200, 6000, 780, 15, l, t);
    EXPECT_EQ(QPointF(l, t), QPointF(150, 0));
}

// Sets up a program folder with the directories for bands, icons and band pictures. The helpers
// fill it: jpeg() stores a small real picture and returns its full path, and band() writes a
// drawing that refers to one such picture.
struct DrawEditFiles : ::testing::Test
{
    QString app;
    void SetUp() override
    {
        app = TestSupport::AppDir();
        gAppPath = app;
        QDir().mkpath(app + QStringLiteral("B_Draw"));
        QDir().mkpath(app + QStringLiteral("B_Icon"));
        QDir().mkpath(app + QStringLiteral("B_Jpeg/Drw"));
        // The default band refers to this logo, and reading with the drop flag discards images
        // whose file is missing. Without it the band would come back one item short.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(app + QStringLiteral("B_Icon/Logo.bmp"));
    }
    QString jpeg(const QString &name) const
    {
        const QString path = app + QStringLiteral("B_Jpeg/Drw/") + name;
        QImage(4, 4, QImage::Format_RGB32).save(path, "JPEG");
        return path;
    }
    // Writes the file as the program stores it, in code page 932 with CRLF and a relative path
    // with backslashes. The name may start with ../ to put the band outside B_Draw.
    void band(const QString &file, const QString &imageFile)
    {
        TestSupport::WriteBytes(app + QStringLiteral("B_Draw/") + file,
                                Cp932::Encode(S("[Global]\r\nOption=0\r\nCount=1\r\n[Object-1]\r\nObjectType=0\r\n"
                                                "File=B_Jpeg\\Drw\\") +
                                              imageFile + S("\r\nName=画像1\r\nNumber=1\r\n")));
    }
};

TEST_F(DrawEditFiles, DefaultBandOfEachModeReadsBackAsElevenFixedItems)
{
    const QString file = mDrawEdit::WorkBandFile();
    mDrawEdit::WriteDefaultBand(file, 1, S("ＭＳ 明朝"));
    cDrawObject doc;
    doc.SetFileName(file);
    doc.ReadDrawFile(true);
    ASSERT_EQ(doc.Count(), 11);
    const cDrawItem &logo = *doc.Item(1);
    EXPECT_EQ(logo.ObjectType(), 0);
    EXPECT_EQ(logo.Name(), S("ロゴ"));
    EXPECT_FLOAT_EQ(logo.dstTop(), 228.45f);
    EXPECT_FLOAT_EQ(logo.dstWidth(), 2010);
    const cDrawItem &company = *doc.Item(8);
    EXPECT_EQ(company.Text(), QStringLiteral("Company"));
    EXPECT_EQ(company.Size(), 26);
    EXPECT_EQ(company.Path(), S("ＭＳ 明朝"));
    EXPECT_TRUE(company.Flags());
    EXPECT_EQ(company.Color(), 1);
    EXPECT_EQ(IniFile::ReadString(file, QStringLiteral("Object-1"), QStringLiteral("File"), {}),
              QStringLiteral("B_Icon\\Logo.bmp"));
    // The key is absent, so the fallback passed in comes back.
    EXPECT_EQ(IniFile::ReadString(file, QStringLiteral("Object-2"), QStringLiteral("Width"), QStringLiteral("none")),
              QStringLiteral("none"));
    // An empty font name is accepted. Every pass overwrites the same file, so the check after the
    // loop sees the band of mode 4.
    for (int mode = 2; mode <= 4; ++mode) {
        mDrawEdit::WriteDefaultBand(file, mode, {});
        EXPECT_EQ(IniFile::ReadString(file, QStringLiteral("Global"), QStringLiteral("Count"), {}),
                  QStringLiteral("11"));
    }
    EXPECT_EQ(IniFile::ReadString(file, QStringLiteral("Object-8"), QStringLiteral("Top"), {}), QStringLiteral("1130"));
}

TEST_F(DrawEditFiles, BandImagesGetFreeNamesAndOnlyUnusedInsertedOnesGo)
{
    jpeg(QStringLiteral("shop.jpg"));
    // SHOP collides with shop.jpg although the letter case differs, so a number is added. The
    // ending becomes .jpg even for a .png source.
    EXPECT_EQ(mDrawEdit::FreeBandImageName(app + QStringLiteral("B_Jpeg/Drw"), QStringLiteral("/p/SHOP.png")),
              QStringLiteral("SHOP-2.jpg"));
    EXPECT_EQ(mDrawEdit::FreeBandImageName(app + QStringLiteral("B_Jpeg/Drw"), QStringLiteral("/p/sign.png")),
              QStringLiteral("sign.jpg"));
    const QString used = jpeg(QStringLiteral("Used.jpg"));
    const QString unused = jpeg(QStringLiteral("unused.jpg"));
    const QString kept = jpeg(QStringLiteral("kept.jpg"));
    // No band file at all: nothing is deleted.
    EXPECT_TRUE(mDrawEdit::UnusedBandImages({used, unused}, app + QStringLiteral("B_Draw"), {}).isEmpty());
    band(QStringLiteral("DrawCompany.dcf"), QStringLiteral("used.JPG"));
    const QString other = app + QStringLiteral("elsewhere.dcf");
    band(QStringLiteral("../elsewhere.dcf"), QStringLiteral("kept.jpg"));
    // Used.jpg is found through the spelling used.JPG, and kept.jpg through the band passed in
    // addition to the folder. That leaves the one picture no band mentions.
    EXPECT_EQ(mDrawEdit::UnusedBandImages({used, unused, kept}, app + QStringLiteral("B_Draw"), {other}),
              QStringList({unused}));
}

TEST(DrawEdit, StoredFileComparison)
{
    gAppPath = TestSupport::AppDir();
    const QString file = gAppPath + QStringLiteral("k1p3.txt");
    cDrawObject doc;
    cDrawItem &i = *image(doc, QStringLiteral("1"), 1, 283.5f, 283.5f, 900, 600);
    // A new drawing with only the image placed at the opening, untouched.
    EXPECT_FALSE(mDrawEdit::IsModified(doc, 0, file));
    i.SetdstLeft(284.5f);
    EXPECT_TRUE(mDrawEdit::IsModified(doc, 0, file));
    // Stored and read back: the same; a text's colour alone makes a change.
    cDrawItem &t = *doc.Add(QStringLiteral("2"), QStringLiteral("Text2"));
    t.SetObjectType(1);
    t.SetPath(S("ＭＳ Ｐゴシック"));
    t.SetText(QStringLiteral("a\r\nb"));
    i.SetPath(QString());
    // The reference i does not keep the item alive, so it must not be used after this.
    doc.Remove(QStringLiteral("1"));
    doc.SetFileName(file);
    doc.WriteDrawFile();
    EXPECT_FALSE(mDrawEdit::IsModified(doc, 0, file));
    t.SetColor(255);
    EXPECT_TRUE(mDrawEdit::IsModified(doc, 0, file));
}

TEST(DrawEdit, CanvasPaintsGridDotsAndKeepsImagesAtTheirOwnSize)
{
    gAppPath = TestSupport::AppDir();
    cDrawEditCanvas canvas;
    canvas.SetPixelUnit(15);
    // At 15 units per pixel this makes a bitmap of 100 x 50.
    canvas.SetSize(1500, 750);
    canvas.SetGrid(true, QStringLiteral("10"));
    // A new QImage has undefined pixels, so the white found between the dots must come from Paint
    // itself.
    QImage out(canvas.PixelSize(), QImage::Format_RGB32);
    cDrawObject doc;
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&out);
        canvas.Paint(p, doc);
    }
    EXPECT_EQ(out.size(), QSize(100, 50));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(10, 40), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(5, 5), qRgb(255, 255, 255));
    // A spacing of 0 draws no dots even with the grid switched on.
    canvas.SetGrid(true, QStringLiteral("0"));
    {
        QPainter p(&out);
        canvas.Paint(p, doc);
    }
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));

    const QString file = gAppPath + QStringLiteral("big.png");
    QImage big(300, 150, QImage::Format_RGB32);
    big.fill(Qt::green);
    big.save(file);
    // Drawn size 300 x 150 pixels, three times the canvas in each direction. The picture must not
    // be scaled down to fit.
    cDrawItem &i = *image(doc, QStringLiteral("1"), 1, 0, 0, 300 * 15, 150 * 15);
    i.SetPath(file);
    canvas.CreatePicture(i);
    ASSERT_NE(canvas.Picture(i), nullptr);
    EXPECT_EQ(canvas.Picture(i)->size(), QSize(300, 150));
    i.SetPath(gAppPath + QStringLiteral("missing.png"));
    // A second call for the same item adds no entry, even though the file is missing now.
    canvas.CreatePicture(i);
    EXPECT_EQ(canvas.PictureCount(), 1);
    canvas.DeletePicture(i);
    EXPECT_EQ(canvas.PictureCount(), 0);
}
} // namespace
