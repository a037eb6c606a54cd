// The program as the desktop meets it: installed into a prefix, started on a new program folder from the
// installed resources, its desktop entry, and a program folder that cannot be used.
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString kBuilt = TestSupport::BinaryPath(QStringLiteral("tavro-mizen"));

using TestSupport::ProgramRun;

// Starts a program on its own program folder with an empty prompt script, so every prompt is noted and answered
// with its default; it leaves at once once the start is over. An argument keeps the auto-updater out of the way.
ProgramRun start(const QString &program, const QString &home, const QString &work)
{
    return TestSupport::RunProgram(program, home, {QStringLiteral("open")}, {}, work);
}

QString need(const QString &tool, const char *package)
{
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " is missing: the project's scripts install " << package;
    return path;
}

TEST(Installed, LaysANewFolderOutFromItsOwnResourcesAndReachesTheMainMenu)
{
    const QString cmake = need(QStringLiteral("cmake"), "cmake");
    ASSERT_FALSE(cmake.isEmpty());
    QTemporaryDir work;
    const QString prefix = work.path() + QStringLiteral("/prefix");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(cmake,
                  {QStringLiteral("--install"), TestSupport::BinaryPath(QString()), QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString program = prefix + QStringLiteral("/bin/tavro-mizen");
    const QString share = prefix + QStringLiteral("/share/");
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("tavro-mizen/B_system/B_SysDat.ini")));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("tavro-mizen/B_Icon/B_iclib.ico")));
    EXPECT_TRUE(QFileInfo::exists(share + QStringLiteral("applications/tavro-mizen.desktop")));
    EXPECT_FALSE(QFileInfo::exists(share + QStringLiteral("tavro-mizen/tavro-mizen.desktop")));
    for (int size : {16, 32, 48, 256}) {
        const QImage icon(share + QStringLiteral("icons/hicolor/%1x%1/apps/tavro-mizen.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }

    // A file only the installed resources hold shows that the new folder was laid out from them.
    TestSupport::WriteBytes(share + QStringLiteral("tavro-mizen/B_system/InstalledOnly.ini"), "[x]\r\n");
    const QString home = work.path() + QStringLiteral("/home/");
    const ProgramRun r = start(program, home, work.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QStringLiteral("shown: fMainMnu"))) << r.output.toStdString();
    EXPECT_TRUE(r.prompts.isEmpty()) << QJsonDocument(r.prompts.value(0)).toJson().toStdString();
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("B_system/InstalledOnly.ini")));
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("B_db/Q7KapDB.db")));
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("tavro-mizen.desktop")));

    const QString validate = need(QStringLiteral("desktop-file-validate"), "desktop-file-utils");
    ASSERT_FALSE(validate.isEmpty());
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validate, {share + QStringLiteral("applications/tavro-mizen.desktop")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    // It passes with hints too; the entry has none.
    EXPECT_EQ(check.readAll(), QByteArray());
}

TEST(DesktopEntry, NamesTheProgramItsIconAndOffice)
{
    const QByteArray entry = TestSupport::ReadBytes(TestSupport::SourcePath(QStringLiteral("resources/tavro-mizen.desktop")));
    const QStringList lines = QString::fromUtf8(entry).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char *line :
         {"Type=Application", "Name=Tavro-Mizen 売買版", "Exec=tavro-mizen", "Icon=tavro-mizen", "Categories=Office;"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

enum class Unusable { ParentIsAFile, FileInPlace };

class UnusableProgramFolder : public ::testing::TestWithParam<Unusable>
{
};

// Root writes into any folder whatever its mode, so the folder is made unusable by a plain file.
TEST_P(UnusableProgramFolder, ShowsOneBoxNamingTheFolderAndEnds)
{
    ASSERT_TRUE(QFileInfo(kBuilt).isExecutable()) << kBuilt.toStdString();
    QTemporaryDir work;
    QString home;
    QString what;
    if (GetParam() == Unusable::ParentIsAFile) {
        TestSupport::WriteBytes(work.path() + QStringLiteral("/plain"), "x");
        home = work.path() + QStringLiteral("/plain/home");
        what = QStringLiteral("データフォルダを作成できません。");
    } else {
        home = work.path() + QStringLiteral("/home");
        TestSupport::WriteBytes(home, "x");
        what = QStringLiteral("データフォルダの場所にファイルがあります。");
    }
    const ProgramRun r = start(kBuilt, home, work.path());
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.prompts.size(), 1);
    const QString text = r.prompts[0].value(QStringLiteral("text")).toString();
    EXPECT_EQ(text, what + QStringLiteral("\n\n") + home);
    EXPECT_FALSE(r.output.contains(QStringLiteral("shown:")));
    EXPECT_EQ(
        TestSupport::ReadBytes(GetParam() == Unusable::FileInPlace ? home : work.path() + QStringLiteral("/plain")),
        QByteArray("x"));
}

INSTANTIATE_TEST_SUITE_P(Ways, UnusableProgramFolder,
                         ::testing::Values(Unusable::ParentIsAFile, Unusable::FileInPlace));
} // namespace
