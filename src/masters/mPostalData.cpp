/*
 * Builds and runs the SQL on the two postal tables and words the remaining time of a long
 * deletion. Table names enter the statements through Quoted, so a foreign name raises before any
 * SQL runs. The calls that count or write open the main database for themselves, while SetUpList
 * only hands the SQL and parameters of SearchSource to the paged query. With no key in the tables,
 * rows are found by the values of both columns.
 */
#include "masters/mPostalData.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <cmath>

namespace mPostalData {
namespace {
QString Quoted(const QString &table)
{
    CheckTable(table);
    return MainDb::QuoteName(table);
}

cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// Binds the code, then the address, after any other parameters. A row with NULL in either column
// is never matched by the equals signs.
const QString kPairWhere = QStringLiteral(" WHERE 郵便番号=? AND 住所=?");
} // namespace

void CheckTable(const QString &table)
{
    if (table != QString::fromUtf8(kTable) && table != QString::fromUtf8(kCustomerTable))
        Err::Raise(5, QStringLiteral("郵便番号のテーブルではありません：") + table, QStringLiteral("mPostalData"));
}

Source SearchSource(const QString &table, const QString &code, const QString &address)
{
    // substr and instr compare the typed text as it stands: %, _, * and # are characters here. An empty value
    // matches every row whose column holds a value.
    const QString join = (!code.isEmpty() && !address.isEmpty()) ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
    Source s;
    s.sql = QStringLiteral("SELECT DISTINCT 郵便番号, 住所 FROM ") + Quoted(table) + QStringLiteral(" WHERE ");
    if (code.isEmpty()) {
        s.sql += QStringLiteral("(郵便番号 IS NOT NULL)");
    } else {
        // The code is bound twice, once for its length and once for the comparison: "060" is
        // compared with the first three characters of the column.
        s.sql += QStringLiteral("(substr(郵便番号, 1, length(?))=?)");
        s.params << code << code;
    }
    // An empty value leaves its half a mere NOT NULL test. Joined with OR, that half would let in
    // nearly every row and undo the other condition.
    s.sql += join;
    if (address.isEmpty()) {
        s.sql += QStringLiteral("(住所 IS NOT NULL)");
    } else {
        s.sql += QStringLiteral("(instr(住所, ?)>0)");
        s.params << address;
    }
    return s;
}

void SetUpList(cPagedQuery &list, const QString &table, const QString &code, const QString &address)
{
    const Source s = SearchSource(table, code, address);
    list.SetSource(s.sql, s.params);
    list.SetKeyField({});
    list.SetOrder({{QStringLiteral("郵便番号"), false}, {QStringLiteral("住所"), false}});
    // The DISTINCT takes the order itself: its repeats drop out in the one sort, not a sort of every pair after it.
    list.SetOrderOnSource(true);
}

long CountRows(const QString &table, const Pair &pair)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + Quoted(table) + kPairWhere;
    return Open().Scalar(sql, {pair.code, pair.address}).toLongLong();
}

void AddPair(const QString &table, const Pair &pair)
{
    const QString sql =
        QStringLiteral("INSERT INTO ") + Quoted(table) + QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)");
    Open().Execute(sql, {pair.code, pair.address});
}

long ChangePair(const QString &table, const Pair &from, const Pair &to)
{
    // Every row of the pair, or the list (one row per pair) would go on showing the old one.
    const QString sql =
        QStringLiteral("UPDATE ") + Quoted(table) + QStringLiteral(" SET 郵便番号=?, 住所=?") + kPairWhere;
    // Kept in a variable because the transaction and the update must share one connection;
    // declared before tx, it also outlives it.
    cDatabase db = Open();
    cTransaction tx(db);
    // The new values come first because SET stands before WHERE.
    const long n = db.Execute(sql, {to.code, to.address, from.code, from.address});
    tx.Commit();
    return n;
}

long DeletePair(const QString &table, const Pair &pair)
{
    const QString sql = QStringLiteral("DELETE FROM ") + Quoted(table) + kPairWhere;
    cDatabase db = Open();
    cTransaction tx(db);
    const long n = db.Execute(sql, {pair.code, pair.address});
    tx.Commit();
    return n;
}

QString TimeFormat(qint64 milliseconds)
{
    const double s = double(milliseconds) / 1000.0;
    if (!std::isfinite(s))
        return {};
    const qint64 w = qint64(Vb::Round(s));
    // The unrounded seconds are tested: 60000 ms gives "60秒", but 60400 ms goes on with w = 60 and
    // gives "1分".
    if (s <= 60)
        return QString::number(w) + QStringLiteral("秒");
    qint64 m = w / 60;
    const qint64 r = w % 60;
    // Sixty minutes still count as minutes: 3600 s gives "60分". From 61 minutes the seconds are
    // dropped, so 3665 s gives "1時間1分".
    if (m <= 60)
        return QString::number(m) + QStringLiteral("分") +
               (r > 0 ? QString::number(r) + QStringLiteral("秒") : QString());
    const qint64 h = m / 60;
    m %= 60;
    return QString::number(h) + QStringLiteral("時間") +
           (m > 0 ? QString::number(m) + QStringLiteral("分") : QString());
}

qint64 RemainingTime(qint64 elapsed, int i, int n)
{
    // Also keeps the division below from dividing by zero.
    if (i <= 0)
        return 0;
    // The division is done in double, so no fraction is lost before the multiplication: 3000 ms
    // for 2 of 10 gives 1500 * 8 = 12000 ms.
    return qint64(Vb::Round(double(elapsed) / i * (n - i)));
}
} // namespace mPostalData
