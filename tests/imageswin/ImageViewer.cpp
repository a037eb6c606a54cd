// The image viewer: its entry points, the slot's row, saving into place, deleting and closing.
#include "ImageViewerFixture.h"
#include "ViewerSteps.h"
#include "support/OtherComputer.h"
#include "support/PromptCheck.h"

#include "data/cRowStamp.h"

#include "images/windows/cImageKitView.h"
#include "paint/JpegWriter.h"
#include "print/cPageItem.h"
#include "print/cPrintDoc.h"
#include "print/support/PrintDocs.h"
#include "print/windows/dPrintProgress.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// A cancelled file dialog, a file passed in and a second opening on the same view run in turn. The
// show hook is what reveals whether the window came up at all, and it also reads the status panel
// while the window is still alive.
TEST_F(ImageViewerTest, OpenDlgCancelledOrDroppedAndTheCodeResetAtClosing)
{
    bool shown = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &) { shown = true; });
    // The folder does not exist on purpose: after a cancel OpenDlg hands back InitDirectory
    // exactly as given, trailing slash included, so the caller keeps its starting folder.
    view.InitDirectory = S("/nowhere/given/");
    TestSupport::Script().ExpectText(S("ファイルを開く"), S("<cancel>"));
    EXPECT_EQ(view.OpenDlg(kOwner, QString()), S("/nowhere/given/"));
    EXPECT_FALSE(shown);

    const QString file = TestSupport::PictureFile(S("drop.png"), QSize(30, 20));
    QString panel;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        shown = true;
        panel = v.StatusText(1);
        // The answer is queued inside the hook because the question comes up when the window
        // closes, after the hook has returned. A picture opened from a file counts as unsaved
        // until it is stored in the slot.
        TestSupport::Script().Expect(S("画像が保存されていません。保存しますか？"), Mb::No);
    });
    view.DispCode = S("X-1");
    EXPECT_EQ(view.OpenDlg(kOwner, file), QFileInfo(file).absolutePath() + u'/');
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel, S("物件ｺｰﾄﾞ : X-1"));
    // Default members replace the current ones, so the settings file, symbol, number and slot
    // index have to be given again before the next opening. With no code set any more, panel 1
    // falls back to the kind letter and the number: symbol 0 and Number 123 give k123.
    view.SetMembers([] {
        cEstImageViewMembers m;
        return m;
    }());
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.Number = 123;
    view.SetImgIndex(4);
    EXPECT_EQ(view.OpenDlg(kOwner, file), QFileInfo(file).absolutePath() + u'/');
    EXPECT_EQ(panel, S("物件番号 : k123"));
}

// The slot's file exists but AddRow is not called, which is the state that brings up the
// registration question. No and Yes are tried in turn on the same file, the first pass having left
// it unregistered.
TEST_F(ImageViewerTest, RegistrationOfferedForASlotFileWithoutARow)
{
    StoredSlot();
    bool saveEnabled = true, moveVisible = true;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        saveEnabled = v.Tool(S("ID_Save"))->isEnabled();
        moveVisible = v.Tool(S("ID_MoveLeft"))->isVisible();
        // The file left unregistered counts as unsaved: the close asks, and No leaves it unregistered.
        TestSupport::Script().Expect(S("画像が保存されていません。保存しますか？"), Mb::No);
    });
    // This answer has to be queued before ViewDlg, since the registration question is asked before
    // the show hook runs. The hook therefore already sees the tools as the answer left them.
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::No);
    EXPECT_EQ(view.ViewDlg(kOwner, true, false), 0);
    EXPECT_TRUE(saveEnabled);
    EXPECT_FALSE(moveVisible);
    // No must leave no trace with the owner. The list is not cleared between the two passes, so
    // the comparison further down also relies on this one being empty.
    EXPECT_TRUE(owner.calls.isEmpty());

    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        saveEnabled = v.Tool(S("ID_Save"))->isEnabled();
        moveVisible = v.Tool(S("ID_MoveLeft"))->isVisible();
    });
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::Yes);
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(saveEnabled);
    // The calls are compared in order: the code update for number 123, slot 4, comes first and Add
    // follows. In the calls expected in these tests the fourth value of Code is 1 when a row is
    // written and 0 when it is deleted.
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,1,画像レコード更新)"), S("Add(123,4)")}));
    EXPECT_EQ(Rows(), 1);
}

// The same new picture is saved twice into a slot that already has a file, first with the rename
// step failing and then without. The first pass must change neither file nor row nor tell the
// owner, so the second pass can start from the same state.
TEST_F(ImageViewerTest, SavingIntoPlaceWritesTheRowAndAFailedRenameLeavesTheOldFile)
{
    const QString file = TestSupport::PictureFile(S("new.png"), QSize(50, 40), Qt::green);
    const QString old = StoredSlot();
    const QByteArray before = TestSupport::ReadBytes(old);
    // The hook is asked at each named file step, and returning true makes that step fail. Failing
    // the rename tests the moment at which the old file would be replaced.
    dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
    bool stillOpen = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("ファイルセーブ実行時にエラーが発生しました。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Save");
        // After the failed save the picture must still count as new. If it were marked as saved,
        // the close would skip its question and the user would lose the picture without a word.
        stillOpen = v.IsNewImage();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(TestSupport::ReadBytes(old), before);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(owner.calls.isEmpty());

    // The hook is set on the class, not on one window, so it stays in force until it is cleared.
    // Left in place it would make the second save fail as well.
    dImageViewEx::SetFileStepHook({});
    // No answer is queued this time: a save that succeeds leaves nothing to ask about, so the
    // window has to end without a question.
    dImageViewEx::SetShowHook([&](dImageViewEx &v) { ViewerSteps::Command(v, "ID_Save"); });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.OpenDlg(kOwner, file);
    EXPECT_NE(TestSupport::ReadBytes(old), before);
    EXPECT_EQ(QImage(old).size(), QSize(50, 40));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,1,画像保存)"), S("Add(123,4)")}));
    // An empty default is passed so that a missing key reads as an empty string and fails the
    // comparison, instead of passing for a written value.
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied2"), {}), S("1"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegSubsamp0"), {}), S("2"));
}

// Two deletes in one window: the first is confirmed but its remove step fails, the second goes
// through. The window has to stay usable after the failure for the second to be possible.
TEST_F(ImageViewerTest, ADeleteWhoseFileStaysKeepsTheRowAndTheWindow)
{
    StoredSlot();
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::Yes);
    dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("remove"); });
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // Answering Yes to the registration has already reported Code and Add. Clearing them here
        // leaves just what the deletes report, so the single Code and Delete pair at the end also
        // proves that the failed delete told the owner nothing.
        owner.calls.clear();
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        TestSupport::Script().Expect(S("画像ファイルを削除できませんでした。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Delete");
        // A valid size means the picture is still loaded. Had the window dropped it when the
        // delete was confirmed, the second delete would have nothing to work on.
        EXPECT_TRUE(v.ImageSize().isValid());
        dImageViewEx::SetFileStepHook({});
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Delete");
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(QFile::exists(SlotPath()));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,0,画像削除)"), S("Delete(123,4)")}));
}

// A file gone since the window opened it (another computer deleted it): 削除 asks nothing, says nothing, keeps the
// slot's row and the window, and tells the owner nothing.
TEST_F(ImageViewerTest, ADeleteOfAFileAlreadyGoneDoesNothing)
{
    StoredSlot();
    // Kind 2 and order 1 are the row of slot 4. With the row present the registration question
    // does not come up, so the check for no prompt texts at the end can cover the whole opening.
    AddRow(2, 1);
    bool stayed = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        // A failed ASSERT inside a hook leaves the hook and not the test. The flag starts as
        // false, so a hook that stops early is still reported by the check on it after ViewDlg.
        ASSERT_TRUE(QFile::remove(SlotPath()));
        ViewerSteps::Command(v, "ID_Delete");
        stayed = v.isVisible();
        TestSupport::closeFromTitleBar(&v);
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(u',').toStdString();
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty()) << TestSupport::Script().Texts().join(u',').toStdString();
}

// The save compares the slot's file with the one the window took: a picture another computer stored there since
// stands, and Yes to the close question from the title bar says so and keeps the window with its edit; a file
// deleted meanwhile is written again.
TEST_F(ImageViewerTest, AnotherComputersPictureStandsOverTheViewersSave)
{
    const QString question = S("画像が保存されていません。保存しますか？");
    // The expected refusal is built with the same ChangedText helper, from the thing changed, the
    // action refused and the advice, so the test follows the wording if the helper's text changes.
    const QString told = cRowStamp::ChangedText(S("この画像"), S("保存"), S("画像を開き直して"));
    enum Meanwhile { Replaced, Deleted, Filled };
    struct Case
    {
        const char *what;
        Meanwhile meanwhile;
        bool refused;
        // The size alone tells whose picture ended up in the slot: 50 x 20 is the other
        // computer's, and 30 x 40 is the viewer's own 40 x 30 picture after the quarter turn.
        QSize after;
    };
    const Case cases[] = {
        {"a stored photo replaced", Replaced, true, {50, 20}},
        {"a stored photo deleted", Deleted, false, {30, 40}},
        {"a new photo for a slot filled meanwhile", Filled, true, {50, 20}},
    };
    // The other computer is played by writing straight to the slot's path behind the window's
    // back. For the filled case this creates a file where the window found none at opening.
    const auto otherComputersPhoto = [this] {
        QImage img(50, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(SlotPath(), "JPEG"));
    };
    // The event loop runs while a question is up, as it does under a real message box.
    TestSupport::PromptCheck loop([](const QString &, const QString &) { QApplication::processEvents(); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one slot and one database, so the file, the rows and the recorded calls
        // are wiped before each. The third case depends on it: its slot must be empty when the
        // window opens.
        QFile::remove(SlotPath());
        cDatabase(MainDb::Acquire()).Execute(S("DELETE FROM 画像マスタ"));
        owner.calls.clear();
        // The prompt texts pile up over the whole test. Counting before and after gives the number
        // for this case alone, which must be 1 when the save is refused and 0 otherwise.
        const qsizetype toldBefore = TestSupport::Script().Texts().count(told);
        bool stayed = false;
        dImageViewEx::SetShowHook([&](dImageViewEx &v) {
            v.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
            ViewerSteps::Command(v, "ID_Image_Rotate");
            QTest::mouseClick(v.findChild<QPushButton *>(S("pbRotateExec0")), Qt::LeftButton);
            // Without the turn there would be no edit, and the close would have nothing to save.
            // The check stops the hook before a later failure could be mistaken for a fault in the
            // save.
            ASSERT_EQ(v.ImageSize(), QSize(30, 40));
            if (c.meanwhile == Deleted)
                ASSERT_TRUE(QFile::remove(SlotPath()));
            else
                otherComputersPhoto();
            TestSupport::Script().Expect(question, Mb::Yes);
            if (c.refused)
                TestSupport::Script().Expect(told, Mb::OK);
            TestSupport::closeFromTitleBar(&v);
            stayed = v.isVisible();
            // A refused save leaves the window up with its turned picture. It then has to be
            // closed a second time with No, so that ViewDlg can return and the next case can
            // begin.
            if (stayed) {
                EXPECT_EQ(v.ImageSize(), QSize(30, 40));
                TestSupport::Script().Expect(question, Mb::No);
                TestSupport::closeFromTitleBar(&v);
            }
        });
        view.SystemDataFile = ini;
        view.symbol = 0;
        view.Number = 123;
        view.SetImgIndex(4);
        // A new photo goes in through OpenDlg with a file from elsewhere. The other two cases need
        // a stored file and its row first, and ViewDlg to open them.
        if (c.meanwhile == Filled) {
            view.OpenDlg(kOwner, TestSupport::PictureFile(S("new.png"), QSize(40, 30)));
        } else {
            StoredSlot(4, QSize(40, 30));
            AddRow(2, 1);
            view.ViewDlg(kOwner, true, false);
        }
        EXPECT_EQ(stayed, c.refused);
        EXPECT_EQ(TestSupport::Script().Texts().count(told) - toldBefore, c.refused ? 1 : 0);
        EXPECT_EQ(QImage(SlotPath()).size(), c.after);
        // The owner must hear of a save exactly when one took place. A refused save that still
        // reported the code update would tell the owner about a picture that was not stored.
        EXPECT_EQ(owner.calls.contains(S("Code(123,4,0,1,画像保存)")), !c.refused)
            << owner.calls.join(u',').toStdString();
    }
}

// One file with an upper-case name goes through a save and then a delete. Both must act on the
// name found on disk and not on the lower-case name the slot would be given.
TEST_F(ImageViewerTest, SaveAndDeleteTakeTheFileShownWhateverItsLetterCase)
{
    // The file as copied from Windows: K123P4.JPG for k123p4.jpg.
    const QString lower = StoredSlot();
    const QString upper = QFileInfo(lower).path() + S("/K123P4.JPG");
    ASSERT_TRUE(QFile::rename(lower, upper));
    auto files = [&] { return QDir(QFileInfo(lower).path()).entryList(QDir::Files); };

    // No leaves the file without a row, which keeps the save command available. The save in the
    // hook is then what creates the one row expected below.
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::No);
    dImageViewEx::SetShowHook([&](dImageViewEx &v) { ViewerSteps::Command(v, "ID_Save"); });
    view.ViewDlg(kOwner, true, false);
    // Comparing the whole folder listing catches a save that writes k123p4.jpg beside the old
    // file, since two names would then be listed.
    EXPECT_EQ(files(), QStringList{S("K123P4.JPG")});
    EXPECT_EQ(Rows(), 1);

    owner.calls.clear();
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Delete");
    });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,0,画像削除)"), S("Delete(123,4)")}));
}

// A new image for a floor-plan slot whose files carry upper-case names (K123P1.JPG, K123P1.ZCH): the save replaces
// the image and removes the plan file, so the slot holds the one new file.
TEST_F(ImageViewerTest, ANewImageReplacesTheSlotsFilesWhateverTheCaseOfTheirNames)
{
    cImageObject &images = cImageObject::Program();
    images.SetPLANSourcePath(S("B_Plan"));
    const QString image = StoredSlot(1);
    const QString folder = QFileInfo(image).path();
    ASSERT_TRUE(QFile::rename(image, folder + S("/K123P1.JPG")));
    const QString plan = images.PlanPath(123, 1);
    QDir().mkpath(QFileInfo(plan).path());
    // The plan file is written under an upper-case name in the folder PlanPath gives, not under
    // the name PlanPath itself returns. A removal that tried just that one exact name would leave
    // this file behind on a case-sensitive file system.
    TestSupport::WriteBytes(QFileInfo(plan).path() + S("/K123P1.ZCH"), "plan");
    view.SetImgIndex(1);
    dImageViewEx::SetShowHook([&](dImageViewEx &v) { ViewerSteps::Command(v, "ID_Save"); });
    view.OpenDlg(kOwner, TestSupport::PictureFile(S("new.png"), QSize(64, 48)));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Asserted before first() is used, as that call needs a list that is not empty. The name is
    // left open, because either case would do; the 64 x 48 size shows that the one file is the new
    // picture.
    ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
    EXPECT_EQ(QImage(folder + u'/' + files.first()).size(), QSize(64, 48));
    EXPECT_TRUE(QDir(QFileInfo(plan).path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageViewerTest, DeletingAFloorPlanSlotTakesItsPlanFileToo)
{
    cImageObject &images = cImageObject::Program();
    images.SetPLANSourcePath(S("B_Plan"));
    view.SetImgIndex(1);
    const QString image = StoredSlot(1);
    const QString plan = images.PlanPath(123, 1);
    QDir().mkpath(QFileInfo(plan).path());
    TestSupport::WriteBytes(plan, "plan");
    // Kind and order are worked out from slot 1 and not written as numbers, so the row matches the
    // slot whatever mapping cImageObject uses. With the row in place no registration question
    // comes before the delete.
    AddRow(cImageObject::Photo_GroupGet(1), cImageObject::Photo_OrderNumber(1));
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Delete");
    });
    view.ViewDlg(kOwner, true, true);
    EXPECT_FALSE(QFile::exists(image));
    EXPECT_FALSE(QFile::exists(plan));
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,1,0,0,画像削除)"), S("Delete(123,1)")}));
}

// An edited stored image asks at every way of closing: Yes saves and closes, No closes and keeps the file,
// Cancel keeps the window and the edit. An unedited stored image closes without a question.
TEST_F(ImageViewerTest, ClosingAnEditedStoredImageAsksWhicheverWayItCloses)
{
    AddRow(2, 1);
    const QString path = StoredSlot(4, QSize(40, 30));
    enum Way { CloseBox, Escape, Back };
    struct Case
    {
        Way way;
        int answer;
        bool closed;
        QSize stored;
    };
    const Case cases[] = {
        {CloseBox, Mb::Yes, true, {30, 40}},     {CloseBox, Mb::No, true, {40, 30}},
        {CloseBox, Mb::Cancel, false, {40, 30}}, {Escape, Mb::Yes, true, {30, 40}},
        {Escape, Mb::No, true, {40, 30}},        {Escape, Mb::Cancel, false, {40, 30}},
        {Back, Mb::Yes, true, {30, 40}},         {Back, Mb::No, true, {40, 30}},
        {Back, Mb::Cancel, false, {40, 30}},
    };
    const QString question = S("画像が保存されていません。保存しますか？");
    // Each way goes through what a user would touch: the window's close, the Escape key, or the
    // tool bar button itself. Triggering the close command directly would not show that the button
    // is wired to it.
    auto closeBy = [](dImageViewEx &v, Way way) {
        if (way == CloseBox) {
            v.close();
        } else if (way == Escape) {
            QTest::keyClick(&v, Qt::Key_Escape);
        } else {
            // The button is found by its default action, since that ties it to the command. If
            // none carries the action, the pointer stays null and the check stops before the
            // click.
            QToolButton *back = nullptr;
            for (QToolButton *b : v.findChildren<QToolButton *>())
                if (b->defaultAction() == v.Tool(S("ID_Close")))
                    back = b;
            ASSERT_NE(back, nullptr);
            QTest::mouseClick(back, Qt::LeftButton);
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "way " << c.way << " answer " << c.answer);
        // A case answered with Yes leaves a 30 x 40 file behind. Storing 40 x 30 again gives every
        // case the same start, so one turn leads to 30 x 40 each time.
        StoredSlot(4, QSize(40, 30));
        bool closed = false, asked = false, modifiedAfter = false;
        QSize shownAfter;
        dImageViewEx::SetShowHook([&](dImageViewEx &v) {
            v.show();
            ViewerSteps::Command(v, "ID_Image_Rotate");
            QTest::mouseClick(v.findChild<QPushButton *>(S("pbRotateExec0")), Qt::LeftButton);
            ASSERT_EQ(v.ImageSize(), QSize(30, 40));
            TestSupport::Script().Expect(question, c.answer);
            // The history also holds the prompts of earlier cases, so its growth during this close
            // shows whether a question was asked now.
            const qsizetype before = TestSupport::Script().History().size();
            closeBy(v, c.way);
            asked = TestSupport::Script().History().size() > before;
            closed = !v.isVisible();
            // These are read right after the close attempt, still inside the hook. After a Cancel
            // they show that the window kept the turned picture and still knows it is unsaved.
            shownAfter = v.ImageSize();
            modifiedAfter = v.IsImageModified();
            if (!closed) // the window as the user left it, closed for the next case without saving
                TestSupport::Script().Expect(question, Mb::No);
        });
        view.SystemDataFile = ini;
        view.symbol = 0;
        view.Number = 123;
        view.SetImgIndex(4);
        view.ViewDlg(kOwner, true, false);
        EXPECT_TRUE(asked);
        EXPECT_EQ(closed, c.closed);
        if (!c.closed) {
            EXPECT_EQ(shownAfter, QSize(30, 40));
            EXPECT_TRUE(modifiedAfter);
        }
        EXPECT_EQ(QImage(path).size(), c.stored);
    }

    // Yes with a save that fails: the window stays with the edit, the file as it was.
    bool stayed = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        ViewerSteps::Command(v, "ID_Image_Rotate");
        QTest::mouseClick(v.findChild<QPushButton *>(S("pbRotateExec0")), Qt::LeftButton);
        // The failure is switched on just for this close and off again right after it. The answers
        // are queued in the order the prompts appear: Yes to the question, then OK to the error
        // that follows from it.
        dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
        TestSupport::Script().Expect(question, Mb::Yes);
        TestSupport::Script().Expect(S("ファイルセーブ実行時にエラーが発生しました。"), Mb::OK);
        v.close();
        dImageViewEx::SetFileStepHook({});
        stayed = v.isVisible() && v.ImageSize() == QSize(30, 40) && v.IsImageModified();
        TestSupport::Script().Expect(question, Mb::No);
    });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.Number = 123;
    view.SetImgIndex(4);
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(QImage(path).size(), QSize(40, 30));

    // Nothing edited: no question.
    bool closed = false;
    // No answer is queued here, as an unedited picture with its row in place must close without
    // asking.
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        v.close();
        closed = !v.isVisible();
    });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.Number = 123;
    view.SetImgIndex(4);
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(closed);
}

// 最初の状態に戻す from the edit menu: offered only once the image is edited, asked first; No keeps the edit, Yes
// brings back the image as opened with no undo left and nothing to save.
TEST_F(ImageViewerTest, BackToTheOpenedImageAsksAndDropsEveryEdit)
{
    AddRow(2, 1);
    StoredSlot(4, QSize(40, 30));
    const QString question = S("画像イメージを読み込み時の状態に戻します。");
    struct Seen
    {
        // Each flag starts with the value the checks below reject. If the hook did not run or
        // stopped halfway, the untouched flags would fail the test.
        bool offeredBefore = true, offeredAfterEdit = false, keptOnNo = false, modifiedAfter = true;
        bool undoAfter = true, panelAfter = true;
        QSize sizeAfter;
    } seen;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        QAction *refresh = v.Tool(S("ID_Image_Refresh"));
        QTest::qWait(250); // the command poll runs every 100 ms
        seen.offeredBefore = refresh->isEnabled();
        ViewerSteps::Command(v, "ID_Image_Rotate");
        QTest::mouseClick(v.findChild<QPushButton *>(S("pbRotateExec0")), Qt::LeftButton);
        // The command is enabled by the window's poll and not by the edit itself, so the test
        // waits for it, up to two seconds, instead of reading the state at once.
        seen.offeredAfterEdit = QTest::qWaitFor([&] { return refresh->isEnabled(); }, 2000);
        TestSupport::Script().Expect(question, Mb::No);
        ViewerSteps::Command(v, "ID_Image_Refresh");
        seen.keptOnNo = v.ImageSize() == QSize(30, 40) && v.IsImageModified();
        TestSupport::Script().Expect(question, Mb::Yes);
        ViewerSteps::Command(v, "ID_Image_Refresh");
        seen.sizeAfter = v.ImageSize();
        seen.modifiedAfter = v.IsImageModified();
        seen.undoAfter = v.Edits().CanUndo();
        // A tool panel index of zero or more means a panel is showing. The rotate panel opened for
        // the edit must be gone once the picture is back as it was opened.
        seen.panelAfter = v.ShownToolPanel() >= 0;
        v.close(); // nothing left to ask about
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(seen.offeredBefore);
    EXPECT_TRUE(seen.offeredAfterEdit);
    EXPECT_TRUE(seen.keptOnNo);
    EXPECT_EQ(seen.sizeAfter, QSize(40, 30));
    EXPECT_FALSE(seen.modifiedAfter);
    EXPECT_FALSE(seen.undoAfter);
    EXPECT_FALSE(seen.panelAfter);
    EXPECT_EQ(QImage(SlotPath()).size(), QSize(40, 30));
}

// Three separate checks share one view: a file that cannot be read as an image, a picture with
// uneven resolution, and the zoom button's cycle.
TEST_F(ImageViewerTest, OpeningRefusalsAndSquarePixelsAndZoomCycling)
{
    QDir().mkpath(gAppPath + S("tiff"));
    const QString pdf = gAppPath + S("tiff/a.pdf");
    TestSupport::WriteBytes(pdf, "%PDF-1.4 not an image");
    TestSupport::Script().Expect(S("ファイルオープン時にエラーが発生しました。\r\nエラーコード："), Mb::OK);
    dImageViewEx::SetShowHook([](dImageViewEx &) {});
    // An open that fails returns an empty string, unlike a cancelled dialog, which returns the
    // starting folder. Callers can tell the two apart by this.
    EXPECT_EQ(view.OpenDlg(kOwner, pdf), QString());

    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The picture has 300 dots per inch across and 150 down, so 1000 x 500 pixels cover a square
    // of about 3.33 inches each way. To show it with square pixels the viewer doubles the height,
    // giving 1000 x 1000.
    img.setDotsPerMeterX(int(300 / 0.0254));
    img.setDotsPerMeterY(int(150 / 0.0254));
    const QString wide = gAppPath + S("wide.png");
    img.save(wide);
    QList<int> steps;
    QSize size;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        size = v.ImageSize();
        for (int i = 0; i < 4; ++i) {
            // Each press moves one step up, and after step 11 the next one starts over at 1. Four
            // presses giving 9, 10, 11, 1 cover both the climb and the wrap.
            ViewerSteps::Command(v, "ID_Zoom_Button");
            steps << v.ZoomStep();
        }
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.SystemDataFile = ini;
    view.OpenDlg(kOwner, wide);
    EXPECT_EQ(size, QSize(1000, 1000));
    EXPECT_EQ(steps, (QList<int>{9, 10, 11, 1}));
}

TEST_F(ImageViewerTest, ABuildingPhotoShowsItsToolsAndItsDeleteStampsTheBuildingOnly)
{
    cDatabase db(MainDb::Acquire());
    // The update mark starts at 0, so the 1 read at the end can be put down to the delete.
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (123, 0)"));
    const QString photo = TestSupport::PictureFile(S("tou.jpg"), QSize(30, 30), Qt::red, "JPEG");
    QStringList hidden, shown;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        // The visible state of each tool is sorted into one of two lists. Seven are looked at:
        // delete has to be the one shown, and the other six, which serve slots and property
        // photos, stay hidden.
        for (const char *id : {"ID_Mail", "ID_Plan", "ID_MoveLeft", "ID_MoveRight", "ID_Image_AutoResize",
                               "ID_Image_AutoSecret", "ID_Delete"})
            (v.Tool(S(id))->isVisible() ? shown : hidden) << S(id);
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        ViewerSteps::Command(v, "ID_Delete");
    });
    view.SetBuildingOwner(true);
    EXPECT_EQ(view.ExtendViewDlg(kOwner, photo, true), 0);
    EXPECT_EQ(shown, QStringList{S("ID_Delete")});
    EXPECT_EQ(hidden.size(), 6);
    EXPECT_FALSE(QFile::exists(photo));
    // The owner is told nothing when a building photo goes. The change shows in the building's own
    // row instead, checked next.
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(db.OpenRecordset(S("SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=123")).Value(S("棟情報更新")).toInt(),
              1);
}

// Both ways of opening for editing have to stop with error 17 when no settings file is given. The
// path in the second call need not lead to a picture, as the refusal is what is expected.
TEST_F(ImageViewerTest, AnEditingViewWithoutASettingsFileIsRefused)
{
    view.SystemDataFile.clear();
    EXPECT_EQ(TestSupport::ErrorOf([&] { view.ViewDlg(kOwner, true, false); }), 17);
    EXPECT_EQ(TestSupport::ErrorOf([&] { view.ExtendViewDlg(kOwner, S("/x.jpg"), true); }), 17);
}
// Runs f on the page picker once it is up.
void WhenPickerShown(const std::function<void(QWidget *)> &f)
{
    // The picker is modal: the command that opens it does not return until it closes. The timer is
    // therefore started beforehand and does its work from the picker's own event loop. It looks
    // every 10 ms and gives up after some 500 tries, about five seconds, with a test failure if no
    // modal window is up.
    auto *timer = new QTimer;
    // The count has to outlive this function, which returns long before the timer is done, and a
    // lambda that is not mutable could not change a plain copy. A shared pointer solves both.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        QWidget *d = QApplication::activeModalWidget();
        if ((d && d->findChild<QPushButton *>(S("pbNext"))) || ++*tries > 500) {
            // Stopped before f runs, because clicks in the picker may process events and a running
            // timer could then call f a second time. The timer frees itself through deleteLater,
            // as it cannot be deleted inside its own signal.
            timer->stop();
            timer->deleteLater();
            if (d)
                f(d);
            else
                ADD_FAILURE() << "the page picker did not open";
        }
    });
    timer->start(10);
}

// The pages are 31, 32 and 33 pixels wide, so the width of the shown picture tells which page was
// opened. The tiffcp tool has to be installed; without it the test fails and is not skipped.
TEST_F(ImageViewerTest, AThreePageTiffCancelledKeepsTheImageAndItsThirdPageOpens)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(S("tiffcp")).isEmpty()) << "libtiff-tools is not installed";
    const QString tiff = TestSupport::MultiPageTiff(S("three.tif"), {QSize(31, 20), QSize(32, 20), QSize(33, 20)});
    ASSERT_FALSE(tiff.isEmpty());
    const QString first = TestSupport::PictureFile(S("first.png"), QSize(50, 40));
    QSize afterCancel, afterChoice;
    // -9 is no page index, so a value the hook did not set cannot pass for page 0 or page 2.
    int pageAfterCancel = -9, pageAfterChoice = -9;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().ExpectText(S("ファイルを開く"), tiff);
        // The timer must be armed before the open command, which blocks until the picker is
        // closed. After the cancel the 50 x 40 picture and its page 0 must still be there.
        WhenPickerShown([](QWidget *d) { TestSupport::click(d, "pbCancel"); });
        ViewerSteps::Command(v, "ID_Open");
        afterCancel = v.ImageSize();
        pageAfterCancel = v.OpenedPage();
        TestSupport::Script().ExpectText(S("ファイルを開く"), tiff);
        WhenPickerShown([](QWidget *d) {
            // The picker starts on the first page, so two presses on the next button reach index
            // 2, the third page, 33 pixels wide.
            for (int i = 0; i < 2; ++i)
                TestSupport::click(d, "pbNext");
            TestSupport::click(d, "pbOk");
        });
        ViewerSteps::Command(v, "ID_Open");
        afterChoice = v.ImageSize();
        pageAfterChoice = v.OpenedPage();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, first);
    EXPECT_EQ(afterCancel, QSize(50, 40));
    EXPECT_EQ(pageAfterCancel, 0);
    EXPECT_EQ(afterChoice, QSize(33, 20));
    EXPECT_EQ(pageAfterChoice, 2);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(ImageViewerTest, AnEightBitPngShowsItsDepthAndTwoExifJpegsTheNoteOnce)
{
    QImage grey(30, 20, QImage::Format_Grayscale8);
    grey.fill(128);
    const QString png = gAppPath + S("grey.png");
    ASSERT_TRUE(grey.save(png));
    // Two JPEGs, each with an APP1 Exif segment right after the start marker.
    QStringList exif;
    for (int i = 0; i < 2; ++i) {
        // The two pictures differ by one pixel in width, 24 and 25, so the size at the end proves
        // that the second file really was opened.
        QImage img(24 + i, 16, QImage::Format_RGB32);
        img.fill(Qt::cyan);
        const QByteArray plain = JpegWriter::Encode(img, 90, 2, false);
        // The length is given explicitly because the data contains zero bytes, at which a plain C
        // string would end. The three pieces hold 4, 6 and 8 bytes, 18 together, and the number
        // must follow any change to them.
        const QByteArray app1("\xFF\xE1\x00\x10"
                              "Exif\x00\x00"
                              "MM\x00\x2A\x00\x00\x00\x08",
                              18);
        exif << gAppPath + S("exif%1.jpg").arg(i);
        TestSupport::WriteBytes(exif.last(), plain.left(2) + app1 + plain.mid(2));
    }
    QString panel;
    int depth = 0;
    QSize second;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().ExpectText(S("ファイルを開く"), png);
        ViewerSteps::Command(v, "ID_Open");
        panel = v.StatusText(3);
        // The status panel gives the depth of the file, 8 bit, while the picture held for display
        // is expanded to at least 24. The two are checked separately so that neither is taken for
        // the other.
        depth = v.View()->Image().depth();
        TestSupport::Script().ExpectText(S("ファイルを開く"), exif[1]);
        ViewerSteps::Command(v, "ID_Open");
        second = v.ImageSize();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    // Queued outside the hook, as the first Exif file is read before the window is up. None is
    // queued for the second one, which must open without the note.
    TestSupport::Script().Expect(S("読み込まれた画像はExif(付属情報付きJpeg)です。"), Mb::OK);
    view.OpenDlg(kOwner, exif[0]);
    EXPECT_EQ(panel, S("画像ｻｲｽﾞ : 30 × 20 × 8bit"));
    EXPECT_GE(depth, 24);
    EXPECT_EQ(second, QSize(25, 16));
    EXPECT_EQ(TestSupport::Script().Texts().filter(S("Exif(付属情報付きJpeg)")).size(), 1);
}

// The print tool pressed on a stored photo: the page follows the paper and orientation chosen in the printer dialog,
// with the caption 5 mm right of the left margin and 2.5 mm above the bottom margin.
TEST_F(ImageViewerTest, PrintedPageFollowsThePaperAndOrientationChosenInThePrinterDialog)
{
    // At twice as wide as high, the picture is limited by the width on every paper tried. The
    // tightest is Legal landscape: 345.6 mm of width makes it 172.8 mm high, on a sheet 215.9 mm
    // high.
    StoredSlot(4, QSize(60, 30));
    AddRow(2, 1);
    const QString printed = gAppPath + S("printed.pdf");
    struct Case
    {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        double longSide; // mm
    };
    for (const Case c :
         {Case{QPageSize::A4, QPageLayout::Landscape, 297}, Case{QPageSize::A4, QPageLayout::Portrait, 297},
          Case{QPageSize::A3, QPageLayout::Landscape, 420}, Case{QPageSize::Letter, QPageLayout::Portrait, 279.4},
          Case{QPageSize::Legal, QPageLayout::Landscape, 355.6}}) {
        const bool wide = c.orientation == QPageLayout::Landscape;
        SCOPED_TRACE(c.longSide);
        SCOPED_TRACE(wide ? "landscape" : "portrait");
        // The hook stands in for the printer dialog. It sets what a user would choose there, sends
        // the output to a PDF file, and returns true as if the dialog had been accepted.
        mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
            p.setPageSize(QPageSize(c.paper));
            p.setPageOrientation(c.orientation);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(printed);
            return true;
        });
        double pageW = 0, pageH = 0;
        QRectF picture, caption;
        dImageViewEx::SetPrintHook([&](const cPrintDoc &doc) {
            const cPage &page = doc.Pages().value(0);
            pageW = page.width;
            pageH = page.height;
            for (const cPageItem &it : page.items)
                (it.kind == cPageItem::Text ? caption : picture) = it.rect;
        });
        dImageViewEx::SetShowHook([&](dImageViewEx &v) {
            auto *bar = v.findChild<QToolBar *>();
            ASSERT_NE(bar, nullptr);
            QTest::mouseClick(bar->widgetForAction(v.Tool(S("ID_Print"))), Qt::LeftButton);
            v.close();
        });
        view.SystemDataFile = ini;
        view.symbol = 0;
        view.ViewDlg(kOwner, false, false);
        // Both hooks hold references to variables of this pass of the loop. They are cleared
        // before those go out of scope, or a later print would write through dead references.
        dImageViewEx::SetPrintHook({});
        mPagePrint::SetDialogHook({});
        // Page units in one millimetre. The margins are 5 mm on each side, so on A4 landscape the
        // picture is 297 - 10 = 287 mm wide, about 16273 units.
        const double mm = 56.7;
        EXPECT_EQ(pageW > pageH, wide) << pageW << " x " << pageH;
        EXPECT_NEAR(std::max(pageW, pageH), c.longSide * mm, 30);
        // The picture, twice as wide as high, takes the printable area's width on every paper.
        EXPECT_NEAR(picture.width(), pageW - 10 * mm, 2);
        // Measured from the sheet's edge, the caption starts at 5 mm margin plus 5 mm, and ends 5
        // mm margin plus 2.5 mm above the bottom, hence 10 and 7.5.
        EXPECT_NEAR(caption.left(), 10 * mm, 2);
        EXPECT_NEAR(caption.bottom(), pageH - 7.5 * mm, 2) << caption.top() << " " << caption.height();
        // Printed on the paper chosen, in points.
        const QSizeF chosen = QPageSize(c.paper).size(QPageSize::Point);
        const QSizeF sheet = PrintDocs::PdfPageSize(printed);
        // QPageSize gives these papers upright, with the height as the longer side, whatever
        // orientation was chosen. So the longer and shorter sides are compared first and the
        // orientation on its own after that.
        EXPECT_NEAR(std::max(sheet.width(), sheet.height()), chosen.height(), 1);
        EXPECT_NEAR(std::min(sheet.width(), sheet.height()), chosen.width(), 1);
        EXPECT_EQ(sheet.width() > sheet.height(), wide);
        // Removed after each pass, so that a pass that prints nothing cannot be measured against
        // the sheet of the one before.
        QFile::remove(printed);
    }
}

// The printed heading: a property photo names the kind letter and the number; the edition "B", which every owner
// passes, heads only a building photo.
TEST_F(ImageViewerTest, PrintedHeadingCarriesTheEditionOnlyForBuildingPhotos)
{
    StoredSlot(4, QSize(60, 30));
    AddRow(2, 1);
    const QString printed = gAppPath + S("printed.pdf");
    mPagePrint::SetDialogHook([&](QPrinter &p, QWidget *) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    });
    // The list gathers the text items of both printings in order, the property photo first. As it
    // is compared whole, a second text on either page would also fail the test.
    QStringList headings;
    dImageViewEx::SetPrintHook([&](const cPrintDoc &doc) {
        for (const cPageItem &it : doc.Pages().value(0).items)
            if (it.kind == cPageItem::Text)
                headings << it.text;
    });
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        auto *bar = v.findChild<QToolBar *>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar->widgetForAction(v.Tool(S("ID_Print"))), Qt::LeftButton);
        v.close();
    });
    view.ViewDlg(kOwner, false, false);

    // The building photo gets number 12 in place of 123, so the two headings cannot be mixed up.
    // Bk12 is the edition B, the kind letter k and the number.
    cEstImageViewMembers m;
    m.SystemDataFile = ini;
    m.symbol = 0;
    m.Number = 12;
    m.TempDirectory = gAppPath + S("B_Temp");
    view.SetMembers(m);
    view.SetBuildingOwner(true);
    view.ExtendViewDlg(kOwner, TestSupport::PictureFile(S("tou.jpg"), QSize(30, 30), Qt::red, "JPEG"), false);
    // The building flag is taken back as soon as its printing is done, and the hooks are cleared
    // after it, because those belong to the classes and refer to local variables of this test.
    view.SetBuildingOwner(false);
    dImageViewEx::SetPrintHook({});
    mPagePrint::SetDialogHook({});
    EXPECT_EQ(headings, (QStringList{S("物件番号 : k123"), S("物件番号 : Bk12")}));
}

// A stored comment longer than the box's limit is shown whole: filling the box is no edit, so the close box asks
// nothing and the row keeps its text.
TEST_F(ImageViewerTest, StoredCommentsLongerThanTheirBoxesAreNoEdit)
{
    StoredSlot();
    AddRow(2, 1);
    const QString comment = QString(60, u'長'), shortComment = S("十一文字の簡易コメント");
    // The long texts are put straight into the table, since typing them into the boxes would be
    // cut by the limit under test.
    cDatabase(MainDb::Acquire())
        .Execute(S("UPDATE 画像マスタ SET コメント=?, 簡易コメント=? WHERE 物件番号=123"), {comment, shortComment});
    QString shown, shownShort;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        shown = v.findChild<QLineEdit *>(S("txtImageComment"))->text();
        shownShort = v.findChild<QLineEdit *>(S("txtImageSimpleComment"))->text();
        v.close();
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_EQ(shown, comment);
    EXPECT_EQ(shownShort, shortComment);
    EXPECT_TRUE(TestSupport::Script().Texts().filter(S("保存しますか")).isEmpty())
        << TestSupport::Script().Texts().join(u',').toStdString();
    // The row is read again after the window has closed. A box that cut the text and then saved it
    // would show here, even if the text on screen had looked complete.
    cRecordset rs = cDatabase(MainDb::Acquire()).OpenRecordset(S("SELECT コメント, 簡易コメント FROM 画像マスタ"));
    EXPECT_EQ(rs.Text(S("コメント")), comment);
    EXPECT_EQ(rs.Text(S("簡易コメント")), shortComment);
}

// Another computer saved the slot's comments after the window read them: a save of comments typed over them
// writes neither the picture nor the comments and says so, the typed text stays; a save of the picture alone keeps
// the other computer's comments; with nothing in between the typed comment is saved as before.
TEST_F(ImageViewerTest, AnotherComputersSaveOfTheCommentsStands)
{
    const QString path = StoredSlot();
    AddRow(2, 1);
    // A connection of its own plays the other computer, so its updates reach the table without
    // passing through the viewer.
    cDatabase other = TestSupport::OtherComputer();
    auto stored = [](const char *column) {
        return cDatabase(MainDb::Acquire())
            .Scalar(S("SELECT ") + S(column) + S(" FROM 画像マスタ WHERE 物件番号=123 AND 種類=2 AND 表示順=1"))
            .toString();
    };
    // Presses the save button as a user would. It first waits for the tool to be enabled, because
    // a click on a disabled button would do nothing and the test would go on as if it had saved.
    auto save = [](dImageViewEx &v) {
        auto *bar = v.findChild<QToolBar *>();
        ASSERT_NE(bar, nullptr);
        // The tools follow the edits on the window's poll.
        ASSERT_TRUE(QTest::qWaitFor([&] { return v.Tool(S("ID_Save"))->isEnabled(); }, 5000));
        QTest::mouseClick(bar->widgetForAction(v.Tool(S("ID_Save"))), Qt::LeftButton);
    };
    // The old text is selected first so that the typing replaces it. Real key presses are sent, so
    // the box sees the change as the user's and not as one made by the program.
    auto type = [](dImageViewEx &v, const char *name, const char *text) {
        QLineEdit *box = v.findChild<QLineEdit *>(S(name));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(text));
    };
    const QByteArray before = TestSupport::ReadBytes(path);
    QString shown;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        v.Tool(S("ID_Image_Comment"))->trigger();
        type(v, "txtImageSimpleComment", "Front");
        // The update comes after the window has read the row and before its save. It touches the
        // other comment column than the one typed in, so a change anywhere in the comments is
        // enough to refuse the save.
        other.Execute(S("UPDATE 画像マスタ SET コメント='玄関ホール' WHERE 物件番号=123"));
        TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
        save(v);
        shown = v.findChild<QLineEdit *>(S("txtImageSimpleComment"))->text();
        TestSupport::Script().Expect(S("保存しますか"), Mb::No);
        v.close();
    });
    view.ViewDlg(kOwner, true, false);
    // Asserted because first() needs a list that is not empty. The prompt was queued by a short
    // part of its text; the whole wording is compared next.
    ASSERT_FALSE(TestSupport::Script().Texts().filter(S("他のコンピュータ")).isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().filter(S("他のコンピュータ")).first(),
              cRowStamp::ChangedText(S("この画像のコメント"), S("保存"), S("画像を開き直して")));
    EXPECT_EQ(shown, S("Front"));
    EXPECT_EQ(stored("コメント"), S("玄関ホール"));
    EXPECT_EQ(stored("簡易コメント"), QString());
    EXPECT_EQ(TestSupport::ReadBytes(path), before);

    // Opened again: the picture turned and saved while another computer saved the comments keeps theirs.
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        v.Tool(S("ID_Image_Comment"))->trigger();
        EXPECT_EQ(v.findChild<QLineEdit *>(S("txtImageComment"))->text(), S("玄関ホール"));
        ViewerSteps::Command(v, "ID_Image_Rotate");
        QTest::mouseClick(v.findChild<QPushButton *>(S("pbRotateExec0")), Qt::LeftButton);
        // This time no comment has been typed in the window, so the save has just the turned
        // picture to write. It must not put back the comments it read at opening over the newer
        // one.
        other.Execute(S("UPDATE 画像マスタ SET 簡易コメント='外観' WHERE 物件番号=123"));
        save(v);
        v.close();
    });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.ViewDlg(kOwner, true, false);
    // Still the single warning from the first part: the texts add up over the test, so a second
    // one would mean that saving the picture alone had been refused too.
    EXPECT_EQ(TestSupport::Script().Texts().filter(S("他のコンピュータ")).size(), 1);
    EXPECT_EQ(stored("簡易コメント"), S("外観"));
    EXPECT_EQ(stored("コメント"), S("玄関ホール"));
    EXPECT_EQ(QImage(path).size(), QSize(30, 40));

    // Nothing in between: the typed comment is saved.
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        v.Tool(S("ID_Image_Comment"))->trigger();
        type(v, "txtImageSimpleComment", "Front");
        save(v);
        v.close();
    });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.ViewDlg(kOwner, true, false);
    // The typed text replaces the one the other computer left, as the window read that one at
    // opening and nothing changed since. The comment that was not touched stays as it was.
    EXPECT_EQ(stored("簡易コメント"), S("Front"));
    EXPECT_EQ(stored("コメント"), S("玄関ホール"));
}

// The settings are written once, when the window goes: a close cancelled at the save question writes none of them.
TEST_F(ImageViewerTest, ACancelledCloseWritesNoSettings)
{
    const QString file = TestSupport::PictureFile(S("new.png"), QSize(30, 20));
    const QString question = S("画像が保存されていません。保存しますか？");
    QString afterCancel;
    bool stayed = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        v.show();
        // Showing the ruler changes a setting that is written to the settings file, which gives
        // the test a key to look for.
        ViewerSteps::Command(v, "ID_Screen_Ruler");
        TestSupport::Script().Expect(question, Mb::Cancel);
        v.close();
        stayed = v.isVisible();
        afterCancel = Key("ShowRuler");
        TestSupport::Script().Expect(question, Mb::No);
        v.close();
    });
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(afterCancel, S("<none>"));
    EXPECT_EQ(Key("ShowRuler"), S("1"));
}
} // namespace

namespace {
// 名前を付けて保存 writes the chosen file and keeps the window open; ﾒｰﾙ送信 hands the owner the file as read.
TEST_F(ImageViewerTest, SaveAsAndMailFromTheirCommands)
{
    const QString stored = StoredSlot();
    AddRow(2, cImageObject::Photo_OrderNumber(4));
    const QString target = gAppPath + S("B_Temp/copy.jpg");
    bool open = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        ViewerSteps::Command(v, "ID_Image_Rotate");
        ViewerSteps::Click(v, "pbRotateExec0");
        TestSupport::Script().ExpectText(S("名前を付けて保存"), target);
        ViewerSteps::Command(v, "ID_AsSave");
        open = v.isVisible();
        // The mail command runs while the turned picture is still unsaved in the slot. The owner
        // must get the path of the stored file, not that of the copy just written.
        ViewerSteps::Command(v, "ID_Mail");
        // Saving under another name does not count as saving the slot's picture, so the close
        // still asks. The sizes below agree: the copy is the turned 30 x 40, the stored file still
        // 40 x 30.
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_TRUE(open);
    EXPECT_EQ(QImage(target).size(), QSize(30, 40));
    EXPECT_EQ(QImage(stored).size(), QSize(40, 30));
    EXPECT_EQ(owner.calls, QStringList{S("Mail(%1)").arg(stored)});
}
} // namespace
