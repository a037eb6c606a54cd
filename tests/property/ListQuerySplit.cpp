#include "property/cEstListQuery.h"

#include <gtest/gtest.h>

namespace {
struct SplitCase
{
    const char *query;
    const char *source;
    const char *terms; // "field:A|D" joined with ","
};

QString Terms(const cEstListQuery::Parts &p)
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
    const cEstListQuery::Parts p = cEstListQuery::Split(QString::fromUtf8(c.query));
    EXPECT_EQ(p.source.toStdString(), c.source);
    EXPECT_EQ(Terms(p).toStdString(), c.terms);
}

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
