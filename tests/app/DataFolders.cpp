// The data folders checked at the end of start-up and the icons unpacked at the first complete start.
#include "app/mDataFolders.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
TEST(DataFolders, FirstStartIsSilentLaterStartsReportWhatWasMissing)
{
    gStartUpMode = 0;
    mDataFolders::CheckSubfolders();
    for (const char *f : {"B_Html/1/", "B_Html/kaiin/a/", "B_Jpeg/0/", "B_Jpeg/a/", "B_Jpeg/27/", "B_plan/11/",
                          "B_Draw/", "B_Adv/", "B_system/find/", "B_Html/g/4/", "B_Jpeg/g/8/"})
        EXPECT_TRUE(QFileInfo(gAppPath + QString::fromLatin1(f)).isDir()) << f;
    for (const char *f : {"B_Html/0", "B_Html/3", "B_Html/9", "B_Html/10", "B_Jpeg/10", "B_plan/3"})
        EXPECT_FALSE(QFileInfo::exists(gAppPath + QString::fromLatin1(f))) << f;

    gStartUpMode = 1;
    QDir(gAppPath + QStringLiteral("B_Jpeg/5")).removeRecursively();
    QDir(gAppPath + QStringLiteral("B_plan/11")).removeRecursively();
    QDir(gAppPath + QStringLiteral("B_system/find")).removeRecursively();
    TestSupport::Script().Expect(QStringLiteral("フォルダ検索"), Mb::OK);
    mDataFolders::CheckSubfolders();
    ASSERT_EQ(TestSupport::Script().Texts().size(), 1);
    EXPECT_EQ(TestSupport::Script().Texts()[0],
              QStringLiteral("以下のサブフォルダを作成しました。\n") + gAppPath +
                  QStringLiteral("B_Jpeg/5/\n\nこれらのフォルダに格納されていたデータは失われた可能性があります。"));
    EXPECT_TRUE(QFileInfo(gAppPath + QStringLiteral("B_plan/11")).isDir());
    EXPECT_TRUE(QFileInfo(gAppPath + QStringLiteral("B_system/find")).isDir());
    gStartUpMode = 0;
}

TEST(DataFolders, IconsOnlyForTheFeaturesOfEachKind)
{
    const QString icons = gAppPath + QStringLiteral("B_Icon/");
    QDir().mkpath(icons);
    ASSERT_TRUE(QFile::copy(TestSupport::SourcePath(QStringLiteral("resources/B_Icon/B_iclib.ico")),
                            icons + QStringLiteral("B_iclib.ico")));
    cImageObject::Program().SetICONSourcePath(QStringLiteral("B_Icon"));
    EXPECT_EQ(cImageObject::Program().ICONSourcePath(), QStringLiteral("B_Icon/"));
    const QList<KindEntry> saved = gKindTable;
    gKindTable = QList<KindEntry>(6);
    gKindTable[0].特色 = QList<MasterItem>(3);
    gKindTable[1].特色 = QList<MasterItem>(12);

    mDataFolders::ExtractIconLibrary();
    QStringList written = QDir(icons).entryList({QStringLiteral("*.ico")}, QDir::Files);
    written.removeAll(QStringLiteral("B_iclib.ico"));
    QStringList expected{QStringLiteral("k0.ico"), QStringLiteral("k1.ico"), QStringLiteral("k2.ico")};
    for (int n = 0; n < 12; ++n)
        expected << QStringLiteral("m%1.ico").arg(n);
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);

    // A file that exists already stops the unpacking before anything is written.
    QFile::remove(icons + QStringLiteral("m0.ico"));
    mDataFolders::ExtractIconLibrary();
    EXPECT_FALSE(QFileInfo::exists(icons + QStringLiteral("m0.ico")));
    gKindTable = saved;
}
} // namespace
