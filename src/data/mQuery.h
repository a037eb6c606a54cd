#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

// The list query of a database-bound list window: its SELECT, the direction and the sort columns.
struct ListQuery
{
    QString Source;           // one SELECT without ORDER BY
    QString Order;            // "ASC" or "DESC", for every sort column
    QString Items;            // comma-separated sort columns; after a load only those that exist
    QVariantList Params = {}; // the values of the ? in Source
};

// The list kinds of the list-query loader and the window-free steps of its load. The grid side is in
// mQueryGrid.h (user-interface library).
namespace mQuery {
struct ListKind
{
    QString LayoutName;  // section of the layout file
    QString LayoutCode;  // its file code
    QString Statement;   // the SELECT whose columns are tested and laid out
    QString DefaultSort; // comma-separated
    QString KeyField;    // the list's key, always the last sort term; empty for none
};

// Kinds 0, 1, 2, 3, 4 and 6; false for any other. Kind 6's statement is the source itself.
bool Kind(int listKind, const QString &source, ListKind &kind);
// Whether the statement has a result column of exactly that name (empty name: false). Raises when the
// statement does not run.
bool HasField(const QString &statement, const QString &name);
// The sort columns of items (with the missing defaults appended) that the statement has. A qualified name
// "table.column" that is no column of its own counts by its column part when the statement has that.
// Returns the kept names as given and, in fields, the result column each one sorts on.
QStringList KeptSortColumns(const QString &statement, const QString &items, const QString &defaults,
                            QStringList &fields);
// The columns a kind never shows (read from BCodeMode and DispMode).
QStringList HiddenColumns(int listKind);
} // namespace mQuery
