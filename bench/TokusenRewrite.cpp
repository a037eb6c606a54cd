// Carrying a special-selection change into the stored codes: the first of 30 entries of list 0 is deleted, over
// 100,000 properties of kinds 0-2 whose codes are set (every other one has the deleted entry set and gets a
// note). The settings window's run (cCodeRewrite over every step) against hand-written set-based UPDATEs of the
// same rows (substr, notes) in SQLite. Each run is rolled back, best of three. Usage: bench_TokusenRewrite
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mItemStruct.h"
#include "masters/cInfoMasters.h"
#include "masters/mCodeRewrite.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kEntries = 30, kProperties = 100000;

// Committed before any run, because Bare reads these rows through a connection of its own.
void Fill(const cDatabase &db)
{
    cTransaction tx(db);
    for (int i = 0; i < kEntries; ++i)
        db.Execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                                  "VALUES (0, ?, ?, ?, -1, ?)"),
                   {i, QStringLiteral("特選%1").arg(i), QStringLiteral("tokusen%1").arg(i), i});
    for (int p = 1; p <= kProperties; ++p) {
        QString code(200, u'0');
        // Entries 16 to 29 repeat the bits of entries 0 to 13. For p = 3 the code has positions 0,
        // 1, 16 and 17 set, and position 5 from the line below.
        for (int b = 0; b < kEntries; ++b)
            if ((p >> (b % 16)) & 1)
                code[b] = u'1';
        code[0] = p % 2 ? u'1' : u'0';
        // Keeps every code from being all zeros, so the zero filter in Bare passes over no
        // property.
        code[5] = u'1';
        // The edit date 旧 marks a row as untouched; both runs count their noted rows by its
        // absence. Only multiples of 4 lack a note, and those are even, so each property that
        // loses entry 0 already has text to append to.
        db.Execute(
            QStringLiteral("INSERT INTO B_物件 (物件番号, 種別, 特選コード, メモ, 編集日) VALUES (?, ?, ?, ?, '旧')"),
            {p, p % 3, code, p % 4 ? QStringLiteral("メモ") : QString()});
    }
    tx.Commit();
}

double Ours(const cDatabase &db, long *changed)
{
    // Loaded afresh for each run, since the rollback restores the tables but not the lists edited
    // in memory.
    cInfoMasters m;
    m.LoadTokusenItems(db);
    QElapsedTimer t;
    t.start();
    cTransaction tx(db);
    const cSubItemsPtr list = cInfoMasters::List(m.Tokusen(), QStringLiteral("0"))->SubItems();
    cInfoMasters::DeleteEntry(list, list->Item(1));
    m.BeginSave();
    m.SaveTokusenItems(db);
    mCodeRewrite::cCodeRewrite run(db, {0, gAppPath});
    run.RewriteTokusen(m.TokusenLoaded(), m.Tokusen());
    // Taken before the count and the rollback, so neither is in the time; BareStatements stops its
    // clock at the same point.
    const double s = BenchSupport::Seconds(t);
    *changed = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 編集日<>'旧'")).toLongLong();
    tx.Rollback();
    return s;
}

// SQLite evaluates every right-hand side against the old row, so both CASE tests still see the
// deleted entry's digit although the same UPDATE shifts the code. With p = 3, positions 0, 1, 5,
// 16 and 17 become 0, 4, 15 and 16, and the appended 0 keeps the length at 200.
double Bare(const QString &path, long *changed)
{
    const QByteArray zeros(200, '0');
    return BenchSupport::BareStatements(
        path,
        {"DELETE FROM 特選マスタ WHERE 切替フラグ=0 AND 特選No=0",
         "UPDATE 特選マスタ SET 特選No=特選No-1, 表示順番=表示順番-1 WHERE 切替フラグ=0",
         "UPDATE B_物件 SET メモ=CASE WHEN substr(特選コード,1,1)='1' THEN (CASE WHEN ifnull(メモ,'')='' THEN '' ELSE "
         "メモ||'、' END)||'特選削除：特選0' ELSE メモ END, 編集日=CASE WHEN substr(特選コード,1,1)='1' THEN "
         "'2025/03/04 09:30:00' ELSE 編集日 END, 特選コード=substr(特選コード,2,199)||'0' WHERE 種別>=0 AND 種別<=2 "
         "AND NOT 特選コード='" +
             zeros + "'"},
        "SELECT COUNT(*) FROM B_物件 WHERE 編集日<>'旧'", changed);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    MainDb::CreateDatabaseFile(MainDb::MainDbPath());
    cDatabase db(MainDb::Acquire());
    Fill(db);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    double ours = 1e9, bare = 1e9;
    long ourRows = 0, bareRows = 0;
    for (int i = 0; i < 3; ++i) {
        bare = qMin(bare, Bare(MainDb::MainDbPath(), &bareRows));
        ours = qMin(ours, Ours(db, &ourRows));
        // Two runs that both noted nothing would agree, hence the separate test for zero.
        if (bareRows == 0 || ourRows != bareRows) {
            std::fprintf(stderr, "failed: %ld properties noted, the set-based peer %ld\n", ourRows, bareRows);
            return 1;
        }
    }
    std::printf("first of %d special selections deleted, %d properties with codes set\n", kEntries, kProperties);
    std::printf("set-based UPDATEs         : %.3f s  (%ld properties noted)\n", bare, bareRows);
    // The goal is only printed; a higher ratio does not change the exit code.
    std::printf("SaveTokusenItems + rewrite: %.3f s  (%ld properties noted; ratio %.2f, goal 3)\n", ours, ourRows,
                ours / bare);
    db.Close();
    MainDb::CloseConnection();
    return 0;
}
