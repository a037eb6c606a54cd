/*
 * Checks three input helpers of the building window: the tsubo caption of an area, the postal code
 * without its hyphens, and the query behind the suggestion lists. The first two are plain text
 * functions, while the suggestion query is run against real rows to show which ones it matches.
 */
#include "buildings/TouInputs.h"
#include "buildings/support/TouFixture.h"
#include "data/cRecordset.h"

#include <gtest/gtest.h>

namespace {
using TouTest::S;

TEST(TouInputsTsubo, Captions)
{
    // One square metre counts as 0.3025 tsubo and the result is cut, not rounded: 250.5 gives
    // 75.77625, shown as 75.77. Text that is no number shows 0, empty text 0.00.
    const struct
    {
        const char *area, *caption;
    } cases[] = {{"50", "(15.12坪)"}, {"33.06", "(10坪)"}, {"250.5", "(75.77坪)"},
                 {"abc", "(0坪)"},    {"", "(0.00坪)"},    {"100", "(30.25坪)"}};
    for (const auto &c : cases)
        EXPECT_EQ(TouInputs::TsuboText(S(c.area)), S(c.caption)) << c.area;
}

TEST(TouInputsPostal, HyphenRules)
{
    // At most one inner hyphen goes besides a trailing one, so 1-2-3 keeps its second.
    const struct
    {
        const char *typed, *left;
    } cases[] = {
        {"123-4567-", "1234567"}, {"123-4567", "1234567"}, {"12-", "12"}, {"-12", "12"}, {"1-2-3", "12-3"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(TouInputs::PostalCodeLeft(S(c.typed)), S(c.left)) << c.typed;
}
TEST(TouInputsSuggestions, TheTypedTextIsBoundAndKeepsTheEnginesWildcards)
{
    const cDatabase db = TouTest::Db();
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 棟物件名フリガナ, 住所1) VALUES "
                 "(1, 0, 'O''Hara', 'ｵﾊﾗ', 'A1'), (2, 0, 'B5棟', NULL, 'A2'), (3, 0, 'C_棟', '', NULL)"));
    auto names = [&](const char *list, const char *typed) {
        const EstFieldRules::ListQuery q = TouInputs::SuggestionQuery(S(list), S(typed));
        QStringList out;
        cRecordset rs = db.OpenRecordset(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(rs.FieldName(0));
        return out;
    };
    EXPECT_EQ(names("lvwBukken", "'"), QStringList{S("O'Hara")});
    // The # matches one digit, so only B5棟 fits, while the underscore below is an ordinary
    // character and does not match every name.
    EXPECT_EQ(names("lvwBukken", "#"), QStringList{S("B5棟")});
    EXPECT_EQ(names("lvwBukken", "_"), QStringList{S("C_棟")});
    EXPECT_EQ(names("lvwBukken", "").size(), 3);
    // The ? stands for one character and case is ignored; the row with a Null address stays out.
    EXPECT_EQ(names("lvwAddress", "a?"), (QStringList{S("A1"), S("A2")}));
    EXPECT_TRUE(TouInputs::SuggestionQuery(S("lvwOther"), S("x")).sql.isEmpty());
}
} // namespace
