// The CSV export: the tables' field lists, the setting files, the cell rules and the writer.
#include "lists/mCsvOutput.h"
#include "support/TestSupport.h"

#include "core/Cp932.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "lists/support/ListFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// The CRLF that ends the file leaves one empty string after the split, and that one alone is
// dropped. A blank line in front of it stays in the result, so a comparison notices it. A cell
// that itself holds a line break comes back as two entries.
QStringList Lines(const QString &path)
{
    QStringList lines = Cp932::Decode(TestSupport::ReadBytes(path)).split(S("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Path(const char *name)
{
    return TestSupport::AppDir() + S(name);
}
} // namespace

TEST(CsvOutput, FieldListsOfTheThreeTables)
{
    cDatabase db(MainDb::Acquire());
    // The second argument picks the table: 0 gives the 181 fields of the property list, 1 a list
    // of 28 and 2 a list of 24. Set files store positions in these lists, so a field inserted or
    // moved changes what a saved set file selects.
    const QStringList property = mCsvOutput::FieldNames(db, 0);
    ASSERT_EQ(property.size(), 181);
    const std::pair<int, const char *> positions[] = {
        {0, "物件分類"},     {1, "物件番号"},    {7, "沿線"},         {22, "物件名"},       {32, "住所2"},
        {124, "物件担当者"}, {125, "諸費用名1"}, {132, "諸費用額4"},  {133, "元付業者名"},  {150, "オーナー携帯電話"},
        {151, "接道種別1"},  {170, "接面4"},     {171, "確認予定日"}, {180, "ポータル公開"}};
    for (const auto &[at, name] : positions)
        EXPECT_EQ(property[at], S(name)) << at;
    // 181 fields less 171 means that ten are hidden for B_物件.
    EXPECT_EQ(property.size() - mCsvOutput::HiddenFields(S("B_物件")).size(), 171);

    const QStringList listing = mCsvOutput::FieldNames(db, 1);
    ASSERT_EQ(listing.size(), 28);
    EXPECT_EQ(listing.first(), S("業者No"));
    // Positions 24 to 27 are the last four of the 28, so this also fixes the end of the list.
    EXPECT_EQ(listing.mid(24), (QStringList{S("通常"), S("商談中"), S("成約"), S("売止め")}));
    EXPECT_EQ(mCsvOutput::FieldNames(db, 2).size(), 24);
}

TEST(CsvOutput, SetFilesReadWithTheirDefaultsAndKeepKeysBeyondCount)
{
    // No file: every field of the list in order.
    QList<int> all;
    for (int i = 0; i < 28; ++i)
        all << i;
    EXPECT_EQ(mCsvOutput::ReadSetFile(Path("none.set3"), 28), all);

    const QString file = Path("a.set");
    // Five entries are written first and three over them. The second write sets the count to 3 and
    // replaces Field1 to Field3, while Field4 and Field5 stay in the file from the first write.
    ASSERT_TRUE(mCsvOutput::WriteSetFile(file, {5, -1, 0, 7, 8}, 0));
    ASSERT_TRUE(mCsvOutput::WriteSetFile(file, {5, -1, 0}, 1));
    EXPECT_EQ(mCsvOutput::ReadSetFile(file, 181), (QList<int>{5, -1, 0}));
    // The table number follows the last write, which passed 1 where the first passed 0.
    EXPECT_EQ(mCsvOutput::SetFileTable(file), 1);
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(S("Fields"));
    ini.SetKeyName(S("Field5"));
    // Keys count from 1, so Field5 is the fifth entry of the first write, 8. Reading the list
    // stops at the count and never reaches it, which is why the key has to be looked up directly.
    EXPECT_EQ(ini.GetString(), S("8"));
    // A set file that does not exist counts as belonging to table 0.
    EXPECT_EQ(mCsvOutput::SetFileTable(Path("none.set")), 0);

    const QStringList names = {S("物件分類"), S("物件番号"), S("種別"), S("種目"), S("沿線番号"), S("沿線表示番号")};
    // Positions count from 0: 5 picks the sixth name and 0 the first. The value -1 stands for a
    // blank column and becomes an empty name.
    EXPECT_EQ(mCsvOutput::ColumnNames({5, -1, 0}, names), (QStringList{S("沿線表示番号"), QString(), S("物件分類")}));
    // Six names end at position 5, so 6 is the first position past them. Together with -2 below,
    // it shows that -1 is the only value outside the list that is accepted.
    EXPECT_EQ(TestSupport::ErrorOf([&] { mCsvOutput::ColumnNames({6}, names); }), 9);
    EXPECT_EQ(TestSupport::ErrorOf([&] { mCsvOutput::ColumnNames({-2}, names); }), 9);
}

TEST(CsvOutput, CellRules)
{
    struct Case
    {
        const char *column;
        QVariant value;
        bool yesNo;
        const char *cell;
    };
    // Some columns put their own name in front of the value, and those ending in コード lose that
    // ending first, as in 画像01. Breaks become visible marks such as |CRLF|, except in 接客履歴, where
    // they join entries with " -- ". 確認予定日 keeps only the day while 編集日 keeps its time. With an
    // empty column name the value is ignored.
    const Case cases[] = {
        {"レインズ番号", S("100012"), false, "レインズ番号100012"},
        {"住所2", S(" 一丁目\r\n二番 "), false, "住所2一丁目|CRLF|二番"},
        {"接客履歴", S("来店\r\n案内\r\n"), false, "来店 -- 案内"},
        {"画像コード", S("01"), false, "画像01"},
        {"西暦築年月", S("2001/04"), false, "西暦2001/04"},
        {"特選コード", S("0101"), false, "特選0101"},
        {"特色コード", S("10"), false, "特色10"},
        {"編集日", S("2019/09/26 09:05:03"), false, "2019/09/26 09:05:03"},
        {"確認予定日", QVariant(), false, ""},
        {"確認予定日", S("2020/01/05 10:00:00"), false, "2020/01/05"},
        {"物件名", S("\"桜\"ハイツ"), false, "\"桜\"ハイツ"},
        {"メモ", S("a\rb\nc"), false, "a|CR|b|LF|c"},
        {"HP公開", -1, true, "True"},
        {"HP公開", 0, true, "False"},
        {"価格", 1500.5, false, "1500.5"},
        {"", S("x"), false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mCsvOutput::Cell(S(c.column), c.value, c.yesNo), S(c.cell)) << c.column;
    // Only a CRLF between two entries becomes " -- ". The lone LF between b and c vanishes without
    // a separator, and the CRLF at the end adds nothing.
    EXPECT_EQ(mCsvOutput::JoinHistoryLines(S("a\r\nb\nc\r\n")), S("a -- bc"));
    // Blank cells are quoted as well, so each line keeps the same number of columns.
    EXPECT_EQ(mCsvOutput::Line({S("a"), QString(), S("b")}), S("\"a\",\"\",\"b\""));
}

TEST(CsvOutput, WritesMarkedRecordsInQueryOrderAndFailsWithoutAPartialFile)
{
    cDatabase db(MainDb::Acquire());
    for (int no : {3, 1, 2, 4})
        ListFixture::AddListedProperty(db, no, 0, 0, no * 100);
    // Positions 1 and 22 of the property list are 物件番号 and 物件名, the two columns expected in the
    // header below.
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Path("b.set"), {1, 22}, 0));
    mCsvOutput::Export run;
    run.kind = 0;
    run.path = Path("out.csv");
    run.sql = S("SELECT * FROM B_物件 ORDER BY 価格 DESC");
    // The positions in the set file are turned into field names here, since the export itself
    // works by name.
    run.columns = mCsvOutput::ColumnNames(mCsvOutput::ReadSetFile(Path("b.set"), 181), mCsvOutput::FieldNames(db, 0));
    // 2 is unmarked; 4 has no row in the list.
    run.marked = [](const QString &key) { return key == S("1") || key == S("3"); };
    QList<long> progress;
    run.progress = [&](long n) { progress << n; };
    // The result counts the records written, without the header line. Progress follows the same
    // count, so unmarked records do not advance it.
    EXPECT_EQ(mCsvOutput::WriteCsvData(db, run), 2);
    EXPECT_EQ(progress, (QList<long>{1, 2}));
    EXPECT_EQ(Lines(run.path), (QStringList{S("\"物件番号\",\"物件名\""), S("\"3\",\"物件3\""), S("\"1\",\"物件1\"")}));

    // A column the record set lacks, and a target under a plain file: an error, and the earlier file stays.
    const QByteArray before = TestSupport::ReadBytes(run.path);
    mCsvOutput::Export lacking = run;
    // The statement reads B_物件 alone, and 元付業者名 comes only with the joined statement, so the
    // record set has no such field.
    lacking.columns = QStringList{S("物件番号"), S("元付業者名")};
    EXPECT_EQ(TestSupport::ErrorOf([&] { mCsvOutput::WriteCsvData(db, lacking); }), 3265);
    // The failed run must leave the earlier export as it was, byte for byte.
    EXPECT_EQ(TestSupport::ReadBytes(run.path), before);
    // A plain file stands where the target's folder would have to be, so out.csv cannot be created
    // below it.
    TestSupport::WriteBytes(Path("plain"), "x");
    mCsvOutput::Export blocked = run;
    blocked.path = Path("plain/out.csv");
    EXPECT_NE(TestSupport::ErrorOf([&] { mCsvOutput::WriteCsvData(db, blocked); }), 0);
    EXPECT_FALSE(QFile::exists(blocked.path));
    // The pattern also matches names that go on after .csv, so a half-written file left beside
    // out.csv would raise the count above 1.
    EXPECT_TRUE(QDir(TestSupport::AppDir()).entryList({S("*.csv*")}, QDir::Files).size() == 1);
}

// The export reads only the fields it writes: through the list's joined statement, with every field of the property
// list filled (costs, roads and both brokers included), a field twice, a blank column, Yes/No and date fields, each
// cell is what the whole joined row holds under the cell rules.
TEST(CsvOutput, EveryFieldOfAFilledPropertyIsWrittenAsTheWholeRowHoldsIt)
{
    cDatabase db(MainDb::Acquire());
    // Property 8 is filled below and 9 keeps what the fixture gave it, so both full and sparse
    // rows are compared.
    for (int no : {8, 9})
        ListFixture::AddListedProperty(db, no, 1, 0, no * 100);
    const Schema::TableDef *table = Schema::FindTable(S("B_物件"));
    ASSERT_NE(table, nullptr);
    int n = 0;
    for (const Schema::ColumnDef &c : table->columns) {
        // The counter also advances for skipped columns, so each value carries its column's
        // position and a mix-up between two columns shows.
        ++n;
        // 物件番号 must stay 8 because each UPDATE finds the row by it. The two broker numbers are set
        // further down, once their master row exists.
        if (c.name == S("物件番号") || c.name == S("元付業者No") || c.name == S("客付業者No") ||
            c.name == S("オーナーNo"))
            continue;
        QVariant v = S("値%1\r\n続き").arg(n);
        // The two named columns are tested before the types, so they receive a date whatever type
        // the schema gives them.
        if (c.name == S("編集日") || c.name == S("確認予定日") || c.type == QLatin1String(Schema::kDateTime))
            v = S("2024/05/06 07:08:09");
        else if (c.type == QLatin1String(Schema::kYesNo))
            v = -1;
        else if (c.type != QLatin1String(Schema::kText) && c.type != QLatin1String(Schema::kMemo))
            v = n + 0.5;
        db.Execute(S("UPDATE B_物件 SET ") + MainDb::QuoteName(c.name) + S("=? WHERE 物件番号=8"), {v});
    }
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, 業者Email, URL, 携帯電話) VALUES "
                 "(5, 3, '芝不動産', '03-1', '03-2', 'a@b.jp', 'http://c', '090-3')"));
    // Both broker numbers point at the same master row, so both joins have something to deliver.
    db.Execute(S("UPDATE B_物件 SET 元付業者No=5, 客付業者No=5 WHERE 物件番号=8"));
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名='費用' || 表示順, 諸費用額=表示順 + 10 WHERE 物件番号=8"));
    db.Execute(S("UPDATE B_物件接道 SET 方向='南', 幅員=4.5, 種別='公道', 位置指定='有', 接面=6 WHERE 物件番号=8"));

    const QStringList fields = mCsvOutput::FieldNames(db, 0);
    mCsvOutput::Export run;
    run.kind = 0;
    run.path = Path("every.csv");
    // The joined statement is wrapped as a subquery, so the sort applies to its finished columns
    // and 価格 can be named without its table.
    run.sql = S("SELECT * FROM (") + cSQLStringX().SourceQuery(S("lst0")) + S(") ORDER BY 価格 DESC");
    run.columns = fields;
    for (const QString &hidden : mCsvOutput::HiddenFields(S("B_物件")))
        run.columns.removeAll(hidden);
    // The blank column goes in at position 3, in the middle of the row, so an export that skipped
    // it would shift the cells after it.
    run.columns.insert(3, QString());
    run.columns << S("住所2");
    run.marked = [](const QString &) { return true; };
    ASSERT_EQ(mCsvOutput::WriteCsvData(db, run), 2);

    // The expected text uses the same Cell and Line as the export, but reads from a record set
    // that holds the whole joined row. A difference therefore points at the choice of fields, not
    // at the cell rules.
    QStringList expected{mCsvOutput::Line(run.columns)};
    cRecordset all = db.OpenRecordset(run.sql);
    for (; !all.Eof(); all.MoveNext()) {
        QStringList cells;
        for (const QString &c : std::as_const(run.columns))
            cells << (c.isEmpty() ? QString() : mCsvOutput::Cell(c, all.Field(c), Schema::IsYesNo(S("B_物件"), c)));
        expected << mCsvOutput::Line(cells);
    }
    all.Close();
    // The prefixed fields keep their line breaks, so the file is compared whole.
    const QString text = Cp932::Decode(TestSupport::ReadBytes(run.path));
    EXPECT_EQ(text, expected.join(S("\r\n")) + S("\r\n"));
    EXPECT_EQ(expected.size(), 3);
    // These fixed texts prove that the joined values really arrived. The comparison above would
    // also pass if both sides were equally empty.
    for (const char *cell : {"\"芝不動産\"", "\"03-1\"", "\"費用3\"", "\"公道\"", "\"True\"", "\"2024/05/06 07:08:09\"",
                             "\"2024/05/06\"", "\"住所2値", "|CRLF|続き\""})
        EXPECT_TRUE(text.contains(S(cell))) << cell;
}

TEST(CsvOutput, SideFilesOnlyForMastersWithRows)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 特選マスタ"));
    db.Execute(S("DELETE FROM 特色マスタ"));
    // The row with 表示順番 2 is inserted first, yet the file lists 表示順番 1 first, so the order comes
    // from that column. The header is written without quotes, the values with them.
    db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (1, 7, '駅近', 2), (1, 3, "
                 "'新築', 1)"));
    const QString folder = Path("B_Output/");
    mCsvOutput::WriteSideFiles(db, folder, S("250102"));
    EXPECT_EQ(Lines(folder + S("250102-特選マスタ.csv")),
              (QStringList{S("切替フラグ,表示順番,特選No,特選名称"), S("\"1\",\"1\",\"3\",\"新築\""),
                           S("\"1\",\"2\",\"7\",\"駅近\"")}));
    // A master without rows gets no file at all, not even one holding only a header.
    EXPECT_FALSE(QFile::exists(folder + S("250102-特色マスタ.csv")));
}
