// The building window's member refill: 300 members of one building among 100,000 properties, through the work
// table (refill and the list's read of every row), against the same written bare: one INSERT ... SELECT of the
// list's base query into a TEMP table, its COUNT(*) and every row of it read in the list's order.
#include "buildings/TouWorkTable.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {
int kProperties = 100000; // or the first argument
const int kMembers = 300;
const int kRounds = 20;
qint64 gSink = 0; // what the bare loop read, printed, so that it reads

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
        db.Execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (12, ?)"),
                   {1 + (i * 331) % kProperties});
    tx.Commit();
}

const QString &WorkTable()
{
    static const QString work =
        TouWork::WorkTableName(TouWork::MakeWorkTablePrefix(QStringLiteral("PC1")), QTime(9, 0));
    return work;
}

// One round of the window: the refill and the list, every row read by its column names. The rows listed, or -1
// when the rows read differ from the count.
long WindowRound(cDatabase &db)
{
    TouWork::RefillMembers(db, WorkTable(), 12);
    cSQLStringX sql;
    sql.SetSyubetu(-1);
    sql.SetSourceIndex(5);
    cRecordset rs = db.OpenRecordset(
        TouWork::WithMemberOrder(db, TouWork::MemberQuery(sql, WorkTable(), false), QString(), QString()));
    const long rows = rs.Eof() ? 0 : rs.RecordCount();
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i)
        names << rs.FieldName(i);
    long read = 0;
    while (!rs.Eof()) {
        for (const QString &n : names)
            rs.Field(n);
        rs.MoveNext();
        ++read;
    }
    return read == rows ? rows : -1;
}

// The same round written bare on the same connection: the rows replaced by one INSERT ... SELECT of the members
// into a TEMP table made once, counted, and every row of the list read column by column in the list's order. The
// rows read, or -1.
struct BareList
{
    sqlite3 *h = nullptr;
    QByteArray fill;
};

long BareRound(const BareList &b)
{
    if (sqlite3_exec(b.h, "DELETE FROM temp.bare", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(b.h, b.fill.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "failed: the bare refill: %s\n", sqlite3_errmsg(b.h));
        return -1;
    }
    sqlite3_stmt *count = nullptr, *st = nullptr;
    sqlite3_prepare_v2(b.h, "SELECT COUNT(*) FROM temp.bare", -1, &count, nullptr);
    sqlite3_step(count);
    const long counted = long(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    if (sqlite3_prepare_v2(b.h, "SELECT * FROM temp.bare ORDER BY 物件番号", -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "failed: the bare list: %s\n", sqlite3_errmsg(b.h));
        return -1;
    }
    const int columns = sqlite3_column_count(st);
    long read = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                gSink += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                gSink += qint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const void *text = sqlite3_column_text16(st, c);
                gSink += QString(static_cast<const QChar *>(text), sqlite3_column_bytes16(st, c) / 2).size();
            }
            }
        }
        ++read;
    }
    sqlite3_finalize(st);
    return read == counted ? read : -1;
}

// The refill alone, without the list's read.
double RefillOnly(cDatabase &db)
{
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < kRounds; ++r) {
        TouWork::RefillMembers(db, WorkTable(), 12);
        db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MainDb::QuoteName(WorkTable()));
    }
    return double(t.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        kProperties = std::max(kMembers, std::atoi(argv[1]));
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    cDatabase db;
    double bare = 0, window = 0, refill = 0;
    long bareRows = 0, windowRows = 0;
    try {
        mShellTv::OpenMainDatabase(db);
        Fill(db);
        const qint64 stored = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong();
        const qint64 members = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 棟物件 WHERE 棟番号=12")).toLongLong();
        if (stored != kProperties || members != kMembers) {
            std::fprintf(stderr, "set-up failed: %lld properties and %lld members stored\n", stored, members);
            return 1;
        }
        TouWork::MakeDmyTable(db, WorkTable());
        db.Execute(QStringLiteral("CREATE TEMP TABLE bare AS SELECT * FROM (") +
                   cSQLStringX().SourceQuery(QStringLiteral("lst0")) + QStringLiteral(" WHERE B_物件.物件番号=0)"));
        const BareList b{db.Connection()->Handle(),
                         (QStringLiteral("INSERT INTO temp.bare ") + cSQLStringX().SourceQuery(QStringLiteral("tms")) +
                          QStringLiteral(" WHERE 棟物件.棟番号=12"))
                             .toUtf8()};
        // The two take turns, so that a busy machine weighs on both alike.
        for (int r = 0; r < kRounds; ++r) {
            QElapsedTimer t;
            t.start();
            bareRows = BareRound(b);
            bare += double(t.nsecsElapsed()) / 1e9;
            t.restart();
            windowRows = WindowRound(db);
            window += double(t.nsecsElapsed()) / 1e9;
            if (bareRows != kMembers || windowRows != kMembers)
                break;
        }
        refill = RefillOnly(db);
    } catch (const TvError &e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.Description()));
        return 1;
    }
    if (bareRows != kMembers || windowRows != kMembers) {
        std::fprintf(stderr, "failed: the bare list read %ld rows and the window's %ld of %d members\n", bareRows,
                     windowRows, kMembers);
        return 1;
    }
    std::printf("%d members among %d properties, %d rounds\n", kMembers, kProperties, kRounds);
    std::printf("bare refill + COUNT + every row read : %.3f s\n", bare);
    std::printf("work table refill + list            : %.3f s (%.2f x, goal 1.3)\n", window, window / bare);
    std::printf("work table refill alone             : %.3f s\n", refill);
    std::fprintf(stderr, "(bare checksum %lld)\n", static_cast<long long>(gSink));
    return 0;
}
