// The stored text form of the search conditions: what 検索条件マスタ keeps and the limits are counted on.
#include "core/Prompt.h"
#include "search/cSrchFormState.h"
#include "search/mSrchWhere.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;

// Has to stand outside the unnamed namespace: the test framework finds it through the namespace of
// QString, and that lookup does not go into unnamed ones.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The clause is compared character by character with the Text result, including the leading blank
// before WHERE and the brackets. A change that keeps the meaning but alters the spelling still
// fails.
struct TextCase
{
    const char *name;
    std::function<void(cSrchFormState &)> set;
    const char *clause;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

// Has no set-up of its own; it just ties the parameter type to the tests.
class WhereText : public ::testing::TestWithParam<TextCase>
{
};

// This form uses Access syntax: * stands for any text, # for one digit, and dates go through
// FORMAT and NOW. In a digit code a 1 is required and a 0 becomes #, so 1010 gives '1#1#*'.
// Wildcards typed by the user are put in brackets to lose their meaning, while % and _ have none
// here and stay as they are.
const TextCase kCases[] = {
    {"NoCondition", [](cSrchFormState &) {}, ""},
    {"SpecialSelections", [](cSrchFormState &f) { f.SyubetuCode = QStringLiteral("1010"); },
     " WHERE 特選コード LIKE '1#1#*'"},
    {"SpecialSelectionsNot",
     [](cSrchFormState &f) {
         // The negated search asks for 0 at the chosen places and still ignores the others, so
         // 1010 gives '0#0#*'.
         f.SyubetuCode = QStringLiteral("1010");
         f.SetChecked(S("chkSyubetuNotSearch"), true);
     },
     " WHERE 特選コード LIKE '0#0#*'"},
    {"TsuboUpperBuildingArea",
     [](cSrchFormState &f) {
         // With this unit chosen the typed area is converted before it enters the clause: 45
         // becomes about 148.76, roughly 3.3058 for each unit.
         f.SetChecked(S("optUnit(1)"), true);
         f.SetText(S("txtTateMen2"), S("45"));
     },
     " WHERE 建物面積<=148.760325888631"},
    {"BuildYearBounds",
     [](cSrchFormState &f) {
         // Era years are stored as western ones: R03 is 2021 and H10 is 1998. The upper end has no
         // month, so it is taken to December to include the whole year.
         f.SetText(S("txtTikuY1"), S("R03"));
         f.SetText(S("txtTikuM1"), S("07"));
         f.SetText(S("txtTikuY2"), S("H10"));
     },
     " WHERE 西暦築年月>='2021/07' AND 西暦築年月<='1998/12'"},
    {"LineWithUpperStationOnly",
     [](cSrchFormState &f) {
         f.SetListIndex(S("cobTrain"), 5);
         f.SetListIndex(S("cobStation2"), 6);
     },
     " WHERE ((沿線表示番号=4 AND 駅表示番号>=0 AND 駅表示番号<=5) OR (沿線表示番号2=4 AND 駅表示番号2>=0 AND "
     "駅表示番号2<=5) OR (沿線表示番号3=4 AND 駅表示番号3>=0 AND 駅表示番号3<=5))"},
    {"AddressFullWidthBlank", [](cSrchFormState &f) { f.SetText(S("txtAddress"), S("東京　新宿")); },
     " WHERE (住所1 LIKE '*東京*' AND 住所1 LIKE '*新宿*')"},
    {"AddressHalfWidthBlank", [](cSrchFormState &f) { f.SetText(S("txtAddress"), S("東京 新宿")); },
     " WHERE 住所1 LIKE '*東京 新宿*'"},
    {"TypedWildcardsAreLiteral", [](cSrchFormState &f) { f.SetText(S("txtAddress"), S("5*?#[%_")); },
     " WHERE 住所1 LIKE '*5[*][?][#][[]%_*'"},
    {"QuoteDoubled", [](cSrchFormState &f) { f.SetText(S("txtSyumoku"), S("O'Hara")); }, " WHERE 種目='O''Hara'"},
    {"PriceWithSeparatorsAndPlannedDate",
     [](cSrchFormState &f) {
         // The thousands separator is removed before the number goes into the clause.
         f.SetText(S("txtKakaku1"), S("1,500"));
         f.SetChecked(S("opKakunin(2)"), true);
         f.SetText(S("txtKakunin"), S("7"));
     },
     " WHERE 価格>=1500 AND 確認予定日<=NOW+7 AND 確認予定日>NOW"},
    {"PublicationAndClass",
     [](cSrchFormState &f) {
         f.SetListIndex(S("cobHpUp"), 1);
         // One choice can stand for several stored values, here 0 or 2; the brackets keep the OR
         // from mixing with the AND around it.
         f.SetListIndex(S("cboBukkenKokai"), 5); // 一般＋会員
         f.SetListIndex(S("cobAdPermit"), 2);
         f.SetListIndex(S("cobClass"), 4);
     },
     " WHERE HP公開=True AND (公開オプション=0 OR 公開オプション=2) AND 広告可=False AND 物件分類<>0"},
    {"DatesAndPriceHistory",
     [](cSrchFormState &f) {
         // A limit without a day is compared by month, one with a day by date. The upper one gets
         // 23:59:59 so that its last day is included.
         f.SetText(S("txtKakuYY(0)"), S("2020"));
         f.SetText(S("txtKakuMM(0)"), S("5"));
         f.SetText(S("txtHenYY(1)"), S("2021"));
         f.SetText(S("txtHenMM(1)"), S("4"));
         f.SetText(S("txtHenDD(1)"), S("1"));
         // The price history lives in another query, so its range becomes a subselect on the
         // property number, with rows lacking a number or date shut out.
         f.SetListIndex(S("cobMoney"), 1);
         f.SetText(S("txtMoneyYY(0)"), S("2019"));
         f.SetText(S("txtMoneyMM(0)"), S("11"));
     },
     " WHERE FORMAT(確認日,\"yyyy/mm\")>='2020/05' AND FORMAT(編集日,\"yyyy/mm/dd\")<='2021/04/01 23:59:59' AND "
     "物件番号 IN ((SELECT Q_価格履歴.物件番号 FROM Q_価格履歴 WHERE 物件No IS NOT NULL AND 日付 IS NOT NULL AND "
     "FORMAT(日付,\"yyyy/mm\")>='2019/11'))"},
    {"Images",
     [](cSrchFormState &f) {
         // Position 1 and the last position are set. Each becomes one pair of 種類 and 表示順, and the
         // number of set digits is the count that HAVING asks for.
         f.GazouCode = S("01") + QString(26, u'0') + S("1");
         f.SetListIndex(S("cobGazou"), 1);
     },
     " WHERE (物件番号 IN(SELECT 物件番号 FROM 画像マスタ WHERE (種類=1 And 表示順=1) OR (種類=2 And 表示順>=21) "
     "GROUP BY 物件番号 HAVING (COUNT(*) >= 2)))"},
    {"ListingBrokerCodes",
     [](cSrchFormState &f) {
         f.ActiveTab = 3;
         f.mAgentType = 1;
         // The broker's number is taken from the Tag, not the visible text, and is repeated for
         // each listed code.
         f.C(S("txtGyousya")).Tag = S("12");
         f.BukkenCodeList = {S("101"), S("102")};
     },
     " WHERE ((物件番号=101 AND 元付業者No=12) OR (物件番号=102 AND 元付業者No=12))"},
    {"ReinsNumbers",
     [](cSrchFormState &f) {
         f.ActiveTab = 4;
         f.ReinsList = {S("100")};
     },
     " WHERE (レインズ番号 LIKE '100*')"},
};

TEST_P(WhereText, GivesTheStoredClause)
{
    // Must exist before the clause is built and stay alive until the end of the test.
    TestSupport::FixedToday today(QDate(2024, 5, 20));
    cSrchFormState form;
    form.SetListIndex(S("cobClass"), 5); // 全て: no class condition
    GetParam().set(form);
    EXPECT_EQ(mSrchWhere::BuildSearchWhere(form).Text, S(GetParam().clause));
}

INSTANTIATE_TEST_SUITE_P(Conditions, WhereText, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A clause of many word conditions: 101 "AND", of which those inside the first "((" ... "))" do not count.
QString ClauseWithAnds(int insideGroup)
{
    QString inner;
    // These are counted as plain text, so they need no blanks between them.
    for (int i = 0; i < insideGroup; ++i)
        inner += S("AND");
    QString clause = S(" WHERE ((") + inner + S("))");
    // Starts at insideGroup, so the total stays 101 and the argument alone decides how many stand
    // outside.
    for (int i = insideGroup; i < 101; ++i)
        clause += S(" AND x");
    return clause;
}

TEST(WhereLimits, CountsTheAndsOutsideTheFirstGroupAndTheLength)
{
    // With 3 inside, 98 remain outside and pass; with 2 inside, 99 remain and are refused. So the
    // limit lies between 98 and 99.
    EXPECT_TRUE(mSrchWhere::WithinLimits(ClauseWithAnds(3)));
    EXPECT_FALSE(mSrchWhere::WithinLimits(ClauseWithAnds(2)));
    // 30000 characters are the longest clause accepted. These texts contain no AND, so just the
    // length is tested.
    EXPECT_TRUE(mSrchWhere::WithinLimits(QString(30000, u'x')));
    EXPECT_FALSE(mSrchWhere::WithinLimits(QString(30001, u'x')));
}

TEST(WhereLimits, ATooComplexSearchIsRefusedWithTheMessage)
{
    // Just the first line of the message is given here; the full text with its second line is
    // compared at the end.
    TestSupport::Script().Expect(S("検索条件が複雑すぎます！"), Mb::OK);
    cSrchFormState form;
    // 100 words joined by AND in the memo: 99 counted "AND".
    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << QStringLiteral("w%1").arg(i);
    // The full-width blank is what separates words; with half-width blanks the memo would be a
    // single search text without any AND.
    form.SetText(S("txtMemo"), words.join(QChar(0x3000)));
    form.SetListIndex(S("cobClass"), 2);
    const cSrchWhere w = mSrchWhere::BuildSearchWhere(form);
    // A refused search has empty clauses, just like a search without conditions. Callers must
    // therefore look at Refused first, or they would list the whole table.
    EXPECT_TRUE(w.Refused);
    EXPECT_TRUE(w.Text.isEmpty());
    EXPECT_TRUE(w.Sql.isEmpty());
    // The class code is filled in even though the clauses are not.
    EXPECT_EQ(w.ClassCode, 2);
    EXPECT_EQ(TestSupport::Script().Texts(), QStringList{S("検索条件が複雑すぎます！\r\n検索条件を減らしてください")});
}

} // namespace
