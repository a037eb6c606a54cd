// The REINS import run over 10,000 new rows of the new REINS layout, with railway masters of 600 lines and 3,000
// stored brokers, first with the similar rule off (all new), then with a two-item rule under skip all, so every
// row runs the similar query: over the same rows (each finds the first run's row alike), and over rows whose
// addresses nothing stored shares, twice from the same stored rows: similar all new, and the rule (each row runs
// the query and is written new); their ratio is what the rule adds. Baseline: the sqlite3 shell importing, in one
// transaction, CSV files of the rows the first run wrote (B_物件 and its side rows) into empty tables of the same
// shape. Usage: bench_ReinsImportRun [rows]   (100000 for an office's whole stock)
#include "ImportBaseline.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mDupRules.h"
#include "data/mShellTv.h"
#include "import/cReinsList.h"
#include "import/cReinsRailway.h"
#include "import/cReinsRun.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class QuietView : public IReinsRunView
{
public:
    void SetRunning(bool) override {}
    void ClearRunResults() override { lines.clear(); }
    void AddRunResult(const QString &text, const QString &) override { lines << text; }
    void SetRunResult(int index, const QString &text) override { lines[index] = text; }
    void OpenProgress(const QString &, int, const QString &) override {}
    void ShowProgress(int) override {}
    bool ProgressAborted() const override { return false; }
    void CloseProgress() override {}
    QStringList lines;
};

const QStringList kTables = {QStringLiteral("B_物件"), QStringLiteral("諸費用マスタ"), QStringLiteral("B_物件接道"),
                             QStringLiteral("物件分類変更履歴"), QStringLiteral("業者マスタ")};

void Masters(const cDatabase &db)
{
    cTransaction t(db);
    for (int l = 1; l <= 600; ++l) {
        db.Execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位) VALUES (?, ?, ?, ?)"),
                   {l, QStringLiteral("路線%1号線").arg(l), QStringLiteral("路線%1号線").arg(l), l});
        for (int s = 1; s <= 10; ++s)
            db.Execute(
                QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (?, ?, ?, "
                               "?, ?)"),
                {l, l * 100 + s, QStringLiteral("駅%1-%2").arg(l).arg(s), QStringLiteral("駅%1-%2").arg(l).arg(s), s});
    }
    for (int b = 1; b <= 3000; ++b)
        db.Execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, 1, ?, ?)"),
                   {b, QStringLiteral("業者%1").arg(b), QStringLiteral("03-0000-%1").arg(b, 4, 10, QLatin1Char('0'))});
    t.Commit();
}

void Fill(cReinsList &list, int rows)
{
    gReinsArea = 5;
    list.SetupReinsListColumns();
    list.SetRows(rows + 1);
    const auto set = [&list](int r, const char *key, const QString &text) {
        const int col = list.ColIndex(QString::fromUtf8(key));
        if (col < 0)
            BenchSupport::SetUpFailed(
                QStringLiteral("the new REINS list has no column %1").arg(QString::fromUtf8(key)));
        list.SetTextMatrix(r, col, text);
    };
    for (int r = 1; r <= rows; ++r) {
        const int line = 1 + r % 600;
        set(r, "No", QString::number(r));
        set(r, "取込", QStringLiteral("  ■"));
        set(r, "物件番号", QString::number(100000000000LL + r));
        set(r, "種別", QStringLiteral("売マンション"));
        set(r, "価格", QString::number(20000000 + (r % 500) * 100000));
        set(r, "住所1", QStringLiteral("東京都港区"));
        set(r, "住所2", QStringLiteral("芝%1丁目").arg(r % 9 + 1));
        list.SetTextMatrix(r, list.ColIndex(cReinsList::kLineKey), QStringLiteral("路線%1号線").arg(line));
        list.SetTextMatrix(r, list.ColIndex(cReinsList::kStationKey),
                           QStringLiteral("駅%1-%2").arg(line).arg(1 + r % 10));
        set(r, "徒歩", QString::number(r % 20));
        set(r, "建物面積", QStringLiteral("65.50"));
        set(r, "所在階", QString::number(1 + r % 14));
        set(r, "地上階", QStringLiteral("14"));
        set(r, "元付業者名", QStringLiteral("業者%1").arg(1 + r % 4000));
        set(r, "元付業者TEL", QStringLiteral("03-0000-%1").arg(1 + r % 4000, 4, 10, QLatin1Char('0')));
    }
}

double Run(const cDatabase &db, const cReinsList &list, int similarSetting, QStringList &lines)
{
    cReinsRailway rail;
    QuietView view;
    cReinsRun run(db, list, rail, view);
    run.FileName = QStringLiteral("bench.csv");
    run.Lst0 = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    run.SimilarSetting = similarSetting;
    QElapsedTimer t;
    t.start();
    run.pbDataGet_Click();
    const double s = double(t.nsecsElapsed()) / 1e9;
    lines = view.lines.mid(view.lines.size() - 4);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    QCoreApplication app(argc, argv);
    AppContext::Init();
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    gTrainName = QStringLiteral("路線");
    gStationName = QStringLiteral("最寄駅");
    cReinsRun::NoticeShown = true;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    Masters(db);
    cReinsList list;
    Fill(list, rows);

    QStringList lines;
    const double allNew = Run(db, list, 1, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("%d rows of the new REINS layout, 600 lines, 3,000 brokers\n", rows);
    std::printf("run, similar all new         : %.3f s  (%.0f rows/s)  %s\n", allNew, rows / allNew,
                qPrintable(lines.value(2)));
    const QString script = ImportBaseline::Export(db, temp.path(), kTables);
    const double shell = ImportBaseline::ShellImport(db, temp.path(), script, kTables);
    long stored = 0;
    for (const QString &table : kTables)
        stored += db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    std::printf("sqlite3 .import of its %ld rows: %.3f s  (ratio %.2f, goal 3)\n", stored, shell, allNew / shell);

    // The same rows again under their new numbers: none is a REINS duplicate of the first run's by number
    // (they are cleared), and the two-item rule finds the first run's rows alike.
    db.Execute(QStringLiteral("UPDATE B_物件 SET レインズ番号=NULL"));
    mDupRules::WriteItems(db, 1, mDupRules::ReinsRule, QStringLiteral("価格,住所2"));
    const double rule = Run(db, list, 0, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("読み飛ばし"), rows);
    std::printf("run, rule 価格,住所2, skip all : %.3f s  (%.0f rows/s)  %s\n", rule, rows / rule,
                qPrintable(lines.value(3)));
    const int addressCol = list.ColIndex(QStringLiteral("住所2"));
    for (int r = 1; r <= rows; ++r)
        list.SetTextMatrix(r, addressCol, QStringLiteral("本町%1番地").arg(r));
    // Rows that nothing stored is alike, twice from the same stored rows: similar all new, and the rule under
    // skip all (every row runs the query and is written). Their ratio is what the rule adds.
    const QString copy = temp.path() + QStringLiteral("/before.db");
    if (!ImportBaseline::Snapshot(db, copy)) {
        std::fprintf(stderr, "cannot copy the database\n");
        return 1;
    }
    const double again = Run(db, list, 1, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("new rows, similar all new    : %.3f s  (%.0f rows/s)  %s\n", again, rows / again,
                qPrintable(lines.value(2)));
    if (!ImportBaseline::Restore(db, copy)) {
        std::fprintf(stderr, "cannot restore the database\n");
        return 1;
    }
    const double ruleNew = Run(db, list, 0, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("new rows, rule, skip all     : %.3f s  (%.0f rows/s)  %s  (ratio to all new %.2f, goal 2)\n", ruleNew,
                rows / ruleNew, qPrintable(lines.value(2)), ruleNew / again);
    db.Close();
    MainDb::CloseConnection();
    return 0;
}
