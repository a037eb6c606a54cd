// Statements that write many rows at once, inside a transaction, on the program's own connection.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/OfficeScale.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

cDatabase OpenBulkDatabase()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

long Count(const cDatabase &db, const QString &table)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
    return rs.Field(QStringLiteral("n")).toLongLong();
}

} // namespace

// A savepoint's journal outgrows memory on a bulk statement: it must spill to a file, not fail as a full disk.
TEST(BulkStatements, AHundredThousandRowsIntoAUniqueIndexInsideNestedTransactions)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db = OpenBulkDatabase();
    db.Execute(QStringLiteral("CREATE TABLE bulk_src (k INTEGER, t TEXT)"));
    db.Execute(QStringLiteral("CREATE TABLE bulk_dst (k INTEGER, t TEXT)"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX bulk_dst_k ON bulk_dst (k, t)"));
    {
        cTransaction fill(db);
        db.Execute(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000) "
                                  "INSERT INTO bulk_src SELECT i, printf('%0120d', i) FROM c"));
        fill.Commit();
    }
    cTransaction outer(db);
    cTransaction inner(db);
    ASSERT_NO_THROW(db.Execute(QStringLiteral("INSERT INTO bulk_dst SELECT k, t FROM bulk_src")));
    ASSERT_NO_THROW(db.Execute(QStringLiteral("UPDATE bulk_dst SET t = t || 'x'")));
    inner.Commit();
    outer.Commit();
    EXPECT_EQ(Count(db, QStringLiteral("bulk_dst")), 100000);
}

// The side rows of 100,000 properties, each kind its own INSERT ... SELECT in one transaction.
TEST(BulkStatements, OfficeScaleSideRowsInOneTransaction)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db = OpenBulkDatabase();
    ASSERT_NO_THROW(OfficeScale::Fill(db));
    EXPECT_EQ(OfficeScale::Count(db, QStringLiteral("SELECT COUNT(*) FROM B_物件接道")), 4 * OfficeScale::kProperties);
    EXPECT_EQ(OfficeScale::Count(db, QStringLiteral("SELECT COUNT(*) FROM 諸費用マスタ")),
              4 * OfficeScale::kProperties);
    EXPECT_EQ(OfficeScale::Count(db, QStringLiteral("SELECT COUNT(*) FROM 画像マスタ")), 2 * OfficeScale::kProperties);
    EXPECT_EQ(OfficeScale::Count(db, QStringLiteral("SELECT COUNT(*) FROM 棟物件")), OfficeScale::kProperties);
}
