#pragma once
#include <QString>
#include <QStringList>

// The checks every ORDER BY built from settings passes (sort items and directions come from settings files, so
// nothing else may reach the statement). cSQLStringX::MakeQuery applies them; they live with its statement reader
// in cSQLStringX.cpp.
namespace SortOrderCheck {

// The sort terms of keys for query, whose result columns are columns: each key that is a plain name of a result
// column (or "source.column" with a source query reads) followed by direction when that is ASC or DESC (in any
// case, written upper-case). Other keys and directions are left out with a WARN line in the text log.
QStringList Terms(const QString &query, const QStringList &columns, const QStringList &keys, const QString &direction);
// An ORDER BY list "key [direction], ..." checked term by term as above (a term without one is ascending).
QString OrderBy(const QString &query, const QStringList &columns, const QString &terms);
// The result columns of a statement as far as its text tells: the columns of the schema's tables and views it
// reads and the names it gives its expressions.
QStringList ResultColumns(const QString &query);

} // namespace SortOrderCheck
