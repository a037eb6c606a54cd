#include "data/EditStamp.h"

#include "core/Clock.h"
#include "data/cDatabase.h"

#include <QStringList>

namespace EditStamp {
QString Text(const QDateTime &at)
{
    return Clock::Stamp(at);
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
    params << key;
    return db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + set.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE ") + keyColumn + QStringLiteral("=?"),
                      params);
}
} // namespace EditStamp
