/*
 * Tests the photo slots of a building window: which dragged files they take, when a picture is
 * drawn again, and how clicks and drops reach the image viewer. The fixture stores building 12,
 * writes one real JPEG for slot 6 and opens the window with a recording viewer, so a test acts on
 * a box and then reads the recorded calls. Slot 4 has no file and stands for the empty case.
 * Message boxes are answered from a script, so an expected prompt is queued before the action that
 * raises it.
 */
#include "buildings/support/TouFixture.h"
#include "buildings/windows/cTouPhotoSlots.h"
#include "buildings/windows/fTouMast.h"
#include "contracts/TouNeighbours.h"
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/MasterTables.h"
#include "support/BuildingWindows.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace TouTest;

namespace {
// Stands in for the real viewer and opens no dialog. Each call becomes one string in a shared
// list, so a test can compare contents and order at once. The application folder is cut from the
// front of slot paths, which keeps expectations independent of where the test runs.
struct FakeViewer : ITouImageViewer
{
    QStringList calls;
    QList<cEstImageViewMembers> members;
    // Returned for each open request; the next click on an empty slot is expected to start in this
    // folder.
    QString answer = S("/picked/");
    void SetMembers(const cEstImageViewMembers &m, bool allowAllFiles) override
    {
        members << m;
        calls << S("Members:%1").arg(allowAllFiles);
    }
    void ExtendViewDlg(QWidget *, const QString &path, bool edit) override
    {
        calls << S("View:") + path.mid(gAppPath.size()) + S(":%1").arg(edit);
    }
    QString ExtendOpenDlg(QWidget *, const QString &target, const QString &file) override
    {
        calls << S("Open:") + target.mid(gAppPath.size()) + S(":") + file;
        return answer;
    }
};

struct TouPhotoSlotsWindow : ::testing::Test
{
    cDatabase db = Db();
    NoCaller caller;
    FakeViewer viewer;
    fTouMast *w = nullptr;
    QString photo6 = gAppPath + S("B_Jpeg/g/6/12p6.jpg");

    void SetUp() override
    {
        PrepareKinds();
        TouNeighbours().imageViewer = &viewer;
        StoreBuilding(db, 12, 0);
        QDir().mkpath(gAppPath + S("B_Jpeg/g/6"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(photo6, "JPG");
        // A fixed modification time makes the box's Tag predictable and lets a test move the file
        // to either side of it.
        SetTime(photo6, QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0)));
        qint32 bukkenNo = 0, touNo = 12;
        gCurrentSyubetu = 0;
        w = fTouMast::SubLoad(&caller, bukkenNo, touNo, 0, S("SELECT caller"));
    }
    void TearDown() override
    {
        // Looks the window up instead of using w, which may be null or already deleted. Deleting
        // it here, before the fixture's members go, means it never outlives the viewer and
        // database it was opened with.
        if (fTouMast *open = cSingleWindow<fTouMast>::Existing()) {
            TestSupport::AllowUnexpectedPrompts();
            delete open;
        }
        // Runs pending deleteLater calls now, so that no leftover object is destroyed during the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // ReadWrite opens the file without truncating it, so the picture survives the change of time.
    // A failed assertion leaves just this helper, not the calling test.
    static void SetTime(const QString &path, const QDateTime &t)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(t, QFileDevice::FileModificationTime);
    }
    cTouPhotoSlots &Slots() { return w->PhotoSlots(); }
    QLabel *Box(int i) { return w->As<QLabel>(S("picGazou(%1)").arg(i)); }
    // A file dragged over slot i and dropped there, as the window system hands it over.
    void DropFile(int i, const QString &path)
    {
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(path)});
        // The enter event has to come first: QApplication passes a drop to the widget that
        // accepted the drag, so a refused enter leaves the drop without a receiver.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Box(i), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Box(i), &drop);
        QApplication::processEvents();
    }
    // Hides TouTest::Click inside the fixture, which is why tests that press a named control
    // qualify that call.
    void Click(int i)
    {
        QTest::mousePress(Box(i), Qt::LeftButton);
        QTest::mouseRelease(Box(i), Qt::LeftButton);
    }
};
} // namespace

TEST(TouPhotoSlotTypes, OneImageFileByItsTypeAnywhereInThePath)
{
    // Case is ignored and the extension need not come last: a.jpg.txt passes because of its inner
    // .jpg, while notes.txt is refused.
    for (const char *taken : {"/x/Front.TIFF", "/x/PHOTO.JPG", "/x/a.jpg.txt"})
        EXPECT_FALSE(cTouPhotoSlots::IsRefusedImageFile(S(taken))) << taken;
    for (const char *refused : {"/x/memo.doc", "/x/notes.txt"})
        EXPECT_TRUE(cTouPhotoSlots::IsRefusedImageFile(S(refused))) << refused;
    // A drag needs exactly one URL; plain text that looks like a file name does not count.
    QMimeData one, two, none;
    one.setUrls({QUrl::fromLocalFile(S("/x/Front.TIFF"))});
    two.setUrls({QUrl::fromLocalFile(S("/x/a.jpg")), QUrl::fromLocalFile(S("/x/b.jpg"))});
    none.setText(S("a.jpg"));
    EXPECT_TRUE(cTouPhotoSlots::DragAccepted(&one));
    EXPECT_FALSE(cTouPhotoSlots::DragAccepted(&two));
    EXPECT_FALSE(cTouPhotoSlots::DragAccepted(&none));
}

TEST_F(TouPhotoSlotsWindow, RedrawsNewerFilesOnlyAndBlanksWithoutARecord)
{
    ASSERT_TRUE(w);
    // The publication ribbons are never shown: nothing publishes a photo from this window.
    for (int i = 4; i <= 8; ++i) {
        auto *ribbon = w->As<cRibbon>(S("spHP(%1)").arg(i));
        ASSERT_TRUE(ribbon);
        EXPECT_FALSE(ribbon->isVisible()) << i;
        EXPECT_EQ(ribbon->text(), S("非公開")) << i;
    }
    EXPECT_TRUE(Slots().TimerActive());
    Slots().RefreshPhotoSlots();
    // Taken as a baseline because the number of passes during opening is not fixed; later checks
    // count from it.
    const int drawn = Slots().DrawCount(6); // the opening's passes drew it
    EXPECT_GE(drawn, 1);
    Slots().RefreshPhotoSlots();
    EXPECT_EQ(Slots().DrawCount(6), drawn);
    // A slot without a file is never drawn but stays enabled, so it can still be clicked to choose
    // a picture.
    EXPECT_EQ(Slots().DrawCount(4), 0);
    EXPECT_TRUE(Box(4)->isEnabled());
    EXPECT_TRUE(Box(6)->isEnabled());
    EXPECT_EQ(Box(6)->property("Tag").toString(), S("2026/01/01 10:00:00"));

    // Older than the Tag of 2026/01/01, so nothing is drawn; 2026/01/02 below is newer and adds
    // one. The test is for a later time, not merely a different one.
    SetTime(photo6, QDateTime(QDate(2025, 12, 1), QTime(10, 0, 0)));
    Slots().RefreshPhotoSlots();
    EXPECT_EQ(Slots().DrawCount(6), drawn);
    SetTime(photo6, QDateTime(QDate(2026, 1, 2), QTime(10, 0, 0)));
    Slots().RefreshPhotoSlots();
    EXPECT_EQ(Slots().DrawCount(6), drawn + 1);
    // The mode switch marks every box.
    TouTest::Click(w, S("chkButtonImage"));
    // The file time has not moved since the last pass, so this second extra draw comes from the
    // mode switch alone.
    Slots().RefreshPhotoSlots();
    EXPECT_EQ(Slots().DrawCount(6), drawn + 2);

    TouTest::Click(w, S("pbOperator(0)"));
    Slots().RefreshPhotoSlots();
    for (int i = 4; i <= 8; ++i) {
        EXPECT_FALSE(Box(i)->isEnabled()) << i;
        EXPECT_TRUE(Box(i)->property("Tag").toString().isEmpty()) << i;
    }
}

TEST_F(TouPhotoSlotsWindow, ClicksAndDropsReachTheViewer)
{
    ASSERT_TRUE(w);
    Slots().RefreshPhotoSlots();
    // A filled box asks before a drop overwrites it.
    TestSupport::Script().Expect(S("既に画像が存在します。上書きしてよろしいですか？"), Mb::No);
    DropFile(6, S("/x/new.jpg"));
    EXPECT_TRUE(viewer.calls.isEmpty());
    EXPECT_EQ(TestSupport::Script().History().value(0).title, S("画像読み込み"));
    EXPECT_TRUE(TestSupport::Script().History().value(0).style & Mb::DefaultButton2);
    TestSupport::Script().Expect(S("既に画像が存在します。"), Mb::Yes);
    DropFile(6, S("/x/new.jpg"));
    EXPECT_EQ(viewer.calls, (QStringList{S("Members:1"), S("Open:B_Jpeg/g/6/12p6.jpg:/x/new.jpg")}));
    // Refused by type before the viewer is reached, so the count stays at the two calls of the
    // accepted drop.
    DropFile(7, S("/x/memo.doc"));
    EXPECT_EQ(viewer.calls.size(), 2);
    EXPECT_TRUE(w->isEnabled());

    // An empty box's click chooses a file from the remembered folder; a filled one is viewed.
    viewer.calls.clear();
    Click(4);
    // The fake writes no file, so slot 4 is still empty and the second click opens the chooser
    // again, now in the remembered folder.
    Click(4);
    Click(6);
    // Only calls was cleared, so entry 0 still belongs to the accepted drop and entries 1 to 3 to
    // the three clicks.
    ASSERT_EQ(viewer.members.size(), 4);
    EXPECT_EQ(viewer.members[1].InitDirectory, gAppPath + S("B_Temp/"));
    EXPECT_EQ(viewer.members[2].InitDirectory, S("/picked/"));
    EXPECT_EQ(viewer.members[3].ImgIndex, 6);
    EXPECT_EQ(viewer.members[3].Number, 12);
    EXPECT_EQ(viewer.calls,
              (QStringList{S("Members:1"), S("Open:B_Jpeg/g/4/12p4.jpg:"), S("Members:1"),
                           S("Open:B_Jpeg/g/4/12p4.jpg:"), S("Members:1"), S("View:B_Jpeg/g/6/12p6.jpg:1")}));

    // A press that leaves the box opens nothing.
    viewer.calls.clear();
    QTest::mousePress(Box(4), Qt::LeftButton);
    QTest::mouseRelease(Box(4), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(viewer.calls.isEmpty());

    w->As<QLineEdit>(S("txtTouNo"))->clear();
    TestSupport::Script().Expect(S("棟番号が未設定です！！"), Mb::OK);
    // The number is checked before the viewer is touched, so not even SetMembers is recorded.
    Click(4);
    EXPECT_EQ(TestSupport::Script().History().constLast().title, S("画像呼出"));
    EXPECT_TRUE(viewer.calls.isEmpty());
}

// A photo box's click and a drop disable the window while the viewer works; the box's focus field has the focus again
// afterwards, so the keys that follow reach the window.
TEST_F(TouPhotoSlotsWindow, TheFocusComesBackAfterAClickOrADrop)
{
    ASSERT_TRUE(w);
    w->show();
    w->activateWindow();
    // QApplication::focusWidget() is null unless a window of the application is active, so the
    // focus checks depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Slots().RefreshPhotoSlots();
    QWidget *focus4 = w->W(S("txtDmyFocus(4)"));
    QWidget *focus6 = w->W(S("txtDmyFocus(6)"));
    ASSERT_TRUE(focus4 && focus6);
    QTest::mouseClick(Box(4), Qt::LeftButton);
    QTest::mouseClick(Box(4), Qt::LeftButton);
    ASSERT_EQ(viewer.calls.size(), 4);
    QApplication::processEvents();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), focus4);
    // A file dropped on a filled box, taken or refused over the overwrite question.
    for (const Mb::Result answer : {Mb::Yes, Mb::No}) {
        // The fake saves nothing after Yes, so the original photo remains and the question comes
        // up again for No.
        TestSupport::Script().Expect(S("既に画像が存在します。上書きしてよろしいですか？"), answer);
        DropFile(6, S("/x/new.jpg"));
        EXPECT_TRUE(w->isEnabled()) << answer;
        EXPECT_EQ(QApplication::focusWidget(), focus6) << answer;
    }
    // Two clicks gave four calls and the Yes drop two more; the No drop adds none.
    EXPECT_EQ(viewer.calls.size(), 6);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// With no building shown the slots are disabled: a click, even with a number in the box, and a drop do nothing.
TEST_F(TouPhotoSlotsWindow, ADisabledSlotTakesNoClickAndNoDrop)
{
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    TouTest::Click(w, S("pbOperator(0)"));
    for (const char *number : {"", "12"}) {
        // An empty number would normally raise a prompt and 12 has a photo on disk for slot 6, yet
        // neither has any effect while the slots are disabled.
        w->As<QLineEdit>(S("txtTouNo"))->setText(S(number));
        Slots().RefreshPhotoSlots();
        for (int i : {4, 6}) {
            ASSERT_FALSE(Box(i)->isEnabled()) << i;
            QTest::mouseClick(Box(i), Qt::LeftButton);
            DropFile(i, S("/x/new.jpg"));
        }
        EXPECT_TRUE(viewer.calls.isEmpty()) << number;
        EXPECT_TRUE(TestSupport::Script().History().isEmpty()) << number;
        EXPECT_TRUE(w->isEnabled());
    }
}
