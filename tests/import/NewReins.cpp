// The new REINS record file, its code converters and its reader into the import list.
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "import/cNewReins.h"
#include "import/cReinsReaders.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::AppDir;
using TestSupport::S;
using TestSupport::Script;

namespace {

// Follows a REINS file through three stages: cNewReins splits it into records and fields, its Fun
// converters turn codes into words, and cReinsReaders fills the rows of the import list.
// Ready-made input comes from the source tree through this function, while damaged or very large
// files are written to AppDir by the tests themselves. Message boxes are answered by Script, where
// an expected prompt has to be queued before the read that raises it, and its history keeps the
// prompts in the order shown.
QString Fixture(const char *name)
{
    return TestSupport::SourcePath(QStringLiteral("tests/import/data/")) + QString::fromLatin1(name);
}

TEST(NewReinsFile, CurrentRecordsKeepTheirFieldIndices)
{
    cNewReins reins;
    ASSERT_TRUE(reins.ReinsDataRead(Fixture("new_current.csv")));
    EXPECT_FALSE(reins.SaledData());
    // SplitCount is the index of the last record, not the number of records: this file has records
    // 0 and 1.
    EXPECT_EQ(reins.SplitCount(), 1);
    EXPECT_EQ(reins.GetSplitData(0, 4), S("東都不動産"));
    // The quoted comma is rejoined: the city is one field and the later fields keep their places.
    EXPECT_EQ(reins.GetSplitData(1, 15), S("東京都,港区"));
    EXPECT_EQ(reins.GetSplitData(1, 16), S("芝"));
    EXPECT_EQ(reins.GetSplitData(1, 46), S("3000"));
    EXPECT_EQ(reins.GetSplitData(1, 178), S("20053"));
    // A record past the last, a field past the last and a negative record all read as empty text
    // instead of failing.
    EXPECT_EQ(reins.GetSplitData(2, 0), S(""));
    EXPECT_EQ(reins.GetSplitData(0, 195), S(""));
    EXPECT_EQ(reins.GetSplitData(-1, 0), S(""));
}

TEST(NewReinsFile, QuirksOfTheRecordLines)
{
    Script().Expect(S("ファイルの一部をそのまま読み込めませんでした。"), Mb::OK);
    cNewReins reins;
    ASSERT_TRUE(reins.ReinsDataRead(Fixture("new_quirks.csv")));
    const QString notice = reins.Notice().Text();
    for (const char *line : {"項目数が多いため後ろの項目を捨てた行：1行（2行目）",
                             "項目数が足りないため後ろの項目を空欄にした行：1行（4行目）",
                             "項目数が足りないため読み込まなかった行：1行（5行目）"})
        EXPECT_TRUE(notice.contains(S(line))) << notice.toStdString();
    // The line of 160 pieces is no record.
    ASSERT_EQ(reins.SplitCount(), 2);
    // Two surplus pieces without quotes: the last two pieces are lost.
    EXPECT_EQ(reins.GetSplitData(0, 20), S("x"));
    // Index 194 is the last field kept; what stood beyond it is gone, so 195 reads empty.
    EXPECT_EQ(reins.GetSplitData(0, 194), S("last"));
    EXPECT_EQ(reins.GetSplitData(0, 195), S(""));
    // Blanks outside the quotes are what is cut; the quotes stay.
    EXPECT_EQ(reins.GetSplitData(1, 20), S("\"abc\""));
    EXPECT_EQ(reins.GetSplitData(1, 30), S("q"));
    // A record shorter than the header reads empty beyond its end.
    EXPECT_EQ(reins.GetSplitData(2, 160), S("end"));
    EXPECT_EQ(reins.GetSplitData(2, 190), S(""));
    // Beyond its end a field is a null text, an empty field of the line an empty one (a stored NULL against '').
    EXPECT_TRUE(reins.GetSplitData(2, 190).isNull());
    // Field 1 is present but empty in each record, so it must be empty without being null.
    for (const int row : {0, 1, 2}) {
        EXPECT_TRUE(reins.GetSplitData(row, 1).isEmpty()) << row;
        EXPECT_FALSE(reins.GetSplitData(row, 1).isNull()) << row;
    }
}

TEST(NewReinsFile, SoldHeadersAndFailures)
{
    cNewReins sold;
    ASSERT_TRUE(sold.ReinsDataRead(Fixture("new_sold.csv")));
    EXPECT_TRUE(sold.SaledData());
    // Records longer than the seven-field header lose their surplus, which the notice tells.
    Script().Expect(S("項目数が多いため後ろの項目を捨てた行：1行（2行目）"), Mb::OK);
    cNewReins seven;
    ASSERT_TRUE(seven.ReinsDataRead(Fixture("new_header7.csv")));
    EXPECT_FALSE(seven.SaledData());
    EXPECT_EQ(seven.GetSplitData(0, 0), S("1"));

    cNewReins regional;
    // A file of another format is refused by the return value alone, without a message; telling
    // the user is left to the caller, as the reader tests below show.
    EXPECT_FALSE(regional.ReinsDataRead(Fixture("regional.csv")));
    // Zero is also what a file with a single record would give, so the return value has to be
    // checked first.
    EXPECT_EQ(regional.SplitCount(), 0);

    Script().Expect(S("ErrorNo.53"), Mb::OK);
    Script().Expect(S("読み込み中"), Mb::OK);
    cNewReins missing;
    EXPECT_FALSE(missing.ReinsDataRead(AppDir() + S("none.csv")));
    cNewReins lone;
    EXPECT_FALSE(lone.ReinsDataRead(Fixture("new_lonequote.csv")));
    // The first prompt in the history is the notice about the seven-field header; dropping it
    // leaves the two failures. The regional file added none.
    const QList<ScriptedPrompt::Seen> seen = Script().History().mid(1);
    ASSERT_EQ(seen.size(), 2);
    // A missing file has its own wording with error 53, while the lone quote is reported as an
    // error during reading with error 5.
    EXPECT_EQ(seen[0].text, S("指定したファイルが見つかりません。\r\nErrorNo.53"));
    EXPECT_EQ(seen[1].text, S("レインズファイル読み込み中にエラーが発生しました。\r\nErrorNo.5"));
    EXPECT_EQ(seen[1].title, S("レインズ取込"));
    EXPECT_EQ(seen[1].style, int(Mb::Critical));
}

// Damaged files: a read that fails has the reader's own message; records skipped or cut for their length and a file
// cut short inside a record are named in the one notice after the read.
TEST(NewReinsFile, DamagedFilesAreTold)
{
    // Splitting at the line feed leaves the carriage return at the end of each line. The header
    // keeps it, and the record loses it through chopped(1) so that extra fields can be appended
    // before the line end.
    const QList<QByteArray> lines = TestSupport::ReadBytes(Fixture("new_current.csv")).split('\n');
    const QByteArray header = lines.at(0) + '\n', record = lines.at(1).chopped(1);
    const QString path = AppDir() + S("damaged.csv");
    TestSupport::WriteBytes(path, header + record + "\r\n" + record + "\r\n1,2,3\r\n" + record + ",x,y\r\n" +
                                      record.left(record.size() / 3));
    Script().Expect(S("ファイルの一部をそのまま読み込めませんでした。"), Mb::OK);
    cNewReins reins;
    ASSERT_TRUE(reins.ReinsDataRead(path));
    EXPECT_EQ(reins.SplitCount(), 2);
    const QString notice = reins.Notice().Text();
    for (const char *line :
         {"ファイルが途中で終わっています（6行目の途中まで）。", "項目数が足りないため読み込まなかった行：1行（4行目）",
          "項目数が多いため後ろの項目を捨てた行：1行（5行目）"})
        EXPECT_TRUE(notice.contains(S(line))) << notice.toStdString();
    // All three kinds of damage share one message box, whose text is exactly what Notice returns.
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().History()[0].text, notice);
    EXPECT_EQ(Script().History()[0].title, S("レインズ取込"));

    // The kernel refuses reads of a process's own unmapped memory at offset 0 with EIO.
    const QString eio = AppDir() + S("eio.csv");
    // The link gives the test a file that can be found and opened but not read, so the failure
    // comes from the read itself and carries error 57.
    ASSERT_TRUE(QFile::link(S("/proc/self/mem"), eio));
    Script().Expect(S("読み込み中"), Mb::OK);
    cNewReins unreadable;
    EXPECT_FALSE(unreadable.ReinsDataRead(eio));
    ASSERT_EQ(Script().History().size(), 2);
    EXPECT_EQ(Script().History()[1].text, S("レインズファイル読み込み中にエラーが発生しました。\r\nErrorNo.57"));
    EXPECT_EQ(Script().History()[1].style, int(Mb::Critical));
}

// Each row holds a converter's result beside the expected word. Unknown codes are not treated
// alike: depending on the converter they give an empty text, 不明, 異常, or the code itself, so a
// change to one converter's fallback must not be carried over to the others.
TEST(NewReinsCodes, OneTableOfCodesAndWords)
{
    struct Row
    {
        QString got;
        const char *want;
    };
    // Codes given as text are compared as written: 01 and 1 yield different measuring methods, so
    // they must not be turned into numbers first. The room details take four values per room, and
    // the first group 2, 2, 6, 2 comes out as (2F)洋6、 written twice.
    const Row rows[] = {
        {cNewReins::FunBukkenSyubetu(0, 2), "異常"},
        {cNewReins::FunBukkenSyubetu(1, 1), "賃貸土地"},
        {cNewReins::FunBukkenSyubetu(3, 2), "売マンション"},
        {cNewReins::FunBukkenType(1, 2, 2), "借地権"},
        {cNewReins::FunBukkenType(1, 2, 1), "事業用地"},
        {cNewReins::FunBukkenType(6, 1, 2), ""},
        {cNewReins::FunBukkenType(4, 50, 2), "不明"},
        {cNewReins::FunBukkenType(3, 1, 2), "新築ﾏﾝｼｮﾝ"},
        {cNewReins::FunMeasureWay(S("01"), 1), "壁芯"},
        {cNewReins::FunMeasureWay(S("3"), 1), "壁芯"},
        {cNewReins::FunMeasureWay(S("1"), 1), "公簿"},
        {cNewReins::FunNowCondition(S("1"), 2), "上物有"},
        {cNewReins::FunNowCondition(S("3"), 3), "賃貸中"},
        {cNewReins::FunUseArea(9, false), ""},
        {cNewReins::FunUseArea(14, false), "不明"},
        {cNewReins::FunUseArea(13, true), "無"},
        {cNewReins::FunCityPlan(5, false), "準都市"},
        {cNewReins::FunCityPlan(0, false), ""},
        {cNewReins::FunParkingState(1, S("売土地")), "空有"},
        {cNewReins::FunParkingState(2, S("売一戸建")), "無"},
        {cNewReins::FunSetBack(S("x")), "無"},
        {cNewReins::FunSetBack(S("3")), ""},
        {cNewReins::FunSetBack(S("")), ""},
        {cNewReins::FunManagerState(S("4")), "4"},
        {cNewReins::FunManagerState(S("1")), "常勤"},
        {cNewReins::FunChiseiState(S("abc")), "abc"},
        {cNewReins::FunBuildStructure(6), "ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造"},
        {cNewReins::FunRoomLayoutType(10), "不明"},
        {cNewReins::FunRoomDetails({S("2"), S("2"), S("6"), S("2"), S(""), S("1"), S("4"), S("0"), S(""), S("3"), S(""),
                                    S("1"), S(""), S(""), S("9"), S("1")},
                                   0),
         "(2F)洋6、(2F)洋6、、"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(r.got, S(r.want)) << r.want;
    // Text that is no number raises error 13, type mismatch, here and in the room details, whereas
    // FunSetBack above answers x with a word.
    EXPECT_EQ(TestSupport::ErrorOf([] { cNewReins::FunNowCondition(S("x"), 1); }), 13);
    EXPECT_EQ(TestSupport::ErrorOf([] { cNewReins::FunRoomDetails({S(""), S("x"), S("6"), S("1")}, 0); }), 13);
}

// Gives each test a fresh reader whose list is already laid out for area 5, the layout the new
// REINS files are read into.
class NewReinsReader : public ::testing::Test
{
protected:
    cReinsReaders readers;
    // This refers to the list inside readers, so it must be declared after it: members are
    // initialised in the order of declaration.
    cReinsList &list = readers.List();
    void SetUp() override
    {
        gReinsArea = 5;
        gTrainName = S("沿線名");
        gStationName = S("駅名");
        list.SetupReinsListColumns();
    }
    // Checks that the key exists, so that a mistyped key fails the test instead of passing as an
    // empty cell.
    QString Cell(int row, const char *key) const
    {
        const int col = list.ColIndex(S(key));
        EXPECT_GE(col, 0) << key;
        return list.TextMatrix(row, col);
    }
};

TEST_F(NewReinsReader, LaysOutTheNewReinsColumns)
{
    EXPECT_EQ(list.Cols(), 90);
    EXPECT_EQ(list.Rows(), 1);
    EXPECT_EQ(list.TextMatrix(0, 44), S("築年月"));
    EXPECT_EQ(list.ColIndex(S("西暦築年月")), 44);
    EXPECT_EQ(list.ColIndex(cReinsList::kLineKey), 12);
    EXPECT_EQ(list.ColIndex(S("種別")), 3);
    EXPECT_TRUE(list.ColHidden(85));
    EXPECT_EQ(list.RowHeight(0), 300);
    for (short area : {0, 2, 3}) {
        gReinsArea = area;
        list.SetupReinsListColumns();
        EXPECT_EQ(list.ColIndex(S("種別")), 3) << area;
    }
    // The loop ended with area 3, so these two checks apply to its 79 columns.
    EXPECT_EQ(list.Cols(), 79);
    EXPECT_EQ(list.ColIndex(S("駅名")), 11);
    gReinsArea = 2;
    list.SetupReinsListColumns();
    EXPECT_EQ(list.Cols(), 62);
    EXPECT_TRUE(list.ColHidden(31));
}

TEST_F(NewReinsReader, CurrentListingsBecomeRows)
{
    list.SetChkGet(true);
    readers.ReadNewReinsFile(Fixture("new_current.csv"));
    // Row 0 holds the captions, so two records make three rows, while the count text leaves the
    // caption row out.
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.CountText(), S("2件"));
    EXPECT_EQ(list.ChkGetCaption(), S("全件取込"));
    EXPECT_EQ(list.RowHeight(1), 300);
    const std::pair<const char *, const char *> first[] = {
        {"No", "1"},
        {"物件番号", "100001"},
        {"取込", "  □"},
        {"種別", "売マンション"},
        {"種目", "中古ﾏﾝｼｮﾝ"},
        {"価格", "4980"},
        {"建物面積", "65.5"},
        {"沿線", "山手線"},
        {"住所1", "港区芝1-2"},
        {"住所2", "3-4"},
        {"間取", "LDK"},
        {"間取詳細", "(5F)洋6、(5F)洋6、LDK12"},
        {"接道種別1", "公道"},
        {"接面1", "10.5"},
        {"位置指定1", "無"},
        {"接道方向1", "南"},
        {"接道種別2", ""},
        {"西暦築年月", "2005/03"},
        {"地目", "田"},
        {"登記地目", "宅地"},
        {"都市計画", "市街化区域"},
        {"取引態様", "専任媒介"},
        {"元付業者名", "東都不動産"},
        {"業者メモ", "担当者：山田 "},
        {"計測方法", "壁芯"},
        {"現況", "居住中"},
        {"引渡時期", "期日指定"},
        {"引渡年月", "2026/04"},
        {"引渡旬", "下旬"},
        {"用途地域1", "商業地域"},
        {"用途地域2", ""},
        {"駐車場在否", "空有"},
        {"建物構造", "鉄筋ｺﾝｸﾘｰﾄ造"},
        {"号室", "501"},
        {"メモ", "メモ1メモ2"},
        {"借地期間年", "20"},
        {"借地期間月", "06"},
        {"管理組合", "有"},
        {"管理形態", "全部委託"},
        {"借地期限年", "2025"},
        {"借地期限月", "12"},
        {"管理人状況", "4"},
        {"データ種類", ""},
        {"地勢", "高台"},
        {"セットバック区分", "有"},
        {"セットバック面積", "2.3"},
    };
    // List rows start at 1, so row 1 shows record 0 of the file.
    for (const auto &[key, want] : first)
        EXPECT_EQ(Cell(1, key), S(want)) << key;
    // The address joins two fields: 東京都,港区 and 芝 give 東京都,港区芝, the comma from the quoted field
    // included. Some number cells without a value show 0, such as the building area and the lease
    // years, while the building date and the set-back stay empty.
    const std::pair<const char *, const char *> second[] = {
        {"No", "2"},
        {"住所1", "東京都,港区芝"},
        {"価格", "3000"},
        {"建物面積", "0"},
        {"業者メモ", "電話番号：03-9999-0000"},
        {"地目", "宅地"},
        {"登記地目", ""},
        {"駐車場在否", "空有"},
        {"西暦築年月", ""},
        {"借地期間年", "0"},
        {"借地期限年", "0"},
        {"借地期限月", "0"},
        {"セットバック区分", ""},
    };
    for (const auto &[key, want] : second)
        EXPECT_EQ(Cell(2, key), S(want)) << key;

    // With the prefecture chosen, the address starts with it.
    list.SetOpAddress(1);
    // The address option takes effect while a file is read, so the file is read again; the
    // prefecture 東京都 now stands before 港区芝1-2.
    readers.ReadNewReinsFile(Fixture("new_current.csv"));
    EXPECT_EQ(Cell(1, "住所1"), S("東京都港区芝1-2"));
}

TEST_F(NewReinsReader, SoldRecordsAndTheSaleStopSwitch)
{
    readers.ReadNewReinsFile(Fixture("new_sold.csv"));
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(Cell(1, "データ種類"), S("売止め"));
    EXPECT_EQ(Cell(1, "価格"), S("5200"));
    EXPECT_EQ(Cell(1, "住所1"), S("新宿区西新宿"));
    EXPECT_EQ(Cell(1, "物件名"), S("新宿ハウス"));
    EXPECT_EQ(Cell(1, "駅名"), S("新宿"));
    EXPECT_EQ(Cell(1, "現況"), S("空家"));
    // Rows from a sold file leave the broker's name, telephone, mail and memo empty.
    for (const char *key : {"元付業者名", "元付業者TEL", "元付業者Email", "業者メモ"})
        EXPECT_EQ(Cell(1, key), S("")) << key;
    // With the switch set, the same file is listed again but its rows no longer carry the mark
    // 売止め.
    readers.SetIgnoreSaleStop(true);
    readers.ReadNewReinsFile(Fixture("new_sold.csv"));
    EXPECT_EQ(Cell(1, "データ種類"), S(""));
}

TEST_F(NewReinsReader, FailuresKeepTheRowsReadBefore)
{
    // The prompts here are not queued in advance; the test reads them from the history after each
    // call.
    TestSupport::AllowUnexpectedPrompts();
    readers.ReadNewReinsFile(Fixture("regional.csv"));
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().History()[0].text, S("新レインズのデータではありません。"));
    EXPECT_EQ(Script().History()[0].title, S("読み込みファイル"));
    // The refused file leaves only the caption row.
    EXPECT_EQ(list.Rows(), 1);
    EXPECT_EQ(list.CountText(), S("0件"));

    readers.ReadNewReinsFile(Fixture("new_overflow.csv"));
    ASSERT_EQ(Script().History().size(), 2);
    // Error 6 is an overflow. It ends the reading, but the two rows already listed stay and are
    // counted.
    EXPECT_EQ(Script().History()[1].text, S("ファイルが異常です。\r\nErrorNo.6"));
    EXPECT_EQ(Script().History()[1].title, S("レインズ取込"));
    EXPECT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(2, 1), S("2"));
    EXPECT_EQ(list.CountText(), S("2件"));

    // The list's capacity ends the reading with its own message.
    list.SetMaxRows(2);
    readers.ReadNewReinsFile(Fixture("new_current.csv"));
    ASSERT_EQ(Script().History().size(), 3);
    EXPECT_EQ(Script().History()[2].text, S("これ以上物件を表示できません。\r\nErrorNo.30006"));
    EXPECT_EQ(list.CountText(), S("1件"));
}

// A file whose later records were saved as UTF-8 stops at the first of them, named in the reader's message, and lists
// nothing misread; a file saved as UTF-8 throughout reads as the same file in Shift-JIS does.
TEST_F(NewReinsReader, Utf8RecordsStopTheReadAndAUtf8FileReadsAsUtf8)
{
    const QList<QByteArray> lines = TestSupport::ReadBytes(Fixture("new_current.csv")).split('\n');
    const QByteArray header = lines.at(0) + '\n', first = lines.at(1) + '\n', second = lines.at(2) + '\n';
    const QString path = AppDir() + S("half.csv");
    TestSupport::WriteBytes(path, header + first + Cp932::Decode(second).toUtf8() + first);
    Script().Expect(
        S("レインズファイル読み込み中にエラーが発生しました。\r\nErrorNo.5\r\nErrorInfo：3行目がShift_JISではなく"
          "UTF-8で書かれています。"),
        Mb::OK);
    // Two prompts follow from one failure: first the read error, then the reader's own message
    // that the file holds no new REINS data.
    Script().Expect(S("新レインズのデータではありません。"), Mb::OK);
    readers.ReadNewReinsFile(path);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(list.Rows(), 1);
    EXPECT_EQ(list.CountText(), S("0件"));

    TestSupport::WriteBytes(path, Cp932::Decode(TestSupport::ReadBytes(Fixture("new_current.csv"))).toUtf8());
    readers.ReadNewReinsFile(path);
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(Cell(1, "住所1"), S("港区芝1-2"));
    EXPECT_EQ(Cell(1, "沿線"), S("山手線"));
    // The count is still the two prompts of the first file, so the file in UTF-8 throughout was
    // read without a message.
    EXPECT_EQ(Script().History().size(), 2);
}

TEST_F(NewReinsReader, FilesPastSixteenBitsReadWhole)
{
    // 40000 lies above 32767, so a signed 16-bit counter for records or rows would overflow.
    constexpr int kRecords = 40000;
    // One text and 194 commas make a header of 195 fields.
    QByteArray bytes = Cp932::Encode(S("h") + QString(194, u','));
    bytes += "\r\n";
    // Each record has its number, an empty field, a 1 and 170 more empty fields, 173 in all. That
    // is fewer than the header's 195 but enough to be accepted, unlike the line of 160 pieces in
    // the quirks file.
    const QByteArray tail(170, ',');
    for (int i = 1; i <= kRecords; ++i)
        bytes += QByteArray::number(i) + ",,1" + tail + "\r\n";
    const QString path = AppDir() + S("big.csv");
    TestSupport::WriteBytes(path, bytes);
    // The records are shorter than the header: the notice says so, naming the first twenty.
    Script().Expect(
        S("項目数が足りないため後ろの項目を空欄にした行：40000行（2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
          "15, 16, 17, 18, 19, 20, 21行目ほか39980行）"),
        Mb::OK);
    readers.ReadNewReinsFile(path);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(list.CountText(), S("40000件"));
    // Row numbers equal record numbers because the captions take row 0, so the last record stands
    // in row 40000.
    EXPECT_EQ(list.TextMatrix(kRecords, 1), S("40000"));
    // The 1 in the third field is shown as 売土地, which proves that the last record was converted
    // and not merely counted.
    EXPECT_EQ(list.TextMatrix(kRecords, 3), S("売土地"));
}

} // namespace
