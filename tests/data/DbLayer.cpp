// Handles, record sets, transactions and the bound list on the shared main-database connection.
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using TestSupport::ErrorOf;

// A second, independent connection to the same file: what another computer sees.
class OtherComputer
{
public:
    OtherComputer()
    {
        sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 0);
    }
    ~OtherComputer() { sqlite3_close(m_db); }
    int Exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    qint64 Count(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr);
        const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3 *m_db = nullptr;
};

cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

void AddCost(const cDatabase &db, int property, int order, const QVariant &name)
{
    db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?,?,?,?)"),
               {property, order, name, 100});
}

} // namespace

class DbTransaction : public ::testing::TestWithParam<bool>
{
};

// A property save writes through several handles; a failure in the middle must leave none of it behind.
TEST_P(DbTransaction, CoversEveryHandle)
{
    const bool commit = GetParam();
    cDatabase db1 = Open();
    cDatabase db2 = Open();
    const bool ok = Err::Catch(
        [&] {
            cTransaction tx;
            db1.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件名) VALUES (?, ?)"),
                        {7, QStringLiteral("東邸")});
            cRecordset rs = db2.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=?"), {7});
            rs.AddNew();
            rs.SetField(QStringLiteral("物件番号"), 7);
            rs.SetField(QStringLiteral("表示順"), 0);
            rs.Update();
            if (!commit)
                Err::Raise(5, QStringLiteral("injected"));
            tx.Commit();
        },
        {});
    EXPECT_EQ(ok, commit);
    OtherComputer other;
    EXPECT_EQ(other.Count(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 物件番号=7")), commit ? 1 : 0);
    EXPECT_EQ(other.Count(QStringLiteral("SELECT COUNT(*) FROM 諸費用マスタ WHERE 物件番号=7")), commit ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(CommitOrFail, DbTransaction, ::testing::Bool());

TEST(DbTransaction, InnerLevelRollsBackAloneAndOuterBeginsImmediate)
{
    cDatabase db = Open();
    {
        cTransaction outer(db);
        EXPECT_TRUE(outer.IsOuter());
        // The write lock is ours from the start: another computer cannot begin a write.
        OtherComputer other;
        EXPECT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_BUSY);
        AddCost(db, 1, 0, QStringLiteral("outer"));
        {
            cTransaction inner(db);
            EXPECT_FALSE(inner.IsOuter());
            AddCost(db, 1, 1, QStringLiteral("inner"));
        }
        cTransaction committed(db);
        AddCost(db, 1, 2, QStringLiteral("inner committed"));
        committed.Commit();
        outer.Commit();
    }
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 諸費用名 FROM 諸費用マスタ ORDER BY 表示順"));
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("諸費用名"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("outer"), QStringLiteral("inner committed")}));
}

TEST(DbYesNo, StoredAsMinusOneAndZeroWhateverTheCallerGives)
{
    cDatabase db = Open();
    cRecordset rs = db.OpenRecordset(QStringLiteral("B_物件"));
    rs.AddNew();
    rs.SetField(QStringLiteral("物件番号"), 1);
    rs.SetField(QStringLiteral("HP公開"), true);
    rs.SetField(QStringLiteral("広告可"), 1);
    rs.SetField(QStringLiteral("ポータル公開"), QStringLiteral("True"));
    rs.SetField(QStringLiteral("自社"), false);
    rs.SetField(QStringLiteral("物件情報更新"), -1);
    rs.Update();
    // A bound Boolean in a statement is -1 as well.
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, HP公開) VALUES (?, ?)"), {2, true});

    cRecordset back = db.OpenRecordset(QStringLiteral("SELECT * FROM B_物件 WHERE 物件番号=1"));
    for (const char *col : {"HP公開", "広告可", "ポータル公開", "物件情報更新"})
        EXPECT_EQ(back.Value(QString::fromUtf8(col)).toInt(), -1) << col;
    EXPECT_EQ(back.Value(QStringLiteral("自社")).toInt(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE HP公開<>0")).toInt(), 2);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 自社=0")).toInt(), 2); // row 2 by its default
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT HP公開 FROM B_物件 WHERE 物件番号=2")).toInt(), -1);
}

TEST(DbRecordset, ReadsForwardCountsAndMoves)
{
    cDatabase db = Open();
    for (int i = 0; i < 5; ++i)
        AddCost(db, 3, i, QStringLiteral("費用%1").arg(i));
    AddCost(db, 4, 0, QVariant());
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 表示順, 諸費用名 FROM 諸費用マスタ WHERE 物件番号=? "
                                                    "ORDER BY 表示順"),
                                     {3});
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(rs.FieldCount(), 2); // the rowid it selects for updates stays hidden
    EXPECT_EQ(rs.FieldName(1), QStringLiteral("諸費用名"));
    rs.MoveLast();
    EXPECT_EQ(rs.Value(QStringLiteral("表示順")).toInt(), 4);
    rs.MoveFirst();
    EXPECT_EQ(rs.Text(QStringLiteral("諸費用名")), QStringLiteral("費用0"));
    int seen = 0;
    for (; !rs.Eof(); rs.MoveNext())
        ++seen;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), DbErr::kNoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs.Text(QStringLiteral("諸費用名")); }), DbErr::kNoCurrentRecord);
    // Reaching the end let the read lock go: another computer can write at once.
    OtherComputer other;
    EXPECT_EQ(other.Exec("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (9, 0)"), SQLITE_OK);

    cRecordset empty = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=?"), {99});
    EXPECT_TRUE(empty.Bof() && empty.Eof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { empty.MoveFirst(); }), DbErr::kNoCurrentRecord);
}

// The count leaves a closing ORDER BY out; whatever shapes the count stays: a LIMIT after it, a parameter in it,
// an ORDER BY of a subquery or a text that only looks like one.
TEST(DbRecordset, CountOfASortedStatementIsItsRowCount)
{
    cDatabase db = Open();
    for (int i = 0; i < 5; ++i)
        AddCost(db, 3, i, QStringLiteral("費用%1").arg(i));
    AddCost(db, 4, 0, QStringLiteral("ORDER BY"));
    const struct
    {
        const char *sql;
        QVariantList params;
        long count;
    } cases[] = {
        {"SELECT * FROM 諸費用マスタ ORDER BY 表示順 DESC, 物件番号", {}, 6},
        {"SELECT * FROM 諸費用マスタ WHERE 物件番号=? order\nby 表示順", {3}, 5},
        {"SELECT * FROM 諸費用マスタ ORDER BY 表示順 LIMIT 2", {}, 2},
        {"SELECT * FROM 諸費用マスタ ORDER BY 表示順 LIMIT ? OFFSET 1", {4}, 4},
        {"SELECT * FROM 諸費用マスタ ORDER BY 表示順=?, 物件番号", {2}, 6},
        {"SELECT * FROM (SELECT * FROM 諸費用マスタ ORDER BY 表示順 LIMIT 3) ORDER BY 物件番号", {}, 3},
        {"SELECT 物件番号 FROM 諸費用マスタ GROUP BY 物件番号 ORDER BY COUNT(*)", {}, 2},
        {"SELECT * FROM 諸費用マスタ WHERE 諸費用名<>'ORDER BY' ORDER BY 表示順", {}, 5},
        {"SELECT 物件番号 FROM 諸費用マスタ UNION SELECT 3 ORDER BY 1", {}, 2},
    };
    for (const auto &c : cases) {
        cRecordset rs = db.OpenRecordset(QString::fromUtf8(c.sql), c.params);
        EXPECT_EQ(rs.RecordCount(), c.count) << c.sql;
    }
}

// A row that cannot be read raises once; the record set then ends rather than hand back a row it passed.
TEST(DbRecordset, ARowThatFailsToReadIsNotFollowedByAnEarlierOne)
{
    cDatabase db = Open();
    for (int i = 0; i < 4; ++i)
        AddCost(db, 3, i, QStringLiteral("費用%1").arg(i));
    cRecordset rs = db.OpenRecordset(QStringLiteral(
        "SELECT CASE WHEN 表示順=2 THEN abs(-9223372036854775808) ELSE 表示順 END AS n FROM 諸費用マスタ"));
    EXPECT_EQ(rs.Field(QStringLiteral("n")).toInt(), 0);
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), DbErr::kGeneral);
    EXPECT_EQ(rs.Field(QStringLiteral("n")).toInt(), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

TEST(DbRecordset, NullAsTextIsEmptyAndReadDirectlyRaises94)
{
    cDatabase db = Open();
    AddCost(db, 4, 0, QVariant());
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ"));
    EXPECT_EQ(rs.Text(QStringLiteral("諸費用名")), QString());
    EXPECT_TRUE(rs.IsNull(QStringLiteral("諸費用名")));
    EXPECT_EQ(ErrorOf([&] { rs.Value(QStringLiteral("諸費用名")); }), DbErr::kInvalidNull);
    EXPECT_EQ(rs.Value(QStringLiteral("諸費用額")).toDouble(), 100.0);
    db.Execute(QStringLiteral("UPDATE 諸費用マスタ SET 諸費用額=?"), {30000000.5});
    cRecordset amount = db.OpenRecordset(QStringLiteral("SELECT 諸費用額, 表示順 FROM 諸費用マスタ"));
    EXPECT_EQ(amount.Text(QStringLiteral("諸費用額")), QStringLiteral("30000000.5")); // never "3e+07"
    EXPECT_EQ(amount.Text(QStringLiteral("表示順")), QStringLiteral("0"));
    EXPECT_EQ(ErrorOf([&] { rs.Text(QStringLiteral("無い列")); }), DbErr::kItemNotFound);
}

// Which record sets can write: one table (by name or SELECT, with or without its key), never a join or a view.
TEST(DbRecordset, UpdatableOnlyOverOneTable)
{
    cDatabase db = Open();
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号) VALUES (5)"));
    AddCost(db, 5, 0, QStringLiteral("a"));
    struct Case
    {
        const char *sql;
        bool updatable;
    } cases[] = {
        {"諸費用マスタ", true},
        {"SELECT 諸費用名 FROM 諸費用マスタ WHERE 物件番号=5", true},
        {"select * from 諸費用マスタ c where c.物件番号=5 order by 表示順", true},
        {"SELECT * FROM 諸費用マスタ INNER JOIN B_物件 ON B_物件.物件番号=諸費用マスタ.物件番号", false},
        {"SELECT * FROM 諸費用マスタ, B_物件 WHERE B_物件.物件番号=諸費用マスタ.物件番号", false},
        {"SELECT * FROM Q_諸費用1", false},
        {"SELECT DISTINCT 諸費用名 FROM 諸費用マスタ", false},
        {"SELECT 物件番号, COUNT(*) AS n FROM 諸費用マスタ GROUP BY 物件番号", false},
        {"SELECT MAX(表示順) AS m FROM 諸費用マスタ", false},
    };
    for (const auto &c : cases) {
        cRecordset rs = db.OpenRecordset(QString::fromUtf8(c.sql));
        EXPECT_EQ(rs.Updatable(), c.updatable) << c.sql;
        if (!c.updatable) {
            EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), DbErr::kReadOnly) << c.sql;
        }
    }
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 諸費用名 FROM 諸費用マスタ WHERE 物件番号=?"), {5});
    EXPECT_EQ(ErrorOf([&] { rs.SetField(QStringLiteral("諸費用名"), 1); }), DbErr::kUpdateWithoutEdit);
    rs.Edit();
    rs.SetField(QStringLiteral("諸費用名"), QStringLiteral("仲介手数料"));
    EXPECT_EQ(ErrorOf([&] { rs.SetField(QStringLiteral("諸費用額"), 1); }), DbErr::kItemNotFound);
    rs.Update();
    EXPECT_EQ(rs.Text(QStringLiteral("諸費用名")), QStringLiteral("仲介手数料"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT 諸費用名 FROM 諸費用マスタ WHERE 物件番号=5")).toString(),
              QStringLiteral("仲介手数料"));
    // A new row without values takes the columns' defaults.
    cRecordset add = db.OpenRecordset(QStringLiteral("B_物件"));
    add.AddNew();
    add.SetField(QStringLiteral("物件番号"), 6);
    add.Update();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT 間取番号 FROM B_物件 WHERE 物件番号=6")).toInt(), -1);
}

// Edit and Update of a row another computer deleted after it was read.
TEST(DbRecordset, RowDeletedByAnotherComputerRaises3167)
{
    cDatabase db = Open();
    AddCost(db, 8, 0, QStringLiteral("a"));
    AddCost(db, 8, 1, QStringLiteral("b"));
    OtherComputer other;
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=8 ORDER BY 表示順"));
    rs.MoveLast(); // the statement is done: the other computer can delete
    ASSERT_EQ(other.Exec("DELETE FROM 諸費用マスタ WHERE 表示順=1"), SQLITE_OK);
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), DbErr::kRowDeleted);

    cRecordset first = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ WHERE 物件番号=8"));
    first.MoveLast();
    first.Edit();
    first.SetField(QStringLiteral("諸費用名"), QStringLiteral("x"));
    ASSERT_EQ(other.Exec("DELETE FROM 諸費用マスタ"), SQLITE_OK);
    EXPECT_EQ(ErrorOf([&] { first.Update(); }), DbErr::kRowDeleted);
    first.CancelUpdate();
}

TEST(DbExecute, UpdateDeleteSelectIntoAndDrop)
{
    cDatabase db = Open();
    for (int i = 0; i < 3; ++i)
        AddCost(db, 10 + i, 0, QStringLiteral("'; DROP TABLE 諸費用マスタ; --"));
    EXPECT_EQ(db.Execute(QStringLiteral("UPDATE 諸費用マスタ SET 諸費用額=? WHERE 物件番号>=?"), {5, 11}), 2);
    db.Execute(QStringLiteral("CREATE TABLE 作業 AS SELECT * FROM 諸費用マスタ WHERE 諸費用額=?"), {5});
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 作業")).toInt(), 2);
    EXPECT_EQ(db.Execute(QStringLiteral("DELETE FROM 諸費用マスタ WHERE 物件番号=?"), {10}), 1);
    db.Execute(QStringLiteral("DROP TABLE 作業"));
    EXPECT_EQ(ErrorOf([&] { db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 作業")); }), DbErr::kGeneral);
    EXPECT_EQ(ErrorOf([&] { db.Execute(QStringLiteral("DELETE FROM 諸費用マスタ; DELETE FROM B_物件")); }),
              DbErr::kGeneral);
    // A bound text stays a value, whatever it holds.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 諸費用マスタ")).toInt(), 2);
}

// A statement prepared for reading is refused before it runs when it would write, whatever its text looks like.
TEST(DbExecute, AReadThatWouldWriteIsRefused)
{
    cDatabase db = Open();
    AddCost(db, 10, 7, QStringLiteral("x"));
    const QString writes[] = {
        QStringLiteral("UPDATE 諸費用マスタ SET 諸費用額=0 RETURNING 物件番号"),
        QStringLiteral("DELETE FROM 諸費用マスタ RETURNING *"),
        QStringLiteral("WITH w AS (SELECT 1) INSERT INTO 諸費用マスタ (物件番号) SELECT 99 FROM w RETURNING 物件番号"),
        QStringLiteral("PRAGMA user_version=7"),
    };
    for (const QString &sql : writes) {
        EXPECT_EQ(ErrorOf([&] { db.Scalar(sql); }), DbErr::kGeneral) << sql.toStdString();
        EXPECT_EQ(ErrorOf([&] { db.OpenRecordset(sql).Eof(); }), DbErr::kGeneral) << sql.toStdString();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 諸費用マスタ WHERE 諸費用額=100")).toInt(), 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_NE(db.Scalar(QStringLiteral("PRAGMA user_version")).toInt(), 7);
    // The same text prepared for writing still runs, also after a refused read left nothing in the cache.
    EXPECT_EQ(db.Execute(writes[0]), 1);
}

TEST(DbListSource, RerunsOnOpenReadsInBlocksAndLetsTheLockGo)
{
    cDatabase db = Open();
    const int rows = cPagedQuery::kBlock * 2 + 500;
    {
        cTransaction tx(db);
        for (int i = 0; i < rows; ++i)
            AddCost(db, i, 0, QStringLiteral("n%1").arg(i));
        tx.Commit();
    }
    cPagedQuery list;
    mShellTv::ConnectDataControl(list);
    EXPECT_EQ(list.Connection().get(), db.Connection().get());
    list.SetSource(QStringLiteral("SELECT 物件番号, 諸費用名 FROM 諸費用マスタ WHERE 物件番号>=?"), {0});
    list.SetKeyField(QStringLiteral("物件番号"));
    list.Open();
    EXPECT_EQ(list.KnownRows(), cPagedQuery::kFirstRows);
    EXPECT_FALSE(list.Complete());
    EXPECT_TRUE(list.Value(rows - 1, 1).isNull()); // not known yet
    list.LoadAll();
    EXPECT_EQ(list.KnownRows(), rows);
    EXPECT_EQ(list.Value(rows - 1, 1).toString(), QStringLiteral("n%1").arg(rows - 1));
    EXPECT_EQ(list.TotalCount(), rows);
    EXPECT_EQ(list.Fields().value(1), QStringLiteral("諸費用名"));
    // Rows by key without reading their blocks; a key not listed answers -1.
    list.SetOrder({cPagedQuery::Term{QStringLiteral("物件番号"), true}});
    list.Open();
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("0"), QStringLiteral("%1").arg(rows - 1), QStringLiteral("x")}),
              (QList<long>{rows - 1, 0, -1}));
    list.SetSource(QStringLiteral("SELECT 物件番号 FROM 諸費用マスタ WHERE 物件番号<?"), {3});
    list.Open(); // read whole with its first rows
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("2"), QStringLiteral("5")}), (QList<long>{0, -1}));
    // The order read at open: the length is known and the first rows come by their keys.
    list.SetSource(QStringLiteral("SELECT 物件番号, 諸費用名 FROM 諸費用マスタ WHERE 物件番号>=?"), {0});
    list.SetOrderAtOpen(true);
    list.Open();
    EXPECT_TRUE(list.Complete());
    EXPECT_EQ(list.KnownRows(), rows);
    EXPECT_EQ(list.Value(0, 1).toString(), QStringLiteral("n%1").arg(rows - 1));
    // Past the first screen, in the first block and the next, each row is the one its place holds.
    for (const long r :
         {long(cPagedQuery::kFirstRows), long(cPagedQuery::kBlock) - 1, long(cPagedQuery::kBlock) + 5, 0L})
        EXPECT_EQ(list.Value(r, 1).toString(), QStringLiteral("n%1").arg(rows - 1 - r)) << r;
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("%1").arg(rows - 2)}), (QList<long>{1}));
    // A screen's rows read alone, in a block and across two: they, the rows about them and the rest of their blocks
    // read later are each the one its place holds.
    list.Open();
    const long block = cPagedQuery::kBlock;
    list.ReadRows(block + 40, block + 49);
    list.ReadRows(2 * block - 3, 2 * block + 3);
    for (const long r : {block + 45, block + 30, block + 59, 2 * block + 2, block + 10, 2 * block - 1, 2 * block + 100})
        EXPECT_EQ(list.Value(r, 1).toString(), QStringLiteral("n%1").arg(rows - 1 - r)) << r;
    // Keys are met only as a number writes them; a key asked twice answers twice, one beyond the list -1.
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("3"), QStringLiteral("03"), QStringLiteral("+3"), QStringLiteral(" 3"),
                               QStringLiteral("3"), QStringLiteral("-1"), QString::number(rows), QString()}),
              (QList<long>{rows - 4, -1, -1, -1, rows - 4, -1, -1, -1}));
    // A key that repeats cannot order by keys: the list opens as usual.
    list.SetSource(QStringLiteral("SELECT 物件番号 FROM 諸費用マスタ UNION ALL SELECT 物件番号 FROM 諸費用マスタ"));
    list.Open();
    EXPECT_EQ(list.KnownRows(), cPagedQuery::kFirstRows);
    EXPECT_EQ(list.Value(1, 0), list.Value(0, 0));
    // A whole number and a text that writes it are one key as well: each row keeps its own values, and the key's
    // first row answers for it.
    list.SetSource(QStringLiteral("SELECT 1 AS k, 'a' AS v UNION ALL SELECT '1', 'b' UNION ALL SELECT 2, 'c'"));
    list.SetKeyField(QStringLiteral("k"));
    list.SetOrder({cPagedQuery::Term{QStringLiteral("v"), false}});
    list.Open();
    ASSERT_EQ(list.KnownRows(), 3);
    EXPECT_EQ((QStringList{list.Value(0, 1).toString(), list.Value(1, 1).toString(), list.Value(2, 1).toString()}),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("02")}),
              (QList<long>{0, 2, -1}));
    list.SetKeyField(QStringLiteral("物件番号"));
    list.SetOrderAtOpen(false);

    OtherComputer other;
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.Exec("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (-1, 0, 'new')"), SQLITE_OK);
    EXPECT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    list.SetSource(QStringLiteral("SELECT 諸費用名 FROM 諸費用マスタ WHERE 物件番号<?"), {0});
    list.SetKeyField({});
    list.SetOrder({});
    list.Open();
    ASSERT_EQ(list.KnownRows(), 1);
    EXPECT_EQ(list.Value(0, 0).toString(), QStringLiteral("new"));
}

TEST(DbListSource, ReadsTheWholeOrderInSlicesAndAfreshAfterAnOpen)
{
    cDatabase db = Open();
    const int rows = cPagedQuery::kBlock * 4 + 7;
    {
        cTransaction tx(db);
        for (int i = 0; i < rows; ++i)
            AddCost(db, i, 0, QStringLiteral("n%1").arg(i));
        tx.Commit();
    }
    cPagedQuery list;
    mShellTv::ConnectDataControl(list);
    list.SetSource(QStringLiteral("SELECT 物件番号, 諸費用名 FROM 諸費用マスタ"));
    list.SetKeyField(QStringLiteral("物件番号"));
    list.Open();
    // A slice with no time to spare reads part of the order: the list stays at its first rows meanwhile.
    EXPECT_FALSE(list.LoadSome(0));
    EXPECT_FALSE(list.Complete());
    EXPECT_EQ(list.KnownRows(), cPagedQuery::kFirstRows);
    // A need of the whole list finishes the read at once, from where the slice ended.
    list.LoadAll();
    EXPECT_TRUE(list.Complete());
    EXPECT_EQ(list.Value(rows - 1, 1).toString(), QStringLiteral("n%1").arg(rows - 1));
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("0"), QString::number(rows - 1)}), (QList<long>{0, rows - 1}));
    EXPECT_EQ(list.KnownRows(), rows);
    EXPECT_TRUE(list.LoadSome(0));

    // A read cut short by a new order starts again in that order, slice by slice, to the same keys a whole read
    // finds.
    list.Open();
    EXPECT_FALSE(list.LoadSome(0));
    list.SetOrder({cPagedQuery::Term{QStringLiteral("物件番号"), true}});
    list.Open();
    int slices = 1;
    while (!list.LoadSome(0))
        ++slices;
    EXPECT_GE(slices, 4);
    EXPECT_EQ(list.KnownRows(), rows);
    EXPECT_EQ(list.Value(0, 1).toString(), QStringLiteral("n%1").arg(rows - 1));
    EXPECT_EQ(list.Value(rows - 1, 1).toString(), QStringLiteral("n0"));
    EXPECT_EQ(list.RowsOfKeys({QStringLiteral("0"), QString::number(rows - 1)}), (QList<long>{rows - 1, 0}));
    // In an order that is not the keys' own, read slice by slice, every key is found at the row that holds it.
    list.SetOrder({cPagedQuery::Term{QStringLiteral("諸費用名"), false}});
    list.Open();
    while (!list.LoadSome(0)) {
    }
    QStringList keys;
    QList<long> at;
    for (long r = 0; r < rows; ++r) {
        keys << list.Value(r, 0).toString();
        at << r;
    }
    EXPECT_EQ(keys.value(1), QStringLiteral("1")); // "n0", "n1", "n10", ...: not in the keys' order
    EXPECT_EQ(keys.value(2), QStringLiteral("10"));
    EXPECT_EQ(list.RowsOfKeys(keys), at);
    list.SetOrder({cPagedQuery::Term{QStringLiteral("物件番号"), true}});
    // A transaction rolled back between two slices leaves the read whole.
    list.Open();
    EXPECT_FALSE(list.LoadSome(0));
    {
        cTransaction tx(db);
        AddCost(db, rows, 0, QStringLiteral("rolled back"));
    }
    while (!list.LoadSome(0)) {
    }
    EXPECT_EQ(list.KnownRows(), rows);
    EXPECT_EQ(list.Value(rows - 1, 1).toString(), QStringLiteral("n0"));
    // A list without a key counts its rows in one go.
    list.SetKeyField({});
    list.Open();
    EXPECT_TRUE(list.LoadSome(0));
    EXPECT_EQ(list.KnownRows(), rows);
}

TEST(DbHandles, ShareOneConnectionAndReleaseSafely)
{
    cDatabase a = Open();
    cDatabase b = Open();
    EXPECT_EQ(a.Connection().get(), b.Connection().get());
    cRecordset rs = a.OpenRecordset(QStringLiteral("諸費用マスタ"));
    // Record set first, then the handle; a second release does nothing.
    mShellTv::CloseDaoObjects(&a, &rs);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_FALSE(a.IsOpen());
    mShellTv::CloseDaoObjects(&a, &rs);
    mShellTv::CloseDaoObjects(&b);
    EXPECT_FALSE(b.IsOpen());
    cDatabase c = Open();
    cRecordset r2 = c.OpenRecordset(QStringLiteral("B_物件"));
    mShellTv::CloseObjects(c, r2);
    EXPECT_FALSE(c.IsOpen() || r2.IsOpen());
    EXPECT_EQ(ErrorOf([&] { c.Execute(QStringLiteral("DELETE FROM B_物件")); }), 91);
}

// What a static of the program that still holds a handle when the application object ends (a service kept for the
// program's life) must not do: crash the program at its exit.
TEST(DbConnection, AHandleHeldPastTheApplicationEndsTheProgramCleanly)
{
    const char *const child = "TAVRO_HANDLE_PAST_APP";
    if (qEnvironmentVariableIsSet(child)) {
        // Made before the database's first use, so it ends after Qt's own SQL statics.
        static cDatabase kept;
        kept = cDatabase(MainDb::Acquire());
        EXPECT_EQ(kept.Scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        return;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(child), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=DbConnection.AHandleHeldPastTheApplicationEndsTheProgramCleanly")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}
