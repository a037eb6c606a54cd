#include "core/WidthConv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::S;

} // namespace

TEST(WidthConv, WideAndNarrowBothWays)
{
    // Pairs that convert into each other in both directions.
    struct Case
    {
        const char *narrow;
        const char *wide;
    } cases[] = {
        {"ﾊﾞｽ", "バス"},
        {"ｳﾞｨﾗ", "ヴィラ"},
        {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞﾂﾞﾄﾞ", "ガギグゲゴヅド"},
        {"ﾏﾝｼｮﾝ ｰ", "マンション　ー"},
        {"ABCxyz019", "ＡＢＣｘｙｚ０１９"},
        {"!#$%&()*+,-./:;<=>?@[]^_`{|}~", "！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｀｛｜｝～"},
        {"'\"", "＇＂"},
        {"｡｢｣､･", "。「」、・"},
        {"ｧｨｩｪｫｬｭｮｯｦ", "ァィゥェォャュョッヲ"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WidthConv::ToWide(S(c.narrow)), S(c.wide)) << c.narrow;
        EXPECT_EQ(WidthConv::ToNarrow(S(c.wide)), S(c.narrow)) << c.wide;
    }
}

TEST(WidthConv, CharactersWithoutAPairStay)
{
    struct Case
    {
        const char *text;
        const char *wide;
        const char *narrow;
    } cases[] = {
        // Hiragana and kanji are never converted; katakana without a half-width form stay in narrow.
        {"ばす漢字", "ばす漢字", "ばす漢字"},
        {"ヰヱヵヶヮヽ", "ヰヱヵヶヮヽ", "ヰヱヵヶヮヽ"},
        // A mark that cannot join its neighbour stays a mark of its own.
        {"ﾏﾞｱﾟ", "マ゛ア゜", "ﾏﾞｱﾟ"},
        // The yen sign of the Japanese code page ('\') is not widened; both wide forms narrow to it.
        {"\\", "\\", "\\"},
        {"￥＼", "￥＼", "\\\\"},
        {"’”‐", "’”‐", "'\"-"},
        {"鉄筋ｺﾝｸﾘｰﾄ造", "鉄筋コンクリート造", "鉄筋ｺﾝｸﾘｰﾄ造"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WidthConv::ToWide(S(c.text)), S(c.wide)) << c.text;
        EXPECT_EQ(WidthConv::ToNarrow(S(c.text)), S(c.narrow)) << c.text;
    }
}
