// The railway master's windows and the search's line and station lists over a national railway table: about 630
// lines and 11,000 stations of the shared railway data, loaded into a new database here (the data stays outside
// the project). Each step against a bare SELECT of the same rows in SQLite; best of five.
// Usage: bench_RailMasterLists [rail folder]
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cItemStruct.h"
#include "data/cTransaction.h"
#include "masters/IRailSession.h"
#include "masters/windows/fEstRailEx.h"
#include "search/cEnsenGrid.h"
#include "support/BenchSupport.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
// One CSV file of the railway data: UTF-8, a heading line, no quoted commas in the columns read here.
QList<QStringList> ReadCsv(const QString &path)
{
    QFile f(path);
    QList<QStringList> rows;
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    f.readLine();
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty())
            rows << line.split(u',');
    }
    return rows;
}

// Lines in file order, their stations in the order of the line; open lines and stations only. The line count,
// the station count.
std::pair<int, int> Load(const cDatabase &db, const QString &folder)
{
    QHash<QString, QString> stationName;
    for (const QStringList &s : ReadCsv(folder + QStringLiteral("/station.csv")))
        if (s.size() > 10 && s[10] == u"0")
            stationName.insert(s[0], s[2]);
    QHash<QString, QList<std::pair<int, QString>>> onLine;
    for (const QStringList &r : ReadCsv(folder + QStringLiteral("/register.csv")))
        if (r.size() > 2 && stationName.contains(r[0]))
            onLine[r[1]] << std::pair{r[2].toInt(), stationName.value(r[0])};
    cTransaction tx(db);
    int lines = 0, stations = 0;
    for (const QStringList &l : ReadCsv(folder + QStringLiteral("/line.csv"))) {
        if (l.size() < 10 || l[9] != u"0")
            continue;
        ++lines;
        QList<std::pair<int, QString>> list = onLine.value(l[0]);
        std::sort(list.begin(), list.end());
        db.Execute(
            QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {lines, l[2], l[2], lines - 1, l[0], int(list.size()) + 1});
        for (int i = 0; i < list.size(); ++i) {
            ++stations;
            db.Execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, "
                                      "レインズ駅番号, HP表示, HP表示J) VALUES (?, ?, ?, ?, ?, ?, -1, -1)"),
                       {lines, i + 1, list[i].second, list[i].second, i, QString::number(i + 1)});
        }
    }
    tx.Commit();
    return {lines, stations};
}

// Both tables read row by row in the orders the master reads them, every column taken as text.
double BareSelect(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("cannot open ") + path);
    QElapsedTimer t;
    t.start();
    for (const char *sql :
         {"SELECT * FROM 沿線マスタ ORDER BY 表示順位", "SELECT * FROM 駅名マスタ ORDER BY 沿線番号, 表示順位"}) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
    const double s = BenchSupport::Seconds(t);
    sqlite3_close(db);
    return s;
}

struct Session : IRailSession
{
    QString SelectNumber() const override { return {}; }
    qint32 DataSetCount() const override { return 0; }
    bool Authority() const override { return true; }
};

double Best(const std::function<void()> &step)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        best = qMin(best, BenchSupport::Seconds(t));
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = BenchSupport::SharedFile(argc, argv, "rail");
    QTemporaryDir dir;
    gAppPath = dir.path() + QStringLiteral("/");
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    MainDb::CreateDatabaseFile(MainDb::MainDbPath());
    cDatabase db(MainDb::Acquire());
    const auto [lines, stations] = Load(db, folder);
    if (lines == 0 || stations == 0) {
        std::fprintf(stderr, "set-up failed: no railway data in %s\n", qPrintable(folder));
        return 1;
    }
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 沿線マスタ", lines);
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM 駅名マスタ", stations);

    const double bare = Best([&] { BareSelect(MainDb::MainDbPath()); });
    // The start-up's and every window's line table.
    const double load = Best([&] { mShellTv::LoadRailMaster(db); });
    // The railway master: its tree read, and its window opened on it and closed.
    cItemStructPtr tree;
    const double read = Best([&] {
        tree = std::make_shared<cItemStruct>();
        fEstRailEx::ReadTable(db, tree);
    });
    // A list that must carry every loaded line and station: the figures mean nothing if one is missing.
    const auto expectAll = [&](const char *what, long shownLines, long shownStations) {
        if (shownLines != lines || shownStations != stations)
            BenchSupport::SetUpFailed(QStringLiteral("%1 %2 lines, %3 stations of %4, %5")
                                          .arg(QString::fromUtf8(what))
                                          .arg(shownLines)
                                          .arg(shownStations)
                                          .arg(lines)
                                          .arg(stations));
    };
    // The tree holds every loaded line and, under them, every station.
    {
        const QList<cGroupItemPtr> treeLines = tree->GroupItems()->NewEnum();
        long treeStations = 0;
        for (const cGroupItemPtr &l : treeLines)
            treeStations += l->SubItems()->Count();
        expectAll("the master's tree holds", long(treeLines.size()), treeStations);
    }
    Session session;
    int windowLines = -1, comboLines = -1;
    const double window = Best([&] {
        fEstRailEx w(session);
        QTimer::singleShot(0, &w, [&] {
            // What the open window lists: a heading row, then a row a line; its line box names each line.
            if (const auto *grid = w.findChild<cGridView *>(QStringLiteral("vfTrain")))
                windowLines = grid->Rows() - 1;
            if (const auto *box = w.findChild<QComboBox *>(QStringLiteral("cobTrain")))
                comboLines = box->count();
            static_cast<QDialog &>(w).reject();
        });
        w.ShowDlg(tree);
    });
    if (windowLines != lines || comboLines != lines)
        BenchSupport::SetUpFailed(QStringLiteral("the master's window lists %1 lines and its box %2, of %3")
                                      .arg(windowLines)
                                      .arg(comboLines)
                                      .arg(lines));
    // The search's line and station grid, and its line list with the stations of the longest line.
    cEnsenGrid grid;
    const double ensen = Best([&] { grid.Fill(gRailLines); });
    // The line table and the search's grid carry every loaded line and station.
    long tableLines = 0, tableStations = 0;
    for (const RailLine &l : gRailLines) {
        tableLines += l.沿線名.isEmpty() ? 0 : 1;
        for (const RailStation &st : l.Stations)
            tableStations += st.駅名.isEmpty() ? 0 : 1;
    }
    expectAll("the line table holds", tableLines, tableStations);
    long gridLines = 0, gridStations = 0;
    for (const cEnsenGrid::Row &r : grid.Rows())
        for (const cEnsenGrid::Slot &c : r.cells)
            if (!r.hidden && !c.name.isEmpty())
                ++(c.bold ? gridLines : gridStations);
    expectAll("the search grid shows", gridLines, gridStations);
    qsizetype longest = 0;
    for (qsizetype i = 0; i < gRailLines.size(); ++i)
        if (gRailLines[i].Stations.size() > gRailLines[longest].Stations.size())
            longest = i;
    QComboBox train, station;
    const double combos = Best([&] {
        train.clear();
        train.addItem(QString());
        for (const RailLine &l : gRailLines)
            if (!l.沿線名.isEmpty())
                train.addItem(l.沿線名);
        station.clear();
        station.addItem(QString());
        for (const RailStation &s : gRailLines[longest].Stations)
            station.addItem(s.駅名);
    });
    // The line list offers a blank and every line, the station list a blank and every station of that line.
    if (train.count() != lines + 1 || station.count() != gRailLines[longest].Stations.size() + 1)
        BenchSupport::SetUpFailed(QStringLiteral("the search lists hold %1 lines, %2 stations")
                                      .arg(train.count() - 1)
                                      .arg(station.count() - 1));

    std::printf("%d lines, %d stations\n", lines, stations);
    std::printf("bare SELECT of both tables         : %.4f s\n", bare);
    std::printf("line table load (LoadRailMaster)   : %.4f s  (ratio %.1f)\n", load, load / bare);
    std::printf("railway master tree (ReadTable)    : %.4f s  (ratio %.1f)\n", read, read / bare);
    std::printf("railway master window open, close  : %.4f s  (ratio %.1f)\n", window, window / bare);
    std::printf("search line and station grid       : %.4f s  (ratio %.1f)\n", ensen, ensen / bare);
    std::printf("search line list, longest line     : %.4f s  (ratio %.1f; %lld stations)\n", combos, combos / bare,
                qlonglong(gRailLines[longest].Stations.size()));
    db.Close();
    MainDb::CloseConnection();
    return 0;
}
