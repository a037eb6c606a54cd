#pragma once
#include <QString>
#include <QVariant>

class cDatabase;

// New numbers that two computers on one database must never both receive. Both run inside an IMMEDIATE
// transaction (a savepoint of the caller's when one is open), which holds the write lock from the read to the
// commit.
namespace Numbering {
inline constexpr const char *kCounterTable = "共通定義マスタ";

// A number from the counter row of 共通定義マスタ (物件番号, 顧客番号, 棟番号): reads n, stores n + 1, returns n.
// -1 when the table has no row; the caller then saves nothing. A number taken is used or lost, never handed out
// twice: it is committed at once unless the caller's transaction is open, and then it goes with that.
qint32 TakeCounter(const cDatabase &db, const QString &column);

// The highest value of column plus one (1 for an empty group) among the rows that where selects (bound params).
// Call it inside the transaction that inserts the row, so the number stays free until the insert commits.
qint32 MaxPlusOne(const cDatabase &db, const QString &table, const QString &column, const QString &where = {},
                  const QVariantList &params = {});
} // namespace Numbering
