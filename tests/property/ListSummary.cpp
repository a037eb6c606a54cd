// The property list's window-free rules: the status-bar summary, the kind of a saved query, the scroll tip, the
// list-source presses that do nothing and the columns the header never sorts by.
#include "property/cEstListRules.h"
#include "property/cEstListSummary.h"
#include "property/support/EstFixture.h"

using TestSupport::S;

namespace {
class ListSummary : public EstTest::Fixture
{
};
} // namespace

TEST_F(ListSummary, CountsTheWholeKindPerClassAndOtherClassesOnlyInTheTotal)
{
    qint32 no = 1;
    // kind 2: 4 通常, 1 売止め, 2 商談中, 3 成約 and one of class 5; kind 0 rows must not count.
    for (const auto &[bunrui, n] : {std::pair{0, 4}, {3, 1}, {1, 2}, {2, 3}, {5, 1}})
        for (int i = 0; i < n; ++i)
            Store(no++, 2, 1980, bunrui);
    for (int i = 0; i < 3; ++i)
        Store(no++, 0);
    // The publication columns split the groups without changing the totals.
    db.Execute(S("UPDATE B_物件 SET HP公開=-1, 公開オプション=2 WHERE 物件番号 IN (1, 5, 8)"));
    EXPECT_EQ(cEstListSummary::Count(2).Text(), S("総物件数 11 件 < 通常 4 ： 売止め 1 ： 商談中 2 ： 成約 3 >"));
    EXPECT_EQ(cEstListSummary::Count(4).Text(), S("総物件数 0 件 < 通常 0 ： 売止め 0 ： 商談中 0 ： 成約 0 >"));
}

TEST(ListRules, KindOfASavedQuery)
{
    const std::pair<const char *, qint32> cases[] = {
        {"SELECT * FROM B_物件 WHERE 種別=2 AND 物件分類=0", 2},
        {"SELECT * FROM B_物件 WHERE B_物件.価格>10 AND 種別 = 4", 4},
        {"SELECT * FROM B_物件 WHERE 価格>3", 0}, // no " 種別": 売一戸建
        {"", 0},
        {"SELECT * FROM B_物件 WHERE 種別", 0},
    };
    for (const auto &[query, kind] : cases)
        EXPECT_EQ(cEstListRules::GetQuerySyubetu(S(query)), kind) << query;
}

TEST(ListRules, ScrollTipAndSourcePresses)
{
    EXPECT_EQ(cEstListRules::ScrollTip(7, S("88"), S("北山荘")), S("7行目 : 88 [ 北山荘 ]"));
    // Source button → class filter, and the presses that do nothing for each class filter.
    EXPECT_EQ(cEstListRules::SourceIndexOf(0), 0);
    EXPECT_EQ(cEstListRules::SourceIndexOf(1), 4);
    EXPECT_EQ(cEstListRules::SourceIndexOf(2), 5);
    for (qint32 index = 0; index <= 5; ++index) {
        EXPECT_EQ(cEstListRules::IgnoresSourcePress(0, index), index == 0) << index;
        EXPECT_EQ(cEstListRules::IgnoresSourcePress(1, index), index >= 1 && index <= 4) << index;
        EXPECT_EQ(cEstListRules::IgnoresSourcePress(2, index), index == 5) << index;
    }
    for (const char *field : {"メモ", "特色", "Webコメント", "携帯Webコメント", "備考"})
        EXPECT_TRUE(cEstListRules::RefusesHeaderSort(S(field))) << field;
    for (const char *field : {"価格", "物件名", "Webコメント2", "メモ "})
        EXPECT_FALSE(cEstListRules::RefusesHeaderSort(S(field))) << field;
}
