// The regional readers: East-Japan and Chubu, Kinki with a header and positional, Friends and West-Japan.
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cReinsReaders.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

QString Data(const char *name)
{
    return TestSupport::SourcePath(QStringLiteral("tests/import/data/")) + QString::fromLatin1(name);
}

class RegionalReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        readers.SetDatabase(cDatabase(MainDb::Acquire()));
        readers.Database().Execute(S("DELETE FROM レインズ定義"));
    }
    void Read(short area, const char *file)
    {
        gReinsArea = area;
        readers.List().SetupReinsListColumns();
        if (area <= 1)
            readers.ReadEastReinsFile(Data(file));
        else if (area == 2)
            readers.ReadKinkiReinsFile(Data(file));
        else
            readers.ReadFriendsWestReinsFile(Data(file), area);
    }
    // Made-up definition rows: list column c takes field fieldOf(c).
    void Define(const char *order, const char *field, const std::function<int(int)> &fieldOf, int cols)
    {
        for (int c = 1; c < cols; ++c)
            readers.Database().Execute(S("INSERT INTO レインズ定義 (%1, %2) VALUES (?, ?)").arg(S(order), S(field)),
                                       {c, fieldOf(c)});
    }
    QString Cell(int row, const char *key) const
    {
        const cReinsList &l = readers.List();
        return l.TextMatrix(row, l.ColIndex(S(key)));
    }
    // The read's failure is the last box shown (a notice of an earlier read may come before it).
    void ExpectFailure(const char *text)
    {
        const auto &seen = Script().History();
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_TRUE(seen.last().text.startsWith(S(text))) << seen.last().text.toStdString();
    }
    cReinsReaders readers;
};

// Column 1 from field 1, column c from field c + 1, the data kind from field 3 (the sale-stop code).
int EastField(int c)
{
    return c == 1 ? 1 : c == 71 ? 3 : c + 1;
}

TEST_F(RegionalReaders, EastReadsRecordsThroughTheDefinitionTable)
{
    // Lines short of a record are named in the notice.
    Script().Expect(S("項目数が足りないため読み込まなかった行：2行（1, 2行目）"), Mb::OK);
    Read(0, "east_short.csv");
    EXPECT_EQ(readers.List().Rows(), 1);
    EXPECT_EQ(readers.List().CountText(), S("0件"));

    Define("東部配列No", "東部取得配列", EastField, 72);
    Script().Expect(S("ErrorNo：6"), Mb::OK);
    Read(0, "east.csv");
    ExpectFailure("ErrorNo：6\r\nErrorDescription：");
    EXPECT_EQ(Script().History().last().title, S("エラー情報"));
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 4);
    EXPECT_EQ(l.CountText(), S("3件"));
    EXPECT_EQ(Cell(1, "物件番号"), S("E1"));
    EXPECT_EQ(Cell(1, "種別"), S("売一戸建"));
    EXPECT_EQ(Cell(1, "価格"), S("1500"));
    EXPECT_EQ(Cell(1, "取込"), S("  □"));
    // The lease period is split whatever the table says for its two columns.
    EXPECT_EQ(l.TextMatrix(1, 63), S("20"));
    EXPECT_EQ(l.TextMatrix(1, 64), S("06"));
    // A quoted field with a comma is one field; the later ones stay in place.
    EXPECT_EQ(Cell(2, "物件番号"), S("E,2"));
    EXPECT_EQ(Cell(2, "価格"), S("1500"));
    EXPECT_EQ(Cell(2, "データ種類"), S("通常"));
    EXPECT_EQ(Cell(3, "データ種類"), S("売止め"));
    EXPECT_EQ(l.TextMatrix(3, 0), S("3"));
}

TEST_F(RegionalReaders, EastStopsAtTheFirstRecordTheTableCannotFill)
{
    // No definition rows: nothing is listed.
    Script().Expect(S("ErrorNo：3021"), Mb::OK);
    Read(1, "east.csv");
    ExpectFailure("ErrorNo：3021");
    EXPECT_EQ(readers.List().Rows(), 1);
    EXPECT_EQ(readers.List().CountText(), S("0件"));

    // A column taken from field 101: the first record has it, the second does not.
    Define(
        "東部配列No", "東部取得配列", [](int c) { return c == 70 ? 101 : EastField(c); }, 72);
    Script().Expect(S("ErrorNo：9"), Mb::OK);
    readers.SetIgnoreSaleStop(true);
    Read(0, "east.csv");
    EXPECT_EQ(readers.List().Rows(), 2);
    EXPECT_EQ(readers.List().CountText(), S("1件"));
}

TEST_F(RegionalReaders, EastSaleStopIsOrdinaryWithCtrlHeld)
{
    Define("東部配列No", "東部取得配列", EastField, 72);
    Script().Expect(S("ErrorNo：6"), Mb::OK);
    readers.SetIgnoreSaleStop(true);
    Read(0, "east.csv");
    EXPECT_EQ(Cell(3, "データ種類"), S("通常"));
}

TEST_F(RegionalReaders, KinkiHeaderNamesAndRecords)
{
    Read(2, "kinki.csv");
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 3);
    EXPECT_EQ(l.CountText(), S("2件"));
    EXPECT_EQ(l.RentRowCount(), S("1"));
    EXPECT_EQ(Cell(1, "物件番号"), S("K1"));
    EXPECT_EQ(Cell(1, "種別"), S("売マンション"));
    EXPECT_EQ(Cell(1, "現況"), S("空室"));
    EXPECT_EQ(Cell(1, "価格"), S("12"));
    EXPECT_EQ(Cell(1, "部屋数"), S("3"));
    EXPECT_EQ(Cell(1, "間取"), S("LDK"));
    EXPECT_EQ(Cell(1, "データ種類"), S("通常"));
    // A required name the header lacks is empty; a missing 修繕積立金 is 0.
    EXPECT_EQ(Cell(1, "住所1"), S(""));
    EXPECT_EQ(Cell(1, "修繕積立費"), S("0"));
    // Rent records are not numbered.
    EXPECT_EQ(l.TextMatrix(2, 0), S("2"));
    EXPECT_EQ(Cell(2, "物件番号"), S("K3"));
    EXPECT_EQ(Cell(2, "部屋数"), S("0"));
    EXPECT_EQ(Cell(2, "間取"), S(""));
    EXPECT_EQ(Cell(2, "価格"), S("4.5"));
    EXPECT_EQ(Cell(2, "データ種類"), S("売止め"));

    Script().Expect(S("ErrorNo：457"), Mb::OK);
    Read(2, "kinki_dup.csv");
    ExpectFailure("ErrorNo：457");
    EXPECT_EQ(readers.List().Rows(), 1);
    EXPECT_EQ(readers.List().CountText(), S("0件"));
}

TEST_F(RegionalReaders, KinkiDailyFile)
{
    // Railway and station from the same field; every other column from a position within the record.
    Define(
        "近畿日報配列No", "近畿日報取得配列", [](int c) { return c == 11 || c == 12 ? 13 : c % 40; }, 62);
    gReinsArea = 2;
    readers.List().SetupReinsListColumns();
    Script().Expect(S("ErrorNo：9"), Mb::OK);
    readers.ReadKinkiDailyFile(Data("kinki_daily.csv"));
    ExpectFailure("ErrorNo：9");
    EXPECT_EQ(Script().History()[0].title, S("エラー情報"));
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 2);
    EXPECT_EQ(l.CountText(), S("1件"));
    EXPECT_EQ(l.TextMatrix(1, 11), S("中央線"));
    EXPECT_EQ(l.TextMatrix(1, 12), S("本町"));
    EXPECT_EQ(Cell(1, "接道方向1"), S("南"));
    EXPECT_EQ(Cell(1, "幅員1"), S("4.5"));
    EXPECT_EQ(Cell(1, "接道状況"), S("公道"));
    EXPECT_EQ(Cell(1, "接道種別1"), S("私道"));
    EXPECT_EQ(Cell(1, "接面1"), S("4"));
}

TEST_F(RegionalReaders, KinkiStandardPositionalFile)
{
    Define(
        "近畿配列No", "近畿取得配列", [](int c) { return c == 3 ? 2 : c; }, 62);
    gReinsArea = 2;
    readers.List().SetupReinsListColumns();
    // Its first line, of 30 fields, is no record.
    Script().Expect(S("項目数が足りないため読み込まなかった行：1行（1行目）"), Mb::OK, true);
    readers.ReadKinkiDailyFile(Data("kinki_std.csv"));
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 2);
    EXPECT_EQ(l.TextMatrix(1, 0), S("1"));
    EXPECT_EQ(Cell(1, "種別"), S("売マンション"));
    // A number in quotes reads 0.
    EXPECT_EQ(l.TextMatrix(1, 7), S("0"));
    EXPECT_EQ(l.TextMatrix(1, 8), S("12.5"));
    EXPECT_EQ(Cell(1, "接道方向1"), S("南"));
    EXPECT_EQ(Cell(1, "幅員1"), S("4.0"));
    EXPECT_EQ(Cell(1, "データ種類"), S("売止め"));
    readers.SetIgnoreSaleStop(true);
    readers.ReadKinkiDailyFile(Data("kinki_std.csv"));
    EXPECT_EQ(Cell(1, "データ種類"), S("通常"));
}

TEST_F(RegionalReaders, FriendsWestHeaderRepairAndMapping)
{
    Script().Expect(S("項目数が足りないため読み込まなかった行：1行（5行目）"), Mb::OK, true);
    Read(4, "fw.csv");
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 4);
    EXPECT_EQ(l.CountText(), S("3件"));
    // The quoted 1,980 is joined and the fields after it line up with the header again.
    EXPECT_EQ(Cell(1, "価格"), S("1980"));
    EXPECT_EQ(Cell(1, "物件名"), S("ビル名"));
    EXPECT_EQ(Cell(1, "徒歩"), S("5"));
    EXPECT_EQ(Cell(1, "停歩"), S("7"));
    EXPECT_EQ(Cell(1, "種別"), S("売マンション"));
    EXPECT_EQ(Cell(1, "種目"), S("中古ﾏﾝｼｮﾝ"));
    EXPECT_EQ(Cell(1, "土地面積"), S("120.5"));
    EXPECT_EQ(Cell(1, "データ種類"), S("売止め"));
    EXPECT_EQ(Cell(1, "手数料"), S("3"));
    EXPECT_EQ(Cell(1, "手数料率"), S("％"));
    EXPECT_EQ(Cell(1, "引渡年月"), S("R06/3"));
    EXPECT_EQ(Cell(1, "引渡旬"), S("下旬"));
    EXPECT_EQ(Cell(2, "手数料"), S("150"));
    EXPECT_EQ(Cell(2, "手数料率"), S("万円"));
    EXPECT_EQ(Cell(2, "データ種類"), S(""));
    EXPECT_EQ(Cell(3, "種別"), S("不明"));
    EXPECT_EQ(Cell(3, "種目"), S("倉庫"));

    readers.SetIgnoreSaleStop(true);
    Read(4, "fw.csv");
    EXPECT_EQ(Cell(1, "データ種類"), S(""));

    // Area 3 enters every name as written: the second 徒歩（分） repeats.
    Script().Expect(S("ErrorNo.457"), Mb::OK);
    readers.SetCaption(S("レインズ取込"));
    Read(3, "fw.csv");
    ExpectFailure("ファイルが異常です。\r\nErrorNo.457");
    EXPECT_EQ(readers.List().Rows(), 1);
    EXPECT_EQ(readers.List().CountText(), S("0件"));
}

// The regional readers as the CSV import: a record saved as UTF-8 after Shift-JIS ones stops the reading at its line,
// which the reader's message names, after the records before it are listed; a file saved as UTF-8 throughout reads
// as the same file in Shift-JIS does.
TEST_F(RegionalReaders, Utf8RecordsStopTheReadAndAUtf8FileReadsAsUtf8)
{
    const struct
    {
        short area;
        const char *file, *key, *firstValue, *stop;
    } cases[] = {
        {2, "kinki.csv", "沿線", "阪急線",
         "ErrorNo：5\r\nErrorDescription：3行目がShift_JISではなくUTF-8で書かれています。"},
        {4, "fw.csv", "物件名", "ビル名",
         "ファイルが異常です。\r\nErrorNo.5\r\nErrorInfo：3行目がShift_JISではなくUTF-8で書かれています。"},
    };
    const QString path = TestSupport::AppDir() + S("half.csv");
    readers.SetCaption(S("レインズ取込"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QList<QByteArray> lines = TestSupport::ReadBytes(Data(c.file)).split('\n');
        TestSupport::WriteBytes(path, lines.at(0) + '\n' + lines.at(1) + '\n' + Cp932::Decode(lines.at(2)).toUtf8() +
                                          '\n' + lines.at(1) + '\n');
        Script().Expect(S(c.stop), Mb::OK);
        gReinsArea = c.area;
        readers.List().SetupReinsListColumns();
        c.area == 2 ? readers.ReadKinkiReinsFile(path) : readers.ReadFriendsWestReinsFile(path, c.area);
        EXPECT_TRUE(Script().Unused().isEmpty());
        ASSERT_EQ(readers.List().Rows(), 2);
        EXPECT_EQ(readers.List().CountText(), S("1件"));
        EXPECT_EQ(Cell(1, c.key), S(c.firstValue));

        TestSupport::AllowUnexpectedPrompts(); // the reader's notice of the fixture's own short lines
        TestSupport::WriteBytes(path, Cp932::Decode(TestSupport::ReadBytes(Data(c.file))).toUtf8());
        c.area == 2 ? readers.ReadKinkiReinsFile(path) : readers.ReadFriendsWestReinsFile(path, c.area);
        EXPECT_GE(readers.List().Rows(), 3);
        EXPECT_EQ(Cell(1, c.key), S(c.firstValue));
    }
}

TEST(FriendsWestKinds, KindCategories)
{
    for (const auto &[in, out] : {std::pair{"売一戸建て住宅等", "売一戸建"},
                                  {"売住宅以外の建物一部", "建物一部"},
                                  {"売倉庫等", "不明"},
                                  {"", "不明"}})
        EXPECT_EQ(cReinsReaders::MapKindCategoryName(S(in)), S(out)) << in;
}

// A field that opens with a quote but does not close with one right before a comma (「"新築"未入居」, 「"グランド" 」)
// once swallowed every piece up to the next one ending in a quote: later columns took the wrong fields, or the line
// fell short of a record without a word. Such a field now ends at its comma; a quoted comma ("E,2") still joins.
TEST_F(RegionalReaders, StrayQuoteSwallowsNoFields)
{
    const QString path = TestSupport::AppDir() + S("regional.csv");
    const auto write = [&](const QStringList &lines) {
        TestSupport::WriteBytes(path, Cp932::Encode(lines.join(S("\r\n")) + S("\r\n")));
    };
    const auto firstLine = [](const char *file) {
        return Cp932::Decode(TestSupport::ReadBytes(Data(file))).split(S("\r\n")).value(file[0] == 'e' ? 0 : 1);
    };

    // East-Japan: 101 fields, one of them 「"新築"未入居」 and a later one in quotes.
    Define("東部配列No", "東部取得配列", EastField, 72);
    QStringList f = firstLine("east.csv").split(u',').mid(0, 101);
    ASSERT_EQ(f.size(), 101);
    f[1] = S("\"E,2\"");
    f[20] = S("\"新築\"未入居");
    f[45] = S("\"南\"");
    write({f.join(u',')});
    gReinsArea = 0;
    readers.List().SetupReinsListColumns();
    readers.ReadEastReinsFile(path);
    const cReinsList &l = readers.List();
    ASSERT_EQ(l.Rows(), 2);
    EXPECT_EQ(Cell(1, "物件番号"), S("E,2"));
    EXPECT_EQ(l.TextMatrix(1, 19), S("\"新築\"未入居"));
    EXPECT_EQ(l.TextMatrix(1, 44), S("南"));

    // Kinki positional: 「"グランド" 」 (a blank after the quote) moves no later position.
    readers.Database().Execute(S("DELETE FROM レインズ定義"));
    Define(
        "近畿配列No", "近畿取得配列", [](int c) { return c == 3 ? 2 : c; }, 62);
    QStringList k = firstLine("kinki_std.csv").split(u',');
    ASSERT_GT(k.size(), 61);
    k[29] = S("\"グランド\" ");
    k[43] = S("\"X\"");
    write({k.join(u',')});
    gReinsArea = 2;
    readers.List().SetupReinsListColumns();
    readers.ReadKinkiDailyFile(path);
    ASSERT_EQ(l.Rows(), 2);
    EXPECT_EQ(l.TextMatrix(1, 43), S("X"));
    EXPECT_EQ(l.TextMatrix(1, 29), S("グランド\""));

    // A line still short of a record is named in the notice, not passed over in silence.
    f.removeLast();
    f.removeLast();
    Script().Expect(S("項目数が足りないため読み込まなかった行：1行（1行目）"), Mb::OK);
    write({f.join(u',')});
    gReinsArea = 0;
    readers.List().SetupReinsListColumns();
    readers.ReadEastReinsFile(path);
    EXPECT_EQ(l.Rows(), 1);
    EXPECT_TRUE(Script().Unused().isEmpty());
}

} // namespace
