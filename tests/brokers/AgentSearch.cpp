// The broker search's date checks and the statement its conditions make.
#include "brokers/mAgentSearch.h"
#include "support/TestSupport.h"

#include "brokers/AgentSupport.h"

#include <gtest/gtest.h>

using namespace AgentSupport;
using mAgentSearch::Conditions;
using TestSupport::S;

namespace {
// Returns the numbers in ascending order, because the statement as built is not relied on for an
// order and the tests compare whole lists.
QStringList Found(int kind, const Conditions &c)
{
    const mAgentQuery::BoundSql q = mAgentSearch::BuildSearchSQL(kind, c);
    cDatabase db{MainDb::Acquire()};
    QStringList out;
    for (cRecordset rs = db.OpenRecordset(q.sql + S(" ORDER BY 業者マスタ.業者No"), q.params); !rs.Eof(); rs.MoveNext())
        out << rs.Text(S("業者No"));
    return out;
}

TEST(AgentSearchDates, NamesTheFirstIncompleteOrWrongEnd)
{
    // A date with all three parts empty is no condition and passes. Otherwise the first missing
    // part is named: with just the month given, the year is reported although the day is missing
    // too. Complete dates are checked against the calendar, so 31 April and 29 February 2023 fail.
    const struct
    {
        mAgentSearch::DateParts mailTo, faxFrom;
        const char *message;
    } cases[] = {
        {{}, {}, ""},
        {{S("2020"), S("4"), S("10")}, {}, ""},
        {{S("2020"), {}, S("10")}, {}, "メール送信日の月を入力してください。"},
        {{{}, S("4"), {}}, {}, "メール送信日の年を入力してください。"},
        {{}, {S("2023"), S("04"), {}}, "FAX作成日の日を入力してください。"},
        {{}, {S("2023"), S("04"), S("31")}, "FAX作成日が間違っています。"},
        {{}, {S("2023"), S("02"), S("29")}, "FAX作成日が間違っています。"},
    };
    for (const auto &t : cases) {
        Conditions c;
        c.mailTo = t.mailTo;
        c.faxFrom = t.faxFrom;
        EXPECT_EQ(mAgentSearch::CheckDateConditions(c), S(t.message)) << t.message;
    }
}

TEST(AgentSearchSql, BindsEveryValueAndComparesWholeDates)
{
    cDatabase db{MainDb::Acquire()};
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, ランク, メール送信日) VALUES "
                 "(1, 2, 'O''Neil*', 'AB', '2020/04/09'), (2, 2, 'ABC', 'D', '2020/05/01'), "
                 "(3, 1, 'ABC', 'B', '2020/04/09'), (4, 3, 'xABCx', 'C', NULL)"));
    // The ends are inclusive and compared as text: AB lies between A and C, and C itself still
    // matches.
    Conditions rank;
    rank.rankFrom = S("A");
    rank.rankTo = S("C");
    EXPECT_EQ(Found(2, rank), (QStringList{S("1"), S("4")}));
    Conditions date;
    // The month must be padded before the comparison with the stored text. Against an unpadded
    // 2020/4/10, the stored 2020/05/01 would sort lower, as 0 comes before 4, and broker 2 would
    // be found as well.
    date.mailTo = {S("2020"), S("4"), S("10")};
    EXPECT_EQ(Found(2, date), QStringList{S("1")});
    Conditions name;
    name.name = S("ABC");
    EXPECT_EQ(Found(2, name), (QStringList{S("2"), S("4")}));
    EXPECT_EQ(Found(1, name), (QStringList{S("3"), S("4")})); // the count columns' statement
    Conditions quote;
    quote.name = S("O'N");
    // Leading zeros must not matter: 001 has to admit broker 1.
    quote.noFrom = S("001");
    EXPECT_EQ(Found(2, quote), QStringList{S("1")});
    // The typed text travels in params; placed in the statement, its quote would end the string
    // literal.
    EXPECT_FALSE(mAgentSearch::BuildSearchSQL(2, quote).sql.contains(S("O'N")));
}
} // namespace
