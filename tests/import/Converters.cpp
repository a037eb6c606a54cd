// The REINS date and text converters, the regional code tables and the text parsers.
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cReinsReaders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrorOf;
using TestSupport::S;

namespace {

struct Case
{
    const char *in;
    const char *out;
};

class ReinsDates : public ::testing::Test
{
protected:
    // Holding today at 1 June 2026 for each test keeps a result that depends on the current date
    // from changing with the day of the run.
    TestSupport::FixedToday today{QDate(2026, 6, 1)};
};

TEST_F(ReinsDates, EveryFormGivesTheEraYearMonth)
{
    // The era year is the western year less 1925 for S, 1988 for H and 2018 for R, so Jan-20 gives
    // 2020 - 2018 = R02. The era changes by whole months: January 1989 is H01 from its first day,
    // though the era itself began on the 8th. Years before S are counted backwards, 1920 - 1925
    // giving S-05, and an empty text stays empty.
    const Case cases[] = {
        {"Jan-25", "R07/01"},      {"Jan-20", "R02/01"},
        {"Jan-19", "H31/01"},      {"Mar-05", "H17/03"},
        {"Apr-98", "H10/04"},      {" Dec-46 ", "S21/12"},
        {"令和2年3月", "R02/03"},  {"令和元年5月", "R01/05"},
        {"2019/04/30", "H31/04"},  {"2019/05/01", "R01/05"},
        {"1988/12/31", "S63/12"},  {"1989/01/01", "H01/01"},
        {"1920/03/01", "S-05/03"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cReinsReaders::ConvertReinsDate(S(c.in)), S(c.out)) << c.in;
}

TEST_F(ReinsDates, UnreadableTextsFail)
{
    // Each text comes close to an accepted form: a month name in lower case or cut short, a year
    // that is no number, an era date without its month or with a day after it. The check asks for
    // some error and leaves its number open.
    for (const char *bad : {"jan-05", "J-05", "Jan-x", "令和2年", "令和2年3月1日", "令和x年3月", "20190a"})
        EXPECT_NE(ErrorOf([&] { cReinsReaders::ConvertReinsDate(S(bad)); }), 0) << bad;
}

TEST(ReinsTexts, QuotesBlanksAndSmallTables)
{
    // A leading quote is enough to take off both ends: the last character goes too, even where it
    // is no quote, so "abc without its closing quote loses the c.
    EXPECT_EQ(cReinsReaders::StripQuotes(S("\"abc")), S("ab"));
    EXPECT_EQ(cReinsReaders::StripQuotes(S("\"\"")), S(""));
    EXPECT_EQ(cReinsReaders::StripQuotes(S("abc")), S("abc"));
    // A single quote has one character where two are to be removed, which fails with error 5
    // instead of giving an empty text.
    EXPECT_EQ(ErrorOf([] { cReinsReaders::StripQuotes(S("\"")); }), 5);

    // The full-width blank counts as a space like the ASCII one, and just the first is removed: A
    // B C keeps its second.
    EXPECT_EQ(cReinsReaders::RemoveFirstSpace(S("ガ　A")), S("ガA"));
    EXPECT_EQ(cReinsReaders::RemoveFirstSpace(S("A B C")), S("AB C"));
    EXPECT_EQ(cReinsReaders::RemoveFirstSpace(S("ABC")), S("ABC"));

    // Codes are compared as texts and not as numbers, so 01 is not direction 1. An unknown code
    // gives an empty text here, unlike the plain tables further down, which keep what they do not
    // know.
    EXPECT_EQ(cReinsReaders::ConvertReinsDirection(S("8")), S("北西"));
    EXPECT_EQ(cReinsReaders::ConvertReinsDirection(S("01")), S(""));
    EXPECT_EQ(cReinsReaders::ConvertReinsRoomType(S("9")), S("他"));
    EXPECT_EQ(cReinsReaders::ConvertReinsRoomType(S("8")), S(""));
    EXPECT_EQ(cReinsReaders::ConvertReinsRoomType(S(" 1")), S(""));
}

TEST(ReinsTexts, JunDatesFromTheListCells)
{
    cReinsReaders readers;
    cReinsList &list = readers.List();
    // The count includes heading row 0, which leaves rows 1 to 4 for the four cases.
    list.SetRows(5);
    const Case rows[] = {{"2302", "下旬"}, {"2312", ""}, {"2304", "上旬"}, {"H23/05", "中旬"}};
    for (int r = 0; r < 4; ++r) {
        list.SetTextMatrix(r + 1, 5, S(rows[r].in));
        list.SetTextMatrix(r + 1, 6, S(rows[r].out));
    }
    // 2302 is Heisei year 23 and month 02, and 23 + 1988 = 2011. 上旬 stands for the 10th and 中旬 for
    // the 20th, while 下旬 or an empty cell gives the last day of the month, here the 28th.
    EXPECT_EQ(readers.ConvertJunToDate(1, 5, 6), S("2011/02/28"));
    EXPECT_EQ(readers.ConvertJunToDate(2, 5, 6), S("2011/12/31"));
    EXPECT_EQ(readers.ConvertJunToDate(3, 5, 6), S("2011/04/10"));
    EXPECT_EQ(readers.ConvertJunToDate(4, 5, 6), S("2011/05/20"));
    // Three digits cannot be split into year and month. The result is an empty text and no error,
    // although the other cell still holds 下旬.
    list.SetTextMatrix(1, 5, S("230"));
    EXPECT_EQ(readers.ConvertJunToDate(1, 5, 6), S(""));
}

} // namespace

namespace {

// Runs the converters with the REINS area set, as the window has it while it reads.
class RegionalTables : public ::testing::Test
{
protected:
    // The area is a global that the converters read and the fixture does not reset, so a test
    // whose results depend on it sets it before converting.
    void Area(short area) { gReinsArea = area; }
    // ConvertKindAndType rewrites both of its arguments in place. Working on local texts and
    // returning them as a pair lets one comparison cover kind and type together.
    static std::pair<QString, QString> Kind(const char *kind, const char *type)
    {
        QString k = S(kind), t = S(type);
        cReinsReaders::ConvertKindAndType(k, t);
        return {k, t};
    }
    using Convert = void (*)(QString &);
    static QString Run(Convert f, const char *text)
    {
        QString t = S(text);
        f(t);
        return t;
    }
};

TEST_F(RegionalTables, KindsAndTypesPerArea)
{
    using P = std::pair<QString, QString>;
    Area(0);
    // In area 0 both columns are codes. A type without a name under its kind stays as it came
    // (04), and an unknown kind becomes 不明 while its type is still converted. The kind must match
    // exactly: 01 is not 1.
    EXPECT_EQ(Kind("1", "04"), P(S("売土地"), S("04")));
    EXPECT_EQ(Kind("3", "09"), P(S("売マンション"), S("ﾘｿﾞｰﾄﾏﾝｼｮﾝ")));
    EXPECT_EQ(Kind("5", "01"), P(S("建物一部"), S("その他")));
    EXPECT_EQ(Kind("6", "01"), P(S("不明"), S("その他")));
    EXPECT_EQ(Kind("01", "01"), P(S("不明"), S("その他")));
    Area(2);
    // Area 2 sends words instead of codes. The unknown type x is passed through even when the kind
    // has become 不明.
    EXPECT_EQ(Kind("外一", "店舗・事務"), P(S("建物一部"), S("店舗事務")));
    EXPECT_EQ(Kind("戸建", "中古戸建"), P(S("売一戸建"), S("中古戸建")));
    EXPECT_EQ(Kind("他", "x"), P(S("不明"), S("x")));
    Area(3);
    EXPECT_EQ(Kind("1402", "売ビル"), P(S("建物一部"), S("ビル")));
    EXPECT_EQ(Kind("1401", "x"), P(S("建物全部"), S("x")));
}

TEST_F(RegionalTables, RoomLayouts)
{
    struct Row
    {
        short area;
        const char *in, *field;
        qint16 count;
        const char *type;
    };
    // Count -1 and type ? are marks set before the call, and finding them afterwards shows that
    // the converter left those arguments alone. Area 0 turns a code into a layout name and touches
    // the field only. Area 2 splits the text, so ４ＬＤＫ gives 4LDK, 4 and LDK, while 3LLL keeps its
    // number but gets an empty type. Area 3 changes nothing.
    const Row rows[] = {
        {0, "5", "LDK", -1, "?"},
        {0, "0", "", -1, "?"},
        {0, "", "", -1, "?"},
        {2, "1ワンルーム", "1R", 1, "R"},
        {2, "４ＬＤＫ", "4LDK", 4, "LDK"},
        {2, "10LDK", "10LDK", 10, "LDK"},
        {2, "3LLL", "3LLL", 3, ""},
        {2, "", "", -1, "?"},
        {3, "3LDK", "3LDK", -1, "?"},
    };
    for (const Row &r : rows) {
        Area(r.area);
        QString field = S(r.in), type = S("?");
        qint16 count = -1;
        cReinsReaders::ConvertRoomLayout(field, count, type);
        EXPECT_EQ(field, S(r.field)) << r.in;
        EXPECT_EQ(count, r.count) << r.in;
        EXPECT_EQ(type, S(r.type)) << r.in;
    }
}

TEST_F(RegionalTables, PlainTablesLeaveUnknownTextsAlone)
{
    EXPECT_EQ(Run(cReinsReaders::ConvertLandCategory, "雑種"), S("雑種地"));
    EXPECT_EQ(Run(cReinsReaders::ConvertCityPlan, "未線"), S("未線引区域"));
    EXPECT_EQ(Run(cReinsReaders::ConvertTradeForm, "媒介"), S("一般媒介"));
    EXPECT_EQ(Run(cReinsReaders::ConvertFeeForm, "3"), S("3"));
    EXPECT_EQ(Run(cReinsReaders::ConvertLandLaw, "否"), S("不要"));
    EXPECT_EQ(Run(cReinsReaders::ConvertUseArea, "商業地域"), S("近隣商業地域"));
    EXPECT_EQ(Run(cReinsReaders::ConvertUseArea, "無"), S("無指定"));
    EXPECT_EQ(Run(cReinsReaders::ConvertUseArea, "２種住専"), S("第ニ種住居専用地域"));
    EXPECT_EQ(Run(cReinsReaders::ConvertUseArea, "1"), S("1"));
    EXPECT_EQ(Run(cReinsReaders::ConvertStructure, "4     鉄筋"), S("鉄筋ｺﾝｸﾘｰﾄ造"));
    EXPECT_EQ(Run(cReinsReaders::ConvertStructure, "鉄骨"), S("鉄骨鉄筋ｺﾝｸﾘｰﾄ造"));
    EXPECT_EQ(Run(cReinsReaders::ConvertStructure, "ＡＬＣ"), S("気泡ｺﾝｸﾘｰﾄ造"));
    EXPECT_EQ(Run(cReinsReaders::ConvertBuildCondition, "無"), S("条件無"));
}

TEST_F(RegionalTables, KindDependentConverters)
{
    const auto now = [](const char *kind, const char *text) {
        QString t = S(text);
        cReinsReaders::ConvertNowCondition(S(kind), t);
        return t;
    };
    // The kind is passed in its converted wording, 売土地 and not 1, so the kind has to be converted
    // before the columns that depend on it.
    Area(0);
    EXPECT_EQ(now("売土地", "2"), S("上物有"));
    EXPECT_EQ(now("売土地", "5"), S(""));
    EXPECT_EQ(now("売マンション", "4"), S("未完成"));
    QString measure = S("1");
    cReinsReaders::ConvertMeasureWay(S("建物一部"), measure);
    EXPECT_EQ(measure, S("壁芯"));
    Area(2);
    EXPECT_EQ(now("売一戸建", "所有者居住"), S("入居中"));
    // The same word depends on the kind: 空家 becomes 空室 for a flat and stays 空家 for a house.
    EXPECT_EQ(now("売マンション", "空家"), S("空室"));
    EXPECT_EQ(now("売一戸建", "空家"), S("空家"));
    measure = S("1");
    cReinsReaders::ConvertMeasureWay(S("売土地"), measure);
    EXPECT_EQ(measure, S("1"));
    QString parking = S("1");
    cReinsReaders::ConvertParking(S("建物全部"), parking);
    EXPECT_EQ(parking, S("有"));
    parking = S("4");
    cReinsReaders::ConvertParking(S("売土地"), parking);
    EXPECT_EQ(parking, S("4"));
}

TEST_F(RegionalTables, YearMonthsPerArea)
{
    Area(0);
    // Area 0 gives two digits of era year and two of month without an era letter: 55 is taken as S
    // and 15 as H. A year alone gets month 00, and zeros or a blank give an empty text.
    for (const Case &c :
         {Case{"5503", "S55/03"}, Case{"1504", "H15/04"}, Case{"55", "S55/00"}, Case{"0000", ""}, Case{" ", ""}})
        EXPECT_EQ(Run(cReinsReaders::ConvertEraYearMonth, c.in), S(c.out)) << c.in;
    EXPECT_EQ(ErrorOf([] { Run(cReinsReaders::ConvertEraYearMonth, "x504"); }), 13);
    Area(2);
    for (const Case &c :
         {Case{"2020/03/01", "R02/03"}, Case{"2019/04/30", "H31/04"}, Case{"1980/07/01", "S55/07"}, Case{"", ""}})
        EXPECT_EQ(Run(cReinsReaders::ConvertEraYearMonth, c.in), S(c.out)) << c.in;
    EXPECT_EQ(ErrorOf([] { Run(cReinsReaders::ConvertEraYearMonth, "abc"); }), 13);
    // Area 3 passes the date through unchanged, day included.
    Area(3);
    EXPECT_EQ(Run(cReinsReaders::ConvertEraYearMonth, "2020/03/01"), S("2020/03/01"));
}

TEST_F(RegionalTables, SaleStopWidthsRoadsAndLeases)
{
    cReinsReaders readers;
    QString stop = S("2");
    readers.ConvertSaleStop(stop);
    EXPECT_EQ(stop, S("売止め"));
    // The setting belongs to the readers object, which is why this converter is called on an
    // instance. With it on, code 2 reads as 通常 instead of 売止め.
    readers.SetIgnoreSaleStop(true);
    stop = S("2");
    readers.ConvertSaleStop(stop);
    EXPECT_EQ(stop, S("通常"));
    stop = S("1");
    readers.ConvertSaleStop(stop);
    EXPECT_EQ(stop, S("通常"));
    // The setting is still on here, yet an empty or non-numeric code fails with error 13 all the
    // same.
    for (const char *bad : {"", "x"})
        EXPECT_EQ(ErrorOf([&] {
                      QString t = S(bad);
                      readers.ConvertSaleStop(t);
                  }),
                  13);

    // Leading zeros and a zero decimal go, so 04.5 gives 4.5 and 012.0 gives 12. A width of zero
    // gives an empty text, and so does the three-character 4.5.
    for (const Case &c : {Case{"4.5", ""}, Case{"00.0", ""}, Case{"04.5", "4.5"}, Case{"012.0", "12"}})
        EXPECT_EQ(Run(cReinsReaders::ConvertWidthText, c.in), S(c.out)) << c.in;
    EXPECT_EQ(ErrorOf([] { Run(cReinsReaders::ConvertWidthText, "abcd"); }), 13);

    // The second width, 1.5, has three characters and therefore comes back empty, as in the width
    // cases above.
    QString d1 = S("3"), w1 = S("04.0"), kind = S("2"), d2 = S(""), w2 = S("1.5");
    cReinsReaders::ConvertEastRoadCodes(d1, w1, kind, d2, w2);
    EXPECT_TRUE(TestSupport::SameList({d1, w1, kind, d2, w2}, {S("東"), S("4"), S("私道"), S(""), S("")}));

    // The years come from the front of the text and the months from its end, so a single 5 serves
    // as both. The ? marks prove that a blank text clears the two results.
    for (const auto &[in, y, m] : {std::tuple{"2006", "20", "06"}, {"5", "5", "5"}, {" ", "", ""}}) {
        QString field = S(in), years = S("?"), months = S("?");
        cReinsReaders::SplitLeasePeriod(field, years, months);
        EXPECT_EQ(years, S(y)) << in;
        EXPECT_EQ(months, S(m)) << in;
    }
}

TEST(ReinsParsers, DirectionsAndWidths)
{
    QString d1, w1, d2, w2;
    // Each text is cut where its number begins. A text without a number is all direction and one
    // that starts with a number is all width; full-width digits do not count as a number, so ４．０
    // ends up in the direction.
    cReinsReaders::SplitDirectionWidth(S("北4.0"), S("北東6.0"), d1, w1, d2, w2);
    EXPECT_TRUE(TestSupport::SameList({d1, w1, d2, w2}, {S("北"), S("4.0"), S("北東"), S("6.0")}));
    cReinsReaders::SplitDirectionWidth(S("北東"), S("6.0"), d1, w1, d2, w2);
    EXPECT_TRUE(TestSupport::SameList({d1, w1, d2, w2}, {S("北東"), S(""), S(""), S("6.0")}));
    cReinsReaders::SplitDirectionWidth(S("４．０"), S(""), d1, w1, d2, w2);
    EXPECT_TRUE(TestSupport::SameList({d1, w1, d2, w2}, {S("４．０"), S(""), S(""), S("")}));
}

TEST(ReinsParsers, RoadTexts)
{
    QString dir = S("?"), width = S("?"), rest = S("?"), kind = S("?"), roadWidth = S("?");
    cReinsReaders::ParseDailyRoadTexts(S("南 4.0M 公道"), S("4.0"), dir, width, rest, kind, roadWidth);
    EXPECT_TRUE(
        TestSupport::SameList({dir, width, rest, kind, roadWidth}, {S("南"), S("4.0"), S(" 公道"), S(""), S("4.0")}));
    // The variables still hold the results of the first call, so the empty ones show that the
    // parser clears what it cannot fill. Without the blank after 南 no direction is read, and the
    // second text yields the kind and a narrowed width.
    cReinsReaders::ParseDailyRoadTexts(S("南4.0"), S("私道　５．５"), dir, width, rest, kind, roadWidth);
    EXPECT_TRUE(TestSupport::SameList({dir, width, rest, kind, roadWidth}, {S(""), S(""), S(""), S("私道"), S("5.5")}));

    QString frontage, designation;
    cReinsReaders::ParseRoadText(S("南４．０ｍ公道接面10.5m位置指定"), dir, width, kind, frontage, designation);
    EXPECT_TRUE(TestSupport::SameList({dir, width, kind, frontage, designation},
                                      {S("南"), S("4.0"), S("公道"), S("10.5"), S("")}));
}

TEST(ReinsParsers, RoomDetailsAndFloors)
{
    QString details;
    // The arguments after the details are floor, room type, size and number of rooms. Each call
    // appends to the text, once per room: two rooms give (2F)洋6 twice.
    cReinsReaders::BuildRoomDetails(details, S("2"), S("2"), S("6"), S("2"));
    cReinsReaders::BuildRoomDetails(details, S("1"), S("3"), S("8"), S("1"));
    EXPECT_EQ(details, S("(2F)洋6、(2F)洋6、(1F)DK8"));
    details.clear();
    // A room count of 0 still writes the room once, whereas a blank room type adds nothing even
    // with a count of 3.
    cReinsReaders::BuildRoomDetails(details, S("2"), S("1"), S("6"), S("0"));
    EXPECT_EQ(details, S("(2F)和6"));
    cReinsReaders::BuildRoomDetails(details, S("2"), S(" "), S("6"), S("3"));
    EXPECT_EQ(details, S("(2F)和6"));
    details.clear();
    // The floor is written as given, 02 included. A size of 0 and a floor of 0 are left out, and
    // type 8 has no name, so the second room shrinks to its size, 4.
    cReinsReaders::BuildRoomDetails(details, S("02"), S("1"), S("0"), S("1"));
    cReinsReaders::BuildRoomDetails(details, S("0"), S("8"), S("4"), S("1"));
    EXPECT_EQ(details, S("(02F)和、4"));

    for (const Case &c : {Case{"", "0"}, Case{"B1", "-1"}, Case{"3F", "3"}, Case{"03", "3"}, Case{"F", "0"}})
        EXPECT_EQ(cReinsReaders::FlrStrChng(S(c.in)), S(c.out)) << c.in;
}

TEST(ReinsParsers, SpecialSelectionCodeFromTheMaster)
{
    cReinsReaders readers;
    readers.SetDatabase(cDatabase(MainDb::Acquire()));
    cDatabase &db = readers.Database();
    db.Execute(S("DELETE FROM 特選マスタ"));
    // The number is the position in the code. 250 lies beyond the 200 positions, so 眺望 is in the
    // text below without leaving a mark or causing a failure, and 7 has a name the text does not
    // contain.
    for (const auto &[no, name] : {std::pair{0, "角地"}, {5, "南向き"}, {199, "駅近"}, {250, "眺望"}, {7, "未使用"}})
        db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (0, ?, ?)"), {no, S(name)});

    // The code passed in is one character short. The result has the full 200, which position 199
    // needs.
    const QString marked = readers.MakeTokusenCode(S("角地で南向き、駅近、眺望良好"), QString(199, u'0'));
    QString expected(200, u'0');
    expected[0] = expected[5] = expected[199] = u'1';
    EXPECT_EQ(marked, expected);
    // A code of the right length keeps its marks; an empty text gives "" whatever the code.
    QString kept(200, u'0');
    kept[3] = u'1';
    QString keptExpected = kept;
    keptExpected[0] = u'1';
    EXPECT_EQ(readers.MakeTokusenCode(S("角地"), kept), keptExpected);
    EXPECT_EQ(readers.MakeTokusenCode(S(""), kept), S(""));
}

} // namespace
