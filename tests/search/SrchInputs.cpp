// The input checks of the search window: the drop-down editor's year, month and day boxes, the date triples of
// the search command and the quick lists.
#include "search/cSrchFormState.h"
#include "search/mSrchInputs.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// CheckYear rewrites the text in place. With built true the result is an era year, with false a
// western one: 2005 becomes H17 (2005 - 1988), 2020 becomes R02 (2020 - 2018), and r3 becomes 2021
// (2018 + 3).
TEST(SrchInputYear, TakesWesternAndEraYearsInEachBoxKind)
{
    struct Case
    {
        const char *typed;
        bool built;
        // The text expected in the box afterwards; the return value is true for all rows of this
        // table.
        const char *result;
    };
    // 2019 belongs to two eras: typed as a western year it becomes R01, but a typed H31 is kept.
    // Lines picked from the list are cut at the bar before conversion, and an empty box is
    // accepted as it is.
    for (const Case &c :
         {Case{"1989", true, "H01"}, Case{"2020", true, "R02"}, Case{"2019", true, "R01"}, Case{"2005", true, "H17"},
          Case{"1926", true, "S01"}, Case{"s01", true, "S01"}, Case{"H31", true, "H31"}, Case{"R01", true, "R01"},
          Case{"r3", false, "2021"}, Case{"H31", false, "2019"}, Case{"2019  | H31", false, "2019"},
          Case{"R01  | 2019", true, "R01"}, Case{"", true, ""}}) {
        QString text = S(c.typed);
        EXPECT_TRUE(mSrchInputs::CheckYear(text, c.built)) << c.typed;
        EXPECT_EQ(text, S(c.result)) << c.typed;
    }
}

TEST(SrchInputYear, RefusesEraYearsOutsideTheirEra)
{
    // H32 lies one past the last accepted year of its era. S64 is refused too, since 1989 converts
    // to H01. Year 00 and a letter without a number fail the same way.
    for (const char *typed : {"H32", "S64", "H00", "R00", "Hx"}) {
        // Has to be registered before CheckYear runs, because the message box is answered from the
        // script during that call.
        TestSupport::Script().Expect(S("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"),
                                     Mb::OK);
        QString text = S(typed);
        EXPECT_FALSE(mSrchInputs::CheckYear(text, true)) << typed;
        // Stops the test here if no message was shown, as last() on an empty list is not allowed.
        ASSERT_FALSE(TestSupport::Script().History().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, S("入力エラー"));
    }
    TestSupport::Script().Expect(S("H17 のように、元号を先頭に付けてください。"), Mb::OK);
    QString letter = S("X5");
    EXPECT_FALSE(mSrchInputs::CheckYear(letter, false));
    TestSupport::Script().Expect(S("和暦に変換できません。"), Mb::OK);
    // One year before 1926, which is S01, so there is no era letter to convert it to.
    QString early = S("1925");
    EXPECT_FALSE(mSrchInputs::CheckYear(early, true));
}

TEST(SrchInputYear, MonthAndDayBoxesAreLimitedAndPadded)
{
    QString month = S("7"), empty, day = S("32");
    EXPECT_TRUE(mSrchInputs::CheckMonthDay(month, 12));
    EXPECT_EQ(month, S("07"));
    EXPECT_TRUE(mSrchInputs::CheckMonthDay(empty, 12));
    EXPECT_TRUE(empty.isEmpty());
    TestSupport::Script().Expect(S("31 以下の数字を入力してください。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::CheckMonthDay(day, 31));
    // A refused value stays as typed; padding is applied to accepted numbers, as with 7 becoming
    // 07.
    EXPECT_EQ(day, S("32"));
}

TEST(SrchInputDates, AMonthOrDayWithoutItsYearStopsTheSearch)
{
    cSrchFormState form;
    // With just the day filled, the year is asked for first; once the year is there, the month is
    // the next gap reported.
    form.SetText(S("txtTouDD(0)"), S("5"));
    TestSupport::Script().Expect(S("登録年を入力してください。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::CheckDateTriples(form));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件情報検索"));

    form.SetText(S("txtTouYY(0)"), S("2020"));
    TestSupport::Script().Expect(S("登録月を入力してください。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::CheckDateTriples(form));

    // On a quick tab only 変更日 is looked at.
    form.ActiveTab = 3;
    // The 登録 triple is still incomplete at this point, so the true result shows that tab 3 skips
    // it.
    EXPECT_TRUE(mSrchInputs::CheckDateTriples(form));
    // Index 1 is the second triple of the pair, so both ends are checked, not just the first.
    form.SetText(S("txtMoneyMM(1)"), S("4"));
    TestSupport::Script().Expect(S("変更年を入力してください。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::CheckDateTriples(form));
}

TEST(SrchInputQuick, CodesAreFilteredAndListedOnce)
{
    // With 0 the code ends at the first character that is no digit, so the 5 after the letter is
    // lost, and a lone 0 becomes empty. With 1 letters and digits stay while the bar, quote and
    // bracket are dropped.
    EXPECT_EQ(mSrchInputs::FilterQuickCode(S("3a5"), 0), S("3"));
    EXPECT_EQ(mSrchInputs::FilterQuickCode(S("0"), 0), QString());
    EXPECT_EQ(mSrchInputs::FilterQuickCode(S("A|b'[1"), 1), S("Ab1"));

    QStringList reins = {S("100123456789")};
    TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::AddQuick(reins, S("100123456789")));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("追加不可"));
    QStringList codes = {S("abc")};
    TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
    // Duplicates are found regardless of case: ABC collides with the stored abc.
    EXPECT_FALSE(mSrchInputs::AddQuick(codes, S("ABC")));
    EXPECT_TRUE(mSrchInputs::AddQuick(codes, S("abd")));
    // Blank input is refused without a message, so none is scripted for it.
    EXPECT_FALSE(mSrchInputs::AddQuick(codes, S("  ")));
    // The list starts with abc and abd and is filled up to the limit of 30. The next code must be
    // refused without being appended.
    while (codes.size() < 30)
        codes << QString::number(codes.size());
    TestSupport::Script().Expect(S("追加できるのは30個までです。"), Mb::OK);
    EXPECT_FALSE(mSrchInputs::AddQuick(codes, S("new")));
    EXPECT_EQ(codes.size(), 30);
}

} // namespace
