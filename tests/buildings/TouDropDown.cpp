/*
 * Checks what TouDropDown answers for the building window's boxes, each picked by its control
 * name. Choices gives a box's list, byte or entry limits and width for a given year, KeyRuleOf
 * gives the keys it takes, and Check turns typed text into the stored form or into a message with
 * title and style. The calls share no state, so each case stands alone. Expected years are
 * literals, which keeps the results independent of today's date.
 */
#include "buildings/TouDropDown.h"

#include "core/Prompt.h"

#include <gtest/gtest.h>

namespace {
QString S(const char *s)
{
    return QString::fromUtf8(s);
}

TEST(TouDropDownChoices, ListsAndLimits)
{
    const auto youto = TouDropDown::Choices(S("txtYouto(1)"), 2031);
    ASSERT_TRUE(youto.known);
    EXPECT_EQ(youto.items.size(), 13);
    EXPECT_TRUE(youto.items.contains(S("近隣商業地域")));
    EXPECT_EQ(youto.limit, 60);
    EXPECT_EQ(TouDropDown::Choices(S("txtKanriNin"), 2031).limit, 0);
    EXPECT_EQ(TouDropDown::Choices(S("txtTorihiki"), 2031).limit, 50);
    // The building's 土地権利 is a fixed list, not the members' selectable one.
    const auto kenri = TouDropDown::Choices(S("txtKenri"), 2031);
    // A fixed list carries rankList -1; the boxes further down that draw on a rank list give its
    // number instead, such as 18 for txtKouzou.
    EXPECT_EQ(kenri.rankList, -1);
    EXPECT_EQ(kenri.items.front(), S("所有権"));
    EXPECT_EQ(kenri.items.back(), S("敷地権"));
    EXPECT_EQ(TouDropDown::Choices(S("txtKouzou"), 2031).rankList, 18);
    EXPECT_EQ(TouDropDown::Choices(S("txtBusStpSyu"), 2031).rankList, 12);
    EXPECT_FALSE(TouDropDown::Choices(S("txtHeyaSize"), 2031).known);
    EXPECT_FALSE(TouDropDown::Choices(S("txtLimitY"), 2031).known);
}

TEST(TouDropDownChoices, YearList)
{
    const auto y = TouDropDown::Choices(S("txtTikuY"), 2031);
    // For 2031 the list runs from 2041 down to 1992, which is 50 western years. 2019 stands twice,
    // as R01 and as H31, so there are 51 entries.
    ASSERT_EQ(y.items.size(), 51);
    EXPECT_EQ(y.items.front(), S("R23  | 2041"));
    EXPECT_EQ(y.items.back(), S("H04  | 1992"));
    const auto r01 = y.items.indexOf(S("R01  | 2019"));
    // indexOf gives -1 for a missing entry, and the next line would then compare the first entry
    // of the list.
    ASSERT_GE(r01, 0);
    EXPECT_EQ(y.items.at(r01 + 1), S("H31  | 2019"));
    EXPECT_DOUBLE_EQ(y.widthFactor, 1.7);
    EXPECT_DOUBLE_EQ(TouDropDown::Choices(S("txtKaidate"), 2031).widthFactor, 1.);
}

TEST(TouDropDownKeys, Filters)
{
    // The year box takes era letters in either case besides digits, and upper is set for it; the
    // month box takes digits alone.
    EXPECT_EQ(TouDropDown::KeyRuleOf(S("txtTikuY")).accept, S("[0-9SHRshr]"));
    EXPECT_TRUE(TouDropDown::KeyRuleOf(S("txtTikuY")).upper);
    EXPECT_EQ(TouDropDown::KeyRuleOf(S("txtTikuM")).accept, S("[0-9]"));
    EXPECT_EQ(TouDropDown::KeyRuleOf(S("txtKaidate")).accept, S("[0-9]"));
    EXPECT_TRUE(TouDropDown::KeyRuleOf(S("txtKanriNin")).accept.isEmpty());
}

TEST(TouDropDownCheck, BuiltYearAccepted)
{
    // A western year becomes era and two digits: 1990 - 1988 = 2 gives H02. In a year shared by
    // two eras the newer one wins, so 1989 is H01 and 2019 is R01, yet a picked "H31  | 2019"
    // keeps its H31. Empty text is accepted and stays empty.
    const struct
    {
        const char *typed, *value;
    } cases[] = {{"1990", "H02"}, {"s45", "S45"},  {"R5", "R05"},   {"1926", "S01"},        {"S1", "S01"},
                 {"2005", "H17"}, {"1989", "H01"}, {"2018", "H30"}, {"2019", "R01"},        {"2020", "R02"},
                 {"h17", "H17"},  {"H7", "H07"},   {"", ""},        {"H31  | 2019", "H31"}, {"R01  | 2019", "R01"}};
    for (const auto &c : cases) {
        const auto r = TouDropDown::Check(S("txtTikuY"), S(c.typed));
        EXPECT_TRUE(r.ok) << c.typed;
        EXPECT_EQ(r.value, S(c.value)) << c.typed;
    }
}

TEST(TouDropDownCheck, BuiltYearRefused)
{
    const QString notDate = S("入力した文字が日付として認識できません\r\n");
    // Three refusals: a known era with a year outside its range (H32, H0), an unknown era letter
    // (M40, X5), and a western year before 1926, which has its own title and the milder style.
    const struct
    {
        const char *typed;
        QString message;
        const char *title;
        int style;
    } cases[] = {
        {"H32", notDate + S("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"), "入力エラー",
         Mb::Critical},
        {"H0", notDate + S("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"), "入力エラー",
         Mb::Critical},
        {"M40", notDate + S("H17 のように、元号を先頭に付けてください。"), "入力エラー", Mb::Critical},
        {"X5", notDate + S("H17 のように、元号を先頭に付けてください。"), "入力エラー", Mb::Critical},
        {"1900",
         S("和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してください。\r\n"
           "和暦で入力した場合は有効な元号を入力してください。"),
         "和暦変換エラー", Mb::Exclamation},
        {"1925",
         S("和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してください。\r\n"
           "和暦で入力した場合は有効な元号を入力してください。"),
         "和暦変換エラー", Mb::Exclamation},
    };
    for (const auto &c : cases) {
        const auto r = TouDropDown::Check(S("txtTikuY"), S(c.typed));
        EXPECT_FALSE(r.ok) << c.typed;
        EXPECT_EQ(r.message, c.message) << c.typed;
        EXPECT_EQ(r.title, S(c.title)) << c.typed;
        EXPECT_EQ(r.style, c.style) << c.typed;
    }
}

TEST(TouDropDownCheck, MonthAndOthers)
{
    // Months are padded to two digits, and 0 is accepted as 00; only a number above 12 is refused.
    EXPECT_EQ(TouDropDown::Check(S("txtTikuM"), S("0")).value, S("00"));
    EXPECT_EQ(TouDropDown::Check(S("txtTikuM"), S("5")).value, S("05"));
    EXPECT_EQ(TouDropDown::Check(S("txtTikuM"), S("12")).value, S("12"));
    EXPECT_EQ(TouDropDown::Check(S("txtTikuM"), S("")).value, S(""));
    const auto m13 = TouDropDown::Check(S("txtTikuM"), S("13"));
    EXPECT_FALSE(m13.ok);
    EXPECT_EQ(m13.message, S("12 以下の数字を入力してください。"));
    // Other boxes take any text unchanged.
    const auto other = TouDropDown::Check(S("txtKanriNin"), S("H32"));
    EXPECT_TRUE(other.ok);
    EXPECT_EQ(other.value, S("H32"));
}
} // namespace
