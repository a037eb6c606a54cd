// The image viewer: its settings file, the save options panel, the view aids, the outside programs and the
// operator's rights.
#include "ImageViewerFixture.h"
#include "ViewerSteps.h"

#include "images/windows/cImageKitView.h"
#include "imageswin/FakeProperties.h"
#include "outside/ShellHandlers.h"
#include "paint/JpegWriter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
class ImageViewerOptions : public ImageViewerTest
{
protected:
    // Meant to be called before an opening: the viewer picks up the values as it opens and writes
    // its own back on closing.
    void Put(const char *key, const char *value) { IniFile::WriteString(ini, S("ImageProperty"), S(key), S(value)); }
    void Reset(qint32 slot)
    {
        view.SystemDataFile = ini;
        view.symbol = 0;
        view.Number = 123;
        view.SetImgIndex(slot);
    }
    template <typename W> W *Control(dImageViewEx &v, const char *name)
    {
        // The cast gives null for an unknown name or another widget class. Callers use the result
        // at once, so name and type must both fit.
        return qobject_cast<W *>(v.SaveOptionControl(S(name)));
    }
    // A picture of noise, which no JPEG makes small.
    QString NoiseFile(QSize size)
    {
        QImage img(size, QImage::Format_RGB32);
        // The fixed seed gives the same picture on each run, so the sizes reached by the encoder
        // don't vary. It is saved as PNG, which keeps the noise without loss.
        QRandomGenerator rng(7);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, rng.generate() | 0xFF000000u);
        const QString path = gAppPath + S("noise.png");
        img.save(path);
        return path;
    }
};

TEST_F(ImageViewerOptions, AFileWithoutKeysClosesWithEveryKeyAtItsDefault)
{
    // Three comments are stored beforehand to show three outcomes on closing: entry 0 is left
    // alone, entry 3 is emptied and entry 5 comes back through its edit field.
    IniFile::WriteString(ini, S("DefaultEasyComment"), S("ImageDef0"), S("keep"));
    IniFile::WriteString(ini, S("DefaultEasyComment"), S("ImageDef3"), S("drawing"));
    IniFile::WriteString(ini, S("DefaultEasyComment"), S("ImageDef5"), S("玄関"));
    QString appliedWhileOpen;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // Read while the window is open: the key must still be missing here, which shows that the
        // defaults are written on closing and not on opening.
        appliedWhileOpen = Key("JpegParamsApplied2");
        const cImageViewOptions &o = v.Options();
        EXPECT_TRUE(o.CutRotate && o.SourceRotate && o.ShowToolTip);
        EXPECT_FALSE(o.ShowRuler || o.ShowGrid || o.ShowPanWindow || o.OldDialog);
        EXPECT_EQ(v.GridSpanBox()->text(), S("10"));
        EXPECT_EQ(v.DefEasyCommentEdits().value(5), S("玄関"));
        EXPECT_EQ(v.DefEasyCommentEdits().value(3), QString());
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("a.png"), QSize(20, 20)));
    EXPECT_EQ(appliedWhileOpen, S("<none>"));
    // These are the values expected in the file after closing. A digit at the end of a JPEG key
    // names the set of one kind; the keys without a digit belong to the master set.
    const std::pair<const char *, const char *> keys[] = {
        {"SavePriority", "1"},       {"JpegQuantum", "75"},
        {"JpegFileSize", "100"},     {"JpegProgressive", "0"},
        {"JpegSubsamp", "2"},        {"SavePriority4", "1"},
        {"JpegQuantum0", "75"},      {"JpegFileSize1", "100"},
        {"JpegSubsamp2", "2"},       {"JpegParamsApplied0", "1"},
        {"JpegParamsApplied1", "1"}, {"JpegParamsApplied2", "1"},
        {"JpegParamsApplied4", "1"}, {"AspectResize", "0"},
        {"NotResize", "1"},          {"SelectResize", "1"},
        {"FixedSize", "0"},          {"SpecWidth", "640"},
        {"SpecHeight", "640"},       {"SourceResize", "1"},
        {"AutoResize", "0"},         {"RotateBackColor", "16777215"},
        {"CutRotate", "1"},          {"SourceRotate", "1"},
        {"ShowRuler", "0"},          {"ShowGrid", "0"},
        {"GridSpan", "10"},          {"DispUnit", "0"},
        {"ShowToolTip", "1"},        {"PanWindow.Left", "0"},
        {"PanWindow.Top", "0"},      {"PanWindow.Size", "250"},
        {"ShowPanWindow", "0"},      {"FontName", "ＭＳ Ｐゴシック"},
        {"FontSize", "9"},           {"FontBold", "0"},
        {"SecretString", ""},        {"SecretOpacity", "30"},
        {"SecretBorder", "0"},       {"SecretAlign", "0"},
        {"SecretAlignWidth", "100"}, {"SecretAlignHeight", "100"},
        {"AutoSecret", "0"},         {"OldDialog", "0"},
    };
    // The key is added to the message, since a failure inside the loop would not otherwise say
    // which entry was wrong.
    for (const auto &[key, value] : keys)
        EXPECT_EQ(Key(key), S(value)) << key;
    // Not every index is written: set 3 gets no key at all, and the same holds below for ResSet3,
    // while ResSet28 and Set0 get a 0.
    EXPECT_EQ(Key("JpegParamsApplied3"), S("<none>"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ResizeSet"), S("ResSet28"), S("<none>")), S("0"));
    EXPECT_EQ(IniFile::ReadString(ini, S("SecretSet"), S("Set0"), S("<none>")), S("0"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ResizeSet"), S("ResSet3"), S("<none>")), S("<none>"));
    const auto comment = [&](const char *key) {
        return IniFile::ReadString(ini, S("DefaultEasyComment"), S(key), S("<none>"));
    };
    EXPECT_EQ(comment("ImageDef0"), S("keep"));
    EXPECT_EQ(comment("ImageDef3"), QString());
    EXPECT_EQ(comment("ImageDef9"), QString());
    EXPECT_EQ(comment("ImageDef10"), QString());
    EXPECT_EQ(comment("ImageDef5"), S("玄関"));
    EXPECT_EQ(comment("ImageDef28"), QString());
}

TEST_F(ImageViewerOptions, StoredValuesComeBackAndTheSubsamplingStartsAt444)
{
    Put("JpegParamsApplied1", "1");
    // Neither zero survives: the subsampling comes back as 2 and the quality as 75, both in the
    // open viewer or its file afterwards.
    Put("JpegSubsamp1", "0");
    Put("JpegQuantum1", "0");
    Put("ShowRuler", "1");
    // A span of 1 is below the smallest one allowed, so it is shown and written back as 2.
    Put("GridSpan", "1");
    Put("DispUnit", "2");
    // The left position is far out and falls back to 0, while the top of 40 is kept; one bad
    // coordinate does not reset the other.
    Put("PanWindow.Left", "50000");
    Put("PanWindow.Top", "40");
    Put("OldDialog", "1");
    int subsamp = -1, rulerUnit = -1, gridUnit = -1;
    QString span;
    int panLeft = -1;
    bool pressed444 = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        subsamp = v.GetJpegParams(1).JpegSubsamp;
        panLeft = v.Options().PanWindowLeft;
        // The ruler is stored as shown, so its unit can be read at once; the grid is off and is
        // switched on first. The stored unit counts from 0 and the view's from 1, so 2 becomes 3
        // for both.
        rulerUnit = v.View()->RulerUnit();
        ViewerSteps::Command(v, "ID_Screen_Grid");
        span = v.GridSpanBox()->text();
        gridUnit = v.View()->GridUnit();
        ViewerSteps::Command(v, "ID_Save_Option");
        pressed444 = Control<QRadioButton>(v, "optJpegSubsamp2")->isChecked();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    // Slot 1 is a plan, which makes the keys ending in 1 the ones that apply.
    Reset(1);
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("a.png"), QSize(20, 20)));
    EXPECT_EQ(subsamp, 2);
    EXPECT_TRUE(pressed444);
    EXPECT_EQ(panLeft, 0);
    EXPECT_EQ(rulerUnit, 3);
    EXPECT_EQ(span, S("2"));
    EXPECT_EQ(gridUnit, 3);
    EXPECT_EQ(Key("JpegSubsamp1"), S("2"));
    EXPECT_EQ(Key("JpegQuantum1"), S("75"));
    EXPECT_EQ(Key("ShowRuler"), S("1"));
    EXPECT_EQ(Key("ShowRuler"), S("1"));
    EXPECT_EQ(Key("GridSpan"), S("2"));
    EXPECT_EQ(Key("DispUnit"), S("2"));
    EXPECT_EQ(Key("PanWindow.Left"), S("0"));
    EXPECT_EQ(Key("PanWindow.Top"), S("40"));
    EXPECT_EQ(Key("OldDialog"), S("1"));
}

TEST_F(ImageViewerOptions, TheRibbonChoosesTheSetShownWhileTheSaveUsesTheImagesOwnKind)
{
    Put("JpegParamsApplied1", "1");
    // Priority 0 saves by quality and priority 1 by target size, so the plan set asks for quality
    // 90 here.
    Put("SavePriority1", "0");
    Put("JpegQuantum1", "90");
    const QString file = TestSupport::PictureFile(S("plan.png"), QSize(64, 48), Qt::darkGreen);
    QByteArray expected;
    QString description;
    bool planPressedAtStart = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // Encoded from the very picture the view holds, before anything is changed, so the saved
        // file can be compared byte for byte.
        expected = JpegWriter::Encode(v.View()->Image(), 90, 2, false);
        ViewerSteps::Command(v, "ID_Save_Option");
        planPressedAtStart = Control<QToolButton>(v, "rbtnSaveCategory1")->isChecked();
        // From here on the controls edit the photo set, although the picture in the window is a
        // plan.
        ViewerSteps::Click(v, "rbtnSaveCategory2");
        description = Control<QLabel>(v, "labSaveDescription")->text();
        ViewerSteps::Click(v, "optSavePriority0");
        // The quality slider moved from the keyboard: End gives 100, each Page Down ten less.
        auto *quality = Control<QSlider>(v, "slidJpegQuantum");
        QTest::keyClick(quality, Qt::Key_End);
        // Six steps down from 100 give 100 - 6 x 10 = 40, the value expected in JpegQuantum2.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(quality, Qt::Key_PageDown);
        ViewerSteps::Command(v, "ID_Save");
    });
    Reset(1);
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(planPressedAtStart);
    EXPECT_EQ(description, S("※写真画像の保存で使用する設定です"));
    // Equal bytes show that the plan's own quality of 90 was used and not the 40 just set on the
    // ribbon for photos.
    EXPECT_EQ(TestSupport::ReadBytes(SlotPath(1)), expected);
    EXPECT_EQ(Key("SavePriority2"), S("0"));
    EXPECT_EQ(Key("JpegQuantum2"), S("40"));
    EXPECT_EQ(Key("JpegQuantum1"), S("90"));

    // A building photo has the master set only: no ribbons.
    bool ribbons = true;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Save_Option");
        // isHidden tells whether the panel itself was hidden. isVisible would also be false when
        // merely a parent is not on screen.
        ribbons = !v.SaveOptionControl(S("pnSaveCategory"))->isHidden();
        EXPECT_EQ(v.GetSaveCategory(), -1);
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.SystemDataFile = ini;
    view.ExtendOpenDlg(0, gAppPath + S("tou.jpg"), file);
    EXPECT_FALSE(ribbons);
}

TEST_F(ImageViewerOptions, TheTargetSizeGivesQuality100WhenItFitsAndARedZeroWhenNothingDoes)
{
    Put("JpegParamsApplied2", "1");
    Put("SavePriority2", "1");
    // The target is in KB. A 40x30 picture holds only 3,600 bytes of raw colour, so even quality
    // 100 stays far below 30,000 KB.
    Put("JpegFileSize2", "30000");
    const QString small = TestSupport::PictureFile(S("small.png"), QSize(40, 30), Qt::magenta);
    QByteArray expected;
    QString autoQuality;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        expected = JpegWriter::Encode(v.View()->Image(), 100, 2, false);
        ViewerSteps::Command(v, "ID_Save_Option");
        autoQuality = Control<QLabel>(v, "labJpegAutoQuantum")->text();
        // The picture is stored by this, so no question about an unsaved picture is scripted for
        // closing.
        ViewerSteps::Command(v, "ID_Save");
    });
    Reset(4);
    view.OpenDlg(kOwner, small);
    EXPECT_EQ(autoQuality, S("100"));
    EXPECT_EQ(TestSupport::ReadBytes(SlotPath(4)), expected);

    // One KB is out of reach for a picture of noise: a red 0, no size after saving, and a save refused.
    Put("JpegFileSize2", "1");
    QColor colour;
    QString after;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Save_Option");
        auto *label = Control<QLabel>(v, "labJpegAutoQuantum");
        autoQuality = label->text();
        // The red is checked on the palette's text colour, the one in which the label draws its 0.
        colour = label->palette().color(QPalette::WindowText);
        after = Control<QLabel>(v, "labAfterSaveSize")->text();
        // The refusal must be queued first: it comes up during the save, and as nothing was
        // stored, the closing question follows it.
        TestSupport::Script().Expect(S("指定のファイルサイズに保存できません。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Save");
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    // Slot 4 still holds the file from the first opening. Its bytes are taken now to show that the
    // refused save leaves it untouched.
    const QByteArray before = TestSupport::ReadBytes(SlotPath(4));
    Reset(4);
    // 320x240 is 76,800 pixels; one KB would leave about a tenth of a bit for each, which noise
    // can't be squeezed into at any quality.
    view.OpenDlg(kOwner, NoiseFile(QSize(320, 240)));
    EXPECT_EQ(autoQuality, S("0"));
    EXPECT_EQ(colour, QColor(255, 0, 0));
    // The text starts with the blank before the unit, so no byte count stands in front of it.
    EXPECT_TRUE(after.startsWith(S(" バイト (0 ")));
    EXPECT_EQ(TestSupport::ReadBytes(SlotPath(4)), before);
}

TEST_F(ImageViewerOptions, ThePanWindowLivesOnlyAtAFactorAndKeepsItsPlace)
{
    Put("PanWindow.Left", "300");
    Put("PanWindow.Top", "200");
    Put("ShowPanWindow", "1");
    QList<int> steps;
    // Each flag starts at the opposite of what is expected, so a hook that never ran would fail
    // the checks.
    bool shownAtStart = false, enabledAtPage = true, shownAtPage = true, shownAt100 = true, enabledAt100 = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        shownAtStart = v.View()->PanWindowVisible();
        ViewerSteps::Command(v, "ID_Zoom_25");
        // 25% is step 11, the last one. The zoom button then goes round to step 4, the 800%
        // factor, and passes over steps 1 to 3, which fit the page, the width or the height.
        ViewerSteps::Command(v, "ID_Zoom_Button");
        steps << v.ZoomStep();
        ViewerSteps::Command(v, "ID_Zoom_Page");
        enabledAtPage = v.Tool(S("ID_PanWindow"))->isEnabled();
        shownAtPage = v.View()->PanWindowVisible() || v.Tool(S("ID_PanWindow"))->isChecked();
        // Back at a factor the tool can be used again, but the window does not come back by
        // itself.
        ViewerSteps::Command(v, "ID_Zoom_100");
        shownAt100 = v.View()->PanWindowVisible();
        enabledAt100 = v.Tool(S("ID_PanWindow"))->isEnabled();
        // Opened again before closing, so that ShowPanWindow is written as 1 and the stored place
        // is seen to survive the hiding.
        ViewerSteps::Command(v, "ID_PanWindow");
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("a.png"), QSize(200, 150)));
    EXPECT_TRUE(shownAtStart);
    EXPECT_EQ(steps, QList<int>{4});
    EXPECT_FALSE(enabledAtPage);
    EXPECT_FALSE(shownAtPage);
    EXPECT_FALSE(shownAt100);
    EXPECT_TRUE(enabledAt100);
    EXPECT_EQ(Key("PanWindow.Left"), S("300"));
    EXPECT_EQ(Key("PanWindow.Top"), S("200"));
    EXPECT_EQ(Key("ShowPanWindow"), S("1"));
}

// Stands for an operator with restricted rights; with it, of the five tools checked in the test,
// only printing stays enabled.
class RestrictedSession : public IImageViewSession
{
public:
    bool CheckBukkenOnlyAuthority() override { return true; }
};

TEST_F(ImageViewerOptions, OutsideProgramsTryTwoVerbsAndARestrictedOperatorGetsNone)
{
    const QString file = TestSupport::PictureFile(S("seen.png"), QSize(20, 20));
    QStringList calls;
    dImageViewEx::SetShellHook([&](const QString &verb, const QString &path) {
        // The verb comes first, so a call with an empty verb is recorded with a leading blank, as
        // in " seen.png".
        calls << verb + u' ' + QFileInfo(path).fileName();
        // The viewer takes 2 as a failure: it tries "open", then an empty verb, and only then
        // shows one message for both. The hook further down returns 0, which counts as started and
        // leaves a single call.
        return 2;
    });
    FakeProperties properties;
    ShellHandlers::SetPropertiesViewer(&properties);
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("外部ツールの起動に失敗しました。\r\nファイルが見つかりません"), Mb::OK);
        ViewerSteps::Command(v, "ID_Explorer_Source");
        ViewerSteps::Command(v, "ID_Property");
        (void)QTest::qWaitFor([&] { return v.Tool(S("ID_AsSave"))->isEnabled(); }, 5000);
        // The result of the wait is dropped; this check is what reports a tool still disabled
        // after five seconds.
        EXPECT_TRUE(v.Tool(S("ID_AsSave"))->isEnabled());
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, file);
    EXPECT_EQ(calls, (QStringList{S("open seen.png"), S(" seen.png")}));
    // The properties are shown for the source file itself, not for a temporary copy.
    EXPECT_EQ(properties.shown, QStringList{QFileInfo(file).absoluteFilePath()});

    // The edited image goes out through the temporary copy; a copy that cannot be written starts nothing.
    calls.clear();
    dImageViewEx::SetShellHook([&](const QString &verb, const QString &path) {
        // Only the suffix is recorded, which is enough to show that the PNG goes out as a JPEG
        // copy.
        calls << verb + u' ' + QFileInfo(path).suffix();
        return 0;
    });
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Explorer_Edit");
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    Reset(4);
    // Reset does not touch the temporary folder, so each opening here names its own: first one
    // that exists, then one that doesn't.
    view.TempDirectory = gAppPath + S("B_Temp");
    view.OpenDlg(kOwner, file);
    EXPECT_EQ(calls, QStringList{S("open jpg")});
    calls.clear();
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // The error comes up while the copy is being written, before a program would be started,
        // which is why calls must stay empty afterwards.
        TestSupport::Script().Expect(S("ファイルセーブ実行時にエラーが発生しました。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Explorer_Edit");
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    Reset(4);
    view.TempDirectory = gAppPath + S("no/such/folder");
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(calls.isEmpty());

    // The session is a local object and the viewer keeps a pointer to it. It is taken out again
    // before the test ends, since TearDown runs only after the locals are gone.
    RestrictedSession restricted;
    dImageViewEx::SetSession(&restricted);
    QStringList enabled;
    StoredSlot(4);
    // With both a file and a row, slot 4 opens as an ordinary stored photo and raises no question.
    AddRow(2, 1);
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        const auto enabledTools = [&v] {
            QStringList out;
            for (const char *id : {"ID_Mail", "ID_Explorer_Source", "ID_Explorer_Edit", "ID_AsSave", "ID_Print"})
                if (v.Tool(S(id))->isEnabled())
                    out << S(id);
            return out;
        };
        // The tools follow the session on the window's next poll.
        (void)QTest::qWaitFor([&] { return enabledTools() == QStringList{S("ID_Print")}; }, 5000);
        enabled = enabledTools();
        // The restriction disables the mail tool but does not hide it.
        EXPECT_TRUE(v.Tool(S("ID_Mail"))->isVisible());
    });
    Reset(4);
    view.ViewDlg(kOwner, true, false);
    dImageViewEx::SetSession(nullptr);
    dImageViewEx::SetShellHook({});
    EXPECT_EQ(enabled, QStringList{S("ID_Print")});
}
} // namespace

namespace {
// The zoom button's drop-down, the zoom submenu of the menu bar, and the view menu's grid-span field and unit list.
TEST_F(ImageViewerOptions, TheZoomDropDownAndTheViewMenusFields)
{
    QList<int> steps;
    QString typed, left;
    int unit = -1, ruler = -1;
    double spacing = 0;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Screen_Ruler");
        // No unit is stored in the file, so the list's entry 0 applies, which the view reports as
        // unit 1.
        ruler = v.View()->RulerUnit();
        ViewerSteps::Command(v, "ID_Zoom_50");
        steps << v.ZoomStep();
        auto *zoom =
            qobject_cast<QToolButton *>(v.findChild<QToolBar *>()->widgetForAction(v.Tool(S("ID_Zoom_Button"))));
        ASSERT_NE(zoom, nullptr);
        // The drop-down runs its own loop until an entry is clicked.
        QMenu *list = zoom->menu();
        // Set before the click, because the click returns only once the list is closed again. The
        // timer fires inside the list's own loop, waits until the list can be seen and picks the
        // width entry.
        QTimer::singleShot(0, list, [&] {
            if (QTest::qWaitFor([list] { return list->isVisible(); }, 2000))
                QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(v.Tool(S("ID_Zoom_Width"))).center());
            else
                ADD_FAILURE() << "the zoom list did not open";
        });
        // Four pixels from the right edge hits the arrow that opens the list; the main part of the
        // button would step the zoom instead.
        QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(zoom->width() - 4, zoom->height() / 2));
        QApplication::processEvents();
        steps << v.ZoomStep();

        // Digits and Backspace pass into the grid span, other keys and Enter are dropped; with the grid off, a
        // span below 2 stays while typing and becomes 2 on leaving.
        auto *bar = v.findChild<QMenuBar *>();
        QMenu *menu = nullptr;
        // The view menu is found by the grid-span action it contains, so the search depends
        // neither on its title nor on its place in the bar.
        for (QAction *a : bar->actions())
            if (a->menu() && a->menu()->actions().contains(v.Tool(S("ID_Screen_GridSpan"))))
                menu = a->menu();
        ASSERT_NE(menu, nullptr);
        QLineEdit *span = v.GridSpanBox();
        const auto openSpan = [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
            // A failed ASSERT leaves only this lambda, and the steps after it in the hook still
            // run.
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
            QTest::mouseClick(span, Qt::LeftButton);
        };
        const auto closeMenu = [&] {
            // Picking a unit may have closed the menu already, and Escape is sent only if it is
            // still open.
            if (menu->isVisible())
                QTest::keyClick(menu, Qt::Key_Escape);
            QApplication::processEvents();
        };
        // The span starts as 10. Backspace at the end leaves 1, then the x and Enter change
        // nothing, so 1 is what the field holds while typing.
        openSpan();
        QTest::keyClick(span, Qt::Key_End);
        QTest::keyClick(span, Qt::Key_Backspace);
        QTest::keyClicks(span, QStringLiteral("x"));
        QTest::keyClick(span, Qt::Key_Return);
        typed = span->text();
        TestSupport::choose(v.UnitList(), 2);
        unit = v.View()->RulerUnit();
        closeMenu();
        // Read after the menu has closed, when the 1 has been raised to 2.
        left = span->text();
        // With the grid shown, every change of the span is applied at once.
        ViewerSteps::Command(v, "ID_Screen_Grid");
        openSpan();
        // Ctrl+A selects the 2 left from before, so the 5 replaces it instead of making 25.
        QTest::keyClick(span, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(span, QStringLiteral("5"));
        // Read while the menu is still open, which shows that the 5 took effect without leaving
        // the field.
        spacing = v.View()->GridSpacing();
        closeMenu();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("a.png"), QSize(200, 150)));
    EXPECT_EQ(ruler, 1);
    EXPECT_EQ(steps, (QList<int>{10, 2}));
    EXPECT_EQ(typed, S("1"));
    EXPECT_EQ(left, S("2"));
    EXPECT_EQ(unit, 3);
    EXPECT_EQ(spacing, 5.0);
    EXPECT_EQ(Key("GridSpan"), S("5"));
    EXPECT_EQ(Key("DispUnit"), S("2"));
    EXPECT_EQ(Key("ShowRuler"), S("1"));
}

// Each zoom tool of the zoom menu sets its step; at a factor the pan window opens from its tool.
TEST_F(ImageViewerOptions, EachZoomToolSetsItsStepAndThePanWindowOpensFromItsTool)
{
    QList<int> steps;
    bool pan = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // The order is that of the step numbers: page, width and height are 1 to 3, and the
        // factors run down from 800% as 4 to 25% as 11.
        for (const char *id : {"ID_Zoom_Page", "ID_Zoom_Width", "ID_Zoom_Height", "ID_Zoom_800", "ID_Zoom_600",
                               "ID_Zoom_400", "ID_Zoom_200", "ID_Zoom_100", "ID_Zoom_75", "ID_Zoom_50", "ID_Zoom_25"}) {
            ViewerSteps::Command(v, id);
            steps << v.ZoomStep();
        }
        // The loop ends on 25%, a factor, where the pan tool is enabled. It is not shown by
        // default, so this command opens it.
        ViewerSteps::Command(v, "ID_PanWindow");
        pan = v.View()->PanWindowVisible();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("a.png"), QSize(200, 150)));
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(pan);
}
} // namespace
