// The image viewer's editing tools, the edit bar, the preset comments and printing, as a user drives them.
#include "images/windows/cImageEditBar.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"
#include "images/windows/dImageViewEx.h"
#include "imageswin/ViewerSteps.h"
#include "print/support/PrintDocs.h"
#include "support/KeyWalk.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "images/processing/cImageEditStep.h"
#include "print/cPageItem.h"
#include "print/cPageRenderer.h"
#include "print/windows/dPrintProgress.h"
#include "ui/cGridView.h"
#include "ui/cSpinBox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class ImageEditing : public ::testing::Test
{
protected:
    dImageViewEx view;
    QString ini;
    void SetUp() override
    {
        cImageObject &images = cImageObject::Program();
        images.SetAPLSourcePath(gAppPath);
        images.SetJPEGSourcePath(S("B_Jpeg"));
        images.SetTEMPSourcePath(S("B_Temp"));
        QDir().mkpath(gAppPath + S("B_Temp"));
        ini = gAppPath + S("B_SysDat1.ini");
        TestSupport::WriteBytes(ini, "");
        cEstImageViewMembers m;
        m.SystemDataFile = ini;
        m.symbol = 1;
        m.Number = 305;
        m.Edition.clear();
        m.ImgIndex = 4;
        m.TempDirectory = gAppPath + S("B_Temp");
        view.SetMembers(m);
    }
    void TearDown() override
    {
        dImageViewEx::SetShowHook({});
        dImageViewEx::SetPrintHook({});
        cImageEditStep::SetFailHook({});
        mPagePrint::SetDialogHook({});
    }
    void Set(const char *section, const char *key, const QString &value)
    {
        ASSERT_TRUE(IniFile::WriteString(ini, S(section), S(key), value));
    }
    QString Get(const char *key) { return IniFile::ReadString(ini, S("ImageProperty"), S(key), S("<none>")); }
    // Opens a new picture for the slot and runs the steps while the window is shown.
    void Open(QSize size, const std::function<void(dImageViewEx &)> &steps, QColor colour = Qt::green)
    {
        const QString file = TestSupport::PictureFile(S("pic.png"), size, colour);
        dImageViewEx::SetShowHook([&](dImageViewEx &v) {
            steps(v);
            TestSupport::Script().Expect(S("画像が保存されていません。保存しますか？"), Mb::No);
        });
        view.OpenDlg(0, file);
    }
    // Views the slot's stored image (the print command is offered only there) and runs the steps while shown.
    void View(const std::function<void(dImageViewEx &)> &steps)
    {
        cImageObject::Program().SetSymbolIndex(1);
        const QString path = cImageObject::Program().ImagePath(305, 4, 0, false, 0);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::green);
        ASSERT_TRUE(image.save(path, "JPEG"));
        cDatabase(MainDb::Acquire())
            .Execute(
                S("INSERT OR IGNORE INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                  "VALUES (305, ?, ?, 0, 0, '', '')"),
                {cImageObject::Photo_GroupGet(4), int(cImageObject::Photo_OrderNumber(4))});
        dImageViewEx::SetShowHook([&](dImageViewEx &v) { steps(v); });
        // A closing resets the members the owner sets.
        view.SystemDataFile = ini;
        view.symbol = 1;
        view.Number = 305;
        view.SetImgIndex(4);
        view.ViewDlg(0, true, false);
    }
    template <class T> static T *Find(dImageViewEx &v, const char *name)
    {
        T *w = v.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(dImageViewEx &v, const char *name) { ViewerSteps::Click(v, name); }
    static void Spin(dImageViewEx &v, const char *name, double value) { ViewerSteps::Type(v, name, value); }
    static QString Label(dImageViewEx &v, const char *name) { return Find<QLabel>(v, name)->text(); }
};

TEST_F(ImageEditing, ResizeFromThePanel)
{
    Open({300, 400}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Resize");
        EXPECT_EQ(v.ToolState(), 2);
        EXPECT_EQ(v.ShownToolPanel(), 1);
        Click(v, "optSelectResize0");
        TestSupport::choose(Find<QComboBox>(v, "cobFixedSize"), 1);
        EXPECT_EQ(Label(v, "labResizeSize"), S("360 × 480"));
        Click(v, "optAspectResize1");
        EXPECT_EQ(Label(v, "labResizeSize"), S("640 × 480"));
        Click(v, "optAspectResize0");
        EXPECT_EQ(Label(v, "labResizeSize"), S("360 × 480"));
        ViewerSteps::Check(v, "chkNotResize", true);
        EXPECT_EQ(Label(v, "labSourceSize0"), S("300 × 400"));
        TestSupport::Script().Expect(S("画像サイズが指定されたサイズより小さい為"), Mb::OK);
        Click(v, "pbResizeExec");
        EXPECT_EQ(v.ImageSize(), QSize(300, 400));
        ViewerSteps::Check(v, "chkNotResize", false);
        Click(v, "pbResizeExec");
        EXPECT_EQ(v.ImageSize(), QSize(360, 480));
        EXPECT_EQ(Label(v, "labResizeSize"), S("360 × 480"));
        EXPECT_TRUE(v.IsImageModified());

        // Width 0 given, stretched: refused by the size limit.
        Click(v, "optSelectResize1");
        Spin(v, "oSpecWidth", 0);
        Spin(v, "oSpecHeight", 480);
        Click(v, "optAspectResize1");
        TestSupport::Script().Expect(S("1ピクセルを下回るリサイズは実行できません。"), Mb::OK);
        Click(v, "pbResizeExec");
        EXPECT_EQ(TestSupport::Script().History().last().title, S("リサイズ実行エラー"));

        // Three resizes from the source, then undo: the source.
        ViewerSteps::Check(v, "chkSourceResize", true);
        EXPECT_EQ(Label(v, "labSourceSize0"), S("300 × 400"));
        for (int w : {100, 200, 50}) {
            Spin(v, "oSpecWidth", w);
            Click(v, "pbResizeExec");
        }
        EXPECT_EQ(v.ImageSize(), QSize(50, 480));
        // Cleared, the box shows the current image's size again.
        ViewerSteps::Check(v, "chkSourceResize", false);
        EXPECT_EQ(Label(v, "labSourceSize0"), S("50 × 480"));
        ViewerSteps::Command(v, "ID_Image_Undo");
        EXPECT_EQ(v.ImageSize(), QSize(300, 400));

        // By the ratio.
        Click(v, "optSelectResize2");
        Spin(v, "oRatioSize", 2);
        EXPECT_EQ(Label(v, "labResizeSize"), S("600 × 800"));
        Click(v, "pbResizeExec");
        EXPECT_EQ(v.ImageSize(), QSize(600, 800));
    });
}

// The status bar's size follows every edit, its undo and its redo, as the panel's labels do.
TEST_F(ImageEditing, TheSizePanelFollowsTheEditedImage)
{
    // Every panel of the status bar shows its whole text at the first opening's width.
    auto panelsWhole = [](dImageViewEx &v) {
        QApplication::processEvents();
        int right = 0;
        for (QLabel *l : v.findChild<QStatusBar *>()->findChildren<QLabel *>()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
            EXPECT_GE(l->x(), right) << l->text().toStdString();
            right = l->geometry().right();
        }
        EXPECT_LE(right, v.width());
    };
    Open({300, 400}, [&](dImageViewEx &v) {
        v.show();
        panelsWhole(v);
        EXPECT_EQ(v.StatusText(3), S("画像ｻｲｽﾞ : 300 × 400 × 24bit"));
        ViewerSteps::Command(v, "ID_Image_Resize");
        Click(v, "optSelectResize1");
        Click(v, "optAspectResize1");
        ViewerSteps::Check(v, "chkSourceResize", false);
        Spin(v, "oSpecWidth", 401);
        Spin(v, "oSpecHeight", 501);
        Click(v, "pbResizeExec");
        EXPECT_EQ(Label(v, "labSourceSize0"), S("401 × 501"));
        EXPECT_EQ(v.StatusText(3), S("画像ｻｲｽﾞ : 401 × 501 × 24bit"));
        Click(v, "pbUndo0");
        EXPECT_EQ(v.StatusText(3), S("画像ｻｲｽﾞ : 300 × 400 × 24bit"));
        Click(v, "pbRedo0");
        EXPECT_EQ(v.StatusText(3), S("画像ｻｲｽﾞ : 401 × 501 × 24bit"));
        ViewerSteps::Command(v, "ID_Image_Rotate");
        Click(v, "pbRotateExec0");
        EXPECT_EQ(v.StatusText(3), S("画像ｻｲｽﾞ : 501 × 401 × 24bit"));
        panelsWhole(v);
    });
}

// Every caption of the 回転・反転 pane is shown whole inside the pane, as the window opens on an image.
TEST_F(ImageEditing, TheRotatePanesCaptionsAreWhole)
{
    Open({640, 480}, [&](dImageViewEx &v) {
        v.show();
        ViewerSteps::Command(v, "ID_Image_Rotate");
        ASSERT_EQ(v.ShownToolPanel(), 3);
        QApplication::processEvents();
        QWidget *pane = v.findChild<QWidget *>(S("tools"));
        ASSERT_NE(pane, nullptr);
        for (const char *name : {"chkSourceRotate", "chkCutRotate"}) {
            auto *box = Find<QCheckBox>(v, name);
            const QRect at(box->mapTo(pane, QPoint(0, 0)), box->size());
            EXPECT_GE(box->width(), box->sizeHint().width()) << name;
            EXPECT_LE(at.right(), pane->width() - 1) << name << " " << pane->width();
        }
    });
}

// At the window's first size every panel shows each of its controls at its least size at least and inside the
// pane's width; a panel taller than the room scrolls.
TEST_F(ImageEditing, EachPanelShowsItsControlsWholeAtTheFirstSize)
{
    const struct
    {
        const char *command;
        int panel;
        const char *then = nullptr; // clicked to bring the panel up
    } panels[] = {
        {"ID_Save_Option", 0},      {"ID_Image_Resize", 1},
        {"ID_Image_Trim", 2},       {"ID_Image_Rotate", 3},
        {"ID_Image_Secret", 6},     {"ID_Image_AutoResize", 7},
        {"ID_Image_AutoSecret", 8}, {"ID_Image_Edit", 5, "toolStamp"},
    };
    Set("ImageProperty", "SecretString", S("Tavro"));
    Open({640, 480}, [&](dImageViewEx &v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        ASSERT_LT(v.width(), 600);
        ASSERT_EQ(v.height(), 480);
        for (const auto &p : panels) {
            SCOPED_TRACE(p.command);
            ViewerSteps::Command(v, p.command);
            if (p.then)
                Click(v, p.then);
            ASSERT_TRUE(QTest::qWaitFor([&] { return v.ShownToolPanel() == p.panel; }, 2000));
            QApplication::processEvents();
            QWidget *frame = v.GetToolPanelFrame(p.panel);
            auto *scroll = v.findChild<QScrollArea *>(S("toolsScroll"));
            ASSERT_TRUE(frame && scroll);
            EXPECT_LE(frame->width(), scroll->viewport()->width());
            for (QWidget *w : frame->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(frame) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()) ||
                    qobject_cast<QComboBox *>(w->parentWidget()))
                    continue;
                // The least size the layout gives a control: its own where it has one set, else its hint's.
                QSize least = w->minimumSizeHint();
                if (w->minimumWidth() > 0)
                    least.setWidth(w->minimumWidth());
                if (w->minimumHeight() > 0)
                    least.setHeight(w->minimumHeight());
                least = least.boundedTo(w->maximumSize());
                const QString name = w->objectName().isEmpty() ? S(w->metaObject()->className()) : w->objectName();
                if (least.isValid()) {
                    EXPECT_GE(w->height(), least.height()) << name.toStdString();
                    EXPECT_GE(w->width(), least.width()) << name.toStdString();
                }
                EXPECT_LE(w->mapTo(frame, QPoint(w->width(), 0)).x(), frame->width()) << name.toStdString();
            }
        }
    });
}

// A file dropped on a new image ends the running tool, so the tool can be started again on the new image.
TEST_F(ImageEditing, ADroppedFileEndsTheRunningToolAndItStartsAgain)
{
    const QString dropped = TestSupport::PictureFile(S("dropped.png"), QSize(320, 240), Qt::blue);
    Open({640, 480}, [&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Trim");
        ASSERT_EQ(v.ToolState(), 3);
        ViewerSteps::Drop(v.View(), dropped);
        EXPECT_EQ(v.ImageSize(), QSize(320, 240));
        EXPECT_EQ(v.ShownToolPanel(), -1);
        EXPECT_EQ(v.ToolState(), 0);
        EXPECT_FALSE(v.View()->MouseSelection());
        ViewerSteps::Command(v, "ID_Image_Trim");
        EXPECT_EQ(v.ToolState(), 3);
        EXPECT_EQ(v.ShownToolPanel(), 2);
        EXPECT_TRUE(v.View()->MouseSelection());
    });
}

// A dropped picture whose header states no pixels across is told as too small, not as a failed read.
TEST_F(ImageEditing, ADroppedPictureOfNoPixelsAcrossGetsTheSizeWarning)
{
    const QString dropped = TestSupport::StatedSizeFile(S("thin.bmp"), "BMP", QSize(0, 10));
    Open({640, 480}, [&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), Mb::OK);
        ViewerSteps::Drop(v.View(), dropped);
        EXPECT_EQ(TestSupport::Script().History().last().title, S("ファイルオープンエラー"));
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));
    });
}

// The keyboard through the tool panels: from a panel's close button, its first stop, Tab goes through its fields
// and buttons in their order and, by the bar's tools, back to the close button, Shift+Tab the other way, reaching
// no other control (the view, the undo and redo buttons, which the 編集 menu has); an option group and the trimming's
// mouse ribbon are one stop each, at the checked member. A building photo's panels have no ribbons and show the
// automatic ticks. Return presses the focused button and, in a box or on a ribbon, no button at all; on the close
// button it closes the panel.
TEST_F(ImageEditing, TabAndShiftTabGoThroughEachPanelInItsOrder)
{
    const auto range = [](const char *prefix, QList<int> numbers) {
        QStringList names;
        for (int n : numbers)
            names << QString::fromLatin1(prefix) + QString::number(n);
        return names;
    };
    const auto slotOrder = [](int base) {
        QList<int> n{base, base + 1, base + 2, base + 11, base + 12};
        for (int i = 4; i <= 8; ++i)
            n << base + i;
        for (int i = 13; i <= 28; ++i)
            n << base + i;
        return n << base + 9;
    };
    struct Case
    {
        const char *command;
        QStringList order;
        const char *then = nullptr; // clicked before the keys
    };
    const QStringList ribbons = range("rbtnSaveCategory", {0, 1, 2, 4});
    const QStringList resize = {S("optAspectResize0"), S("chkNotResize"),    S("optSelectResize1"), S("txtSpecWidth"),
                                S("txtSpecHeight"),    S("chkSourceResize"), S("pbResizeExec")};
    const QStringList secret = {S("txtSecretString"), S("txtSecretOpacity"), S("optSecretBorder0"), S("pbSecretFont")};
    const Case slotCases[] = {
        {"ID_Save_Option",
         QStringList{S("pbToolsClose0")} + ribbons +
             QStringList{S("optSavePriority1"), S("txtJpegFileSize"), S("chkJpegProgressive"), S("optJpegSubsamp2")}},
        {"ID_Save_Option",
         QStringList{S("pbToolsClose0")} + ribbons +
             QStringList{S("optSavePriority0"), S("slidJpegQuantum"), S("chkJpegProgressive"), S("optJpegSubsamp2")},
         "optSavePriority0"},
        {"ID_Image_Resize", QStringList{S("pbToolsClose1")} + resize},
        {"ID_Image_Trim",
         {S("pbToolsClose2"), S("rbtnTrimMouse1"), S("txtUpTrim"), S("txtLeftTrim"), S("txtDownTrim"),
          S("txtRightTrim"), S("pbTrimExec")}},
        {"ID_Image_Rotate", QStringList{S("pbToolsClose3")} + range("pbRotateExec", {0, 1, 2, 3}) +
                                QStringList{S("txtRotateAngle"), S("chkCutRotate"), S("chkSourceRotate"),
                                            S("pbRotateBackColor"), S("pbRotateAngleExec")}},
        {"ID_Image_Secret",
         QStringList{S("pbToolsClose6")} + secret + QStringList{S("optSecretAlign0"), S("pbSecretExec")}},
        {"ID_Image_Secret",
         QStringList{S("pbToolsClose6")} + secret +
             QStringList{S("optSecretAlign1"), S("optSecretAlignPos0"), S("txtSecretAlignWidth"),
                         S("txtSecretAlignHeight"), S("pbSecretExec")},
         "optSecretAlign1"},
        {"ID_Image_AutoResize", QStringList{S("pbToolsClose7")} + range("chkGazou", slotOrder(0))},
        {"ID_Image_AutoSecret", QStringList{S("pbToolsClose8")} + range("chkGazou", slotOrder(100))},
        // The edit bar's stamp tool brings up the stamp panel.
        {"ID_Image_Edit", {S("pbToolsClose5"), S("pbStampFile"), S("pbTransColor")}, "toolStamp"},
    };
    const Case buildingCases[] = {
        {"ID_Save_Option",
         {S("pbToolsClose0"), S("optSavePriority1"), S("txtJpegFileSize"), S("chkJpegProgressive"),
          S("optJpegSubsamp2")}},
        {"ID_Image_Resize", QStringList{S("pbToolsClose1")} + resize + QStringList{S("chkAutoResize")}},
        {"ID_Image_Secret",
         QStringList{S("pbToolsClose6")} + secret +
             QStringList{S("optSecretAlign0"), S("pbSecretExec"), S("chkAutoSecret")},
         "optSecretAlign0"},
    };
    const auto walk = [](dImageViewEx &v, const Case &c) {
        SCOPED_TRACE(c.command);
        ViewerSteps::Command(v, c.command);
        QWidget *first = Find<QWidget>(v, c.order.first().toLatin1().constData());
        ASSERT_NE(first, nullptr);
        if (c.then)
            Click(v, c.then);
        ASSERT_TRUE(QTest::qWaitFor([first] { return first->isVisible(); }, 2000));
        // The menu that ran the command gave the window back its activation.
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        first->setFocus(Qt::TabFocusReason);
        // Past the panel's last stop the round goes through a new picture's bar tools, which stand above it.
        TestSupport::ExpectTabRound(c.order + QStringList{S("ID_Open"), S("ID_Save"), S("ID_Zoom_Button"),
                                                          S("ID_PanWindow"), S("ID_Close"), S("ID_Image_Button")});
    };
    Set("ImageProperty", "SecretString", S("Tavro"));
    Open({640, 480}, [&](dImageViewEx &v) {
        for (const Case &c : slotCases)
            walk(v, c);

        // Return in a box presses none of the panel's buttons; on a focused button it presses that one.
        ViewerSteps::Command(v, "ID_Image_Rotate");
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        Find<QWidget>(v, "txtRotateAngle")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));
        EXPECT_EQ(v.ShownToolPanel(), 3);
        Find<QWidget>(v, "pbRotateExec3")->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(TestSupport::TabWalk(1, true), QStringList{S("pbRotateExec2")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NE(v.View()->Image(), QImage());
        EXPECT_TRUE(v.IsImageModified());
        // Shift+Tab from the first button reaches the close button, and Return on it closes the panel.
        Find<QWidget>(v, "pbRotateExec0")->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(TestSupport::TabWalk(1, true), QStringList{S("pbToolsClose3")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(v.ShownToolPanel(), -1);
        EXPECT_EQ(v.ToolState(), 0);

        // Return on a category ribbon of the save options, reached by Tab, presses no button: the panel stays.
        ViewerSteps::Command(v, "ID_Save_Option");
        QApplication::setActiveWindow(&v);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        for (int i = 0; i < int(ribbons.size()); ++i) {
            Find<QWidget>(v, "pbToolsClose0")->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(TestSupport::TabWalk(i + 1).value(i), ribbons[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(v.ShownToolPanel(), 0) << ribbons[i].toStdString();
        }
    });

    const QString file = TestSupport::PictureFile(S("tou.png"), QSize(640, 480), Qt::green);
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        for (const Case &c : buildingCases)
            walk(v, c);
        TestSupport::Script().Expect(S("画像が保存されていません。保存しますか？"), Mb::No);
    });
    view.SystemDataFile = ini;
    view.ExtendOpenDlg(0, gAppPath + S("tou.jpg"), file);
}

// The tool bar's buttons stand in Tab's round where they stand on the screen, above the tool panels: after a panel's
// last stop and before its close button, in their order on the bar. Return presses the focused tool (画像操作 opens
// its menu) and Alt with a tool's underlined letter presses it from wherever the focus is.
TEST_F(ImageEditing, TheBarsToolsAreWorkedByTheKeys)
{
    Open({640, 480}, [](dImageViewEx &v) {
        const auto active = [&v] {
            QApplication::setActiveWindow(&v);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
        };
        // It opens on the picture, not on a tool that Enter would press.
        EXPECT_EQ(v.focusWidget(), v.findChild<cImageKitView *>());
        ViewerSteps::Command(v, "ID_Image_Resize");
        QWidget *close = Find<QWidget>(v, "pbToolsClose1");
        ASSERT_TRUE(QTest::qWaitFor([close] { return close->isVisible(); }, 2000));
        active();
        // A new picture's bar: no delete, print, mail, moves or floor plan.
        const QStringList bar = {S("ID_Open"),      S("ID_Save"),  S("ID_Zoom_Button"),
                                 S("ID_PanWindow"), S("ID_Close"), S("ID_Image_Button")};
        close->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(TestSupport::TabWalk(int(bar.size()), true).join(u' ').toStdString(),
                  TestSupport::Reversed(bar).join(u' ').toStdString());
        // Return on ｽﾞｰﾑ steps the zoom from 100 % to 75 %.
        EXPECT_EQ(TestSupport::TabWalk(2), (QStringList{S("ID_Save"), S("ID_Zoom_Button")}));
        ASSERT_EQ(v.ZoomStep(), 8);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(v.ZoomStep(), 9);
        // Alt+Z from a box of the panel: 50 %, the focus staying in the box.
        Find<QWidget>(v, "txtSpecWidth")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&v] { return v.ZoomStep() == 10; }, 2000)) << v.ZoomStep();
        EXPECT_EQ(TestSupport::FocusName(), S("txtSpecWidth"));
        // Return on 画像操作 opens its menu, and T there starts the trimming.
        close->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(TestSupport::TabWalk(1, true), QStringList{S("ID_Image_Button")});
        QString first;
        QTimer::singleShot(0, [&first] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            first = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            QTest::keyClick(menu, Qt::Key_T);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(first, S("画像編集(&E)"));
        EXPECT_TRUE(QTest::qWaitFor([&v] { return v.ShownToolPanel() == 2; }, 2000)) << v.ShownToolPanel();
        // Alt+I is the menu bar's 画像 each time: 画像操作, with the same tools, takes no letter of its own.
        for (int i = 0; i < 2; ++i) {
            active();
            Find<QWidget>(v, "txtUpTrim")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
            QMenu *menu = nullptr;
            EXPECT_TRUE(QTest::qWaitFor(
                [&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 2000))
                << i;
            EXPECT_EQ(menu ? menu->title() : QString(), S("画像(&I)"));
            if (menu)
                menu->close();
        }
    });
}

TEST_F(ImageEditing, TrimmingByMarginsAndMouseThenRotation)
{
    Set("ImageProperty", "RotateBackColor", S("255"));
    Open({640, 480}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Trim");
        // The first ribbon drags the image, the second draws the area.
        Click(v, "rbtnTrimMouse0");
        EXPECT_TRUE(v.View()->DragMove());
        Click(v, "rbtnTrimMouse1");
        EXPECT_FALSE(v.View()->DragMove());
        EXPECT_EQ(Find<QLineEdit>(v, "txtRightTrim")->text(), S("640"));
        EXPECT_EQ(Label(v, "labTrimSize"), S("0 × 0"));
        Spin(v, "oLeftTrim", 10);
        EXPECT_EQ(Label(v, "labTrimSize"), S("630 × 0"));
        TestSupport::Script().Expect(S("トリミングを実行する為の領域が選択されていません。"), Mb::OK);
        Click(v, "pbTrimExec");
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));

        // A selection drawn with the mouse from pixel (100, 50) to pixel (300, 250) at 100 %: its right and bottom
        // are exclusive, so it keeps 200 × 200 pixels and shows its margins.
        ASSERT_DOUBLE_EQ(v.View()->ScaleX(), 1.0);
        QWidget *port = v.View()->viewport();
        const auto at = [&](int x, int y) {
            const QPointF o = v.View()->ImagePoint(QPoint(0, 0));
            const QPoint p(int(std::floor(x - o.x())), int(std::floor(y - o.y())));
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QPointF i = v.View()->ImagePoint(p + d);
                if (int(std::floor(i.x())) == x && int(std::floor(i.y())) == y)
                    return p + d;
            }
            ADD_FAILURE() << "no point of the viewport shows pixel " << x << ", " << y;
            return p;
        };
        QTest::mousePress(port, Qt::LeftButton, {}, at(100, 50));
        QTest::mouseMove(port, at(200, 150));
        QTest::mouseMove(port, at(300, 250));
        QTest::mouseRelease(port, Qt::LeftButton, {}, at(300, 250));
        EXPECT_EQ(Find<QLineEdit>(v, "txtLeftTrim")->text(), S("100"));
        EXPECT_EQ(Find<QLineEdit>(v, "txtUpTrim")->text(), S("50"));
        EXPECT_EQ(Find<QLineEdit>(v, "txtRightTrim")->text(), S("340"));
        EXPECT_EQ(Find<QLineEdit>(v, "txtDownTrim")->text(), S("230"));
        EXPECT_EQ(Label(v, "labTrimSize"), S("200 × 200"));
        Click(v, "pbTrimExec");
        EXPECT_EQ(v.ImageSize(), QSize(200, 200));
        ViewerSteps::Command(v, "ID_Image_Undo");
        ASSERT_EQ(v.ImageSize(), QSize(640, 480));

        Spin(v, "oLeftTrim", 10);
        Spin(v, "oUpTrim", 20);
        Spin(v, "oRightTrim", 30);
        Spin(v, "oDownTrim", 40);
        EXPECT_EQ(Label(v, "labTrimSize"), S("600 × 420"));
        Click(v, "pbTrimExec");
        EXPECT_EQ(v.ImageSize(), QSize(600, 420));
        EXPECT_EQ(Find<QLineEdit>(v, "txtRightTrim")->text(), S("600"));
        ViewerSteps::Command(v, "ID_Image_Undo");
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));

        ViewerSteps::Command(v, "ID_Image_Rotate");
        EXPECT_EQ(v.ToolState(), 4);
        EXPECT_FALSE(v.View()->MouseSelection());
        EXPECT_EQ(Label(v, "lbRotateBackColor0"), S("R = 255"));
        EXPECT_EQ(Label(v, "lbRotateBackColor1"), S("G = 0"));
        EXPECT_EQ(Label(v, "lbRotateBackColor2"), S("B = 0"));
        Click(v, "pbRotateExec0");
        EXPECT_EQ(v.ImageSize(), QSize(480, 640));
        Click(v, "pbRotateExec1");
        ViewerSteps::Check(v, "chkCutRotate", true);
        Spin(v, "oRotateAngle", 30);
        Click(v, "pbRotateAngleExec");
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));
        EXPECT_EQ(QColor(v.View()->Image().pixel(0, 0)), QColor(Qt::red));

        // The colour chosen is shown in its three parts; a cancelled choice keeps it.
        TestSupport::Script().ExpectText(S("回転領域の背景色を指定してください"), S("0x00FF00"));
        Click(v, "pbRotateBackColor");
        EXPECT_EQ(Label(v, "lbRotateBackColor0"), S("R = 0"));
        EXPECT_EQ(Label(v, "lbRotateBackColor1"), S("G = 255"));
        TestSupport::Script().ExpectText(S("回転領域の背景色を指定してください"), S("<cancel>"));
        Click(v, "pbRotateBackColor");
        EXPECT_EQ(Label(v, "lbRotateBackColor1"), S("G = 255"));
        // A double click on the colour frame chooses too.
        TestSupport::Script().ExpectText(S("回転領域の背景色を指定してください"), S("0x0000FF"));
        QWidget *frame = Find<QWidget>(v, "picRotateBackColor");
        QTest::mouseClick(frame, Qt::LeftButton);
        QTest::mouseDClick(frame, Qt::LeftButton);
        EXPECT_EQ(Label(v, "lbRotateBackColor0"), S("R = 255"));
        // While a tool runs the window is disabled: a double click on the frame then chooses nothing.
        v.setEnabled(false);
        QTest::mouseDClick(frame, Qt::LeftButton);
        v.setEnabled(true);
        EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
        EXPECT_EQ(Label(v, "lbRotateBackColor0"), S("R = 255"));
    });
    EXPECT_EQ(Get("RotateBackColor"), S("255"));
    EXPECT_EQ(Get("CutRotate"), S("1"));
}

TEST_F(ImageEditing, WatermarkBoxAndRefusals)
{
    Set("ImageProperty", "SecretAlign", S("1"));
    Set("ImageProperty", "SecretAlignPos", S("2"));
    Set("ImageProperty", "SecretAlignWidth", S("1000"));
    Open({640, 480}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Secret");
        const QRect box = v.View()->Selection();
        EXPECT_EQ(box.width(), 640);
        EXPECT_EQ(box.height(), 100);
        TestSupport::Script().ExpectText(S("埋め込み文字のフォントを選択してください"),
                                         S("Noto Serif CJK JP|24|1|0|0|0"));
        Click(v, "pbSecretFont");
        EXPECT_EQ(v.EditTools().secretFont.Name, S("Noto Serif CJK JP"));
        QLineEdit *text = Find<QLineEdit>(v, "txtSecretString");
        QTest::mouseClick(text, Qt::LeftButton);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, S("   "));
        TestSupport::Script().Expect(S("透かし文字を入力してください。"), Mb::OK);
        Click(v, "pbSecretExec");
        EXPECT_EQ(TestSupport::Script().History().last().title, S("電子透かし実行エラー"));

        // Position 4 with 100 × 100: the box in the middle.
        Spin(v, "oSecretAlignWidth", 100);
        Click(v, "optSecretAlignPos4");
        EXPECT_EQ(v.View()->Selection(), QRect(270, 190, 100, 100));
        // A fifth call failing leaves the image as it was.
        Find<QLineEdit>(v, "txtSecretString")->setText(S("見本"));
        const QImage before = v.View()->Image();
        cImageEditStep::SetFailHook([](const QString &, int call) { return call == 5 ? 9 : 0; });
        TestSupport::Script().Expect(S("電子透かし実行時にエラーが発生しました。\r\nエラーコード：9"), Mb::OK);
        Click(v, "pbSecretExec");
        EXPECT_EQ(v.View()->Image(), before);
        cImageEditStep::SetFailHook({});
        Click(v, "pbSecretExec");
        EXPECT_NE(v.View()->Image(), before);
    });
}

// The watermark box placed as the user places it: 固定配置 clicked, a width typed and Enter, the position buttons
// clicked, a box drawn with the mouse, and back to 画像中央.
TEST_F(ImageEditing, WatermarkBoxPlacedByTheMouseAndTheKeyboard)
{
    // A position button has no caption: the user clicks its circle.
    const auto clickCircle = [](QRadioButton *b) {
        QStyleOptionButton o;
        o.initFrom(b);
        QTest::mouseClick(b, Qt::LeftButton, {},
                          b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, b).center());
    };
    Open({640, 480}, [&](dImageViewEx &v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        ViewerSteps::Command(v, "ID_Image_Secret");
        ASSERT_EQ(v.ToolState(), 6);
        EXPECT_EQ(v.View()->Selection(), QRect(0, 0, 640, 480));
        auto *pos4 = Find<QRadioButton>(v, "optSecretAlignPos4");
        EXPECT_FALSE(pos4->isEnabled());

        QTest::mouseClick(Find<QRadioButton>(v, "optSecretAlign1"), Qt::LeftButton);
        EXPECT_TRUE(pos4->isEnabled());
        clickCircle(pos4);
        EXPECT_EQ(v.View()->Selection(), QRect(270, 190, 100, 100));
        auto *width = Find<QLineEdit>(v, "txtSecretAlignWidth");
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, S("101"));
        QTest::keyClick(width, Qt::Key_Return);
        EXPECT_EQ(v.View()->Selection(), QRect(270, 190, 101, 100));
        auto *height = Find<QLineEdit>(v, "txtSecretAlignHeight");
        height->setFocus();
        height->selectAll();
        QTest::keyClicks(height, S("50"));
        QTest::keyClick(height, Qt::Key_Tab);
        clickCircle(Find<QRadioButton>(v, "optSecretAlignPos8"));
        EXPECT_EQ(v.View()->Selection(), QRect(539, 430, 101, 50));
        // A box drawn with the mouse from pixel (10, 10) to (210, 90) gives the size, its right and bottom
        // exclusive; the position button keeps its place.
        clickCircle(Find<QRadioButton>(v, "optSecretAlignPos0"));
        cImageKitView *view = v.View();
        const QPointF origin = view->ImagePoint(QPoint(0, 0));
        const auto at = [&](double x, double y) {
            return QPointF((x + 0.5 - origin.x()) * view->ScaleX(), (y + 0.5 - origin.y()) * view->ScaleY());
        };
        const auto send = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
            QMouseEvent e(type, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &e);
        };
        send(QEvent::MouseButtonPress, at(10, 10), Qt::LeftButton);
        send(QEvent::MouseMove, at(210, 90), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(210, 90), Qt::NoButton);
        EXPECT_EQ(width->text(), S("200"));
        EXPECT_EQ(height->text(), S("80"));
        EXPECT_EQ(view->Selection(), QRect(0, 0, 200, 80));

        QTest::mouseClick(Find<QRadioButton>(v, "optSecretAlign0"), Qt::LeftButton);
        EXPECT_EQ(v.View()->Selection(), QRect(0, 0, 640, 480));
        EXPECT_FALSE(pos4->isEnabled());
        EXPECT_FALSE(width->isEnabled());
    });
}

TEST_F(ImageEditing, AutomaticEditsOnOpenAreOneUndoStep)
{
    Set("ResizeSet", "ResSet4", S("1"));
    Set("SecretSet", "Set4", S("1"));
    Set("ImageProperty", "SecretString", S("見本"));
    Set("ImageProperty", "SpecWidth", S("320"));
    Set("ImageProperty", "SpecHeight", S("320"));
    Open({640, 480}, [](dImageViewEx &v) {
        EXPECT_EQ(v.ImageSize(), QSize(320, 240));
        EXPECT_TRUE(v.IsImageModified());
        ViewerSteps::Command(v, "ID_Image_Undo");
        EXPECT_EQ(v.ImageSize(), QSize(640, 480));
        EXPECT_FALSE(v.Edits().CanUndo());
    });
    // Slot 3 has no automatic edits.
    view.SetImgIndex(3);
    Open({640, 480}, [](dImageViewEx &v) { EXPECT_EQ(v.ImageSize(), QSize(640, 480)); });
}

TEST_F(ImageEditing, PresetShortCommentsAndCommentBoxes)
{
    Set("DefaultEasyComment", "ImageDef28", S("以降の写真"));
    Set("DefaultEasyComment", "ImageDef9", S("地図"));
    view.SetImgIndex(30);
    Open({64, 48}, [](dImageViewEx &v) {
        EXPECT_EQ(Find<QLineEdit>(v, "txtImageSimpleComment")->text(), S("以降の写真"));
        QLineEdit *comment = Find<QLineEdit>(v, "txtImageComment");
        comment->setText(S("A\r\nB"));
        EXPECT_EQ(comment->text(), S("AB"));

        // The toolbar keeps this command hidden from the user; the panel's rules hold wherever it is shown.
        v.Tool(S("ID_DefEasyComment"))->trigger();
        EXPECT_EQ(v.ShownToolPanel(), 9);
        cGridView *grid = Find<cGridView>(v, "VSCommentsGrid");
        EXPECT_EQ(grid->TextMatrix(1, 2), S("間取1"));
        EXPECT_EQ(grid->TextMatrix(grid->Rows() - 1, 2), S("写真21以降"));
        EXPECT_EQ(grid->Rows(), 1 + 4 + 20 + 1);
        const int row = 5; // 写真1, slot 4
        EXPECT_EQ(grid->TextMatrix(row, 1), S("4"));
        auto edit = [&](const QString &text) {
            grid->SetCurrentCell(row, 3);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &enter);
            QLineEdit *editor = grid->viewport()->findChild<QLineEdit *>(S("presetEditor"));
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return;
            EXPECT_EQ(grid->CellBackColor(row, 3), QColor(255, 0, 0));
            editor->setText(text);
            QKeyEvent done(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &done);
        };
        edit(S("1234567890"));
        EXPECT_EQ(grid->TextMatrix(row, 3), S("1234567890"));
        EXPECT_EQ(grid->CellBackColor(row, 3), QColor(Qt::white));
        TestSupport::Script().Expect(S("10文字以上入力はできません。"), Mb::OK);
        edit(S("12345678901"));
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, S("入力文字数エラー"));
        EXPECT_NE(grid->viewport()->findChild<QLineEdit *>(S("presetEditor")), nullptr);
        EXPECT_EQ(grid->TextMatrix(row, 3), S("1234567890"));
    });
    // Written when the window unloads, though no image was saved; slot 9 keeps no preset.
    EXPECT_EQ(IniFile::ReadString(ini, S("DefaultEasyComment"), S("ImageDef4"), {}), S("1234567890"));
    EXPECT_EQ(IniFile::ReadString(ini, S("DefaultEasyComment"), S("ImageDef9"), S("x")), QString());
}

TEST_F(ImageEditing, EditBarDrawingIsOneUndoStepAndItsKeysAreWritten)
{
    Set("ImageProperty", "EditBar.Left", S("-20"));
    Open({200, 100}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Edit");
        EXPECT_EQ(v.ToolState(), 1);
        cImageEditBar *bar = v.EditTools().bar;
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->windowTitle(), S("編集"));
        EXPECT_EQ(bar->x(), 0);
        ViewerSteps::Command(v, "ID_Zoom_100");
        EXPECT_EQ(v.ToolState(), 0);
        EXPECT_FALSE(v.Edits().CanUndo());
        EXPECT_FALSE(v.IsImageModified());
    });
    for (const char *key :
         {"Left", "Top", "ForeColor", "BackColor", "FontName", "FontSize", "FontBold", "FontItalic", "FontStrikeOut",
          "FontUnderline", "StampTransRed", "StampTransGreen", "StampTransBlue", "StampBmpFile"})
        EXPECT_NE(Get((std::string("EditBar.") + key).c_str()), S("<none>")) << key;
    EXPECT_EQ(Get("EditBar.FontName"), S("ＭＳ ゴシック"));

    // A stamp of white with its white transparent, three stamps and two texts.
    QImage stamp(10, 10, QImage::Format_RGB32);
    stamp.fill(Qt::white);
    for (int i = 0; i < 10; ++i)
        stamp.setPixel(i, i, qRgb(0, 0, 255));
    const QString bmp = gAppPath + S("stamp.bmp");
    ASSERT_TRUE(stamp.save(bmp, "BMP"));
    Set("ImageProperty", "EditBar.StampBmpFile", bmp);
    Set("ImageProperty", "EditBar.StampTransRed", S("255"));
    Set("ImageProperty", "EditBar.StampTransGreen", S("255"));
    Set("ImageProperty", "EditBar.StampTransBlue", S("255"));
    Open({200, 100}, [&](dImageViewEx &v) {
        const QImage before = v.View()->Image();
        ViewerSteps::Command(v, "ID_Image_Edit");
        cImageEditBar *bar = v.EditTools().bar;
        bar->SetCurrentFunction(cImageEditBar::Stamp);
        // The panel follows the bar through the event loop: wait for it, not for a fixed time (a loaded machine).
        (void)QTest::qWaitFor([&] { return v.ShownToolPanel() == 5; }, 5000);
        EXPECT_EQ(v.ShownToolPanel(), 5);
        EXPECT_EQ(Label(v, "lbTransColor0"), S("R = 255"));
        for (int x : {20, 60, 100})
            EXPECT_TRUE(bar->DrawStamp({x, 50}));
        bar->SetCurrentFunction(cImageEditBar::Text);
        (void)QTest::qWaitFor([&] { return v.ShownToolPanel() == -1; }, 5000);
        EXPECT_EQ(v.ShownToolPanel(), -1);
        bar->DrawText({10, 20}, S("売約"));
        bar->DrawText({10, 80}, S("済"));
        EXPECT_TRUE(v.IsImageModified());
        ViewerSteps::Command(v, "ID_Image_Resize");
        EXPECT_EQ(v.ToolState(), 2);
        const QImage drawn = v.View()->Image();
        EXPECT_NE(drawn, before);
        // The stamp's white stayed out; its blue went in.
        EXPECT_EQ(QColor(drawn.pixel(20, 50)), QColor(Qt::blue));
        EXPECT_EQ(QColor(drawn.pixel(24, 50)), QColor(Qt::green));
        ViewerSteps::Command(v, "ID_Image_Undo");
        EXPECT_EQ(v.View()->Image(), before);
    });

    // The stamp file went: the message and the file dialog.
    QFile::remove(bmp);
    Open({200, 100}, [&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Edit");
        TestSupport::Script().Expect(S("スタンプ画像が見つかりません。ファイルを選択してください"), Mb::OK);
        TestSupport::Script().ExpectText(S("スタンプする画像ファイルを選択してください"), S("<cancel>"));
        v.EditTools().bar->SetCurrentFunction(cImageEditBar::Stamp);
        (void)QTest::qWaitFor([] { return TestSupport::Script().Unused().isEmpty(); }, 5000);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty())
            << TestSupport::Script().Unused().join(u',').toStdString();
        EXPECT_EQ(TestSupport::Script().History().last().title, S("スタンプする画像ファイルを選択してください"));
    });
}

TEST_F(ImageEditing, PrintingCaptionsAndFailures)
{
    // The composed page: its caption as recorded, and as its PDF reads back. The PDF's text map does not give the
    // digits back on a page that holds a picture, so the digits are checked on the recorded text.
    const QString pdf = gAppPath + S("page.pdf"), printed = gAppPath + S("printed.pdf");
    QStringList texts;
    dImageViewEx::SetPrintHook([&](const cPrintDoc &doc) {
        texts.clear();
        for (const cPageItem &it : doc.Pages().value(0).items)
            if (it.kind == cPageItem::Text)
                texts << it.text;
        ASSERT_TRUE(cPageRenderer::ExportPdf(doc, pdf));
    });
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    });
    bool done = false;
    Open({300, 200}, [&](dImageViewEx &v) { done = v.PrintImage(); });
    EXPECT_TRUE(done);
    EXPECT_EQ(PrintDocs::PdfPages(printed), 1);
    EXPECT_EQ(texts, QStringList{S("物件番号 : m305")});
    EXPECT_TRUE(PrintDocs::PdfText(pdf).contains(S("物件番号 : m"))) << PrintDocs::PdfText(pdf).toStdString();

    view.DispCode = S("A-12");
    View([&](dImageViewEx &v) { ViewerSteps::Command(v, "ID_Print"); });
    EXPECT_EQ(texts, QStringList{S("物件ｺｰﾄﾞ : A-12")});
    EXPECT_TRUE(PrintDocs::PdfText(pdf).contains(S("物件ｺｰﾄﾞ : A-"))) << PrintDocs::PdfText(pdf).toStdString();

    // The printer dialog cancelled: nothing, no message.
    mPagePrint::SetDialogHook([](QPrinter &, QWidget *) { return false; });
    Open({300, 200}, [&](dImageViewEx &v) { done = v.PrintImage(); });
    EXPECT_FALSE(done);

    // The page is composed after the dialog, so the failure needs a confirmed dialog.
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    });
    dImageViewEx::SetPrintHook([](const cPrintDoc &) { throw TvError(482, S("プリンタ エラーです。")); });
    TestSupport::Script().Expect(S("プリンタ エラーです。"), Mb::OK);
    View([&](dImageViewEx &v) { ViewerSteps::Command(v, "ID_Print"); });
    bool shown = false;
    for (const ScriptedPrompt::Seen &seen : TestSupport::Script().History())
        shown =
            shown || (seen.text == S("Error : 482\r\nプリンタ エラーです。") && seen.title == S("ファイル印刷エラー"));
    EXPECT_TRUE(shown);

    dImageViewEx empty;
    TestSupport::Script().Expect(S("印刷可能な画像が読み込まれていません。"), Mb::OK);
    EXPECT_FALSE(empty.PrintImage());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("ファイル印刷エラー"));
}

} // namespace

namespace {
// Each panel's close button ends its tool; the automatic-resize slot ticked in its panel is stored at closing;
// 自動透かし設定 without a watermark text only warns. Undo and redo from the edit menu.
TEST_F(ImageEditing, ThePanelsCloseButtonsTheAutomaticSlotsAndTheEditMenu)
{
    Open({300, 400}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_AutoResize");
        EXPECT_EQ(v.ShownToolPanel(), 7);
        EXPECT_EQ(v.ToolState(), 7);
        Click(v, "chkGazou4");
        struct Case
        {
            const char *command, *close;
            int panel, state;
        } cases[] = {{"ID_Image_AutoResize", "pbToolsClose7", 7, 7}, {"ID_Image_Resize", "pbToolsClose1", 1, 2},
                     {"ID_Image_Trim", "pbToolsClose2", 2, 3},       {"ID_Image_Rotate", "pbToolsClose3", 3, 4},
                     {"ID_Image_Secret", "pbToolsClose6", 6, 6},     {"ID_Save_Option", "pbToolsClose0", 0, 0}};
        for (const Case &c : cases) {
            ViewerSteps::Command(v, c.command);
            EXPECT_EQ(v.ShownToolPanel(), c.panel) << c.command;
            EXPECT_EQ(v.ToolState(), c.state) << c.command;
            Click(v, c.close);
            EXPECT_EQ(v.ShownToolPanel(), -1) << c.close;
            EXPECT_EQ(v.ToolState(), 0) << c.close;
            EXPECT_FALSE(v.View()->MouseSelection()) << c.close;
        }
        TestSupport::Script().Expect(S("透かし文字未設定"), Mb::OK);
        ViewerSteps::Command(v, "ID_Image_AutoSecret");
        EXPECT_EQ(TestSupport::Script().History().last().title, S("透かし文字未設定"));
        EXPECT_EQ(v.ShownToolPanel(), -1);

        ViewerSteps::Command(v, "ID_Image_Rotate");
        Click(v, "pbRotateExec0");
        EXPECT_EQ(v.ImageSize(), QSize(400, 300));
        ViewerSteps::Command(v, "ID_Image_Undo");
        EXPECT_EQ(v.ImageSize(), QSize(300, 400));
        ViewerSteps::Command(v, "ID_Image_Redo");
        EXPECT_EQ(v.ImageSize(), QSize(400, 300));
    });
    EXPECT_EQ(IniFile::ReadString(ini, S("ResizeSet"), S("ResSet4"), S("<none>")), S("1"));
}
} // namespace

namespace {
// The save options' boxes store into the set of the pressed category at once.
TEST_F(ImageEditing, TheSaveOptionsBoxesStoreIntoThePressedSet)
{
    Open({64, 48}, [](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Save_Option");
        Click(v, "rbtnSaveCategory1");
        Click(v, "optJpegSubsamp0");
        EXPECT_EQ(v.GetJpegParams(1).JpegSubsamp, 0);
        Click(v, "optJpegSubsamp2");
        EXPECT_EQ(v.GetJpegParams(1).JpegSubsamp, 2);
        const int progressive = v.GetJpegParams(1).JpegProgressive;
        Click(v, "chkJpegProgressive");
        EXPECT_NE(v.GetJpegParams(1).JpegProgressive, progressive);
        Click(v, "optSavePriority1");
        EXPECT_EQ(v.GetJpegParams(1).SavePriority, 1);
        // The size box: emptied it shows 1; digits only, five at most; Enter stores it.
        auto *size = Find<QLineEdit>(v, "txtJpegFileSize");
        EXPECT_TRUE(size->isEnabled());
        QTest::mouseClick(size, Qt::LeftButton);
        QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(size, Qt::Key_Backspace);
        EXPECT_EQ(size->text(), S("1"));
        QTest::keyClicks(size, S("2x3456"));
        EXPECT_EQ(size->text(), S("12345"));
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_EQ(v.GetJpegParams(1).JpegFileSize, 12345);
        Click(v, "optSavePriority0");
        EXPECT_FALSE(size->isEnabled());
        EXPECT_EQ(v.GetJpegParams(1).SavePriority, 0);
    });
}
} // namespace
