// The version kept in the program's own database files: older files upgraded on open, newer ones refused untouched.
#include "data/SchemaVersion.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cCreateUserDatabase.h"
#include "data/cDatabase.h"
#include "data/mLogData.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::S;

// Also the mark by which refusalsSeen() recognises a refusal among the recorded message boxes.
const QString kRefusalTitle = QStringLiteral("データベースエラー");
const QString kRefusalText = QStringLiteral("このデータベースは新しいバージョンのプログラムで作成されています。\n"
                                            "プログラムを更新してください。");

// A connection of the test's own on a fixture file.
cDatabase openFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return cDatabase(std::make_shared<cConnection>(path, false));
}

// The columns in their declared order; an unknown table gives an empty list.
QStringList columnsOf(const cDatabase &db, const QString &table)
{
    QStringList names;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("name"));
    return names;
}

// Every row of a query, its values joined by '|', Null as "<null>".
QStringList rowsOf(const cDatabase &db, const QString &sql)
{
    QStringList rows;
    cRecordset rs = db.OpenRecordset(sql);
    const int n = rs.FieldCount();
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < n; ++i) {
            const QVariant v = rs.Field(rs.FieldName(i));
            // Null gets a mark of its own because it would otherwise read like an empty text, and
            // the upgrade tests depend on telling the two apart.
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << values.join(u'|');
    }
    return rows;
}

// The connection is a temporary and is gone when the statement ends, so the file is not held open
// afterwards.
int versionOf(const QString &path)
{
    return openFile(path).Scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

bool hasObject(const cDatabase &db, const QString &type, const QString &name)
{
    // The constant 1 comes back when the entry exists; without a row the answer is Null.
    return !db.Scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"), {type, name}).isNull();
}

// Makes the table as an earlier program made it: its definition without one column.
void recreateWithout(const cDatabase &db, const QString &table, const QString &column)
{
    // Works on a copy of the definition, as the catalogue's own entry must stay complete for the
    // upgrade that follows. The table has to be in the catalogue, since the pointer is used
    // unchecked.
    Schema::TableDef def = *Schema::FindTable(table);
    def.columns.removeIf([&](const Schema::ColumnDef &c) { return c.name == column; });
    // DROP TABLE takes the rows and the indexes along. So the indexes are made again below, and
    // test rows have to be inserted after this call.
    db.Execute(QStringLiteral("DROP TABLE ") + MainDb::QuoteName(table));
    db.Execute(Schema::CreateTableSql(def));
    for (const QString &sql : Schema::CreateIndexSql(def))
        db.Execute(sql);
}

// Hidden and system files are included so that a backup or a journal left beside a database does
// not go unnoticed. Sorting by name makes two listings comparable.
QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Counts over the whole message history of the test, not since the last call.
int refusalsSeen()
{
    int n = 0;
    for (const auto &s : TestSupport::Script().History())
        if (s.title == kRefusalTitle)
            ++n;
    return n;
}

// Shared by the tests on real files. The clock is fixed because the name of a log file depends on
// the year and month.
class SchemaVersionFile : public ::testing::Test
{
protected:
    void SetUp() override { Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0))); }
    static QString workPath() { return cCreateUserDatabase::WorkDatabasePath(gComputerName); }
    // Runs the program's own way to the work database. It names the main file as its source, so a
    // test has to have that file in place first.
    static void createWork()
    {
        cCreateUserDatabase c;
        c.SetSourceDatabasePath(MainDb::MainDbPath());
        c.SetUserDatabasePath(workPath());
        c.Create();
    }
    static void compactWork()
    {
        cCreateUserDatabase c;
        c.SetUserDatabasePath(workPath());
        c.Compact();
    }
};

// Prepares a file with several kinds of gaps at once, opens it as the program does, and compares
// layout, rows, numbering, indexes and the backup.
TEST_F(SchemaVersionFile, MainFileWithoutVersionGainsWhatItLacksAndKeepsItsRows)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    {
        cDatabase db = openFile(path);
        // Lacking its last column: the column is appended.
        recreateWithout(db, QStringLiteral("諸費用マスタ"), QStringLiteral("単位"));
        db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額) VALUES "
                                  "(7, 0, '登記費用', 150000), (7, 1, '仲介手数料', 300000)"));
        // Lacking a column in the middle, with a column and an index of its own and numbers given out past its
        // last row: the table is rebuilt in the given order, its own column after the others.
        recreateWithout(db, QStringLiteral("価格履歴マスタ"), QStringLiteral("属性"));
        // ADD COLUMN puts the new column last, so the old file now has one that the catalogue does
        // not know. The upgrade must neither drop it nor trip over it.
        db.Execute(QStringLiteral("ALTER TABLE 価格履歴マスタ ADD COLUMN 旧備考 TEXT"));
        db.Execute(QStringLiteral("CREATE INDEX 独自索引 ON 価格履歴マスタ (旧備考)"));
        db.Execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 金額, 日付, 旧備考) VALUES "
                                  "(7, 1980, '24/01/10', '初回'), (7, 1880, '24/03/01', '値下げ')"));
        // sqlite_sequence keeps the highest AutoNumber ever given out. With 50 here and the last
        // ID at 2, the next row must get 51; a rebuild that lost this entry would hand out 3.
        db.Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = 50 WHERE name = '価格履歴マスタ'"));
        // A table, an index and a saved query that came later.
        db.Execute(QStringLiteral("DROP TABLE 物件分類変更履歴"));
        db.Execute(QStringLiteral("DROP INDEX ix_B_物件_元付業者No"));
        db.Execute(QStringLiteral("DROP VIEW Q_諸費用1"));
        // 0 is what SQLite reports for a file whose version was never set.
        db.Execute(QStringLiteral("PRAGMA user_version = 0"));
    }

    // The upgrade happens in here. The connection used for the preparations was closed at the end
    // of the block above.
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    EXPECT_TRUE(TestSupport::SameList(columnsOf(db, QStringLiteral("諸費用マスタ")),
                                      Schema::ColumnNames(QStringLiteral("諸費用マスタ"))));
    EXPECT_TRUE(
        TestSupport::SameList(columnsOf(db, QStringLiteral("価格履歴マスタ")),
                              Schema::ColumnNames(QStringLiteral("価格履歴マスタ")) << QStringLiteral("旧備考")));
    EXPECT_TRUE(TestSupport::SameList(columnsOf(db, QStringLiteral("物件分類変更履歴")),
                                      Schema::ColumnNames(QStringLiteral("物件分類変更履歴"))));
    // The amounts are REAL columns; the cast gives them one plain text form to compare.
    EXPECT_TRUE(TestSupport::SameList(rowsOf(db, S("SELECT 物件番号, 表示順, 諸費用名, CAST(諸費用額 AS INTEGER) "
                                                   "FROM 諸費用マスタ ORDER BY 表示順")),
                                      {S("7|0|登記費用|150000"), S("7|1|仲介手数料|300000")}));
    // The column added by the rebuild is empty in the rows that were there.
    EXPECT_TRUE(TestSupport::SameList(rowsOf(db, S("SELECT ID, 物件No, 属性, CAST(金額 AS INTEGER), 日付, 旧備考 "
                                                   "FROM 価格履歴マスタ ORDER BY ID")),
                                      {S("1|7|<null>|1980|24/01/10|初回"), S("2|7|<null>|1880|24/03/01|値下げ")}));
    db.Execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No) VALUES (8)"));
    // 51 follows the 50 set above, not the highest ID among the rows.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT MAX(ID) FROM 価格履歴マスタ")).toInt(), 51);
    // One index each from four cases: dropped by hand, belonging to the rebuilt table, known to
    // the file alone, and belonging to the table created anew.
    for (const QString &index : {QStringLiteral("ix_B_物件_元付業者No"), QStringLiteral("ix_価格履歴マスタ_物件No"),
                                 QStringLiteral("独自索引"), QStringLiteral("ix_物件分類変更履歴_物件番号")})
        EXPECT_TRUE(hasObject(db, QStringLiteral("index"), index)) << index.toStdString();
    // The restored view has to work, not merely exist: it shows the cost row with display order 0.
    EXPECT_TRUE(TestSupport::SameList(rowsOf(db, S("SELECT 諸費用名1 FROM Q_諸費用1")), {S("登記費用")}));

    // The copy beside the file is the file as it was.
    const QString backup = SchemaVersion::BackupPath(path, 0);
    EXPECT_EQ(backup, gAppPath + QStringLiteral("B_db/Q7KapDB.db.v0.bak"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(QFileInfo(backup).permissions(), QFileInfo(path).permissions());
    // Opened without the upgrade, so the version 0 and the gaps below are those of the copy
    // itself.
    cDatabase old = openFile(backup);
    EXPECT_EQ(old.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 0);
    EXPECT_FALSE(columnsOf(old, QStringLiteral("諸費用マスタ")).contains(QStringLiteral("単位")));
    // Two rows, without the one inserted after the upgrade: the copy was taken before and is not
    // written to later.
    EXPECT_EQ(old.Scalar(QStringLiteral("SELECT COUNT(*) FROM 価格履歴マスタ")).toInt(), 2);
    EXPECT_FALSE(hasObject(old, QStringLiteral("table"), QStringLiteral("物件分類変更履歴")));
}

// Starts from a table that has just the first two of its six columns.
TEST_F(SchemaVersionFile, VersionOneGainsTheKinkiDefinitionColumns)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    {
        cDatabase db = openFile(path);
        db.Execute(S("DROP TABLE レインズ定義"));
        db.Execute(S("CREATE TABLE レインズ定義 (東部配列No INTEGER, 東部取得配列 INTEGER)"));
        db.Execute(S("INSERT INTO レインズ定義 VALUES (1, 5)"));
        db.Execute(QStringLiteral("PRAGMA user_version = 1"));
    }
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    EXPECT_TRUE(TestSupport::SameList(columnsOf(db, S("レインズ定義")), Schema::ColumnNames(S("レインズ定義"))));
    // SELECT * also proves the order: the old values 1 and 5 stay in front and the four new
    // columns follow as Null.
    EXPECT_TRUE(
        TestSupport::SameList(rowsOf(db, S("SELECT * FROM レインズ定義")), {S("1|5|<null>|<null>|<null>|<null>")}));
}

TEST_F(SchemaVersionFile, VersionTwoGainsTheImportLookupIndexes)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    // Indexes that SQLite makes by itself for a key have no sql text; leaving them out counts
    // those made by a CREATE INDEX statement.
    const QString count = S("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND "
                            "tbl_name IN ('B_物件', '業者マスタ', '沿線マスタ')");
    int expected = 0;
    {
        cDatabase db = openFile(path);
        // Taken from a file just created, so the expectation follows the schema when further
        // indexes are added to these tables.
        expected = db.Scalar(count).toInt();
        // Finds the indexes by the column they cover, not by name: the text (\"沿線名\") with both
        // brackets matches an index on this one column alone.
        cRecordset rs = db.OpenRecordset(S("SELECT name FROM sqlite_master WHERE type = 'index' AND (sql LIKE "
                                           "'%(\"レインズ番号\")%' OR sql LIKE '%(\"業者Tel\")%' OR sql LIKE "
                                           "'%(\"沿線名\")%' OR sql LIKE '%(\"表示名\")%') AND tbl_name IN "
                                           "('B_物件', '業者マスタ', '沿線マスタ')"));
        QStringList names;
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Text(S("name"));
        // SQLite refuses to drop an index while a SELECT is still being read on the connection. So
        // the names are gathered first and the recordset is closed before the drops.
        rs.Close();
        // Makes sure that there is something to drop; otherwise the final comparison could hold
        // without any upgrade.
        EXPECT_EQ(names.size(), 4);
        for (const QString &name : names)
            db.Execute(S("DROP INDEX \"%1\"").arg(name));
        db.Execute(QStringLiteral("PRAGMA user_version = 2"));
    }
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    EXPECT_EQ(db.Scalar(count).toInt(), expected);
}

// The wish table exists once per data set, so the upgrade has to find the numbered copy in the
// file besides the base table.
TEST_F(SchemaVersionFile, VersionThreeGainsTheWishColumnsInEveryDataSet)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    // The first eleven of the 32 columns; the upgrade has to add the other 21.
    const QString old = S("(顧客番号 INTEGER, 希望番号 INTEGER, 物件種別 INTEGER, 沿線番号 INTEGER, 沿線 TEXT, "
                          "駅番号min INTEGER, 駅番号max INTEGER, 駅名min TEXT, 駅名max TEXT, 特選コード TEXT, "
                          "特色コード TEXT)");
    {
        cDatabase db = openFile(path);
        for (const QString &table : {S("B_顧客希望管理"), S("B_顧客希望管理2")}) {
            // IF EXISTS, because a new main database has the base table but not the copy numbered
            // 2.
            db.Execute(S("DROP TABLE IF EXISTS ") + table);
            db.Execute(S("CREATE TABLE ") + table + u' ' + old);
            db.Execute(S("INSERT INTO ") + table + S(" (顧客番号, 希望番号, 物件種別) VALUES (7, 1, 2)"));
        }
        db.Execute(QStringLiteral("PRAGMA user_version = 3"));
    }
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    for (const QString &table : {S("B_顧客希望管理"), S("B_顧客希望管理2")}) {
        // Both tables are held against the one definition of the base table.
        EXPECT_TRUE(TestSupport::SameList(columnsOf(db, table), Schema::ColumnNames(S("B_顧客希望管理"))));
        // 物件種目 is the first column added and 利回りmax the last, so the row shows both ends of the
        // gap as Null with the old values kept.
        EXPECT_TRUE(TestSupport::SameList(
            rowsOf(db, S("SELECT 顧客番号, 希望番号, 物件種別, 物件種目, 利回りmax FROM ") + table),
            {S("7|1|2|<null>|<null>")}));
    }
}

// The steps of one statement's query plan, joined by " | ".
QString planOf(const cDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QStringList steps;
    cRecordset rs = db.OpenRecordset(S("EXPLAIN QUERY PLAN ") + sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        steps << rs.Text(S("detail"));
    return steps.join(S(" | "));
}

// Takes five indexes away, lets the upgrade bring them back, and then checks that the queries they
// serve really use them.
TEST_F(SchemaVersionFile, VersionFourGainsTheListIndexesWithItsRowsAsTheyWere)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    const QStringList added{S("ix_B_物件_元付業者No分類"), S("ix_B_物件_オーナーNo分類"), S("ix_B_物件_物件名"),
                            S("ix_B_物件_住所1"), S("ix_B_物件_管理会社")};
    const QString rows = S("SELECT 物件番号, 物件分類, 物件名, 物件名フリガナ, 住所1, 管理会社, 元付業者No, オーナーNo "
                           "FROM B_物件 ORDER BY 物件番号");
    QStringList before;
    {
        cDatabase db = openFile(path);
        for (const QString &index : added)
            db.Execute(S("DROP INDEX \"%1\"").arg(index));
        // The second row has Null names and an empty address, so a step that turned one into the
        // other would show in the comparison.
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ, 住所1, 管理会社, 元付業者No, "
              "オーナーNo) VALUES (1, 0, 0, '青山ハイツ', 'ｱｵﾔﾏ', '東京都港区', '港管理', 3, 0), "
              "(2, 1, 2, NULL, NULL, '', '港管理', 3, 9)"));
        // Read before the upgrade and compared afterwards as text, Null marks included.
        before = rowsOf(db, rows);
        db.Execute(QStringLiteral("PRAGMA user_version = 4"));
    }
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    for (const QString &index : added)
        EXPECT_TRUE(hasObject(db, QStringLiteral("index"), index)) << index.toStdString();
    EXPECT_EQ(rowsOf(db, rows), before);

    // The lists read through them: the distinct values in their order from the index alone, the class counts per
    // broker and owner without the table, and a list of one class still in its order by number without a sort.
    for (const QString &column : {S("物件名,物件名フリガナ"), S("住所1"), S("管理会社")}) {
        // A pattern that starts with % cannot be looked up in an index, so the index is walked
        // from end to end. The gain lies in its order, which serves DISTINCT and ORDER BY
        // together. For the pair 物件名,物件名フリガナ the condition uses just the first column.
        const QString plan = planOf(db,
                                    S("SELECT DISTINCT %1 FROM B_物件 WHERE %2 LIKE ? ORDER BY %1 LIMIT 50")
                                        .arg(column, column.section(u',', 0, 0)),
                                    {S("%港%")});
        EXPECT_TRUE(plan.contains(S("COVERING INDEX ix_B_物件_"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(S("TEMP B-TREE"))) << plan.toStdString();
    }
    for (const QString &role : {S("元付業者No"), S("オーナーNo")}) {
        // The broker and the owner each have an index together with the class, so one class can be
        // counted without reading the table rows.
        const QString plan = planOf(db, S("SELECT %1, COUNT(%1) FROM B_物件 WHERE 物件分類 = 1 GROUP BY %1").arg(role));
        EXPECT_TRUE(plan.contains(S("COVERING INDEX ix_B_物件_%1分類").arg(role))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(S("TEMP B-TREE"))) << plan.toStdString();
    }
    const QString list = planOf(db, S("SELECT * FROM B_物件 WHERE 物件分類=0 ORDER BY 物件番号"));
    // Which index is taken is left open; what counts is that the rows arrive in number order
    // without a sort, with the new indexes there to choose from.
    EXPECT_FALSE(list.contains(S("TEMP B-TREE"))) << list.toStdString();
}

// The same course as for version 4, with the four indexes that begin with the kind.
TEST_F(SchemaVersionFile, VersionFiveGainsTheKindOrderIndexesWithItsRowsAsTheyWere)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    const QStringList added{S("ix_B_物件_種別価格"), S("ix_B_物件_種別沿線駅"), S("ix_B_物件_種別公開"),
                            S("ix_B_物件_種別住所1")};
    const QString rows = S("SELECT 物件番号, 種別, 物件分類, 価格, 沿線番号, 駅番号, HP公開, 公開オプション, 住所1 "
                           "FROM B_物件 ORDER BY 物件番号");
    QStringList before;
    {
        cDatabase db = openFile(path);
        for (const QString &index : added)
            db.Execute(S("DROP INDEX \"%1\"").arg(index));
        // A Null price and a Null address are among the rows, as both columns are part of the
        // indexes built by the upgrade.
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 価格, 沿線番号, 駅番号, HP公開, 公開オプション, "
                     "住所1) VALUES (1, 0, 0, 3000, 2, 5, -1, 1, '東京都港区'), (2, 0, 0, NULL, -1, -1, 0, 0, NULL), "
                     "(3, 1, 2, 1500, 1, 1, 0, 2, '')"));
        before = rowsOf(db, rows);
        db.Execute(QStringLiteral("PRAGMA user_version = 5"));
    }
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    for (const QString &index : added)
        EXPECT_TRUE(hasObject(db, QStringLiteral("index"), index)) << index.toStdString();
    EXPECT_EQ(rowsOf(db, rows), before);

    // A kind's list by price and in the print list's order is walked in order, with no sort of the whole kind;
    // its class and publication counts come from the index alone.
    for (const QString &order : {S("価格, 物件番号"), S("沿線番号, 駅番号, 価格, バス, 徒歩, 物件番号")}) {
        const QString plan =
            planOf(db, S("SELECT * FROM B_物件 WHERE 種別=? AND 物件分類=? ORDER BY %1 LIMIT 100").arg(order), {0, 0});
        // The four new indexes share this beginning, so the check does not fix which of them
        // serves which order.
        EXPECT_TRUE(plan.contains(S("INDEX ix_B_物件_種別"))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(S("TEMP B-TREE"))) << plan.toStdString();
    }
    const QString counts = planOf(
        db,
        S("SELECT 物件分類, HP公開, 公開オプション, COUNT(*) FROM B_物件 WHERE 種別=? GROUP BY 物件分類, HP公開, "
          "公開オプション"),
        {0});
    // Kind, class and the two publication columns are all in the index, so grouping needs neither
    // the table nor a sort.
    EXPECT_TRUE(counts.contains(S("COVERING INDEX ix_B_物件_種別公開"))) << counts.toStdString();
    EXPECT_FALSE(counts.contains(S("TEMP B-TREE"))) << counts.toStdString();
}

// Combines a gap that can be filled with one that cannot, to show that the upgrade takes effect as
// a whole or not at all.
TEST_F(SchemaVersionFile, FailedUpgradeLeavesTheFileAsItWas)
{
    const QString path = MainDb::MainDbPath();
    MainDb::CreateDatabaseFile(path);
    {
        cDatabase db = openFile(path);
        recreateWithout(db, QStringLiteral("諸費用マスタ"), QStringLiteral("単位"));
        // Rows that the unique index of a later layout cannot take.
        db.Execute(QStringLiteral("DROP INDEX ix_物件削除履歴_物件番号"));
        // Two rows with the same property number: making the unique index again must fail on them,
        // which reaches the caller as kDuplicateKey.
        db.Execute(
            QStringLiteral("INSERT INTO 物件削除履歴 (物件番号, 削除日) VALUES (5, '24/01/01'), (5, '24/02/01')"));
        db.Execute(QStringLiteral("PRAGMA user_version = 0"));
    }
    EXPECT_EQ(TestSupport::ErrorOf([] { MainDb::Acquire(); }), DbErr::kDuplicateKey);
    {
        cDatabase db = openFile(path);
        // The version stays 0 and the column that could have been added is not there either. With
        // the number raised, later opens would take the file for finished.
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 0);
        EXPECT_FALSE(columnsOf(db, QStringLiteral("諸費用マスタ")).contains(QStringLiteral("単位")));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 物件削除履歴")).toInt(), 2);
        // Removes one of the two equal rows, so the unique index can be made at the next attempt.
        db.Execute(QStringLiteral("DELETE FROM 物件削除履歴 WHERE 削除日 = '24/02/01'"));
    }
    // Once the rows fit, the next open upgrades.
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kVersion);
    EXPECT_TRUE(columnsOf(db, QStringLiteral("諸費用マスタ")).contains(QStringLiteral("単位")));
}

// Log files are upgraded on the way to writing an entry. The test prepares one by hand, writes
// through mLogData and reads the result back.
TEST_F(SchemaVersionFile, LogFileWithoutVersionGainsItsLackingColumnWithItsRows)
{
    struct Case
    {
        const char *lacking;
        // Each case uses another month and so gets a log file of its own.
        int month;
    };
    // The last column (appended) and one in the middle (the table is rebuilt in its order).
    for (const Case &c : {Case{"Func10", 5}, Case{"User", 6}}) {
        const QString lacking = QString::fromLatin1(c.lacking);
        SCOPED_TRACE(c.lacking);
        // The clock decides which month's file WriteLog goes to; it has to point at the one
        // prepared here.
        Clock::Set(QDateTime(QDate(2024, c.month, 1), QTime(9, 0, 0)));
        const QString path = mLogData::LogFilePath(2024, c.month);
        QStringList kept = mLogData::Columns();
        kept.removeAll(lacking);
        {
            QStringList defs;
            for (const QString &col : kept)
                defs << MainDb::QuoteName(col) + QStringLiteral(" TEXT");
            cDatabase db = openFile(path);
            db.Execute(QStringLiteral("CREATE TABLE LogData (%1)").arg(defs.join(u',')));
            for (const QString &row : {QStringLiteral("1"), QStringLiteral("2")}) {
                QVariantList values;
                for (const QString &col : kept)
                    values << col + row;
                db.Execute(QStringLiteral("INSERT INTO LogData VALUES (%1)")
                               .arg(QStringList(kept.size(), QStringLiteral("?")).join(u',')),
                           values);
            }
        }
        // The entry needs the column the file lacks, so the upgrade has to come before the insert.
        mLogData::WriteLog(true, QStringLiteral("物件登録"), QStringLiteral("a"), {}, {}, {}, {}, {}, {}, {}, {},
                           QStringLiteral("j"));

        cDatabase db = openFile(path);
        EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), SchemaVersion::kLogVersion);
        EXPECT_TRUE(TestSupport::SameList(columnsOf(db, S("LogData")), mLogData::Columns()));
        const QStringList rows =
            rowsOf(db, QStringLiteral("SELECT Action, %1, Func01 FROM LogData ORDER BY rowid").arg(lacking));
        // The new entry has to fill the added column: the user name comes from the running
        // program, the "j" from the last argument above.
        const QString added = lacking == QLatin1String("User") ? QStringLiteral("tester") : QStringLiteral("j");
        // The old rows keep their values and their order and have Null in the added column; the
        // new entry comes third.
        EXPECT_TRUE(TestSupport::SameList(
            rows, {S("Action1|<null>|Func011"), S("Action2|<null>|Func012"), S("物件登録|") + added + S("|a")}));
        const QString backup = SchemaVersion::BackupPath(path, 0);
        // The backup still has the short column list and version 0.
        EXPECT_TRUE(TestSupport::SameList(columnsOf(openFile(backup), S("LogData")), kept));
        EXPECT_EQ(versionOf(backup), 0);

        long long count = 0;
        mLogData::cLogReader reader(path);
        reader.Rows(
            {}, {}, [&](long long n) { count = n; }, [](const QStringList &) {});
        // Two rows from before and the new one, read through the program's own log reader.
        EXPECT_EQ(count, 3);
    }
}

TEST_F(SchemaVersionFile, WorkFileWithoutVersionIsMarkedAndKeepsItsTables)
{
    // The main file has to exist first, since createWork() names it as the source.
    MainDb::Acquire();
    {
        cDatabase db = openFile(workPath());
        // A table with a single column, much narrower than the program would make it.
        db.Execute(QStringLiteral("CREATE TABLE マッチング物件リスト (顧客番号 INTEGER)"));
        db.Execute(QStringLiteral("INSERT INTO マッチング物件リスト VALUES (3)"));
    }
    createWork();
    EXPECT_EQ(versionOf(workPath()), Schema::kVersion);
    EXPECT_EQ(versionOf(SchemaVersion::BackupPath(workPath(), 0)), 0);
    cDatabase db = openFile(workPath());
    // The narrow table is still there with its row, so it was neither dropped nor made anew; the
    // check below shows that tables not yet in the file are created beside it.
    EXPECT_TRUE(TestSupport::SameList(rowsOf(db, S("SELECT 顧客番号 FROM マッチング物件リスト")), {S("3")}));
    EXPECT_TRUE(hasObject(db, QStringLiteral("table"), QStringLiteral("抽出物件リスト")));
}

// Opens each kind of file twice and compares bytes and folder listings: an upgrade step that ran
// on a current file would change one or the other.
TEST_F(SchemaVersionFile, NewFilesStartAtTheirVersionAndReopeningWritesNothing)
{
    MainDb::Acquire();
    createWork();
    mLogData::WriteLog(true, QStringLiteral("ログイン"));
    const QString log = mLogData::LogFilePath(2024, 5);
    EXPECT_EQ(SchemaVersion::FileVersion(MainDb::MainDbPath()), Schema::kVersion);
    EXPECT_EQ(SchemaVersion::FileVersion(workPath()), Schema::kVersion);
    EXPECT_EQ(SchemaVersion::FileVersion(log), SchemaVersion::kLogVersion);

    // The files are read from disk behind SQLite's back, so the program's connection is closed
    // first.
    MainDb::CloseConnection();
    const QByteArray main = TestSupport::ReadBytes(MainDb::MainDbPath());
    const QByteArray work = TestSupport::ReadBytes(workPath());
    const QStringList files = filesIn(gAppPath + QStringLiteral("B_db"));
    MainDb::Acquire();
    createWork();
    // Opening the reader is enough; it must not leave a backup in the log folder, which the last
    // check looks at.
    mLogData::cLogReader reader(log);
    EXPECT_EQ(TestSupport::ReadBytes(MainDb::MainDbPath()), main);
    EXPECT_EQ(TestSupport::ReadBytes(workPath()), work);
    EXPECT_TRUE(TestSupport::SameList(filesIn(gAppPath + S("B_db")), files));
    EXPECT_TRUE(TestSupport::SameList(filesIn(mLogData::LogFolder()), {S("B_Kobalt-202405.log")}));
}

// A file of version 99 met by each of the program's open paths.
struct NewerCase
{
    // Ends up in the name of the test and also selects the special treatment of "Main" and "Work"
    // in the test body.
    const char *name;
    // Plain function pointers: the paths are worked out when the test runs, not when the table is
    // set up, and lambdas without captures convert to them.
    QString (*path)();
    // Opens the file the way the program does; answers the error number that reached the caller (0: none).
    long (*open)();
    const char *followUp; // the caller's own error box after the refusal, or nullptr
};

const NewerCase kNewer[] = {
    {"Main", &MainDb::MainDbPath, [] { return TestSupport::ErrorOf([] { MainDb::Acquire(); }); }, nullptr},
    {"Work", [] { return cCreateUserDatabase::WorkDatabasePath(gComputerName); },
     [] {
         cCreateUserDatabase c;
         c.SetSourceDatabasePath(MainDb::MainDbPath());
         c.SetUserDatabasePath(cCreateUserDatabase::WorkDatabasePath(gComputerName));
         c.Create();
         c.Compact(); // quietly leaves it too
         // No error leaves Create() or Compact(), so there is no number to hand on; the test does
         // not check it for this case.
         return 0L;
     },
     "3041"},
    {"Log", [] { return mLogData::LogFilePath(2024, 5); },
     [] {
         // Stands outside ErrorOf because WriteLog reports its failure in a box of its own,
         // whereas the reader's error on the next line does reach the caller.
         mLogData::WriteLog(true, QStringLiteral("物件登録"));
         return TestSupport::ErrorOf([] { mLogData::cLogReader reader(mLogData::LogFilePath(2024, 5)); });
     },
     "LogData WriteProc"},
};

class NewerSchemaVersionFile : public SchemaVersionFile, public ::testing::WithParamInterface<NewerCase>
{
};

// Prepares a file from the future, opens it twice in the program's way, and checks number, bytes,
// folder and message boxes each time.
TEST_P(NewerSchemaVersionFile, IsRefusedOnceAndLeftByteForByte)
{
    const NewerCase &c = GetParam();
    const QString path = c.path();
    // For the "Main" case itself this must not happen: the main file has to be met for the first
    // time with version 99 in it.
    if (QString::fromLatin1(c.name) != QLatin1String("Main"))
        MainDb::Acquire(); // the work database's source
    {
        cDatabase db = openFile(path);
        QStringList defs;
        for (const QString &col : mLogData::Columns())
            defs << MainDb::QuoteName(col) + QStringLiteral(" TEXT");
        // The same two tables go into the file whichever case runs, so the log reader and the work
        // database each find a familiar table and are stopped by the version alone.
        db.Execute(QStringLiteral("CREATE TABLE LogData (%1)").arg(defs.join(u',')));
        db.Execute(QStringLiteral("CREATE TABLE マッチング物件リスト (顧客番号 INTEGER, 物件番号 INTEGER)"));
        db.Execute(QStringLiteral("PRAGMA user_version = 99"));
    }
    // Taken after the preparing connection was closed, so these are the finished bytes of the
    // file.
    const QByteArray before = TestSupport::ReadBytes(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList files = filesIn(folder);
    // Announced once although the file is opened twice, in keeping with the count checked in the
    // loop.
    TestSupport::Script().Expect(kRefusalTitle, Mb::OK);
    if (c.followUp)
        TestSupport::Script().Expect(QString::fromLatin1(c.followUp), Mb::OK, true);

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const long number = c.open();
        // The work database's open function always answers 0, so there is no number to compare.
        if (QString::fromLatin1(c.name) != QLatin1String("Work")) {
            EXPECT_EQ(number, SchemaVersion::kNewerFile);
        }
        EXPECT_EQ(TestSupport::ReadBytes(path), before);
        // No backup and no journal may appear, as the refusal has to come before the upgrade makes
        // its copy.
        EXPECT_TRUE(TestSupport::SameList(filesIn(folder), files));
        EXPECT_EQ(refusalsSeen(), 1); // told once a run, refused every time
    }
    // The order matters: the explanation about the newer version is shown first, and the caller's
    // own error box follows it.
    const auto &first = TestSupport::Script().History().at(0);
    EXPECT_EQ(first.title, kRefusalTitle);
    EXPECT_EQ(first.text, kRefusalText);
    EXPECT_EQ(first.style, Mb::OKOnly | Mb::Critical);
    if (c.followUp) {
        ASSERT_GE(TestSupport::Script().History().size(), 2);
        const auto &next = TestSupport::Script().History().at(1);
        // The expected text may stand in the title or in the message, so both are searched.
        EXPECT_TRUE(next.text.contains(QString::fromLatin1(c.followUp)) ||
                    next.title.contains(QString::fromLatin1(c.followUp)));
    }
}

// The name function makes the results readable, for instance with the ending /Log instead of a
// number. GoogleTest requires such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryOpenPath, NewerSchemaVersionFile, ::testing::ValuesIn(kNewer),
                         [](const ::testing::TestParamInfo<NewerCase> &info) { return std::string(info.param.name); });

} // namespace
