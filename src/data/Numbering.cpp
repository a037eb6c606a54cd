#include "data/Numbering.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"

#include <QHash>
#include <optional>

namespace Numbering {

qint32 TakeCounter(const cDatabase &db, const QString &column)
{
    // Alone it takes the write lock for the read and the update; inside a transaction (an import's run) it holds
    // the lock already, and a savepoint of its own would guard nothing: the update is its last step.
    std::optional<cTransaction> tx;
    if (db.Connection()->Depth() == 0)
        tx.emplace(db);
    // The two texts of a counter, made once: an import takes a number for every row.
    struct Texts
    {
        QString read, write;
    };
    thread_local QHash<QString, Texts> texts;
    auto it = texts.constFind(column);
    if (it == texts.cend()) {
        const QString col = MainDb::QuoteName(column);
        const QString table = MainDb::QuoteName(QString::fromUtf8(kCounterTable));
        it = texts.insert(column, {QStringLiteral("SELECT rowid, ") + col + QStringLiteral(" FROM ") + table +
                                       QStringLiteral(" ORDER BY rowid LIMIT 1"),
                                   QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + col +
                                       QStringLiteral("=? WHERE rowid=?")});
    }
    cStatement rs(*db.Connection(), it->read);
    if (!rs.Next())
        return -1;
    const QVariant value = rs.Value(1);
    if (value.isNull())
        throw TvError(DbErr::kInvalidNull,
                      Err::StandardDescription(DbErr::kInvalidNull) + QStringLiteral(" (") + column +
                          QStringLiteral(")"),
                      QStringLiteral("cRecordset"));
    const qint32 n = value.toInt();
    const QVariant row = rs.Value(0);
    rs.Reset();
    db.Execute(it->write, {n + 1, row});
    if (tx)
        tx->Commit();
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
