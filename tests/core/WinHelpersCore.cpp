/*
 * Checks the helpers for elapsed time, GUIDs, file search and time stamps, folder creation,
 * special folders and the system version. Time comes from Clock, which the tests set by hand, so
 * durations and stamps can be compared exactly. The file checks work on real files below gAppPath
 * and look at the disk afterwards, because the return values alone do not tell what happened.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/KnownFolders.h"
#include "core/cFileOperation.h"
#include "core/cOSVersion.h"
#include "core/cStopWatch.h"
#include "core/mGuid.h"
#include "core/mWin32Api.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(WinHelpersCore, StopWatchContinuesAfterAStop)
{
    const QDateTime t0(QDate(2024, 5, 1), QTime(9, 0, 0));
    auto at = [&](int ms) { Clock::Set(t0.addMSecs(ms)); };
    cStopWatch w;
    at(0);
    w.StartNew();
    at(1500);
    EXPECT_TRUE(w.IsRunning());
    // While the watch runs the elapsed time reads 0; a value appears only once Stoped has taken
    // it.
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
    w.Stoped();
    EXPECT_EQ(w.ElapsedMilliseconds(), 1500);
    EXPECT_DOUBLE_EQ(w.ElapsedSeconds(), 1.5);
    // A second stop without a start in between is ignored, so the reading stays 1500 and does not
    // become 1800.
    at(1800);
    w.Stoped();
    EXPECT_EQ(w.ElapsedMilliseconds(), 1500);
    at(2000);
    // Start after a stop keeps the first starting point, so the pause from 1500 to 2000 counts too
    // and the result is 2600, not 2100. StartNew sets a new starting point, hence 2700 - 2600 =
    // 100.
    w.Start();
    at(2600);
    w.Stoped();
    EXPECT_EQ(w.ElapsedMilliseconds(), 2600);
    w.StartNew();
    at(2700);
    w.Stoped();
    EXPECT_EQ(w.ElapsedMilliseconds(), 100);
    w.Reset();
    EXPECT_FALSE(w.IsRunning());
    EXPECT_EQ(w.ElapsedMilliseconds(), 0);
}

TEST(WinHelpersCore, GuidInRegistryForm)
{
    const QString a = mGuid::CreateGuidString(), b = mGuid::CreateGuidString();
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(WinHelpersCore, FindTouchAndCreateFolder)
{
    const QString dir = gAppPath + QStringLiteral("find/");
    TestSupport::WriteBytes(dir + QStringLiteral("Photo1.JPG"), "x");
    TestSupport::WriteBytes(dir + QStringLiteral("b.txt"), "x");
    cFileOperation op;
    struct Case
    {
        const char *pattern, *found;
    } cases[] = {{"*.jpg", "Photo1.JPG"}, {"B.TXT", "b.txt"}, {"*.*", "b.txt"}, {"none*.x", ""}, {"", ""}};
    // The pattern ignores case but the name comes back as it is on disk. With several matches the
    // first by name wins: *.* gives b.txt, not Photo1.JPG. An empty pattern stands for an empty
    // path, not for the bare folder.
    for (const Case &c : cases) {
        op.setFilePath(c.pattern[0] ? dir + QLatin1String(c.pattern) : QString());
        EXPECT_EQ(op.Find(), QLatin1String(c.found)) << c.pattern;
    }

    const QString file = dir + QStringLiteral("b.txt");
    const QDateTime now(QDate(2024, 5, 1), QTime(9, 3, 7));
    Clock::Set(now);
    op.setFilePath(file);
    op.TimeStumpChange();
    EXPECT_EQ(QFileInfo(file).lastModified(), now);
    // A read-only file keeps its time stamp, also for the administrator.
    const QString readOnly = dir + QStringLiteral("Photo1.JPG");
    // Clock still stands at the time set above, so a touch that got through would show as a
    // changed stamp.
    const QDateTime before = QFileInfo(readOnly).lastModified();
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    op.setFilePath(readOnly);
    op.TimeStumpChange();
    EXPECT_EQ(QFileInfo(readOnly).lastModified(), before);
    mWin32Api::TouchFileTime(dir + QStringLiteral("missing.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("missing.txt")));

    // CreateFolder returns false for a new folder, an existing one and a missing parent alike, so
    // only the disk shows the difference. It makes one level and no parents.
    EXPECT_FALSE(mWin32Api::CreateFolder(dir + QStringLiteral("sub")));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("sub")).isDir());
    EXPECT_FALSE(mWin32Api::CreateFolder(dir + QStringLiteral("sub")));
    EXPECT_FALSE(mWin32Api::CreateFolder(dir + QStringLiteral("no/deeper")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("no")));
}

TEST(WinHelpersCore, SpecialFoldersAndVersion)
{
    const cSpecialFolder sf;
    EXPECT_EQ(sf.GetSpecialFolder(cSpecialFolder::CSIDL_MYPICTURES),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    EXPECT_FALSE(sf.GetSpecialFolder(cSpecialFolder::CSIDL_PERSONAL).endsWith(QLatin1Char('/')));
    // An id that stands for no folder gives an empty string.
    EXPECT_EQ(sf.GetSpecialFolder(0x7777), QString());
    EXPECT_GE(cOSVersion::Instance().VersionNumber(), 6);
    EXPECT_TRUE(cOSVersion::Instance().VersionName().contains(QStringLiteral(" Build: ")));
}
