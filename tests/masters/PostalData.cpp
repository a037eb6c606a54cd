// The postal tables: the table-name check, the search, the upkeep of pairs and the remaining-time texts.
#include "core/TvError.h"
#include "data/cPagedQuery.h"
#include "masters/mPostalData.h"
#include "masters/support/MastersFixture.h"

using namespace MastersTest;
using mPostalData::Pair;

namespace {

// Fills 郵便番号 before each test with rows picked to tell near misses apart: 4561230 holds 123 only
// further on, and 100円町 would answer to 0% if % were a wildcard. Search then turns a query into
// "code address" texts.
class PostalSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto &[code, address] : {std::pair{"1230001", "東京都千代田区"},
                                            {"1230002", "大阪府北区"},
                                            {"4561230", "愛知県千代田町"},
                                            {"7770000", "奈良県五條市"},
                                            {"7770001", "100%_*?#町"},
                                            {"7770002", "100円町"}})
            mPostalData::AddPair(S("郵便番号"), {S(code), S(address)});
        // A pair stored twice is listed once.
        mPostalData::AddPair(S("郵便番号"), {S("1230001"), S("東京都千代田区")});
    }

    // Runs SetUpList, Open and LoadAll in that order, so the loop over KnownRows also covers a
    // list longer than one block. The count must agree with the pairs listed, not the rows stored:
    // code 123 has three stored rows but two pairs. EXPECT is used since an ASSERT cannot stand in
    // a function that returns a value.
    static QStringList Search(const QString &code, const QString &address)
    {
        cPagedQuery list;
        mPostalData::SetUpList(list, S("郵便番号"), code, address);
        list.Open();
        list.LoadAll();
        QStringList out;
        for (long r = 0; r < list.KnownRows(); ++r)
            out << list.Value(r, 0).toString() + u' ' + list.Value(r, 1).toString();
        EXPECT_EQ(list.TotalCount(), out.size());
        return out;
    }
};

TEST_F(PostalSearch, CodeAndAddressCombine)
{
    struct Case
    {
        const char *code, *address;
        QStringList expected;
    };
    // An empty text has to drop its condition. The two are joined by OR, so an empty address taken
    // as "contains nothing" would make 123 alone list all six pairs. Likewise 77700_ would find
    // the three 777 codes if _ stood for one character.
    const Case cases[] = {
        // A code alone: codes that start with it, not those that hold it further on.
        {"123", "", {S("1230001 東京都千代田区"), S("1230002 大阪府北区")}},
        // Both: either condition.
        {"123", "千代田", {S("1230001 東京都千代田区"), S("1230002 大阪府北区"), S("4561230 愛知県千代田町")}},
        {"", "千代田", {S("1230001 東京都千代田区"), S("4561230 愛知県千代田町")}},
        // Pattern characters typed are characters.
        {"", "%_*?#", {S("7770001 100%_*?#町")}},
        {"", "0%", {S("7770001 100%_*?#町")}},
        {"77700_", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(TestSupport::SameList(Search(S(c.code), S(c.address)), c.expected)) << c.code << ' ' << c.address;
}

TEST_F(PostalSearch, BothEmptyListsEveryPairOnce)
{
    // Two rows with one half missing are added; the size stays 6, so neither is listed. The texts
    // looked for below keep the space Search puts between the columns, which is where a null code
    // or address would show.
    Db().Execute(S("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('8880000', NULL), (NULL, '住所だけ')"));
    const QStringList all = Search({}, {});
    EXPECT_EQ(all.size(), 6) << all.join(u'|').toStdString();
    EXPECT_EQ(all.first(), S("1230001 東京都千代田区"));
    EXPECT_FALSE(all.contains(S(" 住所だけ")));
    EXPECT_FALSE(all.contains(S("8880000 ")));
}

// The SQL stores 450 pairs, i from 449 down to 0, three to a code. i = 449 gives code 9000149
// (449/3 = 149) and the third letter あ (449%3 = 2); i = 0 gives 9000000 with う.
TEST_F(PostalSearch, LongListKeepsCodeThenAddressOrderPastTheFirstScreenAndBlock)
{
    // Stored from the last pair back, each twice, three addresses a code: the list shows each pair once, by code and
    // then address, the same in the first screen, the rest of its block and the blocks after it.
    Db().Execute(S("WITH RECURSIVE n(i) AS (SELECT 449 UNION ALL SELECT i-1 FROM n WHERE i>0), t(k) AS (SELECT 1 "
                   "UNION ALL SELECT 2) INSERT INTO 郵便番号 (郵便番号, 住所) SELECT printf('9%06d', i/3), "
                   "substr('ういあ', 1 + i%3, 1)||'町' FROM n, t"));
    QStringList expected;
    for (int i = 0; i < 150; ++i) {
        for (const char *town : {"あ町", "い町", "う町"})
            expected << QStringLiteral("9%1 ").arg(i, 6, 10, QLatin1Char('0')) + S(town);
    }
    const QStringList all = Search(S("9"), {});
    // The comparison proves nothing about later blocks unless the 450 pairs exceed one block, so a
    // larger kBlock stops the test here.
    ASSERT_GT(all.size(), cPagedQuery::kBlock);
    EXPECT_EQ(all, expected);
}

TEST(PostalTables, OnlyThePostalTablesAreTaken)
{
    EXPECT_EQ(TestSupport::ErrorOf([] { mPostalData::CheckTable(S("郵便番号")); }), 0);
    EXPECT_EQ(TestSupport::ErrorOf([] { mPostalData::CheckTable(S("郵便番号_顧客")); }), 0);
    // The third name begins with an accepted one and then closes its quote, so a check of the
    // beginning alone would let the rest into the SQL. The whole name has to match.
    for (const char *bad : {"B_物件", "", "郵便番号\" ; DROP TABLE B_物件; --"}) {
        EXPECT_EQ(TestSupport::ErrorOf([&] { mPostalData::SearchSource(S(bad), {}, {}); }), 5) << bad;
        EXPECT_EQ(TestSupport::ErrorOf([&] { mPostalData::AddPair(S(bad), {S("1000001"), S("x")}); }), 5) << bad;
    }
}

TEST(PostalUpkeep, ChangeGivesEveryRowOfThePairTheNewValues)
{
    const Pair old{S("1000001"), S("東京都千代田区千代田")};
    mPostalData::AddPair(S("郵便番号"), old);
    mPostalData::AddPair(S("郵便番号"), old);
    mPostalData::AddPair(S("郵便番号"), {S("1000002"), S("東京都千代田区皇居外苑")});
    EXPECT_EQ(mPostalData::ChangePair(S("郵便番号"), old, {S("1000003"), S("東京都千代田区一ツ橋")}), 2);
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1000002 東京都千代田区皇居外苑"), S("1000003 東京都千代田区一ツ橋"),
                                                 S("1000003 東京都千代田区一ツ橋")}));
}

TEST(PostalUpkeep, FailedChangeLeavesBothOldRows)
{
    const Pair old{S("1000001"), S("東京都千代田区千代田")};
    mPostalData::AddPair(S("郵便番号"), old);
    mPostalData::AddPair(S("郵便番号"), old);
    // The second row's update fails.
    Db().Execute(S("CREATE TEMP TRIGGER fail_change BEFORE UPDATE ON main.郵便番号 WHEN (SELECT COUNT(*) FROM "
                   "main.郵便番号 WHERE 郵便番号='1000003')>=1 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Before the first row's update no 1000003 exists and the trigger stays quiet; before the
    // second the count is 1 and it aborts. Finding both rows at 1000001 shows that the first
    // update was undone as well.
    EXPECT_NE(TestSupport::ErrorOf([&] { mPostalData::ChangePair(S("郵便番号"), old, {S("1000003"), S("新")}); }), 0);
    EXPECT_TRUE(
        TestSupport::SameList(Stored(), {S("1000001 東京都千代田区千代田"), S("1000001 東京都千代田区千代田")}));
}

TEST(PostalUpkeep, DeleteTakesEveryRowOfThePair)
{
    const Pair p{S("1000001"), S("千代田")};
    mPostalData::AddPair(S("郵便番号_顧客"), p);
    mPostalData::AddPair(S("郵便番号_顧客"), p);
    // The address 千代田区 contains 千代田, so a count or delete by part of the address would take three
    // rows instead of two.
    mPostalData::AddPair(S("郵便番号_顧客"), {S("1000001"), S("千代田区")});
    EXPECT_EQ(mPostalData::CountRows(S("郵便番号_顧客"), p), 2);
    EXPECT_EQ(mPostalData::DeletePair(S("郵便番号_顧客"), p), 2);
    EXPECT_TRUE(TestSupport::SameList(Stored(S("郵便番号_顧客")), {S("1000001 千代田区")}));
}

TEST(PostalTimes, TimeFormat)
{
    // Halves go to the even second: 2.5 gives 2, 3.5 gives 4, 61.5 gives 62 and so 1分2秒. Exactly
    // 60 seconds stay in seconds, but 60500 is past the minute, rounds to 60 and reads 1分 with the
    // zero seconds left out. 3601000 is still told in minutes, 3660000 in hours.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0秒"},          {2500, "2秒"},        {3500, "4秒"},         {60000, "60秒"},
        {60500, "1分"},      {61000, "1分1秒"},    {61500, "1分2秒"},     {180000, "3分"},
        {3600000, "60分"},   {3601000, "60分1秒"}, {3660000, "1時間1分"}, {7200000, "2時間"},
        {10800000, "3時間"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(mPostalData::TimeFormat(ms), S(text)) << ms;
}

TEST(PostalTimes, RemainingTime)
{
    // With nothing done there is no pace to reckon from, and 0 comes back instead of a division by
    // zero. Otherwise the time per item is multiplied by the items left: 1000 / 4 * 6 = 1500.
    EXPECT_EQ(mPostalData::RemainingTime(5000, 0, 10), 0);
    EXPECT_EQ(mPostalData::RemainingTime(1000, 4, 10), 1500);
    EXPECT_EQ(mPostalData::RemainingTime(5, 2, 3), 2); // 2.5 to the even 2
}
} // namespace
