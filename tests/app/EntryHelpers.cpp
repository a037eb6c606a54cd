// The entry routine's helpers: the command line, the program-folder layout, the shadow line and the auto-update
// check.
#include "app/TvMain.h"
#include "app/mUpdateHelper.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {
TEST(EntryHelpers, CommandLineWordsAndTheHiddenSwitch)
{
    EXPECT_TRUE(TvMain::SplitCommandLine({}).isEmpty());
    // The line is split at each single space, so two spaces in a row give an empty word between
    // them.
    EXPECT_EQ(TvMain::SplitCommandLine(QStringLiteral("a  b")), (QStringList{"a", "", "b"}));
    struct
    {
        // The switch is found in any position and in any case, but only as a whole word: one digit
        // more or a missing dash is no match.
        QStringList words;
        bool hidden;
    } cases[] = {{{"-XOBQT8264"}, true},   {{"x", "-xobQT8264"}, true}, {{"", "-xobqt8264"}, true},
                 {{"-xobqt82640"}, false}, {{"xobqt8264"}, false},      {{}, false}};
    for (const auto &c : cases)
        EXPECT_EQ(TvMain::HasHiddenSwitch(c.words), c.hidden) << c.words.join(u' ').toStdString();
    // This is the form for display, one string with a leading space and quotes round the name. The
    // update path comes twice, the second time with a slash at its end.
    EXPECT_EQ(mUpdateHelper::BuildUpdateArguments(),
              QStringLiteral(" /cm:-c /ap:\"Tavro-MizenVer.1\" /ex:tavro-mizen /us:") + mUpdateHelper::UpdatePath() +
                  QStringLiteral(" /up:") + mUpdateHelper::UpdatePath() + u'/');
}

TEST(EntryHelpers, LayoutFillsOnlyAFolderWithoutSettings)
{
    const QString res = TvMain::FindResourcesDir();
    ASSERT_FALSE(res.isEmpty());
    const QString app = gAppPath + QStringLiteral("prog/");
    // An empty B_system counts as missing; a file already there stays.
    QDir().mkpath(app + QStringLiteral("B_system"));
    // Different from the Logo.bmp in the resources, so overwriting it would show.
    TestSupport::WriteBytes(app + QStringLiteral("B_Icon/Logo.bmp"), "mine");
    EXPECT_TRUE(TvMain::LayoutProgramFolder(app, res));
    for (const char *f :
         {"B_system/B_SysCfg.ini", "B_system/B_SysDat.ini", "B_system/B_SysEnv.ini", "B_system/B_WinDat.ini",
          "B_system/B_SysInf.ini", "B_system/B_SysHp.ini", "B_system/B_SysCol.ini", "B_Icon/B_iclib.ico"})
        EXPECT_EQ(TestSupport::ReadBytes(app + QString::fromLatin1(f)),
                  TestSupport::ReadBytes(res + u'/' + QString::fromLatin1(f)))
            << f;
    EXPECT_EQ(TestSupport::ReadBytes(app + QStringLiteral("B_Icon/Logo.bmp")), QByteArray("mine"));
    // The folder must be there although it has no content; the placeholder file that keeps it in
    // the source tree is not copied along.
    EXPECT_TRUE(QFileInfo(app + QStringLiteral("B_Temp")).isDir());
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_Temp/.gitkeep")));
    // The settings files are in code page 932 with CRLF line ends.
    EXPECT_TRUE(TestSupport::ReadBytes(app + QStringLiteral("B_system/B_SysDat.ini")).contains("\r\n"));
    EXPECT_EQ(IniFile::ReadString(app + QStringLiteral("B_system/B_SysEnv.ini"), QStringLiteral("MAP"),
                                  QStringLiteral("エリア"), QStringLiteral("<none>")),
              QString());

    // B_system still has its other files, so the folder counts as laid out: the second call
    // answers false and does not bring back the one that was removed.
    QFile::remove(app + QStringLiteral("B_system/B_SysDat.ini"));
    EXPECT_FALSE(TvMain::LayoutProgramFolder(app, res));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_system/B_SysDat.ini")));
}

// The captions of the railway fields everywhere (list columns, the property master's labels, the broker mail's
// header keys, the FAX sheet) come from these two settings: a new office starts with them named.
TEST(EntryHelpers, ANewFolderNamesTheRailwayFields)
{
    const QString app = gAppPath + QStringLiteral("prog/");
    ASSERT_TRUE(TvMain::LayoutProgramFolder(app, TvMain::FindResourcesDir()));
    const QString cfg = app + QStringLiteral("B_system/B_SysCfg.ini");
    // The fallback is empty, so a missing key fails the comparison too.
    EXPECT_EQ(IniFile::ReadString(cfg, QStringLiteral("Area"), QStringLiteral("TrainNm"), {}), QStringLiteral("沿線"));
    EXPECT_EQ(IniFile::ReadString(cfg, QStringLiteral("Area"), QStringLiteral("StationNm"), {}),
              QStringLiteral("駅名"));
}

TEST(EntryHelpers, ShadowLineIsVerticalUnlessHeightIsLessThanWidth)
{
    struct
    {
        int w, h;
        // All lines start at 5,5. At 10 x 10 the line is vertical, grey at x 5 and white beside it
        // at x 6; at 10 x 1 it is horizontal, with white below grey. At 3 x 8 the point checked is
        // the last one, 5 + 8 - 1 = 12.
        QPoint grey, white;
    } cases[] = {{10, 10, {5, 9}, {6, 9}}, {10, 1, {9, 5}, {9, 6}}, {3, 8, {5, 12}, {6, 12}}};
    for (const auto &c : cases) {
        QImage img(40, 40, QImage::Format_RGB32);
        // On black, both colours can only come from the line.
        img.fill(Qt::black);
        QPainter p(&img);
        TvMain::DrawShadowLine(p, 5, 5, c.w, c.h);
        // The painter must be finished before the pixels are read.
        p.end();
        EXPECT_EQ(img.pixelColor(c.grey), QColor(127, 127, 127)) << c.w << "x" << c.h;
        EXPECT_EQ(img.pixelColor(c.white), QColor(255, 255, 255)) << c.w << "x" << c.h;
    }
}

struct UpdateCase
{
    const char *name;
    const char *value; // nullptr: no key
    bool updater;
    // The expected answer of RunAutoUpdate: true when the updater was started and the program is
    // to end.
    bool ends;
};

class AutoUpdate : public ::testing::TestWithParam<UpdateCase>
{
};

TEST_P(AutoUpdate, StartsTheUpdaterOnlyWhenSwitchedOnAndPresent)
{
    const UpdateCase &c = GetParam();
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    const QString env =
        gAppPath + QStringLiteral("B_system/") + AppContext::HostName() + QStringLiteral("B_SysEnv.ini");
    // Without a value the key is not written at all, which is the state of a new office.
    if (c.value)
        IniFile::WriteString(env, QStringLiteral("Option"), QStringLiteral("AutoUpdate"), QString::fromLatin1(c.value));
    const QString marker = gAppPath + QStringLiteral("started");
    if (c.updater) {
        const QString stub = gAppPath + mUpdateHelper::kUpdaterName;
        // The script leaves a file beside itself, which proves that it ran. It needs the execute
        // permission set below to be started.
        TestSupport::WriteBytes(stub, QByteArrayLiteral("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n"));
        QFile::setPermissions(stub, QFile::permissions(stub) | QFileDevice::ExeOwner);
    }
    QList<QStringList> starts;
    // The observer holds the local list by reference, so it is taken out again right after the
    // call.
    mUpdateHelper::SetStartObserver(
        [&](const QString &program, const QStringList &args) { starts << (QStringList{program} + args); });
    EXPECT_EQ(mUpdateHelper::RunAutoUpdate(0), c.ends);
    mUpdateHelper::SetStartObserver({});
    // A missing key is written as 1 even when there is no updater to start; a value already there,
    // such as yes, stays as it is.
    EXPECT_EQ(IniFile::ReadString(env, QStringLiteral("Option"), QStringLiteral("AutoUpdate"), {}),
              QString::fromLatin1(c.value ? c.value : "1"));
    if (!c.ends) {
        EXPECT_TRUE(starts.isEmpty()) << starts.value(0).join(u' ').toStdString();
        return;
    }
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0], QStringList{gAppPath + mUpdateHelper::kUpdaterName} + mUpdateHelper::UpdateArgumentList());
    // The start asked of the system really runs the updater.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 10000));
}

// Only a missing key leads to a start here, and only with the updater present. The value 2 shows
// that not every number counts as switched on.
INSTANTIATE_TEST_SUITE_P(Cases, AutoUpdate,
                         ::testing::Values(UpdateCase{"MissingNoUpdater", nullptr, false, false},
                                           UpdateCase{"MissingWithUpdater", nullptr, true, true},
                                           UpdateCase{"Off", "0", true, false}, UpdateCase{"Two", "2", true, false},
                                           UpdateCase{"Text", "yes", true, false}),
                         [](const auto &info) { return std::string(info.param.name); });
} // namespace
