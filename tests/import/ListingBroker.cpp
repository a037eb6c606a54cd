// The listing broker of a REINS row: one search key, the listing bit and the empty contact fields filled.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cReinsBroker.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Runs the broker lookup against a table that SetUp empties and refills with two brokers, number 2
// of kind 2 and number 3 of kind 4. Find passes one row's contact data with a fixed memo and
// returns the chosen broker number, and Col and Count then read the table to show what was changed
// or added. The kind is a set of bits in which 1 marks a listing broker.
class ReinsListingBroker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        db.Execute(S("DELETE FROM 業者マスタ"));
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, 業者Email, 住所) VALUES "
                     "(2, 2, '丸山不動産', '03-1111-0001', '', '', NULL), "
                     "(3, 4, '山田商事', '03-3333-0001', '03-3333-0002', '', '')"));
    }
    qint32 Find(const char *name, const char *tel, const char *email, const char *fax, const char *address = "")
    {
        return cReinsBroker::FindOrAddListingBroker(db, S(name), S(tel), S(email), S("メモ"), S(fax), S(address));
    }
    QVariant Col(int no, const char *column)
    {
        // Only the number is bound; a column name cannot be a bound parameter, so it is put into
        // the text.
        return db.Scalar(S("SELECT %1 FROM 業者マスタ WHERE 業者No=?").arg(S(column)), {no});
    }
    int Count() { return db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(); }
    cDatabase db;
};

TEST_F(ReinsListingBroker, FaxFindsTheBrokerWhateverItsNameAndFillsEmptyFields)
{
    // The name belongs to broker 2, but the fax belongs to broker 3 and decides.
    EXPECT_EQ(Find("丸山不動産", "", "info@example.jp", "03-3333-0002", "東京都港区"), 3);
    // The listing bit is added to the old kind: 4 | 1 = 5.
    EXPECT_EQ(Col(3, "業者種別").toInt(), 5);
    EXPECT_EQ(Col(3, "業者Email").toString(), S("info@example.jp"));
    EXPECT_EQ(Col(3, "住所").toString(), S("東京都港区"));
    EXPECT_FALSE(Col(3, "編集日").toString().isEmpty());
    EXPECT_EQ(Count(), 2);
}

TEST_F(ReinsListingBroker, ATelephoneThatFindsNothingAddsABrokerWithoutTryingTheName)
{
    // The name matches broker 2, yet a new row is added, numbered one above the highest: 3 + 1 =
    // 4.
    EXPECT_EQ(Find("丸山不動産", "06-9999-0000", "a@b.jp", "06-9999-0001", "大阪市"), 4);
    EXPECT_EQ(Col(4, "業者種別").toInt(), 1);
    EXPECT_EQ(Col(4, "業者名").toString(), S("丸山不動産"));
    EXPECT_EQ(Col(4, "業者メモ").toString(), S("メモ"));
    EXPECT_EQ(Col(4, "住所").toString(), S("大阪市"));
    // The telephone now finds it; its kind already has the listing bit.
    EXPECT_EQ(Find("", "06-9999-0000", "", ""), 4);
    EXPECT_EQ(Count(), 3);
}

TEST_F(ReinsListingBroker, NamesNoBrokerWithoutTelephoneAndName)
{
    // The fax would match broker 3, but without telephone and name the search is not made, so its
    // kind stays 4.
    EXPECT_EQ(Find("", "", "a@b.jp", "03-3333-0002", "東京都"), -1);
    EXPECT_EQ(Col(3, "業者種別").toInt(), 4);
    EXPECT_EQ(Count(), 2);
}

TEST_F(ReinsListingBroker, AMissingFieldStaysMissingAndTheNameIsTheLastKey)
{
    EXPECT_EQ(Find("丸山不動産", "", "", "", "横浜市"), 2);
    EXPECT_EQ(Col(2, "業者種別").toInt(), 3);
    // A NULL address is left NULL, whereas the empty text of broker 3 is filled in the fax test
    // above.
    EXPECT_TRUE(Col(2, "住所").isNull());
}

TEST_F(ReinsListingBroker, NumbersAreSixteenBit)
{
    db.Execute(S("DELETE FROM 業者マスタ"));
    EXPECT_EQ(Find("新規", "", "", ""), 1);
    db.Execute(S("UPDATE 業者マスタ SET 業者No=32767"));
    // The next number would be 32768, past the 16-bit limit; the call throws and no row is added.
    EXPECT_THROW(Find("別", "", "", ""), TvError);
    EXPECT_EQ(Count(), 1);
}

// Codes and words map to one set of names, and text without a mapping, such as 8 or RC, comes back
// unchanged.
TEST(ReinsStructureCode, CodesAndWords)
{
    const struct
    {
        const char *text, *expected;
    } cases[] = {
        {"1", "木造"},
        {"ブロック", "ブロック造"},
        {"4", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"鉄骨", "鉄骨鉄筋ｺﾝｸﾘｰﾄ造"},
        {"ＨＰＣ", "鉄骨ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {"ＡＬＣ", "気泡ｺﾝｸﾘｰﾄ造"},
        {"9", "その他"},
        {"8", "8"},
        {"RC", "RC"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cReinsBroker::MapStructureCode(S(c.text)), S(c.expected)) << c.text;
    EXPECT_EQ(cReinsBroker::FormatYearMonthText(S("2022/12/05")), S("2022/12"));
    EXPECT_EQ(cReinsBroker::FormatYearMonthText(S("")), S(""));
}

} // namespace
