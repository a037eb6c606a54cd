/*
 * Checks how the property window's settings are read from INI files, written back to them and
 * exchanged with the form. The fixture builds paths for data set 2 and computer PC1; a test then
 * either stores raw keys, calls Read and compares the fields, or sets fields, calls Write and
 * looks the raw keys up again. The second argument of both calls selects the window mode: 0 uses
 * the Panel-1 keys, 1 leaves them out. The third is the smallest pane height for Read, but for
 * Write a flag that keeps the stored height from being replaced. The last test touches no files
 * and follows values through ApplyTo and TakeFrom.
 */
#include "core/cPrivateProfile.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"
#include "property/cEstSettings.h"
#include "support/Profile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::PutProfileString;
using TestSupport::S;

namespace {

class EstSettings : public ::testing::Test
{
protected:
    cEstSettingsPaths paths;
    void SetUp() override
    {
        // The INI files named by the paths lie in this folder. mkpath also creates missing parents
        // and succeeds when the folder is already there, so it can run before each test.
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        paths = cEstSettingsPaths::Of(TestSupport::AppDir(), S("2"), S("PC1"));
    }
    // The key's text, "<none>" when it is missing.
    static QString Get(const QString &file, const QString &section, const QString &key)
    {
        cPrivateProfile ini;
        ini.SetFileName(file);
        ini.SetSectionName(section);
        ini.SetKeyName(key);
        // The marker lets a test tell a key that was never written from one stored as 0.
        ini.SetDefault(S("<none>"));
        return ini.GetString();
    }
};

TEST_F(EstSettings, PathsOfTheDataSetAndComputer)
{
    const cEstSettingsPaths p = cEstSettingsPaths::Of(S("/opt/tv/"), S("3"), S("PC9"));
    // The data set number goes before the extension of SysCfg and SysDat, while the computer name
    // goes in front of B_SysEnv. SysInf carries neither, so data sets and computers under one
    // folder share it.
    EXPECT_EQ(p.SysCfg, S("/opt/tv/B_system/B_SysCfg3.ini"));
    EXPECT_EQ(p.SysDat, S("/opt/tv/B_system/B_SysDat3.ini"));
    EXPECT_EQ(p.SysInf, S("/opt/tv/B_system/B_SysInf.ini"));
    EXPECT_EQ(p.SysEnv, S("/opt/tv/B_system/PC9B_SysEnv.ini"));
    EXPECT_EQ(p.TempFolder, S("/opt/tv/B_Temp/"));
    // An empty data set drops the number and leaves the plain B_SysDat.ini.
    EXPECT_EQ(cEstSettingsPaths::Of(S("/opt/tv/"), QString(), S("PC9")).SysDat, S("/opt/tv/B_system/B_SysDat.ini"));
}

TEST_F(EstSettings, DefaultsWithoutFiles)
{
    cEstSettings s;
    // Differs from the default, so the 1000 expected below proves that Read overwrites a field
    // even when its key is missing.
    s.PlanDelay = 5;
    s.Read(paths, 0, 480);
    EXPECT_FALSE(s.InputChkMode);
    EXPECT_EQ(s.FolderRegMode, 0);
    EXPECT_EQ(s.KakuninYotei, 14);
    EXPECT_EQ(s.PanelHeight, 480);
    EXPECT_FALSE(s.PanelPin);
    EXPECT_FALSE(s.ThumbnailState);
    EXPECT_TRUE(s.TesuuUnit.isEmpty());
    EXPECT_TRUE(s.KumiaiDefault.isEmpty());
    EXPECT_EQ(s.PlanDelay, 1000);
    EXPECT_EQ(s.AllFiles, 0);
    EXPECT_EQ(s.GoogleMapCopy, 0);
    // A missing key reads as 1, the value for which DeleteAsksPassword answers false.
    EXPECT_EQ(s.DeletePassword, 1);
    EXPECT_FALSE(s.DeleteAsksPassword());
    for (qint32 v : {s.AutoCompleteBukken, s.AutoCompleteAddress, s.AutoCompleteGyousya, s.AutoCompleteKenpei,
                     s.AutoCompleteKanri})
        EXPECT_EQ(v, 1);
    EXPECT_EQ(cEstSettings::CheckColsSyubetu(paths, 1), 0);
}

TEST_F(EstSettings, StoredValuesAndTheListPaneMinimum)
{
    PutProfileString(paths.SysCfg, S("Option"), S("InputChkMode"), S("1"));
    PutProfileString(paths.SysCfg, S("Option"), S("KakuninYotei"), S("30"));
    PutProfileString(paths.SysDat, S("Panel-1"), S("Height"), S("100"));
    PutProfileString(paths.SysDat, S("Panel-1"), S("Pin"), S("1"));
    PutProfileString(paths.SysDat, S("Unit"), S("Kumiai"), S("有（管理会社委託）"));
    PutProfileString(paths.SysEnv, S("AutoComplete"), S("Address"), S("0"));
    PutProfileString(paths.SysDat, S("CheckCols-1"), S("Syubetu1"), S("3"));
    PutProfileString(paths.SysDat, S("CheckCols-1"), S("Tokusyoku4"), S("5"));
    cEstSettings s;
    s.Read(paths, 0, 480);
    EXPECT_TRUE(s.InputChkMode);
    EXPECT_EQ(s.KakuninYotei, 30);
    EXPECT_EQ(s.PanelHeight, 480); // below the minimum
    EXPECT_TRUE(s.PanelPin);
    EXPECT_EQ(s.KumiaiDefault, S("有（管理会社委託）"));
    EXPECT_EQ(s.AutoCompleteAddress, 0);
    EXPECT_EQ(s.AutoCompleteBukken, 1);
    // The only Syubetu key stored is Syubetu1, so TokusenFlag(3) has to lead to that key to give
    // 3. TokusenFlag(2) leads to a key that is not stored and gives 0.
    EXPECT_EQ(cEstSettings::CheckColsSyubetu(paths, cEstSettings::TokusenFlag(3)), 3);
    EXPECT_EQ(cEstSettings::CheckColsSyubetu(paths, cEstSettings::TokusenFlag(2)), 0);
    EXPECT_EQ(cEstSettings::CheckColsTokusyoku(paths, 4), 5);

    PutProfileString(paths.SysDat, S("Panel-1"), S("Height"), S("2400"));
    s.Read(paths, 0, 480);
    EXPECT_EQ(s.PanelHeight, 2400);
    // A single window reads no pane height or pin.
    s.Read(paths, 1, 480);
    // The object still held 2400 and a set pin from the earlier reads, so mode 1 must reset both
    // fields and not merely skip them.
    EXPECT_EQ(s.PanelHeight, 0);
    EXPECT_FALSE(s.PanelPin);
}

TEST_F(EstSettings, OnlyDeletePasswordOneSkipsThePassword)
{
    // Both 0 and 2 ask, so the rule compares with exactly 1 and is not a test for zero or
    // non-zero.
    for (const auto &[stored, asks] : {std::pair{"0", true}, std::pair{"2", true}, std::pair{"1", false}}) {
        PutProfileString(paths.SysDat, S("MessagePut"), S("DeletePassword"), S(stored));
        cEstSettings s;
        s.Read(paths, 2, 0);
        EXPECT_EQ(s.DeleteAsksPassword(), asks) << stored;
    }
}

TEST_F(EstSettings, WriteBackWritesEveryValueItOwns)
{
    cEstSettings s;
    // Fills the fields not set below with their defaults; the Delay of 1000 found in the file
    // later comes from here.
    s.Read(paths, 0, 480);
    s.TesuuUnit = S("%");
    s.KumiaiDefault = S("有");
    s.PanelHeight = 1500;
    s.PanelPin = true;
    ASSERT_TRUE(s.Write(paths, 0, false));
    EXPECT_EQ(Get(paths.SysCfg, S("Option"), S("InputChkMode")), S("0"));
    EXPECT_EQ(Get(paths.SysDat, S("Panel-1"), S("Height")), S("1500"));
    EXPECT_EQ(Get(paths.SysDat, S("Panel-1"), S("Pin")), S("1"));
    EXPECT_EQ(Get(paths.SysDat, S("Thumbnail"), S("State")), S("0"));
    EXPECT_EQ(Get(paths.SysDat, S("Unit"), S("Tesuu")), S("%"));
    EXPECT_EQ(Get(paths.SysDat, S("Unit"), S("Kumiai")), S("有"));
    EXPECT_EQ(Get(paths.SysDat, S("Plan"), S("Delay")), S("1000"));
    EXPECT_EQ(Get(paths.SysDat, S("ImageExtension"), S("AllFiles")), S("0"));
    // Read-only settings stay as the environment settings window left them.
    EXPECT_EQ(Get(paths.SysCfg, S("Option"), S("KakuninYotei")), S("<none>"));
    EXPECT_EQ(Get(paths.SysDat, S("MessagePut"), S("DeletePassword")), S("<none>"));
    // No SysEnv file appears, which shows that Write stores none of the AutoComplete values.
    EXPECT_FALSE(QFile::exists(paths.SysEnv));

    // A preset's height is not remembered; the pin is.
    s.PanelHeight = 700;
    s.PanelPin = false;
    // With the flag set, 700 is dropped and the 1500 of the first Write stays, while the pin still
    // goes from 1 to 0.
    ASSERT_TRUE(s.Write(paths, 0, true));
    EXPECT_EQ(Get(paths.SysDat, S("Panel-1"), S("Height")), S("1500"));
    EXPECT_EQ(Get(paths.SysDat, S("Panel-1"), S("Pin")), S("0"));

    // A single window leaves Panel-1 alone.
    const cEstSettingsPaths other = cEstSettingsPaths::Of(TestSupport::AppDir(), S("5"), S("PC1"));
    // Data set 5 has files of its own, so the values written above for data set 2 cannot show up
    // in these checks.
    ASSERT_TRUE(s.Write(other, 1, false));
    EXPECT_EQ(Get(other.SysDat, S("Panel-1"), S("Height")), S("<none>"));
    EXPECT_EQ(Get(other.SysDat, S("Panel-1"), S("Pin")), S("<none>"));
    EXPECT_EQ(Get(other.SysDat, S("Unit"), S("Kumiai")), S("有"));
}

TEST_F(EstSettings, WriteFailureIsReported)
{
    // A folder that is a plain file cannot hold the settings.
    TestSupport::WriteBytes(TestSupport::AppDir() + S("blocked"), "x");
    const cEstSettingsPaths p = cEstSettingsPaths::Of(TestSupport::AppDir() + S("blocked/"), QString(), S("PC1"));
    // A default object is enough, because the path makes the write fail and not the values.
    EXPECT_FALSE(cEstSettings().Write(p, 0, false));
}

TEST_F(EstSettings, ValuesMoveBetweenFormAndFiles)
{
    cEstFormState f;
    // The context refers to f and does not copy it, so ApplyTo can set the form's controls through
    // ctx as well as the context's own fields.
    cEstContext ctx{f};
    cEstSettings s;
    s.InputChkMode = true;
    s.PanelPin = true;
    s.KumiaiDefault = S("有");
    s.GoogleMapCopy = 1;
    s.DeletePassword = 0;
    s.ApplyTo(ctx);
    EXPECT_TRUE(f.Checked(S("chkRequest")));
    EXPECT_TRUE(f.Checked(S("rbnSizeLock")));
    EXPECT_FALSE(f.Checked(S("chkButtonImage")));
    EXPECT_EQ(f.mDefaultKumiai, S("有"));
    EXPECT_EQ(ctx.mGoogleMapCopy, 1);
    EXPECT_EQ(ctx.mDeletePassword, 0);

    // Registering a property changes the default; the unload writes the new one.
    f.mDefaultKumiai = S("無");
    f.SetChecked(S("chkButtonImage"), true);
    s.TakeFrom(f);
    EXPECT_EQ(s.KumiaiDefault, S("無"));
    EXPECT_TRUE(s.ThumbnailState);
    // chkRequest is still ticked from ApplyTo, so this value comes back as it started.
    EXPECT_TRUE(s.InputChkMode);
}

} // namespace
