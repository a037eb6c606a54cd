// The image check: rows without files go, files without rows get one, files in the wrong folder move to the place
// their row and class call for; a property's rows change in one transaction and its files move after it.
#include "maintenance/cDBDelRun.h"
#include "maintenance/mDBDelPicture.h"
#include "support/ImageStoreTest.h"

#include <QDir>
#include <QFileInfo>

using TestSupport::S;
using namespace mDBDelPicture;

namespace {

struct Progress : IDBDelProgress
{
    int shown = 0;
    bool abortNow = false;
    void OpenWindow(const QString &, qint32, const QString &) override {}
    void ShowWindow(qint32) override { ++shown; }
    bool Abort() const override { return abortNow; }
    void CloseWindow() override {}
};

class DBDelPicture : public ImageTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        for (const char *d : {"B_Html/kaiin", "B_Jpeg/a", "B_Html/a"})
            QDir().mkpath(app + S(d));
    }
    void Property(qint32 no, qint32 cls, qint32 option)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 公開オプション) VALUES (?, 0, ?, ?)"),
                   {no, cls, option});
    }
    void Row(qint32 no, int kind, int order, int hp, int member = 0)
    {
        db.Execute(S("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, ?, ?)"),
                   {no, kind, order, hp, member});
    }
    qint64 Count(const char *where)
    {
        return db.Scalar(S("SELECT COUNT(*) FROM 画像マスタ WHERE ") + S(where)).toLongLong();
    }
    bool Has(const char *rel) { return QFileInfo::exists(app + S(rel)); }
    void Run()
    {
        Progress p;
        GazoCheck(p, img);
    }
};

TEST_F(DBDelPicture, SlotListTakesNumberedFoldersAboveTheFixedSlotsOnce)
{
    for (const char *d : {"B_Jpeg/28", "B_Html/0028", "B_Jpeg/12", "B_Jpeg/28a", "B_Html/kaiin/30"})
        QDir().mkpath(app + S(d));
    QList<qint32> expected;
    for (qint32 s = 0; s <= 27; ++s)
        expected << s;
    expected << 28 << 30;
    EXPECT_EQ(SlotList(app), expected);
    for (const char *t : {"12", "0028"})
        EXPECT_TRUE(IsDigitsOnly(S(t))) << t;
    for (const char *t : {"", "28a", "１２"})
        EXPECT_FALSE(IsDigitsOnly(S(t))) << t;
}

TEST_F(DBDelPicture, RowsAndFilesComeIntoLine)
{
    // The movie of a row not published moves to the working folder under a lower-case extension.
    Property(12, 0, 0);
    Row(12, 5, 1, 0);
    Put(S("B_Html/a/k12pa.MP4"));
    // A file without a row, members' publication: a published row for members, the file to the members' folder.
    Property(13, 0, 2);
    Put(S("B_Html/5/k13p5.jpg"));
    // The same under ラフ公開: not published, to the working folder.
    Property(14, 0, 3);
    Put(S("B_Html/5/k14p5.jpg"));
    // Rows whose files are found nowhere go, unless the file lies in the members' folder.
    Property(15, 0, 0);
    Row(15, 2, 3, 1);
    Row(15, 2, 3, 1);
    Row(15, 2, 4, 1);
    Put(S("B_Html/kaiin/7/k15p7.jpg"));
    Run();

    EXPECT_TRUE(Has("B_Jpeg/a/k12pa.mp4"));
    EXPECT_FALSE(Has("B_Html/a/k12pa.MP4"));
    EXPECT_EQ(Count("物件番号=12"), 1);
    EXPECT_EQ(Count("物件番号=13 AND 種類=2 AND 表示順=2 AND 公開=1 AND 画像公開=1"), 1);
    EXPECT_TRUE(Has("B_Html/kaiin/5/k13p5.jpg"));
    EXPECT_EQ(Count("物件番号=14 AND 種類=2 AND 表示順=2 AND 公開=0 AND 画像公開=0"), 1);
    EXPECT_TRUE(Has("B_Jpeg/5/k14p5.jpg"));
    EXPECT_EQ(Count("物件番号=15 AND 表示順=3"), 0);
    EXPECT_EQ(Count("物件番号=15 AND 表示順=4"), 1);
    EXPECT_TRUE(Has("B_Html/kaiin/7/k15p7.jpg"));
}

TEST_F(DBDelPicture, AFailedRowRewriteMovesNoneOfThePropertysFiles)
{
    Property(12, 0, 2);
    Row(12, 2, 3, 1); // its file is gone: the row goes
    Put(S("B_Html/5/k12p5.jpg"));
    Property(20, 1, 0);
    Put(S("B_Html/4/k20p4.jpg"));
    db.Execute(S("CREATE TEMP TRIGGER fail_add BEFORE INSERT ON 画像マスタ WHEN new.物件番号=12 "
                 "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    TestSupport::Script().Expect(S("画像有無で実行中にエラーが発生しました。"), Mb::OK);
    Run();

    EXPECT_TRUE(Has("B_Html/5/k12p5.jpg"));
    EXPECT_FALSE(Has("B_Html/kaiin/5/k12p5.jpg"));
    EXPECT_EQ(Count("物件番号=12 AND 表示順=3"), 1);
    // The run ended at the failure: the next property is untouched.
    EXPECT_TRUE(Has("B_Html/4/k20p4.jpg"));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("画像有無"));
}

TEST_F(DBDelPicture, AStopEndsAfterTheCurrentProperty)
{
    Property(1, 1, 0);
    Put(S("B_Html/4/k1p4.jpg"));
    Property(2, 1, 0);
    Put(S("B_Html/4/k2p4.jpg"));
    Progress p;
    p.abortNow = true;
    TestSupport::Script().Expect(S("画像の有無チェックを中止しました"), Mb::OK);
    GazoCheck(p, img);
    EXPECT_TRUE(Has("B_Jpeg/4/k1p4.jpg"));
    EXPECT_TRUE(Has("B_Html/4/k2p4.jpg"));
}

} // namespace
