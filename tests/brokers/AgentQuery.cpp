// The broker list statements, their sort and the property-query pieces of the broker master.
#include "brokers/mAgentQuery.h"
#include "brokers/mAgentSearch.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <gtest/gtest.h>

using namespace mAgentQuery;
using TestSupport::S;

namespace {
// One call of OrderBy and the exact clause it must return, including the leading space that lets
// the clause be appended directly to a statement.
struct SortCase
{
    const char *items;
    const char *order;
    // Counts from 1, while TabSelect counts from 0: the count query test below joins OrderBy for
    // tab 1 to TabSelect(0).
    int tab;
    const char *expected;
};

class AgentListSort : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(AgentListSort, CompletesTheKeysWithTheNumber)
{
    const SortCase &c = GetParam();
    EXPECT_EQ(OrderBy(S(c.items), S(c.order), c.tab), S(c.expected));
}

// The broker number follows every other accepted key in the same direction, so rows with equal
// keys still have a fixed order. 通常 is accepted on tab 1 but falls back to the number on tab 2,
// whose list has no count columns. The cases are named by index because gtest allows only letters,
// digits and underscores in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentListSort,
    ::testing::Values(SortCase{"", "", 1, " ORDER BY 業者No ASC"},
                      SortCase{"業者No", "DESC", 1, " ORDER BY 業者No DESC"},
                      SortCase{"業者名フリガナ", "DESC", 1, " ORDER BY 業者名フリガナ DESC,業者No DESC"},
                      SortCase{"通常", "DESC", 2, " ORDER BY 業者No DESC"},
                      SortCase{"通常", "DESC", 1, " ORDER BY 通常 DESC,業者No DESC"},
                      // Keys from elsewhere that are no list column, and directions other than DESC, are not run.
                      SortCase{"業者名;DROP TABLE x", "DESC; x", 3, " ORDER BY 業者No ASC"}),
    [](const ::testing::TestParamInfo<SortCase> &info) { return std::to_string(info.index); });

TEST(AgentListQuery, CountQueryRunsInSqliteAndCountsEachClass)
{
    // Broker 5 lists two properties of class 2 (成約), and broker 7 lists one of class 0 (通常) and
    // owns properties 1 and 3. Broker 6 has the buyer-side kind 2, so the first list must consist
    // of 5 and 7 alone.
    cDatabase db(MainDb::Acquire());
    AgentSupport::AddBroker(db, 5, 1, S("東都不動産"));
    AgentSupport::AddBroker(db, 6, 2, S("客付だけ"));
    AgentSupport::AddBroker(db, 7, 5, S("両方"));
    AgentSupport::AddProperty(db, 1, 5, 0, 7, {}, 2);
    AgentSupport::AddProperty(db, 2, 5, 0, 0, {}, 2);
    AgentSupport::AddProperty(db, 3, 7, 6, 7, {}, 0);

    EXPECT_FALSE(TabSelect(0).contains(u'['));
    cRecordset rs = db.OpenRecordset(TabSelect(0) + OrderBy({}, {}, 1));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(S("業者No")), S("5"));
    EXPECT_EQ(rs.Text(S("成約")), S("2"));
    // A class without properties comes back as NULL, not 0, so code reading these columns has to
    // expect both NULL and a number.
    for (const char *empty : {"通常", "商談中", "売止め"})
        EXPECT_TRUE(rs.IsNull(S(empty))) << empty;
    rs.MoveNext();
    EXPECT_EQ(rs.Text(S("業者No")), S("7"));
    EXPECT_EQ(rs.Text(S("通常")), S("1"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    // The owner list counts by オーナーNo; the buyer-side list has no counts and no broker 0.
    cRecordset owners = db.OpenRecordset(TabSelect(2));
    // Broker 7 owns property 1 of class 2 and property 3 of class 0, hence one in each column.
    // Counting by the listing broker would give no 成約 here.
    EXPECT_EQ(owners.Text(S("業者No")), S("7"));
    EXPECT_EQ(owners.Text(S("成約")), S("1"));
    EXPECT_EQ(owners.Text(S("通常")), S("1"));
    // The statement carries placeholders, so its params must go with it to OpenRecordset in the
    // same order.
    const BoundSql one = OneBrokerOfTab(1, 6);
    cRecordset kyaku = db.OpenRecordset(one.sql, one.params);
    EXPECT_EQ(kyaku.RecordCount(), 1);
    EXPECT_FALSE(kyaku.HasField(S("通常")));
}

// CountSql may leave out the joined class counts when no condition refers to them. Whichever form
// it picks, its result must equal the number of rows the list itself returns.
TEST(AgentListQuery, CountMatchesTheListAndSkipsTheClassCountsWhereItCan)
{
    cDatabase db(MainDb::Acquire());
    AgentSupport::AddBroker(db, 1, 1, S("東都不動産"));
    AgentSupport::AddBroker(db, 2, 5, S("西都不動産"));
    AgentSupport::AddBroker(db, 3, 2, S("客付だけ"));
    AgentSupport::AddBroker(db, 4, 7, S("東西"));
    // Several properties of each class per broker: a count that joined them row by row would count too many.
    int no = 0;
    // Each entry adds one property of each of the four classes, so broker 1 lists three per class,
    // broker 2 two and broker 4 one.
    for (int broker : {1, 1, 1, 2, 2, 4})
        for (int bunrui = 0; bunrui <= 3; ++bunrui)
            AgentSupport::AddProperty(db, ++no, broker, 0, broker == 1 ? 4 : 2, {}, bunrui);

    mAgentSearch::Conditions named;
    named.name = S("東");
    struct Case
    {
        const char *label;
        BoundSql list;
        bool plain; // counted over 業者マスタ alone
    } cases[] = {
        {"元付業者 tab", {TabSelect(0), {}}, true},
        {"オーナー tab", {TabSelect(2), {}}, true},
        {"客付業者 tab", {TabSelect(1), {}}, false},
        {"one broker", OneBrokerOfTab(0, 4), true},
        {"broker search", mAgentSearch::BuildSearchSQL(1, named), true},
        {"a class count in the condition", {TabSelect(0) + S(" AND 通常 > 2"), {}}, false},
        {"an alias in the condition", {TabSelect(0) + S(" AND B_成約.成約 IS NULL"), {}}, false},
    };
    for (const Case &c : cases) {
        const QString sql = CountSql(c.list.sql);
        // The reference value: the unchanged list statement is wrapped as a subquery and its rows
        // are counted.
        const QVariant full = db.Scalar(S("SELECT COUNT(*) FROM (") + c.list.sql + u')', c.list.params);
        EXPECT_EQ(db.Scalar(sql, c.list.params).toLongLong(), full.toLongLong()) << c.label;
        // Checks the form as well as the result, since a needlessly joined count would still
        // return the right number.
        EXPECT_EQ(sql.startsWith(S("SELECT COUNT(*) FROM 業者マスタ")), c.plain) << c.label;
    }
    EXPECT_EQ(db.Scalar(CountSql(TabSelect(0))).toLongLong(), 3);
    // Just broker 1 has more than two 通常 properties, so dropping the condition along with the
    // joins would give 3 here.
    EXPECT_EQ(db.Scalar(CountSql(TabSelect(0) + S(" AND 通常 > 2"))).toLongLong(), 1);
}

// The bracketed subquery with its trailing dot becomes a parenthesised one. The flag is compared
// with <>0 because SQLite reads True as 1, and a stored -1 would fail a test for equality.
TEST(AgentListQuery, SqliteFormOfBracketedTablesAndOwnCompany)
{
    EXPECT_EQ(
        ToSqlite(S("SELECT a FROM (t LEFT JOIN [SELECT x FROM y WHERE z = 1 ]. AS q ON t.a = q.x) WHERE 自社=True")),
        S("SELECT a FROM (t LEFT JOIN (SELECT x FROM y WHERE z = 1 ) AS q ON t.a = q.x) WHERE 自社<>0"));
}

TEST(AgentPropertyQuery, SplitsAtTheFirstWhereAndOrderBy)
{
    // The condition keeps the space after WHERE while the order text starts right at its first
    // key; code that joins the parts again depends on this.
    const QueryParts p =
        SplitPropertyQuery(S("SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別=1 ORDER BY 物件番号 ASC"));
    EXPECT_EQ(p.select, S("SELECT * FROM B_物件"));
    EXPECT_EQ(p.condition, S(" 物件分類=0 AND 種別=1"));
    EXPECT_EQ(p.order, S("物件番号 ASC"));
    const QueryParts bare = SplitPropertyQuery(S("SELECT * FROM B_物件 ORDER BY 価格 DESC"));
    EXPECT_EQ(bare.select, S("SELECT * FROM B_物件"));
    EXPECT_TRUE(bare.condition.isEmpty());
}

TEST(AgentPropertyQuery, OwnCompanyOnAndOffAgain)
{
    const QString plain = S("SELECT * FROM B_物件");
    // Without a WHERE the filter brings its own, and taking it off removes that WHERE too, so
    // switching on and off restores the same text. Where conditions exist, it is joined by AND and
    // removed with one AND.
    const QString on = WithOwnCompany(plain, true);
    EXPECT_EQ(on, S("SELECT * FROM B_物件 WHERE 自社<>0"));
    EXPECT_EQ(WithOwnCompany(on, false), plain);
    // In front of the class condition the builder appends behind it.
    EXPECT_EQ(WithOwnCompany(S("SELECT * FROM B_物件 WHERE 種別=1 AND 自社<>0 AND 物件分類=0"), false),
              S("SELECT * FROM B_物件 WHERE 種別=1 AND 物件分類=0"));
    EXPECT_EQ(WithOwnCompany(S("SELECT * FROM B_物件 WHERE 物件分類=0"), true),
              S("SELECT * FROM B_物件 WHERE 物件分類=0 AND 自社<>0"));
}

TEST(AgentPropertyQuery, ClassNamesAndToggleRanges)
{
    EXPECT_EQ(GetBukkenBunruiName(2), S("成約"));
    EXPECT_EQ(GetBukkenBunruiName(9), S("その他"));
    EXPECT_EQ(GetBukkenBunruiName(S("x")), S("その他"));
    // The ends may come in either order, and a start of 0 stands for no earlier row and becomes
    // row 1. For -1 as the second end the range has from above to, so a loop over it runs zero
    // times.
    const RowRange down = ToggleRange(4, 6), up = ToggleRange(6, 4), fromNone = ToggleRange(0, 3);
    EXPECT_EQ(std::pair(down.from, down.to), std::pair(4, 6));
    EXPECT_EQ(std::pair(up.from, up.to), std::pair(4, 6));
    EXPECT_EQ(std::pair(fromNone.from, fromNone.to), std::pair(1, 3));
    EXPECT_GT(ToggleRange(4, -1).from, ToggleRange(4, -1).to); // below the last row: nothing
}
} // namespace
