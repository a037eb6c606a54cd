// The drawing viewer window at work: placement, zoom, the close question, the toolbar commands, the state tools,
// and its two dialogs.
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "drawings/DrawKit.h"
#include "drawings/cDrawPatternBook.h"
#include "drawings/windows/dDrawConv.h"
#include "drawings/windows/dDrawSetEx.h"
#include "drawingswin/DrawViewWinKit.h"
#include "paint/JpegWriter.h"
#include "print/windows/cPrintPreview.h"
#include "print/windows/dPrintProgress.h"
#include "support/PictureFiles.h"
#include "support/Windows.h"
#include "ui/dFontSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
using namespace DrawViewWinKit;

// Fixture for the tests that drive a real viewer window. A test opens the window modeless with
// open() or modal with openModal(), triggers tools by their id with use(), and queues the answer
// to each prompt in the script before the action that raises it. It then checks the window's
// state, the redraw counter, the files in the application folder and the database rows. Members
// added here are the redraw counter and helpers for the status bar, the colour file and the
// company band file.
struct DrawViewCommands : DrawViewWindow
{
    // Goes up by one whenever the page reports Growing, so it shows whether a command drew the
    // page again. open() sets it back to zero; a test using openModal() has to reset it itself if
    // it wants to leave out the opening's own drawing.
    int redraws = 0;
    QString band, dmy;

    void SetUp() override
    {
        // The base has to run first, because the lines below use the window and the application
        // folder it prepares.
        DrawViewWindow::SetUp();
        // Record 45 is the one the viewer reads when it opens and writes when it closes. It is
        // emptied here because the array outlives a single test, and a size left by one would
        // change how the next one opens.
        gWindowPlacements[45] = WindowPlacement{};
        band = app + QStringLiteral("B_Draw/DrawCompany.dcf");
        dmy = app + QStringLiteral("B_Draw/dmy.txt");
        addProperty(1234);
        QObject::connect(&w->Sheet().Page(), &cPrintDoc::Growing, [this] { ++redraws; });
    }
    void TearDown() override
    {
        // The fault hooks, the font source and gSendDrawType are shared by the whole process. Left
        // set, they would make a later test fail for a reason that cannot be seen in it, so they
        // are cleared before the base takes the window down.
        cDrawViewSheet::SetDeleteFault({});
        cDrawPatternBook::SetWriteFault({});
        dFontSet::SetFaceSource({});
        gSendDrawType = 0;
        DrawViewWindow::TearDown();
    }
    // A modeless opening of the editing style.
    void open(IDrawViewOwner *owner = nullptr, int types = 0)
    {
        SetProps(w->Props());
        // The first argument is the style: 1 returns while the window is still open, 0 runs modal.
        // The assertion below leaves only this helper when it fails, so the calling test goes on.
        w->ViewDlg(1, types, owner);
        ASSERT_TRUE(w->isVisible());
        // Opening draws the page too. Resetting here lets the tests count only the redraws their
        // own commands cause.
        redraws = 0;
    }
    void statusBarClick(Qt::MouseButton button, Qt::KeyboardModifiers keys) const
    {
        QTest::mouseClick(w->findChild<QStatusBar *>(QStringLiteral("StatusBar1")), button, keys);
    }
    QString colourIni(const char *section, const char *key) const
    {
        return IniFile::ReadString(w->Props().ColorFile, QString::fromLatin1(section), QString::fromLatin1(key),
                                   QStringLiteral("<none>"));
    }
    void writeBand(const QString &face)
    {
        // Writes a band with a single text object, encoded in Cp932 like the Japanese text it
        // holds. For this object the File key carries the font face, and bandFace() reads it back
        // through Path().
        TestSupport::WriteBytes(band,
                                Cp932::Encode(QStringLiteral("[Global]\r\nOption=0\r\nCount=1\r\n[Object-1]\r\n"
                                                             "Order=1\r\nObjectType=1\r\nLeft=0\r\nTop=0\r\n"
                                                             "Width=100\r\nHeight=100\r\nFile=%1\r\nFlags=False\r\n"
                                                             "Size=9\r\nText=Company\r\n")
                                                  .arg(face)));
    }
    QString bandFace() const
    {
        cDrawObject d;
        d.SetFileName(band);
        d.ReadDrawFile(false);
        // Items count from 1. A band without objects gives an empty string, so the comparison in
        // the test fails instead of an item being read that is not there.
        return d.Count() ? d.Item(1)->Path() : QString();
    }
};

TEST_F(DrawViewCommands, PlacementRecordOpensNormalMaximisedAndAtTheMinimum)
{
    // A record with state 1 and no size must still open as a usable window: not minimised, and at
    // the smallest size of 500 by 480. On closing, the state is stored as 0 and the width in units
    // of 15 to the pixel, so 500 becomes 7500.
    gWindowPlacements[45] = WindowPlacement{300, 150, 0, 0, 1};
    open();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->width(), 500);
    EXPECT_EQ(w->height(), 480);
    w->close();
    EXPECT_EQ(gWindowPlacements[45].State, 0);
    EXPECT_EQ(gWindowPlacements[45].Width, 500 * 15);
    // State 2 opens maximised and has to survive the round trip: closing a maximised window stores
    // 2 again, not the normal state.
    gWindowPlacements[45] = WindowPlacement{0, 0, 12000, 9000, 2};
    open();
    EXPECT_TRUE(w->isMaximized());
    w->close();
    EXPECT_EQ(gWindowPlacements[45].State, 2);
}

TEST_F(DrawViewCommands, ZoomToolsTheButtonsCycleAndThePreviewsReport)
{
    open();
    use("ID_Zoom_75");
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), QStringLiteral("75% "));
    EXPECT_EQ(w->Preview()->Zoom() > 0, true);
    use("ID_Zoom_25");
    EXPECT_EQ(w->ZoomStep(), 7);
    // From step 7, the 25% zoom, the button wraps round to step 1, the whole page. The check mark
    // and the status panel have to follow, as if the page tool itself had been used.
    use("ID_Zoom_Button");
    EXPECT_EQ(w->ZoomStep(), 1);
    EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Zoom_Page")));
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), S("ﾍﾟｰｼﾞ全体"));
    // Raised by hand to stand for a zoom made in the preview itself. That report is shown without
    // a trailing space, "88%", while the texts set by the percentage tools end in one, as in "75%
    // ".
    emit w->Preview()->ZoomChanged(88);
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), QStringLiteral("88%"));
    // Zooming only changes how the finished page is shown; a redraw here would mean that the page
    // is built again for nothing.
    EXPECT_EQ(redraws, 0);
    w->close();
}

TEST_F(DrawViewCommands, EveryZoomToolSetsItsStepAndText)
{
    open();
    const struct
    {
        const char *tool;
        int step;
        const char *text;
    } cases[] = {{"ID_Zoom_Page", 1, "ﾍﾟｰｼﾞ全体"},
                 {"ID_Zoom_150", 3, "150% "},
                 {"ID_Zoom_100", 4, "100% "},
                 {"ID_Zoom_50", 6, "50% "},
                 {"ID_Zoom_Width", 2, "ﾍﾟｰｼﾞ幅"}};
    // Neighbouring cases have different steps, so a tool that does nothing is caught by the value
    // the previous one left. Page width has to stay last, because the zoom mode checked after the
    // loop is the one it sets.
    for (const auto &c : cases) {
        use(c.tool);
        EXPECT_EQ(w->ZoomStep(), c.step) << c.tool;
        EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), S(c.text)) << c.tool;
        EXPECT_TRUE(w->Tools()->IsChecked(QString::fromLatin1(c.tool))) << c.tool;
    }
    EXPECT_EQ(w->Preview()->GetZoomMode(), cPrintPreview::ZoomPageWidth);
    EXPECT_EQ(redraws, 0);
    w->close();
}

TEST_F(DrawViewCommands, PrintRedrawsAndGoesThroughThePrinterDialog)
{
    open();
    const QString pdf = app + QStringLiteral("printed.pdf");
    QList<bool> asked;
    QStringList proposed;
    // Takes the place of the printer dialog and sends the output to a PDF file. It captures locals
    // by reference, so it has to be removed before they go out of scope.
    mPagePrint::SetDialogHook([&](QPrinter &printer, QWidget *parent) {
        asked << (parent == w.get());
        proposed << printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The first call has one entry in the list and returns false, a cancel; the second has two
        // and returns true. The output file is set in both calls, so its absence after the first
        // shows that the cancel really stopped the print.
        return asked.size() > 1;
    });
    // Cancelled in the dialog: nothing printed.
    use("ID_Print");
    EXPECT_FALSE(QFileInfo::exists(pdf));
    use("ID_Print");
    mPagePrint::SetDialogHook({});
    EXPECT_EQ(asked, (QList<bool>{true, true}));
    // A print to a file is offered under the drawing's own name in the output folder.
    EXPECT_TRUE(TestSupport::SameList(proposed, QStringList(2, app + QStringLiteral("B_Output/k1234p3.pdf"))));
    // Both uses count, the cancelled one too: the page is redrawn before the dialog asks.
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(TestSupport::ReadBytes(pdf).startsWith("%PDF"));
    // Nothing is left in the temporary folder.
    EXPECT_TRUE(QDir(app + QStringLiteral("B_Temp")).entryList(QDir::Files).isEmpty());
    w->close();
}

TEST_F(DrawViewCommands, SaveAsWritesTheFileByItsExtension)
{
    open();
    // The upper case PDF extension checks that the choice of format ignores case. An empty head
    // stands for a format whose first bytes are not checked.
    const struct
    {
        const char *name;
        QByteArray head;
    } cases[] = {
        {"page.jpg", QByteArray("\xFF\xD8")}, {"page.PDF", QByteArray("%PDF")}, {"page.emf", {}}, {"page.bmp", {}}};
    for (const auto &c : cases) {
        const QString path = app + QStringLiteral("B_Temp/") + QString::fromLatin1(c.name);
        TestSupport::Script().ExpectText(S("ファイル名を指定してください"), path);
        use("ID_AsSave");
        const QByteArray bytes = TestSupport::ReadBytes(path);
        EXPECT_FALSE(bytes.isEmpty()) << c.name;
        // Each byte array starts with an empty one, so this line says nothing about the EMF and
        // BMP cases. They rest on the check for content above and the one against a JPEG header
        // below.
        EXPECT_TRUE(bytes.startsWith(c.head)) << c.name;
        // The page JPEG at quality 100, colour not subsampled.
        if (c.head.startsWith("\xFF\xD8")) {
            // A baseline JPEG with two tables of 64 values gives 128 numbers, and at quality 100
            // each of them is 1.
            EXPECT_EQ(TestSupport::JpegQuantValues(bytes), QList<int>(128, 1));
            // Each byte holds the horizontal factor in its upper half and the vertical one in its
            // lower half. 0x11 for all three components therefore means full resolution for colour
            // as well as brightness.
            EXPECT_EQ(JpegWriter::SamplingFactors(bytes), (QList<int>{0x11, 0x11, 0x11}));
        }
        // Anything but JPEG and PDF is the page picture itself, not a JPEG under another name.
        if (c.head.isEmpty()) {
            EXPECT_FALSE(bytes.startsWith("\xFF\xD8")) << c.name;
        }
    }
    // One redraw for each of the four files. The cancel that follows adds none: here the name is
    // asked for before the page is redrawn, unlike printing, where a cancelled dialog still costs
    // one.
    EXPECT_EQ(redraws, 4);
    // Cancelled: nothing more.
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), QStringLiteral("<cancel>"));
    use("ID_AsSave");
    EXPECT_EQ(redraws, 4);
    w->close();
}

// Each colour and font tool with a dialog of its own sets its own value and no other.
TEST_F(DrawViewCommands, EachColourAndFontToolSetsItsOwn)
{
    open();
    IDrawDoc *d = w->Sheet().Renderer();
    const struct
    {
        const char *tool;
        std::function<qint32(const IDrawDoc &)> colour;
    } colours[] = {
        {"ID_Color_BigContents", &IDrawDoc::BigContentsColor},
        {"ID_Color_ContentsName", &IDrawDoc::ContentsNameColor},
        {"ID_Color_ContentsBody", &IDrawDoc::ContentsBodyColor},
        {"ID_Color_Company", &IDrawDoc::CompanyColor},
        {"ID_Color_Frame", &IDrawDoc::FrameColor},
        {"ID_Color_Item", &IDrawDoc::ItemColor},
        {"ID_Color_Rent", &IDrawDoc::RentColor},
    };
    // The values run from 0x10 to 0x70 in steps of 0x10, so no two tools are given the same colour
    // and a value that lands in the wrong field shows up.
    qint32 next = 0x10;
    for (const auto &c : colours) {
        // The state just before the command is the reference for the fields that must not move. It
        // is taken again on each pass, because the earlier passes have already changed some of
        // them.
        QList<qint32> before;
        for (const auto &o : colours)
            before << o.colour(*d);
        TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("0x%1").arg(next, 6, 16, QLatin1Char('0')));
        use(c.tool);
        // Comparing the tool names by pointer is enough here, since c refers to an element of the
        // same array. Only the entry for the tool just used may hold the new colour; the rest must
        // equal their snapshot.
        for (size_t i = 0; i < std::size(colours); ++i)
            EXPECT_EQ(colours[i].colour(*d), colours[i].tool == c.tool ? next : before[qsizetype(i)]) << c.tool;
        next += 0x10;
    }
    const struct
    {
        const char *tool;
        std::function<QString(const IDrawDoc &)> font;
    } fonts[] = {{"ID_Font_Item", &IDrawDoc::ItemFont},
                 {"ID_Font_Rent", &IDrawDoc::RentFont},
                 {"ID_Font_Contents", &IDrawDoc::ContentsFont},
                 {"ID_Font_Company", &IDrawDoc::CompanyFont}};
    for (const auto &f : fonts) {
        // Picks whichever of the two faces the field does not hold already. With the same face a
        // tool that does nothing would pass.
        const QString face = f.font(*d) == S("明朝体") ? S("ゴシック体") : S("明朝体");
        QStringList before;
        for (const auto &o : fonts)
            before << o.font(*d);
        chooseFont(face);
        use(f.tool);
        for (size_t i = 0; i < std::size(fonts); ++i)
            EXPECT_EQ(fonts[i].font(*d), fonts[i].tool == f.tool ? face : before[qsizetype(i)]) << f.tool;
    }
    // Seven colours and four fonts, one redraw each.
    EXPECT_EQ(redraws, 11);
    TestSupport::Script().Expect(S("保存しますか？"), Mb::No);
    w->close();
}

TEST_F(DrawViewCommands, OptionsAreStoredInTheDrawingWithoutTheQuestion)
{
    // The drawing starts with options 5, that is 1 for ID_Option_Bukken and 4 for ID_Option_Fee,
    // with 2 for ID_Option_Address2 missing. It is written before open() so that the window reads
    // it.
    drawing(QStringLiteral("Count=0\r\n"), 5);
    gBukkenDiscernment = 1;
    gBCodeMode = 1;
    open();
    // ID_Option is a three-state switch over the single options. From the partial 5 it turns all
    // of them on, giving 7; from 7 it turns all off, giving 0; from 0 it goes to 7 again. Its
    // picture tells full, empty and partial apart.
    use("ID_Option");
    EXPECT_EQ(w->Sheet().SheetOptions, 7);
    EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_Option")), QStringLiteral("ID_CHK_ENABLE_FLAT"));
    EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Option_Address2")));
    use("ID_Option");
    EXPECT_EQ(w->Sheet().SheetOptions, 0);
    EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_Option")), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    use("ID_Option");
    use("ID_Option_Address2");
    EXPECT_EQ(w->Sheet().SheetOptions, 5);
    EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_Option")), QStringLiteral("ID_CHK_DISABLE_FLAT"));
    // Taking 1 and then 4 away from 5 leaves 0, and the picture must drop from partial to empty
    // although ID_Option itself was not used. The Fee tool below then puts 4 back, which is the
    // value expected in the file.
    use("ID_Option_Bukken");
    use("ID_Option_Fee");
    EXPECT_EQ(w->Sheet().SheetOptions, 0);
    EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_Option")), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    use("ID_Option_Fee");
    // The options are kept apart from the colours and fonts: they do not mark the settings as
    // changed, so closing asks nothing, and the colour file is not even created.
    EXPECT_FALSE(w->SettingsChanged());
    EXPECT_EQ(redraws, 0);
    // No question; the drawing takes the options, the identifier choice is written anyway.
    w->close();
    // The default of -1 makes a missing key fail instead of passing as a plausible option value.
    EXPECT_EQ(IniFile::ReadInt(app + QStringLiteral("B_Draw/k1234p3.txt"), QStringLiteral("Global"),
                               QStringLiteral("Option"), -1),
              4);
    EXPECT_EQ(IniFile::ReadString(app + QStringLiteral("B_system/B_SysCfg.ini"), QStringLiteral("Option"),
                                  QStringLiteral("BukkenDiscernment"), QString()),
              QStringLiteral("1"));
    EXPECT_FALSE(QFileInfo::exists(w->Props().ColorFile));
}

TEST_F(DrawViewCommands, ColourToolsSetTheirColoursAndClearWhitensExactlyFive)
{
    // Both colours have to be in the file before open(), as the window takes them from there. They
    // are the two that clearing must leave alone.
    ini(w->Props().ColorFile, "COLOR", "Item", QStringLiteral("255"));
    ini(w->Props().ColorFile, "COLOR", "Rent", QStringLiteral("65280"));
    open();
    IDrawDoc *d = w->Sheet().Renderer();
    // Gives two of the five fields a colour that is not white, so that the clear has something
    // visible to do.
    d->SetFrameColor(1);
    d->SetCompanyColor(2);
    use("ID_Color_Clear");
    // 16777215 is 0xFFFFFF, white. Item and Rent are text colours of their own and keep 255 and
    // 65280; the five changes together cost a single redraw.
    for (qint32 c :
         {d->FrameColor(), d->BigContentsColor(), d->ContentsNameColor(), d->ContentsBodyColor(), d->CompanyColor()})
        EXPECT_EQ(c, 16777215);
    EXPECT_EQ(d->ItemColor(), 255);
    EXPECT_EQ(d->RentColor(), 65280);
    EXPECT_TRUE(w->SettingsChanged());
    EXPECT_EQ(redraws, 1);
    TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("0x123456"));
    // The general colour reaches the body and company fields, while Item stays at 255. Rent is
    // then set on its own, and the company field must keep the general colour.
    use("ID_Color_General");
    EXPECT_EQ(d->ContentsBodyColor(), 0x123456);
    EXPECT_EQ(d->ItemColor(), 255);
    TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("0x000077"));
    use("ID_Color_Rent");
    EXPECT_EQ(d->RentColor(), 0x77);
    EXPECT_EQ(d->CompanyColor(), 0x123456);
    // Cancelled: nothing, no redraw.
    TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("<cancel>"));
    redraws = 0;
    use("ID_Color_Frame");
    EXPECT_EQ(redraws, 0);
    TestSupport::Script().Expect(S("色、フォントまたは表示設定が変更されています。保存しますか？"), Mb::Yes);
    w->close();
    EXPECT_EQ(TestSupport::Script().History().last().title, S("図面表示"));
    // Colours are stored as decimal numbers: 0x77 is written as 119. The general colour goes under
    // DrawBack, 0x123456 as 1193046.
    EXPECT_EQ(colourIni("COLOR", "Rent"), QStringLiteral("119"));
    EXPECT_EQ(colourIni("COLOR", "DrawBack"), QString::number(0x123456));
}

TEST_F(DrawViewCommands, FontsAndTheCompanyBandUndoneByNo)
{
    // The band file with its first face has to be there before the window opens, because this is
    // the face that answering No at the end must bring back.
    writeBand(S("元体"));
    // This file belongs to the band editor. Undoing the font change must not use it as its own
    // scratch file, so its content is compared again at the end.
    TestSupport::WriteBytes(dmy, QByteArray("left by the band editor"));
    drawing(QStringLiteral("Count=0\r\n"), 0);
    open();
    IDrawDoc *d = w->Sheet().Renderer();
    const QString company = d->CompanyFont();
    chooseFont(S("明朝体"));
    // The general font goes to Item, Rent and Contents but stops short of the company font, which
    // also lives in the band file and has its own tool.
    use("ID_Font_General");
    EXPECT_EQ(d->ItemFont(), S("明朝体"));
    EXPECT_EQ(d->RentFont(), S("明朝体"));
    EXPECT_EQ(d->ContentsFont(), S("明朝体"));
    EXPECT_EQ(d->CompanyFont(), company);
    chooseFont(S("ゴシック体"));
    use("ID_Font_Company");
    EXPECT_EQ(d->CompanyFont(), S("ゴシック体"));
    // The company font is written into the band file at once, not when the window closes. That is
    // why No has to restore the file and cannot simply skip a save.
    EXPECT_EQ(bandFace(), S("ゴシック体"));
    // Mixes an option change with the font changes. The answer No covers only colours, fonts and
    // display settings, so the option must still end up in the drawing as 1.
    use("ID_Option_Bukken");
    TestSupport::Script().Expect(S("色、フォントまたは表示設定が変更されています。"), Mb::No);
    w->close();
    EXPECT_EQ(bandFace(), S("元体"));
    EXPECT_EQ(TestSupport::ReadBytes(dmy), QByteArray("left by the band editor"));
    EXPECT_EQ(colourIni("FONT", "Company"), QStringLiteral("<none>"));
    // The option is stored all the same.
    EXPECT_EQ(IniFile::ReadInt(app + QStringLiteral("B_Draw/k1234p3.txt"), QStringLiteral("Global"),
                               QStringLiteral("Option"), -1),
              1);
    EXPECT_TRUE(QDir(app + QStringLiteral("B_Temp")).entryList(QDir::Files).isEmpty());
}

TEST_F(DrawViewCommands, PictureChoiceAndTaxSwitchOfTheBriefSheet)
{
    // Type 1 opens the brief sheet, the one with picture choices and the tax switch.
    open(nullptr, 1);
    // This choice leaves the sheet as it was, so there is neither a redraw nor a change to save.
    // The next one stores 5 in EasySelect2 and does both.
    use("ID_Select_Madori1_1");
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(w->SettingsChanged());
    use("ID_Select_Photo2_2");
    EXPECT_EQ(w->Sheet().EasySelect2, 5);
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(w->SettingsChanged());
    const qint32 tax = w->Sheet().TaxSwitch;
    const QString picture = w->ToolPicture(QStringLiteral("ID_ConsumptionTax"));
    // Used twice, the switch must return to its first value and picture. The redraw count stays at
    // 1 throughout: the tax switch does not draw the page by itself.
    use("ID_ConsumptionTax");
    EXPECT_NE(w->ToolPicture(QStringLiteral("ID_ConsumptionTax")), picture);
    use("ID_ConsumptionTax");
    EXPECT_EQ(w->Sheet().TaxSwitch, tax);
    EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_ConsumptionTax")), picture);
    EXPECT_EQ(redraws, 1);
    TestSupport::Script().Expect(S("保存しますか？"), Mb::Yes);
    w->close();
    EXPECT_EQ(colourIni("IMAGE", "EasySelect2"), QStringLiteral("5"));
}

TEST_F(DrawViewCommands, SizedSaveOffersThePagePixelsAndEndsOnCancel)
{
    // Page sizes are divided by 15 and rounded down: 11907 / 15 is 793.8 and gives 793, and the
    // fractional 11906.6 gives the same.
    EXPECT_EQ(dDrawView::PagePixels(11907), 793);
    EXPECT_EQ(dDrawView::PagePixels(11906.6), 793);
    QString offered;
    const QString out = app + QStringLiteral("B_Temp/out.jpg");
    const QString own = app + QStringLiteral("B_Temp/own.jpg");
    // The sized save stands in the menu the status bar's gesture shows.
    openModal(0, 0, nullptr, [&] {
        // The sized save is hidden until this click on the status bar, with the right button and
        // all three keys held. It works only in the modal style, hence openModal().
        statusBarClick(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The handler has to be registered before the tool is used, because the tool does not
        // return until the size dialog has closed.
        TestSupport::whenShown(QStringLiteral("dDrawConv"), [&](QWidget *d) {
            offered = d->findChild<QLineEdit *>(QStringLiteral("txtFixedWidth"))->text();
            TestSupport::clickToClose(d, "cmdCancel");
        });
        use("ID_Strech");
        // Cancelling the size ends the command at once. An entry in the history would mean that a
        // file name was still asked for.
        EXPECT_TRUE(TestSupport::Script().History().isEmpty());
        // The size confirmed, the JPEG takes it.
        TestSupport::whenShown(QStringLiteral("dDrawConv"), [&](QWidget *d) {
            TestSupport::tick(d->findChild<QRadioButton *>(QStringLiteral("optResize_4")));
            TestSupport::chooseInList(d->findChild<QComboBox *>(QStringLiteral("cobFixedSize")), S("640 × 480"));
            TestSupport::clickToClose(d, "cmdOk");
        });
        TestSupport::Script().ExpectText(S("ファイル名を指定してください"), out);
        use("ID_Strech");
        // Its other entry saves at the page's own size.
        TestSupport::Script().ExpectText(S("ファイル名を指定してください"), own);
        use("ID_Genesis");
    });
    EXPECT_EQ(QImage(own).width(), dDrawView::PagePixels(w->Sheet().Page().PageWidth()));
    // The dialog caps the width it offers at 2250, so a page wider than that in pixels is offered
    // as 2250 and not at its own size.
    EXPECT_EQ(offered, QString::number(std::min(2250, dDrawView::PagePixels(w->Sheet().Page().PageWidth()))));
    EXPECT_EQ(QImage(out).size(), QSize(640, 480));
    EXPECT_EQ(TestSupport::JpegQuantValues(TestSupport::ReadBytes(out)), QList<int>(128, 1));
}

TEST_F(DrawViewCommands, DeleteAsksThenTakesEverythingOrLeavesEverything)
{
    drawing(QStringLiteral("Count=0\r\n"), 0);
    QDir().mkpath(app + QStringLiteral("B_Jpeg/3"));
    const QString jpeg = app + QStringLiteral("B_Jpeg/3/k1234p3.jpg");
    TestSupport::WriteBytes(jpeg, QByteArray("jpeg"));
    // Registers the JPEG as picture slot 3 of the property, with group and order number computed
    // by the same functions the program uses. The delete has to remove this row together with both
    // files.
    db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1234, ?, ?, 0, 0)"),
               {cImageObject::Photo_GroupGet(3), qint32(cImageObject::Photo_OrderNumber(3))});
    const auto rows = [this] { return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234")).toInt(); };
    Owner owner;
    open(&owner);
    TestSupport::Script().Expect(S("図面ファイルを削除します。\r\nよろしいですか？"), Mb::Cancel);
    use("ID_Delete");
    // Stops the test if no prompt came; last() on an empty history would be invalid.
    ASSERT_FALSE(TestSupport::Script().History().isEmpty()) << "削除 asked nothing";
    const ScriptedPrompt::Seen &asked = TestSupport::Script().History().last();
    EXPECT_EQ(asked.title, S("図面ファイル削除"));
    // The second button, Cancel, is the default, so pressing Enter by reflex does not delete the
    // drawing.
    EXPECT_EQ(asked.style, Mb::OKCancel | Mb::Question | Mb::DefaultButton2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QFileInfo::exists(jpeg));

    // The fault strikes after the user has agreed. The delete must then be all or nothing: both
    // files and the row are still there, the window stays open behind the error message, and the
    // owner is not told of a deletion.
    cDrawViewSheet::SetDeleteFault([] { throw TvError(3051, S("削除できません"), QString()); });
    TestSupport::Script().Expect(S("図面ファイルを削除します。"), Mb::OK);
    TestSupport::Script().Expect(S("ErrDescription：削除できません"), Mb::OK);
    use("ID_Delete");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("エラー情報"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QFileInfo::exists(jpeg));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("B_Draw/k1234p3.txt")));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(owner.calls.isEmpty());

    cDrawViewSheet::SetDeleteFault({});
    TestSupport::Script().Expect(S("図面ファイルを削除します。"), Mb::OK);
    // With the fault gone the same command succeeds: the window closes by itself, the drawing, its
    // JPEG and the row are gone, and the owner hears of it exactly once.
    use("ID_Delete");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(jpeg));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Draw/k1234p3.txt")));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(owner.calls, QStringList({S("1234 3 0 0 図面削除")}));
}

TEST_F(DrawViewCommands, MailWritesTheSlotsJpegOrAPdfForTheOwner)
{
    Owner owner;
    // Opening with this owner raises a question about an unregistered file, so the answer must be
    // queued before open().
    TestSupport::Script().Expect(S("未登録ファイル"), Mb::No);
    open(&owner);
    use("ID_Mail");
    const QString jpeg = app + QStringLiteral("B_Jpeg/3/k1234p3.jpg");
    // The owner is given the path of a file that already exists. Its name carries property 1234
    // and page 3, and the folder carries the slot.
    EXPECT_EQ(owner.calls, QStringList({QStringLiteral("mail ") + jpeg}));
    EXPECT_FALSE(QImage(jpeg).isNull());
    EXPECT_TRUE(w->Tools()->IsToolEnabled(QStringLiteral("ID_Mail")));
    // With this global at 1 the same tool produces a PDF next to the JPEG. TearDown sets it back
    // to 0.
    gSendDrawType = 1;
    use("ID_Mail");
    // value(1) gives an empty string when there was no second call, so the test fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(owner.calls.value(1), QStringLiteral("mail ") + app + QStringLiteral("B_Jpeg/3/k1234p3.pdf"));
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("B_Jpeg/3/k1234p3.pdf")));
    w->close();
}

TEST_F(DrawViewCommands, IdentifierDeadlineAndTheHiddenTools)
{
    gBCodeMode = 1;
    gBukkenDiscernment = 0;
    w->Props().DispCode = QStringLiteral("A-77");
    open();
    QComboBox *combo = w->Tools()->Combo(QStringLiteral("ID_Discernment_Combo"));
    // The key only reaches the combo box with the focus on it. Down moves from entry 0 to 1, which
    // updates the global choice at once, redraws the page and switches the status panel to the
    // display code.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(gBukkenDiscernment, 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Number")), S("物件ｺｰﾄﾞ : A-77"));
    QLineEdit *deadline = w->Tools()->Edit(QStringLiteral("ID_Deadline"));
    deadline->setFocus();
    // Selects the old text so that the committed one replaces it instead of being added to it.
    QTest::keyClick(deadline, Qt::Key_A, Qt::ControlModifier);
    // Japanese text comes from the input method.
    QInputMethodEvent typed;
    typed.setCommitString(S("来月末"));
    QApplication::sendEvent(deadline, &typed);
    EXPECT_EQ(w->Props().DeadlineDate, S("来月末"));
    // The typed deadline is in the properties straight away, but the page shows it only after a
    // refresh.
    use("ID_Refresh");
    EXPECT_TRUE(DrawKit::Texts(w->Sheet().Page()).join(QLatin1Char('\n')).contains(S("広告有効期限 : 来月末")));
    // Style 1: the gesture does nothing.
    const auto gesture = [&](Qt::MouseButton button, Qt::KeyboardModifiers keys) { statusBarClick(button, keys); };
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    gesture(Qt::RightButton, all);
    EXPECT_FALSE(shown("ID_Debug"));
    w->close();
    // The combo box above changed the global to 1. It is put back so that the modal openings below
    // start from the same choice as the first one.
    gBukkenDiscernment = 0;

    SetProps(w->Props());
    openModal(0, 0, nullptr, [&] {
        // Two near misses come first: the right button with one key missing, and all keys with the
        // wrong button. Neither may reveal the hidden tools.
        gesture(Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        gesture(Qt::LeftButton, all);
        EXPECT_FALSE(shown("ID_Debug"));
        EXPECT_FALSE(shown("ID_AsSave_Menu"));
        // A disabled window's status bar takes no gesture.
        w->setEnabled(false);
        gesture(Qt::RightButton, all);
        w->setEnabled(true);
        EXPECT_FALSE(shown("ID_Debug"));
        gesture(Qt::RightButton, all);
        EXPECT_TRUE(shown("ID_Debug"));
        EXPECT_TRUE(shown("ID_AsSave_Menu"));
    });
    // The next opening starts with them hidden again.
    SetProps(w->Props());
    openModal(0, 0, nullptr, [&] { EXPECT_FALSE(shown("ID_Debug")); });
}

TEST_F(DrawViewCommands, APatternChoiceLeavesOneDefaultOrThePrevious)
{
    // Three patterns of kind 0: a master row, a user pattern that is the default, and one that is
    // not. Choosing the last must move the default among the user patterns and leave the master's
    // own flag alone.
    addPattern(0, true, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("工場"));
    addPattern(0, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("営業用"));
    addPattern(0, false, false, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("標準"));
    const auto defaults = [this] {
        // Joins the names of all default user patterns. Two defaults would come back as a list
        // with a comma, so comparing with a single name also proves that there is only one.
        return db.Scalar(S("SELECT group_concat(パターン名) FROM 図面マスタ WHERE マスタ=0 AND 既定<>0")).toString();
    };
    openModal(0, 0, nullptr, [&] {
        redraws = 0;
        QComboBox *patterns = w->Tools()->Combo(QStringLiteral("ID_PatternSet"));
        // Makes writing the choice fail. The user sees the error, and the old default must still
        // be in place; a half-done change could leave no default or two.
        cDrawPatternBook::SetWriteFault([] { throw TvError(3022, S("書けません"), QString()); });
        TestSupport::Script().Expect(S("エラー情報"), Mb::OK);
        TestSupport::chooseInList(patterns, S("標準"));
        EXPECT_EQ(defaults(), S("営業用"));
        cDrawPatternBook::SetWriteFault({});
        // The same choice again, now without the fault, so the failed attempt must not block a
        // second one.
        TestSupport::chooseInList(patterns, S("標準"));
        EXPECT_EQ(defaults(), S("標準"));
        EXPECT_EQ(redraws, 0);
    });
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ<>0 AND 既定<>0")).toInt(), 1);
}

TEST_F(DrawViewCommands, DisplaySettingsComeBackFromTheDialog)
{
    addPattern(0, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("営業用"));
    open();
    IDrawDoc *d = w->Sheet().Renderer();
    // Box n stands for the bit 1 << (n - 1), so 4 means that box 3 is ticked. Ticking toggles: box
    // 2 turns 2 on, box 3 turns 4 off, and the result is 2.
    d->SetExtend(4);
    TestSupport::whenShown(QStringLiteral("dDrawSetEx"), [](QWidget *dlg) {
        for (const char *box : {"chkExtend2", "chkExtend3"})
            TestSupport::tick(dlg->findChild<QCheckBox *>(QString::fromLatin1(box)));
        TestSupport::click(dlg, "cmdOk");
    });
    use("ID_DrawSet");
    EXPECT_EQ(d->Extend(), 2);
    EXPECT_TRUE(w->SettingsChanged());
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(shown("ID_Deadline"));
    // Cancelled after a pattern was added there: no setting changes, the pattern list is read again.
    TestSupport::whenShown(QStringLiteral("dDrawSetEx"), [this](QWidget *dlg) {
        // Adds a row while the dialog is open, as a pattern saved there before the Cancel would.
        // The viewer has to read the list again even after a Cancel, and still show the pattern it
        // had.
        addPattern(0, false, false, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("追加分"));
        TestSupport::clickToClose(dlg, "cmdCancel");
    });
    use("ID_DrawSet");
    EXPECT_EQ(d->Extend(), 2);
    EXPECT_EQ(redraws, 1);
    QComboBox *patterns = w->Tools()->Combo(QStringLiteral("ID_PatternSet"));
    EXPECT_EQ(patterns->count(), 2);
    EXPECT_EQ(patterns->currentText(), S("営業用"));
    TestSupport::Script().Expect(S("保存しますか？"), Mb::No);
    w->close();
}

// Stands on the plain fixture, without the viewer window: these dialogs are opened directly.
struct DrawDialogs : DrawViewKit::Fixture
{
};

TEST_F(DrawDialogs, SizeDialogStartsClampedSwitchesModesAndComputes)
{
    dDrawConv conv;
    // The width is above the limit of 2250 and so appears clamped in the box. The variable itself
    // must still be 3000 after the Cancel, since results are written back only on OK.
    qint32 width = 3000, height = 1000;
    TestSupport::whenShown(QStringLiteral("dDrawConv"), [](QWidget *d) {
        const auto box = [d](const char *name) { return d->findChild<QLineEdit *>(QString::fromLatin1(name)); };
        EXPECT_EQ(box("txtFixedWidth")->text(), QStringLiteral("2250"));
        EXPECT_EQ(box("txtRateSize")->text(), QStringLiteral("1.0"));
        EXPECT_TRUE(box("txtFixedHeight")->isEnabled());
        EXPECT_FALSE(box("txtRateSize")->isEnabled());
        QTest::mouseClick(box("txtFixedHeight"), Qt::LeftButton);
        QTest::keyClick(box("txtFixedHeight"), Qt::Key_A, Qt::ControlModifier);
        // With the whole text selected, letters would normally replace it. The box takes digits
        // only, so the old number stays.
        QTest::keyClicks(box("txtFixedHeight"), QStringLiteral("abc"));
        EXPECT_EQ(box("txtFixedHeight")->text(), QStringLiteral("1000"));
        // Each mode enables its own boxes (and their arrows) or the list, and nothing else.
        const char *boxes[] = {"FixedWidth", "FixedHeight", "RateSize", "SourceWidth", "SourceHeight"};
        // Runs parallel to the names above: width and height share mode 0, the other three boxes
        // have one mode each, and mode 4 is the list without a box of its own.
        const int modeOf[] = {0, 0, 1, 2, 3};
        // The dialog opens in mode 0, so that mode comes last; ticking it first would change
        // nothing and prove nothing.
        for (int mode : {4, 1, 2, 3, 0}) {
            TestSupport::tick(d->findChild<QRadioButton *>(QStringLiteral("optResize_%1").arg(mode)));
            for (int b = 0; b < 5; ++b) {
                const QString name = QString::fromLatin1(boxes[b]);
                EXPECT_EQ(box(qPrintable(QStringLiteral("txt") + name))->isEnabled(), modeOf[b] == mode)
                    << mode << ' ' << boxes[b];
                EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("up") + name)->isEnabled(), modeOf[b] == mode)
                    << mode << ' ' << boxes[b];
            }
            EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("cobFixedSize"))->isEnabled(), mode == 4) << mode;
        }
        TestSupport::clickToClose(d, "cmdCancel");
    });
    EXPECT_EQ(conv.OpenDlg(width, height), -1);
    EXPECT_EQ(width, 3000);

    // The height is still 1000 from above. A rate of 2.0 gives 3000 by 2000, so the limit of 2250
    // on the fixed width does not hold back a size reached through the rate.
    width = 1500;
    TestSupport::whenShown(QStringLiteral("dDrawConv"), [](QWidget *d) {
        TestSupport::tick(d->findChild<QRadioButton *>(QStringLiteral("optResize_1")));
        auto *rate = d->findChild<QLineEdit *>(QStringLiteral("txtRateSize"));
        // The box renews its text at every key: the digit is typed over.
        QTest::mouseClick(rate, Qt::LeftButton);
        // Selects just the first digit, so that typing 2 turns "1.0" into "2.0" without the box
        // passing through an empty state.
        QTest::keyClick(rate, Qt::Key_Home);
        QTest::keyClick(rate, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(rate, QStringLiteral("2"));
        EXPECT_EQ(rate->text(), QStringLiteral("2.0"));
        // Return in the box is the dialog's OK.
        QTest::keyClick(rate, Qt::Key_Return);
        // The dialog runs its own event loop. If Return did not close it, rejecting it here keeps
        // the test from hanging.
        if (d->isVisible()) {
            ADD_FAILURE() << "Return left the dialog open";
            static_cast<QDialog *>(d)->reject();
        }
    });
    EXPECT_EQ(conv.OpenDlg(width, height), 0);
    EXPECT_EQ(QSize(width, height), QSize(3000, 2000));
    // A width typed in 横幅指定 takes the height along.
    width = 793;
    height = 1122;
    TestSupport::whenShown(QStringLiteral("dDrawConv"), [](QWidget *d) {
        TestSupport::tick(d->findChild<QRadioButton *>(QStringLiteral("optResize_2")));
        auto *source = d->findChild<QLineEdit *>(QStringLiteral("txtSourceWidth"));
        // The box puts back a number out of its range at every key, so 793 is typed over digit by digit.
        QTest::mouseClick(source, Qt::LeftButton);
        // Each pass goes to position i, selects one digit and types over it. The box goes from 793
        // through 493 and 403 to 400, so it holds a full three-digit number after each key.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(source, Qt::Key_Home);
            for (int r = 0; r < i; ++r)
                QTest::keyClick(source, Qt::Key_Right);
            QTest::keyClick(source, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClicks(source, QString(QLatin1Char("400"[i])));
        }
        EXPECT_EQ(source->text(), QStringLiteral("400"));
        TestSupport::clickToClose(d, "cmdOk");
    });
    EXPECT_EQ(conv.OpenDlg(width, height), 0);
    EXPECT_EQ(QSize(width, height), QSize(400, 565));
    width = 3000;
    height = 2000;
    // The title bar's close is a Cancel.
    TestSupport::whenShown(QStringLiteral("dDrawConv"), [](QWidget *d) {
        TestSupport::tick(d->findChild<QRadioButton *>(QStringLiteral("optResize_4")));
        d->close();
    });
    EXPECT_EQ(conv.OpenDlg(width, height), -1);
    EXPECT_EQ(QSize(width, height), QSize(3000, 2000));

    // The value is passed as rate, width and height alike, and the mode decides which of them
    // counts. Scaled sizes lose their fraction: half of 793 is 396.5 and gives 396, and a height
    // of 600 gives a width of 793 * 600 / 1122, about 424.1, so 424. Mode 4 reads both numbers
    // from the list text.
    struct Case
    {
        int mode;
        double value;
        QSize expected;
    };
    const Case cases[] = {{0, 0, {793, 1122}},  {1, 0.5, {396, 561}}, {2, 400, {400, 565}},
                          {3, 600, {424, 600}}, {4, 0, {1280, 1024}}, {2, 1600, {1600, 2263}}};
    for (const Case &c : cases)
        EXPECT_EQ(dDrawConv::ResultSize(c.mode, 793, 1122, 793, 1122, c.value, c.value, c.value, S("1280 × 1024")),
                  c.expected)
            << c.mode;
    // Mode 0 takes the second pair of sizes, not the source size of 1 by 1. Halves go to the even
    // neighbour: 792.5 becomes 792 and 1121.5 becomes 1122, where ordinary rounding would give
    // 793.
    EXPECT_EQ(dDrawConv::ResultSize(0, 1, 1, 792.5, 1121.5, 1, 1, 1, QString()), QSize(792, 1122));
}

// The pattern editor driven as the user does: its tabs, grids, lists and buttons.
struct PatternEditor : DrawDialogs
{
    // Points to the dialog while open() is running and is set just before look is called. The
    // dialog is a local of open(), so d and whatever find() returned must not be used after it.
    QWidget *d = nullptr;
    template <class T> T *find(const char *name) const
    {
        T *w = d->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTableWidget *small() const { return find<QTableWidget>("vfgSmallContents"); }
    QString text(const char *box) const { return find<QLineEdit>(box)->text(); }
    void tab(int index) const
    {
        QTabBar *bar = find<QTabWidget>("SSTab1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void clickCell(QTableWidget *grid, int row, int column) const
    {
        // The cell has to be scrolled into view first; the click goes to the middle of its visible
        // rectangle, which would otherwise lie outside the viewport.
        grid->scrollToItem(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
        QApplication::processEvents();
    }
    // A click on an item cell opens its list; the entry chosen is taken with Enter.
    void chooseItem(QTableWidget *grid, int row, const QString &item) const
    {
        clickCell(grid, row, 0);
        // A click on the current cell opens its editor once the double-click time has passed.
        (void)QTest::qWaitFor([] { return qobject_cast<QComboBox *>(QApplication::focusWidget()) != nullptr; }, 2000);
        // The editor is recognised by having the focus. The assertion ends only this helper when
        // none appeared, before a null pointer could be used.
        auto *editor = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << row;
        TestSupport::choose(editor, editor->findText(item));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    void typeCaption(int row, const char *caption) const
    {
        // Column 1 holds the caption, column 0 the item. The caption is edited in a line edit, so
        // the wait looks for that type and not for a combo box.
        clickCell(small(), row, 1);
        (void)QTest::qWaitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; }, 2000);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << row;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(caption));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    void typeName(const char *name) const
    {
        QLineEdit *box = find<QLineEdit>("txPatternName");
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(name));
    }
    // Opens the editor on kind 0, runs look while it is shown, returns OpenDlg's result.
    short open(qint32 &value, bool &refresh, QString &sign, qint32 &align, const std::function<void()> &look)
    {
        dDrawSetEx dlg(nullptr);
        // Registered before OpenDlg, which returns only once the dialog is closed; look therefore
        // runs inside that call.
        TestSupport::whenShown(QStringLiteral("dDrawSetEx"), [&](QWidget *shown) {
            d = shown;
            // The helpers find cell editors through the application's focus widget, so nothing may
            // be clicked before the dialog has the focus.
            ASSERT_TRUE(TestSupport::waitForFocusIn(shown));
            look();
            // Every opening ends with OK, Cancel or the close box; one that did not close fails at once.
            if (shown->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                static_cast<QDialog *>(shown)->reject();
            }
        });
        return dlg.OpenDlg(value, refresh, sign, align, 0);
    }
    QString stored(const QString &name, const char *column = "設定項目")
    {
        // A column name cannot be bound as a parameter, so it is put into the statement text; the
        // pattern name is bound.
        return db.Scalar(S("SELECT %1 FROM 図面マスタ WHERE パターン名=?").arg(S(column)), {name}).toString();
    }
    int patterns(int kind = 0)
    {
        // Leaves out the master rows, so the count covers only the patterns a user can add or
        // delete.
        return db.Scalar(S("SELECT COUNT(*) FROM 図面マスタ WHERE マスタ=0 AND 種別=?"), {kind}).toInt();
    }
};

TEST_F(PatternEditor, ReturnsTheOptionsAndOffersUnsavedItems)
{
    addPattern(0, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("営業用"));
    addPattern(2, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("土地用"));
    // Bit 20 lies above the five boxes, which use 1 to 16. OK must hand it back unchanged. The
    // alignment 5 is not in the list: the dialog shows the entry 左上 instead, and OK returns 0 for
    // it.
    const qint32 value = (1 << 20) | 4 | 1;
    qint32 v = value, align = 5;
    bool refresh = false;
    QString sign = S("●");
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       EXPECT_EQ(find<QComboBox>("cobTokuAlign")->currentText(), S("左上"));
                       EXPECT_FALSE(find<QLineEdit>("txtSign")->isEnabled());
                       EXPECT_EQ(text("txPatternName"), S("営業用"));
                       TestSupport::click(d, "cmdOk");
                   }),
              0);
    EXPECT_EQ(v, value);
    EXPECT_EQ(align, 0);
    EXPECT_EQ(sign, S("●"));
    EXPECT_TRUE(refresh);

    // An item chosen in a cell gives its caption; a caption of bars only gives the item's name back; the item
    // another row holds is refused. Choosing another kind offers the change and saves it into the loaded pattern.
    align = 3;
    refresh = false;
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       tab(1);
                       chooseItem(small(), 1, S("特色"));
                       EXPECT_EQ(small()->item(1, 1)->text(), S("特色"));
                       typeCaption(1, "|");
                       EXPECT_EQ(small()->item(1, 1)->text(), S("特色"));
                       TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
                       // Row 0 already holds this item. After the refusal both cells of row 2 must
                       // be empty, as if nothing had been chosen there.
                       chooseItem(small(), 2, S("所在地"));
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("追加済"));
                       EXPECT_EQ(small()->item(2, 0)->text(), QString());
                       EXPECT_EQ(small()->item(2, 1)->text(), QString());
                       TestSupport::Script().Expect(S("印刷設定が変更されています。変更を保存しますか？"), Mb::OK);
                       // The prompt comes before the other kind is loaded, so OK saves into the
                       // pattern that was changed. The stored texts below confirm it: 営業用 gains an
                       // item and 土地用 keeps its own.
                       TestSupport::choose(find<QComboBox>("CombSyubetu"), 2);
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("変更保存確認"));
                       EXPECT_EQ(text("txPatternName"), S("土地用"));
                       TestSupport::click(d, "cmdCancel");
                   }),
              -1);
    EXPECT_EQ(align, 3);
    // The dialog was cancelled, so the alignment is untouched, but a pattern was written on the
    // way. The refresh flag reports that separately from the result.
    EXPECT_TRUE(refresh);
    // In the stored text the big items stand before the double bar and the small ones after it,
    // parted by single bars.
    EXPECT_EQ(stored(S("営業用")), S("種目||所在地|特色"));
    EXPECT_EQ(stored(S("土地用")), S("種目||所在地"));

    // An item another big row holds is refused; another one marks the pattern changed, which Cancel offers.
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       tab(1);
                       auto *big = find<QTableWidget>("vfgBigContents");
                       TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
                       chooseItem(big, 1, S("種目"));
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("追加済"));
                       EXPECT_EQ(big->item(1, 0)->text(), QString());
                       // Leaves the refused cell, so that the next click on row 1 makes it current
                       // again and opens a fresh editor.
                       clickCell(big, 0, 0);
                       chooseItem(big, 1, S("種別"));
                       EXPECT_EQ(big->item(1, 0)->text(), S("種別"));
                       // Cancel at this prompt drops the change but does not keep the editor open;
                       // the call still ends with -1 and the table stays as it was.
                       TestSupport::Script().Expect(S("変更保存確認"), Mb::Cancel);
                       TestSupport::click(d, "cmdCancel");
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("変更保存確認"));
                   }),
              -1);

    // The close box drops a change without the prompt; a move without a row is refused.
    align = 6;
    refresh = false;
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       tab(1);
                       // Takes the current cell away, since the move buttons act on the current
                       // row.
                       small()->setCurrentCell(-1, -1);
                       TestSupport::Script().Expect(S("移動項目未選択"), Mb::OK);
                       TestSupport::click(d, "pbUp");
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("移動項目未選択"));
                       chooseItem(small(), 5, S("価格"));
                       d->close();
                   }),
              -1);
    // Nothing was written this time, so the caller is not asked to refresh.
    EXPECT_FALSE(refresh);
    EXPECT_EQ(stored(S("営業用")), S("種目||所在地|特色"));
}

// The options tab: the five boxes, the sign box that follows the fifth, the alignment list and its defaults.
TEST_F(PatternEditor, TheOptionsTabFollowsItsBoxesAndComesBackAfterOk)
{
    addPattern(0, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("営業用"));
    // With 4 only the third box starts ticked. The four ticks below toggle, so it goes off while
    // 1, 2 and 8 come on, and the fifth box adds 16, which makes 27.
    qint32 v = 4, align = 0;
    bool refresh = false;
    QString sign = S("■");
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       tab(0);
                       for (const char *box : {"chkExtend1", "chkExtend2", "chkExtend3", "chkExtend4"})
                           TestSupport::tick(find<QCheckBox>(box));
                       TestSupport::tick(find<QCheckBox>("chkExtend5"));
                       EXPECT_TRUE(find<QLineEdit>("txtSign")->isEnabled());
                       QLineEdit *signBox = find<QLineEdit>("txtSign");
                       QTest::mouseClick(signBox, Qt::LeftButton);
                       signBox->selectAll();
                       QTest::keyClicks(signBox, QStringLiteral("*"));
                       // The returned alignment is a code and not the list position: entry 2 comes
                       // back as 3.
                       TestSupport::choose(find<QComboBox>("cobTokuAlign"), 2);
                       TestSupport::click(d, "cmdOk");
                   }),
              0);
    EXPECT_EQ(v, 1 | 2 | 8 | 16);
    EXPECT_EQ(sign, QStringLiteral("*"));
    EXPECT_EQ(align, 3);

    // デフォルトに戻す asks first; Cancel leaves the boxes, OK sets the defaults.
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       TestSupport::Script().Expect(S("設定を全てデフォルトに戻します。よろしいですか？"), Mb::Cancel);
                       TestSupport::click(d, "cmdDefault");
                       EXPECT_TRUE(find<QCheckBox>("chkExtend1")->isChecked());
                       TestSupport::Script().Expect(S("設定を全てデフォルトに戻します。よろしいですか？"), Mb::OK);
                       TestSupport::click(d, "cmdDefault");
                       EXPECT_EQ(TestSupport::Script().History().last().title, S("図面表示設定"));
                       // The defaults clear the fifth box, which disables the sign box again. The
                       // default sign still comes back with OK, although its box is disabled.
                       EXPECT_FALSE(find<QLineEdit>("txtSign")->isEnabled());
                       EXPECT_EQ(find<QComboBox>("cobTokuAlign")->currentText(), S("左中"));
                       TestSupport::click(d, "cmdOk");
                   }),
              0);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(sign, S("■"));
    EXPECT_EQ(align, 6);
}

// The pattern commands, the save, the factory setting and the moves, each from its button.
TEST_F(PatternEditor, ThePatternButtonsWriteTheTable)
{
    // The master row is the source of the factory setting. Its items differ from those of the user
    // pattern, 所在地 being absent, so loading it can be seen in the grid.
    addPattern(0, true, true, S("種目||価格"), S("||価格"), 1, QStringLiteral("2"), S("初期"));
    addPattern(0, false, true, S("種目||所在地|価格"), S("||所在地|価格"), 0, QStringLiteral("1"), S("営業用"));
    qint32 v = 4, align = 0;
    bool refresh = false;
    QString sign;
    EXPECT_EQ(open(v, refresh, sign, align,
                   [&] {
                       tab(1);
                       TestSupport::tick(find<QCheckBox>("chkDefault"));
                       typeName("B");
                       // Adding B makes two patterns, renaming it to C keeps two because the same
                       // row is changed, and deleting C leaves one. The editor then falls back to
                       // the pattern that remains.
                       TestSupport::Script().Expect(S("パターン追加確認"), Mb::OK);
                       TestSupport::click(d, "pbCommand_0");
                       EXPECT_EQ(patterns(), 2);
                       EXPECT_EQ(find<QComboBox>("CombPattern")->currentText(), QStringLiteral("B"));
                       typeName("C");
                       TestSupport::Script().Expect(S("パターン編集確認"), Mb::OK);
                       TestSupport::click(d, "pbCommand_1");
                       EXPECT_EQ(stored(QStringLiteral("C"), "パターン名"), QStringLiteral("C"));
                       EXPECT_EQ(patterns(), 2);
                       TestSupport::Script().Expect(S("パターン削除確認"), Mb::OK);
                       TestSupport::click(d, "pbCommand_2");
                       EXPECT_EQ(patterns(), 1);
                       EXPECT_EQ(text("txPatternName"), S("営業用"));

                       // Moving a row swaps it with its neighbour and leaves the pattern unmarked.
                       clickCell(small(), 0, 0);
                       TestSupport::click(d, "pbDown");
                       EXPECT_EQ(small()->item(1, 0)->text(), S("所在地"));
                       EXPECT_EQ(small()->item(0, 0)->text(), S("価格"));
                       // The selection moves along with the row, so the button for up acts on the
                       // same item and restores the order without another click.
                       EXPECT_EQ(small()->currentRow(), 1);
                       TestSupport::click(d, "pbUp");
                       EXPECT_EQ(small()->item(0, 0)->text(), S("所在地"));

                       // 初期設定に戻す loads the factory items; the save writes them.
                       TestSupport::Script().Expect(S("初期設定呼び出し確認"), Mb::OK);
                       TestSupport::click(d, "pbClear");
                       EXPECT_EQ(small()->item(0, 0)->text(), S("価格"));
                       TestSupport::Script().Expect(S("印刷設定保存"), Mb::OK);
                       TestSupport::click(d, "pbSave");
                       EXPECT_EQ(stored(S("営業用")), S("種目||価格"));

                       // A click on a side option, or opening the split list, marks the pattern changed.
                       TestSupport::tick(find<QRadioButton>("ssDisp_1"));
                       TestSupport::Script().Expect(S("変更保存確認"), Mb::Cancel);
                       // Choosing the pattern again while it is marked changed raises the prompt.
                       // Cancel throws the side option away, so only the split choice made next is
                       // there to be saved.
                       TestSupport::choose(find<QComboBox>("CombPattern"), 0);
                       TestSupport::choose(find<QComboBox>("comShareItem"), 2);
                       TestSupport::Script().Expect(S("変更保存確認"), Mb::OK);
                       TestSupport::click(d, "cmdCancel");
                   }),
              -1);
    EXPECT_TRUE(refresh);
    // The list counts from 0 and the table from 1, so entry 2 is stored as 3.
    EXPECT_EQ(stored(S("営業用"), "項目分割"), QStringLiteral("3"));
    EXPECT_EQ(db.Scalar(S("SELECT 表示位置 FROM 図面マスタ WHERE パターン名=?"), {S("営業用")}).toInt(), 0);
}

TEST_F(DrawViewCommands, RelocateClosesWithTrueAndTheBandEditorIsCalledThroughItsSeam)
{
    QList<bool> asked;
    // Replaces the company band editor and records what it is told. It refers to a local list, so
    // it is taken out again before the test ends.
    dDrawView::SetCompanyBandEditor([&](dDrawView &viewer, bool relocate) {
        EXPECT_EQ(&viewer, w.get());
        asked << relocate;
    });
    // ViewDlg in style 0 does not return until the window closes, so the commands are queued first
    // and run inside its event loop. openModal() is not used here because the value ViewDlg
    // returns is what is being tested.
    QTimer::singleShot(0, w.get(), [&] {
        redraws = 0;
        // Without a band file the editor is called with false. The page is redrawn once
        // afterwards, so that a changed band would show.
        use("ID_DrawSet_Company");
        EXPECT_EQ(asked, QList<bool>{false});
        EXPECT_EQ(redraws, 1);
        use("ID_Relocate");
        if (w->isVisible()) {
            ADD_FAILURE() << "再配置 left the viewer open";
            static_cast<QDialog *>(w.get())->reject();
        }
    });
    // Relocating closes the window itself and makes ViewDlg return true, while the reject above is
    // only there to end the loop after a failure.
    EXPECT_TRUE(w->ViewDlg(0, 0, nullptr));
    // With a band file the editor is told to relocate it.
    writeBand(S("元体"));
    SetProps(w->Props());
    openModal(0, 0, nullptr, [&] { use("ID_DrawSet_Company"); });
    dDrawView::SetCompanyBandEditor({});
    EXPECT_EQ(asked, (QList<bool>{false, true}));
}
} // namespace
