// The list printing window's property list of 100,000 properties with its 選択 column, every row marked, against a
// bare grid on the same SELECT (the list query set and counted, one screen drawn), and the selection work table
// of all of them. Medians of 5 runs.
//   bench_ListPrint            build the database in a temporary program folder and run
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "lists/mListQueries.h"
#include "lists/windows/fEstPrnt.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kRuns = 5;

void exec(sqlite3 *db, const QString &sql, const std::function<void(sqlite3_stmt *, int)> &bind, int count)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr);
    for (int i = 1; i <= count; ++i) {
        bind(st, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void buildDatabase()
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    exec(
        db,
        QStringLiteral(
            "INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 価格, 元付業者No, 客付業者No, オーナーNo) "
            "VALUES (?,0,?,?,?,0,0,0)"),
        [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, n % 5);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, (n * 7919) % 100000);
        },
        kProperties);
    for (const char *table : {"諸費用マスタ", "B_物件接道"})
        exec(
            db, QStringLiteral("INSERT INTO %1 (物件番号, 表示順) VALUES (?,?)").arg(QString::fromUtf8(table)),
            [](sqlite3_stmt *st, int i) {
                sqlite3_bind_int(st, 1, 1 + (i - 1) / 4);
                sqlite3_bind_int(st, 2, (i - 1) % 4);
            },
            kProperties * 4);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gComputerName = QStringLiteral("BENCH");
    QTemporaryDir temp;
    qputenv("TAVRO_HOME", temp.path().toUtf8());
    AppContext::Init();
    buildDatabase();
    for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
        KindEntry e;
        e.種別 = QString::fromUtf8(name);
        gKindTable << e;
    }
    gCurrentSyubetu = 5;
    std::printf("%d properties\n", kProperties);

    fEstPrnt *w = fEstPrnt::OpenMain();
    const MastSortSetting entry = gMastSortSettings[5];
    const mListQueries::ListStatement st =
        mListQueries::BuildListStatement(entry.Query, {}, entry.Items, entry.Order, QStringLiteral("物件番号"));
    cGridView bareGrid;
    bareGrid.resize(w->findChild<cGridView *>(QStringLiteral("VSFlexGrid1"))->size());
    bareGrid.show();

    QList<double> window, bare, work;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        w->DBQuery_Search(entry.Query, entry.Items, entry.Order, 0, true);
        w->findChild<cGridView *>(QStringLiteral("VSFlexGrid1"))->viewport()->repaint();
        window << double(t.nsecsElapsed()) / 1e6;

        t.restart();
        auto q = std::make_unique<cPagedQuery>();
        mShellTv::ConnectDataControl(*q);
        q->SetSource(st.source);
        q->SetKeyField(QStringLiteral("物件番号"));
        QList<cPagedQuery::Term> terms;
        for (const QString &f : st.fields)
            terms << cPagedQuery::Term{f, st.descending};
        q->SetOrder(terms);
        bareGrid.SetQuery(std::move(q));
        (void)bareGrid.Query()->TotalCount();
        bareGrid.viewport()->repaint();
        bare << double(t.nsecsElapsed()) / 1e6;

        t.restart();
        w->MakeDmyTable();
        work << double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("marked: %ld\n", w->CountCheckedRows());
    std::printf("%-40s %10s %10s %7s\n", "median of 5 runs", "window", "bare", "ratio");
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "property list with 選択, all marked", median(window), median(bare),
                median(window) / median(bare));
    std::printf("%-40s %7.1f ms\n", "selection work table of every row", median(work));
    w->close();
    return 0;
}
