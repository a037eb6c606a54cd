// The thumbnail list on a list widget: keys, pages, pictures drawn from their decodes, late failures and the
// delete of images with their files, records and owner notices.
#include "images/windows/cThumsPicture.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "images/thumbs/mThumbFiles.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class RecordingOwner : public IThumsOwner
{
public:
    void ThumsDragDrop_DataSet() override { calls << S("ThumsDragDrop_DataSet"); }
    bool ChangeingPhotoChecked() override
    {
        calls << S("ChangeingPhotoChecked");
        return goOn;
    }
    bool goOn = true;
    void EstForm_BukkenKoshi(qint32 slot, bool fromList) override
    {
        calls << QStringLiteral("EstForm_BukkenKoshi(%1,%2)").arg(slot).arg(fromList);
    }
    void UpdateDragAndDropScroll_Add(qint16 mode, bool whole, const QString &slotList) override
    {
        calls << QStringLiteral("UpdateDragAndDropScroll_Add(%1,%2,%3)").arg(mode).arg(whole).arg(slotList);
    }
    QStringList calls;
};

class ThumsPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cImageObject &images = cImageObject::Program();
        images.SetAPLSourcePath(gAppPath);
        images.SetHTMLSourcePath(S("B_Html"));
        images.SetJPEGSourcePath(S("B_Jpeg"));
        thumbs.SourceListView(&list);
        thumbs.ThumbAreaX = 150;
        thumbs.ThumbAreaY = 120;
        thumbs.Thums_Mode = 2;
        thumbs.Thums_BukkenNo = 7;
        thumbs.Thums_Esthwnd = 4242;
        thumbs.DataClear();
        ThumsOwners::Register(4242, &owner);
    }
    void TearDown() override
    {
        ThumsOwners::Unregister(4242);
        cThumsPicture::DeleteFileHook() = {};
    }
    void WaitForDecodes()
    {
        if (thumbs.PendingDecodes() > 0) {
            QSignalSpy idle(&thumbs, &cThumsPicture::DecodesIdle);
            ASSERT_TRUE(idle.wait(10000));
        }
    }
    // Photos of property 7 in slots 4 to 8 with their image records.
    QStringList Photos(int n)
    {
        cDatabase db(MainDb::Acquire());
        QStringList paths;
        for (int i = 0; i < n; ++i) {
            paths << TestSupport::PictureFile(QStringLiteral("p%1.png").arg(i), QSize(300, 100));
            db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 2, ?, 1, 0)"),
                       {i + 1});
            EXPECT_TRUE(thumbs.Append(paths.last(), 7, 4 + i, QStringLiteral("写真%1").arg(i + 1), false));
        }
        return paths;
    }
    static qint64 Rows()
    {
        return cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=7")).toLongLong();
    }

    QListWidget list;
    cThumsPicture thumbs;
    RecordingOwner owner;
};
} // namespace

TEST_F(ThumsPictureTest, KeysPicturesAndTheDeleteOfOneThumbnail)
{
    const QStringList paths = Photos(5);
    ASSERT_EQ(thumbs.Count(), 5);
    WaitForDecodes();
    // Drawn: 300 x 100 fitted to 150 x 50 at (0, 35), under it the caption band.
    const QImage drawn = thumbs.Picture(S("5"));
    ASSERT_GT(drawn.height(), 120);
    EXPECT_EQ(drawn.pixelColor(75, 60), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(75, 20), mThumbFiles::ThumbGrey());

    thumbs.SetSelected(S("5"));
    QSignalSpy count(&thumbs, &cThumsPicture::ThumbChangeCount);
    TestSupport::Script().Expect(S("選択されているファイルを削除します"), Mb::Yes);
    EXPECT_TRUE(thumbs.Delete(false));
    EXPECT_FALSE(QFile::exists(paths[4]));
    EXPECT_EQ(Rows(), 4);
    EXPECT_EQ(owner.calls, (QStringList{S("EstForm_BukkenKoshi(8,1)"), S("UpdateDragAndDropScroll_Add(2,0,8)")}));
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count[0][0].toInt(), 4);
    // The next key is 5 again, its Index 6; the new last one is selected.
    EXPECT_EQ(thumbs.selected(), S("4"));
    const QString extra = TestSupport::PictureFile(S("extra.png"), QSize(40, 40));
    ASSERT_TRUE(thumbs.Append(extra, 7, 9, S("写真6"), false));
    EXPECT_EQ(thumbs.ThumbList()->GroupItems()->Item(S("5"))->Index(), 6);

    // No is the default answer: nothing changes.
    thumbs.SetSelected(S("1"));
    TestSupport::Script().Expect(S("選択されているファイルを削除します"), Mb::No);
    EXPECT_FALSE(thumbs.Delete(false));
    EXPECT_EQ(thumbs.Count(), 5);
    EXPECT_TRUE(thumbs.SelectedThumbs() == QStringList{S("1")});
    thumbs.AllSelect();
    EXPECT_EQ(thumbs.IsMultiSelectCount(), 5);
    thumbs.AllSelect();
    EXPECT_EQ(thumbs.IsMultiSelectCount(), 1);
}

TEST_F(ThumsPictureTest, AMultiPageFileAsksItsPage)
{
    const QString tiff = TestSupport::MultiPageTiff(S("three.tif"), {{40, 30}, {50, 30}, {60, 30}});
    ASSERT_FALSE(tiff.isEmpty());
    int asked = 0;
    thumbs.PagePicker = [&](const QString &) { return ++asked == 1 ? -1 : 2; };
    // Cancelled: nothing added, nothing said.
    EXPECT_FALSE(thumbs.Append(tiff, 7, 4, S("写真1"), false));
    EXPECT_EQ(thumbs.Count(), 0);
    EXPECT_TRUE(thumbs.Append(tiff, 7, 4, S("写真1"), false));
    WaitForDecodes();
    // Page 2 is 60 wide: drawn at its own size from x 45.
    const QImage drawn = thumbs.Picture(S("1"));
    EXPECT_EQ(drawn.pixelColor(45, 60), QColor(Qt::green));
    EXPECT_EQ(drawn.pixelColor(44, 60), mThumbFiles::ThumbGrey());
    EXPECT_EQ(asked, 2);
    // A rebuild draws page 0 (40 wide) without asking.
    thumbs.Refresh(false);
    WaitForDecodes();
    EXPECT_EQ(thumbs.Picture(S("1")).pixelColor(54, 60), mThumbFiles::ThumbGrey());
    EXPECT_EQ(thumbs.Picture(S("1")).pixelColor(55, 60), QColor(Qt::green));
    EXPECT_EQ(asked, 2);
}

TEST_F(ThumsPictureTest, PendingDecodesAndLateFailures)
{
    Photos(2);
    // Reloaded and deleted while their decodes are pending: no stale picture, no message.
    thumbs.Refresh(false);
    thumbs.SetSelected(S("2"));
    TestSupport::Script().Expect(S("選択されているファイルを削除します"), Mb::Yes);
    ASSERT_TRUE(thumbs.Delete(false));
    WaitForDecodes();
    EXPECT_EQ(thumbs.Count(), 1);
    EXPECT_TRUE(thumbs.Picture(S("2")).isNull());
    EXPECT_EQ(thumbs.Picture(S("1")).pixelColor(75, 60), QColor(Qt::red));

    // A file whose header reads and whose pixels do not: told, hidden, and the count goes down.
    QSignalSpy count(&thumbs, &cThumsPicture::ThumbChangeCount);
    ASSERT_TRUE(thumbs.Append(TestSupport::BrokenPng(), 7, 5, S("写真2"), false));
    EXPECT_EQ(thumbs.Count(), 2);
    TestSupport::Script().Expect(S("画像の読み取りに失敗しました"), Mb::OK);
    ASSERT_TRUE(count.wait(10000));
    EXPECT_EQ(count.last()[0].toInt(), 1);
    EXPECT_EQ(thumbs.Count(), 1);
    EXPECT_EQ(thumbs.ThumbList()->GroupItems()->Item(S("2"))->Action() & 4, 4);

    // Sizes refused before anything is added.
    TestSupport::Script().Expect(S("4096ピクセルを超える"), Mb::OK);
    EXPECT_FALSE(thumbs.Append(TestSupport::PictureFile(S("wide.png"), QSize(4097, 2)), 7, 6, S("写真3"), false));
    EXPECT_EQ(thumbs.Count(), 1);
    TestSupport::Script().Expect(S("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。"), Mb::OK);
    EXPECT_FALSE(
        thumbs.Append(TestSupport::StatedSizeFile(S("thin.bmp"), "BMP", QSize(0, 2)), 7, 6, S("写真3"), false));
    EXPECT_EQ(thumbs.Count(), 1);
}

TEST_F(ThumsPictureTest, ADeleteFailingAtItsSecondFileKeepsItAndReportsTheFirst)
{
    const QStringList paths = Photos(3);
    WaitForDecodes();
    thumbs.AllSelect();
    cThumsPicture::DeleteFileHook() = [](int file) {
        if (file == 2)
            Err::Raise(70, S("書き込みできません。"), S("test"));
    };
    TestSupport::Script().Expect(S("Error : 70"), Mb::OK);
    EXPECT_FALSE(thumbs.Delete(true));
    EXPECT_FALSE(QFile::exists(paths[0]));
    EXPECT_TRUE(QFile::exists(paths[1]));
    EXPECT_TRUE(QFile::exists(paths[2]));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(owner.calls, (QStringList{S("EstForm_BukkenKoshi(4,1)"), S("UpdateDragAndDropScroll_Add(2,0,4)")}));
    EXPECT_EQ(thumbs.Count(), 2);
}

TEST_F(ThumsPictureTest, DroppedFilesGoToTheNextFreeSlotsAndTheOwnerIsTold)
{
    cDatabase db(MainDb::Acquire());
    const QString png = TestSupport::PictureFile(S("drop.png"), QSize(320, 240));
    // A photo into the first free order: slot 4, its record written.
    thumbs.DropFiles({png});
    EXPECT_EQ(owner.calls, (QStringList{S("ThumsDragDrop_DataSet"), S("ChangeingPhotoChecked"),
                                        S("EstForm_BukkenKoshi(4,0)"), S("UpdateDragAndDropScroll_Add(2,0,4)")}));
    EXPECT_EQ(Rows(), 1);

    // The owner keeps its unsaved edits: nothing is taken.
    owner.calls.clear();
    owner.goOn = false;
    thumbs.DropFiles({png});
    EXPECT_EQ(owner.calls, (QStringList{S("ThumsDragDrop_DataSet"), S("ChangeingPhotoChecked")}));
    EXPECT_EQ(Rows(), 1);
    // Read-only: nothing at all.
    owner.calls.clear();
    thumbs.ThumsMast_EstOpenMode = 2;
    thumbs.DropFiles({png});
    EXPECT_TRUE(owner.calls.isEmpty());

    // Four floor plans stored: nothing saved, the owner told of no slot.
    thumbs.ThumsMast_EstOpenMode = 0;
    owner.goOn = true;
    thumbs.Thums_Mode = 1;
    for (int order = 1; order <= 4; ++order)
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 1, ?, 1, 0)"),
                   {order});
    TestSupport::Script().Expect(S("画像の登録数が限界に達しているか"), Mb::OK);
    thumbs.DropFiles({png});
    EXPECT_EQ(owner.calls, (QStringList{S("ThumsDragDrop_DataSet"), S("ChangeingPhotoChecked"),
                                        S("EstForm_BukkenKoshi(0,0)"), S("UpdateDragAndDropScroll_Add(1,0,)")}));
    EXPECT_EQ(Rows(), 5);
}

// Files copied from an earlier office keep upper-case names: a picture dropped into a slot replaces the file
// lying there under such a name, and a floor plan's delete takes its plan file of such a name with it.
TEST_F(ThumsPictureTest, TheSlotsFilesGoWhateverTheCaseOfTheirNames)
{
    cImageObject &images = cImageObject::Program();
    images.SetPLANSourcePath(S("B_plan"));
    const auto upperName = [](const QString &path) {
        return QFileInfo(path).path() + u'/' + QFileInfo(path).fileName().toUpper();
    };
    const QString slot4 = images.ImagePath(7, 4, 0, false, 0);
    QDir().mkpath(QFileInfo(slot4).path());
    ASSERT_FALSE(TestSupport::PictureFile(S("old.png"), QSize(10, 10)).isEmpty());
    ASSERT_TRUE(QFile::copy(gAppPath + S("old.png"), upperName(slot4)));
    thumbs.DropFiles({TestSupport::PictureFile(S("drop.png"), QSize(320, 240))});
    EXPECT_EQ(QDir(QFileInfo(slot4).path()).entryList(QDir::Files), QStringList{QFileInfo(slot4).fileName()});
    EXPECT_EQ(QImage(slot4).size(), QSize(320, 240));

    thumbs.Thums_Mode = 1;
    thumbs.DataClear();
    cDatabase(MainDb::Acquire())
        .Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (7, 1, 1, 1, 0)"));
    const QString plan = upperName(images.PlanPath(7, 1));
    QDir().mkpath(QFileInfo(plan).path());
    TestSupport::WriteBytes(plan, "plan");
    ASSERT_TRUE(thumbs.Append(TestSupport::PictureFile(S("plan.png"), QSize(40, 30)), 7, 1, S("間取1"), false));
    thumbs.SetSelected(S("1"));
    TestSupport::Script().Expect(S("選択されているファイルを削除します"), Mb::Yes);
    EXPECT_TRUE(thumbs.Delete(false));
    EXPECT_FALSE(QFile::exists(plan));
}

// A TIFF of several pages dropped on the list asks which page to take, over the owner window the drop keeps
// disabled: the page chosen is stored in the slot; Cancel stores nothing and says nothing.
TEST_F(ThumsPictureTest, AMultiPageTiffDroppedAsksForItsPage)
{
    const QString tiff = TestSupport::MultiPageTiff(S("three.tif"), {QSize(60, 40), QSize(80, 50), QSize(100, 70)});
    ASSERT_FALSE(tiff.isEmpty());
    QWidget window;
    thumbs.SourceOwnerForm(&window);
    window.show();
    list.show();
    const auto drop = [&] {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(tiff)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &dropped);
    };
    const auto stored = [](qint32 slot) { return QImage(cImageObject::Program().ImagePath(7, slot, 0, false, 0)); };
    TestSupport::whenShown(S("dMultiPageSel"), [](QWidget *w) {
        EXPECT_TRUE(w->isEnabled());
        TestSupport::click(w, "pbNext");
        TestSupport::click(w, "pbNext");
        TestSupport::clickToClose(w, "pbOk");
    });
    drop();
    EXPECT_EQ(stored(4).size(), QSize(100, 70));
    EXPECT_EQ(Rows(), 1);

    TestSupport::whenShown(S("dMultiPageSel"), [](QWidget *w) { TestSupport::clickToClose(w, "pbCancel"); });
    drop();
    EXPECT_TRUE(stored(5).isNull());
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(TestSupport::Script().Texts().isEmpty()) << TestSupport::Script().Texts().join(u',').toStdString();
}

// Files dropped on the list as the desktop drops them are taken; on a disabled list (as while a drop is taken in)
// nothing is. Space opens the thumbnail last clicked with the left button; a right press on the disabled list
// changes nothing of that, though the list's filter sees it.
TEST_F(ThumsPictureTest, ADisabledListTakesNoDropOrPress)
{
    Photos(1);
    WaitForDecodes();
    ASSERT_EQ(list.count(), 1);
    const QString png = TestSupport::PictureFile(S("drop.png"), QSize(320, 240));
    const auto drop = [&] {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(png)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &dropped);
    };
    list.setEnabled(false);
    drop();
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(Rows(), 1);
    list.setEnabled(true);
    drop();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(owner.calls.value(0), S("ThumsDragDrop_DataSet"));

    QSignalSpy opened(&thumbs, &cThumsPicture::DblClick);
    list.show();
    const QPoint at = list.visualItemRect(list.item(0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    list.setEnabled(false);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    list.setEnabled(true);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(ThumsPictureTest, PublicationDefaultsOfADroppedImage)
{
    thumbs.Thums_HpOpenSet = {false, false, false, true, false};
    thumbs.Thums_PhotoOpenSet = {0, 0, 0, -1, 0};
    thumbs.Thums_MadoriHpOpenSet = {false, false};
    thumbs.Thums_MadoriKaiinSet = {-1, 0};
    // Order 4 (slot 7) takes element 3; order 6 (slot 13) lies beyond the arrays: the property's defaults.
    EXPECT_TRUE(thumbs.LookupHpOpen(7));
    EXPECT_EQ(thumbs.LookupImageOpen(7), -1);
    thumbs.Thums_HpKokai = 1;
    thumbs.Thums_Kokai = 2;
    EXPECT_TRUE(thumbs.LookupHpOpen(13));
    EXPECT_EQ(thumbs.LookupImageOpen(13), -1);
    thumbs.Thums_HpKokai = 0;
    thumbs.Thums_Kokai = 1;
    EXPECT_FALSE(thumbs.LookupHpOpen(13));
    EXPECT_EQ(thumbs.LookupImageOpen(13), 0);
    // The floor-plan list reads its own arrays: 間取1 (slot 1) element 0, 間取3 (slot 11) beyond them.
    thumbs.Thums_Mode = 1;
    EXPECT_FALSE(thumbs.LookupHpOpen(1));
    EXPECT_EQ(thumbs.LookupImageOpen(1), -1);
    EXPECT_FALSE(thumbs.LookupHpOpen(11));
    EXPECT_EQ(thumbs.LookupImageOpen(11), 0);
}

// A thumbnail clicked and the Delete key pressed: after the first of three the new first is selected, after the last
// the new last, and deleting the only one left selects nothing.
TEST_F(ThumsPictureTest, TheDeleteKeySelectsTheThumbnailThatTakesThePlace)
{
    Photos(3);
    WaitForDecodes();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto deleteByKey = [&](int row) {
        QListWidgetItem *item = list.item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        ASSERT_TRUE(item->isSelected());
        TestSupport::Script().Expect(S("選択されているファイルを削除します"), Mb::Yes);
        QTest::keyClick(&list, Qt::Key_Delete);
        WaitForDecodes();
    };
    deleteByKey(0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(thumbs.SelectedThumbs(), QStringList{S("2")});
    EXPECT_EQ(thumbs.ThumbList()->GroupItems()->Item(S("2"))->Using(), 5);
    deleteByKey(1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(thumbs.SelectedThumbs(), QStringList{S("2")});
    deleteByKey(0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(Rows(), 0);
}
