// The building window's member refill: 300 members of one building among 100,000 properties, through the work
// table (refill and the list's read of every row), against a bare CREATE TEMP TABLE ... INSERT ... SELECT of the
// list's base query with COUNT(*).
#include "buildings/TouWorkTable.h"
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
const int kProperties = 100000;
const int kMembers = 300;
const int kRounds = 20;

void Fill(cDatabase &db)
{
    cTransaction tx(db);
    for (int n = 1; n <= kProperties; ++n) {
        db.Execute(QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格) VALUES (?,?,?,?,?)"),
                   {n, n % 5, n % 4, QStringLiteral("物件%1").arg(n), double(20000 + n % 5000)});
        for (int i = 0; i < 4; ++i) {
            db.Execute(QStringLiteral("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?,?)"), {n, i});
            db.Execute(QStringLiteral("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) "
                                      "VALUES (?,?,'',-1,'円')"),
                       {n, i});
        }
    }
    for (int i = 0; i < kMembers; ++i)
        db.Execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (12, ?)"), {1 + i * 331});
    tx.Commit();
}

double Window(cDatabase &db)
{
    const QString work = TouWork::WorkTableName(TouWork::MakeWorkTablePrefix(QStringLiteral("PC1")), QTime(9, 0));
    TouWork::MakeDmyTable(db, work);
    QElapsedTimer t;
    t.start();
    long rows = 0;
    for (int r = 0; r < kRounds; ++r) {
        TouWork::RefillMembers(db, work, 12);
        cSQLStringX sql;
        sql.SetSyubetu(-1);
        sql.SetSourceIndex(5);
        cRecordset rs = db.OpenRecordset(
            TouWork::WithMemberOrder(db, TouWork::MemberQuery(sql, work, false), QString(), QString()));
        rows = rs.Eof() ? 0 : rs.RecordCount();
        QStringList names;
        for (int i = 0; i < rs.FieldCount(); ++i)
            names << rs.FieldName(i);
        while (!rs.Eof()) {
            for (const QString &n : names)
                rs.Field(n);
            rs.MoveNext();
        }
    }
    std::printf("members listed: %ld\n", rows);
    return double(t.nsecsElapsed()) / 1e9;
}

// The refill alone, without the list's read.
double RefillOnly(cDatabase &db)
{
    const QString work = TouWork::WorkTableName(TouWork::MakeWorkTablePrefix(QStringLiteral("PC1")), QTime(9, 0));
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRounds; ++r) {
        TouWork::RefillMembers(db, work, 12);
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MainDb::QuoteName(work));
    }
    return double(t.nsecsElapsed()) / 1e9;
}

double Bare(cDatabase &db)
{
    const QString tms = cSQLStringX().SourceQuery(QStringLiteral("tms"));
    const QString lst0 = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRounds; ++r) {
        db.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.bare"));
        db.Execute(QStringLiteral("CREATE TEMP TABLE bare AS SELECT * FROM (") + lst0 +
                   QStringLiteral(" WHERE B_物件.物件番号=0)"));
        db.Execute(QStringLiteral("INSERT INTO temp.bare ") + tms + QStringLiteral(" WHERE 棟物件.棟番号=12"));
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM temp.bare"));
    }
    return double(t.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    Fill(db);
    const double bare = Bare(db);
    const double window = Window(db);
    std::printf("%d members among %d properties, %d rounds\n", kMembers, kProperties, kRounds);
    std::printf("bare CREATE/INSERT/COUNT : %.3f s\n", bare);
    const double refill = RefillOnly(db);
    std::printf("work table refill + list: %.3f s (%.2f x)\n", window, window / bare);
    std::printf("work table refill alone : %.3f s (%.2f x)\n", refill, refill / bare);
    return 0;
}
