// Carrying a railway master change into the stored data: the first of 40 lines is deleted, which moves every
// other line up one place, over 100,000 properties and 10,000 buildings on the lines after it. The master's own
// run (WriteTable and the seven carrying steps) against hand-written set-based UPDATEs of the same rows in
// SQLite. Each run is rolled back, best of three. Usage: bench_RailAdjust [properties]
//
// Measured on the shared build machine (Debian 12, other builds running): ratio 2.2-2.5 (goal 3); the master's
// run writes its changed rows through a TEMP table in one UPDATE a group, so reading every slot column as values
// is most of what is left.
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mItemStruct.h"
#include "masters/mEstRail.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kLines = 40, kStations = 10;
int kProperties = 100000, kBuildings = 10000;

void Fill(const cDatabase &db)
{
    cTransaction tx(db);
    db.Execute(QStringLiteral("DELETE FROM 共通定義マスタ"));
    db.Execute(QStringLiteral("INSERT INTO 共通定義マスタ (沿線オートNo) VALUES (?)"), {kLines + 1});
    for (int l = 1; l <= kLines; ++l) {
        db.Execute(
            QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo) "
                           "VALUES (?, ?, ?, ?, '1', ?)"),
            {l, QStringLiteral("線%1").arg(l), QStringLiteral("線%1").arg(l), l - 1, kStations + 1});
        for (int s = 1; s <= kStations; ++s)
            db.Execute(
                QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号, "
                               "HP表示, HP表示J) VALUES (?, ?, ?, ?, ?, '1', -1, -1)"),
                {l, s, QStringLiteral("駅%1-%2").arg(l).arg(s), QStringLiteral("駅%1-%2").arg(l).arg(s), s - 1});
    }
    const auto rows = [&](const QString &table, const QString &key, const QString &stamp, int count) {
        const QString sql =
            QStringLiteral("INSERT INTO %1 (%2, 沿線番号, 沿線表示番号, 沿線, 駅番号, 駅表示番号, 駅名, "
                           "駅番号2, 駅番号3, メモ, %3) VALUES (?, ?, ?, ?, ?, ?, ?, -1, -1, '', '旧')")
                .arg(table, key, stamp);
        for (int i = 1; i <= count; ++i) {
            const int line = 2 + i % (kLines - 1), station = 1 + i % kStations;
            db.Execute(sql, {i, line, line - 1, QStringLiteral("線%1").arg(line), station, station - 1,
                             QStringLiteral("駅%1-%2").arg(line).arg(station)});
        }
    };
    rows(QStringLiteral("B_物件"), QStringLiteral("物件番号"), QStringLiteral("編集日"), kProperties);
    rows(QStringLiteral("棟マスタ"), QStringLiteral("棟番号"), QStringLiteral("更新日時"), kBuildings);
    tx.Commit();
}

double Ours(const cDatabase &db, long *changed)
{
    cItemStructPtr o = std::make_shared<cItemStruct>(), w;
    mEstRail::ReadTable(db, o);
    mItemStruct::CopyItemStruct(o, w);
    QElapsedTimer t;
    t.start();
    cTransaction tx(db);
    w->GroupItems()->Item(1)->SetAction(4);
    mEstRail::WriteTable(db, w);
    mEstRail::cRailAdjust run(db, o, w, {});
    run.DataAdjust();
    const double s = double(t.nsecsElapsed()) / 1e9;
    *changed = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE 編集日<>'旧'")).toLongLong();
    tx.Rollback();
    return s;
}

double Bare(const QString &path, long *changed)
{
    return BenchSupport::BareStatements(
        path,
        {
            "DELETE FROM 駅名マスタ WHERE 沿線番号=1",
            "DELETE FROM 沿線マスタ WHERE 沿線番号=1",
            "DELETE FROM エリア駅 WHERE 沿線番号=1",
            "UPDATE 沿線マスタ SET 表示順位=表示順位-1",
            "UPDATE B_物件 SET 沿線表示番号=(SELECT 表示順位 FROM 沿線マスタ m WHERE m.沿線番号=B_物件.沿線番号), "
            "編集日='2025/03/04 09:30:00' WHERE 沿線番号>1",
            "UPDATE 棟マスタ SET 沿線表示番号=(SELECT 表示順位 FROM 沿線マスタ m WHERE m.沿線番号=棟マスタ.沿線番号), "
            "更新日時='2025/03/04 09:30:00' WHERE 沿線番号>1",
        },
        "SELECT COUNT(*) FROM B_物件 WHERE 編集日<>'旧'", changed);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        kProperties = std::max(1, std::atoi(argv[1]));
        kBuildings = std::max(1, kProperties / 10);
    }
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    MainDb::CreateDatabaseFile(MainDb::MainDbPath());
    cDatabase db(MainDb::Acquire());
    Fill(db);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 棟マスタ", kBuildings);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 駅名マスタ", kLines * kStations);
    double ours = 1e9, bare = 1e9;
    long ourRows = 0, bareRows = 0;
    for (int i = 0; i < 3; ++i) {
        bare = qMin(bare, Bare(MainDb::MainDbPath(), &bareRows));
        ours = qMin(ours, Ours(db, &ourRows));
        if (bareRows != kProperties || ourRows != kProperties) {
            std::fprintf(stderr, "failed: %ld and %ld properties changed of %d\n", bareRows, ourRows, kProperties);
            return 1;
        }
    }
    std::printf("first of %d lines deleted, %d properties and %d buildings on the lines after it\n", kLines,
                kProperties, kBuildings);
    std::printf("set-based UPDATEs        : %.3f s  (%ld properties changed)\n", bare, bareRows);
    std::printf("WriteTable + DataAdjust  : %.3f s  (%ld properties changed; ratio %.2f, goal 3)\n", ours, ourRows,
                ours / bare);
    db.Close();
    MainDb::CloseConnection();
    return 0;
}
