/*
 * Builds the edit stamp of a changed record and writes it together with the changed columns. Write
 * takes its stamp columns from Stamp, which takes the time's text from Text.
 */
#include "data/EditStamp.h"

#include "core/Clock.h"
#include "data/cDatabase.h"

#include <QStringList>

namespace EditStamp {
QString Text(const QDateTime &at)
{
    // An import stamps thousands of rows with the same second: its text is made once.
    thread_local QDate day;
    // Kept per thread, so the cache needs no lock.
    thread_local QTime time;
    thread_local QString text;
    const QDate d = at.date();
    const QTime t = at.time();
    // The null text marks the first call. Times are compared with their milliseconds, so a
    // difference there only costs a new formatting.
    if (text.isNull() || d != day || t != time) {
        text = Clock::Stamp(at);
        day = d;
        time = t;
    }
    return text;
}

Columns Stamp(const QDateTime &at, bool markUpdated)
{
    Columns c{{QStringLiteral("編集日"), Text(at)}};
    if (markUpdated)
        c.append({QStringLiteral("物件情報更新"), 1});
    return c;
}

long Write(const cDatabase &db, const QString &table, const QString &keyColumn, const QVariant &key,
           const Columns &with, const QDateTime &at, bool markUpdated)
{
    QStringList set;
    QVariantList params;
    for (const auto &[column, value] : with + Stamp(at, markUpdated)) {
        set << column + QStringLiteral("=?");
        params << value;
    }
    // Added last because the key's placeholder stands in the WHERE clause, after those of the SET
    // list.
    params << key;
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE ") + keyColumn + QStringLiteral("=?"),
                      params);
}
} // namespace EditStamp
