// The list printing window's property list of 100,000 properties with its 選択 column, every row marked, against a
// bare grid on the same SELECT (the list query set and counted, one screen drawn), and the selection work table
// of all of them; the CSV export of every marked row through a setting file of 20 columns, against writing the same
// columns straight from the same SELECT in code page 932. Medians of 5 runs.
//   bench_ListPrint            build the database in a temporary program folder and run
#include "support/BenchSupport.h"

#include "core/Cp932.h"
#include "core/TvFile.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "lists/mCsvOutput.h"
#include "lists/mListQueries.h"
#include "lists/windows/fEstPrnt.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int kProperties = 100000;
constexpr int kRuns = 5;

void buildDatabase()
{
    BenchSupport::InsertRows(
        QStringLiteral(
            "INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 価格, 元付業者No, 客付業者No, オーナーNo) "
            "VALUES (?,0,?,?,?,0,0,0)"),
        kProperties, [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n);
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, n % 5);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 4, (n * 7919) % 100000);
        });
    // The list joins four cost and four road rows of each property.
    for (const char *table : {"諸費用マスタ", "B_物件接道"})
        BenchSupport::InsertRows(
            QStringLiteral("INSERT INTO %1 (物件番号, 表示順) VALUES (?,?)").arg(QString::fromUtf8(table)),
            kProperties * 4, [](sqlite3_stmt *st, int i) {
                sqlite3_bind_int(st, 1, 1 + (i - 1) / 4);
                sqlite3_bind_int(st, 2, (i - 1) % 4);
            });
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchSupport::TempHome home;
    buildDatabase();
    for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
        KindEntry e;
        e.種別 = QString::fromUtf8(name);
        gKindTable << e;
    }
    gCurrentSyubetu = 5;
    std::printf("%d properties\n", kProperties);

    fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
    cGridView *grid = w->findChild<cGridView *>(QStringLiteral("VSFlexGrid1"));
    const MastSortSetting entry = gMastSortSettings[5];
    const mListQueries::ListStatement st =
        mListQueries::BuildListStatement(entry.Query, {}, entry.Items, entry.Order, QStringLiteral("物件番号"));
    cGridView bareGrid;
    bareGrid.resize(grid->size());
    bareGrid.show();

    const double window = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        w->DBQuery_Search(entry.Query, entry.Items, entry.Order, 0, true);
        grid->viewport()->repaint();
        return msSince(t);
    });
    const double bare = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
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
        return msSince(t);
    });
    const double work = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        w->MakeDmyTable();
        return msSince(t);
    });
    // The export: 20 columns of the property field list.
    QList<int> positions;
    for (int i = 0; i < 20; ++i)
        positions << i * 9;
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    const QString setFile = gAppPath + QStringLiteral("B_system/bench.set");
    mCsvOutput::WriteSetFile(setFile, positions, 0);
    mCsvOutput::SetRegulationsFile(QStringLiteral("B_物件"), setFile);
    w->RefreshCSVSet(QString());
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    const QStringList columns = mCsvOutput::ColumnNames(positions, mCsvOutput::FieldNames(db, 0));
    const cListWorkTables::Source data{QStringLiteral("SELECT * FROM (") + grid->Query()->Source() +
                                           QStringLiteral(") ORDER BY ") + grid->Query()->OrderByText(),
                                       {}};
    const QString out = gAppPath + QStringLiteral("export.csv");
    const double exportMs = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        w->WriteCsvData(0, out, data, false, false);
        return msSince(t);
    });
    const double straight = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        QFile f(gAppPath + QStringLiteral("straight.csv"));
        if (!f.open(QIODevice::WriteOnly))
            BenchSupport::SetUpFailed(QStringLiteral("cannot write ") + f.fileName());
        f.write(Cp932::Encode(mCsvOutput::Line(columns)) + "\r\n");
        cRecordset rs = db.OpenRecordset(data.sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (const QString &c : columns) {
                const QVariant v = rs.Field(c);
                cells << (v.isNull() ? QString() : Vb::CStr(v));
            }
            f.write(Cp932::Encode(mCsvOutput::Line(cells)) + "\r\n");
        }
        return msSince(t);
    });
    std::printf("marked: %ld\n", w->CountCheckedRows());
    if (w->CountCheckedRows() != kProperties || QFileInfo(out).size() == 0) {
        std::fprintf(stderr, "failed: %ld rows marked of %d, export of %lld bytes\n", w->CountCheckedRows(),
                     kProperties, QFileInfo(out).size());
        return 1;
    }
    std::printf("%-40s %10s %10s %7s\n", "median of 5 runs", "window", "bare", "ratio");
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "property list with 選択, all marked", window, bare, window / bare);
    std::printf("%-40s %7.1f ms\n", "selection work table of every row", work);
    std::printf("%-40s %7.1f ms %7.1f ms %7.2f\n", "CSV export of every row, 20 columns", exportMs, straight,
                exportMs / straight);
    w->close();
    return 0;
}
