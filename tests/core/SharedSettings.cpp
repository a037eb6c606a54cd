// Settings files that several computers write at once over the shared program folder.
#include "core/AppContext.h"
#include "core/FileLock.h"
#include "core/IniFile.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>
#include <thread>

using TestSupport::S;

namespace {

QString cfgFile()
{
    return TestSupport::AppDir() + S("B_system/B_SysCfg.ini");
}

// One computer writing 100 keys of its own; every tenth write also rewrites its own section and deletes a key, so
// each kind of read-modify-write meets the others'.
const TestSupport::ChildTaskRegistration gWriteKeys("ini-write-keys", [](int index) {
    const QString file = cfgFile();
    const QString own = S("Own%1").arg(index);
    for (int k = 0; k < 100; ++k) {
        if (!IniFile::WriteString(file, S("Option"), S("Key%1_%2").arg(index).arg(k), QString::number(k)))
            return 1;
        if (k % 10 == 9 &&
            (!IniFile::WriteSection(file, own, {S("Last=%1").arg(k)}) ||
             !IniFile::WriteString(file, own, S("Scratch"), S("x")) || !IniFile::DeleteKey(file, own, S("Scratch"))))
            return 2;
    }
    return 0;
});

TEST(SharedSettings, FourComputersWritingAtOnceKeepEveryKey)
{
    TestSupport::WriteBytes(cfgFile(), "; shared settings\r\n[Option]\r\nMastSortItem0=物件番号\r\n");
    ASSERT_EQ(TestSupport::RunChildren("ini-write-keys", 4), QList<int>({0, 0, 0, 0}));
    const QStringList option = IniFile::ReadSection(cfgFile(), S("Option"));
    EXPECT_EQ(option.size(), 401);
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ(IniFile::ReadString(cfgFile(), S("Option"), S("Key%1_%2").arg(i).arg(k), S("?")),
                      QString::number(k))
                << i << " " << k;
        EXPECT_EQ(IniFile::ReadSection(cfgFile(), S("Own%1").arg(i)), QStringList{S("Last=99")});
    }
    EXPECT_FALSE(QFile::exists(FileLock::LockPathOf(cfgFile())));
}

TEST(SharedSettings, AHeldLockStopsTheWriteAndALeftOneIsTakenOver)
{
    TestSupport::WriteBytes(cfgFile(), "[Option]\r\n");
    {
        const FileLock held(cfgFile());
        ASSERT_TRUE(held.IsLocked());
        bool other = true;
        std::thread([&] { other = FileLock(cfgFile(), 50).IsLocked(); }).join();
        EXPECT_FALSE(other);
        // The holder itself writes on through the writers' own lock, and keeps its lock after them.
        EXPECT_TRUE(IniFile::WriteString(cfgFile(), S("Option"), S("B"), S("2")));
        EXPECT_TRUE(QFile::exists(FileLock::LockPathOf(cfgFile())));
    }
    EXPECT_FALSE(QFile::exists(FileLock::LockPathOf(cfgFile())));
    // A lock file left by a program of this computer that is no longer running.
    TestSupport::WriteBytes(FileLock::LockPathOf(cfgFile()),
                            "999999999\ntavro-mizen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    EXPECT_TRUE(IniFile::WriteString(cfgFile(), S("Option"), S("A"), S("1")));
    EXPECT_EQ(IniFile::ReadString(cfgFile(), S("Option"), S("A"), S("?")), S("1"));
    EXPECT_FALSE(QFile::exists(FileLock::LockPathOf(cfgFile())));
}

} // namespace
