/*
 * Checks how mPagedList turns the text of a SELECT into a paged list. Split separates the
 * outermost ORDER BY from the query and returns its terms, and Paged builds a cPagedQuery that
 * sorts by those terms and then by the key. Each half has a case struct, one parameterised test
 * and a table of cases, so a new case needs only a new table entry. The second half also opens the
 * query on inserted rows and compares their order.
 */
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mPagedList.h"
#include "property/support/EstFixture.h"

#include <gtest/gtest.h>

namespace {
struct SplitCase
{
    const char *query;
    const char *source;
    const char *terms; // "field:A|D" joined with ","
};

// Flattens the terms so that a failure prints readable text: two falling terms become 価格:D,物件番号:D,
// and no terms give an empty string.
QString Terms(const mPagedList::Parts &p)
{
    QStringList out;
    for (const cPagedQuery::Term &t : p.terms)
        out << t.field + QLatin1Char(':') + (t.descending ? QLatin1Char('D') : QLatin1Char('A'));
    return out.join(QLatin1Char(','));
}

class EstListQuerySplit : public ::testing::TestWithParam<SplitCase>
{
};
} // namespace

TEST_P(EstListQuerySplit, PartsTheSelectFromItsSortTerms)
{
    const SplitCase &c = GetParam();
    const mPagedList::Parts p = mPagedList::Split(QString::fromUtf8(c.query));
    EXPECT_EQ(p.source.toStdString(), c.source);
    EXPECT_EQ(Terms(p).toStdString(), c.terms);
}

// The last case covers the spelling of names: the table prefix, quotes and brackets are dropped,
// but a dot inside quotes stays part of the name. A term without a direction counts as rising.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstListQuerySplit,
    ::testing::Values(
        SplitCase{"SELECT * FROM B_物件 WHERE 種別=2 ORDER BY 価格 DESC,物件番号 DESC",
                  "SELECT * FROM B_物件 WHERE 種別=2", "価格:D,物件番号:D"},
        SplitCase{"SELECT * FROM B_物件", "SELECT * FROM B_物件", ""},
        // A nested ORDER BY and one inside a string stay part of the SELECT.
        SplitCase{"SELECT * FROM (SELECT * FROM B_物件 ORDER BY 価格) WHERE 物件名<>' ORDER BY x' ORDER BY 物件番号",
                  "SELECT * FROM (SELECT * FROM B_物件 ORDER BY 価格) WHERE 物件名<>' ORDER BY x'", "物件番号:A"},
        SplitCase{"SELECT * FROM B_物件 ORDER BY B_物件.価格 asc, \"物件.名\" DESC, [登録日]", "SELECT * FROM B_物件",
                  "価格:A,物件.名:D,登録日:A"}));

namespace {
struct PagedCase
{
    const char *name;
    const char *query;
    QVariantList params;
    // When true, the key is used only if the query shows its column; the case "key left out" then
    // expects an empty key and a sort by price alone.
    bool keyWhenShown;
    bool reshape; // the list shows 物件番号 and 価格 over the query, sorted by 価格 rising
    const char *key;
    const char *order;
    const char *numbers; // the 物件番号 of the rows, in order
};

class EstListQueryPaged : public ::testing::TestWithParam<PagedCase>
{
};
} // namespace

// Three properties: 1 and 3 at the same price, so the key breaks the tie.
TEST_P(EstListQueryPaged, ListsTheQueryRowsInItsOrderThenTheKey)
{
    const PagedCase &c = GetParam();
    const cDatabase db(MainDb::Acquire());
    for (const auto &[no, price] : {std::pair{1, 500}, std::pair{2, 300}, std::pair{3, 500}})
        EstTest::InsertRow(
            db, QStringLiteral("B_物件"),
            {{QStringLiteral("物件番号"), no}, {QStringLiteral("種別"), 2}, {QStringLiteral("価格"), price}});

    mPagedList::Paging paging;
    paging.params = c.params;
    paging.keyWhenShown = c.keyWhenShown;
    QStringList seen; // the query's own columns, as the reshape is given them
    if (c.reshape)
        paging.reshape = [&](const mPagedList::Parts &parts, cPagedQuery &list) {
            // Taken before the new SELECT is built, so the list must already know the columns of
            // the original query when it calls the reshape.
            seen = list.Fields();
            mPagedList::Parts over;
            over.source = QStringLiteral("SELECT 物件番号, 価格 FROM (") + parts.source + QStringLiteral(")");
            over.terms = {{QStringLiteral("価格"), false}};
            // The inner SELECT keeps its ? marks, so its values have to travel along; otherwise
            // 種別=? would have nothing bound to it.
            over.params = parts.params;
            return over;
        };
    const std::unique_ptr<cPagedQuery> q = mPagedList::Paged(QString::fromUtf8(c.query), paging);
    q->Open();
    EXPECT_EQ(q->KeyField().toStdString(), c.key) << c.name;
    EXPECT_EQ(q->OrderByText().toStdString(), c.order) << c.name;
    QStringList numbers;
    // Negative when the list has no 物件番号 column. Each row then yields "-", so "-,-,-" still proves
    // that three rows were listed.
    const int col = q->FieldIndex(QStringLiteral("物件番号"));
    for (long r = 0; r < q->TotalCount(); ++r)
        numbers << (col >= 0 ? q->Value(r, col).toString() : QStringLiteral("-"));
    EXPECT_EQ(numbers.join(QLatin1Char(',')).toStdString(), c.numbers) << c.name;
    if (c.reshape) {
        EXPECT_TRUE(seen.contains(QStringLiteral("価格"))) << c.name;
    }
}

// With prices 500, 300 and 500, falling order ties 1 and 3, and the rising key gives 1,3,2. A
// query already sorted by the key gets no second key term. The reshaped case drops the query's own
// falling order, so the price decides first: 2, then 1 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstListQueryPaged,
    ::testing::Values(
        PagedCase{"sorted, key shown",
                  "SELECT 物件番号, 価格 FROM B_物件 ORDER BY 価格 DESC",
                  {},
                  true,
                  false,
                  "物件番号",
                  "\"価格\" DESC, \"物件番号\" ASC",
                  "1,3,2"},
        PagedCase{"bound values",
                  "SELECT 物件番号, 価格 FROM B_物件 WHERE 価格>? ORDER BY 物件番号 DESC",
                  {400},
                  true,
                  false,
                  "物件番号",
                  "\"物件番号\" DESC",
                  "3,1"},
        // A column set without the key lists unkeyed rather than failing.
        PagedCase{
            "key left out", "SELECT 価格 FROM B_物件 ORDER BY 価格", {}, true, false, "", "\"価格\" ASC", "-,-,-"},
        PagedCase{"key always",
                  "SELECT 価格, 物件番号 FROM B_物件",
                  {},
                  false,
                  false,
                  "物件番号",
                  "\"物件番号\" ASC",
                  "1,2,3"},
        PagedCase{"reshaped",
                  "SELECT * FROM B_物件 WHERE 種別=? ORDER BY 物件番号 DESC",
                  {2},
                  false,
                  true,
                  "物件番号",
                  "\"価格\" ASC, \"物件番号\" ASC",
                  "2,1,3"}));
