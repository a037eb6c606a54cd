// The image viewer: its entry points, the slot's row, saving into place, deleting and closing.
#include "images/windows/PictMastNeighbours.h"
#include "images/windows/dImageViewEx.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include "core/IniFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class Owner : public IImageViewOwner
{
public:
    void UpdateGazouCode(qint32 n, qint32 slot, qint32 cls, const QString &bit, const QString &action) override
    {
        calls << QStringLiteral("Code(%1,%2,%3,%4,%5)").arg(n).arg(slot).arg(cls).arg(bit, action);
    }
    void UpdateGazouScroll_Add(qint32 n, qint32 slot) override
    {
        calls << QStringLiteral("Add(%1,%2)").arg(n).arg(slot);
    }
    void UpdateGazouScroll_Delete(qint32 n, qint32 slot) override
    {
        calls << QStringLiteral("Delete(%1,%2)").arg(n).arg(slot);
    }
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return false; }
    void MailMessage(const QString &) override {}
    QStringList calls;
};
constexpr qint32 kOwner = 4242;

class ImageViewerTest : public ::testing::Test
{
protected:
    dImageViewEx view;
    Owner owner;
    QString ini;
    void SetUp() override
    {
        cImageObject &images = cImageObject::Program();
        images.SetAPLSourcePath(gAppPath);
        images.SetHTMLSourcePath(S("B_Html"));
        images.SetJPEGSourcePath(S("B_Jpeg"));
        images.SetMEMBERSourcePath(S("B_Member"));
        images.SetTEMPSourcePath(S("B_Temp"));
        images.SetSymbolIndex(0);
        QDir().mkpath(gAppPath + S("B_Temp"));
        ini = gAppPath + S("B_SysDat1.ini");
        ImageViewOwners::Register(kOwner, &owner);
        cEstImageViewMembers m;
        m.SystemDataFile = ini;
        m.symbol = 0;
        m.Number = 123;
        m.ImgIndex = 4;
        m.TempDirectory = gAppPath + S("B_Temp");
        view.SetMembers(m);
    }
    void TearDown() override
    {
        ImageViewOwners::Unregister(kOwner);
        dImageViewEx::SetShowHook({});
        dImageViewEx::SetFileStepHook({});
    }
    QString SlotPath() { return cImageObject::Program().ImagePath(123, 4, 0, false, 0); }
    QString StoredSlot()
    {
        const QString path = SlotPath();
        QDir().mkpath(QFileInfo(path).path());
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(path, "JPEG");
        return path;
    }
    int Rows()
    {
        cRecordset rs = cDatabase(MainDb::Acquire())
                            .OpenRecordset(S("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=123 AND 種類=2"));
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext())
            ++n;
        return n;
    }
};

TEST_F(ImageViewerTest, OpenDlgCancelledOrDroppedAndTheCodeResetAtClosing)
{
    bool shown = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &) { shown = true; });
    view.InitDirectory = S("/nowhere/given/");
    TestSupport::Script().ExpectText(S("ファイルを開く"), S("<cancel>"));
    EXPECT_EQ(view.OpenDlg(kOwner, QString()), S("/nowhere/given/"));
    EXPECT_FALSE(shown);

    const QString file = TestSupport::PictureFile(S("drop.png"), QSize(30, 20));
    QString panel;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        shown = true;
        panel = v.StatusText(1);
        TestSupport::Script().Expect(S("画像が保存されていません。保存しますか？"), Mb::No);
    });
    view.DispCode = S("X-1");
    EXPECT_EQ(view.OpenDlg(kOwner, file), QFileInfo(file).absolutePath() + u'/');
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel, S("物件ｺｰﾄﾞ : X-1"));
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

TEST_F(ImageViewerTest, RegistrationOfferedForASlotFileWithoutARow)
{
    StoredSlot();
    bool saveEnabled = true, moveVisible = true;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        saveEnabled = v.Tool(S("ID_Save"))->isEnabled();
        moveVisible = v.Tool(S("ID_MoveLeft"))->isVisible();
    });
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::No);
    EXPECT_EQ(view.ViewDlg(kOwner, true, false), 0);
    EXPECT_TRUE(saveEnabled);
    EXPECT_FALSE(moveVisible);
    EXPECT_TRUE(owner.calls.isEmpty());

    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::Yes);
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(saveEnabled);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,1,画像レコード更新)"), S("Add(123,4)")}));
    EXPECT_EQ(Rows(), 1);
}

TEST_F(ImageViewerTest, SavingIntoPlaceWritesTheRowAndAFailedRenameLeavesTheOldFile)
{
    const QString file = TestSupport::PictureFile(S("new.png"), QSize(50, 40), Qt::green);
    const QString old = StoredSlot();
    const QByteArray before = TestSupport::ReadBytes(old);
    dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
    bool stillOpen = false;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        TestSupport::Script().Expect(S("ファイルセーブ実行時にエラーが発生しました。"), Mb::OK);
        v.ToolClick(S("ID_Save"));
        stillOpen = v.IsNewImage();
        TestSupport::Script().Expect(S("画像が保存されていません。"), Mb::No);
    });
    view.OpenDlg(kOwner, file);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(TestSupport::ReadBytes(old), before);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(owner.calls.isEmpty());

    dImageViewEx::SetFileStepHook({});
    dImageViewEx::SetShowHook([&](dImageViewEx &v) { v.ToolClick(S("ID_Save")); });
    view.SystemDataFile = ini;
    view.symbol = 0;
    view.OpenDlg(kOwner, file);
    EXPECT_NE(TestSupport::ReadBytes(old), before);
    EXPECT_EQ(QImage(old).size(), QSize(50, 40));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,1,画像保存)"), S("Add(123,4)")}));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegParamsApplied2"), {}), S("1"));
    EXPECT_EQ(IniFile::ReadString(ini, S("ImageProperty"), S("JpegSubsamp0"), {}), S("2"));
}

TEST_F(ImageViewerTest, ADeleteWhoseFileStaysKeepsTheRowAndTheWindow)
{
    StoredSlot();
    TestSupport::Script().Expect(S("ファイルは現在Tavroに割付られていません"), Mb::Yes);
    dImageViewEx::SetFileStepHook([](const QString &step, const QString &) { return step == S("remove"); });
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        owner.calls.clear();
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        TestSupport::Script().Expect(S("画像ファイルを削除できませんでした。"), Mb::OK);
        v.ToolClick(S("ID_Delete"));
        EXPECT_TRUE(v.ImageSize().isValid());
        dImageViewEx::SetFileStepHook({});
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        v.ToolClick(S("ID_Delete"));
    });
    view.ViewDlg(kOwner, true, false);
    EXPECT_FALSE(QFile::exists(SlotPath()));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(owner.calls, (QStringList{S("Code(123,4,0,0,画像削除)"), S("Delete(123,4)")}));
}

TEST_F(ImageViewerTest, OpeningRefusalsAndSquarePixelsAndZoomCycling)
{
    QDir().mkpath(gAppPath + S("tiff"));
    const QString pdf = gAppPath + S("tiff/a.pdf");
    TestSupport::WriteBytes(pdf, "%PDF-1.4 not an image");
    TestSupport::Script().Expect(S("ファイルオープン時にエラーが発生しました。\r\nエラーコード："), Mb::OK);
    dImageViewEx::SetShowHook([](dImageViewEx &) {});
    EXPECT_EQ(view.OpenDlg(kOwner, pdf), QString());

    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(300 / 0.0254));
    img.setDotsPerMeterY(int(150 / 0.0254));
    const QString wide = gAppPath + S("wide.png");
    img.save(wide);
    QList<int> steps;
    QSize size;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        size = v.ImageSize();
        for (int i = 0; i < 4; ++i) {
            v.ToolClick(S("ID_Zoom_Button"));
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
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (123, 0)"));
    const QString photo = TestSupport::PictureFile(S("tou.jpg"), QSize(30, 30), Qt::red, "JPEG");
    QStringList hidden, shown;
    dImageViewEx::SetShowHook([&](dImageViewEx &v) {
        for (const char *id : {"ID_Mail", "ID_Plan", "ID_MoveLeft", "ID_MoveRight", "ID_Image_AutoResize",
                               "ID_Image_AutoSecret", "ID_Delete"})
            (v.Tool(S(id))->isVisible() ? shown : hidden) << S(id);
        TestSupport::Script().Expect(S("画像ファイルを削除します。"), Mb::OK);
        v.ToolClick(S("ID_Delete"));
    });
    view.SetBuildingOwner(true);
    EXPECT_EQ(view.ExtendViewDlg(kOwner, photo, true), 0);
    EXPECT_EQ(shown, QStringList{S("ID_Delete")});
    EXPECT_EQ(hidden.size(), 6);
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(db.OpenRecordset(S("SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=123")).Value(S("棟情報更新")).toInt(),
              1);
}

TEST_F(ImageViewerTest, AnEditingViewWithoutASettingsFileIsRefused)
{
    view.SystemDataFile.clear();
    EXPECT_EQ(TestSupport::ErrorOf([&] { view.ViewDlg(kOwner, true, false); }), 17);
    EXPECT_EQ(TestSupport::ErrorOf([&] { view.ExtendViewDlg(kOwner, S("/x.jpg"), true); }), 17);
}
} // namespace
