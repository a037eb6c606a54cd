// The bare peers' reading of statement rows into a plain Qt model, shared by the list benchmarks.
#pragma once

#include <QList>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace BareRows {

// A column of the current row as text; null as empty.
inline QString ColumnText(sqlite3_stmt *st, int i)
{
    if (sqlite3_column_type(st, i) == SQLITE_NULL)
        return {};
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(st, i)), sqlite3_column_bytes16(st, i) / 2);
}

// Steps the statement to its end, appending each row to model: a checkable mark, ticked where marks holds a non-zero
// value at the row's index, then the first columns of the row as text. Returns those texts, row by row.
inline QList<QStringList> AppendMarkedRows(QStandardItemModel &model, sqlite3_stmt *st, int columns,
                                           const std::vector<char> &marks)
{
    QList<QStringList> texts;
    for (size_t r = 0; sqlite3_step(st) == SQLITE_ROW; ++r) {
        QList<QStandardItem *> items;
        auto *mark = new QStandardItem;
        mark->setCheckable(true);
        mark->setCheckState(r < marks.size() && marks[r] ? Qt::Checked : Qt::Unchecked);
        items << mark;
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            row << ColumnText(st, c);
            items << new QStandardItem(row.last());
        }
        texts << row;
        model.appendRow(items);
    }
    return texts;
}

} // namespace BareRows
