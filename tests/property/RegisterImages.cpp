// The property record's save, copy and kind change on real image files, through the catalogue's adapter.
#include "data/cImageObject.h"
#include "property/cEstImageCatalogue.h"
#include "property/cEstModes.h"
#include "property/support/EstFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace EstTest;

namespace {

// Replaces the fake image service with the real catalogue, so saves move, rename and copy files
// under the test's application folder.
class RegisterImages : public Fixture
{
protected:
    cImageObject &catalogue = cImageObject::Program();
    // Declared after catalogue because it is built from it, and members are initialised in
    // declaration order.
    cEstImageCatalogue adapter{catalogue};
    QString app;

    void SetUp() override
    {
        Fixture::SetUp();
        app = TestSupport::AppDir();
        catalogue.SetAPLSourcePath(app);
        catalogue.SetJPEGSourcePath(S("B_Jpeg"));
        catalogue.SetHTMLSourcePath(S("B_Html"));
        catalogue.SetMEMBERSourcePath(S("B_Html\\kaiin"));
        catalogue.SetDRAWSourcePath(S("B_Draw"));
        catalogue.SetPLANSourcePath(S("B_plan"));
        // Set after the base SetUp, so that the adapter is what the save finds in ctx.
        ctx.svc.images = &adapter;
    }
    void Put(const char *rel)
    {
        QDir().mkpath(QFileInfo(app + S(rel)).path());
        // The content is no real image; only the file's place and name matter to these tests.
        TestSupport::WriteBytes(app + S(rel), "jpeg");
    }
    bool Has(const char *rel) const { return QFileInfo(app + S(rel)).isFile(); }
    void Edit(qint32 no)
    {
        Read(no);
        cEstModes::SetupEditMode(ctx, 0, 0);
    }
    // Slot 4 (the first photo) published for everyone, stored and shown.
    void PublishFirstPhoto()
    {
        // Current and original flag are set together, so the slot does not look like a change by
        // the user. This has to follow the read, since it adjusts the form by hand, and it is tied
        // to property 8.
        form.Slots.mPhotoKokai[0][0] = form.Slots.mPhotoKokaiOrigin[0][0] = true;
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (8, 2, 1, 1, 0)"));
    }
};

TEST_F(RegisterImages, ClassChangeMovesPublishedFilesToTheWorkingFolder)
{
    Store(8, 0);
    Edit(8);
    PublishFirstPhoto();
    // In k8p4, k is the letter of kind 0, 8 the property and 4 the slot, which is also the folder.
    // Kind 3 turns it into z8p4, a copy to property 1 into k1p4.
    Put("B_Html/4/k8p4.jpg");
    Put("B_Jpeg/0/k8p0.jpg");
    catalogue.SetSymbolIndex(0);
    form.SetListIndex(S("cobClass"), 1);
    RegisterCommand();
    EXPECT_TRUE(Has("B_Jpeg/4/k8p4.jpg"));
    EXPECT_FALSE(Has("B_Html/4/k8p4.jpg"));
    EXPECT_TRUE(Has("B_Jpeg/0/k8p0.jpg"));
    // The row stays marked as published although its file has left the public folder.
    EXPECT_EQ(Count("画像マスタ", "物件番号=8 AND 公開=1"), 1);
}

TEST_F(RegisterImages, KindChangeRenamesTheFiles)
{
    Store(8, 0);
    Edit(8);
    PublishFirstPhoto();
    Put("B_Html/4/k8p4.jpg");
    // A plan file in another slot and folder, to show that the renaming is not limited to
    // published photos.
    Put("B_plan/1/k8p1.zch");
    catalogue.SetSymbolIndex(0);
    form.mSyubetu = 3;
    RegisterCommand(false);
    EXPECT_TRUE(Has("B_Html/4/z8p4.jpg"));
    EXPECT_TRUE(Has("B_plan/1/z8p1.zch"));
    EXPECT_FALSE(Has("B_Html/4/k8p4.jpg"));
    EXPECT_EQ(catalogue.SymbolIndex(), 3);
}

TEST_F(RegisterImages, CopyTakesRowsAndFiles)
{
    Store(8, 0);
    Read(8);
    PublishFirstPhoto();
    form.mEditMode = 3;
    cEstModes::SetupEditMode(ctx, 0, 0);
    Put("B_Html/4/k8p4.jpg");
    catalogue.SetSymbolIndex(0);
    TestSupport::Script().Expect(S("緯度経度"), Mb::No, true);
    RegisterCommand();
    EXPECT_EQ(form.Text(S("txtBukkenNo")), S("1"));
    EXPECT_EQ(Count("画像マスタ", "物件番号=1 AND 種類=2 AND 表示順=1"), 1);
    EXPECT_TRUE(Has("B_Html/4/k1p4.jpg"));
    EXPECT_TRUE(Has("B_Html/4/k8p4.jpg"));
}

TEST_F(RegisterImages, AFailingFileStepIsShownAndTheSaveStands)
{
    Store(8, 0);
    Edit(8);
    PublishFirstPhoto();
    Put("B_Html/4/k8p4.jpg");
    catalogue.SetSymbolIndex(0);
    // Returning true makes the named step fail, here each rename.
    cImageObject::SetFileStepHook([](const QString &step, const QString &) { return step == S("rename"); });
    form.SetListIndex(S("cobClass"), 1);
    TestSupport::Script().Expect(S("エラー番号：75"), Mb::OK);
    RegisterCommand();
    // The new class is stored despite the error: a failed file step does not undo the database
    // save, and the file stays where it was.
    EXPECT_EQ(db.Scalar(S("SELECT 物件分類 FROM B_物件 WHERE 物件番号=8")).toInt(), 1);
    EXPECT_TRUE(Has("B_Html/4/k8p4.jpg"));
}

} // namespace
