/*
 * Checks how ini settings files are turned into global settings and written back: system options,
 * homepage colours, window placements, menu position, map and lock values. A test puts CP932 files
 * into the B_system folder, calls a loader of SysFile or TvFile, and compares the globals; the
 * save functions are then judged by the resulting file. Bad numbers are also judged by the 【WARN】
 * lines in test.log. Because the settings are globals, the fixture resets the main ones before
 * each test. Loading comes before saving wherever the save has to know what the file held earlier.
 */
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cLogger.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
class SettingsFiles : public ::testing::Test
{
protected:
    // Puts the globals back to their defaults so that values loaded by one test do not leak into
    // the next, and turns the program log on, since the tests count its warnings.
    void SetUp() override
    {
        QDir().mkpath(sys());
        gSystemSettings = SystemSettings();
        gNewUpDate = 1;
        gHomepageColors = HomepageColors();
        cLogger &log = cLogger::Program();
        log.SetOutputPath(gAppPath + QStringLiteral("test.log"));
        log.SetAllowOutput(true);
        log.SetOutputLevel(cLogger::Debug);
    }
    static QString sys() { return gAppPath + QStringLiteral("B_system/"); }
    // Stores the text as CP932, so the Japanese keys and values reach the loaders in the encoding
    // the tests use for these files.
    static void write(const QString &name, const QString &text)
    {
        TestSupport::WriteBytes(sys() + name, Cp932::Encode(text));
    }
    // Picks the warnings out of the program log by their 【WARN】 mark. The log grows over a test,
    // so a test that counts warnings per case has to delete it first.
    static QStringList warnLines()
    {
        QString text;
        Cp932::ReadTextFile(gAppPath + QStringLiteral("test.log"), text);
        return Cp932::SplitLines(text).filter(QStringLiteral("【WARN】"));
    }
};
} // namespace

TEST_F(SettingsFiles, MissingFilesGiveDefaultsAndTheHomepageKeysAreWrittenBack)
{
    // A leftover value shows that loading without a file replaces the old name with the empty
    // default instead of leaving it.
    gSystemSettings.CompanyName = QStringLiteral("old");
    SysFile::LoadSystemSettings();
    SysFile::LoadHomepageSettings();
    EXPECT_TRUE(gSystemName.isEmpty());
    EXPECT_TRUE(gCompanyName.isEmpty());
    EXPECT_TRUE(gCompanyNoteLines[5].isEmpty());
    EXPECT_TRUE(gMastSortSettings[5].Items.isEmpty());
    EXPECT_EQ(gDeadLine, 21);
    EXPECT_EQ(gBCodeMode, 0);
    EXPECT_EQ(gBukkenDiscernment, 0);
    EXPECT_EQ(gOutlookMode, 0);
    EXPECT_EQ(gNewUpDate, 1);
    EXPECT_EQ(gHomepageColors.EkiEvenLine, QStringLiteral("E6E6E6"));
    EXPECT_TRUE(warnLines().isEmpty());

    // Nothing was changed since the load, yet the save still creates the file, because keys
    // missing from it are written with their current values.
    SysFile::SaveHomepageSettings();
    const QString hp = sys() + QStringLiteral("B_SysHp.ini");
    EXPECT_EQ(
        IniFile::ReadSection(hp, QStringLiteral("Kyojyu")),
        (QStringList{"IchiranTitle=FF962D", "IchiranTitleFont=FFFFFF", "EkiTitle=FF962D", "EkiTitleFont=FFFFFF",
                     "EkiOddLine=FFFFFF", "EkiOddLineFont=000000", "EkiEvenLine=E6E6E6", "EkiEvenLineFont=000000"}));
    // The section is asked for as "Homepage" while the file holds "[HomePage]": lookups ignore
    // case, so the spelling on disk needs the byte check that follows.
    EXPECT_EQ(IniFile::ReadSection(hp, QStringLiteral("Homepage")), QStringList{"NewUpDate=1"});
    EXPECT_TRUE(TestSupport::ReadBytes(hp).contains("[HomePage]"));
}

TEST_F(SettingsFiles, NamesMeetWhateverTheirCase)
{
    // Both files spell a section differently from the name used on saving, "[option]" and
    // "[Homepage]", and their values must still be found.
    write(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[option]\r\nStartup=1\r\n"));
    write(QStringLiteral("B_SysHp.ini"), QStringLiteral("[Homepage]\r\nNewUpDate=7\r\n"));
    SysFile::LoadSystemSettings();
    SysFile::LoadHomepageSettings();
    EXPECT_EQ(gStartUpMode, 1);
    EXPECT_EQ(gNewUpDate, 7);
    gNewUpDate = 3;
    SysFile::SaveHomepageSettings();
    // The raw bytes show that the save changed the line under the existing header. A
    // case-sensitive search would have added a second "[HomePage]" section, and the old value
    // would stay beside the new one.
    const QByteArray hp = TestSupport::ReadBytes(sys() + QStringLiteral("B_SysHp.ini"));
    EXPECT_TRUE(hp.contains("[Homepage]\r\nNewUpDate=3\r\n")) << hp.constData();
    EXPECT_FALSE(hp.contains("[HomePage]"));
}

// B_SysHp.ini is shared: the save writes the keys missing from the file and those this computer changed, and
// leaves a key another computer saved after this one read it.
TEST_F(SettingsFiles, TheHomepageSaveLeavesAnotherComputersLaterSave)
{
    struct Case
    {
        const char *name;
        QString file;          // at the read
        short ownDays;         // 0: as read
        QString ownEkiTitle;   // empty: as read
        QString elsewhereDays; // another computer's save after the read, empty: none
        QString elsewhereEkiTitle;
        QString days, ekiTitle, ekiEvenLine; // the file after the save
    };
    const QString full = QStringLiteral("[Kyojyu]\r\nIchiranTitle=FF962D\r\nIchiranTitleFont=FFFFFF\r\n"
                                        "EkiTitle=FF962D\r\nEkiTitleFont=FFFFFF\r\nEkiOddLine=FFFFFF\r\n"
                                        "EkiOddLineFont=000000\r\nEkiEvenLine=E6E6E6\r\nEkiEvenLineFont=000000\r\n"
                                        "[HomePage]\r\nNewUpDate=1\r\n");
    const QString daysOnly = QStringLiteral("[HomePage]\r\nNewUpDate=1\r\n");
    // When both sides changed a key, the other computer's later save wins: own 3 against 7 leaves
    // 7. In the "missing keys" case the file lacks the colours, so the default FF962D is filled in
    // while the foreign 7 stays.
    const QList<Case> cases = {
        {"unchanged here, saved elsewhere", full, 0, {}, "7", "00FF00", "7", "00FF00", "E6E6E6"},
        {"changed here only", full, 3, "123456", {}, {}, "3", "123456", "E6E6E6"},
        {"changed here and elsewhere", full, 3, "123456", "7", "00FF00", "7", "00FF00", "E6E6E6"},
        {"missing keys", daysOnly, 0, {}, "7", {}, "7", "FF962D", "E6E6E6"},
        {"no file", {}, 5, {}, {}, {}, "5", "FF962D", "E6E6E6"},
    };
    const QString hp = sys() + QStringLiteral("B_SysHp.ini");
    for (const Case &c : cases) {
        // Starts each case without the file left by the one before; an empty c.file then means
        // that no file exists at the read.
        QFile::remove(hp);
        if (!c.file.isEmpty())
            write(QStringLiteral("B_SysHp.ini"), c.file);
        // The load has to come before the simulated foreign save, because the values read here are
        // what the later save compares with.
        SysFile::LoadHomepageSettings();
        if (c.ownDays)
            gNewUpDate = c.ownDays;
        if (!c.ownEkiTitle.isEmpty())
            gHomepageColors.EkiTitle = c.ownEkiTitle;
        // Writes straight to the file and leaves the globals alone, just as another computer's
        // save would be unseen by this one.
        if (!c.elsewhereDays.isEmpty())
            IniFile::WriteString(hp, QStringLiteral("HomePage"), QStringLiteral("NewUpDate"), c.elsewhereDays);
        if (!c.elsewhereEkiTitle.isEmpty())
            IniFile::WriteString(hp, QStringLiteral("Kyojyu"), QStringLiteral("EkiTitle"), c.elsewhereEkiTitle);
        SysFile::SaveHomepageSettings();
        // A default that no case expects, so a key missing from the file cannot pass for a right
        // value.
        const QString none = QStringLiteral("<none>");
        EXPECT_EQ(IniFile::ReadString(hp, QStringLiteral("Homepage"), QStringLiteral("NewUpDate"), none), c.days)
            << c.name;
        EXPECT_EQ(IniFile::ReadString(hp, QStringLiteral("Kyojyu"), QStringLiteral("EkiTitle"), none), c.ekiTitle)
            << c.name;
        EXPECT_EQ(IniFile::ReadString(hp, QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine"), none), c.ekiEvenLine)
            << c.name;
    }
}

TEST_F(SettingsFiles, SixteenBitNumbers)
{
    // Text is read by its leading number, so "12ab" gives 12 and "x" gives 0, both without a
    // warning. An empty value counts as missing and gives the default 21. A number beyond 16 bits,
    // such as 32768, also falls back to 21 but is logged.
    struct Case
    {
        const char *line; // the DeadLine line, or nullptr for none
        short expected;
        int warns;
    } cases[] = {
        {nullptr, 21, 0},
        {"DeadLine=", 21, 0},
        {"DeadLine=x", 0, 0},
        {"DeadLine=12ab", 12, 0},
        {"DeadLine=-5", -5, 0},
        {"DeadLine=-32768", -32768, 0},
        {"DeadLine=32767", 32767, 0},
        {"DeadLine=32768", 21, 1},
        {"DeadLine=40000", 21, 1},
    };
    for (const Case &c : cases) {
        // Clears the warnings of the previous case, so the count below belongs to this value
        // alone.
        QFile::remove(gAppPath + QStringLiteral("test.log"));
        write(QStringLiteral("B_SysCfg.ini"),
              QStringLiteral("[Printer]\r\n") +
                  (c.line ? QString::fromLatin1(c.line) + QStringLiteral("\r\n") : QString()));
        SysFile::LoadSystemSettings();
        EXPECT_EQ(gDeadLine, c.expected) << (c.line ? c.line : "(none)");
        const QStringList warns = warnLines();
        // Has to be an ASSERT: with too few warnings the test must stop before warns[0] is read.
        ASSERT_EQ(warns.size(), c.warns) << (c.line ? c.line : "(none)");
        if (c.warns) {
            EXPECT_TRUE(warns[0].contains(sys() + QStringLiteral("B_SysCfg.ini"))) << warns[0].toStdString();
            EXPECT_TRUE(warns[0].contains(QStringLiteral("[Printer]")));
            EXPECT_TRUE(warns[0].contains(QStringLiteral("DeadLine")));
            // "DeadLine=" is nine characters long, so mid(9) leaves the value, for example
            // "32768", which the warning must quote.
            EXPECT_TRUE(warns[0].contains(QString::fromLatin1(c.line).mid(9)));
        }
    }
}

TEST_F(SettingsFiles, DiscernmentFollowsCodeModeOnlyWhenMinusOne)
{
    // A missing BukkenDiscernment acts like -1 and takes over BCodeMode, here 1. A written 0 is a
    // real choice and must not be mistaken for a missing value, so it stays 0.
    struct Case
    {
        const char *lines;
        short expected;
    } cases[] = {
        {"BCodeMode=1\r\n", 1},
        {"BCodeMode=1\r\nBukkenDiscernment=-1\r\n", 1},
        {"BCodeMode=1\r\nBukkenDiscernment=0\r\n", 0},
        {"BukkenDiscernment=1\r\n", 1},
    };
    for (const Case &c : cases) {
        write(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[Option]\r\n") + QString::fromLatin1(c.lines));
        SysFile::LoadSystemSettings();
        EXPECT_EQ(gBukkenDiscernment, c.expected) << c.lines;
    }
}

TEST_F(SettingsFiles, DataSetFilesAndSharedFiles)
{
    // With data set 2 selected, B_SysCfg2.ini and B_SysDat2.ini are read in place of the files
    // without a number. The homepage file and the per-computer TESTPCB_SysEnv.ini carry no set
    // number.
    AppContext::SetSelectNumber(QStringLiteral("2"));
    // A decoy: if the loader took the file without the number, the company name would come out as
    // 既定 instead of 第二.
    write(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[Printer]\r\nCompany=既定\r\n"));
    write(
        QStringLiteral("B_SysCfg2.ini"),
        QStringLiteral("[SYSTEM]\r\nSystemName=売買\r\n[Printer]\r\nCompany=第二\r\nMember5=宅建協会\r\n"
                       "[Area]\r\nTrainNm=沿線\r\n[Option]\r\nMastSortItem5=価格,物件番号\r\nMastSortMode5=DESC\r\n"));
    write(QStringLiteral("B_SysDat2.ini"), QStringLiteral("[SendDrawing]\r\nSendDrawType=1\r\n"));
    write(QStringLiteral("TESTPCB_SysEnv.ini"), QStringLiteral("[Mailer]\r\nOutlookMode=1\r\n"));
    write(QStringLiteral("B_SysHp.ini"), QStringLiteral("[Kyojyu]\r\nEkiTitle=123456\r\n"));
    SysFile::LoadSystemSettings();
    SysFile::LoadHomepageSettings();
    EXPECT_EQ(gSystemName, QStringLiteral("売買"));
    EXPECT_EQ(gCompanyName, QStringLiteral("第二"));
    EXPECT_EQ(gCompanyNoteLines[5], QStringLiteral("宅建協会"));
    EXPECT_EQ(gTrainName, QStringLiteral("沿線"));
    EXPECT_EQ(gMastSortSettings[5].Items, QStringLiteral("価格,物件番号"));
    EXPECT_EQ(gMastSortSettings[5].Order, QStringLiteral("DESC"));
    EXPECT_EQ(gSendDrawType, 1);
    EXPECT_EQ(gOutlookMode, 1);
    EXPECT_EQ(gHomepageColors.EkiTitle, QStringLiteral("123456"));
    // The file sets only EkiTitle, so the other colours of the section keep their defaults.
    EXPECT_EQ(gHomepageColors.IchiranTitle, QStringLiteral("FF962D"));

    // The whole set can be copied and put back.
    const SystemSettings saved = gSystemSettings;
    // gCompanyName belongs to gSystemSettings, so changing it alters the set and assigning the
    // saved copy brings 第二 back.
    gCompanyName = QStringLiteral("変更");
    gSystemSettings = saved;
    EXPECT_EQ(gCompanyName, QStringLiteral("第二"));

    gMastSortSettings[0].Items = QStringLiteral("沿線番号,駅番号");
    gMastSortSettings[0].Order = QStringLiteral("ASC");
    // The options go to the file of the selected data set. Entry 5, loaded earlier and not touched
    // since, has to survive the write with its DESC order.
    TvFile::WriteMastSortOptions();
    const QString cfg2 = sys() + QStringLiteral("B_SysCfg2.ini");
    EXPECT_EQ(IniFile::ReadString(cfg2, "Option", "MastSortItem0", "?"), QStringLiteral("沿線番号,駅番号"));
    EXPECT_EQ(IniFile::ReadString(cfg2, "Option", "MastSortMode0", "?"), QStringLiteral("ASC"));
    EXPECT_EQ(IniFile::ReadString(cfg2, "Option", "MastSortMode5", "?"), QStringLiteral("DESC"));
    // The "?" default coming back proves that the key was not written to the configuration file of
    // the other data set.
    EXPECT_EQ(IniFile::ReadString(sys() + "B_SysCfg.ini", "Option", "MastSortItem0", "?"), QStringLiteral("?"));
}

TEST_F(SettingsFiles, TextsAreCutAt254Bytes)
{
    // U+4E9C takes two bytes in CP932, so the limit of 254 bytes allows 127 of them. After the
    // one-byte "a", 126 characters make 253 bytes; another would reach 255, so it is dropped whole
    // rather than cut in half.
    const QString kanji(150, QChar(0x4E9C));
    write(QStringLiteral("B_SysCfg.ini"), QStringLiteral("[Printer]\r\nCompany=") + kanji +
                                              QStringLiteral("\r\nAddress=a") + kanji + QStringLiteral("\r\n"));
    SysFile::LoadSystemSettings();
    EXPECT_EQ(gCompanyName, QString(127, QChar(0x4E9C)));
    EXPECT_EQ(gCompanyAddress, QStringLiteral("a") + QString(126, QChar(0x4E9C)));
}

TEST_F(SettingsFiles, MissingPlacementFileGivesDefaultsAndWritesExactlyTheKeys)
{
    const QString file = sys() + QStringLiteral("TESTPCB_WinDat.ini");
    QFile::remove(file);
    // Fills the placements with values that differ from the defaults, so an entry the reader skips
    // is noticed below.
    gWindowPlacements.fill(WindowPlacement{1, 2, 3, 4, 2});
    TvFile::ReadWindowPlacements(file);
    for (const WindowPlacement &p : gWindowPlacements) {
        EXPECT_EQ(p.Left, 0);
        EXPECT_EQ(p.Top, 0);
        EXPECT_EQ(p.Width, 15 * 500);
        EXPECT_EQ(p.Height, 15 * 350);
        EXPECT_EQ(p.State, 0);
    }
    TvFile::WriteWindowPlacements(file);
    QStringList expected;
    // Indexes 0 to 70 are 71 windows with five values each, which makes 355 lines. The order
    // matters as well, because the section is compared as a list.
    for (int i = 0; i <= 70; ++i)
        for (const char *f : {"Left", "Top", "Width", "Height", "State"})
            expected << QStringLiteral("Wind%1-%2=%3")
                            .arg(i)
                            .arg(QLatin1String(f))
                            .arg(QLatin1String(f) == QLatin1String("Width")    ? 7500
                                 : QLatin1String(f) == QLatin1String("Height") ? 5250
                                                                               : 0);
    EXPECT_EQ(IniFile::ReadSection(file, QStringLiteral("WINDOW")), expected);
    EXPECT_EQ(IniFile::ReadSection(file, QStringLiteral("INFORMATION")), QStringList{"Version=V1"});
    const QByteArray bytes = TestSupport::ReadBytes(file);
    // The two brackets are the headers of WINDOW and INFORMATION. The count of "Wind" is
    // case-sensitive, so the header "[WINDOW]" does not add to the 355 keys.
    EXPECT_EQ(bytes.count("["), 2);
    EXPECT_EQ(bytes.count("Wind"), 355);
    EXPECT_TRUE(warnLines().isEmpty());
}

TEST_F(SettingsFiles, PlacementValues)
{
    // Placement values are read more strictly than DeadLine: blanks around the number are
    // accepted, but "12ab" gives 0 and a warning instead of 12. An empty value and one too large
    // for 32 bits do the same.
    struct Case
    {
        const char *value; // Wind3-Left
        qint32 expected;
        int warns;
    } cases[] = {
        {"120", 120, 0}, {" -45 ", -45, 0}, {"", 0, 1}, {"abc", 0, 1}, {"12ab", 0, 1}, {"99999999999", 0, 1},
    };
    const QString file = sys() + QStringLiteral("TESTPCB_WinDat.ini");
    for (const Case &c : cases) {
        QFile::remove(gAppPath + QStringLiteral("test.log"));
        write(QStringLiteral("TESTPCB_WinDat.ini"), QStringLiteral("[WINDOW]\r\nWind3-Left=") +
                                                        QString::fromLatin1(c.value) +
                                                        QStringLiteral("\r\nWind5-Width=9000\r\n"));
        TvFile::ReadWindowPlacements(file);
        EXPECT_EQ(gWindowPlacements[3].Left, c.expected) << c.value;
        // Wind3-Width is missing from the file, so it gets the default of 7500; a bad Left does
        // not disturb the other values of its window, nor those of window 5.
        EXPECT_EQ(gWindowPlacements[3].Width, 7500);
        EXPECT_EQ(gWindowPlacements[5].Width, 9000);
        EXPECT_EQ(gWindowPlacements[5].Height, 5250);
        const QStringList warns = warnLines();
        ASSERT_EQ(warns.size(), c.warns) << c.value;
        if (c.warns) {
            // The warning quotes the value exactly as it stands in the file, which lets even an
            // empty one be seen as Wind3-Left="".
            EXPECT_TRUE(warns[0].contains(file) && warns[0].contains(QStringLiteral("[WINDOW]")) &&
                        warns[0].contains(QStringLiteral("Wind3-Left=\"") + QLatin1String(c.value) + u'"'))
                << warns[0].toStdString();
        }
    }
}

TEST_F(SettingsFiles, PlacementWriteKeepsOtherKeysAndSpellings)
{
    write(QStringLiteral("TESTPCB_WinDat.ini"), QStringLiteral("[window]\r\nwind0-left=5\r\nOther=1\r\n"));
    const QString file = sys() + QStringLiteral("TESTPCB_WinDat.ini");
    // Read first, so that the placements not set below hold defaults and not what an earlier test
    // left in the global array.
    TvFile::ReadWindowPlacements(file);
    gWindowPlacements[0].Left = 300;
    gWindowPlacements[70].State = 2;
    TvFile::WriteWindowPlacements(file);
    const QStringList lines = IniFile::ReadSection(file, QStringLiteral("WINDOW"));
    // The 355 placement keys plus the foreign "Other" make 356 lines. "wind0-left" is updated
    // where it stands and keeps its spelling; a case-sensitive match would add a second line for
    // it and give 357.
    ASSERT_EQ(lines.size(), 356);
    EXPECT_EQ(lines[0], QStringLiteral("wind0-left=300"));
    EXPECT_EQ(lines[1], QStringLiteral("Other=1"));
    // Missing keys are appended in index order, so the last value of window 70 ends the section.
    EXPECT_EQ(lines.last(), QStringLiteral("Wind70-State=2"));
}

TEST_F(SettingsFiles, MenuMapAndLockSettings)
{
    write(QStringLiteral("B_SysDat.ini"),
          QStringLiteral(
              "[Window]\r\nWinX=40000\r\nWinY=-300\r\n[Initial]\r\nIniSyu=70000\r\n[Environ]\r\nMaxLocks=9501\r\n"));
    write(QStringLiteral("B_SysEnv.ini"), QStringLiteral("[MAP]\r\nエリア=MAPPLE\r\n緯度=35\r\n"));
    const QString dat = sys() + QStringLiteral("B_SysDat.ini");
    // 9501 is read as it stands, while a file that does not exist gives 0 instead of an error.
    EXPECT_EQ(TvFile::ReadMaxLocks(dat), 9501);
    EXPECT_EQ(TvFile::ReadMaxLocks(sys() + QStringLiteral("none.ini")), 0);
    TvFile::ReadMenuSettings(dat);
    // WinX=40000 does not fit into 16 bits and falls back to 0, which accounts for the single
    // warning. IniSyu=70000 is accepted because that value has a wider range.
    EXPECT_EQ(gMainMenuLeft, 0);
    EXPECT_EQ(gMainMenuTop, -300);
    EXPECT_EQ(gCurrentSyubetu, 70000);
    EXPECT_EQ(warnLines().size(), 1);

    gMainMenuLeft = 1200;
    gCurrentSyubetu = 3;
    TvFile::WriteMenuSettings(dat);
    // The top position was not changed after the read, so -300 must come back from the write as it
    // was.
    EXPECT_EQ(IniFile::ReadSection(dat, "Window"), (QStringList{"WinX=1200", "WinY=-300"}));
    EXPECT_EQ(IniFile::ReadSection(dat, "Initial"), QStringList{"IniSyu=3"});

    // A new per-computer file receives the shared map settings.
    TvFile::ReadMapSettings(sys() + QStringLiteral("B_SysEnv.ini"));
    const QString own = sys() + QStringLiteral("TESTPCB_SysEnv.ini");
    TvFile::WriteMapSettings(own);
    // Keys that the shared file lacked are written as 0, so the new file holds the full set of
    // six.
    EXPECT_EQ(IniFile::ReadSection(own, QStringLiteral("MAP")),
              (QStringList{"地域=0", "エリア=MAPPLE", "スケール=0", "色=0", "緯度=35", "経度=0"}));
    // Empties the settings in memory, so the values checked next can only come from the computer's
    // own file.
    gMapSettings = MapSettings();
    TvFile::ReadMapSettings(own);
    EXPECT_EQ(gMapSettings.Area, QStringLiteral("MAPPLE"));
    EXPECT_EQ(gMapSettings.Latitude, 35);
}
