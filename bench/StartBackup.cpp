// The first open of a main database of 100,000 properties with their remarks (about 400 MB), as a start-up does it (the
// program's connection with its quick check, functions and pragmas), against a bare sqlite3_open and PRAGMA
// quick_check; and the daily backup (the online copy, and the monthly compacted one through VACUUM INTO) against the
// same SQLite calls made bare. Medians of 3 runs, the file in the page cache for both sides.
//   bench_StartBackup            build the database in a temporary program folder and run
#include "support/BenchSupport.h"

#include "app/mAutoBackup.h"
#include "core/AppContext.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kRuns = 3;

// 100,000 properties with about 3 KB of remarks each, two image rows, four road and cost rows each.
bool buildDatabase()
{
    try {
        cDatabase db(MainDb::Acquire());
        cTransaction tx(db);
        db.Execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                "INSERT INTO B_物件 (物件番号, 物件コード, 物件分類, 種別, 物件名, 住所1, 価格, 沿線, 駅名, 特記事項, "
                "備考, Webコメント, 登録日, 編集日) SELECT i, 'K'||i, i%4, i%5, 'サンプルマンション'||i, "
                "'東京都千代田区'||(i%9), "
                "30000000+i, 'ＪＲ山手線', '東京', replace(printf('%.60c','x'),'x','南向き角部屋')||i, "
                "replace(printf('%.42c','x'),'x','駅徒歩五分')||i, "
                "replace(printf('%.20c','x'),'x','日当たり良好')||i, '24/05/01', '24/05/01' FROM n")
                .arg(kProperties));
        BenchSupport::AddSideRows(db);
        for (int k = 1; k <= 2; ++k)
            db.Execute(
                QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) SELECT 物件番号, 2, %1 FROM B_物件")
                    .arg(k));
        tx.Commit();
        return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件")).toLongLong() == kProperties;
    } catch (const TvError &e) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(e.Description()));
        return false;
    }
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The bare open: the file, its quick check read to the end. -1 when it fails.
double bareOpen(const QByteArray &path)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return -1;
    SqlFunctions::Register(db);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    bool ok = false;
    while (sqlite3_step(st) == SQLITE_ROW)
        ok = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok ? ms(t) : -1;
}

// The bare copies: the online backup in one step, or VACUUM INTO. -1 when it fails.
double bareCopy(const QByteArray &path, const QByteArray &target, bool compact)
{
    QFile::remove(QString::fromUtf8(target));
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return -1;
    SqlFunctions::Register(db);
    int rc = SQLITE_OK;
    if (compact) {
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, target.constData(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    } else {
        sqlite3 *out = nullptr;
        sqlite3_open(target.constData(), &out);
        sqlite3_backup *b = sqlite3_backup_init(out, "main", db, "main");
        rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(b);
        sqlite3_close(out);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_close(db);
    return rc == SQLITE_OK ? ms(t) : -1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::TempHome home;
    if (!buildDatabase())
        return 1;
    const QString path = MainDb::MainDbPath();
    const QByteArray file = QFile::encodeName(path);
    MainDb::CloseConnection();
    BenchSupport::WarmFile(path);
    const double mb = double(QFileInfo(path).size()) / (1024 * 1024);

    bool failed = false;
    const double open = BenchSupport::Median(kRuns, [&] {
        MainDb::CloseConnection();
        QElapsedTimer t;
        t.start();
        try {
            cDatabase db(MainDb::Acquire());
        } catch (const TvError &e) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(e.Description()));
            failed = true;
        }
        return ms(t);
    });
    const double bare = BenchSupport::Median(kRuns, [&] {
        const double v = bareOpen(file);
        failed |= v < 0;
        return v;
    });

    const QString folder = gAppPath + QStringLiteral("backup");
    QDir().mkpath(folder);
    double copy[2] = {0, 0}, bareCopies[2] = {0, 0};
    for (int compact = 0; compact < 2; ++compact) {
        const QString target = folder + QStringLiteral("/20241201") + mAutoBackup::kDbFileName;
        copy[compact] = BenchSupport::Median(kRuns, [&] {
            QFile::remove(target);
            QElapsedTimer t;
            t.start();
            failed |= !mAutoBackup::MakeBackupCopy(QStringLiteral("20241201"), folder, compact != 0);
            const double v = ms(t);
            failed |= !QFileInfo::exists(target);
            return v;
        });
        bareCopies[compact] = BenchSupport::Median(kRuns, [&] {
            const double v = bareCopy(file, QFile::encodeName(folder + QStringLiteral("/bare.db")), compact != 0);
            failed |= v < 0;
            return v;
        });
    }
    if (failed) {
        std::fprintf(stderr, "a run failed: the figures mean nothing\n");
        return 1;
    }
    std::printf("%d properties, database %.0f MB\n", kProperties, mb);
    std::printf("%-40s %10s %10s %7s\n", "median of 3 runs", "program", "bare", "ratio");
    std::printf("%-40s %7.0f ms %7.0f ms %7.2f\n", "first open with its quick check", open, bare, open / bare);
    std::printf("%-40s %7.0f ms %7.0f ms %7.2f\n", "daily backup (online copy)", copy[0], bareCopies[0],
                copy[0] / bareCopies[0]);
    std::printf("%-40s %7.0f ms %7.0f ms %7.2f\n", "monthly backup (VACUUM INTO)", copy[1], bareCopies[1],
                copy[1] / bareCopies[1]);
    return 0;
}
