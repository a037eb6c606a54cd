// One change of the property master's 物件名 and 住所1 suggestion boxes over 100,000 properties:
// - the list's query as the keystroke runs it (under its time budget, read to the end as the list fill does) and,
//   where the budget stopped it, the whole query that fills the list once the typing has paused;
// - what a user waits for in the window: the last character committed into txtBukken / txtAddress1 (or the box
//   emptied with Backspace), the longest the window is then held at once (the fill after the typing pause, the
//   later rows), and the time until the list shows every row;
// - the bare peer: the list's SELECT DISTINCT ... ORDER BY stepped to its end in SQLite, whose non-empty rows the
//   list must show, every one of them.
//   bench_AutoCompleteQuery [properties]  build the database in a temporary folder, print the medians of 9 (queries)
//   and 5
//                               (window) runs per text
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "property/EstFieldRules.h"
#include "property/cEstFormState.h"
#include "property/windows/fEstMastEx.h"

#include "support/BenchSupport.h"
#include "support/ListWait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
// 100,000 unless a size is given (1000000).
int kProperties = 100000;
constexpr int kRuns = 9;
constexpr int kWindowRuns = 5;

void buildDatabase()
{
    BenchSupport::InsertRows(
        QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 物件名フリガナ, 住所1, 特選コード, "
                       "特色コード) VALUES (?,0,?,?,?,?,?,?)"),
        kProperties, [](sqlite3_stmt *st, int n) {
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n % 20000);
            const QString reading = QStringLiteral("ｻﾝﾌﾟﾙ%1").arg(n % 20000);
            const QString address = QStringLiteral("東京都千代田区千代田%1丁目").arg(n % 900);
            const QString codes(200, QLatin1Char('0'));
            sqlite3_bind_int(st, 1, n);
            sqlite3_bind_int(st, 2, n % 5);
            sqlite3_bind_text16(st, 3, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 4, reading.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 5, address.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 6, codes.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 7, codes.utf16(), -1, SQLITE_TRANSIENT);
        });
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    cDatabase db(MainDb::Acquire());
    BenchSupport::AddSideRows(db);
}

// Milliseconds of one read of the list (with the budget a keystroke gives it, or none), its rows and whether it
// ran to its end.
double runOnce(const QString &column, const QString &typed, int budgetMs, long &rows, bool &complete)
{
    QElapsedTimer t;
    t.start();
    const EstFieldRules::Suggestions s = EstFieldRules::ReadSuggestions(column, typed, budgetMs);
    rows = long(s.rows.size());
    complete = s.complete;
    return double(t.nsecsElapsed()) / 1e6;
}

// The bare peer: the list's statement stepped in SQLite, its non-empty values counted.
double bareOnce(const EstFieldRules::ListQuery &q, long &rows)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, q.sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    for (int i = 0; i < q.params.size(); ++i) {
        const QString p = q.params.at(i).toString();
        sqlite3_bind_text16(st, i + 1, p.utf16(), -1, SQLITE_TRANSIENT);
    }
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows += sqlite3_column_bytes16(st, 0) > 0;
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

struct Owner : IEstOwner
{
    QWidget window;
    void Check_Est_Status() override {}
    QWidget *OwnerWindow() override { return &window; }
};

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
    if (argc > 1) {
        bool ok = false;
        kProperties = QString::fromLocal8Bit(argv[1]).toInt(&ok);
        if (!ok || kProperties < 100)
            BenchSupport::SetUpFailed(
                QStringLiteral("usage: %1").arg(QStringLiteral("bench_AutoCompleteQuery [properties]")));
    }
    const BenchSupport::TempHome home;
    Clock::Set(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    buildDatabase();

    Owner owner;
    auto *w = new fEstMastEx;
    if (w->ShowSingle(7, false, &owner) == -1)
        BenchSupport::SetUpFailed(QStringLiteral("the property master did not open property 7"));
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        BenchSupport::SetUpFailed(QStringLiteral("the property master did not become active"));

    std::printf("%d properties\n", kProperties);
    std::printf("%-8s %-16s %6s %9s %9s | %9s %10s %10s %8s %6s\n", "column", "typed", "rows", "budget ms", "whole ms",
                "key ms", "longest ms", "full ms", "bare ms", "ratio");
    struct Case
    {
        const char *column, *typed;
    };
    bool failed = false;
    for (const Case &c : {Case{"物件名", ""}, Case{"物件名", "マンション1"}, Case{"物件名", "19999号"},
                          Case{"物件名", "100%"}, Case{"住所1", "千代田1"}, Case{"住所1", ""}}) {
        const QString column = QString::fromUtf8(c.column), typed = QString::fromUtf8(c.typed);
        const bool name = column == u"物件名";
        long rows = 0, bareRows = 0;
        bool complete = true;
        const double key = BenchSupport::Median(
            kRuns, [&] { return runOnce(column, typed, EstFieldRules::kSuggestBudgetMs, rows, complete); });
        const double whole = BenchSupport::Median(kRuns, [&] { return runOnce(column, typed, 0, rows, complete); });
        const EstFieldRules::ListQuery q = EstFieldRules::AutoCompleteQuery(column, typed);
        const double bare = BenchSupport::Median(kRuns, [&] { return bareOnce(q, bareRows); });

        auto *box = w->Widgets().As<QLineEdit>(name ? QStringLiteral("txtBukken") : QStringLiteral("txtAddress1"));
        auto *list = w->Widgets().As<QTreeWidget>(name ? QStringLiteral("lvwBukken") : QStringLiteral("lvwAddress"));
        if (!box || !list)
            BenchSupport::SetUpFailed(QStringLiteral("the property master has no box or list for ") + column);
        QList<double> keys, holds, fills;
        BenchSupport::ListWait wait;
        for (int i = 0; i < kWindowRuns; ++i) {
            box->setFocus();
            QCoreApplication::processEvents();
            bool &lock = name ? w->Form().mEventLockBukken : w->Form().mEventLockAddress;
            // The box holds all but the last character (or one to be erased), written as a loaded record is.
            lock = true;
            box->setText(typed.isEmpty() ? QStringLiteral("x") : typed.left(typed.size() - 1));
            box->end(false);
            lock = false;
            list->hide();
            wait = BenchSupport::TypeAndWait(list, int(bareRows), [&] {
                if (typed.isEmpty()) {
                    QTest::keyClick(box, Qt::Key_Backspace);
                } else {
                    QInputMethodEvent e;
                    e.setCommitString(typed.right(1));
                    QApplication::sendEvent(box, &e);
                }
            });
            keys << wait.keystroke;
            holds << wait.hold;
            fills << wait.filled;
        }
        std::printf("%-8s %-16s %6ld %9.1f %9.1f | %9.1f %10.1f %10.1f %8.1f %6.2f\n", c.column,
                    typed.isEmpty() ? "(emptied)" : c.typed, bareRows, key, whole, median(keys), median(holds),
                    median(fills), bare, median(fills) / bare);
        if (rows != bareRows || wait.rows != bareRows || *std::min_element(fills.begin(), fills.end()) < 0 ||
            box->text() != typed) {
            std::fprintf(stderr, "%s %s: the query gave %ld rows, the list showed %d, the bare statement %ld\n",
                         c.column, c.typed, rows, wait.rows, bareRows);
            failed = true;
        }
    }
    w->close();
    if (failed)
        BenchSupport::SetUpFailed(QStringLiteral("a list did not show the rows of its bare statement"));
    return 0;
}
