#include "data/Numbering.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"

namespace Numbering {

qint32 TakeCounter(const cDatabase &db, const QString &column)
{
    cTransaction tx(db);
    const QString col = MainDb::QuoteName(column);
    const QString table = MainDb::QuoteName(QString::fromUtf8(kCounterTable));
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT rowid AS r, ") + col + QStringLiteral(" FROM ") + table +
                                     QStringLiteral(" ORDER BY rowid LIMIT 1"));
    if (rs.Eof())
        return -1;
    const qint32 n = rs.Value(column).toInt();
    const QVariant row = rs.Field(QStringLiteral("r"));
    rs.Close();
    db.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + col + QStringLiteral("=? WHERE rowid=?"),
               {n + 1, row});
    tx.Commit();
    return n;
}

qint32 MaxPlusOne(const cDatabase &db, const QString &table, const QString &column, const QString &where,
                  const QVariantList &params)
{
    cTransaction tx(db);
    QString sql = QStringLiteral("SELECT MAX(") + MainDb::QuoteName(column) + QStringLiteral(") FROM ") +
                  MainDb::QuoteName(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    const QVariant max = db.Scalar(sql, params);
    tx.Commit();
    return max.isNull() ? 1 : max.toInt() + 1;
}

} // namespace Numbering
