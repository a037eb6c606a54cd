// The short texts of a flyer panel.
#include "core/SysFile.h"
#include "flyers/mFlyerFormat.h"
#include "print/cPrintDoc.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {
using namespace mFlyerFormat;
using TestSupport::S;

// Compares the complete text of each mFlyerFormat function, trailing blanks included. The
// functions take different arguments, so a TextCase holds its call as a closure and one loop runs
// them all. Transport texts and feature lists have tables of their own, the first because it also
// depends on the global gWalkMode. The last test draws a picture on a cPrintDoc and reads back the
// page item.
struct TextCase
{
    const char *name;
    std::function<QString()> run;
    const char *expected;
};

TEST(FlyerFormatters, TextsOfTheirInputs)
{
    // Stands for a side without a road; FormatRoadAccessText gets four sides each time.
    const Road none;
    const auto road = [](const char *dir, float width, const char *kind, float frontage) {
        return Road{S(dir), width, S(kind), QString(), frontage};
    };
    // Zero and negative inputs differ by function: a fee of 0 gives "-", -1 gives nothing and -2
    // gives "-￥2", while a price of -5 gives nothing. At 0.3025坪 to the ㎡, 95.0 comes to 28.7375
    // and is cut, not rounded, to 28.73. Between 本町1 and 23 a hyphen goes in, because the digits
    // would otherwise run together as 123.
    const TextCase cases[] = {
        {"man-yen fraction", [] { return FormatManYen(u"1280.5"_qs); }, "1,280.5万円"},
        {"man-yen whole", [] { return FormatManYen(u"3500"_qs); }, "3,500万円"},
        {"man-yen empty", [] { return FormatManYen(QString()); }, ""},
        {"man-yen negative", [] { return FormatManYen(u"-5"_qs); }, ""},
        {"percent second only", [] { return FormatPercentPair(u"0"_qs, u"200"_qs); }, "・200％"},
        {"percent both", [] { return FormatPercentPair(u"60"_qs, u"200"_qs); }, "60％・200％"},
        {"percent first only", [] { return FormatPercentPair(u"60"_qs, QString()); }, "60％"},
        {"floors total only", [] { return FormatFloorsText(u"10"_qs, u"0"_qs); }, "10階建 "},
        {"floors unit only", [] { return FormatFloorsText(u"0"_qs, u"5"_qs); }, "5階部分"},
        {"yield with note", [] { return FormatYieldText(u"8.5"_qs, S("現状")); }, "8.5％(現状)"},
        {"yield zero", [] { return FormatYieldText(u"0"_qs, S("現状")); }, ""},
        {"area with tsubo", [] { return FormatAreaWithTsubo(u"95.0"_qs, true); }, "95.0㎡(28.73坪)"},
        {"area without tsubo", [] { return FormatAreaWithTsubo(u"65.5"_qs, false); }, "65.5㎡"},
        {"area zero", [] { return FormatAreaWithTsubo(u"0"_qs, true); }, ""},
        {"join positive", [] { return JoinIfPositive(u"3"_qs, u"LDK"_qs); }, "3LDK"},
        {"join zero", [] { return JoinIfPositive(u"0"_qs, u"LDK"_qs); }, ""},
        {"location with address 2", [] { return FormatLocationText(true, false, false, S("本町一丁目"), S("２－３")); },
         "本町一丁目2-3"},
        {"location digit end", [] { return FormatLocationText(true, false, false, S("本町１"), S("２３")); },
         "本町1-23"},
        {"location name hidden", [] { return FormatLocationText(false, false, false, S("本町１"), S("２３")); },
         "本町1"},
        {"location parcel number", [] { return FormatLocationText(true, false, true, S("本町１"), S("２３")); },
         "本町1"},
        {"use area single unshortened", [] { return JoinUseAreas(S("第一種低層住居専用地域"), QString()); },
         "第一種低層住居専用地域"},
        {"use areas both shortened", [] { return JoinUseAreas(S("第一種低層住居専用地域"), S("近隣商業地域")); },
         "第一種低層・近隣商業"},
        {"short use area single", [] { return JoinShortUseAreas(S("第一種低層住居専用地域"), QString()); },
         "第一種低層"},
        {"confirmation", [] { return AppendConfirmationNumber(S("角地"), u"123"_qs); }, "角地、建築確認番号／123"},
        {"fee zero", [] { return FormatFeeAmount(u"0"_qs); }, "-"},
        {"fee none", [] { return FormatFeeAmount(u"-1"_qs); }, ""},
        {"fee amount", [] { return FormatFeeAmount(u"8000"_qs); }, "￥8,000"},
        {"fee negative", [] { return FormatFeeAmount(u"-2"_qs); }, "-￥2"},
        {"road one side",
         [=] {
             return FormatRoadAccessText({road("西", 2.7f, "私道", 0), none, none, none});
         },
         "西 2.7m(幅員) 私道 "},
        {"road two sides",
         [=] {
             return FormatRoadAccessText({road("南", 4, "公道", 6.5f), road("東", 4, "私道", 0), none, none});
         },
         "南 4m(幅員) 公道 6.5m(接面) 、東 4m(幅員) 私道 "},
        {"road width rounds to nothing",
         [=] {
             // Whether a measure is shown depends on its rounded value: 0.5 and 0.4 both round to
             // 0, so nothing is written.
             return FormatRoadAccessText({road("", 0.5f, "", 0.4f), none, none, none});
         },
         ""},
        {"road width rounds up",
         [=] {
             // 0.6 rounds to 1 and is therefore shown, but with its own value and not the rounded
             // one.
             return FormatRoadAccessText({road("", 0.6f, "", 0), none, none, none});
         },
         "0.6m(幅員) "},
        {"road 3 only",
         [=] {
             // The third road is not written out; it adds just 他.
             return FormatRoadAccessText({none, none, road(" ", 0, "公道", 0), none});
         },
         " 他"},
    };
    // The currency format is the Japanese one whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    for (const TextCase &c : cases)
        EXPECT_EQ(c.run(), S(c.expected)) << c.name;
    // The default locale belongs to the whole process, so it is set back for the tests that
    // follow.
    QLocale::setDefault(QLocale::system());
}

TEST(FlyerFormatters, TransportTextFollowsTheWalkMode)
{
    const struct
    {
        // Mode 0 adds bus and walk times; mode 1 stops after line and station. With a bus time the
        // walk is written 停歩 instead of 徒歩. A bus time of "05" keeps its zero while a walk of "05"
        // becomes 5, and "x5" is no number, so it counts as no bus.
        short walkMode;
        const char *line, *station, *bus, *walk, *separator, *expected;
    } cases[] = {
        {0, "東西線", "本町", "", "7", "\r\n", "東西線本町\r\n徒歩7分"},
        {0, "東西線", "本町", "", "7", " ", "東西線本町 徒歩7分"},
        {0, "", "", "", "5", " ", "徒歩5分"},
        {0, "", "", "12", "3", " ", "ﾊﾞｽ12分 停歩3分"},
        {0, "", "", "05", "0", " ", "ﾊﾞｽ05分"},
        {0, "", "", "x5", "05", " ", "徒歩5分"},
        {0, "東西線", "本町", "", "", "\r\n", "東西線本町"},
        {0, "ＪＲ", "", "", "", " ", "JR"},
        {1, "東西線", "本町", "12", "3", " ", "東西線本町"},
    };
    for (const auto &c : cases) {
        // The formatter reads the mode from this global and not from an argument, so it must be
        // set before each call.
        gWalkMode = c.walkMode;
        EXPECT_EQ(FormatTransportText(S(c.line), S(c.station), S(c.bus), S(c.walk), S(c.separator)), S(c.expected))
            << c.line << c.bus << c.walk;
    }
}

TEST(FlyerFormatters, FeatureListsSplitOnceTrailingSeparatorsAreGone)
{
    // Separators at the end are cut before the split, while empty parts at the start or in the
    // middle stay. "、、" is cut to an empty text, which gives a list of one empty part and not an
    // empty list.
    const struct
    {
        const char *text;
        QStringList parts;
    } cases[] = {
        {"駅近、角地、", {S("駅近"), S("角地")}},
        {"駅近、、角地", {S("駅近"), QString(), S("角地")}},
        {"、、", {QString()}},
        {"", {QString()}},
        {"駅近", {S("駅近")}},
        {"、駅近", {QString(), S("駅近")}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(TestSupport::SameList(SplitFeatureList(S(c.text)), c.parts)) << c.text;
}
} // namespace

namespace {
TEST(FlyerFormatters, PictureInABox)
{
    const QString path = TestSupport::AppDir() + u"icon.png"_qs;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    cPrintDoc doc;
    doc.StartDoc();
    // An empty path draws nothing, so the page holds one item after both calls.
    DrawPictureInRect(doc, QString(), 0, 0, 100, 100);
    DrawPictureInRect(doc, path, 100, 200, 300, 400);
    ASSERT_EQ(doc.Pages()[0].items.size(), 1);
    const cPageItem &item = doc.Pages()[0].items[0];
    EXPECT_EQ(item.kind, cPageItem::Picture);
    // The item takes the box as given: the 20 x 10 picture is not fitted to its own shape here.
    EXPECT_EQ(item.rect, QRectF(100, 200, 300, 400));
}
} // namespace
