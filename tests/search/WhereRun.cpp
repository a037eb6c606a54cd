// The SQLite form of the search conditions, run with its bound values on a small property table.
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "search/cSrchFormState.h"
#include "search/mSrchWhere.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// One condition with its own small table: each entry of values becomes a property numbered from 1,
// set fills in the form, and found lists the numbers the query must return. A new condition needs
// just a new entry in kCases.
struct RunCase
{
    const char *name;
    const char *column;  // B_物件 column set on properties 1, 2, 3 ...
    QVariantList values; // ... to these values
    const char *extra;   // further rows, "" for none
    std::function<void(cSrchFormState &)> set;
    // In ascending order, because the query sorts by 物件番号 and the lists are compared as they are.
    QList<qint32> found;
};

// Lets the test framework show a case by name instead of by the bytes of the struct.
void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

// Fills a code with four leading digits up to 200.
QString Zeros()
{
    return QString(196, u'0');
}

// Values are picked on both sides of a limit, counted from the fixed time 2024/05/20 10:00. An age
// of 2 years finds 2022/05 but not 2022/04, and new build finds 2023/06 but not 2023/05. Unusable
// dates such as month 00, an empty text or abc must not match. Wildcard characters typed by the
// user are tested with a row that a real wildcard would also find.
const RunCase kCases[] = {
    {"NewBuildKeepsTheLastTwelveMonths",
     "西暦築年月",
     {S("2023/06"), S("2023/05"), S("2023/00"), S("")},
     "",
     [](cSrchFormState &f) { f.SetChecked(S("chkShinchiku"), true); },
     {1}},
    {"AgeInYears",
     "西暦築年月",
     {S("2022/05"), S("2022/04"), S("abc")},
     "",
     [](cSrchFormState &f) { f.SetText(S("txtChikunensu"), S("2")); },
     {1}},
    {"PlannedWithinSevenDays",
     "確認予定日",
     {S("2024/05/27 09:00:00"), S("2024/05/27 11:00:00"), S("2024/05/20 09:00:00")},
     "",
     [](cSrchFormState &f) {
         // Seven days from now end on 2024/05/27 at 10:00, so 09:00 that day is found and 11:00 is
         // not. The value of 09:00 today is already past and is left out as well.
         f.SetChecked(S("opKakunin(2)"), true);
         f.SetText(S("txtKakunin"), S("7"));
     },
     {1}},
    {"PlannedInThePast",
     "確認予定日",
     {S("2024/05/20 09:00:00"), S("2024/05/20 11:00:00")},
     "",
     [](cSrchFormState &f) { f.SetChecked(S("opKakunin(1)"), true); },
     {1}},
    {"TwoDigitYearRegistration",
     "登録日",
     {S("99/12/31"), S("00/01/05")},
     "",
     [](cSrchFormState &f) {
         // Stored years have two digits: 00/01/05 must count as 2000 and 99/12/31 as 1999.
         // Compared as plain text, 99 would sort after 2000 and 00 before it, giving the opposite
         // result.
         f.SetText(S("txtTouYY(0)"), S("2000"));
         f.SetText(S("txtTouMM(0)"), S("1"));
     },
     {2}},
    {"EditedOnOneDay",
     "編集日",
     {S("2021/04/01 23:59:58"), S("2021/04/02 00:00:00"), S("2021/03/31 23:59:59")},
     "",
     [](cSrchFormState &f) {
         // With the same day at both ends, the upper limit has to include that whole day: 23:59:58
         // is found, midnight of the next day is not.
         for (int end = 0; end < 2; ++end) {
             f.SetText(QStringLiteral("txtHenYY(%1)").arg(end), S("2021"));
             f.SetText(QStringLiteral("txtHenMM(%1)").arg(end), S("4"));
             f.SetText(QStringLiteral("txtHenDD(%1)").arg(end), S("1"));
         }
     },
     {1}},
    {"PublishedYesNo", "HP公開", {-1, 0}, "", [](cSrchFormState &f) { f.SetListIndex(S("cobHpUp"), 1); }, {1}},
    {"NotPublished", "HP公開", {-1, 0}, "", [](cSrchFormState &f) { f.SetListIndex(S("cobHpUp"), 2); }, {2}},
    {"PercentIsLiteral",
     "住所1",
     {S("50%"), S("500"), S("15０%")},
     "",
     [](cSrchFormState &f) { f.SetText(S("txtAddress"), S("50%")); },
     {1}},
    {"StarIsLiteral",
     "住所1",
     {S("1*2"), S("102")},
     "",
     [](cSrchFormState &f) { f.SetText(S("txtAddress"), S("1*2")); },
     {1}},
    {"SpecialSelectionDigits",
     "特選コード",
     {S("1010") + Zeros(), S("1110") + Zeros(), S("0110") + Zeros()},
     "",
     [](cSrchFormState &f) { f.SyubetuCode = S("1010"); },
     {1, 2}},
    {"AccessWithoutBus",
     "バス",
     {0, 5, QVariant()},
     "UPDATE B_物件 SET 沿線表示番号=0 WHERE 物件番号<3",
     [](cSrchFormState &f) { f.SetText(S("txtBus"), S("不可")); },
     {1}},
    // Two rows of the same plan slot are one checked kind, not two.
    {"EveryCheckedImageKindRequired",
     "物件名",
     {S("a"), S("b"), S("c")},
     "INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (1, 1, 1), (1, 1, 1), (2, 1, 1), (2, 2, 1), (3, 2, 22)",
     [](cSrchFormState &f) {
         // The digits at positions 1 and 4 are set, and index 1 of cobGazou asks for both.
         // Property 2 has a row for each. Property 1 has the same slot twice, and the 表示順 22 of
         // property 3 fits neither.
         f.GazouCode = S("01001") + QString(24, u'0');
         f.SetListIndex(S("cobGazou"), 1);
     },
     {2}},
    {"NoImageOfTheCheckedKinds",
     "物件名",
     {S("a"), S("b"), S("c")},
     "INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (1, 1, 1), (3, 2, 22)",
     [](cSrchFormState &f) { f.GazouCode = S("01") + QString(26, u'0') + S("1"); },
     {2}},
    {"PriceHistoryInRange",
     "物件名",
     {S("a"), S("b"), S("c")},
     "INSERT INTO 価格履歴マスタ (物件No, 日付) VALUES (1, '2019/12/01'), (2, '2020/03/01')",
     [](cSrchFormState &f) {
         // The range runs from 2019/11 to 2020/02, so 2019/12/01 is inside and 2020/03/01 outside.
         // Property 3 has no history row and must not be found.
         f.SetListIndex(S("cobMoney"), 1);
         f.SetText(S("txtMoneyYY(0)"), S("2019"));
         f.SetText(S("txtMoneyMM(0)"), S("11"));
         f.SetText(S("txtMoneyYY(1)"), S("2020"));
         f.SetText(S("txtMoneyMM(1)"), S("2"));
     },
     {1}},
    {"NoPriceHistory",
     "物件名",
     {S("a"), S("b")},
     "INSERT INTO 価格履歴マスタ (物件No, 日付) VALUES (1, '2019/12/01')",
     [](cSrchFormState &f) { f.SetListIndex(S("cobMoney"), 2); },
     {2}},
    {"ReinsPrefix",
     "レインズ番号",
     {S("1001"), S("2100")},
     "",
     [](cSrchFormState &f) {
         // The number must start with 100: 1001 matches, 2100 contains the digits further on and
         // does not.
         f.ActiveTab = 4;
         f.ReinsList = {S("100")};
     },
     {1}},
};

class WhereRun : public ::testing::TestWithParam<RunCase>
{
protected:
    // The time matters as well as the date, since some cases have values at 09:00 and 11:00 of the
    // same day.
    void SetUp() override { Clock::Set(QDateTime(QDate(2024, 5, 20), QTime(10, 0))); }
    // Runs even when an ASSERT ends the test early, so the fixed time does not reach later tests.
    void TearDown() override { Clock::Reset(); }
};

TEST_P(WhereRun, FindsTheMatchingProperties)
{
    const RunCase &c = GetParam();
    cDatabase db(MainDb::Acquire());
    // The column name is put into the text because SQL cannot bind identifiers. The value is
    // bound, so numbers, texts and null reach the table with their own type.
    for (qsizetype i = 0; i < c.values.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, %1) VALUES (?, 0, 0, ?)")
                       .arg(QString::fromUtf8(c.column)),
                   {qint32(i + 1), c.values[i]});
    // Runs after the rows exist, as an extra statement may update them.
    if (*c.extra)
        db.Execute(S(c.extra));
    cSrchFormState form;
    // Set before the case's own settings, so that the class adds no condition unless a case asks
    // for one.
    form.SetListIndex(S("cobClass"), 5);
    c.set(form);
    const cSrchWhere w = mSrchWhere::BuildSearchWhere(form);
    // An empty clause would still give a valid query, one that returns the whole table, so the
    // test stops here.
    ASSERT_FALSE(w.Sql.isEmpty());
    // The clause is attached directly to the table name and so brings its own blank and WHERE. Sql
    // and Params belong together and must come from the same build.
    cRecordset rs = db.OpenRecordset(S("SELECT 物件番号 FROM B_物件") + w.Sql + S(" ORDER BY 物件番号"), w.Params);
    QList<qint32> found;
    for (; !rs.Eof(); rs.MoveNext())
        found << rs.Field(S("物件番号")).toInt();
    EXPECT_EQ(found, c.found) << w.Sql.toStdString();
}

// Turns the name field into part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Conditions, WhereRun, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
