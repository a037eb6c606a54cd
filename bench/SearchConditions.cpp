// Five typical property searches over 100,000 properties: the query the search builds (values bound, text
// matching through JETLIKE) against the same search written by hand with SQLite's built-in LIKE, GLOB and instr,
// and the matcher as it ran before its fast path (registered here as JETLIKE_PLAIN) for comparison.
//   bench_SearchConditions     build the database in a temporary folder, print the median of 9 counts per search
//                              (the three ways timed in turn, run by run)
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "search/cSrchFormState.h"
#include "search/mSrchWhere.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <sqlite3.h>

namespace {
// The row count passed to the insert and checked again by ExpectRows before any search is timed,
// so a partly filled table stops the run instead of giving figures.
constexpr int kProperties = 100000;
constexpr int kRuns = 9;

void buildDatabase()
{
    const QStringList wards = {QStringLiteral("渋谷区"), QStringLiteral("新宿区"), QStringLiteral("港区"),
                               QStringLiteral("世田谷区"), QStringLiteral("目黒区")};
    // The fixed seed gives the same codes on every run, so row counts and times stay comparable
    // between runs. The row lambda draws eight numbers per row from this one generator, so adding
    // a draw changes the codes of all later rows.
    std::mt19937 rnd(42);
    BenchSupport::InsertRows(
        QStringLiteral("INSERT INTO B_物件 (物件番号, 物件分類, 種別, 物件名, 物件名フリガナ, 住所1, 価格, 土地面積, "
                       "特選コード, 西暦築年月, HP公開) VALUES (?,0,0,?,?,?,?,?,?,?,?)"),
        kProperties, [&](sqlite3_stmt *st, int n) {
            // The number wraps at 20000, so rows 1 and 20001 share a name. The search for マンション1
            // finds each number that begins with 1 (1, 10, 1999, 10000), which is more than half
            // of the rows.
            const QString name = QStringLiteral("サンプルマンション%1号棟").arg(n % 20000);
            // The reading is in half-width kana and never holds マンション, so the name search finds
            // its rows through 物件名 and still has to test both columns on the others.
            const QString reading = QStringLiteral("ｻﾝﾌﾟﾙ%1").arg(n % 20000);
            // The five wards take turns, so one row in five is in 渋谷区, while every address begins
            // with 東京都.
            const QString address = QStringLiteral("東京都%1神南%2丁目").arg(wards[n % wards.size()]).arg(n % 900);
            // Only the first eight of the 200 digits vary. The pattern 1#1# fixes the first and
            // third, so about one row in four passes it before the price is looked at.
            QString code(200, u'0');
            for (int i = 0; i < 8; ++i)
                code[i] = rnd() % 2 ? u'1' : u'0';
            // Year and two-digit month, so comparing the texts also compares the dates. The month
            // part is n % 13 and runs from 00 to 12: n = 13 gives 1993/00, n = 44 gives 2024/05.
            const QString built = QStringLiteral("%1/%2").arg(1980 + n % 45).arg(n % 13, 2, 10, QLatin1Char('0'));
            sqlite3_bind_int(st, 1, n);
            // Length -1 reads up to the terminating zero. SQLITE_TRANSIENT makes SQLite copy the
            // text, which it needs because the strings are gone when this lambda returns, before
            // or after the row is stepped.
            sqlite3_bind_text16(st, 2, name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 3, reading.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 4, address.utf16(), -1, SQLITE_TRANSIENT);
            // Prices run from 1000 to 9999 and areas from 50 to 349, so the bounds 2000 to 8000
            // and 100 used below each leave out some rows.
            sqlite3_bind_double(st, 5, 1000 + (n % 9000));
            sqlite3_bind_double(st, 6, 50 + (n % 300));
            sqlite3_bind_text16(st, 7, code.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(st, 8, built.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 9, n % 3 ? -1 : 0);
        });
}

// The matcher as the function ran it before: both texts converted and the pattern parsed on every row.
void plainJetLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A null on either side gives null, which a WHERE clause treats as no match.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    auto text = [](sqlite3_value *v) {
        // The text must be fetched before its length: sqlite3_value_text16 may convert the value,
        // and sqlite3_value_bytes16 then gives the size of the UTF-16 form. That size is in bytes,
        // hence the division by 2 for a count of QChar.
        const void *p = sqlite3_value_text16(v);
        return QString(static_cast<const QChar *>(p), sqlite3_value_bytes16(v) / 2);
    };
    sqlite3_result_int(ctx, SqlFunctions::JetLike(text(argv[0]), text(argv[1])) ? 1 : 0);
}

double countOnce(const QString &sql, const QVariantList &params, long &rows)
{
    // The clock starts before the connection is acquired, so preparing, binding and reading are
    // timed too. The three ways of searching all go through here and carry the same overhead.
    QElapsedTimer t;
    t.start();
    cDatabase db(MainDb::Acquire());
    // The condition is joined directly to the table name, so it has to begin with a space, as the
    // texts in byHand do.
    rows = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件") + sql, params).toLongLong();
    return double(t.nsecsElapsed()) / 1e6;
}

struct Case
{
    const char *name;
    // Fills in the fields of one search on a form made afresh for it.
    std::function<void(cSrchFormState &)> set;
    const char *byHand; // the same search with the built-in functions
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A named object, so it lasts until main returns; an unnamed one would be destroyed at the end
    // of this statement.
    const BenchSupport::TempHome home;
    // The day is fixed because the hand-written 新築 search holds the limit '2023/05' as text, one
    // year before this date. Change both together.
    Clock::Set(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    buildDatabase();
    BenchSupport::ExpectRows("SELECT COUNT(*) FROM B_物件", kProperties);
    // SQLite keeps functions per connection, so this registers on the one MainDb hands out, which
    // countOnce also acquires.
    if (sqlite3_create_function_v2(MainDb::Acquire()->Handle(), "JETLIKE_PLAIN", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, plainJetLike, nullptr, nullptr, nullptr) != SQLITE_OK)
        BenchSupport::SetUpFailed(QStringLiteral("the plain LIKE function was not registered"));
    // Each byHand text must find the same rows as the form set beside it. The second search holds
    // two words parted by a full-width space, so by hand it becomes two instr tests joined by AND.
    const Case cases[] = {
        {"address 渋谷", [](cSrchFormState &f) { f.SetText(QStringLiteral("txtAddress"), QStringLiteral("渋谷")); },
         " WHERE instr(住所1, '渋谷')>0"},
        {"address 東京　渋谷",
         [](cSrchFormState &f) { f.SetText(QStringLiteral("txtAddress"), QStringLiteral("東京　渋谷")); },
         " WHERE (instr(住所1, '東京')>0 AND instr(住所1, '渋谷')>0)"},
        {"name マンション1",
         [](cSrchFormState &f) { f.SetText(QStringLiteral("txtBukken"), QStringLiteral("マンション1")); },
         " WHERE (物件名 LIKE '%マンション1%' OR 物件名フリガナ LIKE '%マンション1%')"},
        {"特選 1#1# + price",
         [](cSrchFormState &f) {
             f.SyubetuCode = QStringLiteral("1010");
             f.SetText(QStringLiteral("txtKakaku1"), QStringLiteral("2000"));
             f.SetText(QStringLiteral("txtKakaku2"), QStringLiteral("8000"));
         },
         " WHERE 特選コード GLOB '1[0-9]1[0-9]*' AND 価格>=2000 AND 価格<=8000"},
        {"新築 + HP + area",
         [](cSrchFormState &f) {
             f.SetChecked(QStringLiteral("chkShinchiku"), true);
             f.SetListIndex(QStringLiteral("cobHpUp"), 1);
             f.SetText(QStringLiteral("txtTochiMen1"), QStringLiteral("100"));
         },
         " WHERE 土地面積>=100 AND 西暦築年月>'2023/05' AND HP公開<>0"},
    };
    std::printf("%-22s %8s %10s %10s %10s %8s\n", "search", "rows", "built ms", "hand ms", "plain ms", "ratio");
    for (const Case &c : cases) {
        cSrchFormState form;
        // Set before the search's own fields, so a case could still choose another index.
        form.SetListIndex(QStringLiteral("cobClass"), 5);
        c.set(form);
        const cSrchWhere w = mSrchWhere::BuildSearchWhere(form);
        long rows = 0, handRows = 0, plainRows = 0;
        QString plainSql = w.Sql;
        // Only the function name changes, so the same bound values serve both texts. A search
        // without a JETLIKE call runs the same SQL in both columns.
        plainSql.replace(QStringLiteral("JETLIKE("), QStringLiteral("JETLIKE_PLAIN("));
        const QString byHand = QString::fromUtf8(c.byHand);
        // The medians are read below in the order of these lambdas: built, by hand, plain. Each
        // run overwrites its row count, so the last run's counts are the ones compared.
        const QList<double> m = BenchSupport::Medians(
            kRuns, {[&] { return countOnce(w.Sql, w.Params, rows); }, [&] { return countOnce(byHand, {}, handRows); },
                    [&] { return countOnce(plainSql, w.Params, plainRows); }});
        const double built = m[0], hand = m[1], plain = m[2];
        // A ratio of searches that find different rows compares different work.
        if (rows != handRows || rows != plainRows)
            BenchSupport::SetUpFailed(QStringLiteral("%1: built finds %2 rows, by hand %3, plain %4")
                                          .arg(QString::fromUtf8(c.name))
                                          .arg(rows)
                                          .arg(handRows)
                                          .arg(plainRows));
        // Three counts of zero would pass the comparison above, yet such a search says nothing
        // about the cost of finding rows.
        if (rows == 0)
            BenchSupport::SetUpFailed(QStringLiteral("%1: no row found").arg(QString::fromUtf8(c.name)));
        std::printf("%-22s %8ld %10.1f %10.1f %10.1f %8.2f\n", c.name, rows, built, hand, plain, built / hand);
    }
    return 0;
}
