#include "data/SuggestionPages.h"

#include "data/MainDb.h"
#include "data/cStatement.h"

namespace SuggestionPages {

QString PageSql(const Source &source, const Cursor &cursor, int limit, QVariantList &params, const QVariant &before,
                bool nullsOnly)
{
    QStringList columns;
    for (const QString &c : source.columns)
        columns << MainDb::QuoteName(c);
    const QString key = columns.value(0);
    QStringList where;
    params = {};
    if (!source.condition.isEmpty()) {
        where << u'(' + source.condition + u')';
        params << source.params;
    }
    // After a key the page starts at that key again, skipping the rows of it already read (a name with several
    // readings spans pages that way); while only nulls were read it counts them off from the start, unless they are
    // all read.
    const bool afterKey = cursor.started && !cursor.key.isNull();
    const bool afterNulls = !afterKey && cursor.pastNulls;
    if (afterKey) {
        where << key + QStringLiteral(" >= ?");
        params << cursor.key;
    }
    if (nullsOnly)
        where << key + QStringLiteral(" IS NULL");
    else if (afterNulls)
        where << key + QStringLiteral(" IS NOT NULL");
    if (!before.isNull()) {
        where << key + QStringLiteral(" < ?");
        params << before;
    }
    QString sql = QStringLiteral("SELECT DISTINCT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                  MainDb::QuoteName(source.table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + columns.join(u',') + QStringLiteral(" LIMIT ? OFFSET ?");
    params << qlonglong(limit)
           << qlonglong(!cursor.started || afterNulls ? 0
                        : afterKey                    ? cursor.sameKey
                                                      : cursor.read);
    return sql;
}

QString WholeListSql(const Source &source)
{
    QString sql =
        QStringLiteral("SELECT DISTINCT ") + source.columns.join(u',') + QStringLiteral(" FROM ") + source.table;
    if (!source.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + source.condition;
    return sql + QStringLiteral(" ORDER BY ") + source.columns.first();
}

Page Read(const std::shared_ptr<cConnection> &connection, const Source &source, Cursor &cursor, int limit, int scan)
{
    Page page;
    if (cursor.done)
        return page;
    const int width = int(source.columns.size());
    // Steps one page's statement, its rows added and the cursor moved past them; the rows it read.
    const auto step = [&](const QString &sql, const QVariantList &params) {
        cStatement st(*connection, sql, params);
        int n = 0;
        while (st.Next()) {
            ++n;
            page.any = true;
            const QVariant key = st.Value(0);
            if (!key.isNull() && !cursor.key.isNull() && key.toString() == cursor.key.toString()) {
                ++cursor.sameKey;
            } else {
                cursor.key = key;
                cursor.sameKey = 1;
            }
            ++cursor.read;
            const QString value = key.toString();
            if (value.isEmpty())
                continue;
            QStringList row{value};
            for (int c = 1; c < width; ++c)
                row << st.Value(c).toString();
            page.rows << row;
        }
        cursor.started = true;
        return n;
    };
    // A filtered list reads a stretch of the values at a time from where it stands: values that seldom match would
    // otherwise have one page read through the whole column. The nulls come first, read on their own (a bound below
    // a value leaves them out).
    const bool stretched = scan > 0 && !source.condition.isEmpty();
    QVariantList params;
    if (stretched && !cursor.pastNulls && cursor.key.isNull()) {
        const int n = step(PageSql(source, cursor, limit, params, {}, true), params);
        if (n == limit)
            return page;
        cursor.pastNulls = true;
        limit -= n;
    }
    // The stretch ends before the first value past it (past the cursor's own, so each page moves on); none there:
    // the page reads to the end.
    QVariant before;
    if (stretched) {
        const QString key = MainDb::QuoteName(source.columns.value(0));
        const bool afterKey = !cursor.key.isNull();
        cStatement bound(*connection,
                         QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + MainDb::QuoteName(source.table) +
                             QStringLiteral(" WHERE ") + key +
                             (afterKey ? QStringLiteral(" > ?") : QStringLiteral(" IS NOT NULL")) +
                             QStringLiteral(" ORDER BY ") + key + QStringLiteral(" LIMIT 1 OFFSET ?"),
                         afterKey ? QVariantList{cursor.key, qlonglong(scan)} : QVariantList{qlonglong(scan)});
        if (bound.Next())
            before = bound.Value(0);
    }
    const int n = step(PageSql(source, cursor, limit, params, before), params);
    cursor.done = n < limit && before.isNull();
    if (n < limit && !before.isNull()) {
        // The stretch is read: the next page starts at the value that ended it.
        cursor.key = before;
        cursor.sameKey = 0;
    }
    return page;
}
} // namespace SuggestionPages
