#pragma once
#include "lists/ListServices.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class cDatabase;

// The tables that carry a list's marked rows to the report and the CSV export: the selection work table of each
// report run and the extraction sheet B_抜取表. Both are TEMP tables of this program's connection, so no other
// computer sees, drops or overwrites them; B_抜取表 shadows the shared table of that name.
namespace cListWorkTables {
// The marks of a list: every row marked or none, and the rows (by the text of their key) changed since.
struct Marks
{
    bool all = false;
    QHash<QString, bool> changed;
    bool IsMarked(const QString &key) const { return changed.value(key, all); }
};

// A list statement with its bound values.
struct Source
{
    QString sql;
    QVariantList params;
};

// Creates the work table prefix + time ("hh:mm:ss"), dropping an earlier one of ours of that name, and fills it
// with one row per marked row of the list: the key column's value (read as a number) into 業者ID for the broker
// lists, into 物件ID otherwise. count is the number of rows. Returns the table's name.
QString MakeDmyTable(const cDatabase &db, const QString &prefix, const QString &time, const Source &list,
                     const QString &keyField, bool brokers, const Marks &marks, long &count);

// Empties B_抜取表 and copies the marked rows of source (in its order, newest first) into it, no more than limit
// (0: no limit). copyAll copies every column by position; otherwise the columns the print items and the sort
// columns name. All of it in one savepoint: a failure leaves the table as it was. Returns the rows copied.
long MakeNukitoriTable(const cDatabase &db, const Source &source, const Marks &marks, long limit, bool copyAll,
                       const QList<ListPrintItem> &items, const QStringList &sortColumns);
// The columns a copy without copyAll takes for the print items and sort columns, in order, each once.
QStringList NukitoriColumns(const QList<ListPrintItem> &items, const QStringList &sortColumns);
// The extraction sheet's statement: source + " ORDER BY 物件番号 DESC" and each sort column with the direction.
QString NukitoriOrder(const QString &query, const QStringList &sortColumns, const QString &order);

// Drops every work table of ours whose name holds the prefix; failures are passed over.
void DropWorkTables(const cDatabase &db, const QString &prefix);

// Test hook: runs before each row the extraction sheet copies (its number from 1).
std::function<void(long row)> &NukitoriRowHook();
} // namespace cListWorkTables
