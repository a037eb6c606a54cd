// The import window's whole path over the national list: the file read into its list (a row each, events processed
// per line), every row ticked with 全件取込 and appended, against the bare decode-and-insert loop of PostalImport.
// Usage: bench_PostalImportWindow [ken_all.csv]
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "masters/mPostalFile.h"
#include "masters/windows/dGetPostData.h"

#include "support/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = BenchSupport::PostalFile(argc, argv);
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    const QString barePath = gAppPath + QStringLiteral("bare.db");
    MainDb::CreateDatabaseFile(barePath);
    BenchSupport::WarmFile(file);
    long bareRows = 0;
    const double bare = BenchSupport::BarePostalImport(file, barePath, &bareRows);
    if (bare < 0)
        BenchSupport::SetUpFailed(QStringLiteral("the bare import of %1 stored nothing").arg(file));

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
    const double read = BenchSupport::Seconds(t);
    window.findChild<QPushButton *>(QStringLiteral("AllCheck"))->click();
    window.findChild<QPushButton *>(QStringLiteral("pbAdd"))->click();
    const double whole = BenchSupport::Seconds(t);
    const qint64 stored =
        cDatabase(MainDb::Acquire()).Scalar(QStringLiteral("SELECT COUNT(*) FROM 郵便番号")).toLongLong();
    Prompt::Set(nullptr);
    // Every pair the bare loop inserted must be stored by the window too, or the ratio compares different work.
    if (stored != bareRows)
        BenchSupport::SetUpFailed(
            QStringLiteral("the window stored %1 rows, the bare loop %2").arg(stored).arg(bareRows));
    std::printf("import window over the national list, %lld rows stored\n", stored);
    std::printf("bare decode + prepared insert   : %.3f s\n", bare);
    std::printf("window: read into its list      : %.3f s\n", read);
    std::printf("window: read, all ticked, added : %.3f s  (ratio %.2f, goal 3)\n", whole, whole / bare);
    MainDb::CloseConnection();
    return 0;
}
