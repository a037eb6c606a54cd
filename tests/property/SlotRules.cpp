// The image boxes' rules without a window: slot numbers of the pages, captions, drop acceptance, the remembered
// folders, the map launcher's arguments and result, the map product's detection and the movie's fitting.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/cRegistry.h"
#include "property/EstSlotRules.h"
#include "property/cMappleRegister.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
const QString kImages = S("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif");

// Both ends are included: Keys(4, 8) gives five names, ImgFdr4 to ImgFdr8.
QStringList Keys(int first, int last)
{
    QStringList keys;
    for (int n = first; n <= last; ++n)
        keys << S("ImgFdr") + QString::number(n);
    return keys;
}
} // namespace

// Page 0 uses the box number as the slot. Later photo pages start at 13, because 9 to 12 belong to
// the map, the movie and the second plan page: page 2, box 6 is 13 + 5 + 2 = 20. The expected last
// rows follow highest / 5 with a floor of 3, so 19 photos give row 3 while 20 already need row 4.
TEST(SlotRules, PageSlotNumbersAndCaptions)
{
    struct Case
    {
        int page, box, photoSlot;
    };
    for (const Case &c : {Case{0, 4, 4}, Case{0, 8, 8}, Case{1, 4, 13}, Case{2, 6, 20}, Case{3, 8, 27}, Case{6, 4, 38}})
        EXPECT_EQ(EstSlotRules::GetPhotoPageSlotNumber(c.page, c.box), c.photoSlot) << c.page << "/" << c.box;
    EXPECT_EQ(EstSlotRules::GetMadoriPageSlotNumber(0, 1), 1);
    EXPECT_EQ(EstSlotRules::GetMadoriPageSlotNumber(1, 1), 11);
    EXPECT_EQ(EstSlotRules::GetMadoriPageSlotNumber(1, 2), 12);

    // The photo tables always keep a free place after the highest photo.
    for (const auto &[highest, last] : {std::pair{0, 3}, {19, 3}, {20, 4}, {24, 4}, {25, 5}, {31, 6}})
        EXPECT_EQ(EstSlotRules::LastPhotoRowFor(highest), last) << highest;

    struct Caption
    {
        int box, photoPage, planPage, kind;
        const char *text;
    };
    // Photo captions count five to a page and plan captions two: photo page 1, box 8 gives 5 + 5 =
    // 10, and plan page 1, box 2 gives 2 + 2 = 4. Kinds 2 and 3 change the plan's word, not its
    // number.
    for (const Caption &c : {Caption{0, 3, 1, 0, "原紙"}, Caption{4, 0, 0, 0, "写真1"}, Caption{4, 1, 0, 0, "写真6"},
                             Caption{8, 1, 0, 0, "写真10"}, Caption{1, 0, 0, 0, "間取1"}, Caption{2, 0, 1, 0, "間取4"},
                             Caption{1, 0, 0, 2, "図1"}, Caption{2, 0, 1, 3, "図4"}, Caption{9, 0, 0, 0, "地図"},
                             Caption{10, 0, 0, 0, "動画"}})
        EXPECT_EQ(EstSlotRules::SlotCaption(c.box, c.photoPage, c.planPage, c.kind), S(c.text)) << c.box;
}

TEST(SlotRules, DropsAreTakenByTheExtensionAnywhereInThePath)
{
    struct Case
    {
        int box;
        const char *path;
        int answer;
    };
    // 0 means the drop is taken and -1 that it is refused. The movie box refuses images and the
    // other boxes refuse movies, and upper or lower case makes no difference.
    for (const Case &c : {Case{0, "/in/scan.TIF", 0}, Case{10, "/in/clip.wmv", 0}, Case{9, "/in/clip.MPEG", -1},
                          Case{10, "/in/anim.gif", -1}, Case{4, "/in/photos.jpg/readme.txt", 0},
                          Case{4, "/in/a.jpg.txt", 0}, Case{4, "/in/photo.JPG", 0}, Case{4, "/in/clip.mpg", -1},
                          Case{10, "/in/photo.jpg", -1}, Case{10, "/in/clip.egg", 0}, Case{3, "/in/plan.png", 0}})
        EXPECT_EQ(EstSlotRules::CheckDropExtension(c.box, S(c.path), kImages), c.answer) << c.box << " " << c.path;
}

TEST(SlotRules, FoldersAreRememberedByTheRegistrationMode)
{
    const QString env = TestSupport::AppDir() + S("B_system/PCB_SysEnv.ini");
    // The folder has to exist before the settings file can be written into it.
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    struct Case
    {
        int mode, slot;
        QStringList keys;
    };
    // The photo slots form one group of 21 keys, split in two by the map, movie and plan slots
    // between them.
    const QStringList photos = Keys(4, 8) + Keys(13, 28);
    // Mode 2 writes the folder to every key from 0 to 28. Mode 1 writes it to the group the slot
    // belongs to, so plan slot 11 also sets 1, 2 and 12. Mode 0 writes the slot's own key, and
    // mode 3 writes nothing.
    for (const Case &c : {Case{2, 9, Keys(0, 28)}, Case{1, 0, Keys(0, 0)}, Case{1, 29, photos}, Case{1, 15, photos},
                          Case{1, 11, {S("ImgFdr1"), S("ImgFdr2"), S("ImgFdr11"), S("ImgFdr12")}},
                          Case{1, 10, Keys(10, 10)}, Case{0, 30, Keys(28, 28)}, Case{3, 5, {}}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.slot));
        // Without a fresh file, keys from the round before would be counted as written in this
        // one.
        QFile::remove(env);
        EstSlotRules::SaveImageFolder(env, c.mode, c.slot, S("/photos/"));
        QStringList written;
        // The section comes back as key=value lines; the part before the first equals sign is the
        // key.
        for (const QString &line : IniFile::ReadSection(env, S("ImageFolder")))
            written << line.section(QLatin1Char('='), 0, 0);
        EXPECT_TRUE(TestSupport::SameList(written, c.keys));
    }
    // Slots from 28 up share one key; a slot never given a folder reads the temporary folder.
    QFile::remove(env);
    // Slot 30 is stored under key 28, which is also where slot 41 looks.
    EstSlotRules::SaveImageFolder(env, 0, 30, S("/far/"));
    EXPECT_EQ(EstSlotRules::ReadImageFolder(env, S("/app/"), 41), S("/far/"));
    EXPECT_EQ(EstSlotRules::ReadImageFolder(env, S("/app/"), 4), S("/app/B_Temp/"));
}

TEST(SlotRules, MapLauncherResultAndArguments)
{
    struct Case
    {
        const char *line;
        bool map, kaiin, changed;
    };
    // Blanks around the answer are ignored. 1 and 2 both set the map, and differ in whether it is
    // for members; any other answer tried here leaves both flags as they were.
    for (const Case &c : {Case{" 1 ", true, false, true}, Case{"2", true, true, true}, Case{"3", false, true, false},
                          Case{"0", false, true, false}, Case{"", false, true, false}}) {
        // The starting values are chosen so that 1 has to change both flags, and an ignored answer
        // is told apart from one that clears them.
        bool map = false, kaiin = true;
        EXPECT_EQ(EstSlotRules::ApplyMapResult(S(c.line), map, kaiin), c.changed) << c.line;
        EXPECT_EQ(map, c.map) << c.line;
        EXPECT_EQ(kaiin, c.kaiin) << c.line;
    }
    // Computer name and property number are joined with no separator, PC1 and 125 giving PC1125.
    EXPECT_EQ(EstSlotRules::MapResultPath(S("/app/"), S("PC1"), S("125")), S("/app/PC1125.txt"));
    // Double quotes are removed from the values while blanks stay, and an empty address part still
    // gets its switch, so the argument count is fixed.
    const QStringList args = EstSlotRules::MapLauncherArguments(S("125"), S("A\"1"), S("南町 ハイツ"),
                                                                S("東京都\"港区\""), QString(), S("PC1"), S("k"), 1);
    EXPECT_TRUE(TestSupport::SameList(args, {S("/sn:125"), S("/sc:A1"), S("/na:南町 ハイツ"), S("/a1:東京都港区"),
                                             S("/a2:"), S("/un:PC1"), S("/sb:k"), S("/us:1")}));
}

TEST(SlotRules, MappleCountsAsInstalledOnlyThroughAVersionKeyWithItsProgram)
{
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    const QString program = TestSupport::AppDir() + S("mapple/");
    QDir().mkpath(program);
    // The program file is there from the start, so the checks that expect false depend on the keys
    // alone.
    TestSupport::WriteBytes(program + S("mapple.bin"), "x");
    const QString file = cRegistry::FileName();
    // The registry is kept in a settings file, with the full key path as the section name.
    auto app = [](const char *name) {
        return S("HKEY_LOCAL_MACHINE\\Software\\Super Mapple\\") + S(name) + S("\\Mapple\\App");
    };
    EXPECT_FALSE(cMappleRegister().CheckMappleInstall());

    // version3 (lower case) is never looked at, Version1 names no program.
    IniFile::WriteString(file, app("version3"), S("path"), program);
    IniFile::WriteString(file, app("version3"), S("exe"), S("mapple.bin"));
    IniFile::WriteString(file, app("Version1"), S("path"), program);
    // A path without a program name isn't enough, even though that folder does hold the program.
    EXPECT_FALSE(cMappleRegister().CheckMappleInstall());
    IniFile::WriteString(file, app("Version2"), S("path"), program);
    IniFile::WriteString(file, app("Version2"), S("exe"), S("mapple.bin"));
    EXPECT_TRUE(cMappleRegister().CheckMappleInstall());
}

TEST(SlotRules, MovieFitsItsBoxCentredAndTheSliderIsBounded)
{
    // The smaller scale wins: 200 / 120 is below 400 / 160, so the width becomes 160 * 200 / 120 =
    // 267, and half of the remaining 133 rounds up to a left edge of 67.
    EXPECT_EQ(EstSlotRules::FitMovieRect(160, 120, 400, 200), QRect(67, 0, 267, 200));
    EXPECT_EQ(EstSlotRules::FitMovieRect(120, 160, 300, 300), QRect(38, 0, 225, 300));
    // A movie without a width has no ratio to keep and must give an empty rectangle.
    EXPECT_TRUE(EstSlotRules::FitMovieRect(0, 120, 300, 300).isEmpty());
    // One slider step stands for 100 units of length, held between 1 and 32767: 99 would give 0
    // and becomes 1, and 7200000 would give 72000 and is cut to 32767.
    for (const auto &[length, max] :
         {std::pair<qint64, int>{0, 1}, {99, 1}, {1000, 10}, {3276700, 32767}, {3276800, 32767}, {7200000, 32767}})
        EXPECT_EQ(EstSlotRules::MovieSliderMax(length), max) << length;
}
