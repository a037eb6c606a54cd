// Which column a record-set field writes: the engine's own account of the column a result column reads, whatever
// the field is called in the SELECT text.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

cDatabase OpenMain()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// Edits the first row of the record set, sets one field and updates; the error number raised on the way, 0 for none.
long EditOnce(const cDatabase &db, const QString &sql, const QString &field, const QVariant &value)
{
    try {
        cRecordset rs = db.OpenRecordset(sql);
        rs.Edit();
        rs.SetField(field, value);
        rs.Update();
    } catch (const TvError &e) {
        return e.Number();
    }
    return 0;
}

QString CostRow(const cDatabase &db)
{
    return db.Scalar(QStringLiteral("SELECT 諸費用名 || '|' || 諸費用額 FROM 諸費用マスタ WHERE 物件番号=5"))
        .toString();
}

} // namespace

TEST(RecordsetWrites, EachFieldWritesTheColumnItReadsOrNothing)
{
    cDatabase db = OpenMain();
    db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号) VALUES (5)"));
    struct Case
    {
        const char *sql;
        const char *field;
        int value;
        long error;        // raised by Edit, SetField or Update; 0 when the write goes through
        const char *after; // 諸費用名|諸費用額 of the row afterwards
    } cases[] = {
        // An alias writes its origin column and nothing else, whether or not the alias names another column.
        {"SELECT 諸費用額 AS 諸費用名 FROM 諸費用マスタ", "諸費用名", 250, 0, "a|250.0"},
        {"SELECT 諸費用額 AS 金額 FROM 諸費用マスタ WHERE 物件番号=5", "金額", 300, 0, "a|300.0"},
        {"SELECT c.諸費用名 AS n, c.諸費用額 FROM 諸費用マスタ AS c", "n", 7, 0, "7|100.0"},
        // An expression has no column to write, even under a column's name.
        {"SELECT 諸費用額*2 AS 諸費用額 FROM 諸費用マスタ", "諸費用額", 1, DbErr::kFieldReadOnly, "a|100.0"},
        {"SELECT 諸費用名, 諸費用額+0 AS 額 FROM 諸費用マスタ", "額", 1, DbErr::kFieldReadOnly, "a|100.0"},
        // Rows that are not one table's rows cannot be written at all.
        {"SELECT 諸費用マスタ.諸費用額 FROM 諸費用マスタ INNER JOIN B_物件 ON B_物件.物件番号=諸費用マスタ.物件番号",
         "諸費用額", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT 諸費用額1 FROM Q_諸費用1", "諸費用額1", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT * FROM Q_諸費用1", "諸費用額1", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT DISTINCT 諸費用額 FROM 諸費用マスタ", "諸費用額", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT MAX(諸費用額) AS 諸費用額 FROM 諸費用マスタ", "諸費用額", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT 諸費用額, COUNT(*) AS n FROM 諸費用マスタ GROUP BY 諸費用額", "諸費用額", 1, DbErr::kReadOnly,
         "a|100.0"},
        {"SELECT 諸費用額 FROM (SELECT * FROM 諸費用マスタ)", "諸費用額", 1, DbErr::kReadOnly, "a|100.0"},
        {"SELECT 諸費用額 FROM 諸費用マスタ UNION ALL SELECT 諸費用額 FROM 諸費用マスタ", "諸費用額", 1,
         DbErr::kReadOnly, "a|100.0"},
    };
    // The second pass opens every text again, on what the connection kept of the first.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases) {
            db.Execute(QStringLiteral("DELETE FROM 諸費用マスタ"));
            db.Execute(QStringLiteral(
                "INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (5, 0, 'a', 100)"));
            EXPECT_EQ(EditOnce(db, QString::fromUtf8(c.sql), QString::fromUtf8(c.field), c.value), c.error) << c.sql;
            EXPECT_EQ(CostRow(db), QString::fromUtf8(c.after)) << c.sql;
        }
}

TEST(RecordsetWrites, ASchemaChangeIsSeenByTheNextRecordSetOnTheSameText)
{
    cDatabase db = OpenMain();
    db.Execute(QStringLiteral("CREATE TABLE 仮表 (a INTEGER)"));
    db.Execute(QStringLiteral("INSERT INTO 仮表 (a) VALUES (1)"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("仮表")).FieldCount(), 1);
    db.Execute(QStringLiteral("ALTER TABLE 仮表 ADD COLUMN b TEXT"));
    {
        cRecordset rs = db.OpenRecordset(QStringLiteral("仮表"));
        ASSERT_EQ(rs.FieldCount(), 2);
        rs.Edit();
        rs.SetField(QStringLiteral("b"), QStringLiteral("x"));
        rs.Update();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT a || b FROM 仮表")).toString(), QStringLiteral("1x"));
    // A view of the same name in place of the table: read-only from then on.
    db.Execute(QStringLiteral("DROP TABLE 仮表"));
    db.Execute(QStringLiteral("CREATE VIEW 仮表 AS SELECT 1 AS a, 'y' AS b"));
    EXPECT_FALSE(db.OpenRecordset(QStringLiteral("仮表")).Updatable());
}

TEST(RecordsetWrites, AddNewThroughAnAliasAndYesNoFollowsTheOriginColumn)
{
    cDatabase db = OpenMain();
    {
        cRecordset rs = db.OpenRecordset(
            QStringLiteral("SELECT 物件ID AS id, GoogleMap公開 AS 公開, 名称 AS 表示名 FROM 緯度経度マスタ"));
        ASSERT_TRUE(rs.Updatable());
        EXPECT_EQ(rs.TableName(), QStringLiteral("緯度経度マスタ"));
        rs.AddNew();
        rs.SetField(QStringLiteral("id"), 3);
        rs.SetField(QStringLiteral("公開"), QStringLiteral("True")); // a Yes/No column stores -1
        rs.SetField(QStringLiteral("表示名"), QStringLiteral("駅前"));
        rs.Update();
    }
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT 物件ID || '|' || GoogleMap公開 || '|' || 名称 FROM 緯度経度マスタ"))
                  .toString(),
              QStringLiteral("3|-1|駅前"));
    // Edit reads the row afresh under its aliases; a computed field keeps what the statement gave it.
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 名称 AS 表示名, 物件ID*10 AS x FROM 緯度経度マスタ"));
    db.Execute(QStringLiteral("UPDATE 緯度経度マスタ SET 名称='北口'"));
    rs.Edit();
    EXPECT_EQ(rs.Text(QStringLiteral("表示名")), QStringLiteral("北口"));
    EXPECT_EQ(rs.Field(QStringLiteral("x")).toInt(), 30);
    rs.CancelUpdate();
}
