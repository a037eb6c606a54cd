// Reading the national postal-code list and appending its rows.
#include "core/Cp932.h"
#include "core/TvError.h"
#include "masters/mPostalFile.h"
#include "masters/support/MastersFixture.h"

using namespace MastersTest;

namespace {

// Gathers the rows Read hands to its callback. An error raised by Read passes through and the rows
// gathered so far are lost, so the tests that look at rows before a failure call Read with a list
// of their own.
QList<mPostalFile::Row> ReadAll(const mPostalFile::Options &options, const QString &path = KenPart())
{
    QList<mPostalFile::Row> rows;
    mPostalFile::Read(path, options, [&](const mPostalFile::Row &r) { rows << r; });
    return rows;
}

// Gives the first row with the code, though a code can stand on several rows, or nullptr. The
// pointer leads into the caller's list and is valid only as long as that list lives.
const mPostalFile::Row *RowOf(const QList<mPostalFile::Row> &rows, const char *code)
{
    for (const auto &r : rows)
        if (r.code == S(code))
            return &r;
    return nullptr;
}

TEST(PostalFile, FieldsAndPrefectureOption)
{
    const auto rows = ReadAll({});
    ASSERT_EQ(rows.size(), 36);
    const auto *sapporo = RowOf(rows, "0600000");
    ASSERT_TRUE(sapporo);
    // The town area of a code without town areas stays out of the address.
    EXPECT_EQ(sapporo->address, S("北海道札幌市中央区"));
    // address1 leaves the prefecture out and prefecture holds it alone; address is the two joined,
    // 北海道 + 札幌市中央区.
    EXPECT_EQ(sapporo->address1, S("札幌市中央区"));
    EXPECT_EQ(sapporo->prefecture, S("北海道"));
    EXPECT_EQ(RowOf(rows, "0600001")->address, S("北海道札幌市中央区北一条西（１～１９丁目）"));

    mPostalFile::Options noPrefecture;
    noPrefecture.withPrefecture = false;
    // The list here is a temporary. It lives to the end of the full expression, long enough for
    // the comparison; a pointer kept for a later statement would dangle.
    EXPECT_EQ(RowOf(ReadAll(noPrefecture), "0600000")->address, S("札幌市中央区"));
    EXPECT_EQ(mPostalFile::JoinAddress(S("東京都"), S("千代田区千代田"), false), S("千代田区千代田"));
}

TEST(PostalFile, KeywordsInNarrowFormWithAndOr)
{
    struct Case
    {
        const char *keywords;
        bool all;
        QStringList codes;
    };
    // Words are parted by a full-width or a half-width space. Under AND 千歳市 with 協和 leaves one
    // row; under OR 千歳市 alone brings in the others. The empty word of the last case changes
    // nothing under AND, while under OR it would let every row through.
    const Case cases[] = {
        // Full-width katakana typed finds the file's half-width reading.
        {"チヨダ", true, {S("1010021"), S("1000001"), S("1000014"), S("1006190"), S("1006101")}},
        {"千歳市　協和", true, {S("0660005")}},
        {"千歳市 協和", false, {S("0660075"), S("0660005"), S("0660005"), S("0660005")}},
        {"春日稲荷 永田町", false, {S("1000014"), S("1006190"), S("1006101"), S("4520961")}},
        {"春日稲荷 永田町", true, {}},
        // A doubled space makes an empty word, found everywhere.
        {"春日稲荷  ", true, {S("4520961")}},
    };
    for (const Case &c : cases) {
        mPostalFile::Options o;
        o.keywords = S(c.keywords);
        o.all = c.all;
        QStringList codes;
        for (const auto &r : ReadAll(o))
            codes << r.code;
        EXPECT_TRUE(TestSupport::SameList(codes, c.codes)) << c.keywords << (c.all ? " AND" : " OR");
    }
}

TEST(PostalFile, StripQuotes)
{
    EXPECT_EQ(mPostalFile::StripQuotes(S("\"0600000\"")), S("0600000"));
    EXPECT_EQ(mPostalFile::StripQuotes(S("0600000")), S("0600000"));
    // Once the text holds a quote, the first and last characters go, whatever they are: a"b loses
    // a and b and the quote in the middle is left.
    EXPECT_EQ(mPostalFile::StripQuotes(S("a\"b")), S("\""));
}

TEST(PostalFile, ShortLineStopsAfterTheRowsBeforeIt)
{
    QByteArray bytes = TestSupport::ReadBytes(KenPart());
    const QList<QByteArray> lines = bytes.split('\n');
    // The inserted line has 8 fields where the list's lines have 15, so it ends before the ninth,
    // the town area. A good line follows it: two rows in the result mean that reading stopped at
    // the short one and did not skip it.
    QByteArray cut = lines[0] + '\n' + lines[1] + '\n' + "01101,\"060  \",\"0600009\",a,b,c,d,e\r\n" + lines[2] + '\n';
    const QString path = TestSupport::AppDir() + S("B_Temp/short.csv");
    TestSupport::WriteBytes(path, cut);
    QList<mPostalFile::Row> rows;
    const long err =
        TestSupport::ErrorOf([&] { mPostalFile::Read(path, {}, [&](const mPostalFile::Row &r) { rows << r; }); });
    EXPECT_EQ(err, 9);
    EXPECT_EQ(rows.size(), 2);
    EXPECT_EQ(TestSupport::ErrorOf([&] { ReadAll({}, path + S(".missing")); }), 53);
}

// A list saved as UTF-8, bytes of no CP932 character, a line over the import readers' bound and a failed read:
// each told by what failed (never as 9), no address read from them.
TEST(PostalFile, ForeignBytesLongLinesAndFailedReadsAreToldAsSuch)
{
    const QList<QByteArray> lines = TestSupport::ReadBytes(KenPart()).split('\n');
    // Two readable lines go first in most cases, so the line at fault is the third: hence 3行目 in
    // the texts and 2 rows delivered before the error.
    const QByteArray good = lines[0] + '\n' + lines[1] + '\n';
    const QByteArray utf8 = QStringLiteral("01101,\"060  \",\"0600000\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｲｶﾆ\","
                                           "\"北海道\",\"札幌市中央区\",\"以下に掲載がない場合\",0,0,0,0,0,0\r\n")
                                .toUtf8();
    // Lines saved as UTF-8 after the head: with kana, and without, whose kanji CP932 takes for other characters.
    const QByteArray kanji =
        QStringLiteral("01101,\"060  \",\"0600001\",\"\",\"\",\"\",\"東京都\",\"東京\",\"東京\",0,0,0,0,0,0\r\n")
            .toUtf8();
    struct Case
    {
        const char *name;
        QByteArray bytes; // empty: the failing read
        int rows;
        QString description;
        long number = 57;
    };
    // UTF-8 from the first line on is told as unreadable bytes with 57; after a readable head it
    // is named as UTF-8 with 5. In the bad bytes case \x81 opens a two-byte CP932 character and
    // \x20 cannot complete it.
    const Case cases[] = {
        {"utf-8", utf8 + utf8, 0, S("1 行目に Shift_JIS の文字として読めないバイトがあります。")},
        {"utf-8 after the head", good + utf8 + lines[2] + '\n', 2, S("3行目がShift_JISではなくUTF-8で書かれています。"),
         5},
        {"utf-8 kanji after the head", good + kanji + utf8, 2, S("3行目がShift_JISではなくUTF-8で書かれています。"), 5},
        {"bad bytes", good + "01101,\"060  \",\"0600009\",a,b,c,\x81\x20,e,f\r\n", 2,
         S("3 行目に Shift_JIS の文字として読めないバイトがあります。")},
        {"long line", good + QByteArray(Cp932::LineReader::kMaxLineBytes + 10, 'a') + "\r\n", 2,
         S("1 行が 8 MB を超えているため読み込めません。")},
        {"failed read", {}, 0, Err::StandardDescription(57)},
    };
    for (const Case &c : cases) {
        // On Linux /proc/self/mem can be opened, but a read at its start fails because nothing is
        // mapped at address 0. That gives a read error after a successful open, without a broken
        // disk.
        const QString path = c.bytes.isEmpty() ? S("/proc/self/mem") : TestSupport::AppDir() + S("list.csv");
        if (!c.bytes.isEmpty())
            TestSupport::WriteBytes(path, c.bytes);
        QList<mPostalFile::Row> rows;
        QString description;
        // Stays 0 if Read raises nothing, which matches no case, so a missing error is reported
        // too.
        long number = 0;
        try {
            mPostalFile::Read(path, {}, [&](const mPostalFile::Row &r) { rows << r; });
        } catch (const TvError &e) {
            number = e.Number();
            description = e.Description();
        }
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(description.toStdString(), c.description.toStdString()) << c.name;
        EXPECT_EQ(rows.size(), c.rows) << c.name;
    }
}

TEST(PostalFile, ProgressCountsBytesUpToTheFileLength)
{
    // Starting from 0 also covers a progress callback that is not called at all: total would then
    // differ from the size of the file. Repeated values are allowed, steps back are not, and the
    // last call has to report the full length.
    qint64 last = 0, total = 0;
    mPostalFile::Read(
        KenPart(), {}, [](const mPostalFile::Row &) {},
        [&](qint64 done, qint64 all) {
            EXPECT_GE(done, last);
            last = done;
            total = all;
        });
    EXPECT_EQ(total, QFile(KenPart()).size());
    EXPECT_EQ(last, total);
}

TEST(PostalImport, AppendsInOneTransactionWithALogRow)
{
    gLoggingEnabled = true;
    const QList<mPostalData::Pair> pairs{{S("1000001"), S("東京都千代田区千代田")},
                                         {S("0600000"), S("北海道札幌市中央区")},
                                         {S("1000001"), S("東京都千代田区千代田")}};
    mPostalFile::Import(S("郵便番号"), pairs);
    // Rows already there are not looked up: the same pair twice is stored twice.
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("0600000 北海道札幌市中央区"), S("1000001 東京都千代田区千代田"),
                                                 S("1000001 東京都千代田区千代田")}));
    EXPECT_TRUE(TestSupport::SameList(LogRows(), {S("取込|郵便番号|3件")}));
}

TEST(PostalImport, FailureAtTheThirdRowLeavesTheTableAndTheLogAsTheyWere)
{
    // With logging on, the empty log at the end speaks for the failed import and not for a switch
    // that was off.
    gLoggingEnabled = true;
    // Two rows go in and the third insert fails, so an empty table shows that the first two were
    // taken back.
    FailInsertsAfter(S("郵便番号"), 2);
    const QList<mPostalData::Pair> pairs{{S("1"), S("a")}, {S("2"), S("b")}, {S("3"), S("c")}};
    EXPECT_NE(TestSupport::ErrorOf([&] { mPostalFile::Import(S("郵便番号"), pairs); }), 0);
    EXPECT_TRUE(Stored().isEmpty()) << Stored().join(u'|').toStdString();
    EXPECT_TRUE(LogRows().isEmpty());
    EXPECT_EQ(TestSupport::ErrorOf([&] { mPostalFile::Import(S("B_物件"), pairs); }), 5);
}
} // namespace
