#pragma once
#include "data/cPagedQuery.h"

#include <QList>
#include <QString>

// The property list's query as the window's query set writes it ("SELECT ... WHERE ... ORDER BY a ASC,b ASC"),
// parted into the SELECT and the sort terms the paged list runs it with.
namespace cEstListQuery {
struct Parts
{
    QString source;
    QList<cPagedQuery::Term> terms;
};
// The last ORDER BY outside brackets and quotes ends the SELECT; each term is a column, optionally quoted with
// "" or [], followed by ASC or DESC (ASC when neither). A table name before the column ("B_物件.価格") is left
// off, since the list sorts by its result columns. Without ORDER BY the terms are empty.
Parts Split(const QString &query);
} // namespace cEstListQuery
