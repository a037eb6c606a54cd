// The drawing editor window: its modes, the canvas's mouse and keys, the text panel, the property-drawing and the
// company-band strategies, as a user drives them.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cWaitCursor.h"
#include "data/mShellTvFormat.h"
#include "drawings/DrawViewKit.h"
#include "drawings/IDrawViewOwner.h"
#include "drawings/windows/cDrawEditCompany.h"
#include "drawings/windows/cDrawEditImages.h"
#include "drawings/windows/dDrawEdit.h"
#include "drawingswin/DrawViewWinKit.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/PictureFiles.h"
#include "support/Windows.h"
#include "ui/cToolSet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {
using TestSupport::S;

using DrawViewWinKit::Owner;

struct DrawEditWindow : DrawViewKit::Fixture
{
    std::unique_ptr<dDrawEdit> w;
    Owner owner;
    QString sysCfg, sysInf;

    void SetUp() override
    {
        DrawViewKit::Fixture::SetUp();
        sysCfg = app + QStringLiteral("B_system/B_SysCfg1.ini");
        sysInf = app + QStringLiteral("B_system/B_SysInf.ini");
        QDir().mkpath(app + QStringLiteral("B_Icon"));
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        logo.save(app + QStringLiteral("B_Icon/Logo.bmp"));
        ini(sysCfg, "Printer", "Tel", QStringLiteral("03-1111-2222"));
        ini(sysInf, "FONT", "Company", S("ＭＳ Ｐゴシック"));
        cImageObject::Program().SetSymbolIndex(0);
        // Wide enough that the bar shows every tool instead of folding some behind its extension button.
        gWindowPlacements[45] = WindowPlacement{0, 0, 1400 * 15, 700 * 15, 0};
        w = std::make_unique<dDrawEdit>();
        cDrawEditProps &p = w->Props();
        p.Number = 1234;
        p.symbol = 0;
        p.Edition = QStringLiteral("B");
        p.SystemFile = sysCfg;
        p.ColorFile = sysInf;
        p.ImgUpload = QList<bool>(28, false);
        p.ImgMember = QList<qint32>(28, 0);
    }
    void TearDown() override
    {
        cDrawObject::SetWriteStepHook({});
        dFontSet::SetFaceSource({});
        gLoggingEnabled = false;
        w.reset();
    }
    cToolSet &tools() const { return *w->Tools(); }
    // A tool started as the user starts it: its bar button, the arrow's pop-up or its menu entry.
    void use(const char *id) const { TestSupport::useCommand(w.get(), tools().Tool(QString::fromLatin1(id))); }
    QWidget *canvas() const { return w->findChild<QWidget *>(QStringLiteral("picCanvas")); }
    // An image of the property's slot, w x h pixels.
    // Its path under the program folder, as a drawing file stores it.
    QString photo(int slot, int width, int height)
    {
        const QString path = cImageObject::Program().ImagePath(1234, slot, 0, false, 0);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path.mid(app.size());
    }
    // Opens modally in the mode; look runs while it is up, then (unless it closed the window) the close box.
    bool open(int mode, bool relocate, const std::function<void()> &look)
    {
        bool aspect = false;
        return open(mode, relocate, look, aspect);
    }
    bool open(int mode, bool relocate, const std::function<void()> &look, bool &aspect)
    {
        w->SetEditMode(mode);
        w->Props().symbol = 0; // the closing forgets it, as every opener sets it
        bool looked = false;
        QTimer::singleShot(0, w.get(), [&] {
            look();
            looked = true;
            if (w->isVisible())
                w->close();
            // A question answered No would keep a modal window up for good.
            if (w->isVisible())
                w->UnloadEditor();
        });
        const bool result = w->EditDlg(&owner, aspect, relocate);
        EXPECT_TRUE(looked);
        return result;
    }
    // A mouse event at a canvas point in twips.
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, float x, float y)
    {
        const QPointF at(x / gPixelUnit, y / gPixelUnit);
        QMouseEvent e(type, at, canvas()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &e);
    }
    void click(float x, float y, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, b, b, x, y);
        mouse(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y);
    }
    void drag(float x0, float y0, float x1, float y1)
    {
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x0, y0);
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (x0 + x1) / 2, (y0 + y1) / 2);
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x1, y1);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x1, y1);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(canvas(), &e);
    }
    cDrawItem text(const char *wording, bool fixed, float left, float top)
    {
        cDrawItem t;
        t.SetObjectType(1);
        t.SetPath(S("ＭＳ Ｐゴシック"));
        t.SetText(S(wording));
        t.SetFlags(fixed);
        t.SetdstLeft(left);
        t.SetdstTop(top);
        t.SetdstWidth(600);
        t.SetdstHeight(200);
        return t;
    }
    qint32 imageRows() const { return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=1234")).toInt(); }
    QString drawingFile() const { return app + QStringLiteral("B_Draw/k1234p3.txt"); }
};

TEST_F(DrawEditWindow, FourUpBandOpensWithItsCanvasAndSettings)
{
    ini(sysInf, "DrawGrid", "GridSpan", QStringLiteral("3"));
    const bool result = open(3, false, [&] {
        EXPECT_EQ(w->windowTitle(), S("会社帯設定"));
        EXPECT_FLOAT_EQ(w->Canvas().Width(), mShellTv::MmToTwips(144));
        EXPECT_FLOAT_EQ(w->Canvas().Height(), mShellTv::MmToTwips(27.5));
        EXPECT_TRUE(w->Strategy()->DefaultCharaSet().endsWith(QStringLiteral("B_Draw/DefaultCSA4.ems")));
        QLineEdit *span = tools().Edit(QStringLiteral("ID_View_GridSpan"));
        EXPECT_EQ(span->text(), QStringLiteral("5"));
        // Typed: letters and Enter are dropped, a span below 5 becomes 5 at once.
        span->setFocus();
        span->selectAll();
        QTest::keyClicks(span, QStringLiteral("x1"));
        EXPECT_EQ(span->text(), QStringLiteral("5"));
        span->selectAll();
        QTest::keyClicks(span, QStringLiteral("80"));
        QTest::keyClick(span, Qt::Key_Return);
        EXPECT_EQ(span->text(), QStringLiteral("80"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Document()->Count(), 11);
        EXPECT_FALSE(tools().IsToolVisible(QStringLiteral("ID_Select_Button")));
    });
    // The unchanged default band closes without a question, and the close box answers True.
    EXPECT_TRUE(result);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    EXPECT_EQ(IniFile::ReadString(sysInf, QStringLiteral("DrawGrid"), QStringLiteral("GridSpan"), {}),
              QStringLiteral("80"));
}

// Opened in the middle of a command that shows the wait cursor, the editor waits for the user under the normal
// pointer and gives the command its wait back when it closes, no more and no less.
TEST_F(DrawEditWindow, TheEditorWaitsUnderTheNormalPointerAndGivesTheOpenersWaitBack)
{
    bool waitWhileUp = true;
    {
        const cWaitCursor opening;
        open(3, false, [&] { waitWhileUp = QGuiApplication::overrideCursor() != nullptr; });
        EXPECT_FALSE(waitWhileUp);
        const QCursor *back = QGuiApplication::overrideCursor();
        EXPECT_TRUE(back && back->shape() == Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DrawEditWindow, TheEditMenuHoldsTheTwoMirrorEntriesAfterMostBottomWithNoCommand)
{
    open(3, false, [&] {
        QStringList entries;
        for (QAction *a : tools().Menu(QStringLiteral("ID_Edit"))->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u'=' + a->text());
        const int at = int(entries.indexOf(S("ID_Mostbottom=最背面にする(&S)")));
        ASSERT_GE(at, 0);
        EXPECT_EQ(entries.mid(at, 4), (QStringList{S("ID_Mostbottom=最背面にする(&S)"), S("ID_Mirror_X=上下反転"),
                                                   S("ID_Mirror_Y=左右反転"), QStringLiteral("-")}));
        const int items = w->Document()->Count();
        for (const char *id : {"ID_Mirror_X", "ID_Mirror_Y"})
            use(id);
        EXPECT_EQ(w->Document()->Count(), items);
    });
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(DrawEditWindow, DrawingBandStartsFromTheDefaultBandInTheCompanyFont)
{
    bool aspect = true;
    open(
        1, false,
        [&] {
            EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Aspect")));
            use("ID_Aspect");
        },
        aspect);
    // The keep-proportions choice goes back to the opener.
    EXPECT_FALSE(aspect);
    open(1, false, [&] {
        ASSERT_EQ(w->Document()->Count(), 11);
        const cDrawItem &logo = *w->Document()->Item(1);
        EXPECT_EQ(logo.Name(), S("ロゴ"));
        EXPECT_TRUE(logo.Flags());
        EXPECT_FLOAT_EQ(logo.dstLeft(), 150);
        EXPECT_FLOAT_EQ(logo.dstWidth(), 2010);
        for (qint32 n = 2; n <= 11; ++n)
            EXPECT_EQ(w->Document()->Item(n)->Path(), S("ＭＳ Ｐゴシック"));
        EXPECT_EQ(w->Document()->Item(10)->Text(), QStringLiteral("Tel"));
        EXPECT_EQ(w->Canvas().DisplayText(QStringLiteral("Tel")), QStringLiteral("TEL : 03-1111-2222"));
    });
    EXPECT_EQ(IniFile::ReadString(app + QStringLiteral("B_Draw/dmy.txt"), QStringLiteral("Global"),
                                  QStringLiteral("Count"), {}),
              QStringLiteral("11"));
}

TEST_F(DrawEditWindow, LocateFixBringsBackWhatLiesOutside)
{
    TestSupport::Script().Expect(S("エリア内に戻します"), Mb::Yes);
    TestSupport::Script().Expect(S("1 個の画像・文字情報の位置を修正しました。"), Mb::OK);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        w->AppendExtItem(text("a", false, 600, -100));
        w->Document()->Item(1)->SetdstHeight(160); // 4 pixels inside
        w->AppendExtItem(text("b", false, 900, 900));
        use("ID_LocateFix");
        const cDrawItem &moved = *w->Document()->Item(1);
        EXPECT_EQ(moved.Text(), QStringLiteral("a"));
        EXPECT_EQ(QPointF(moved.dstLeft(), moved.dstTop()), QPointF(0, 0));
        EXPECT_FLOAT_EQ(moved.dstHeight(), 160);
        EXPECT_FLOAT_EQ(w->Document()->Item(2)->dstLeft(), 900);
    });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(DrawEditWindow, MouseSelectsMovesAndResizes)
{
    photo(4, 200, 100);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    bool aspect = true;
    open(
        0, false,
        [&] {
            ASSERT_EQ(w->Document()->Count(), 1);
            cDrawItem &p = *w->Document()->Item(1);
            EXPECT_FLOAT_EQ(p.dstLeft(), 283.5f);
            EXPECT_FLOAT_EQ(p.dstWidth(), 3000);
            // Proportions are let go for the resizes below.
            use("ID_Aspect");
            // The first press only selects; its drag moves nothing.
            drag(1500, 1005, 2505, 1200);
            EXPECT_FLOAT_EQ(p.dstLeft(), 283.5f);
            EXPECT_EQ(w->State(), 1);
            EXPECT_TRUE(w->PanelText(QStringLiteral("SB_ID_Target")).contains(S("写真1")));
            // The second moves it.
            drag(1500, 1005, 2505, 1155);
            EXPECT_NEAR(p.dstLeft(), 1288.5, 0.01);
            EXPECT_NEAR(p.dstTop(), 433.5, 0.01);
            // The marks are an overlay: drawn twice, they are gone.
            const QImage marked = w->CanvasImage();
            w->RefreshTransformPointer(w->CurrentItem());
            EXPECT_NE(w->CanvasImage(), marked);
            w->RefreshTransformPointer(w->CurrentItem());
            EXPECT_EQ(w->CanvasImage(), marked);
            // The middle-left handle past the right edge: from the old right edge to the release point.
            const float right = p.dstLeft() + p.dstWidth();
            drag(p.dstLeft(), p.dstTop() + p.dstHeight() / 2, right + 900, 700);
            EXPECT_EQ(w->State(), 3);
            EXPECT_NEAR(p.dstLeft(), right, 0.01);
            EXPECT_NEAR(p.dstWidth(), 900, 0.01);
            EXPECT_NEAR(p.dstHeight(), 1500, 0.01);
            // Arrow keys wait for the next press after a resize; then Ctrl+Right is one pixel, Right the grid span.
            const float left = p.dstLeft();
            key(Qt::Key_Right);
            EXPECT_EQ(p.dstLeft(), left);
            click(p.dstLeft() + 300, p.dstTop() + 300);
            EXPECT_EQ(w->State(), 2);
            key(Qt::Key_Right, Qt::ControlModifier);
            EXPECT_FLOAT_EQ(p.dstLeft(), left + 15);
            key(Qt::Key_Right);
            EXPECT_FLOAT_EQ(p.dstLeft(), left + 165);
            // Undo gives back its own size.
            use("ID_Undo");
            EXPECT_FLOAT_EQ(p.dstWidth(), 3000);
        },
        aspect);
    EXPECT_FALSE(aspect);
}

TEST_F(DrawEditWindow, RightPressOnAFixedTextShowsOnlyWhatFitsIt)
{
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        w->AppendExtItem(text("Tel", true, 1500, 1500));
        const cDrawItem &t = *w->Document()->Item(1);
        EXPECT_GT(t.dstWidth(), 15); // sized to its text
        mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, t.dstLeft() + 30, t.dstTop() + 30);
        EXPECT_EQ(w->CurrentItem().get(), &t);
        mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, t.dstLeft() + 30, t.dstTop() + 30);
        QStringList shown;
        for (QAction *a : w->PopupMenu()->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->objectName();
        EXPECT_EQ(shown, QStringList({QStringLiteral("ID_Mostbottom")}));
        w->PopupMenu()->close();
        // The panel shows the text, read-only, ready to replace it.
        const auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("TEL : 03-1111-2222"));
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("pbTextInput"))->text(), S("変更"));
    });
}

TEST_F(DrawEditWindow, TextPanelInsertsAndReplaces)
{
    TestSupport::WriteBytes(app + QStringLiteral("B_Draw/DefaultCSN.ems"),
                            Cp932::Encode(QStringLiteral("[CharacterSetting]\r\nSize=12\r\nBold=5\r\n")));
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("VSFlexGrid4"));
        use("ID_TextInput");
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->item(2, 1)->checkState(), Qt::Checked);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("  abc"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("abc"));
        box->clear();
        QInputMethodEvent typed; // a full-width space comes from the input method
        typed.setCommitString(S("　abc"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(box->toPlainText(), S("　abc"));
        // A style row toggles by a click anywhere on it, or by Space on it.
        const auto clickCell = [grid](int row, int col) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualItemRect(grid->item(row, col)).center());
        };
        clickCell(3, 0);
        EXPECT_EQ(grid->item(3, 1)->checkState(), Qt::Checked);
        clickCell(3, 1);
        EXPECT_EQ(grid->item(3, 1)->checkState(), Qt::Unchecked);
        clickCell(4, 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(grid->item(4, 1)->checkState(), Qt::Unchecked);
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_EQ(grid->item(4, 1)->checkState(), Qt::Checked);
        auto *insert = w->findChild<QPushButton *>(QStringLiteral("pbTextInput"));
        w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"))->setTabChangesFocus(true);
        w->findChild<QTableWidget *>(QStringLiteral("VSFlexGrid4"))->setTabKeyNavigation(false);
        QTest::mouseClick(insert, Qt::LeftButton);
        // Each insert is counted before its text is read, so a failed one ends the test here.
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Underline(), -1);
        EXPECT_EQ(w->Document()->Item(1)->Italic(), 0);
        clickCell(4, 0);
        QTest::mouseClick(insert, Qt::LeftButton);
        ASSERT_EQ(w->Document()->Count(), 2);
        EXPECT_EQ(w->Document()->Item(1)->dstLeft(), 150); // the second on the next diagonal step
        EXPECT_EQ(w->Document()->Item(1)->Bold(), -1);
        EXPECT_EQ(w->Document()->Item(1)->Size(), 12);
        // The face and colour come from their dialogs through the cells' buttons.
        DrawViewWinKit::chooseFont(S("明朝体"));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("FontButton")), Qt::LeftButton);
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("FontFace"))->text(), S("明朝体"));
        TestSupport::Script().ExpectText(S("色の設定"), QStringLiteral("0x0000FF"));
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("ColorButton")), Qt::LeftButton);
        QTest::mouseClick(insert, Qt::LeftButton);
        ASSERT_EQ(w->Document()->Count(), 3);
        EXPECT_EQ(w->Document()->Item(1)->Path(), S("明朝体"));
        EXPECT_EQ(w->Document()->Item(1)->Color(), 0x0000FF);

        // A fixed text keeps its wording and place and takes the new font.
        w->AppendExtItem(text("Tel", true, 1500, 900));
        click(1530, 930);
        TestSupport::chooseInList(w->findChild<QComboBox *>(QStringLiteral("FontSize")), QStringLiteral("20"));
        QTest::mouseClick(insert, Qt::LeftButton);
        ASSERT_EQ(w->Document()->Count(), 4);
        const cDrawItem &t = *w->Document()->Item(1);
        EXPECT_EQ(t.Text(), QStringLiteral("Tel"));
        EXPECT_TRUE(t.Flags());
        EXPECT_EQ(QPointF(t.dstLeft(), t.dstTop()), QPointF(1500, 900));
        EXPECT_EQ(t.Size(), 20);
        EXPECT_EQ(insert->text(), S("貼付"));

        // Fifty texts: no more are inserted.
        while (w->Document()->TextObjectCount() < 50)
            w->AppendExtItem(text("x", false, 0, 0));
        TestSupport::Script().Expect(S("文字の挿入は50個までです。"), Mb::OK);
        QTest::mouseClick(insert, Qt::LeftButton);
        EXPECT_EQ(w->Document()->TextObjectCount(), 50);
    });
}

TEST_F(DrawEditWindow, TheSizeCellTakesOnlyTheListsSizesWhateverIsTyped)
{
    const QString defaults = app + QStringLiteral("B_Draw/DefaultCSN.ems");
    TestSupport::WriteBytes(defaults, Cp932::Encode(QStringLiteral("[CharacterSetting]\r\nSize=13\r\n")));
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
        auto *size = w->findChild<QComboBox *>(QStringLiteral("FontSize"));
        auto *insert = w->findChild<QPushButton *>(QStringLiteral("pbTextInput"));
        w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"))->setTabChangesFocus(true);
        w->findChild<QTableWidget *>(QStringLiteral("VSFlexGrid4"))->setTabKeyNavigation(false);
        use("ID_TextInput");
        ASSERT_TRUE(size->isVisible());
        // A size off the list, from the file, is shown and kept.
        EXPECT_EQ(size->currentText(), QStringLiteral("13"));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::mouseClick(insert, Qt::LeftButton);
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Size(), 13);
        // Words typed or committed into the cell change nothing; 貼付 takes the chosen size.
        TestSupport::chooseInList(size, QStringLiteral("20"));
        size->setFocus();
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(size, QStringLiteral("abc"));
        QInputMethodEvent commit;
        commit.setCommitString(S("大きい"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        EXPECT_EQ(size->currentText(), QStringLiteral("20"));
        QTest::mouseClick(insert, Qt::LeftButton);
        ASSERT_EQ(w->Document()->Count(), 2);
        EXPECT_EQ(w->Document()->Item(1)->Size(), 20);
        QStringList offered;
        for (int i = 0; i < size->count(); ++i)
            offered << size->itemText(i);
        EXPECT_EQ(offered.join(u'|'), QStringLiteral("8|9|10|11|12|13|14|16|18|20|22|24|26|28|36|48|72"));
        // Hiding the panel writes the size chosen.
        use("ID_TextInput");
        EXPECT_TRUE(Cp932::Decode(TestSupport::ReadBytes(defaults)).contains(QStringLiteral("Size=20\r\n")));
        use("ID_TextInput");
        TestSupport::chooseInList(size, QStringLiteral("48"));
    });
    // The editor closed with its drawing asked about, and the panel's last size kept.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Cp932::Decode(TestSupport::ReadBytes(defaults)).contains(QStringLiteral("Size=48\r\n")));
}

TEST_F(DrawEditWindow, CharacterSettingsSaveAndLoadThroughTheChooser)
{
    const QString file = app + QStringLiteral("B_Output/mine.ems");
    QDir().mkpath(app + QStringLiteral("B_Output"));
    TestSupport::Script().ExpectText(S("図面作成"), app + QStringLiteral("B_Output/mine"));
    TestSupport::Script().ExpectText(S("図面作成"), file);
    TestSupport::Script().ExpectText(S("図面作成"), app + QStringLiteral("bad.ems"));
    TestSupport::Script().Expect(S("ErrNo：13"), Mb::OK);
    TestSupport::WriteBytes(app + QStringLiteral("bad.ems"), "[CharacterSetting]\r\nSize=big\r\n");
    gLoggingEnabled = true;
    open(0, false, [&] {
        auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
        box->setPlainText(S("一行目\n二行目"));
        TestSupport::click(w.get(), "pbSave");
        EXPECT_TRUE(Cp932::Decode(TestSupport::ReadBytes(file)).contains(S("Text=一行目||二行目\r\n")));
        EXPECT_EQ(TestSupport::LogRows().value(0), S("保存|図面作成|mine.ems"));
        gLoggingEnabled = false;
        box->clear();
        TestSupport::click(w.get(), "pbLoad");
        EXPECT_EQ(box->toPlainText(), S("一行目\n二行目"));
        EXPECT_EQ(w->Document()->Count(), 0); // the canvas waits for 貼付
        // A file that cannot be read leaves the panel as it was.
        TestSupport::click(w.get(), "pbLoad");
        EXPECT_EQ(box->toPlainText(), S("一行目\n二行目"));
    });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(DrawEditWindow, SnappedMovesLandOnTheGrid)
{
    photo(4, 200, 100);
    ini(sysInf, "DrawGrid", "AllowGrid", QStringLiteral("1"));
    ini(sysInf, "DrawGrid", "SnapGrid", QStringLiteral("1"));
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        cDrawItem &p = *w->Document()->Item(1);
        click(1500, 1005);
        drag(1500, 1005, 2533, 1222);
        EXPECT_EQ(qint32(p.dstLeft()) % 150, 0) << p.dstLeft();
        EXPECT_EQ(qint32(p.dstTop()) % 150, 0) << p.dstTop();
        // The grid's dots go with their menu entry; with the snap off a move lands where it is let go.
        const QImage dotted = w->CanvasImage();
        use("ID_View_AllowGrid");
        EXPECT_NE(w->CanvasImage(), dotted);
        use("ID_View_SnapGrid");
        const float left = p.dstLeft();
        drag(left + 300, p.dstTop() + 300, left + 340, p.dstTop() + 300);
        EXPECT_FLOAT_EQ(p.dstLeft(), left + 40);
    });
    // The grid settings are written back as they stand.
    EXPECT_EQ(IniFile::ReadString(sysInf, QStringLiteral("DrawGrid"), QStringLiteral("SnapGrid"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(IniFile::ReadString(sysInf, QStringLiteral("DrawGrid"), QStringLiteral("AllowGrid"), {}),
              QStringLiteral("0"));
}

TEST_F(DrawEditWindow, PropertyWithoutImagesOffersNoImageTool)
{
    addProperty(1234);
    const bool result = open(0, false, [&] {
        for (const cDrawEditImages::ImageTool &t : cDrawEditImages::ImageTools())
            EXPECT_FALSE(tools().IsToolEnabled(t.id)) << t.id.toStdString();
        EXPECT_EQ(w->Document()->Count(), 0);
        EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Number")), S("物件番号 : k1234"));
        EXPECT_EQ(w->PanelText(QStringLiteral("SB_ID_Draw")), S("図面ﾌｧｲﾙ : k1234p3.txt"));
        EXPECT_FALSE(tools().IsToolVisible(QStringLiteral("ID_Insert")));
    });
    EXPECT_TRUE(result); // an empty new drawing closes without a question
}

TEST_F(DrawEditWindow, StoredDrawingLoadsBackAndSavesThroughTheOwner)
{
    addProperty(1234);
    const QString first = photo(4, 200, 150);
    const QString second = photo(5, 100, 100);
    drawing(S("Count=3\r\n[Object-1]\r\nObjectType=0\r\nFile=") + first +
                S("\r\nName=写真1\r\nNumber=4\r\nLeft=1000\r\nTop=1500\r\nWidth=3000\r\nHeight=2250\r\n"
                  "[Object-2]\r\nObjectType=1\r\nFile=ＭＳ Ｐゴシック\r\nText=案内図\r\nLeft=200\r\nTop=300\r\n"
                  "[Object-3]\r\nObjectType=0\r\nFile=") +
                second + S("\r\nName=写真2\r\nNumber=5\r\nLeft=10\r\nTop=10\r\nWidth=20\r\nHeight=20\r\n"),
            3);
    w->Props().PhotoSave = true;
    const bool closed = open(0, true, [&] {
        ASSERT_EQ(w->Document()->Count(), 3);
        EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Select_Photo1")));
        const cDrawObject::ItemPtr p = w->Document()->FindItem(1, S("写真1"));
        ASSERT_TRUE(p);
        EXPECT_EQ(QRectF(p->dstLeft(), p->dstTop(), p->dstWidth(), p->dstHeight()), QRectF(1000, 1500, 3000, 2250));
        const cDrawObject::ItemPtr t = w->Document()->FindItem(1, QStringLiteral("Text2"));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Text(), S("案内図"));
        auto *images = dynamic_cast<cDrawEditImages *>(w->Strategy());
        EXPECT_EQ(images->OptionPicture(), QStringLiteral("ID_CHK_DISABLE_FLAT"));
        use("ID_Close"); // unchanged: no question
    });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());

    const bool saved = open(0, true, [&] {
        use("ID_Option_Fee");
        use("ID_Save");
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(owner.calls, QStringList({S("1234 3 0 1 図面保存")}));
    EXPECT_EQ(imageRows(), 1);
    EXPECT_TRUE(TestSupport::ReadBytes(drawingFile()).startsWith("[Global]\r\nOption=7\r\n"));
}

// The close box compares the canvas with the stored drawing: a move and its way back ask nothing, a real change asks,
// No keeps the window with its document and Yes closes without saving, the dialog returning True. Escape is the
// close box.
TEST_F(DrawEditWindow, TheCloseBoxAsksOnlyAboutRealChangesAndNoKeepsTheWindow)
{
    addProperty(1234);
    const QString first = photo(4, 200, 150);
    drawing(S("Count=1\r\n[Object-1]\r\nObjectType=0\r\nFile=") + first +
            S("\r\nName=写真1\r\nNumber=4\r\nLeft=1000\r\nTop=1500\r\nWidth=3000\r\nHeight=2250\r\n"));
    const QByteArray before = TestSupport::ReadBytes(drawingFile());
    const QString question = S("図面が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                               "操作を中止する場合は「いいえ」をクリックしてください。");
    EXPECT_TRUE(open(0, true, [&] {
        click(2000, 2000);
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_Right);
        QTest::keyClick(canvas(), Qt::Key_Left);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    })) << "the close box returns True";
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    EXPECT_TRUE(open(0, true, [&] {
        click(2000, 2000);
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_Right);
        const float moved = w->Document()->Item(1)->dstLeft();
        EXPECT_GT(moved, 1000);
        TestSupport::Script().Expect(S("図面が変更されています。"), Mb::No);
        w->close();
        ASSERT_EQ(TestSupport::Script().History().size(), 1);
        EXPECT_EQ(TestSupport::Script().History().last().text, question);
        EXPECT_EQ(TestSupport::Script().History().last().title, S("変更内容未登録"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->Document()->Item(1)->dstLeft(), moved);
        TestSupport::Script().Expect(S("図面が変更されています。"), Mb::Yes);
        w->close();
        EXPECT_FALSE(w->isVisible());
    })) << "the close box returns True";
    EXPECT_EQ(TestSupport::ReadBytes(drawingFile()), before);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(DrawEditWindow, AFailedSaveKeepsTheOldFileAndTheEditorOpen)
{
    addProperty(1234);
    const QString first = photo(4, 200, 150);
    drawing(S("Count=1\r\n[Object-1]\r\nObjectType=0\r\nFile=") + first +
            S("\r\nName=写真1\r\nNumber=4\r\nLeft=1000\r\nTop=1500\r\nWidth=3000\r\nHeight=2250\r\n"));
    const QByteArray before = TestSupport::ReadBytes(drawingFile());
    w->Props().PhotoSave = true;
    cDrawObject::SetWriteStepHook([](const QString &) { throw TvError(75, S("書けません"), {}); });
    TestSupport::Script().Expect(S("ErrNo：75"), Mb::OK);
    open(0, true, [&] {
        use("ID_Save");
        EXPECT_TRUE(w->isVisible());
        cDrawObject::SetWriteStepHook({});
    });
    EXPECT_EQ(TestSupport::ReadBytes(drawingFile()), before);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(imageRows(), 0);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(DrawEditWindow, ClearAndOptionsOfThePropertyDrawing)
{
    addProperty(1234);
    for (int slot : {4, 5, 6})
        photo(slot, 100, 100);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        use("ID_Select_Button");
        use("ID_Select_Button");
        EXPECT_EQ(w->Document()->Count(), 3);
        // Pressed again from code, a tool places no second image of its slot.
        tools().SetChecked(QStringLiteral("ID_Select_Photo1"), true);
        EXPECT_EQ(w->Document()->Count(), 3);
        w->AppendExtItem(text("free", false, 3000, 3000));
        w->AppendExtItem(text("Tel", true, 3000, 4000));
        use("ID_Clear");
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Text(), QStringLiteral("Tel"));
        EXPECT_FALSE(tools().IsChecked(QStringLiteral("ID_Select_Photo1")));

        auto *images = dynamic_cast<cDrawEditImages *>(w->Strategy());
        use("ID_Option");
        EXPECT_EQ(images->OptionPicture(), QStringLiteral("ID_CHK_ENABLE_FLAT"));
        EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Option_Fee")));
        use("ID_Option");
        EXPECT_EQ(images->OptionPicture(), QStringLiteral("ID_NOCHK_ENABLE_FLAT"));
        // With an edition the fee is left out of the comparison.
        use("ID_Option_Bukken");
        EXPECT_EQ(images->OptionPicture(), QStringLiteral("ID_CHK_DISABLE_FLAT"));
        use("ID_Option_Address2");
        EXPECT_EQ(images->OptionPicture(), QStringLiteral("ID_CHK_ENABLE_FLAT"));
    });
}

TEST_F(DrawEditWindow, FeeOptionFollowsTheEditionOrTheSheetSetting)
{
    const struct
    {
        const char *edition;
        int style;
        bool enabled;
    } cases[] = {{"B", 0, true}, {"", 2, true}, {"", 3, true}, {"", 1, false}, {"", 4, false}};
    for (const auto &c : cases) {
        w->Props().Edition = QString::fromLatin1(c.edition);
        ini(sysInf, "EXTEND", "ContentsStyle", QString::number(c.style));
        open(1, false, [&] {
            EXPECT_EQ(tools().IsToolEnabled(QStringLiteral("ID_Option_Fee")), c.enabled) << c.edition << c.style;
        });
    }
}

TEST_F(DrawEditWindow, BandImagesLoadResetAndClear)
{
    QDir().mkpath(app + QStringLiteral("B_Jpeg/Drw"));
    QImage(40, 40, QImage::Format_RGB32).save(app + QStringLiteral("B_Jpeg/Drw/a.jpg"), "JPEG");
    TestSupport::WriteBytes(
        app + QStringLiteral("B_Draw/DrawCompany.dcf"),
        Cp932::Encode(S("[Global]\r\nCount=3\r\n[Object-1]\r\nObjectType=0\r\nFile=B_Jpeg\\Drw\\a.jpg\r\nName=画像1\r\n"
                        "Number=1\r\nLeft=10\r\nTop=10\r\nWidth=100\r\nHeight=100\r\n[Object-2]\r\nObjectType=0\r\n"
                        "File=B_Jpeg\\Drw\\a.jpg\r\nName=画像1\r\nNumber=1\r\nLeft=500\r\nTop=50\r\nWidth=300\r\n"
                        "Height=200\r\n[Object-3]\r\nObjectType=1\r\nFile=ＭＳ Ｐゴシック\r\nFlags=True\r\n"
                        "Text=Company\r\nBold=-1\r\nColor=255\r\nLeft=4000\r\nTop=400\r\nSize=30\r\n")));
    TestSupport::Script().Expect(S("初期の状態に戻します"), Mb::Yes);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(1, true, [&] {
        ASSERT_EQ(w->Document()->Count(), 3);
        for (const cDrawObject::ItemPtr &i : w->Document()->Items()) {
            if (i->ObjectType() == 0) {
                EXPECT_EQ(QRectF(i->dstLeft(), i->dstTop(), i->dstWidth(), i->dstHeight()), QRectF(500, 50, 300, 200));
            }
        }
        use("ID_CompanyReset");
        ASSERT_EQ(w->Document()->Count(), 1);
        const cDrawItem &c = *w->Document()->Item(1);
        EXPECT_EQ(c.Path(), S("ＭＳ Ｐゴシック"));
        EXPECT_EQ(c.Bold(), 0);
        EXPECT_EQ(c.Color(), 0);
        EXPECT_EQ(QPointF(c.dstLeft(), c.dstTop()), QPointF(2325, 570));
        EXPECT_EQ(c.Size(), 26);
    });
}

struct Refusing : IDrawViewSession
{
    bool CheckBukkenOnlyAuthority() override { return false; }
    bool CheckFormAccessAuthority() override { return false; }
};

TEST_F(DrawEditWindow, BandSaveNeedsTheRightAndCopiesFlyerBandsToTheWorkFile)
{
    Refusing refusing;
    dDrawEdit::SetSession(&refusing);
    TestSupport::Script().Expect(S("保存する権限がありません。"), Mb::OK);
    open(3, false, [&] {
        use("ID_Save");
        EXPECT_TRUE(w->isVisible());
    });
    dDrawEdit::SetSession(nullptr);
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Draw/DrawADV4.dcf")));
    const bool result = open(3, false, [&] {
        w->AppendExtItem(text("free", false, 100, 100));
        use("ID_Save");
    });
    EXPECT_FALSE(result);
    const QByteArray band = TestSupport::ReadBytes(app + QStringLiteral("B_Draw/DrawADV4.dcf"));
    EXPECT_TRUE(band.contains("Count=12"));
    EXPECT_EQ(TestSupport::ReadBytes(app + QStringLiteral("B_Draw/dmy.txt")), band);
    // Opened from its file and closed unchanged: no question, and False.
    EXPECT_FALSE(open(3, true, [&] {
        EXPECT_EQ(w->Document()->Count(), 12);
        use("ID_Close");
    }));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(DrawEditWindow, InsertedBandImagesTakeTheNextNumberAndGoWhenUnsaved)
{
    const QString source = app + QStringLiteral("pick/shop.png");
    QDir().mkpath(app + QStringLiteral("pick"));
    QImage(30, 20, QImage::Format_RGB32).save(source);
    TestSupport::Script().ExpectText(S("ファイルを開く"), source, true);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes, true);
    QStringList names;
    open(1, false, [&] {
        for (int n = 0; n < 3; ++n)
            use("ID_Insert");
        w->RemoveExtItem(w->Document()->FindItem(1, S("画像1"))->Key());
        use("ID_Insert");
        for (const cDrawObject::ItemPtr &i : w->Document()->Items())
            if (i->ObjectType() == 0 && !i->Flags())
                names << i->Name() + QLatin1Char(' ') + QFileInfo(i->Path()).fileName();
    });
    names.sort();
    EXPECT_EQ(names, QStringList({S("画像2 shop-2.jpg"), S("画像3 shop-3.jpg"), S("画像4 shop-4.jpg")}));
    // No band file at all: the clean-up deletes nothing.
    EXPECT_TRUE(QFileInfo::exists(app + QStringLiteral("B_Jpeg/Drw/shop-4.jpg")));
    // With a band file that does not use them, the unsaved images go.
    TestSupport::WriteBytes(app + QStringLiteral("B_Draw/DrawADV2.dcf"), "[Global]\r\nCount=0\r\n");
    open(1, false, [&] { use("ID_Insert"); });
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Jpeg/Drw/shop-5.jpg")));
}
// A band image from a file of several pages: the picker names the pages, its choice is placed and a cancel places
// nothing.
TEST_F(DrawEditWindow, ABandImageOfSeveralPagesTakesThePageChosen)
{
    const QString source = TestSupport::MultiPageTiff(QStringLiteral("two.tif"), {{30, 20}, {60, 45}});
    ASSERT_FALSE(source.isEmpty());
    TestSupport::Script().ExpectText(S("ファイルを開く"), source, true);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes, true);
    QString counter;
    open(1, false, [&] {
        const qsizetype before = w->Document()->Count();
        TestSupport::whenShown(QStringLiteral("dIKPageSel"), [&](QWidget *d) {
            counter = d->findChild<QLabel *>(QStringLiteral("SSPanel1"))->text();
            TestSupport::click(d, "pbNext");
            TestSupport::clickToClose(d, "pbOk");
        });
        use("ID_Insert");
        EXPECT_EQ(counter, QStringLiteral("1 / 2"));
        ASSERT_EQ(w->Document()->Count(), before + 1);
        const cDrawObject::ItemPtr placed = w->Document()->FindItem(1, S("画像1"));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(QImageReader(placed->Path()).size(), QSize(60, 45));
        TestSupport::whenShown(QStringLiteral("dIKPageSel"),
                               [&](QWidget *d) { TestSupport::clickToClose(d, "pbCancel"); });
        use("ID_Insert");
        EXPECT_EQ(w->Document()->Count(), before + 1);
    });
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace

// The image tools of the 画像選択 menu, clicked there as the user does: the preferred image of a new drawing comes in
// 5 mm from the corner, later ones at the corner, large ones at a third of their size; a click on a checked tool
// takes its image away again, and a picture that cannot be read leaves its tool checked with nothing placed.
TEST_F(DrawEditWindow, ImageToolsOfTheMenuPlaceAndRemoveTheirImages)
{
    addProperty(1234);
    photo(5, 640, 480);  // 写真2: 9600 x 7200 twips
    photo(9, 900, 600);  // 地図: 13500 x 9000 twips
    photo(13, 666, 500); // 写真6: 9990 x 7500 twips, the height at the limit
    {
        const QString path = cImageObject::Program().ImagePath(1234, 6, 0, false, 0); // 写真3
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile broken(path);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    const auto clickTool = [&](const char *id) {
        QMenu *menu = tools().Menu(QStringLiteral("ID_Select_Menu"));
        QAction *action = tools().Tool(QString::fromLatin1(id));
        menu->popup(w->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    };
    const auto rect = [&](const char *name) {
        const cDrawObject::ItemPtr i = w->Document()->FindItem(1, S(name));
        return i ? QRectF(i->dstLeft(), i->dstTop(), i->dstWidth(), i->dstHeight()) : QRectF();
    };
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Select_Photo2")));
        EXPECT_FALSE(tools().IsToolEnabled(QStringLiteral("ID_Select_Photo1")));
        EXPECT_EQ(rect("写真2"), QRectF(283.5, 283.5, 9600, 7200));

        clickTool("ID_Select_Map");
        EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Select_Map")));
        EXPECT_EQ(rect("地図"), QRectF(0, 0, 4500, 3000));
        clickTool("ID_Select_Photo6");
        EXPECT_EQ(rect("写真6"), QRectF(0, 0, 9990, 7500));
        EXPECT_EQ(w->Document()->Item(1)->Name(), S("写真6")); // the last placed lies on top

        clickTool("ID_Select_Photo3");
        EXPECT_TRUE(tools().IsChecked(QStringLiteral("ID_Select_Photo3")));
        EXPECT_TRUE(rect("写真3").isNull());
        EXPECT_EQ(w->Document()->Count(), 3);

        clickTool("ID_Select_Map");
        EXPECT_FALSE(tools().IsChecked(QStringLiteral("ID_Select_Map")));
        EXPECT_TRUE(rect("地図").isNull());
        EXPECT_EQ(w->Document()->Count(), 2);
    });
}

// 取り消し takes the selected text once; 最背面にする sends the selected item behind the others.
TEST_F(DrawEditWindow, CancelTakesTheSelectedTextOnceAndMostBottomSendsItBack)
{
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(0, false, [&] {
        w->AppendExtItem(text("a", false, 600, 600));
        w->AppendExtItem(text("b", false, 3000, 3000));
        ASSERT_EQ(w->Document()->Item(1)->Text(), QStringLiteral("b"));
        click(3030, 3030);
        use("ID_Mostbottom");
        EXPECT_EQ(w->Document()->Item(2)->Text(), QStringLiteral("b"));
        click(630, 630);
        use("ID_Cancel");
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Text(), QStringLiteral("b"));
        use("ID_Cancel");
        EXPECT_EQ(w->Document()->Count(), 1);
        // Delete on the canvas is 取り消し too; the canvas's pop-up offers it as well.
        w->AppendExtItem(text("c", false, 1500, 1500));
        click(1530, 1530);
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_Delete);
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Text(), QStringLiteral("b"));
        const cDrawItem &b = *w->Document()->Item(1);
        const QPoint at(int((b.dstLeft() + 30) / gPixelUnit), int((b.dstTop() + 30) / gPixelUnit));
        TestSupport::PopupMenuAt(canvas(), at, S("取り消し(&C)"));
        EXPECT_EQ(w->Document()->Count(), 0);
    });
}

// A band opened from another file replaces the band without a question and saves under a name of its own, with its
// log row; 取り消し spares a fixed item and takes an added one.
TEST_F(DrawEditWindow, ABandOpensFromAFileSavesUnderANameAndCancelSparesFixedItems)
{
    const QString other = app + QStringLiteral("B_Draw/other.dcf");
    TestSupport::WriteBytes(other, Cp932::Encode(S("[Global]\r\nCount=1\r\n[Object-1]\r\nObjectType=1\r\n"
                                                   "File=ＭＳ Ｐゴシック\r\nFlags=False\r\nText=支店\r\nLeft=600\r\n"
                                                   "Top=60\r\nSize=12\r\n")));
    const QString named = app + QStringLiteral("B_Output/named.dcf");
    QDir().mkpath(app + QStringLiteral("B_Output"));
    gLoggingEnabled = true;
    TestSupport::Script().ExpectText(S("開く"), other);
    TestSupport::Script().ExpectText(S("名前を付けて保存"), named);
    open(1, false, [&] {
        ASSERT_EQ(w->Document()->Count(), 11);
        const cDrawItem &logo = *w->Document()->Item(1);
        ASSERT_TRUE(logo.Flags());
        click(logo.dstLeft() + 30, logo.dstTop() + 30);
        use("ID_Cancel");
        EXPECT_EQ(w->Document()->Count(), 11);

        use("ID_Open");
        ASSERT_EQ(w->Document()->Count(), 1);
        EXPECT_EQ(w->Document()->Item(1)->Text(), S("支店"));
        use("ID_SaveName");
        EXPECT_TRUE(Cp932::Decode(TestSupport::ReadBytes(named)).contains(S("Text=支店")));
        EXPECT_EQ(TestSupport::LogRows().value(0), S("保存|会社帯設定|named.dcf"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Draw/DrawCompany.dcf")));

        click(630, 90);
        use("ID_Cancel");
        EXPECT_EQ(w->Document()->Count(), 0);
    });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// Tab goes round the canvas, the text panel's places in the panel's order and the bars' tools and box, both ways, in
// the property drawing and in a band, and the focused tool answers Enter; the grid's place holds its cells' boxes.
// Tab in the wording moves on, typing no tab.
TEST_F(DrawEditWindow, TabWalksTheWindowRoundAndTypesNoTab)
{
    const QStringList panel = {S("pbTextInput"), S("txtInput"),    S("FontFace"), S("FontButton"), S("FontSize"),
                               S("VSFlexGrid4"), S("ColorButton"), S("pbSave"),   S("pbLoad")};
    // With the text clicked: the tools for an item come on.
    const QStringList tools[] = {{S("ID_Save"), S("ID_Close"), S("ID_Mostbottom"), S("ID_LocateFix"),
                                  S("ID_TextInput"), S("ID_Aspect"), S("ID_View_GridSpan"), S("ID_Select_Button"),
                                  S("ID_Option")},
                                 {S("ID_Save"), S("ID_Close"), S("ID_Mostbottom"), S("ID_LocateFix"), S("ID_Insert"),
                                  S("ID_TextInput"), S("ID_Aspect"), S("ID_CompanyReset"), S("ID_View_GridSpan")}};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TestSupport::AllowUnexpectedPrompts();
        open(mode, false, [&] {
            // Wide enough for every tool to stand on its bar.
            w->resize(1600, w->height());
            QApplication::setActiveWindow(w.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            // 文字貼付 reached by Tab from the canvas and pressed by Enter opens the text panel.
            QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(2, 2));
            ASSERT_EQ(QApplication::focusWidget(), canvas());
            QStringList walked;
            for (int i = 0; i < 12 && TestSupport::FocusName() != S("ID_TextInput"); ++i)
                walked << TestSupport::TabWalk(1);
            ASSERT_EQ(TestSupport::FocusName(), S("ID_TextInput")) << walked.join(u' ').toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            auto *box = w->findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
            ASSERT_TRUE(box->isVisible());
            click(30, 30);
            QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(2, 2));
            ASSERT_EQ(QApplication::focusWidget(), canvas());
            const QStringList round = QStringList{S("picCanvas")} + panel + tools[mode];
            TestSupport::ExpectTabRound(round);
            EXPECT_EQ(TestSupport::UnreachedControls(w.get(), round).join(u' ').toStdString(), "");
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("ab"));
            QTest::keyClick(box, Qt::Key_Tab);
            EXPECT_EQ(box->toPlainText(), QStringLiteral("ab"));
            EXPECT_EQ(QApplication::focusWidget()->objectName(), S("FontFace"));
        });
    }
}

// The window opens on the canvas; a tool's Alt letter presses it from anywhere in the window, a menu opens from its
// letter, a letter a tool has too staying the menu's, and a letter several share goes round them.
TEST_F(DrawEditWindow, TheToolsAndMenusAnswerTheirAltLetters)
{
    TestSupport::AllowUnexpectedPrompts();
    open(0, false, [&] {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // It opens on the canvas, where Enter saves nothing.
        EXPECT_EQ(TestSupport::FocusName(), S("picCanvas"));
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(2, 2));
        const bool kept = tools().IsChecked(QStringLiteral("ID_Aspect"));
        QTest::keyClick(canvas(), Qt::Key_K, Qt::AltModifier);
        // A mnemonic shows the button pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tools().IsChecked(QStringLiteral("ID_Aspect")) != kept; }, 2000));
        EXPECT_EQ(TestSupport::MenuOpenedBy(w.get(), Qt::Key_E), S("全て取り消し(&A)"));
        EXPECT_EQ(TestSupport::MenuOpenedBy(w.get(), Qt::Key_V), S("グリッドを表示(&G)"));
        // The menu keeps its letter where a tool (配置エリア内に戻す) has it too, however often it is pressed.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(TestSupport::MenuOpenedBy(w.get(), Qt::Key_F), S("保存(&S)"));
        EXPECT_EQ(TestSupport::FocusName(), S("picCanvas"));
        // Alt+S, which 保存, 最背面にする, 画像選択 and the grid span's label share, goes from one to the next
        // pressing none, the label's to its box.
        QStringList sharing;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            sharing << TestSupport::FocusName();
        }
        sharing.sort();
        EXPECT_EQ(sharing.join(u' ').toStdString(), "ID_Mostbottom ID_Save ID_Select_Button ID_View_GridSpan");
        EXPECT_TRUE(w->isVisible());
    });
}

// A band opened from a file starts with nothing selected: 取り消し, which a free text of the band before enabled, is
// off and deletes nothing, the new band's fixed text least of all (it takes the key the free text had), by the tool
// or by the Delete key.
TEST_F(DrawEditWindow, OpeningABandFileLeavesNothingSelected)
{
    const auto bandFile = [this](const char *name, const QList<std::pair<const char *, bool>> &texts) {
        QByteArray band = "[Global]\r\nCount=" + QByteArray::number(texts.size()) + "\r\n";
        for (int n = 1; n <= texts.size(); ++n)
            band += Cp932::Encode(S("[Object-%1]\r\nObjectType=1\r\nFile=ＭＳ Ｐゴシック\r\nFlags=%2\r\nText=%3\r\n"
                                    "Left=%4\r\nTop=60\r\nSize=12\r\n")
                                      .arg(n)
                                      .arg(texts[n - 1].second ? S("True") : S("False"))
                                      .arg(S(texts[n - 1].first))
                                      .arg(600 * n));
        const QString path = app + QStringLiteral("B_Draw/") + QString::fromLatin1(name);
        TestSupport::WriteBytes(path, band);
        return path;
    };
    const QString first = bandFile("free.dcf", {{"支店", false}});
    const QString second = bandFile("texts.dcf", {{"本店", false}, {"Company", true}});
    TestSupport::Script().ExpectText(S("開く"), first);
    TestSupport::Script().ExpectText(S("開く"), second);
    TestSupport::Script().Expect(S("変更されています"), Mb::Yes);
    open(1, false, [&] {
        use("ID_Open");
        ASSERT_EQ(w->Document()->Count(), 1);
        click(630, 90);
        ASSERT_TRUE(tools().Tool(QStringLiteral("ID_Cancel"))->isEnabled());
        ASSERT_EQ(w->findChild<QPushButton *>(QStringLiteral("pbTextInput"))->text(), S("変更"));

        use("ID_Open");
        ASSERT_EQ(w->Document()->Count(), 2);
        EXPECT_FALSE(tools().Tool(QStringLiteral("ID_Cancel"))->isEnabled());
        use("ID_Cancel");
        key(Qt::Key_Delete);
        QStringList texts;
        for (const cDrawObject::ItemPtr &i : w->Document()->Items())
            texts << i->Text();
        texts.sort();
        EXPECT_EQ(texts.join(u' ').toStdString(), S("Company 本店").toStdString());
        EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("pbTextInput"))->text(), S("貼付"));
    });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
