// The CSV import over a 10,000-row property file: read from disk (CP932) into the list, then imported with no
// duplicate rule (the warning answered OK, every row new), with railway masters of 600 lines and 3,000 stored
// brokers; then the same file under a two-item rule and skip all (every row runs the candidate query and finds
// the first run's row alike); then, twice from the same stored rows, the file written again without the rule and
// under it with register all as new (the same query, and every row written): their ratio is what the rule adds.
// Baseline: the sqlite3 shell importing, in one transaction, CSV files of the rows the first run wrote.
// Usage: bench_CsvImportRun [rows]   (100000 for an office's whole stock)
#include "ImportBaseline.h"
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "import/cCsvDuplicate.h"
#include "import/cCsvReader.h"
#include "import/cCsvRun.h"
#include "import/cReinsList.h"
#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

class QuietView : public ICsvRunView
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
    void HideProgress() override {}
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
                {l, s, QStringLiteral("駅%1-%2").arg(l).arg(s), QStringLiteral("駅%1-%2").arg(l).arg(s), s});
    }
    for (int b = 1; b <= 3000; ++b)
        db.Execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, 1, ?, ?)"),
                   {b, QStringLiteral("業者%1").arg(b), QStringLiteral("03-0000-%1").arg(b, 4, 10, QLatin1Char('0'))});
    t.Commit();
}

QString WriteFile(const QString &dir, int rows)
{
    QStringList lines{QStringLiteral("\"物件番号\",\"種別\",\"物件名\",\"価格\",\"住所1\",\"住所2\",\"沿線番号\","
                                     "\"駅番号\",\"徒歩\",\"建物面積\",\"元付業者名\",\"元付業者Tel\",\"接道種別1\"")};
    for (int r = 1; r <= rows; ++r) {
        const int line = 1 + r % 600;
        const QStringList cells{QString::number(r),
                                QString::number(r % 5),
                                QStringLiteral("物件%1").arg(r),
                                QString::number(2000 + r % 500),
                                QStringLiteral("東京都港区"),
                                QStringLiteral("芝%1丁目").arg(r % 9 + 1),
                                QString::number(line),
                                QString::number(1 + r % 10),
                                QString::number(r % 20),
                                QStringLiteral("65.50"),
                                QStringLiteral("業者%1").arg(1 + r % 4000),
                                QStringLiteral("03-0000-%1").arg(1 + r % 4000, 4, 10, QLatin1Char('0')),
                                QStringLiteral("公道")};
        lines << u'"' + cells.join(QStringLiteral("\",\"")) + u'"';
    }
    const QString path = dir + QStringLiteral("/bench.csv");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

double Run(const cDatabase &db, cReinsList &list, int setting, QStringList &lines)
{
    QuietView view;
    cCsvRun run(db, list, view);
    run.FileName = QStringLiteral("bench.csv");
    run.CsvDataKind = 0;
    run.Lst0 = cSQLStringX().SourceQuery(QStringLiteral("lst0"));
    run.Setting = setting;
    QElapsedTimer t;
    t.start();
    run.pbDataGet_Click();
    const double s = double(t.nsecsElapsed()) / 1e9;
    lines = view.lines.mid(view.lines.size() - 3);
    return s;
}

void CheckAll(cReinsList &list)
{
    for (int r = 1; r < list.Rows(); ++r)
        list.SetTextMatrix(r, 2, QStringLiteral("  ■"));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    QCoreApplication app(argc, argv);
    AppContext::Init();
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    // Every box answered OK: the missing-rule warning, the confirmation and the summary.
    ScriptedPrompt prompt;
    prompt.Expect(QString(), Mb::OK, true);
    Prompt::Set(&prompt);
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    Masters(db);
    const QString path = WriteFile(temp.path(), rows);

    cReinsList list;
    cCsvReader reader(list);
    QElapsedTimer t;
    t.start();
    reader.ReadCsvFile(path);
    const double read = double(t.nsecsElapsed()) / 1e9;
    if (list.Rows() - 1 != rows)
        BenchSupport::SetUpFailed(QStringLiteral("the reader listed %1 rows of %2").arg(list.Rows() - 1).arg(rows));
    CheckAll(list);
    QStringList lines;
    const double run = Run(db, list, 0, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("%d rows, 600 lines, 3,000 brokers\n", rows);
    std::printf("read                         : %.3f s  (%.0f rows/s)\n", read, rows / read);
    std::printf("run, no rule (all new)       : %.3f s  (%.0f rows/s)  %s\n", run, rows / run,
                qPrintable(lines.value(1)));
    const QString script = ImportBaseline::Export(db, temp.path(), kTables);
    const double shell = ImportBaseline::ShellImport(db, temp.path(), script, kTables);
    long stored = 0;
    for (const QString &table : kTables)
        stored += db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    std::printf("sqlite3 .import of its %ld rows: %.3f s  (read + run: ratio %.2f, goal 3)\n", stored, shell,
                (read + run) / shell);

    // The same rows again under a two-item rule and skip all: each row finds the first run's row alike.
    for (int k = 0; k < 5; ++k)
        gCsvDupRules[k] = QStringLiteral("価格,住所2");
    const double rule = Run(db, list, 0, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("読み飛ばし"), rows);
    std::printf("run, rule 価格,住所2, skip all : %.3f s  (%.0f rows/s)  %s\n", rule, rows / rule,
                qPrintable(lines.value(2)));

    // The rows written again over the same stored rows, without the rule and under it (register all as new, so
    // every row runs the query and is written): what the rule adds to the run.
    const QString copy = temp.path() + QStringLiteral("/before.db");
    if (!ImportBaseline::Snapshot(db, copy)) {
        std::fprintf(stderr, "cannot copy the database\n");
        return 1;
    }
    gCsvDupRules = QStringList(5);
    const double again = Run(db, list, 0, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("run again, no rule (all new) : %.3f s  (%.0f rows/s)  %s\n", again, rows / again,
                qPrintable(lines.value(1)));
    if (!ImportBaseline::Restore(db, copy)) {
        std::fprintf(stderr, "cannot restore the database\n");
        return 1;
    }
    for (int k = 0; k < 5; ++k)
        gCsvDupRules[k] = QStringLiteral("価格,住所2");
    const double ruleNew = Run(db, list, 2, lines);
    BenchSupport::ExpectCountLine(lines, QStringLiteral("新規登録"), rows);
    std::printf("run again, rule, all new     : %.3f s  (%.0f rows/s)  %s  (ratio to no rule %.2f, goal 2)\n", ruleNew,
                rows / ruleNew, qPrintable(lines.value(1)), ruleNew / again);
    Prompt::Set(nullptr);
    db.Close();
    MainDb::CloseConnection();
    return 0;
}
