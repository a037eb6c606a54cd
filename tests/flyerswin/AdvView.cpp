// The flyer preview: its renders, the band file's working copy, the toolbar, export, mail and print.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/mShellTv.h"
#include "drawings/cDrawObject.h"
#include "flyers/cAdvTemplate.h"
#include "flyers/windows/IAdvViewOwner.h"
#include "flyers/windows/fAdvView.h"
#include "mail/windows/fSignChoice.h"
#include "outside/cMailOutlook.h"
#include "paint/JpegWriter.h"
#include "print/windows/cPrintPreview.h"
#include "support/KeyWalk.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"
#include "ui/cToolSet.h"
#include "ui/dAboutBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {
using TestSupport::S;

struct FakeOwner : IAdvViewOwner
{
    int shown = 0;
    void ShowPrintWindow() override { ++shown; }
};

class TestView : public fAdvView
{
public:
    QString face; // the face the font dialog answers; empty cancels
    bool failRename = false;
    bool failJpeg = false;
    int busyRenders = 0; // renders that ran under the busy box
    int prints = 0;
    QStringList mailed; // attachments handed to the mail program
    bool chooserCancels = true;
    bool realChooser = false; // the boilerplate and signature chooser itself
    QList<int> bandModes;     // the editor modes the band edit opened

    void Document_Print(qint32 f, qint32 c, const QStringList &l, const QString &t, const QString &d, qint16 p,
                        qint16 pt, qint16 v) override
    {
        if (cSingleWindow<dAboutBox>::Existing())
            ++busyRenders;
        fAdvView::Document_Print(f, c, l, t, d, p, pt, v);
    }

protected:
    bool chooseFace(QString &f) override
    {
        if (face.isEmpty())
            return false;
        f = face;
        return true;
    }
    void editBand(int mode) override { bandModes << mode; }
    bool replaceFile(const QString &from, const QString &to) override
    {
        return !failRename && fAdvView::replaceFile(from, to);
    }
    bool saveJpeg(const QString &path) override { return !failJpeg && fAdvView::saveJpeg(path); }
    bool printDocument() override
    {
        ++prints;
        return true;
    }
    bool chooseMailText(QString &subject, QString &body) override
    {
        if (realChooser)
            return fAdvView::chooseMailText(subject, body);
        if (chooserCancels)
            return false;
        subject = u"s"_qs;
        body = u"b"_qs;
        return true;
    }
    bool sendMail(cMailOutlook &mail) override
    {
        mailed << mail.Attachment(1);
        return true;
    }
};

// Picks the tool as the mouse does: its button on the toolbar where it has one, else its entry through the menus of
// the menu bar that lead to it.
void Pick(fAdvView &v, const char *id)
{
    QAction *tool = v.Tools()->Tool(QString::fromLatin1(id));
    ASSERT_NE(tool, nullptr) << id;
    if (!v.isVisible())
        v.show();
    if (QWidget *button = v.Tools()->widgetForAction(tool); button && button->isVisible()) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        return;
    }
    QMenuBar *bar = v.menuBar();
    // The entry that opens a menu is found by its menu: a menu the toolbar also drops down answers for another.
    const auto entryOf = [](QWidget *in, QMenu *menu) -> QAction * {
        for (QAction *a : in->actions())
            if (a->menu() == menu)
                return a;
        return nullptr;
    };
    QList<QMenu *> chain;
    for (QMenu *m : v.findChildren<QMenu *>())
        if (m->actions().contains(tool))
            chain << m;
    ASSERT_EQ(chain.size(), 1) << id << " is in no single menu";
    while (!entryOf(bar, chain.first())) {
        QMenu *holder = nullptr;
        for (QMenu *m : v.findChildren<QMenu *>())
            if (entryOf(m, chain.first()))
                holder = m;
        ASSERT_NE(holder, nullptr) << id << " is in no menu of the bar";
        chain.prepend(holder);
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entryOf(bar, chain.first())).center());
    for (int i = 0; i < chain.size(); ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return chain[i]->isVisible(); }, 2000)) << id;
        QAction *next = i + 1 < chain.size() ? entryOf(chain[i], chain[i + 1]) : tool;
        ASSERT_TRUE(next->isVisible() && next->isEnabled()) << id;
        QTest::mouseClick(chain[i], Qt::LeftButton, {}, chain[i]->actionGeometry(next).center());
    }
}

class AdvView : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    FakeOwner owner;
    TestView view;

    void SetUp() override
    {
        mShellTv::LoadKindMaster(db);
        view.SetOwner(&owner);
        view.ReadParameter();
        QDir().mkpath(gAppPath + u"B_Draw"_qs);
        QDir().mkpath(gAppPath + u"B_Temp"_qs);
        QDir().mkpath(gAppPath + u"B_system"_qs);
    }
    QString Draw(const char *name) const { return gAppPath + u"B_Draw/"_qs + S(name); }
    // A band of two texts and a picture in the font "ＭＳ 明朝".
    void WriteBand(const char *name)
    {
        cDrawObject band;
        band.SetFileName(Draw(name));
        for (int i = 1; i <= 3; ++i) {
            auto item = band.Add(QString::number(i), QString());
            item->SetObjectType(i == 2 ? 0 : 1);
            item->SetPath(i == 2 ? QString() : S("ＭＳ 明朝"));
            item->SetText(S("会社名"));
        }
        band.WriteDrawFile();
    }
    QStringList Faces(const char *name)
    {
        cDrawObject band;
        band.SetFileName(Draw(name));
        band.ReadDrawFile(false);
        QStringList out;
        for (int i = 1; i <= band.Count(); ++i)
            out << band.Item(i)->Path();
        return out;
    }
    void Render(int frameType, qint16 viewFlg = -1)
    {
        view.Document_Print(frameType, 0,
                            QStringList(frameType == 1   ? 2
                                        : frameType == 2 ? 4
                                                         : 9),
                            QString(), QString(), 0, 1, viewFlg);
    }
};

// 会社帯設定 picked from the 編集 menu of each layout's preview edits that layout's band, the one its page prints.
TEST_F(AdvView, CompanyBandOfTheLayoutOnView)
{
    for (const auto &[frame, id, mode] :
         {std::tuple{1, "ID_DrawSet_Company2", 2}, std::tuple{2, "ID_DrawSet_Company4", 3},
          std::tuple{3, "ID_DrawSet_Company8", 4}}) {
        // Each preview is a window of its own.
        TestView shown;
        shown.SetOwner(&owner);
        shown.ReadParameter();
        shown.Document_Print(frame, 0,
                             QStringList(frame == 1   ? 2
                                         : frame == 2 ? 4
                                                      : 9),
                             QString(), QString(), 0, 1, -1);
        shown.show();
        QMenuBar *bar = shown.menuBar();
        auto *edit = shown.findChild<QMenu *>(u"ID_Edit"_qs);
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->isVisible(); }, 2000)) << id;
        QAction *band = shown.Tools()->Tool(QString::fromLatin1(id));
        ASSERT_TRUE(band && band->isVisible()) << id;
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(band).center());
        EXPECT_EQ(shown.bandModes, QList<int>{mode}) << id;
        EXPECT_FALSE(edit->isVisible());
    }
}

TEST_F(AdvView, TheBandComesBackOnNoAndStaysWhenTheRenameFails)
{
    WriteBand("DrawADV4.dcf");
    const QByteArray before = TestSupport::ReadBytes(Draw("DrawADV4.dcf"));
    Render(2);
    EXPECT_EQ(TestSupport::ReadBytes(Draw("dmy.txt")), before);
    EXPECT_FALSE(view.Tools()->IsToolVisible(u"ID_Color2_Menu"_qs));
    EXPECT_TRUE(view.Tools()->IsToolVisible(u"ID_Color4_Menu"_qs));

    view.face = S("ＭＳ ゴシック");
    Pick(view, "ID_Font_Company");
    const QStringList faces = Faces("DrawADV4.dcf");
    EXPECT_EQ(faces.value(0), S("ＭＳ ゴシック"));
    EXPECT_EQ(faces.value(2), S("ＭＳ ゴシック"));
    EXPECT_EQ(view.Layout().mFlyerFonts.Company, S("ＭＳ ゴシック"));
    // A toolbar render takes no new copy.
    EXPECT_EQ(TestSupport::ReadBytes(Draw("dmy.txt")), before);

    // A failed rename keeps both files.
    view.failRename = true;
    TestSupport::Script().Expect(S("色またはフォントが変更されています。保存しますか？"), Mb::No);
    view.close();
    EXPECT_TRUE(QFile::exists(Draw("dmy.txt")));
    EXPECT_NE(TestSupport::ReadBytes(Draw("DrawADV4.dcf")), before);
    EXPECT_EQ(owner.shown, 1);

    // No puts the band back byte for byte and deletes the copy.
    view.failRename = false;
    Pick(view, "ID_Font_Company"); // another face again: changed
    view.face = S("ＭＳ 明朝");
    Pick(view, "ID_Font_Company");
    // 戻る asks the same as the title bar's close.
    TestSupport::Script().Expect(S("色またはフォントが変更されています。保存しますか？"), Mb::No);
    Pick(view, "ID_Close");
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(owner.shown, 2);
    EXPECT_EQ(TestSupport::ReadBytes(Draw("DrawADV4.dcf")), before);
    EXPECT_FALSE(QFile::exists(Draw("dmy.txt")));
    EXPECT_FALSE(QFile::exists(Draw("DrawADV4.dcf.tmp")));
}

TEST_F(AdvView, FontsAndColoursOfTheToolbar)
{
    Render(1);
    FlyerFonts &f = view.Layout().mFlyerFonts;
    const QString title = f.AdvTitle;
    view.face = S("ＭＳ ゴシック");
    Pick(view, "ID_Font_All");
    EXPECT_EQ(f.AdvTitle, title);
    EXPECT_EQ(f.AdvItem2_[1], S("ＭＳ ゴシック"));
    EXPECT_EQ(f.AdvPrice2_[0], S("ＭＳ ゴシック"));
    EXPECT_EQ(f.Contents, S("ＭＳ ゴシック"));
    EXPECT_TRUE(view.Changed());

    // A cancelled colour dialog changes nothing and draws nothing.
    FlyerColors &c = view.Layout().mFlyerColors;
    c.Item[0] = u"255"_qs;
    TestSupport::Script().ExpectText(S("色の設定"), u"<cancel>"_qs);
    Pick(view, "ID_Color2_Item_Left");
    EXPECT_EQ(c.Item[0], u"255"_qs);
    EXPECT_EQ(view.busyRenders, 0);

    // クリア of the eight-property page, a preview of its own: white without a dialog, under the busy box.
    TestView eight;
    eight.SetOwner(&owner);
    eight.ReadParameter();
    eight.Document_Print(3, 0, QStringList(9), QString(), QString(), 0, 1, -1);
    FlyerColors &c8 = eight.Layout().mFlyerColors;
    for (auto &t : c8.Title)
        t = u"255"_qs;
    Pick(eight, "ID_Color8_Title_Clear");
    for (const QString &t : c8.Title)
        EXPECT_EQ(t, u"16777215"_qs);
    EXPECT_EQ(eight.busyRenders, 1);
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    TestSupport::Script().Expect(S("色またはフォントが変更されています。保存しますか？"), Mb::Yes);
    view.close();
}

TEST_F(AdvView, ZoomCyclesAndTemplateModeHasNoEditMenu)
{
    WriteBand("DrawADV4.dcf");
    Render(2);
    QList<int> steps;
    for (int i = 0; i < 8; ++i) {
        Pick(view, "ID_Zoom_Button");
        steps << view.ZoomStep();
    }
    EXPECT_EQ(steps, QList<int>({1, 2, 3, 4, 5, 6, 7, 1}));
    Pick(view, "ID_Zoom_75");
    Pick(view, "ID_Zoom_Button");
    EXPECT_EQ(view.ZoomStep(), 6);
    EXPECT_EQ(view.Preview()->Zoom(), 50);
    // Zooming changes nothing to save: 戻る asks nothing and leaves the band's working copy.
    Pick(view, "ID_Close");
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
    EXPECT_TRUE(QFile::exists(Draw("dmy.txt")));

    TestView other;
    cAdvTemplate engine{QStringList{}};
    other.SetAdvMode(1);
    other.SetAdvTemplate(&engine);
    other.Document_Print(2, 0, QStringList(4), QString(), QString(), 0, 1, -1);
    EXPECT_FALSE(other.Tools()->IsToolVisible(u"ID_Edit"_qs));
    EXPECT_TRUE(other.Tools()->IsToolVisible(u"ID_Print"_qs));
    EXPECT_TRUE(other.BandFile().isEmpty());
    EXPECT_EQ(engine.VsPreview, &other.Document());
}

// Tab and Shift+Tab go round the bar's tools and the page; Enter on a tool and its Alt letter press it, a menu
// opens from its letter, and Enter on 戻る closes the preview.
TEST_F(AdvView, TheBarsToolsAreWorkedByTheKeys)
{
    WriteBand("DrawADV4.dcf");
    Render(2);
    ASSERT_TRUE(view.isVisible());
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.Preview()->setFocus(Qt::TabFocusReason);
    const QStringList round{S("VsPreview"), S("ID_Print"), S("ID_Mail"), S("ID_Close"), S("ID_Zoom_Button")};
    TestSupport::ExpectTabRound(round);
    EXPECT_EQ(TestSupport::UnreachedControls(&view, round).join(u' ').toStdString(), "");
    EXPECT_EQ(TestSupport::TabWalk(1, true), QStringList{S("ID_Zoom_Button")});
    // The first step after a render is the whole page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(view.ZoomStep(), 1);
    QTest::keyClick(view.Preview(), Qt::Key_Z, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.ZoomStep() == 2; }, 2000));
    EXPECT_EQ(TestSupport::MenuOpenedBy(&view, Qt::Key_F), S("名前を付けて保存(&E)"));
    EXPECT_EQ(TestSupport::MenuOpenedBy(&view, Qt::Key_D), S("ｽﾞｰﾑ(&Z)"));
    view.Preview()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TestSupport::TabWalk(2, true), (QStringList{S("ID_Zoom_Button"), S("ID_Close")}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(AdvView, ExportMailAndPrint)
{
    Render(1);
    const QString a = gAppPath + u"B_Temp/out/a.JPG"_qs;
    QDir().mkpath(gAppPath + u"B_Temp/out"_qs);
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), a);
    Pick(view, "ID_Export");
    const QImage jpeg(a, "JPG");
    EXPECT_EQ(jpeg.size(), QSize(1122, 793));
    // At quality 100, colour not subsampled.
    EXPECT_EQ(TestSupport::JpegQuantValues(TestSupport::ReadBytes(a)), QList<int>(128, 1));
    EXPECT_EQ(JpegWriter::SamplingFactors(TestSupport::ReadBytes(a)), (QList<int>{0x11, 0x11, 0x11}));
    EXPECT_EQ(view.ExportFolder(), gAppPath + u"B_Temp/out/"_qs);
    // A name typed without an extension is a JPEG.
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), gAppPath + u"B_Temp/out/flyer"_qs);
    Pick(view, "ID_Export");
    EXPECT_EQ(QImage(gAppPath + u"B_Temp/out/flyer.jpg"_qs, "JPG").size(), QSize(1122, 793));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());

    // Another suffix writes nothing; a path under a plain file shows the failure.
    TestSupport::Script().Expect(S("JPEG、PDF、EMFのいずれかの形式で保存してください。"), Mb::OK);
    EXPECT_FALSE(view.ExportTo(gAppPath + u"B_Temp/a.txt"_qs));
    EXPECT_FALSE(QFile::exists(gAppPath + u"B_Temp/a.txt"_qs));
    TestSupport::WriteBytes(gAppPath + u"plain"_qs, "x");
    TestSupport::Script().Expect(S("ファイルを保存できませんでした。"), Mb::OK);
    EXPECT_FALSE(view.ExportTo(gAppPath + u"plain/b.pdf"_qs));
    EXPECT_FALSE(QFile::exists(gAppPath + u"plain/b.pdf"_qs));

    // Route 2 writes the attachment and sends nothing; a JPEG that fails leaves none and sends nothing.
    const QString attachment = gAppPath + u"B_Temp/TESTPC/"_qs + S("チラシ２.jpg");
    EXPECT_EQ(fAdvView::MailAttachmentPath(1), attachment);
    gOutlookMode = 2;
    Pick(view, "ID_Mail");
    EXPECT_TRUE(QFile::exists(attachment));
    EXPECT_TRUE(view.mailed.isEmpty());
    gOutlookMode = 0;
    Pick(view, "ID_Mail");
    EXPECT_EQ(view.mailed, QStringList{attachment});
    // Another computer mailing meanwhile writes its own attachment of the same name and leaves this one alone.
    const QByteArray ours = TestSupport::ReadBytes(attachment);
    TestSupport::WriteBytes(attachment, ours + "ours");
    gComputerName = u"PC2"_qs;
    Pick(view, "ID_Mail");
    gComputerName = u"TESTPC"_qs;
    const QString theirs = gAppPath + u"B_Temp/PC2/"_qs + S("チラシ２.jpg");
    EXPECT_EQ(view.mailed.value(1), theirs);
    EXPECT_TRUE(QFile::exists(theirs));
    EXPECT_EQ(TestSupport::ReadBytes(attachment), ours + "ours");
    ASSERT_EQ(view.mailed.size(), 2);
    view.mailed.removeLast();
    view.failJpeg = true;
    TestSupport::Script().Expect(S("画像の変換に失敗しました"), Mb::OK);
    Pick(view, "ID_Mail");
    EXPECT_FALSE(QFile::exists(attachment));
    EXPECT_EQ(view.mailed.size(), 1);

    view.show();
    Pick(view, "ID_Print");
    EXPECT_EQ(view.prints, 1);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(owner.shown, 1);
}

// メール: the boilerplate and signature chooser is answered under the normal pointer, though the mail command shows
// the wait cursor, which comes back for the sending.
TEST_F(AdvView, TheMailChooserWaitsForTheUserUnderTheNormalPointer)
{
    for (int no : {1, 2})
        db.Execute(
            S("INSERT INTO 雛形署名マスタ (切替フラグ, 番号, 動作, 動作Index, 携帯フラグ, タイトル, 件名, 本体, 規定, "
              "表示順) VALUES (1, ?, 1, 1, 1, ?, '件名', '本文', 0, ?)"),
            {no, QStringLiteral("雛形%1").arg(no), no});
    Render(1);
    view.realChooser = true;
    gOutlookMode = 2;
    QList<bool> busy;
    fSignChoice::SetModalRunner([&](fSignChoice &chooser) {
        busy << (QGuiApplication::overrideCursor() != nullptr);
        chooser.close();
    });
    const auto unhook = qScopeGuard([] { fSignChoice::SetModalRunner({}); });
    Pick(view, "ID_Mail");
    EXPECT_EQ(busy, QList<bool>{false});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// Every colour tool of each layout, picked through its menus, reaches exactly the colours its entry names: a
// single panel's one colour, 両方 and 全て each colour of the group, 一括編集 and クリア the layout's colours with
// the company's. A dialog answers green; クリア asks nothing and sets white.
TEST_F(AdvView, EveryColourToolOfEachLayoutReachesItsColours)
{
    // Each colour by its key name, as the settings file names it.
    const auto named = [](FlyerColors &c) {
        QList<std::pair<QString, QString *>> out{{S("Company"), &c.Company}};
        const auto group = [&out](const char *name, auto &a, int from) {
            for (int i = 0; i < int(a.size()); ++i)
                out.append({S(name).arg(i + from), &a[size_t(i)]});
        };
        group("Item%1", c.Item, 0);
        group("Price%1", c.Price, 0);
        group("Back%1", c.Back, 0);
        group("Title4_%1", c.Title4_, 1);
        group("Detail4_%1", c.Detail4_, 1);
        group("Title%1", c.Title, 1);
        group("Detail%1", c.Detail, 1);
        return out;
    };
    const auto range = [](const char *name, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << S(name).arg(i);
        return out;
    };
    const QStringList company{S("Company")};
    const struct
    {
        int frame;
        const char *tool;
        QStringList reached;
    } cases[] = {
        {1, "ID_Color2_Item_Left", {S("Item0")}},
        {1, "ID_Color2_Item_Right", {S("Item1")}},
        {1, "ID_Color2_Item_Both", range("Item%1", 0, 1)},
        {1, "ID_Color2_Item_Clear", range("Item%1", 0, 1)},
        {1, "ID_Color2_Price_Left", {S("Price0")}},
        {1, "ID_Color2_Price_Both", range("Price%1", 0, 1)},
        {1, "ID_Color2_Back_Right", {S("Back1")}},
        {1, "ID_Color2_Back_Clear", range("Back%1", 0, 1)},
        {1, "ID_Color2_Company", company},
        {1, "ID_Color2_All", range("Item%1", 0, 1) + range("Price%1", 0, 1) + range("Back%1", 0, 1) + company},
        {1, "ID_Color2_Clear", range("Item%1", 0, 1) + range("Price%1", 0, 1) + range("Back%1", 0, 1) + company},
        {2, "ID_Color4_Title_1", {S("Title4_1")}},
        {2, "ID_Color4_Title_4", {S("Title4_4")}},
        {2, "ID_Color4_Title_All", range("Title4_%1", 1, 4)},
        {2, "ID_Color4_Details_2", {S("Detail4_2")}},
        {2, "ID_Color4_Details_Clear", range("Detail4_%1", 1, 4)},
        {2, "ID_Color4_Company", company},
        {2, "ID_Color4_All", range("Title4_%1", 1, 4) + range("Detail4_%1", 1, 4) + company},
        {2, "ID_Color4_Clear", range("Title4_%1", 1, 4) + range("Detail4_%1", 1, 4) + company},
        {3, "ID_Color8_Title_1", {S("Title1")}},
        {3, "ID_Color8_Title_8", {S("Title8")}},
        {3, "ID_Color8_Title_All", range("Title%1", 1, 9)},
        {3, "ID_Color8_Details_5", {S("Detail5")}},
        {3, "ID_Color8_Details_All", range("Detail%1", 1, 9)},
        {3, "ID_Color8_Details_Clear", range("Detail%1", 1, 9)},
        {3, "ID_Color8_Company", company},
        {3, "ID_Color8_All", range("Title%1", 1, 9) + range("Detail%1", 1, 9) + company},
        {3, "ID_Color8_Clear", range("Title%1", 1, 9) + range("Detail%1", 1, 9) + company},
    };
    const QString red = S("255"), white = S("16777215");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        TestView page;
        page.SetOwner(&owner);
        page.ReadParameter();
        page.Document_Print(c.frame, 0,
                            QStringList(c.frame == 1   ? 2
                                        : c.frame == 2 ? 4
                                                       : 9),
                            QString(), QString(), 0, 1, -1);
        const auto colours = named(page.Layout().mFlyerColors);
        for (const auto &[name, value] : colours)
            *value = red;
        const bool clear = QString::fromLatin1(c.tool).endsWith(u"Clear"_qs);
        if (!clear)
            TestSupport::Script().ExpectText(S("色の設定"), S("0x00FF00"));
        Pick(page, c.tool);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        QStringList reached;
        QString taken;
        for (const auto &[name, value] : colours)
            if (*value != red) {
                reached << name;
                taken = *value;
            }
        QStringList expected = c.reached;
        expected.sort();
        reached.sort();
        EXPECT_TRUE(TestSupport::SameList(reached, expected));
        if (clear) {
            EXPECT_EQ(taken, white);
        }
        EXPECT_TRUE(page.Changed());
        EXPECT_EQ(page.busyRenders, 1);
    }
}

} // namespace

namespace {

// Every font and text-colour tool of each layout, picked through its menus, reaches exactly the members its entry
// names: a numbered tool its own panel, 両方 and 全て the whole group (the eight-property 全て all nine panels).
TEST_F(AdvView, EveryFontToolOfEachLayoutReachesItsMembers)
{
    const auto named = [](FlyerFonts &f) {
        QList<std::pair<QString, QString *>> out{
            {S("Contents"), &f.Contents}, {S("Company"), &f.Company}, {S("AdvTitle"), &f.AdvTitle}};
        const auto group = [&out](const char *name, auto &a) {
            for (int i = 0; i < int(a.size()); ++i)
                out.append({S(name).arg(i), &a[size_t(i)]});
        };
        group("AdvItem2_%1", f.AdvItem2_);
        group("AdvPrice2_%1", f.AdvPrice2_);
        group("AdvTitle4_%1", f.AdvTitle4_);
        group("AdvTitle9_%1", f.AdvTitle9_);
        group("AdvItem2C_%1", f.AdvItem2C_);
        group("AdvPrice2C_%1", f.AdvPrice2C_);
        group("AdvTitle4C_%1", f.AdvTitle4C_);
        group("AdvTitle9C_%1", f.AdvTitle9C_);
        return out;
    };
    const auto range = [](const char *name, int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << S(name).arg(i);
        return out;
    };
    const struct
    {
        int frame;
        const char *tool;
        QStringList reached;
    } cases[] = {
        {1, "ID_Font_Contents", {S("Contents")}},        {1, "ID_Font2_Item_Left", {S("AdvItem2_0")}},
        {1, "ID_Font2_Item_Right", {S("AdvItem2_1")}},   {1, "ID_Font2_Price_All", range("AdvPrice2_%1", 0, 1)},
        {1, "ID_Font2C_Item_Right", {S("AdvItem2C_1")}}, {1, "ID_Font2C_Price_All", range("AdvPrice2C_%1", 0, 1)},
        {2, "ID_Font_Title", {S("AdvTitle")}},           {2, "ID_Font4_Title_1", {S("AdvTitle4_0")}},
        {2, "ID_Font4_Title_4", {S("AdvTitle4_3")}},     {2, "ID_Font4_Title_All", range("AdvTitle4_%1", 0, 3)},
        {2, "ID_Font4C_Title_2", {S("AdvTitle4C_1")}},   {2, "ID_Font4C_Title_All", range("AdvTitle4C_%1", 0, 3)},
        {3, "ID_Font_Title", {S("AdvTitle")}},           {3, "ID_Font8_Title_1", {S("AdvTitle9_0")}},
        {3, "ID_Font8_Title_8", {S("AdvTitle9_7")}},     {3, "ID_Font8_Title_All", range("AdvTitle9_%1", 0, 8)},
        {3, "ID_Font8C_Title_3", {S("AdvTitle9C_2")}},   {3, "ID_Font8C_Title_All", range("AdvTitle9C_%1", 0, 8)},
    };
    const QString before = S("before");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        TestView page;
        page.SetOwner(&owner);
        page.ReadParameter();
        page.Document_Print(c.frame, 0,
                            QStringList(c.frame == 1   ? 2
                                        : c.frame == 2 ? 4
                                                       : 9),
                            QString(), QString(), 0, 1, -1);
        const auto members = named(page.Layout().mFlyerFonts);
        for (const auto &[name, value] : members)
            *value = before;
        page.face = S("ＭＳ ゴシック");
        // The text colours take the colour dialog; the faces the font dialog.
        if (QString::fromLatin1(c.tool).contains(u"C_"_qs))
            TestSupport::Script().ExpectText(S("色の設定"), S("0x00FF00"));
        Pick(page, c.tool);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        QStringList reached;
        for (const auto &[name, value] : members)
            if (*value != before)
                reached << name;
        QStringList expected = c.reached;
        expected.sort();
        reached.sort();
        EXPECT_TRUE(TestSupport::SameList(reached, expected));
        EXPECT_TRUE(page.Changed());
    }
}

} // namespace
