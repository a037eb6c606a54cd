// The drawing viewer's sheet without its window: the opening's reads, the renderer's settings, the print pattern,
// the placing of the drawing's images and texts, and the unseen exports.
#include "DrawKit.h"
#include "DrawViewKit.h"
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "data/mShellTv.h"
#include "drawings/cDrawDocBase.h"
#include "drawings/cDrawViewSheet.h"
#include "drawings/mDrawPatterns.h"
#include "paint/mWin32ApiPaint.h"
#include "print/cPageRenderer.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
using DrawKit::kMm;
using TestSupport::S;

// Opens cDrawViewSheet against a real database, ini files and picture files in the test program
// folder, then checks what it left in the properties, on the page or on disk. Each test first
// stores its rows and files; draw() then runs one whole opening, while the export tests call
// ConvJPEG or SaveDoc with no opening before them. Page items come back by kind and are recognised
// by position or size, mostly measured from the frame polygon. A second opening on the same sheet
// goes through Unload, after which the tests set Props.symbol again. The JPEG write hook is static
// state shared by all sheets, so it is cleared after each test.
struct DrawView : DrawViewKit::Fixture
{
    // As a member of the derived fixture it is destroyed before the base's db, so the sheet does
    // not outlive the database object the test opened.
    cDrawViewSheet sheet;

    void SetUp() override
    {
        // The base has to run first: it fills app, and SetProps builds the three ini paths from
        // it.
        DrawViewKit::Fixture::SetUp();
        SetProps(sheet.Props);
    }
    // Runs even when a test stops at a failed ASSERT, so a hook that makes writes fail cannot
    // reach the next test.
    void TearDown() override { cDrawViewSheet::SetJpegWriteHook({}); }

    void noImage()
    {
        // QImage::save does not create folders, so the path has to exist first.
        QDir().mkpath(app + QStringLiteral("B_Jpeg"));
        QImage img(40, 20, QImage::Format_RGB888);
        img.fill(Qt::gray);
        ASSERT_TRUE(img.save(app + QStringLiteral("B_Jpeg/noimage.bmp")));
    }
    // Runs one opening in its required order: the reads, the publish flags, the renderer, then the
    // drawing. The same types value goes to Load and CreateDrawDoc; 0 gives the standard sheet and
    // 1 the brief one. A failed ASSERT in here leaves only this helper, so the calling test goes
    // on with a page that was not drawn.
    void draw(int types = 0)
    {
        ASSERT_TRUE(sheet.Load(types));
        sheet.ReadImagePublishFlags();
        sheet.CreateDrawDoc(types);
        sheet.DrawSheet();
    }
    QList<cPageItem> items(cPageItem::Kind kind) { return DrawKit::Items(sheet.Page(), kind); }
};

TEST_F(DrawView, NumberWithoutRowOpensNothingAndExportsNothing)
{
    // No row was added for property 1234, so Load reports failure and the exports answer with an
    // empty path instead of a file name.
    EXPECT_FALSE(sheet.Load(0));
    EXPECT_EQ(sheet.ConvJPEG(0, 0, 0, false), QString());
    sheet.Props.Number = 1234;
    EXPECT_EQ(sheet.SaveDoc(0, QString()), QString());
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Jpeg/3/k1234p3.jpg")));
    // Also true when the folder was never made, because QDir::isEmpty finds no entries in a
    // missing folder.
    EXPECT_TRUE(QDir(app + QStringLiteral("B_Temp")).isEmpty());
}

TEST_F(DrawView, PublishFlagsTakeTheSlotRowsAndTheRowsDefaultsElsewhere)
{
    // HP公開 -1 and 公開オプション 2 are the property row's own values; slots without an image row read
    // true and 1 for it.
    addProperty(1234, 0, -1, 2);
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 1, 1, 0, 0)"));
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 1, 3, 0, 3)"));
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, 2, 2, 0, 0)"));
    ASSERT_TRUE(sheet.Load(0));
    sheet.ReadImagePublishFlags();
    const cDrawViewProps &p = sheet.Props;
    // 表示順 counts from 1 and the lists from 0. The plan rows 1 and 3 therefore set indexes 0 and 2
    // to false, with member values 0 and 3, while indexes 1 and 3 keep true and 1.
    EXPECT_EQ(p.CreatMadori, QList<bool>({false, true, false, true}));
    EXPECT_EQ(p.CreatMadoriKaiin, QList<qint32>({0, 1, 3, 1}));
    // The photo list is filled to its 20 slots although just one photo row exists; that row, 表示順
    // 2, lands at index 1.
    ASSERT_EQ(p.CreatGazo.size(), 20);
    EXPECT_TRUE(p.CreatGazo[0]);
    EXPECT_FALSE(p.CreatGazo[1]);
    EXPECT_EQ(p.CreatGazoKaiin[1], 0);
    EXPECT_EQ(p.CreatGazoKaiin[19], 1);
    // The slot lookups of the brief sheet: 11 is plan 3, 5 is photo 2, the map falls to plan 1.
    EXPECT_TRUE(sheet.GetSlotMemberFlag(11));
    EXPECT_FALSE(sheet.GetSlotPublishFlag(5));
    EXPECT_FALSE(sheet.GetSlotPublishFlag(9));
}

TEST_F(DrawView, RendererSettingsFallBackToTheirDefaults)
{
    addProperty(1234);
    ASSERT_TRUE(sheet.Load(0));
    // The page's face after Load is what every unset font key must fall back to, so it is taken
    // from the page and not written here as a fixed name.
    const QString face = sheet.Page().FontName();
    sheet.CreateDrawDoc(0);
    IDrawDoc *d = sheet.Renderer();
    for (const QString &f : {d->ContentsFont(), d->ItemFont(), d->RentFont(), d->CompanyFont()})
        EXPECT_EQ(f, face);
    EXPECT_EQ(d->Extend(), 4);
    EXPECT_EQ(d->TokusyokuAlign(), 6);
    EXPECT_EQ(d->ToksyokSign(), S("■"));
    EXPECT_EQ(d->FrameColor(), 16777215);
    EXPECT_EQ(d->ItemColor(), 0);
    EXPECT_EQ(sheet.EasySelect1, 1);
    EXPECT_EQ(sheet.EasySelect2, 4);

    // An empty Item takes the installed contents face; a face that is not installed is the page's.
    const QStringList installed = mWin32Api::FontList();
    // first() on an empty list is not allowed, so a machine with no fonts must stop the test here.
    ASSERT_FALSE(installed.isEmpty());
    const QString &color = sheet.Props.ColorFile;
    ini(color, "FONT", "Contents", installed.first());
    ini(color, "FONT", "Item", QString());
    ini(color, "FONT", "Company", QStringLiteral("No Such Face"));
    ini(color, "EXTEND", "ContentsStyle", QStringLiteral("2"));
    // Text that is no number counts as a missing key here: the alignment stays at its default 6,
    // as EasySelect1 stays at 1 with "?".
    ini(color, "EXTEND", "TokusyokuAlign", QStringLiteral("abc"));
    ini(color, "EXTEND", "CompanyRectFame", QStringLiteral("x1"));
    ini(color, "IMAGE", "EasySelect1", QStringLiteral("?"));
    ini(color, "IMAGE", "EasySelect2", QStringLiteral("13"));
    ini(color, "COLOR", "DrawBack", QStringLiteral("255"));
    sheet.CreateDrawDoc(1);
    // Fetched again because CreateDrawDoc sets up the renderer anew; the pointer taken before it
    // need not be the current one.
    d = sheet.Renderer();
    EXPECT_EQ(d->ItemFont(), installed.first());
    EXPECT_EQ(d->CompanyFont(), face);
    // ContentsStyle 2 is added to the 4 that was there without any settings: 2 + 4 = 6.
    EXPECT_EQ(d->Extend(), 6);
    EXPECT_EQ(d->TokusyokuAlign(), 6);
    // "x1" reads as 0: a digit behind a letter is not picked out.
    EXPECT_EQ(d->CompanyRectFame(), 0);
    EXPECT_EQ(sheet.EasySelect1, 1);
    EXPECT_EQ(sheet.EasySelect2, 13);
    EXPECT_EQ(d->FrameColor(), 255);
    ini(sheet.Props.SearchSettingFile, "SrchSetting-0", "ForceNotDeadline", QStringLiteral("0"));
    sheet.CreateDrawDoc(0);
    // ForceNotDeadline=0 takes the 4 away again and leaves the 2 of ContentsStyle, so 6 becomes 2.
    EXPECT_EQ(sheet.Renderer()->Extend(), 2);
}

TEST_F(DrawView, PatternListsAndLayoutComeFromTheKindsDefault)
{
    addProperty(1234);
    ASSERT_TRUE(sheet.Load(0));
    // Both start at -1, a value no expectation below uses, so the defaults 0 and 1 prove that the
    // call writes them even without a pattern row.
    qint32 side = -1, split = -1;
    sheet.ReadPatternLayout(side, split);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(split, 1);
    EXPECT_TRUE(sheet.ReadPatternItems(0).isEmpty());
    EXPECT_TRUE(sheet.ReadPatternItems(2).isEmpty());

    // Items without "||" all belong to the first list, so list 0 is X and list 1 stays empty.
    addPattern(0, true, true, QStringLiteral("X"), QString(), 0, QStringLiteral("2"));
    EXPECT_EQ(sheet.ReadPatternItems(0), QStringList{QStringLiteral("X")});
    EXPECT_TRUE(sheet.ReadPatternItems(1).isEmpty());
    sheet.ReadPatternLayout(side, split);
    EXPECT_EQ(split, 2);

    // The user's default wins over the factory's; another kind's rows are not read.
    addPattern(1, false, true, QStringLiteral("Z||Z"), QStringLiteral("||Z"));
    addPattern(0, false, true, QStringLiteral("A|B||C"), QStringLiteral("||Cap"), 1, QStringLiteral("3"));
    // "A|B||C" is cut at "||" into the lists 0 and 1, and each of them at "|": A and B, then C.
    // The captions "||Cap" have nothing before their "||", so list 2 holds just Cap.
    EXPECT_EQ(sheet.ReadPatternItems(0), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(sheet.ReadPatternItems(1), QStringList{QStringLiteral("C")});
    EXPECT_EQ(sheet.ReadPatternItems(2), QStringList{QStringLiteral("Cap")});
    sheet.ReadPatternLayout(side, split);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(split, 3);
}

TEST_F(DrawView, ANewDatabaseHoldsOneFactoryDefaultPerKind)
{
    {
        // A separate in-memory database, so patterns stored by the fixture cannot mix with the
        // seeded ones. q and mem are declared after conn and so go first, the order Qt wants when
        // a connection is removed.
        cConnection conn(QStringLiteral(":memory:"), false);
        QSqlDatabase mem = conn.Db();
        QSqlQuery(mem).exec(S("CREATE TABLE 図面マスタ (パターン INTEGER PRIMARY KEY, パターン名 TEXT, 種別 INTEGER, "
                              "マスタ INTEGER, 既定 INTEGER, 設定項目 TEXT, 設定項目表示名 TEXT, 表示位置 INTEGER, "
                              "項目分割 TEXT)"));
        mDrawPatterns::SeedFactoryPatterns(conn);
        QSqlQuery q(mem);
        ASSERT_TRUE(q.exec(S("SELECT 種別, マスタ, 既定, 設定項目, 設定項目表示名 FROM 図面マスタ ORDER BY 種別")));
        int kind = 0;
        while (q.next()) {
            // With the rows sorted by kind, comparing against a running counter finds both a gap
            // and a duplicate; the final 5 then proves the kinds 0 to 4.
            EXPECT_EQ(q.value(0).toInt(), kind++);
            // The table stores a set flag as -1, not 1.
            EXPECT_EQ(q.value(1).toInt(), -1);
            EXPECT_EQ(q.value(2).toInt(), -1);
            const QStringList small = q.value(3).toString().section(QStringLiteral("||"), 1).split(u'|');
            // The captions begin with "||" because the big items have none, so two characters are
            // dropped before the split.
            const QStringList captions = q.value(4).toString().mid(2).split(u'|');
            EXPECT_EQ(small.size(), 20);
            // Items and captions are matched by position, so lists of unequal length would put
            // captions beside the wrong values.
            EXPECT_EQ(captions.size(), small.size());
        }
        EXPECT_EQ(kind, 5);
    }
}

TEST_F(DrawView, DeadlineIsLeftOutWhenForced)
{
    addProperty(1234);
    draw();
    EXPECT_TRUE(DrawKit::Texts(sheet.Page()).contains(S("広告有効期限 : 2026/12/31")));
    sheet.Unload();
    sheet.Props.symbol = 0;
    // Kind and date are given again after Unload, so the line missing below is due to
    // ForceNotDeadline and not to an empty date.
    sheet.Props.DeadlineDate = QStringLiteral("2026/12/31");
    sheet.Props.ForceNotDeadline = true;
    draw();
    for (const QString &t : DrawKit::Texts(sheet.Page()))
        EXPECT_FALSE(t.startsWith(S("広告有効期限")));
}

TEST_F(DrawView, EmptyDrawingGivesTheFrameAndNoImageAtOneAndAHalf)
{
    addProperty(1234);
    noImage();
    draw();
    const QList<cPageItem> polygons = items(cPageItem::Polygon);
    // With an empty drawing the frame is the only polygon on the page, which is why the tests may
    // take item 0 as the frame.
    ASSERT_EQ(polygons.size(), 1);
    const QRectF frame = polygons[0].points.boundingRect();
    // Left-hand layout: the area from 7.5 mm to 203.5 mm and 10 mm to 165 mm, widened by 80 twips to the right.
    EXPECT_NEAR(frame.left(), 7.5 * kMm, 1);
    EXPECT_NEAR(frame.right(), 203.5 * kMm + 80, 1);
    EXPECT_NEAR(frame.top(), 10 * kMm, 1);
    EXPECT_NEAR(frame.bottom(), 165 * kMm, 1);
    EXPECT_EQ(polygons[0].penWidth, 23);
    EXPECT_TRUE(polygons[0].fillColor.isValid()); // the white background is above 0
    const QList<cPageItem> pictures = items(cPageItem::Picture);
    ASSERT_FALSE(pictures.isEmpty());
    const QSizeF natural = cPrintDoc::NaturalSize(QImage(app + QStringLiteral("B_Jpeg/noimage.bmp")));
    // The picture starts 11 mm inside the frame on both axes and is drawn at one and a half times
    // its natural size.
    EXPECT_NEAR(pictures[0].rect.left(), frame.left() + 11 * kMm, 1);
    EXPECT_NEAR(pictures[0].rect.top(), frame.top() + 11 * kMm, 1);
    EXPECT_NEAR(pictures[0].rect.width(), natural.width() * 1.5, 1);

    // Without the shipped picture only the frame is drawn there.
    const qsizetype withPicture = pictures.size();
    // The count is kept and compared as a difference, so other pictures on the sheet do not
    // disturb the check.
    sheet.Unload();
    sheet.Props.symbol = 0;
    QFile::remove(app + QStringLiteral("B_Jpeg/noimage.bmp"));
    draw();
    EXPECT_EQ(items(cPageItem::Picture).size(), withPicture - 1);
}

TEST_F(DrawView, ImagesOfTheDrawingStretchAndMissingOnesGetTheMarkBox)
{
    addProperty(1234);
    QImage pic(30, 10, QImage::Format_RGB888);
    pic.fill(Qt::red);
    QDir().mkpath(app + QStringLiteral("B_Jpeg/1"));
    ASSERT_TRUE(pic.save(app + QStringLiteral("B_Jpeg/1/k1234p1.jpg")));
    // Object 1 has its file and is wider than high, but its rectangle is higher than wide. Object
    // 2 names a missing file, lies left of the frame at -300 and is smaller than the mark, so one
    // item covers both the shift and the growth.
    drawing(S("Count=2\r\n"
              "[Object-1]\r\nObjectType=0\r\nFile=B_Jpeg\\1\\k1234p1.jpg\r\nOrder=1\r\nLeft=1000\r\nTop=500\r\n"
              "Width=2000\r\nHeight=3000\r\n"
              "[Object-2]\r\nObjectType=0\r\nFile=B_Jpeg\\2\\gone.jpg\r\nOrder=2\r\nLeft=-300\r\nTop=200\r\n"
              "Width=100\r\nHeight=100\r\n"));
    draw();
    const QRectF frame = items(cPageItem::Polygon)[0].points.boundingRect();
    const QList<cPageItem> pictures = items(cPageItem::Picture);
    const QList<cPageItem> rects = items(cPageItem::Rect);
    // The missing item's box: pulled back to the frame's left, grown to the mark + 2 mm, filled white.
    const QSizeF mark = cPrintDoc::NaturalSize(cDrawViewSheet::NothingImage());
    const cPageItem *box = nullptr;
    for (const cPageItem &r : rects)
        if (qAbs(r.rect.left() - frame.left()) < 1 && qAbs(r.rect.top() - (frame.top() + 200)) < 1)
            box = &r;
    ASSERT_NE(box, nullptr);
    // The stored width of 100 twips is too small, so the box takes the mark's width and 1 mm on
    // either side.
    EXPECT_NEAR(box->rect.width(), mark.width() + 2 * kMm, 1);
    EXPECT_NEAR(box->rect.height(), mark.height() + 2 * kMm, 1);
    EXPECT_EQ(box->penWidth, 2);
    // The stored picture stretched into its rectangle, drawn after the missing one (it lies on top).
    int stretched = -1, markAt = -1;
    // Both pictures are found by their left edge: the stretched one 1000 twips inside the frame,
    // the mark 1 mm inside because of the box's padding. Their indexes are kept since the page
    // lists items in drawing order, which shows what lies on top.
    for (int i = 0; i < pictures.size(); ++i) {
        if (qAbs(pictures[i].rect.left() - (frame.left() + 1000)) < 1 && qAbs(pictures[i].rect.width() - 2000) < 1)
            stretched = i;
        if (qAbs(pictures[i].rect.left() - (frame.left() + kMm)) < 1)
            markAt = i;
    }
    ASSERT_GE(stretched, 0);
    ASSERT_GE(markAt, 0);
    // The 30 by 10 picture fills 2000 by 3000 twips, so its proportions are given up for the
    // stored rectangle.
    EXPECT_NEAR(pictures[stretched].rect.height(), 3000, 1);
    // Order=1 is drawn after Order=2: a lower number lies nearer the top.
    EXPECT_LT(markAt, stretched);

    // The right-hand layout measures from the frame widened to the left: 80 twips further left of the area.
    sheet.Unload();
    sheet.Props.symbol = 0;
    // The side value 1 on the kind's user default switches to the right-hand layout for the next
    // opening.
    addPattern(0, false, true, QStringLiteral("種目||所在地"), QStringLiteral("||所在地"), 1);
    draw();
    const QRectF right = items(cPageItem::Polygon)[0].points.boundingRect();
    // (The paper's own width in twips is 2 twips short of 297 mm at 56.7.)
    EXPECT_NEAR(right.left(), 93.5 * kMm - 80, 3);
    EXPECT_NEAR(right.right(), 289.5 * kMm, 3);
    bool found = false;
    // Left=1000 now has to count from the new frame's left edge, so the same drawing moves along
    // with the layout.
    for (const cPageItem &p : items(cPageItem::Picture))
        found |= qAbs(p.rect.left() - (right.left() + 1000)) < 1;
    EXPECT_TRUE(found);
}

// The viewer keeps the pictures it decoded for the next sheets; a picture file changed in between is read anew.
TEST_F(DrawView, APictureChangedBetweenOpeningsIsDrawnAsItIsNow)
{
    addProperty(1234);
    const QString file = app + QStringLiteral("B_Jpeg/1/k1234p1.jpg");
    QDir().mkpath(app + QStringLiteral("B_Jpeg/1"));
    drawing(S("Count=1\r\n[Object-1]\r\nObjectType=0\r\nFile=B_Jpeg\\1\\k1234p1.jpg\r\nOrder=1\r\nLeft=1000\r\n"
              "Top=500\r\nWidth=2000\r\nHeight=3000\r\n"));
    // Finds the picture by its drawn width of 2000 and samples the middle of the 30 by 10 image.
    // Without a match the invalid colour reads 0 for both red and blue, which fails either round.
    const auto drawnColour = [&] {
        QColor colour;
        for (const cPageItem &p : items(cPageItem::Picture))
            if (qAbs(p.rect.width() - 2000) < 1)
                colour = sheet.Page().Images().At(p.image).pixelColor(15, 5);
        return colour;
    };
    QImage pic(30, 10, QImage::Format_RGB888);
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        pic.fill(colour);
        // Quality 100 keeps the JPEG loss small enough for the tolerance of 8 per channel below.
        ASSERT_TRUE(pic.save(file, "JPG", 100));
        // A new time as a copy over the file would give it, even within the same second.
        QFile f(file);
        // QFile::setFileTime needs an open file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Red is dated a minute back and blue a minute ahead, so the two versions lie about two
        // minutes apart however fast the loop runs.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(colour == Qt::red ? -60 : 60),
                                  QFileDevice::FileModificationTime));
        f.close();
        // In the first round nothing has been loaded yet, so Unload is also called on a sheet that
        // was never opened.
        sheet.Unload();
        sheet.Props.symbol = 0;
        draw();
        const QColor drawn = drawnColour();
        EXPECT_NEAR(drawn.red(), colour.red(), 8);
        EXPECT_NEAR(drawn.blue(), colour.blue(), 8);
    }
}

TEST_F(DrawView, TextsPrintInOneCellAndBandKeysTakeTheFirmsValues)
{
    addProperty(1234);
    ini(sheet.Props.SystemFile, "Printer", "Member4", S("宅建協会"));
    ini(sheet.Props.SystemFile, "Printer", "Tel", QStringLiteral("03-1234"));
    EXPECT_EQ(sheet.PseudoFixedKey(QStringLiteral("Member4"), true), S("宅建協会"));
    // The key is matched without regard to case, "tel" finding Tel, and the value gets its label
    // in front; a key without a value, such as Fax, gives an empty text and no bare label.
    EXPECT_EQ(sheet.PseudoFixedKey(QStringLiteral("tel"), true), QStringLiteral("TEL : 03-1234"));
    EXPECT_EQ(sheet.PseudoFixedKey(QStringLiteral("Fax"), true), QString());
    ini(sheet.Props.SystemFile, "Printer", "Member4", QStringLiteral("***"));
    // A value of "***" does not count as the firm's text, so the key itself comes back.
    EXPECT_EQ(sheet.PseudoFixedKey(QStringLiteral("Member4"), true), QStringLiteral("Member4"));

    // "||" in Text stands for a line break. The second object has an empty text and no size or
    // colour, to show that it still gets a cell.
    drawing(S("Count=2\r\n"
              "[Object-1]\r\nObjectType=1\r\nFile=No Such Face\r\nText=Company||二行目\r\nSize=14\r\nColor=255\r\n"
              "Bold=1\r\nLeft=400\r\nTop=600\r\n"
              "[Object-2]\r\nObjectType=1\r\nFile=No Such Face\r\nText=\r\nLeft=0\r\nTop=0\r\n"));
    // Has to be set before draw(), as the checks below read the tables kept during drawing.
    sheet.Page().SetKeepTables(true);
    draw();
    const QRectF frame = items(cPageItem::Polygon)[0].points.boundingRect();
    const cTableRecord *cell = nullptr;
    for (const cTableRecord &t : sheet.Page().KeptTables())
        if (t.Rows() == 1 && t.Cols() == 1 && t.Text(1, 1).startsWith(QStringLiteral("Company")))
            cell = &t;
    ASSERT_NE(cell, nullptr);
    // A drawing's own text prints as stored, its line break kept in the one cell.
    EXPECT_EQ(cell->Text(1, 1), S("Company\r\n二行目"));
    EXPECT_NEAR(cell->topLeft.x(), frame.left() + 400, 1);
    EXPECT_NEAR(cell->topLeft.y(), frame.top() + 600, 1);
    // The face in the drawing is not installed, so the cell falls back to the page's.
    EXPECT_EQ(cell->At(1, 1).fontName, sheet.Page().FontName());
    EXPECT_EQ(cell->At(1, 1).fontSize, 14);
    EXPECT_EQ(cell->At(1, 1).fore, cPrintDoc::Color(255));
    const QString text = S("Company\r\n二行目");
    cPrintDoc measure;
    measure.SetFontName(QStringLiteral("No Such Face"));
    measure.SetFontSize(14);
    measure.SetFontBold(true);
    const double n = text.size();
    // The width grows with the character count, line break included. Here n is 7 + 2 + 3 = 12, so
    // the cell is 8.64 + 46.8 + 149 = 204.44 twips wider than the bold 14 point text.
    EXPECT_NEAR(cell->widths[0], 0.06 * n * n + measure.TextWidth(text) + 3.9 * n + 149, 1);
    bool empty = false;
    // For the empty text n and the text width are 0, which leaves the constant 149; that width
    // tells this cell from other empty ones.
    for (const cTableRecord &t : sheet.Page().KeptTables())
        empty |= t.Rows() == 1 && t.Cols() == 1 && t.Text(1, 1).isEmpty() && qAbs(t.widths[0] - 149) < 0.5;
    EXPECT_TRUE(empty);
}

TEST_F(DrawView, BriefSheetFitsItsTwoPicturesAtTheTopLeftOfTheirHalves)
{
    // HP公開 is 0 here, and both pictures are still expected on the sheet.
    addProperty(1234, 0, 0);
    QImage wide(200, 100, QImage::Format_RGB888);
    wide.fill(Qt::blue);
    QDir().mkpath(app + QStringLiteral("B_Jpeg/1"));
    QDir().mkpath(app + QStringLiteral("B_Jpeg/4"));
    ASSERT_TRUE(wide.save(app + QStringLiteral("B_Jpeg/1/k1234p1.jpg")));
    ASSERT_TRUE(wide.save(app + QStringLiteral("B_Jpeg/4/k1234p4.jpg")));
    draw(1);
    const float L = float(199.5 * kMm), T = float(40 * kMm);
    // The box is 80 by 60 mm, turned from twips into pixels at 15 twips each with the rest
    // dropped: about 4536 / 15 = 302 wide and 3402 / 15 = 226 high.
    const int boxW = int(std::lround(80 * kMm)) / 15;
    const QSize fit = cImageKit::FitSize(200, 100, boxW, int(std::lround(60 * kMm)) / 15, true);
    QList<QRectF> placed;
    // Only pictures at the left edge of the picture area count; the 3 twips allow for rounding.
    for (const cPageItem &p : items(cPageItem::Picture))
        if (qAbs(p.rect.left() - L) < 3)
            placed << p.rect;
    ASSERT_EQ(placed.size(), 2);
    EXPECT_NEAR(placed[0].top(), T, 1);
    // The second picture starts a whole 60 mm box lower, not right below the first, whose fitted
    // height may be less.
    EXPECT_NEAR(placed[1].top(), T + 60 * kMm, 1);
    EXPECT_NEAR(placed[0].width(), fit.width() * 15, 0.5);
    EXPECT_NEAR(placed[0].height(), fit.height() * 15, 0.5);
}

TEST_F(DrawView, ExportsWriteTheSlotsJpegPdfAndDocument)
{
    addProperty(1234);
    const QString jpg = app + QStringLiteral("B_Jpeg/3/k1234p3.jpg");
    EXPECT_EQ(sheet.ConvJPEG(0, 0, 0, false), jpg);
    // Width and height 0 mean the page's own size at 15 twips per pixel: 16838 / 15 gives 1122 and
    // 11906 / 15 gives 793.
    EXPECT_EQ(QImageReader(jpg).size(), QSize(16838 / 15, 11906 / 15));
    // The † properties are back at their start values after the unseen opening.
    EXPECT_EQ(sheet.Props.symbol, -1);
    EXPECT_TRUE(sheet.Props.Edition.isEmpty());

    sheet.Props.symbol = 0;
    EXPECT_EQ(sheet.ConvJPEG(0, 800, 600, false), jpg);
    EXPECT_EQ(QImageReader(jpg).size(), QSize(800, 600));
    // Kept for two later checks: neither the PDF export nor the failed write may change a byte of
    // this file.
    const QByteArray before = TestSupport::ReadBytes(jpg);

    sheet.Props.symbol = 0;
    const QString pdf = app + QStringLiteral("B_Jpeg/3/k1234p3.pdf");
    EXPECT_EQ(sheet.ConvJPEG(1, 0, 0, true), pdf);
    EXPECT_TRUE(TestSupport::ReadBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(TestSupport::ReadBytes(jpg), before);

    // A JPEG write that fails part-way leaves the slot's previous file byte for byte.
    cDrawViewSheet::SetJpegWriteHook([](QSaveFile &f, const QByteArray &bytes) {
        // Half the bytes go into the QSaveFile, which replaces its target only on commit; the
        // false return reports the failed write.
        f.write(bytes.left(bytes.size() / 2));
        return false;
    });
    sheet.Props.symbol = 0;
    EXPECT_EQ(sheet.ConvJPEG(0, 0, 0, false), QString());
    EXPECT_EQ(TestSupport::ReadBytes(jpg), before);
    // The JPEG and the PDF are the only files left, so the broken write leaves no temporary file
    // behind.
    EXPECT_EQ(QDir(app + QStringLiteral("B_Jpeg/3")).entryList(QDir::Files).size(), 2);

    // The row's kind and Props.symbol are changed together; kind 1 puts m in the file name where
    // kind 0 has k, after the computer name the fixture set.
    db.Execute(S("UPDATE B_物件 SET 種別=1 WHERE 物件番号=1234"));
    sheet.Props.symbol = 1;
    const QString vp = app + QStringLiteral("B_Temp/PC01_m1234p3.vp");
    EXPECT_EQ(sheet.SaveDoc(0, QString()), vp);
    cPrintDoc loaded;
    ASSERT_TRUE(loaded.LoadDoc(vp));
    EXPECT_EQ(loaded.PageCount(), 1);
    // Wider than high: the page keeps its landscape shape through saving and loading.
    EXPECT_GT(loaded.Pages()[0].width, loaded.Pages()[0].height);
}

TEST_F(DrawView, ChangedOptionsAreWrittenBackAtUnload)
{
    addProperty(1234);
    ASSERT_TRUE(sheet.Load(0));
    sheet.Unload();
    // Opening and closing without a change must not create a drawing file.
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Draw/k1234p3.txt")));
    sheet.Props.symbol = 0;
    ASSERT_TRUE(sheet.Load(0));
    sheet.SheetOptions = 5;
    sheet.Unload();
    cDrawObject d;
    d.SetFileName(app + QStringLiteral("B_Draw/k1234p3.txt"));
    // Read back through a separate object, so the 5 comes from the file and not from the sheet's
    // memory. The count of 0 shows that changed options alone add no objects.
    d.ReadDrawFile(false);
    EXPECT_EQ(d.Options(), 5);
    EXPECT_EQ(d.Count(), 0);
}
} // namespace
