// The standard sheet's value texts: item values, road-access and expense lines, tag stripping.
#include "DrawKit.h"
#include "core/SysFile.h"
#include "data/MasterTables.h"
#include "drawings/cDrawDocBS.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
using TestSupport::S;

struct ValueCase
{
    const char *item;
    QVariantHash row;
    const char *expected;
    // Left out of most cases, which then run with 0. It comes last so that those entries can
    // simply stop after the expected text.
    int extend = 0;
};

QVariantHash cols(std::initializer_list<std::pair<const char *, QVariant>> l)
{
    QVariantHash h;
    for (const auto &p : l)
        h.insert(QString::fromUtf8(p.first), p.second);
    return h;
}

TEST(DrawSheetValues, ItemValueRules)
{
    // The delivery cases depend on the current day. Seen from 10 March 2025, the 15th is still
    // ahead and prints as 令和０７年０３月中旬, while the 9th has passed and prints 即時.
    const TestSupport::FixedToday today(QDate(2025, 3, 10));
    // 種別 is a position in this table: 1 gives the second entry, 売マンション, and 9 lies beyond the six
    // entries and gives an empty text.
    gKindTable.clear();
    for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"}) {
        KindEntry e;
        e.種別 = S(k);
        gKindTable.append(e);
    }
    // Several entries pin a limit. Areas are converted at about 0.3025 坪 per ㎡, and 136 (41.13)
    // and 337.19 (102) sit right at a hundredth, so a change of number type or rounding can move
    // them. A price is cut after four decimals: 3980.123456 ends in .1234, where rounding would
    // give .1235. An amount of -1 prints nothing, though -5000 prints as a negative sum. For 特色, 8
    // puts each part on its own line, 16 puts the sign before each, and 24 is both; an empty text
    // gets no sign.
    const ValueCase cases[] = {
        {"用途地域", cols({{"用途地域1", S("商業地域")}, {"用途地域2", S("準工業地域")}}), "商業地域、準工業"},
        {"用途地域", cols({{"用途地域2", S("準工業地域")}}), "準工業地域"},
        {"土地面積", cols({{"土地面積", 165.5}}), "165.5㎡ (50.06坪)"},
        {"土地面積", cols({{"土地面積", 136}}), "136㎡ (41.13坪)"},
        {"土地面積", cols({{"土地面積", 337.19}}), "337.19㎡ (102坪)"},
        {"土地面積", cols({{"土地面積", 0.03}}), "0.03㎡"},
        {"私道面積", cols({{"私道面積", 0.03}}), "0.03㎡ (0坪)"},
        {"私道面積", cols({{"私道面積", 0}}), "-"},
        {"計測方法･土地面積", cols({{"土地面積", 100}, {"計測方法", S("公簿")}}), "公簿 100㎡ (30.25坪)"},
        {"利回り", cols({{"利回り", 0}, {"現状・予想", S("予想")}}), " (予想)"},
        {"利回り", cols({{"利回り", 5.5}, {"現状・予想", S("現状")}}), "5.5％ (現状)"},
        {"借地料", cols({{"借地料", -5000}}), "-5,000円"},
        {"借地料", cols({{"借地料", -1}}), ""},
        {"修繕積立費", cols({{"修繕積立費", 0}}), "-"},
        {"駐車場", cols({{"駐車場", S("有")}, {"駐車場月額", 10000}}), "有 (10,000円／月)"},
        {"駐車場", cols({{"駐車場", S("有")}, {"駐車場月額", 0}}), "有 (-)"},
        {"価格", cols({{"価格", 3980.123456}}), "3,980.1234万円"},
        {"価格(消費税)", cols({{"価格", 0}, {"消費税", S("税別")}}), "(税別)"},
        {"管理費", cols({{"管理費", 12000}}), "12,000円"},
        {"諸費用1", cols({{"諸費用名1", S("仲介手数料")}, {"諸費用額1", 1234567}}), "仲介手数料/1,234,567円"},
        {"諸費用2", cols({{"諸費用名2", S("事務手数料")}, {"諸費用額2", 0}}), "事務手数料/-"},
        {"諸費用3", cols({{"諸費用名3", S("仲介手数料")}}), " / "},
        {"建物構造･階建", cols({{"建物構造", S("鉄骨造")}, {"階建", 3}}), "鉄骨造3階建"},
        {"階建/階", cols({{"階建", 10}, {"地上階", 3}}), "10階建3階部分"},
        {"間取", cols({{"部屋数", 3}, {"間取", S("ＬＤＫ")}, {"間取予備", S("S")}}), "3LDK＋S"},
        {"間取", cols({{"部屋数", 3}}), ""},
        {"和暦築年月", cols({{"和暦築年月", QStringLiteral("S55/10")}}), "昭和５５年１０月 築"},
        {"和暦築年月･棟総戸数", cols({{"棟総戸数", 40}}), "総戸数 40戸"},
        {"建ぺい率", cols({{"建ぺい率1", 60}, {"建ぺい率2", 80}}), "60％、80％"},
        {"借地期限", cols({{"借地期限年", 2045}, {"借地期限月", 3}}), "2045年03月"},
        {"引渡時期", cols({{"引渡年月", QStringLiteral("2025/03/15")}}), "令和０７年０３月中旬"},
        {"引渡時期", cols({{"引渡年月", QStringLiteral("2025/03/09")}}), "即時"},
        {"引渡時期", cols({{"引渡時期", S("相談")}, {"引渡年月", QStringLiteral("2025/03/15")}}), "相談"},
        {"施設･バス停名", cols({{"バス停名", S("中央公園")}, {"バス停手段", S("徒歩")}, {"バス停時間", 5}}),
         "中央公園より徒歩５分"},
        {"小学校区", cols({{"小学校区", S("東小学校")}, {"小学校距離", 450}}), "東小学校 450m"},
        {"種別", cols({{"種別", 1}}), "売マンション"},
        {"種別", cols({{"種別", 9}}), ""},
        {"Webコメント", cols({{"Webコメント", S("<b>駅近</b>")}}), "駅近"},
        {"物件名", cols({{"物件名", S(" 館 ")}}), " 館 "},
        {"住所1+2", cols({{"住所1", S("本町")}}), ""},
        {"特色", cols({{"特色", S("南向き、角地")}}), "南向き、角地"},
        {"特色", cols({{"特色", S("南向き、角地")}}), "南向き\r\n角地", 8},
        {"特色", cols({{"特色", S("南向き、角地")}}), "■南向き■角地", 16},
        {"特色", cols({{"特色", S("南向き、角地")}}), "■南向き\r\n■角地", 24},
        {"特色", cols({}), "", 24},
    };
    for (const ValueCase &c : cases) {
        const cDrawRow row = DrawKit::Row(c.row);
        // A new sheet for each case, so no setting of one case reaches the next.
        cDrawDocBS bs;
        bs.SetSourceRecordset(&row);
        bs.SetExtend(c.extend);
        // Set for every case, yet it shows only where the extend value asks for it: the plain 特色
        // case expects no ■.
        bs.SetToksyokSign(S("■"));
        EXPECT_EQ(bs.FormatItemValue(S(c.item)), S(c.expected)) << c.item;
    }
}

TEST(DrawSheetValues, RoadAccessAndExpenseLines)
{
    // The gaps are deliberate: 接面2 is not a number, the third expense has a name without an
    // amount, the fourth an amount without a name, and the third road has no columns at all.
    const cDrawRow row = DrawKit::Row(cols({{"接道方向1", S("南")},
                                            {"幅員1", 4.5},
                                            {"接道種別1", S("公道")},
                                            {"接面1", 10},
                                            {"接道方向2", S("北")},
                                            {"幅員2", 0.5},
                                            {"位置指定2", S("有")},
                                            {"接面2", QStringLiteral("abc")},
                                            {"諸費用名1", S("管理費")},
                                            {"諸費用額1", -1},
                                            {"諸費用名2", S("管理費")},
                                            {"諸費用額2", 15000},
                                            {"諸費用名3", S("町会費")},
                                            {"諸費用額4", 500}}));
    cDrawDocBS bs;
    bs.SetSourceRecordset(&row);
    const auto road = bs.GetRoadAccessLines();
    // Direction, width, kind and frontage in that order; the width and the frontage carry their
    // unit and a note in brackets.
    EXPECT_EQ(road[0], S("南 4.5m(幅員) 公道 10m(接面)"));
    EXPECT_EQ(road[1], S("北 ")); // half a metre rounds to 0; the position goes only with a kind
    EXPECT_EQ(road[2], QString());
    const auto expense = bs.GetExpenseLines();
    // The amount of -1 is left blank, but the name and the separator stay.
    EXPECT_EQ(expense[0], S("管理費 ： "));
    // The same name as the line before: equal names are neither merged nor dropped.
    EXPECT_EQ(expense[1], S("管理費 ： 15,000円"));
    EXPECT_EQ(expense[2], S("町会費 ： ")); // a Null amount prints nothing
    EXPECT_EQ(expense[3], QString());       // an amount without a name is never shown
}

TEST(DrawSheetValues, StripHtmlTags)
{
    // Everything from < to the next > goes, even if it is no real tag. The spaces on both sides
    // stay, which leaves two between a and c.
    EXPECT_EQ(cDrawDocBS::StripHtmlTags(QStringLiteral("a < b > c")), QStringLiteral("a  c"));
    EXPECT_EQ(cDrawDocBS::StripHtmlTags(QStringLiteral("<p>a</p><P>b</P>")), QStringLiteral("ab"));
    // Two things are not taken for tags: a pair of brackets with a line break inside, and one with
    // nothing inside.
    EXPECT_EQ(cDrawDocBS::StripHtmlTags(QStringLiteral("<a\nb> <>")), QStringLiteral("<a\nb> <>"));
}

} // namespace
