// The selection work table and the extraction sheet: TEMP tables of our connection, filled from the marks.
#include "lists/cListWork.h"
#include "lists/cListWorkTables.h"
#include "support/TestSupport.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "lists/mListQueries.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace cListWorkTables;
using TestSupport::S;

namespace {
// It has no ORDER BY of its own because NukitoriOrder appends one. Its condition matches the 物件分類
// 0 that AddProperties writes, so every row added there is listed.
const QString kList = QStringLiteral("SELECT * FROM B_物件 WHERE 物件分類=0");

// Row i gets number i and price i * 10, so both columns sort the same way. 住所1 is equal in all
// rows and later shows whether that column was copied.
void AddProperties(const cDatabase &db, int count)
{
    for (int i = 1; i <= count; ++i)
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 住所1, 編集日) VALUES (?, 0, 0, ?, ?, "
              "'東京都', '25/01/01')"),
            {i, S("物件") + QString::number(i), i * 10});
}

// A NULL result reads as 0, so a zero SUM means something only once the row count is known.
long Count(const cDatabase &db, const QString &sql)
{
    return long(db.Scalar(sql).toLongLong());
}

// Whether a second connection on the same file sees a table of that name.
bool OtherConnectionSees(const QString &name)
{
    // A TEMP table belongs to the connection that made it and is absent from the file's
    // sqlite_master, so only a table created in the main database could show up here.
    sqlite3 *other = nullptr;
    const QByteArray path = MainDb::MainDbPath().toUtf8();
    EXPECT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM sqlite_master WHERE name=?", -1, &st, nullptr);
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    const bool seen = sqlite3_column_int(st, 0) > 0;
    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is still open.
    sqlite3_finalize(st);
    sqlite3_close(other);
    return seen;
}
} // namespace

TEST(SelectionWorkTable, MarkedRowsOnlyAndOursAlone)
{
    cDatabase db(MainDb::Acquire());
    AddProperties(db, 5);
    // all gives the state of the rows that changed does not name, and an entry in changed
    // overrides it for its key. Five rows less 2 and 4 leave 1, 3 and 5.
    Marks marks;
    marks.all = true;
    marks.changed.insert(S("2"), false);
    marks.changed.insert(S("4"), false);
    long count = 0;
    const QString prefix = mListQueries::MakeWorkTablePrefix(S("OFFICE-1"));
    const QString name = MakeDmyTable(db, prefix, S("14:03:07"), {kList, {}}, S("物件番号"), false, marks, count);
    EXPECT_EQ(name, S("tmpdbwk_OFFICE114:03:07"));
    EXPECT_EQ(count, 3);
    // The name ends in the time, and its colons make the quotes necessary.
    const QString table = S("temp.\"") + name + u'"';
    EXPECT_EQ(db.Scalar(S("SELECT group_concat(物件ID) FROM (SELECT 物件ID FROM ") + table + S(" ORDER BY 物件ID)"))
                  .toString(),
              S("1,3,5"));
    EXPECT_EQ(Count(db, S("SELECT SUM(顧客ID)+SUM(業者ID) FROM ") + table), 0);
    EXPECT_FALSE(OtherConnectionSees(name));

    // A second run in the same second replaces our earlier table instead of failing.
    marks.changed.clear();
    // changed is empty now and all still true, so all five rows count. Rows kept from the first
    // run would make it eight.
    MakeDmyTable(db, prefix, S("14:03:07"), {kList, {}}, S("物件番号"), false, marks, count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM ") + table), 5);

    DropWorkTables(db, prefix);
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name LIKE 'tmpdbwk%'")), 0);
}

TEST(SelectionWorkTable, BrokerListFillsBrokerIds)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 2, 'A'), (6, 2, 'B')"));
    Marks marks;
    // all is false by default, so this entry is the only mark: broker 6 of the two. The true
    // passed below sends the keys to 業者ID instead of 物件ID.
    marks.changed.insert(S("6"), true);
    long count = 0;
    const QString name = MakeDmyTable(db, S("tmpdbwk_PC"), S("10:00:00"),
                                      {mListQueries::AgentListQuery(false).Query, {}}, S("業者No"), true, marks, count);
    EXPECT_EQ(count, 1);
    const QString table = S("temp.\"") + name + u'"';
    EXPECT_EQ(db.Scalar(S("SELECT 業者ID FROM ") + table).toLongLong(), 6);
    EXPECT_EQ(db.Scalar(S("SELECT 物件ID FROM ") + table).toLongLong(), 0);
}

TEST(ExtractionSheet, NewestMarkedRowsUpToTheLimit)
{
    cDatabase db(MainDb::Acquire());
    AddProperties(db, 80);
    Marks marks;
    marks.all = true;
    marks.changed.insert(S("80"), false);
    // The number in descending order goes ahead of the caller's columns, so a limit keeps the
    // highest numbers. With 80 unmarked, 50 rows run from 79 down to 30.
    const QString sorted = NukitoriOrder(kList, {S("価格")}, S("ASC"));
    EXPECT_EQ(sorted, kList + S(" ORDER BY 物件番号 DESC,\"価格\" ASC"));
    const QList<ListPrintItem> items{{S("物件名"), S("物件名"), S("10"), S("1")}, {S("写真1有無"), {}, {}, {}}};
    EXPECT_EQ(MakeNukitoriTable(db, {sorted, {}}, marks, 50, false, items, {S("価格")}), 50);
    // SQLite looks an unqualified name up in temp before main, so this reads the connection's own
    // sheet. The shared table needs the main prefix.
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM B_抜取表")), 50);
    EXPECT_EQ(Count(db, S("SELECT MAX(物件番号) FROM B_抜取表")), 79);
    EXPECT_EQ(Count(db, S("SELECT MIN(物件番号) FROM B_抜取表")), 30);
    // Only the named columns are copied.
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_抜取表 WHERE 物件番号=79")).toString(), S("物件79"));
    // 住所1 is neither a print item nor a sort column, so its value must not arrive.
    EXPECT_NE(db.Scalar(S("SELECT 住所1 FROM B_抜取表 WHERE 物件番号=79")).toString(), S("東京都"));
    // The shared table is never written.
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM main.B_抜取表")), 0);

    // Copy-all takes every column by position; no limit copies every marked row.
    EXPECT_EQ(MakeNukitoriTable(db, {sorted, {}}, marks, 0, true, {}, {}), 79);
    EXPECT_EQ(db.Scalar(S("SELECT 住所1 FROM B_抜取表 WHERE 物件番号=79")).toString(), S("東京都"));
    // No marked row leaves the sheet empty.
    EXPECT_EQ(MakeNukitoriTable(db, {sorted, {}}, Marks{}, 0, true, {}, {}), 0);
    // The 79 rows of the previous run are gone too: a run replaces the sheet's content and does
    // not add to it.
    EXPECT_EQ(Count(db, S("SELECT COUNT(*) FROM B_抜取表")), 0);
}

TEST(ExtractionSheet, FailureAtTheTenthRowLeavesTheSheetAsItWas)
{
    cDatabase db(MainDb::Acquire());
    AddProperties(db, 20);
    Marks marks;
    marks.all = true;
    const QString sorted = NukitoriOrder(kList, {}, S("ASC"));
    ASSERT_EQ(MakeNukitoriTable(db, {sorted, {}}, marks, 3, true, {}, {}), 3);
    // The hook gets the running row number. All 20 rows are marked and no limit is set, so row 10
    // is reached after the copy has begun.
    NukitoriRowHook() = [](long row) {
        if (row == 10)
            throw TvError(3022, S("test"), S("hook"));
    };
    EXPECT_EQ(TestSupport::ErrorOf([&] { MakeNukitoriTable(db, {sorted, {}}, marks, 0, true, {}, {}); }), 3022);
    // The hook is shared state: left in place, it would throw in any later run that reaches ten
    // rows.
    NukitoriRowHook() = nullptr;
    EXPECT_EQ(db.Scalar(S("SELECT group_concat(物件番号) FROM B_抜取表")).toString(), S("20,19,18"));
}

TEST(ExtractionSheet, ColumnsForPrintItemsAndSortColumns)
{
    // Printed names are not column names: 住所 stands for 住所1 and 住所2, a broker's name or Tel for
    // the broker's number, a 坪 area for the plain area. 諸費用名1 adds no column, 通し番号 only as a sort
    // column, and 住所, asked for twice, comes once.
    const QList<ListPrintItem> items{{S("所在階"), {}, {}, {}},       {S("住所"), {}, {}, {}},
                                     {S("元付業者名"), {}, {}, {}},   {S("客付業者Tel"), {}, {}, {}},
                                     {S("諸費用名1"), {}, {}, {}},    {S("通し番号"), {}, {}, {}},
                                     {S("土地面積(坪)"), {}, {}, {}}, {S("価格"), {}, {}, {}}};
    EXPECT_TRUE(TestSupport::SameList(
        NukitoriColumns(items, {S("住所"), S("通し番号"), S("建物面積(坪)"), S("駅番号")}),
        {S("物件番号"), S("部屋数"), S("種別"), S("地上階"), S("住所1"), S("住所2"), S("元付業者No"), S("客付業者No"),
         S("土地面積"), S("価格"), S("通し番号"), S("建物面積"), S("駅番号")}));
}

// The window's work object: its tables go with it, the connection's other TEMP tables stay.
TEST(ListWork, TablesLiveAsLongAsTheObject)
{
    cDatabase db(MainDb::Acquire());
    AddProperties(db, 3);
    const auto tables = [&] {
        return db
            .Scalar(S("SELECT group_concat(name) FROM (SELECT name FROM sqlite_temp_master WHERE type='table' "
                      "ORDER BY name)"))
            .toString()
            .toStdString();
    };
    // Its prefix differs from the work object's, so it stands for a table of another owner.
    db.Execute(S("CREATE TEMP TABLE tmptouwk_PC1 (物件番号 INTEGER)"));
    Marks all;
    all.all = true;
    long count = 0;
    {
        const cListWork work(S("PC-1"));
        EXPECT_EQ(work.Prefix(), S("tmpdbwk_PC1"));
        EXPECT_EQ(work.MakeDmyTable(S("10:00:00"), {kList, {}}, S("物件番号"), false, all, count),
                  S("tmpdbwk_PC110:00:00"));
        EXPECT_EQ(count, 3);
        // One second later gives another name, so both tables exist side by side.
        work.MakeDmyTable(S("10:00:01"), {kList, {}}, S("物件番号"), false, all, count);
        EXPECT_EQ(work.MakeNukitoriTable({NukitoriOrder(kList, {}, S("ASC")), {}}, all, 2, true, {}, {}), 2);
        EXPECT_EQ(tables(), "B_抜取表,tmpdbwk_PC110:00:00,tmpdbwk_PC110:00:01,tmptouwk_PC1");
    }
    // The object drops the tables under its prefix. The sheet has a fixed name and outlives it.
    EXPECT_EQ(tables(), "B_抜取表,tmptouwk_PC1");
}

TEST(ListWork, ReadsOverTheListStatement)
{
    cDatabase db(MainDb::Acquire());
    AddProperties(db, 4);
    const cListWork work(S("PC"));
    // The bound 10 is exclusive: of the prices 10 to 40, rows 2, 3 and 4 remain.
    const cListWork::Source list{S("SELECT * FROM B_物件 WHERE 価格>?"), {10}};
    struct Case
    {
        const char *name;
        cListWork::Source source;
        QString condition;
        QStringList keys;
    };
    // No broker is added here, so the kana term leaves the rows tied and the number decides: 4, 3,
    // 2.
    const Case cases[] = {
        {"the statement's rows", list, {}, {S("2"), S("3"), S("4")}},
        {"narrowed by a condition", list, S("価格<>30"), {S("2"), S("4")}},
        {"sorted by its terms", cListWork::Sorted(list, S("\"価格\" DESC")), {}, {S("4"), S("3"), S("2")}},
        {"sorted, the listing broker's kana first",
         cListWork::Sorted(list, cListWork::BrokerSortTerm(3) + S(" ASC,\"物件番号\" DESC")),
         {},
         {S("4"), S("3"), S("2")}},
        {"no row", {S("SELECT * FROM B_物件 WHERE 価格>?"), {100}}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(work.Keys(c.source, S("物件番号"), c.condition), c.keys);
        // Count and Rows take no condition, so they are compared only where Keys had none either.
        if (c.condition.isEmpty()) {
            EXPECT_EQ(work.Count(c.source), c.keys.size());
            cRecordset rows = work.Rows(c.source);
            // value(0) of an empty list is an empty string, which matches the Eof branch in the
            // case without rows.
            EXPECT_EQ(rows.Eof() ? QString() : rows.Text(S("物件番号")), c.keys.value(0));
        }
    }
}

TEST(ListWork, ReportMarksByReportType)
{
    cDatabase db(MainDb::Acquire());
    const cListWork work(S("PC"));
    // Made through db but read through work.Database(): this works only because both use the same
    // connection.
    db.Execute(S("CREATE TEMP TABLE \"tmpdbwk_PC12:00:00\" (物件ID INTEGER, 顧客ID INTEGER, 業者ID INTEGER)"));
    db.Execute(S("INSERT INTO \"tmpdbwk_PC12:00:00\" VALUES (1, 7, 0), (2, 8, 5)"));
    // The report type picks the ID column: property for 0 and 2, customer for 3, both joined by a
    // bar for 4, broker for 6 and 7. An ID of 0 is returned like any other.
    const struct
    {
        int type;
        QSet<QString> marks;
    } cases[] = {{0, {S("1"), S("2")}},     {2, {S("1"), S("2")}}, {3, {S("7"), S("8")}},
                 {4, {S("1|7"), S("2|8")}}, {6, {S("0"), S("5")}}, {7, {S("0"), S("5")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(cListWork::ReportMarks(work.Database(), S("tmpdbwk_PC12:00:00"), c.type), c.marks);
    }
}
