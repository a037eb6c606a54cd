// The per-computer settings files made from the shared ones.
#include "app/mPerComputerFiles.h"
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
QString sys(const QString &name)
{
    return gAppPath + QStringLiteral("B_system/") + name;
}

// Test texts are written with plain line feeds; the file gets CR LF line ends and CP932 bytes, so
// Japanese section and key names are read back through the same encoding as real settings.
void writeIni(const QString &name, const QString &text)
{
    TestSupport::WriteBytes(sys(name), Cp932::Encode(QString(text).replace(u'\n', QStringLiteral("\r\n"))));
}

QString read(const QString &name, const char *section, const char *key)
{
    return IniFile::ReadString(sys(name), QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("<none>"));
}

const QString kPcEnv = QStringLiteral("TESTPCB_SysEnv.ini");

TEST(PerComputerFiles, FreshInstallationMovesTheMailRouteOutOfTheConfiguration)
{
    writeIni(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[Option]\nOutlookMode=1\nDispMode=1\n"));
    mPerComputerFiles::PreparePerComputerFiles();
    // The route is moved and not copied: it leaves the configuration, while DispMode beside it
    // stays. It passes through the shared environment file into this computer's copy, so all three
    // files are checked.
    EXPECT_EQ(read(QStringLiteral("B_SysCfg.ini"), "Option", "OutlookMode"), QStringLiteral("<none>"));
    EXPECT_EQ(read(QStringLiteral("B_SysCfg.ini"), "Option", "DispMode"), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("B_SysEnv.ini"), "Mailer", "OutlookMode"), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("B_SysEnv.ini"), "INFORMATION", "Version"), QStringLiteral("V1"));
    EXPECT_EQ(read(kPcEnv, "Mailer", "OutlookMode"), QStringLiteral("1"));
    // Nothing supplied a scale, so the 0 is a default filled in by the preparation.
    EXPECT_EQ(read(kPcEnv, "MAP", "スケール"), QStringLiteral("0"));
    // The shared file and the computer's own carry separate version marks, V1 and V6.
    EXPECT_EQ(read(kPcEnv, "INFORMATION", "Version"), QStringLiteral("V6"));
    // No shared window placements: no copy.
    EXPECT_FALSE(QFileInfo::exists(sys(QStringLiteral("TESTPCB_WinDat.ini"))));
}

TEST(PerComputerFiles, MailRouteStaysInTheConfigurationWhenTheSharedFileCannotBeWritten)
{
    writeIni(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[Option]\nOutlookMode=1\n"));
    // A plain file stands where the shared file's folder should be.
    TestSupport::WriteBytes(gAppPath + QStringLiteral("nofolder"), "x");
    // No file can be created below a plain file, so writing the shared one must fail.
    EXPECT_THROW(mPerComputerFiles::MigrateSysEnvFile(gAppPath + QStringLiteral("nofolder/B_SysEnv.ini"), sys(kPcEnv)),
                 TvError);
    // The key may leave the configuration only after the shared file has been written; in the
    // other order this failure would lose the user's setting.
    EXPECT_EQ(read(QStringLiteral("B_SysCfg.ini"), "Option", "OutlookMode"), QStringLiteral("1"));
}

TEST(PerComputerFiles, EnvironmentFileMadeEarlierGetsOnlyTheKeysItLacks)
{
    // The shared values all differ from the defaults, so each one found later must have come from
    // here.
    writeIni(QStringLiteral("B_SysEnv.ini"),
             QStringLiteral("[Mailer]\nOutlookMode=1\n[MAP]\n地域=2\nエリア=MAPPLE\nスケール=3\n色=4\n緯度=35\n"
                            "経度=139\n[INFORMATION]\nVersion=V1\n"));
    // As the auto-update check leaves it, with one map key of its own.
    writeIni(kPcEnv, QStringLiteral("[Option]\nAutoUpdate=1\n[MAP]\n地域=7\n"));
    mPerComputerFiles::PreparePerComputerFiles();
    EXPECT_EQ(read(kPcEnv, "Option", "AutoUpdate"), QStringLiteral("1"));
    EXPECT_EQ(read(kPcEnv, "Mailer", "OutlookMode"), QStringLiteral("1"));
    // The computer's own value wins: 地域 stays 7 although the shared file says 2. The keys it
    // lacked are filled in beside it.
    EXPECT_EQ(read(kPcEnv, "MAP", "地域"), QStringLiteral("7"));
    EXPECT_EQ(read(kPcEnv, "MAP", "エリア"), QStringLiteral("MAPPLE"));
    EXPECT_EQ(read(kPcEnv, "MAP", "スケール"), QStringLiteral("3"));
    EXPECT_EQ(read(kPcEnv, "MAP", "経度"), QStringLiteral("139"));
    EXPECT_EQ(read(kPcEnv, "INFORMATION", "Version"), QStringLiteral("V6"));

    // A complete file is left byte for byte.
    const QByteArray before = TestSupport::ReadBytes(sys(kPcEnv));
    // The shared route changes from 1 to 0, but a complete file no longer follows it. Comparing
    // bytes also catches a rewrite that would leave the values alike.
    writeIni(QStringLiteral("B_SysEnv.ini"), QStringLiteral("[Mailer]\nOutlookMode=0\n"));
    mPerComputerFiles::PreparePerComputerFiles();
    EXPECT_EQ(TestSupport::ReadBytes(sys(kPcEnv)), before);
}

TEST(PerComputerFiles, WindowPlacementsAreCopiedOnce)
{
    writeIni(QStringLiteral("B_WinDat.ini"), QStringLiteral("[WINDOW]\nWind0-Left=100\n"));
    mPerComputerFiles::PreparePerComputerFiles();
    EXPECT_EQ(read(QStringLiteral("TESTPCB_WinDat.ini"), "WINDOW", "Wind0-Left"), QStringLiteral("100"));
    // With a copy already there the second run must not touch it, or placements saved on this
    // computer would be overwritten at each start. The copy keeps 100 although the shared file now
    // says 200.
    writeIni(QStringLiteral("B_WinDat.ini"), QStringLiteral("[WINDOW]\nWind0-Left=200\n"));
    mPerComputerFiles::PreparePerComputerFiles();
    EXPECT_EQ(read(QStringLiteral("TESTPCB_WinDat.ini"), "WINDOW", "Wind0-Left"), QStringLiteral("100"));
}

TEST(PerComputerFiles, ColumnFilesReceiveTheirListsSections)
{
    // The computer name goes in front and the list's short name before the extension: B_SysCol.ini
    // with B0 gives TESTPCB_SysColB0.ini. This only builds the path, as no B0 file appears in the
    // listing below.
    EXPECT_EQ(mPerComputerFiles::ColumnFilePath(sys(QStringLiteral("B_SysCol.ini")), QStringLiteral("B0")),
              sys(QStringLiteral("TESTPCB_SysColB0.ini")));
    writeIni(QStringLiteral("B_SysCol.ini"),
             QStringLiteral("[Bukken2]\n物件番号=1\n[GyoBukkenWidth]\n物件番号=900\n[Bukken3]\n"));
    // The B3 file exists beforehand, so the migration meets a list that already has its file.
    writeIni(QStringLiteral("TESTPCB_SysColB3.ini"), QStringLiteral("[Bukken3Width]\nx=1\n"));
    mPerComputerFiles::MigrateColumnFiles();
    // Sorted by name to make the comparison independent of the directory's order. The pattern
    // starts with the computer name, so the shared B_SysCol.ini is not listed.
    QStringList made = QDir(gAppPath + QStringLiteral("B_system"))
                           .entryList({QStringLiteral("TESTPCB_SysCol*.ini")}, QDir::Files, QDir::Name);
    EXPECT_EQ(made, (QStringList{QStringLiteral("TESTPCB_SysColB2.ini"), QStringLiteral("TESTPCB_SysColB3.ini"),
                                 QStringLiteral("TESTPCB_SysColGB.ini")}));
    EXPECT_EQ(read(QStringLiteral("TESTPCB_SysColB2.ini"), "Bukken2", "物件番号"), QStringLiteral("1"));
    EXPECT_EQ(read(QStringLiteral("TESTPCB_SysColGB.ini"), "GyoBukkenWidth", "物件番号"), QStringLiteral("900"));
    EXPECT_EQ(read(QStringLiteral("TESTPCB_SysColB3.ini"), "Bukken3", "x"), QStringLiteral("<none>"));
}
} // namespace
