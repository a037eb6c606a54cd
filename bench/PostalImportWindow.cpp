// The import window's whole path over the national list: the file read into its list (a row each, events processed
// per line), every row ticked with 全件取込 and appended, against the bare decode-and-insert loop of PostalImport.
// Usage: bench_PostalImportWindow [ken_all.csv]
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "masters/mPostalFile.h"
#include "masters/windows/dGetPostData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
double BareImport(const QString &file, const QString &dbPath)
{
    QElapsedTimer t;
    t.start();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QStringList lines = Cp932::SplitLines(Cp932::Decode(f.readAll()));
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    SqlFunctions::Register(db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)", -1, &st, nullptr);
    const QString noTown = QString::fromUtf8(mPostalFile::kNoTownArea);
    for (const QString &line : lines) {
        const QStringList fld = line.split(QLatin1Char(','));
        if (fld.size() < 9)
            continue;
        const QString town = fld[8].mid(1, fld[8].size() - 2);
        const QByteArray code = fld[2].mid(1, fld[2].size() - 2).toUtf8();
        const QByteArray address =
            (fld[6].mid(1, fld[6].size() - 2) + fld[7].mid(1, fld[7].size() - 2) + (town == noTown ? QString() : town))
                .toUtf8();
        sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, address.constData(), int(address.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
            return -1;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return double(t.nsecsElapsed()) / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAVRO_BENCH_SHARED_DATA "/postal/ken_all.csv");
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    const QString barePath = gAppPath + QStringLiteral("bare.db");
    MainDb::CreateDatabaseFile(barePath);
    {
        QFile warm(file);
        if (warm.open(QIODevice::ReadOnly))
            warm.readAll();
    }
    const double bare = BareImport(file, barePath);

    ScriptedPrompt script;
    script.ExpectText(QStringLiteral("郵便番号データ読込"), file);
    script.Expect(QStringLiteral("郵便番号"), Mb::OK, true);
    Prompt::Set(&script);
    Clock::SetPausesPass(true); // the window's short waits after the file choice are not the import's cost
    dGetPostData window;
    window.SetTable(QStringLiteral("郵便番号"));
    window.show();
    QElapsedTimer t;
    t.start();
    window.findChild<QPushButton *>(QStringLiteral("pbGetPostData"))->click();
    const double read = double(t.nsecsElapsed()) / 1e9;
    window.findChild<QPushButton *>(QStringLiteral("AllCheck"))->click();
    window.findChild<QPushButton *>(QStringLiteral("pbAdd"))->click();
    const double whole = double(t.nsecsElapsed()) / 1e9;
    const qint64 stored =
        cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM 郵便番号")).toLongLong();
    Prompt::Set(nullptr);
    std::printf("import window over the national list, %lld rows stored\n", stored);
    std::printf("bare decode + prepared insert   : %.3f s\n", bare);
    std::printf("window: read into its list      : %.3f s\n", read);
    std::printf("window: read, all ticked, added : %.3f s  (ratio %.2f, goal 3)\n", whole, whole / bare);
    MainDb::CloseConnection();
    return 0;
}
