#pragma once
// Rows written straight into the main database: a row of any table by its columns, and a property as the list
// queries read it (one B_物件 row with its four expense and four road rows).
#include "data/cDatabase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace TestSupport {
using Columns = QList<std::pair<QString, QVariant>>;

// One row of table with the given columns.
inline void InsertRow(const cDatabase &db, const QString &table, const Columns &columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')',
               values);
}

// Property number with the given B_物件 columns; expenses and roads give the rows' columns by the queries' side
// (1 to 4, display order 0 to 3) as "諸費用名", "諸費用額", "方向", "幅員", "種別", "位置指定", "接面". The road row of
// side withoutRoad (1 to 4; 0 for none) is left out.
inline void AddPropertyRows(const cDatabase &db, qint32 number, const Columns &columns,
                            const QHash<int, Columns> &expenses = {}, const QHash<int, Columns> &roads = {},
                            int withoutRoad = 0)
{
    const QString key = QStringLiteral("物件番号"), order = QStringLiteral("表示順");
    InsertRow(db, QStringLiteral("B_物件"), Columns{{key, number}} + columns);
    for (int k = 1; k <= 4; ++k) {
        InsertRow(db, QStringLiteral("諸費用マスタ"), Columns{{key, number}, {order, k - 1}} + expenses.value(k));
        if (k != withoutRoad)
            InsertRow(db, QStringLiteral("B_物件接道"), Columns{{key, number}, {order, k - 1}} + roads.value(k));
    }
}
} // namespace TestSupport
