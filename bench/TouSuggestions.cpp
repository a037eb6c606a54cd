// One refill of the building master's 管理会社 suggestion list over 100,000 properties with 5,000 distinct companies:
// - the query each change of the box runs ("*" + typed + "*" through JETLIKE, the text bound), read to its end,
//   against the same SELECT DISTINCT ... ORDER BY written with SQLite's built-in LIKE and stepped in SQLite;
// - what a user waits for in the window: the last character typed into txtKanriCorp (or the box emptied with
//   Backspace), the longest the window is then held at once, and the time until lvwKanri shows every row, which
//   must be the rows of the bare query.
//   bench_TouSuggestions [properties]  build the database in a temporary folder, print the medians of 9 (queries) and 5
//                            (window) runs per text
#include "buildings/TouInputs.h"
#include "buildings/TouServices.h"
#include "buildings/windows/cTouFieldEditors.h"
#include "buildings/windows/fTouMast.h"
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include "support/BenchSupport.h"
#include "support/ListWait.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>

namespace {
// 100,000 unless a size is given (1000000).
int kProperties = 100000;
constexpr int kCompanies = 5000;
constexpr int kRuns = 9;
constexpr int kWindowRuns = 5;

void buildDatabase()
{
    BenchSupport::InsertRows(QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 管理会社) VALUES (?,0,?,?)"),
                             kProperties, [](sqlite3_stmt *st, int n) {
                                 const QString company = QStringLiteral("第%1管理サービス").arg(n % kCompanies);
                                 sqlite3_bind_int(st, 1, n);
                                 sqlite3_bind_int(st, 2, n % 5);
                                 sqlite3_bind_text16(st, 3, company.utf16(), -1, SQLITE_TRANSIENT);
                             });
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
}

// Milliseconds of one query read to its end, and the entries it gave.
double runOnce(const QString &sql, const QVariantList &params, long &rows)
{
    QElapsedTimer t;
    t.start();
    cDatabase db(MainDb::Acquire());
    cRecordset rs = db.OpenRecordset(sql, params);
    rows = 0;
    for (; !rs.Eof(); rs.MoveNext())
        rows += !rs.Text(rs.FieldName(0)).isEmpty();
    return double(t.nsecsElapsed()) / 1e6;
}

// The bare peer: the statement stepped in SQLite, its non-empty values counted.
double bareOnce(const QString &sql, const QString &pattern, long &rows)
{
    sqlite3 *db = MainDb::Acquire()->Handle();
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_bind_text16(st, 1, pattern.utf16(), -1, SQLITE_TRANSIENT);
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows += sqlite3_column_bytes16(st, 0) > 0;
    sqlite3_finalize(st);
    return double(t.nsecsElapsed()) / 1e6;
}

struct NoCaller : ITouCaller
{
    bool IsPropertyMaster() const override { return false; }
    void DBQuery_Search(const QString &) override {}
    void DBQuery_Change(int) override {}
    void ShowCaller() override {}
};

void typeKey(QWidget *box, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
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
            BenchSupport::SetUpFailed(QStringLiteral("usage: bench_TouSuggestions [properties]"));
    }
    const BenchSupport::TempHome home;
    buildDatabase();

    gKindTable.clear();
    for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "物件"})
        gKindTable << KindEntry{QString::fromUtf8(k), {}, {}};
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    NoCaller caller;
    qint32 bukkenNo = 0, touNo = 0;
    gCurrentSyubetu = 0;
    fTouMast *w = fTouMast::SubLoad(&caller, bukkenNo, touNo, 0, QStringLiteral("SELECT caller"));
    auto *box = w ? w->As<QLineEdit>(QStringLiteral("txtKanriCorp")) : nullptr;
    auto *list = w ? w->As<QTreeWidget>(QStringLiteral("lvwKanri")) : nullptr;
    if (!box || !list)
        BenchSupport::SetUpFailed(QStringLiteral("the building master has no 管理会社 box or list"));
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        BenchSupport::SetUpFailed(QStringLiteral("the building master did not become active"));

    std::printf("%d properties, %d companies\n", kProperties, kCompanies);
    std::printf("%-8s %6s %10s %9s %6s | %13s %12s %14s %8s\n", "typed", "rows", "JETLIKE ms", "LIKE ms", "ratio",
                "keystroke ms", "longest ms", "list full ms", "full/LIKE");
    bool failed = false;
    for (const char *typed : {"1", "管", "99", "第4999", ""}) {
        const QString t = QString::fromUtf8(typed);
        const EstFieldRules::ListQuery q = TouInputs::SuggestionQuery(QStringLiteral("lvwKanri"), t);
        const QString plain =
            QStringLiteral("SELECT DISTINCT 管理会社 FROM B_物件 WHERE 管理会社 LIKE ? ORDER BY 管理会社");
        long rows = 0, plainRows = 0;
        const double jet = BenchSupport::Median(kRuns, [&] { return runOnce(q.sql, q.params, rows); });
        const double like = BenchSupport::Median(
            kRuns, [&] { return bareOnce(plain, QLatin1Char('%') + t + QLatin1Char('%'), plainRows); });

        // The box holds all but the last character (or one character to be erased), written as a loaded record is.
        BenchSupport::ListWait wait;
        QList<double> keys, holds, fills;
        for (int i = 0; i < kWindowRuns; ++i) {
            box->setFocus();
            w->Editors().LockFieldEvents(true);
            box->setText(t.isEmpty() ? QStringLiteral("x") : t.left(t.size() - 1));
            w->Editors().LockFieldEvents(false);
            list->hide();
            QCoreApplication::processEvents();
            wait = BenchSupport::TypeAndWait(list, int(plainRows), [&] {
                if (t.isEmpty())
                    QTest::keyClick(box, Qt::Key_Backspace);
                else
                    typeKey(box, t.right(1));
            });
            keys << wait.keystroke;
            holds << wait.hold;
            fills << wait.filled;
        }
        std::sort(keys.begin(), keys.end());
        std::sort(holds.begin(), holds.end());
        std::sort(fills.begin(), fills.end());
        const double key = keys[kWindowRuns / 2], hold = holds[kWindowRuns / 2], full = fills[kWindowRuns / 2];
        std::printf("%-8s %6ld %10.1f %9.1f %6.2f | %13.1f %12.1f %14.1f %8.2f\n", typed[0] ? typed : "(empty)",
                    plainRows, jet, like, jet / like, key, hold, full, full / like);
        // The query and the list showed the rows of the bare statement, every one of them.
        if (rows != plainRows || wait.rows != plainRows || fills.first() < 0 || box->text() != t) {
            std::fprintf(stderr, "%s: the query gave %ld rows, the list showed %d, the bare statement %ld\n", typed,
                         rows, wait.rows, plainRows);
            failed = true;
        }
    }
    delete w;
    if (failed)
        BenchSupport::SetUpFailed(QStringLiteral("a list did not show the rows of its bare statement"));
    return 0;
}
