// The list printing window's property list of 100,000 properties with its 選択 column, every row marked, against a
// bare peer on the same SELECT (its own sqlite3 connection: the rows counted, the first screen read into a
// QStandardItemModel with a ticked 選択 column and drawn by a plain QTableView of the same size); and the selection
// work table of all of them; the CSV export of every marked row through a setting file of 20 columns, against the
// same columns written from a bare sqlite3 query, quoted by hand and encoded by Qt's windows-31j encoder. The peers
// must show the same count and first rows, and write as many lines with the same keys, or the benchmark fails.
// Medians of 5 runs.
//   bench_ListPrint            build the database in a temporary program folder and run
#include "support/BareRows.h"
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
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStringEncoder>
#include <QTableView>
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

// The peers' own connection to the program's database file.
class BareDb
{
public:
    BareDb()
    {
        if (sqlite3_open_v2(MainDb::MainDbPath().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            BenchSupport::SetUpFailed(QStringLiteral("cannot open ") + MainDb::MainDbPath());
        SqlFunctions::Register(m_db); // the text columns' collation
    }
    ~BareDb() { sqlite3_close(m_db); }
    sqlite3_stmt *Prepare(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
            BenchSupport::SetUpFailed(sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
        return st;
    }

private:
    sqlite3 *m_db = nullptr;
};

// The first field of each data line of a CSV file in code page 932 (its keys), the header line apart.
QStringList csvKeys(const QString &path, QByteArray *header)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        BenchSupport::SetUpFailed(QStringLiteral("cannot read ") + path);
    QStringList keys;
    *header = f.readLine();
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        keys << QString::fromLatin1(line.left(line.indexOf(',')));
    }
    return keys;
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
    QTableView bareView;
    QStandardItemModel bareModel;
    bareView.setModel(&bareModel);
    bareView.resize(grid->size());
    bareView.show();
    BareDb bareDb;
    const double window = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        w->DBQuery_Search(entry.Query, entry.Items, entry.Order, 0, true);
        grid->viewport()->repaint();
        return msSince(t);
    });
    // The columns the window shows, read from its fill (set-up, not timed).
    QStringList shown;
    for (int c = 1; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c) && !grid->ColKey(c).isEmpty() && grid->ColKey(c) != QStringLiteral("選択"))
            shown << grid->ColKey(c);
    QStringList order;
    for (const QString &f : st.fields)
        order << MainDb::QuoteName(f) + (st.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (!st.fields.contains(QStringLiteral("物件番号")))
        order << QStringLiteral("物件番号 ASC");
    QStringList quoted;
    for (const QString &f : shown)
        quoted << MainDb::QuoteName(f);
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM (") + st.source + u')';
    const QString firstSql = QStringLiteral("SELECT ") + quoted.join(u',') + QStringLiteral(" FROM (") + st.source +
                             QStringLiteral(") ORDER BY ") + order.join(u',') + QStringLiteral(" LIMIT ?");
    long bareCount = 0;
    QList<QStringList> bareFirst;
    std::vector<char> bareMarks;
    const double bare = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *count = bareDb.Prepare(countSql);
        bareCount = sqlite3_step(count) == SQLITE_ROW ? long(sqlite3_column_int64(count, 0)) : -1;
        sqlite3_finalize(count);
        // Every row marked.
        bareMarks.assign(size_t(std::max(0L, bareCount)), 1);
        // A screenful of rows, as many as the view can show.
        const int screen = bareView.viewport()->height() / bareView.verticalHeader()->defaultSectionSize() + 1;
        bareModel.clear();
        bareModel.setColumnCount(int(shown.size()) + 1);
        bareModel.setHorizontalHeaderLabels(QStringList{QStringLiteral("選択")} + shown);
        sqlite3_stmt *rows = bareDb.Prepare(firstSql);
        sqlite3_bind_int(rows, 1, screen);
        bareFirst = BareRows::AppendMarkedRows(bareModel, rows, int(shown.size()), bareMarks);
        sqlite3_finalize(rows);
        bareView.viewport()->repaint();
        return msSince(t);
    });
    // The peer read what the window shows: the same count and the same first rows.
    if (bareCount != grid->Query()->TotalCount() || bareFirst.isEmpty())
        BenchSupport::SetUpFailed(
            QStringLiteral("bare list counts %1, window %2").arg(bareCount).arg(grid->Query()->TotalCount()));
    const int keyCol = grid->ColIndex(QStringLiteral("物件番号"));
    const qsizetype keyAt = shown.indexOf(QStringLiteral("物件番号"));
    if (keyCol <= 0 || keyAt < 0)
        BenchSupport::SetUpFailed(QStringLiteral("the list shows no 物件番号"));
    for (qsizetype r = 0; r < bareFirst.size(); ++r)
        if (bareFirst[r][keyAt] != grid->TextMatrix(int(r) + 1, keyCol))
            BenchSupport::SetUpFailed(QStringLiteral("row %1: bare %2, window %3")
                                          .arg(r + 1)
                                          .arg(bareFirst[r][keyAt], grid->TextMatrix(int(r) + 1, keyCol)));
    QString workTable;
    const double work = BenchSupport::Median(kRuns, [&] {
        QElapsedTimer t;
        t.start();
        workTable = w->MakeDmyTable();
        return msSince(t);
    });
    // The work table's figure is that of every marked row.
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        const qint64 inWork =
            db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + MainDb::QuoteName(workTable)).toLongLong();
        std::printf("selection work table %s: %lld rows\n", qPrintable(workTable), inWork);
        if (inWork != kProperties)
            BenchSupport::SetUpFailed(
                QStringLiteral("the work table %1 holds %2 rows, not %3").arg(workTable).arg(inWork).arg(kProperties));
    }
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
    const auto exportOnce = [&] {
        QElapsedTimer t;
        t.start();
        w->WriteCsvData(0, out, data, false, false);
        return msSince(t);
    };
    QStringList quotedColumns;
    for (const QString &c : columns)
        quotedColumns << MainDb::QuoteName(c);
    const QString straightSql = QStringLiteral("SELECT ") + quotedColumns.join(u',') + QStringLiteral(" FROM (") +
                                grid->Query()->Source() + QStringLiteral(") ORDER BY ") + order.join(u',');
    const QString straightOut = gAppPath + QStringLiteral("straight.csv");
    const auto straightOnce = [&] {
        QElapsedTimer t;
        t.start();
        QFile f(straightOut);
        if (!f.open(QIODevice::WriteOnly))
            BenchSupport::SetUpFailed(QStringLiteral("cannot write ") + f.fileName());
        QStringEncoder encode("windows-31j");
        if (!encode.isValid())
            BenchSupport::SetUpFailed(QStringLiteral("Qt has no windows-31j encoder"));
        const auto line = [](const QStringList &cells) {
            QString l = QStringLiteral("\"");
            for (qsizetype i = 0; i < cells.size(); ++i) {
                if (i > 0)
                    l += QStringLiteral("\",\"");
                l += cells[i];
            }
            return l + QStringLiteral("\"\r\n");
        };
        f.write(encode.encode(line(columns)));
        sqlite3_stmt *rows = bareDb.Prepare(straightSql);
        QStringList cells;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            cells.clear();
            for (int c = 0; c < columns.size(); ++c)
                cells << BareRows::ColumnText(rows, c);
            f.write(encode.encode(line(cells)));
        }
        sqlite3_finalize(rows);
        return msSince(t);
    };
    // The export and its peer in turn, run by run.
    const QList<double> csv = BenchSupport::Medians(kRuns, {exportOnce, straightOnce});
    const double exportMs = csv[0], straight = csv[1];
    // Both files list the same properties in the same order under the same header.
    QByteArray header, straightHeader;
    const QStringList keys = csvKeys(out, &header), straightKeys = csvKeys(straightOut, &straightHeader);
    if (header != straightHeader || keys != straightKeys || keys.size() != kProperties)
        BenchSupport::SetUpFailed(QStringLiteral("export %1 lines, bare %2; headers %3")
                                      .arg(keys.size())
                                      .arg(straightKeys.size())
                                      .arg(header == straightHeader ? "alike" : "differ"));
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
