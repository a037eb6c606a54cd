#pragma once
#include "data/cPagedQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

// A list window's query as its query set writes it ("SELECT ... WHERE ... ORDER BY a ASC,b ASC"),
// parted into the SELECT and the sort terms the paged list runs it with.
namespace mPagedList {
struct Parts
{
    QString source;
    QList<cPagedQuery::Term> terms;
    QVariantList params; // values for the ?s of source
};
// The last ORDER BY outside brackets and quotes ends the SELECT; each term is a column, optionally quoted with
// "" or [], followed by ASC or DESC (ASC when neither). A table name before the column ("B_物件.価格") is left
// off, since the list sorts by its result columns. Without ORDER BY the terms are empty.
Parts Split(const QString &query);

// What a list window's paged list has of its own.
struct Paging
{
    QVariantList params; // values for the ?s of the query
    QString key = QStringLiteral("物件番号");
    // The key only when the SELECT returns it (a user's column set may leave it out); else always.
    bool keyWhenShown = true;
    // Reads the whole order at open (for marks put back by key straight away).
    bool orderAtOpen = false;
    // The SELECT the list shows in place of the query's own, made from its parts; the list is passed with the
    // query's own source set, for its result columns. Empty: the query itself.
    std::function<Parts(const Parts &parts, cPagedQuery &list)> reshape;
};
// The paged list on the main database for a list window's query: its SELECT, sorted by its ORDER BY terms and
// then the key.
std::unique_ptr<cPagedQuery> Paged(const QString &query, const Paging &paging = {});
} // namespace mPagedList
