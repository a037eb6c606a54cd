// The one statement path of the data layer: statements kept for reuse but never taken from their caller, one set of
// binding rules, no lock left behind, engine failures with their SQL kept out of what the user sees.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

cDatabase OpenMain()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

struct Busy
{
    int prepared = 0;
    int running = 0;
};

Busy StatementsOf(sqlite3 *db)
{
    Busy b;
    for (sqlite3_stmt *st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
        ++b.prepared;
        if (sqlite3_stmt_busy(st))
            ++b.running;
    }
    return b;
}

// Another computer on the same file that never waits: any lock still held makes its BEGIN EXCLUSIVE fail.
int OtherTakesExclusive()
{
    sqlite3 *other = nullptr;
    sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 0);
    int rc = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return rc;
}

TvError ErrorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const TvError &e) {
        return e;
    }
    return TvError(0, QStringLiteral("none"));
}

} // namespace

TEST(StatementPath, TenThousandRecordSetReadsAndWritesLeaveNoStatementRunningAndNoLock)
{
    cDatabase db = OpenMain();
    for (int i = 0; i < 20; ++i)
        db.Execute(
            QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (?, ?, ?, 0)"),
            {i % 4, i, QStringLiteral("n%1").arg(i)});
    const int kSteps = 10000;
    for (int batch = 0; batch < kSteps / 1000; ++batch) {
        cTransaction tx(db);
        for (int step = batch * 1000; step < (batch + 1) * 1000; ++step) {
            const int property = step % 4;
            switch (step % 4) {
            case 0: { // read to the end
                cRecordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT 諸費用名, 諸費用額 FROM 諸費用マスタ WHERE 物件番号=?"), {property});
                while (!rs.Eof())
                    rs.MoveNext();
                break;
            }
            case 1: { // edit the first row and leave the rest unread
                cRecordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT 諸費用額 AS 額 FROM 諸費用マスタ WHERE 物件番号=? ORDER BY 表示順"),
                    {property});
                rs.Edit();
                rs.SetField(QStringLiteral("額"), step);
                rs.Update();
                break;
            }
            case 2: { // add a row through a table's record set, then count
                cRecordset rs = db.OpenRecordset(QStringLiteral("諸費用マスタ"));
                rs.AddNew();
                rs.SetField(QStringLiteral("物件番号"), 100 + step);
                rs.SetField(QStringLiteral("表示順"), 0);
                rs.Update();
                EXPECT_GT(rs.RecordCount(), 20);
                break;
            }
            default: { // a failing write leaves nothing running either
                cRecordset rs = db.OpenRecordset(
                    QStringLiteral("SELECT 諸費用額*2 AS x FROM 諸費用マスタ WHERE 物件番号=?"), {property});
                rs.Edit();
                EXPECT_EQ(ErrorOf([&] { rs.SetField(QStringLiteral("x"), 1); }).Number(), DbErr::kFieldReadOnly);
                break;
            }
            }
        }
        tx.Commit();
    }
    // A record set still open on rows it has not read holds its statement; closing it lets it go.
    cRecordset open = db.OpenRecordset(QStringLiteral("SELECT * FROM 諸費用マスタ"));
    EXPECT_EQ(StatementsOf(db.Connection()->Handle()).running, 1);
    EXPECT_NE(OtherTakesExclusive(), SQLITE_OK);
    open.Close();

    const Busy after = StatementsOf(db.Connection()->Handle());
    EXPECT_EQ(after.running, 0);
    EXPECT_LE(after.prepared, cConnection::kStatementCache);
    EXPECT_EQ(after.prepared, db.Connection()->CachedStatements()); // every statement is back in the cache
    EXPECT_EQ(OtherTakesExclusive(), SQLITE_OK);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 諸費用マスタ")).toInt(), 20 + kSteps / 4);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT MAX(諸費用額) FROM 諸費用マスタ")).toInt(), kSteps - 3);
}

// A statement a caller holds stays valid however many others run meanwhile and however often the cache is emptied.
TEST(StatementPath, AHeldStatementSurvivesAFullCache)
{
    cDatabase db = OpenMain();
    for (int i = 0; i < 3; ++i)
        db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, 0)"), {i});
    cConnection &conn = *db.Connection();
    const QString sql = QStringLiteral("SELECT 物件番号 FROM 諸費用マスタ ORDER BY 物件番号");
    cStatement held(conn, sql);
    ASSERT_TRUE(held.Next());
    EXPECT_EQ(held.Value(0).toInt(), 0);
    for (int i = 0; i < cConnection::kStatementCache * 2 + 10; ++i)
        db.Scalar(QStringLiteral("SELECT %1").arg(i));
    // The same text borrowed again while held is a statement of its own, on its own row.
    {
        cStatement second(conn, sql);
        ASSERT_TRUE(second.Next());
        EXPECT_EQ(second.Value(0).toInt(), 0);
    }
    ASSERT_TRUE(held.Next());
    EXPECT_EQ(held.Value(0).toInt(), 1);
    ASSERT_TRUE(held.Next());
    EXPECT_EQ(held.Value(0).toInt(), 2);
    EXPECT_FALSE(held.Next());
    EXPECT_FALSE(held.Active()); // reset at its last row
    EXPECT_LE(conn.CachedStatements(), cConnection::kStatementCache);
}

TEST(StatementPath, OneSetOfBindingRules)
{
    cDatabase db = OpenMain();
    struct Case
    {
        const char *name;
        QVariant value;
        const char *stored; // typeof and quote of the bound value
    } cases[] = {
        {"true", QVariant(true), "integer:-1"},
        {"false", QVariant(false), "integer:0"},
        {"null", QVariant(), "null:NULL"},
        {"empty text", QVariant(QString()), "text:''"},
        {"text", QVariant(QStringLiteral("東京'")), "text:'東京'''"},
        {"bytes", QVariant(QByteArray("\x00\x01", 2)), "blob:X'0001'"},
        {"int", QVariant(7), "integer:7"},
        {"long long", QVariant(qlonglong(1) << 40), "integer:1099511627776"},
        {"double", QVariant(2.5), "real:2.5"},
        {"date", QVariant(QDate(2024, 5, 1)), "text:'2024-05-01'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT typeof(?1) || ':' || quote(?1)"), {c.value}).toString(),
                  QString::fromUtf8(c.stored))
            << c.name;
    }
    // The same rules on every path: a record set's parameters and a list's are bound alike.
    db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (1, -1, ?)"),
               {QByteArray("b")});
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT typeof(諸費用名) AS t FROM 諸費用マスタ WHERE 表示順=?"), {true});
    EXPECT_EQ(rs.Text(QStringLiteral("t")), QStringLiteral("blob"));
    // A wrong number of values is refused before anything runs.
    EXPECT_EQ(ErrorOf([&] { db.Scalar(QStringLiteral("SELECT ?"), {1, 2}); }).Number(), DbErr::kGeneral);
    EXPECT_EQ(ErrorOf([&] { db.Scalar(QStringLiteral("SELECT ?, ?"), {1}); }).Number(), DbErr::kGeneral);
}

// What the user sees is the number and the description; the SQL and the engine's message go to the text log.
TEST(StatementPath, EngineFailuresKeepTheirSqlInTheDetailForTheLog)
{
    cDatabase db = OpenMain();
    const TvError e = ErrorOf([&] { db.Scalar(QStringLiteral("SELECT * FROM 無いテーブル WHERE x=?"), {1}); });
    EXPECT_EQ(e.Number(), DbErr::kGeneral);
    EXPECT_FALSE(e.Description().contains(QStringLiteral("無いテーブル"))) << e.Description().toStdString();
    EXPECT_FALSE(Err::InfoText(e).contains(QStringLiteral("SELECT")));
    EXPECT_TRUE(e.Detail().contains(QStringLiteral("SELECT * FROM 無いテーブル WHERE x=?")))
        << e.Detail().toStdString();
    EXPECT_TRUE(e.Detail().contains(QStringLiteral("no such table"))) << e.Detail().toStdString();

    const TvError dup =
        ErrorOf([&] { db.Execute(QStringLiteral("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (0, 'x')")); });
    EXPECT_EQ(dup.Number(), DbErr::kDuplicateKey);
    EXPECT_TRUE(dup.Detail().contains(QStringLiteral("INSERT INTO B_種別マスタ")));

    cLogger log;
    log.SetOutputPath(gAppPath + QStringLiteral("detail.log"));
    log.SetAllowOutput(true);
    log.SetOutputLevel(cLogger::Debug);
    log.WarnOut(QStringLiteral("warn"), e);
    log.ErrorOut(QStringLiteral("cmdSave_Click"), e);
    const QString text = Cp932::Decode(TestSupport::ReadBytes(gAppPath + QStringLiteral("detail.log")));
    const qsizetype error = text.indexOf(QStringLiteral("【ERROR】cmdSave_Click"));
    ASSERT_GE(error, 0) << text.toStdString();
    EXPECT_FALSE(text.left(error).contains(QStringLiteral("【Err.Detail】"))) << "only ERROR records carry it";
    EXPECT_TRUE(text.mid(error).contains(QStringLiteral("【Err.Detail】SQL: SELECT * FROM 無いテーブル WHERE x=?")))
        << text.toStdString();
}

// The schema's own statements fail by the same rules: a file another computer holds is 3050, not a bare 3000.
TEST(StatementPath, SchemaFailuresMapLikeEveryOtherStatement)
{
    cDatabase db = OpenMain();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    MainDb::SetBusyTimeoutMs(100);
    const TvError e = ErrorOf([&] { Schema::CreateDataSetTables(*db.Connection(), QStringLiteral("7")); });
    MainDb::SetBusyTimeoutMs(10000);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(e.Number(), DbErr::kLockedWrite) << e.Detail().toStdString();
    EXPECT_FALSE(e.Detail().isEmpty());
    // Once the other computer is done, the same call goes through.
    Schema::CreateDataSetTables(*db.Connection(), QStringLiteral("7"));
    EXPECT_GT(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%7'")).toInt(), 0);
}

// A statement kept from before our own ALTER TABLE would report the table's old columns until its next step.
TEST(StatementPath, KeptStatementsFollowOurOwnSchemaChanges)
{
    cDatabase db = OpenMain();
    db.Execute(QStringLiteral("CREATE TABLE 作業表 (a INTEGER)"));
    db.Execute(QStringLiteral("INSERT INTO 作業表 (a) VALUES (1)"));
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("作業表")).FieldCount(), 1);
    db.Execute(QStringLiteral("ALTER TABLE 作業表 ADD COLUMN b TEXT DEFAULT 'x'"));
    cRecordset rs = db.OpenRecordset(QStringLiteral("作業表"));
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.Text(QStringLiteral("b")), QStringLiteral("x"));
    rs.Edit();
    rs.SetField(QStringLiteral("b"), QStringLiteral("y"));
    rs.Update();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT b FROM 作業表")).toString(), QStringLiteral("y"));
}
