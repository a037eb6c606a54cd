// The image viewer: moving between the stored images of a kind, the change question and the floor-plan warning.
#include "ImageViewerFixture.h"
#include "ViewerSteps.h"
#include "images/windows/cImageEditBar.h"
#include "images/windows/cImageEditTools.h"
#include "images/windows/cImageKitView.h"

#include <QTest>
#include <QToolBar>

namespace {
class ImageViewerMoves : public ImageViewerTest
{
protected:
    // Photo rows at 表示順 1, 2 and 4: slots 4, 5 and 7, each file of its own width.
    void ThreePhotos()
    {
        // For these photos the slot is the order plus 3, so order 4 gives slot 7. Order 3 is left
        // out, which puts a gap at slot 6 between the second and third photo.
        for (int order : {1, 2, 4})
            AddRow(2, order);
        StoredSlot(4, QSize(44, 30));
        StoredSlot(5, QSize(55, 30));
        StoredSlot(7, QSize(77, 30));
    }
    // Tests open the same view more than once, and moves change its slot, so the property and the
    // starting slot are set anew before an opening.
    void StartAt(qint32 slot)
    {
        view.SystemDataFile = ini;
        view.symbol = 0;
        view.Number = 123;
        view.SetImgIndex(slot);
    }
    QAction *Tool(dImageViewEx &v, const char *id) { return v.Tool(S(id)); }
    // A click on the toolbar's button of the command, as the user gives it.
    void Press(dImageViewEx &v, const char *id)
    {
        auto *bar = v.findChild<QToolBar *>();
        // A failed ASSERT here returns from Press only. The calling hook goes on, so its later
        // checks may fail as well.
        ASSERT_NE(bar, nullptr);
        QWidget *button = bar->widgetForAction(Tool(v, id));
        ASSERT_TRUE(button && button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(ImageViewerMoves, AMissingFileIsPassedOverOnceAndTheTitleNamesTheSlot)
{
    ThreePhotos();
    // The row for slot 5 stays in the table and only its file goes, so the viewer still knows of a
    // photo it can't load.
    QFile::remove(SlotPath(5));
    struct Seen
    {
        qint32 slot;
        int width;
        QString title;
        bool left, right;
    };
    QList<Seen> seen;
    auto note = [&](dImageViewEx &v) {
        seen.append({v.ImgIndex(), v.ImageSize().width(), v.windowTitle(), Tool(v, "ID_MoveLeft")->isEnabled(),
                     Tool(v, "ID_MoveRight")->isEnabled()});
    };
    // The hook runs inside ViewDlg while the window is open. Three notes are taken: at the start
    // on slot 4, after the move right and after the move left.
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        note(v);
        ViewerSteps::Command(v, "ID_MoveRight");
        note(v);
        ViewerSteps::Command(v, "ID_MoveLeft");
        note(v);
    });
    StartAt(4);
    view.ViewDlg(kOwner, true, false);
    // The entries are read by index below, so the count has to be certain first.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].title, S("画像表示　【 写真1 】"));
    EXPECT_FALSE(seen[0].left);
    EXPECT_TRUE(seen[0].right);
    // From slot 4 the move lands on 7, passing over slot 5 without its file. Slot 7 is the last
    // photo, so the right tool goes off there, just as the left one is off on slot 4.
    EXPECT_EQ(seen[1].slot, 7);
    EXPECT_EQ(seen[1].width, 77);
    EXPECT_EQ(seen[1].title, S("画像表示　【 写真4 】"));
    EXPECT_TRUE(seen[1].left);
    EXPECT_FALSE(seen[1].right);
    EXPECT_EQ(seen[2].slot, 4);
    EXPECT_EQ(seen[2].width, 44);

    // Both neighbours of slot 4 gone: the window stays on slot 4 and its image.
    QFile::remove(SlotPath(7));
    seen.clear();
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_MoveRight");
        note(v);
    });
    // With the files of slots 5 and 7 both gone, a move right finds nothing to show and must leave
    // slot, width 44 and title as they were.
    StartAt(4);
    view.ViewDlg(kOwner, true, false);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].slot, 4);
    EXPECT_EQ(seen[0].width, 44);
    EXPECT_EQ(seen[0].title, S("画像表示　【 写真1 】"));
}

// A photo copied from an earlier office under an upper-case name (K123P5.JPG) is the next image, not a missing one.
TEST_F(ImageViewerMoves, TheNextPhotosFileIsFoundWhateverTheCaseOfItsName)
{
    ThreePhotos();
    const QString lower = SlotPath(5);
    // Where file names are case-sensitive, the lower-case path no longer exists after this, so the
    // viewer can reach slot 5 only by a search that ignores case. A lookup by exact name would
    // land on slot 7 with width 77.
    ASSERT_TRUE(QFile::rename(lower, QFileInfo(lower).path() + S("/K123P5.JPG")));
    qint32 slot = 0;
    int width = 0;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_MoveRight");
        slot = v.ImgIndex();
        width = v.ImageSize().width();
    });
    StartAt(4);
    view.ViewDlg(kOwner, true, false);
    EXPECT_EQ(slot, 5);
    EXPECT_EQ(width, 55);
}

TEST_F(ImageViewerMoves, TheChangeQuestionCancelsDropsOrSavesAndAFailedSaveKeepsTheEdits)
{
    ThreePhotos();
    // 120x90 matches none of the stored sizes (44, 55 and 77 wide), so a size alone tells whether
    // the edit or a stored picture is in view.
    QImage edited(120, 90, QImage::Format_RGB32);
    edited.fill(Qt::yellow);
    struct After
    {
        qint32 slot;
        QSize size;
        bool modified, left, right;
    };
    QList<After> after;
    auto note = [&](dImageViewEx &v) {
        after.append({v.ImgIndex(), v.ImageSize(), v.IsImageModified(), Tool(v, "ID_MoveLeft")->isEnabled(),
                      Tool(v, "ID_MoveRight")->isEnabled()});
    };
    const QString question = S("画像の変更が保存されていません。");
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.SetEditedImage(edited);
        // The answer is queued before the click, because the question comes up while Press is
        // still running.
        TestSupport::Script().Expect(question, Mb::Cancel);
        Press(v, "ID_MoveRight");
        note(v);
        // A save that fails after Yes: no move, the edits stay, the tools come back.
        dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
        // True from the step hook fails the save at its rename step. Two boxes then follow in this
        // order: the change question, answered Yes, and the save error.
        TestSupport::Script().Expect(question, Mb::Yes);
        TestSupport::Script().Expect(S("ファイルセーブ実行時にエラーが発生しました。"), Mb::OK);
        Press(v, "ID_MoveRight");
        note(v);
        dImageViewEx::SetFileStepHook({});
        TestSupport::Script().Expect(question, Mb::No);
        Press(v, "ID_MoveRight");
        note(v);
    });
    StartAt(5);
    view.ViewDlg(kOwner, true, false);
    ASSERT_EQ(after.size(), 3);
    // Entry 0 is the Cancel and entry 1 the failed save; both must leave slot 5, the edited
    // picture, the modified mark and both move tools as they were.
    for (int i : {0, 1}) {
        EXPECT_EQ(after[i].slot, 5) << i;
        EXPECT_EQ(after[i].size, edited.size()) << i;
        EXPECT_TRUE(after[i].modified) << i;
        EXPECT_TRUE(after[i].left && after[i].right) << i;
    }
    // The stored file still has its old width of 55, so the save that broke off did not replace
    // it. The same check after No, further down, shows that dropped edits never reach the disk.
    EXPECT_EQ(QImage(SlotPath(5)).width(), 55);
    EXPECT_EQ(after[2].slot, 7);
    EXPECT_EQ(after[2].size, QSize(77, 30));
    EXPECT_FALSE(after[2].modified);
    EXPECT_EQ(QImage(SlotPath(5)).width(), 55);

    // Yes saves with the window open, then moves.
    after.clear();
    // Calls recorded in the first opening are cleared, so the comparison below sees only what this
    // save reports.
    owner.calls.clear();
    bool open = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.SetEditedImage(edited);
        TestSupport::Script().Expect(question, Mb::Yes);
        Press(v, "ID_MoveLeft");
        open = v.isEnabled() && v.ImgIndex() == 4;
        note(v);
    });
    StartAt(5);
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(open);
    EXPECT_EQ(QImage(SlotPath(5)).size(), edited.size());
    EXPECT_EQ(after.value(0).size, QSize(44, 30));
    // The calls name slot 5, which was saved, and not slot 4, to which the viewer then moved. Code
    // has to come before Add.
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,5,0,1,画像保存)"), S("Add(123,5)")}));
}

// キャンセル to the change question leaves the edit bar open with its drawing; いいえ closes it and moves on.
TEST_F(ImageViewerMoves, CancelToTheQuestionLeavesTheEditBarOpen)
{
    ThreePhotos();
    const QString question = S("画像の変更が保存されていません。");
    bool checked = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Edit");
        ASSERT_EQ(v.ToolState(), 1);
        cImageEditBar *bar = v.EditTools().bar;
        // Drawing a text makes the picture count as modified while the edit bar is still open, and
        // that is what brings up the question on the move.
        bar->DrawText({5, 10}, S("売約"));
        TestSupport::Script().Expect(question, Mb::Cancel);
        Press(v, "ID_MoveRight");
        EXPECT_EQ(v.ImgIndex(), 5);
        EXPECT_EQ(v.ToolState(), 1);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(bar->IsOpen() && bar->Drawn());
        EXPECT_TRUE(v.IsImageModified());
        EXPECT_EQ(v.View()->Image().size(), QSize(55, 30));

        TestSupport::Script().Expect(question, Mb::No);
        Press(v, "ID_MoveRight");
        EXPECT_EQ(v.ImgIndex(), 7);
        EXPECT_EQ(v.ToolState(), 0);
        EXPECT_FALSE(bar->isVisible());
        EXPECT_FALSE(v.IsImageModified());
        // Set as the last step: an ASSERT that fails above leaves the lambda early, and so does a
        // hook that never runs leave this false.
        checked = true;
    });
    StartAt(5);
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(checked);
    // An empty rest proves that both scripted questions were really asked.
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(QImage(SlotPath(5)).width(), 55);
}

TEST_F(ImageViewerMoves, ThePlanWarningIsAskedOncePerStoredLinkedImage)
{
    // Plan orders 1, 2 and 3 belong to slots 1, 2 and 11, so the third plan does not follow on
    // from the second in slot number.
    for (int order : {1, 2, 3})
        AddRow(1, order);
    for (qint32 slot : {1, 2, 11})
        StoredSlot(slot);
    owner.linked = true;
    const QString warning = S("この画像は間取ソフトと連動している画像です。");
    QStringList asked;
    auto tool = [&](dImageViewEx &v, const char *id) {
        // Only boxes added to the history by this one command are looked at, so asked names a tool
        // just when its own start raised the warning.
        const qsizetype before = TestSupport::Script().History().size();
        ViewerSteps::Command(v, id);
        for (qsizetype i = before; i < TestSupport::Script().History().size(); ++i)
            if (TestSupport::Script().History()[i].text.startsWith(warning))
                asked << S(id);
    };
    int style = 0;
    bool planEnabled = false;
    // The tool's panel and state after each answer: a Yes starts the tool, a No leaves none running.
    QList<std::pair<int, int>> started;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        planEnabled = Tool(v, "ID_Plan")->isEnabled();
        TestSupport::Script().Expect(warning, Mb::Yes);
        tool(v, "ID_Image_Resize");
        // Read straight after the resize, while the warning is still the last entry of the
        // history.
        style = TestSupport::Script().History().last().style;
        started << std::pair{v.ShownToolPanel(), v.ToolState()};
        tool(v, "ID_Image_Trim");
        started << std::pair{v.ShownToolPanel(), v.ToolState()};
        // Going to slot 11 and back to slot 2 loads the stored image again. The warning, silent
        // for the trim after the first Yes, is then due once more, and the rotate tool asks it.
        tool(v, "ID_MoveRight");
        tool(v, "ID_MoveLeft");
        TestSupport::Script().Expect(warning, Mb::No);
        tool(v, "ID_Image_Rotate");
        started << std::pair{v.ShownToolPanel(), v.ToolState()};
        // 間取編集 closes the window with the floor-plan request.
        ViewerSteps::Command(v, "ID_Plan");
    });
    StartAt(2);
    EXPECT_EQ(view.ViewDlg(kOwner, true, true), -1);
    EXPECT_TRUE(planEnabled);
    EXPECT_EQ(asked, (QStringList{S("ID_Image_Resize"), S("ID_Image_Rotate")}));
    ASSERT_EQ(started.size(), 3);
    // Resize is panel 1 with state 2 and trim is panel 2 with state 3. By that pattern rotate
    // would be panel 3 with state 4, which the refused start must not show.
    EXPECT_EQ(started[0], (std::pair{1, 2}));
    EXPECT_EQ(started[1], (std::pair{2, 3}));
    EXPECT_NE(started[2].first, 3);
    EXPECT_NE(started[2].second, 4);
    // The mask ignores other style bits, such as an icon. What counts is a Yes/No box whose second
    // button, No, is the default.
    EXPECT_EQ(style & (Mb::DefaultButton2 | Mb::YesNo), Mb::DefaultButton2 | Mb::YesNo);

    // A newly opened file for the same slot is not the stored image: no warning.
    asked.clear();
    const QString file = TestSupport::PictureFile(S("plan.png"), QSize(30, 20));
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        tool(v, "ID_Image_Resize");
        // The owner still reports a plan for every slot, so it is the freshly opened file that
        // makes the viewer treat the picture as not linked.
        EXPECT_FALSE(v.IsPlanLinked());
        // Queued last because the question about the unsaved picture comes when the window closes,
        // after the hook has returned.
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    StartAt(2);
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ImageViewerMoves, SingleRowKindsHaveNoMovesAndTheCaptionFollowsTheKind)
{
    // The file is stored without a row, so opening it raises the question about an unassigned file
    // that is scripted below.
    StoredSlot(9);
    bool leftVisible = true;
    QString title;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        leftVisible = Tool(v, "ID_MoveLeft")->isVisible();
        title = v.windowTitle();
    });
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::Yes);
    StartAt(9);
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(leftVisible);
    EXPECT_EQ(title, S("画像表示"));
    // Slots 11 and 13 lie outside the first runs: 11 is the third plan and 13 the sixth photo. The
    // caption is asked for with no window open, so it must follow from the slot alone.
    const std::pair<qint32, const char *> captions[] = {{11, "画像表示　【 間取3 】"}, {13, "画像表示　【 写真6 】"}};
    for (const auto &[slot, caption] : captions) {
        view.SetImgIndex(slot);
        EXPECT_EQ(view.GetWindowTitle(), S(caption));
    }
}
} // namespace
