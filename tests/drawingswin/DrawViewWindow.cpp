// The drawing viewer window: what an opening shows, by opening style, sheet type, rights and settings.
#include "core/SysFile.h"
#include "core/cWaitCursor.h"
#include "drawingswin/DrawViewWinKit.h"
#include "support/KeyWalk.h"
#include "ui/cToolSet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {
using namespace DrawViewWinKit;

TEST_F(DrawViewWindow, NumberWithoutRowShowsNoWindow)
{
    EXPECT_FALSE(w->ViewDlg(0, 0, nullptr));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DrawViewWindow, SearchStylesAreModelessAndLeaveOutTheEditingTools)
{
    addProperty(1234);
    gBCodeMode = 0;
    gBukkenDiscernment = 1;
    EXPECT_FALSE(w->ViewDlg(4, 0, nullptr));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(shown("ID_Print"));
    EXPECT_FALSE(shown("ID_Mail"));
    EXPECT_TRUE(w->Tools()->Bar(QStringLiteral("ToolBar2"))->isHidden());
    // Without codes the identifier tools go and the number is shown.
    EXPECT_FALSE(shown("ID_Discernment_Combo"));
    EXPECT_FALSE(shown("ID_Discernment_Label"));
    EXPECT_EQ(gBukkenDiscernment, 0);
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Number")), S("物件番号 : 1234"));
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Draw")), S("図面ﾌｧｲﾙ : k1234p3.txt"));
    EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Zoom_Page")));
    w->close();
    EXPECT_FALSE(w->Sheet().IsLoaded());
    EXPECT_EQ(w->Props().symbol, -1);

    // Style 3 keeps printing; with codes the code is shown when chosen.
    gBCodeMode = 1;
    gBukkenDiscernment = 1;
    SetProps(w->Props());
    w->Props().DispCode = QStringLiteral("A-77");
    w->ViewDlg(3, 0, nullptr);
    EXPECT_TRUE(shown("ID_Print"));
    EXPECT_TRUE(shown("ID_Discernment_Combo"));
    EXPECT_EQ(w->Tools()->Combo(QStringLiteral("ID_Discernment_Combo"))->currentIndex(), 1);
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Number")), S("物件ｺｰﾄﾞ : A-77"));
    w->close();
}

TEST_F(DrawViewWindow, AnOpeningOrExportOverAnOpenViewerKeepsTheCallersProperties)
{
    addProperty(1234);
    addProperty(1235, 1);
    // The caller sets the next property's kind, edition and deadline while the viewer shows another one.
    auto next = [this] {
        SetProps(w->Props());
        w->Props().Number = 1235;
        w->Props().symbol = 1;
        w->Props().Edition = QStringLiteral("C");
    };
    const std::function<QString()> uses[] = {
        [this] {
            w->ViewDlg(4, 0, nullptr);
            EXPECT_EQ(w->Props().symbol, 1);
            EXPECT_EQ(w->Props().Edition, QStringLiteral("C"));
            EXPECT_EQ(w->Props().DeadlineDate, QStringLiteral("2026/12/31"));
            return w->PanelText(QStringLiteral("SB_ID_Draw"));
        },
        [this] { return QFileInfo(w->SaveDoc(0, QString())).fileName(); },
        [this] { return QFileInfo(w->ConvJPEG(0, 200, 200, false)).fileName(); },
    };
    const char *wanted[] = {"図面ﾌｧｲﾙ : m1235p3.txt", "_m1235p3.vp", "m1235p3.jpg"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SetProps(w->Props());
        w->ViewDlg(4, 0, nullptr);
        ASSERT_TRUE(w->isVisible());
        next();
        EXPECT_TRUE(uses[i]().endsWith(S(wanted[i])));
        w->close();
    }
}

TEST_F(DrawViewWindow, ReadOnlyStyleIsModalWithPrintingOnly)
{
    addProperty(1234);
    const bool relocate = openModal(2, 0, nullptr, [&] {
        EXPECT_TRUE(w->isModal());
        EXPECT_TRUE(shown("ID_Print"));
        EXPECT_TRUE(w->Tools()->Bar(QStringLiteral("ToolBar2"))->isHidden());
        EXPECT_FALSE(shown("ID_Mail"));
        EXPECT_FALSE(shown("ID_AsSave"));
        EXPECT_FALSE(shown("ID_Relocate"));
        EXPECT_FALSE(shown("ID_Color_Menu"));
        EXPECT_FALSE(shown("ID_Font_Menu"));
    });
    EXPECT_FALSE(relocate);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Sheet().IsLoaded());
}

// Opened in the middle of a command that shows the wait cursor, the viewer waits for the user under the normal
// pointer and gives the command its wait back when it closes, no more and no less.
TEST_F(DrawViewWindow, TheViewerWaitsUnderTheNormalPointerAndGivesTheOpenersWaitBack)
{
    addProperty(1234);
    bool waitWhileUp = true;
    {
        const cWaitCursor opening;
        openModal(2, 0, nullptr, [&] { waitWhileUp = QGuiApplication::overrideCursor() != nullptr; });
        EXPECT_FALSE(waitWhileUp);
        const QCursor *back = QGuiApplication::overrideCursor();
        EXPECT_TRUE(back && back->shape() == Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DrawViewWindow, BriefSheetOfLandShowsTheImageMenusWithoutPatternOrTax)
{
    addProperty(1234, 2);
    w->Props().symbol = 2;
    ini(w->Props().ColorFile, "IMAGE", "EasySelect1", QStringLiteral("4"));
    ini(w->Props().ColorFile, "IMAGE", "EasySelect2", QStringLiteral("9"));
    openModal(0, 1, nullptr, [&] {
        EXPECT_FALSE(shown("ID_PatternSet"));
        EXPECT_FALSE(shown("ID_Relocate"));
        EXPECT_FALSE(shown("ID_ConsumptionTax"));
        EXPECT_FALSE(shown("ID_Color_Menu"));
        EXPECT_FALSE(shown("ID_Option"));
        EXPECT_TRUE(shown("ID_Select_Menu1"));
        EXPECT_TRUE(shown("ID_Select_Menu2"));
        EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Select_Photo1_1")));
        EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Select_Map_2")));
        EXPECT_FALSE(w->Tools()->IsChecked(QStringLiteral("ID_Select_Madori1_1")));
    });
    // A house's brief sheet keeps the tax switch.
    db.Execute(S("UPDATE B_物件 SET 種別=0 WHERE 物件番号=1234"));
    SetProps(w->Props());
    openModal(0, 1, nullptr, [&] {
        EXPECT_TRUE(shown("ID_ConsumptionTax"));
        EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_ConsumptionTax")), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
    });
}

TEST_F(DrawViewWindow, StandardSheetSetsOptionsPatternsDeadlineAndRights)
{
    addProperty(1234);
    addPattern(0, true, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("工場"));
    addPattern(0, false, false, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("標準"));
    addPattern(0, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("営業用"));
    addPattern(1, false, true, S("種目||所在地"), S("||所在地"), 0, QStringLiteral("1"), S("他種別"));
    drawing(QStringLiteral("Count=0\r\n"), 5);
    Session session;
    session.propertyOnly = true;
    dDrawView::SetSession(&session);
    TestSupport::Script().Expect(S("割付"), Mb::Yes);
    Owner owner;
    openModal(0, 0, &owner, [&] {
        EXPECT_TRUE(shown("ID_Relocate"));
        EXPECT_TRUE(shown("ID_PatternSet"));
        EXPECT_FALSE(w->Tools()->Bar(QStringLiteral("ToolBar2"))->isHidden());
        EXPECT_FALSE(shown("ID_Select_Menu1"));
        EXPECT_EQ(w->ToolPicture(QStringLiteral("ID_Option")), QStringLiteral("ID_CHK_DISABLE_FLAT"));
        EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Option_Bukken")));
        EXPECT_FALSE(w->Tools()->IsChecked(QStringLiteral("ID_Option_Address2")));
        EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Option_Fee")));
        // The operator without export rights sees the tools disabled.
        EXPECT_FALSE(w->Tools()->IsToolEnabled(QStringLiteral("ID_AsSave")));
        EXPECT_FALSE(w->Tools()->IsToolEnabled(QStringLiteral("ID_Mail")));
        QComboBox *patterns = w->Tools()->Combo(QStringLiteral("ID_PatternSet"));
        ASSERT_EQ(patterns->count(), 2);
        EXPECT_EQ(patterns->currentText(), S("営業用"));
        // The deadline shows while the deadline display is on (its default).
        EXPECT_TRUE(shown("ID_Deadline"));
        EXPECT_EQ(w->Tools()->Edit(QStringLiteral("ID_Deadline"))->text(), QStringLiteral("2026/12/31"));
    });
    // The drawing file had no image row: registered, and the master's stamp renewed.
    EXPECT_EQ(owner.calls, QStringList{S("1234 3 0 0 図面レコード更新")});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234 AND 種類=3")).toInt(), 1);

    // The deadline display off hides the deadline tools.
    ini(w->Props().SearchSettingFile, "SrchSetting-0", "ForceNotDeadline", QStringLiteral("0"));
    SetProps(w->Props());
    openModal(0, 0, nullptr, [&] {
        EXPECT_FALSE(shown("ID_Deadline"));
        EXPECT_FALSE(shown("ID_Deadline_Label"));
    });
}

TEST_F(DrawViewWindow, EveryToolOfTheSetIsThereByIdAndCaption)
{
    cToolSet *t = w->Tools();
    for (const char *id : {"ID_File",          "ID_AsSave_Menu",      "ID_Genesis",
                           "ID_Strech",        "ID_Delete",           "ID_Debug",
                           "ID_Edit",          "ID_Color_General",    "ID_Color_Clear",
                           "ID_Font_General",  "ID_DrawSet_Company",  "ID_View",
                           "ID_Zoom_Menu",     "ID_Zoom_25",          "ID_Zoom_Button",
                           "ID_Option_Menu",   "ID_Select_Photo20_2", "ID_Deadline_Label",
                           "ID_Pattern_Label", "ID_Discernment_Label"})
        EXPECT_TRUE(t->HasTool(QString::fromLatin1(id))) << id;
    EXPECT_EQ(t->Caption(QStringLiteral("ID_Close")), S("戻る(&C)"));
    EXPECT_EQ(t->Caption(QStringLiteral("ID_Select_Madori3_1")), S("間取3"));
    EXPECT_EQ(t->Caption(QStringLiteral("ID_Option_Fee")), S("手数料表示(&F)"));
    EXPECT_FALSE(t->IsToolVisible(QStringLiteral("ID_Debug")));
    EXPECT_FALSE(t->IsToolVisible(QStringLiteral("ID_AsSave_Menu")));
    // The zoom button steps through the zoom tools, the last back to the whole page.
    use("ID_Zoom_25");
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), QStringLiteral("25% "));
    use("ID_Zoom_Button");
    EXPECT_TRUE(t->IsChecked(QStringLiteral("ID_Zoom_Page")));
    EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Zoom")), S("ﾍﾟｰｼﾞ全体"));
}

// Tab and Shift+Tab go round both bars' tools and boxes and the preview, at their places from the top; Enter on a
// tool and its Alt letter press it, and a menu opens from its letter.
TEST_F(DrawViewWindow, TheBarsToolsAreWorkedByTheKeys)
{
    addProperty(1234);
    openModal(0, 0, nullptr, [&] {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_EQ(TestSupport::FocusName(), S("VSPrinter1"));
        // Wide enough for every tool to stand on its bar.
        w->resize(1600, w->height());
        QApplication::processEvents();
        const QStringList round{S("VSPrinter1"),    S("ID_Print"),   S("ID_AsSave"),   S("ID_Mail"),
                                S("ID_Zoom_Button"), S("ID_Relocate"), S("ID_Close"),    S("ID_PatternSet"),
                                S("ID_Deadline"),    S("ID_Refresh"),  S("ID_Delete"),   S("ID_Option"),
                                S("ID_DrawSet")};
        TestSupport::ExpectTabRound(round);
        EXPECT_EQ(TestSupport::UnreachedControls(w.get(), round).join(u' ').toStdString(), "");
        // Enter on the zoom button steps the zoom, its letter steps it again.
        EXPECT_EQ(TestSupport::TabWalk(4).last(), S("ID_Zoom_Button"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(w->Tools()->IsChecked(QStringLiteral("ID_Zoom_Width")));
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::AltModifier);
        // A mnemonic shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->Tools()->IsChecked(QStringLiteral("ID_Zoom_150")); }, 2000));
        EXPECT_EQ(TestSupport::MenuOpenedBy(w.get(), Qt::Key_V), S("ｽﾞｰﾑ(&Z)"));
        EXPECT_EQ(TestSupport::MenuOpenedBy(w.get(), Qt::Key_F), S("名前を付けて保存(&A)"));
    });
}
} // namespace

namespace {
TEST_F(DrawViewWindow, ColourAndFileChoicesAnswerCancelledOrTheChoice)
{
    SetProps(w->Props());
    qint32 colour = 255;
    TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("<cancel>"));
    EXPECT_TRUE(w->PickColor(colour, true));
    EXPECT_EQ(colour, 255);
    TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("0x00FF00"));
    EXPECT_FALSE(w->PickColor(colour, false));
    EXPECT_EQ(colour, 0x00FF00);
    // The custom colours went to the colour file.
    EXPECT_FALSE(IniFile::ReadString(w->Props().ColorFile, QStringLiteral("ChooseColor"),
                                     QStringLiteral("CustColor(0)"), QString())
                     .isEmpty());

    const QString before = QDir::currentPath();
    QString name = QStringLiteral("keep"), ext = QStringLiteral("keep");
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), QStringLiteral("<cancel>"));
    EXPECT_TRUE(w->AskSaveFileName(name, ext, true));
    EXPECT_EQ(name, QStringLiteral("keep"));
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), QStringLiteral("/tmp/out/sheet"));
    EXPECT_FALSE(w->AskSaveFileName(name, ext, false));
    EXPECT_EQ(name, QStringLiteral("/tmp/out/sheet.jpg"));
    EXPECT_EQ(ext, QStringLiteral("jpg"));
    TestSupport::Script().ExpectText(S("ファイル名を指定してください"), QStringLiteral("/tmp/out/sheet.EMF"));
    EXPECT_FALSE(w->AskSaveFileName(name, ext, true));
    EXPECT_EQ(ext, QStringLiteral("EMF"));
    EXPECT_EQ(QDir::currentPath(), before);
    // It starts in the temporary folder.
    EXPECT_EQ(TestSupport::Script().History().last().text, gAppPath + QStringLiteral("B_Temp/"));
}
} // namespace
