/*
 * Runs an external plan program through a stub script and checks the hand-over file, the arguments
 * and the working folder it is given. The fixture puts the install folder into the file that holds
 * the registry values and the command into the environment settings; Run needs both. The stub
 * copies what it finds, and the tests compare those copies after Run has returned. Run answers
 * false when the program ran and true when it failed with a message, and IsUsing tells from the
 * files on disk whether a slot belongs to the program.
 */
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cRegistry.h"
#include "outside/cPlanRoomDraw.h"
#include "support/PlanProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::PutProfileString;

class PlanRoomDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_system"));
        m_install = TestSupport::AppDir() + QStringLiteral("RoomDraw3 フォルダ");
        QDir().mkpath(m_install);
        m_stub = TestSupport::AppDir() + QStringLiteral("plan stub");
        // Records its arguments, its folder and the hand-over file as it found them, after a pause that shows
        // the caller waits for it.
        TestSupport::WriteBytes(m_stub, "#!/bin/sh\nsleep 0.3\nprintf '%s\\n' \"$@\" > \"$0.args\"\npwd > \"$0.cwd\"\n"
                                        "cp RDtoAD.ini \"$0.ini\"\nexit 3\n");
        QFile::setPermissions(m_stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Only the paths are set here. Neither file exists until a test creates it.
        m_plan = TestSupport::AppDir() + QStringLiteral("B_plan/物件 1/k123p1.zch");
        m_image = TestSupport::AppDir() + QStringLiteral("B_Jpeg/1/k123p1.jpg");
    }
    // Registry values are kept in a profile file, one section per registry key, so a test can set
    // them without a real registry.
    static void Registry(const QString &sub, const QString &name, const QString &value)
    {
        PutProfileString(cRegistry::FileName(), cRegistry::SectionOf(cRegistry::HKEY_CURRENT_USER, sub), name, value);
    }
    // With false, only the install folder is registered and no command is written.
    void Install(bool withCommand = true)
    {
        Registry(QStringLiteral("SOFTWARE\\PHOTRON\\ROOMDRAW3\\ENVIRONMENT"), QStringLiteral("Plot Dir"), m_install);
        if (withCommand)
            PutProfileString(SysFile::SysEnvFile(), QStringLiteral("RoomDraw"), QStringLiteral("Command"),
                             QStringLiteral("\"%1\" --plan").arg(m_stub));
    }
    cPlanRoomDraw Slot() const
    {
        cPlanRoomDraw p;
        p.SetPlanPath(m_plan);
        p.SetImagePath(m_image);
        // Without a delay the tests wait only for the stub itself.
        p.SetDelay(0);
        return p;
    }

    QString m_install, m_stub, m_plan, m_image;
};

TEST_F(PlanRoomDraw, RunsTheProgramInItsFolderWithTheHandOverFile)
{
    Install();
    cPlanRoomDraw p = Slot();
    EXPECT_EQ(p.InstallPath(), m_install + QLatin1Char('/'));
    // The stub ends with 3, and the copies read below exist only if Run waited through its pause
    // of 0.3 seconds.
    EXPECT_FALSE(p.Run()); // ran and ended; its exit code does not matter

    const QString app = QDir(TestSupport::AppDir()).absolutePath();
    EXPECT_EQ(QString::fromUtf8(TestSupport::ReadBytes(m_stub + QStringLiteral(".args"))),
              QStringLiteral("--plan\n/RL\n"));
    EXPECT_EQ(QString::fromUtf8(TestSupport::ReadBytes(m_stub + QStringLiteral(".cwd"))).trimmed(), m_install);
    // Three lines with CR LF in code page 932: the plan's name without extension, the folder of
    // the plan and the folder of the image. Both folders are absolute and have no slash at the
    // end.
    const QByteArray expected = Cp932::Encode(QStringLiteral("k123p1\r\n%1/B_plan/物件 1\r\n%1/B_Jpeg/1\r\n").arg(app));
    EXPECT_EQ(TestSupport::ReadBytes(m_stub + QStringLiteral(".ini")), expected);
    EXPECT_EQ(TestSupport::ReadBytes(m_install + QStringLiteral("/RDtoAD.ini")), expected); // left in place
    // The program runs in the install folder, but the caller's current folder must be the same as
    // before.
    EXPECT_EQ(QDir::currentPath(), app);
}

TEST_F(PlanRoomDraw, NotInstalledSaysSo)
{
    struct Row
    {
        const char *what;
        std::function<void()> arrange;
    };
    const Row rows[] = {
        {"no Plot Dir", [] {}},
        {"Plot Dir gone",
         [this] {
             Install();
             QDir(m_install).removeRecursively();
         }},
        {"no command", [this] { Install(false); }},
    };
    for (const Row &r : rows) {
        r.arrange();
        TestSupport::Script().Expect(QStringLiteral("RoomDraw3がインストールされていません"), Mb::OK);
        cPlanRoomDraw p = Slot();
        EXPECT_TRUE(p.Run()) << r.what;
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, QStringLiteral("エラー")) << r.what;
        EXPECT_EQ(TestSupport::Script().History().last().style, int(Mb::Critical)) << r.what;
        // A refusal has to come before the hand-over file is written and before a program starts,
        // so neither trace may exist.
        EXPECT_FALSE(QFileInfo::exists(m_install + QStringLiteral("/RDtoAD.ini"))) << r.what;
        EXPECT_FALSE(QFileInfo::exists(m_stub + QStringLiteral(".args"))) << r.what;
    }
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(PlanRoomDraw, OtherFailuresShowTheErrorAndRestoreTheFolder)
{
    Install();
    const QString app = QDir(TestSupport::AppDir()).absolutePath();

    // A slot without paths fails with 17 even though the program is installed.
    cPlanRoomDraw empty;
    TestSupport::Script().Expect(QStringLiteral("17\n要求された操作は実行できません。"), Mb::OK);
    EXPECT_TRUE(empty.Run());

    // The hand-over file cannot be written where a folder of its name stands.
    QDir().mkpath(m_install + QStringLiteral("/RDtoAD.ini"));
    TestSupport::Script().Expect(QStringLiteral("75\n"), Mb::OK);
    cPlanRoomDraw p = Slot();
    EXPECT_TRUE(p.Run());
    // The folder has to go again, or the next Run would stop at the hand-over file and not reach
    // the start of the program.
    QDir(m_install + QStringLiteral("/RDtoAD.ini")).removeRecursively();

    PutProfileString(SysFile::SysEnvFile(), QStringLiteral("RoomDraw"), QStringLiteral("Command"),
                     QStringLiteral("\"%1/ない.exe\"").arg(m_install));
    TestSupport::Script().Expect(QStringLiteral("53\n"), Mb::OK);
    // The same slot is used again after the setting was changed, so the command has to be read at
    // each Run, not when the slot is made.
    EXPECT_TRUE(p.Run());
    EXPECT_EQ(QDir::currentPath(), app);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    // These messages carry the plain OK style, unlike the critical one for a program that is not
    // installed.
    for (const auto &seen : TestSupport::Script().History())
        EXPECT_EQ(seen.style, int(Mb::OKOnly));
}

TEST_F(PlanRoomDraw, InstalledAndSlotOwnership)
{
    const QString setup = QStringLiteral("SOFTWARE\\PHOTRON\\AUTORUN\\ROOMDRAW3");
    EXPECT_FALSE(cPlanRoomDraw().IsInstall());
    EXPECT_EQ(cPlanRoomDraw().InstallPath(), QString());
    // IsInstall looks at the setup key, not at the install folder: a dword of 1 counts as
    // installed, and the text 0 does not.
    Registry(setup, QStringLiteral("SETUP"), QStringLiteral("dword:00000001"));
    EXPECT_TRUE(cPlanRoomDraw().IsInstall());
    Registry(setup, QStringLiteral("SETUP"), QStringLiteral("0"));
    EXPECT_FALSE(cPlanRoomDraw().IsInstall());

    struct Row
    {
        bool plan, image, usedByProgram;
    };
    // Only an image without a plan means that the slot is not the program's. A slot with neither
    // file counts as the program's too.
    for (const Row r :
         {Row{false, false, true}, Row{false, true, false}, Row{true, true, true}, Row{true, false, true}}) {
        // Files from the row before would still be there, so both are removed first.
        QFile::remove(m_plan);
        QFile::remove(m_image);
        QDir().mkpath(QFileInfo(m_plan).absolutePath());
        QDir().mkpath(QFileInfo(m_image).absolutePath());
        if (r.plan)
            TestSupport::WriteBytes(m_plan, "plan");
        if (r.image)
            TestSupport::WriteBytes(m_image, "jpg");
        EXPECT_EQ(Slot().IsUsing(), r.usedByProgram) << r.plan << r.image;
    }
    cPlanRoomDraw noImage = Slot();
    noImage.SetImagePath(QString());
    try {
        // Without an image path the error is thrown to the caller, not shown as a message.
        noImage.IsUsing();
        ADD_FAILURE() << "no error";
    } catch (const TvError &e) {
        EXPECT_EQ(e.Number(), 17);
    }
}

} // namespace
