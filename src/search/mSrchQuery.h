#pragma once
#include <QString>
#include <QVariantList>

class cSQLStringX;
class cSrchFormState;

// A finished property search: the list SELECT with its values bound, and the clause's stored text.
struct cSrchQuery
{
    QString Select;      // base SELECT with the clause and the kind and class filters, no ORDER BY
    QString Sql;         // Select with the query set's ORDER BY
    QVariantList Params; // the values of Select's ? in order
    QString StoredWhere; // the clause as 検索条件マスタ keeps it; never run
    QString StoredSql;   // the whole query in that form, as a saved search stores it; never run
    qint32 SourceIndex = 5;
};

// The result list of the search window: it runs a finished search and shows it.
class ISrchResultList
{
public:
    virtual ~ISrchResultList() = default;
    // layout: apply the saved column layout in full. Returns the number of properties found.
    virtual long DBQuery_Search(const cSrchQuery &query, bool layout) = 0;
};

namespace mSrchQuery {
// The WHERE clause, its class code as SourceIndex (kept as it is with keepClass), the base SELECT "<prefix>0",
// the query set's kind and class filters and its ORDER BY; the query set itself is not touched. A refused
// condition returns false; with listAllWhenRefused it still gives the query with only the kind and class filters,
// as the list of a newly chosen kind must show something of that kind.
bool Compose(cSrchFormState &form, const cSQLStringX &querySet, const QString &prefix, bool keepClass, cSrchQuery &out,
             bool listAllWhenRefused = false);
// A search of the window: Compose, then the caller's query set takes the SELECT (as a self-contained text, see
// Portable) and SourceIndex, the profile is written when a path is given, and the list runs the query. A refused
// condition stops before any of that: the query set, the profile and the list stay as they were; after a change
// of kind (newKind), whose list cannot stay, the list shows the whole kind and class instead. False when refused.
bool RunSearch(cSrchFormState &form, cSQLStringX &bukkenSql, const QString &prefix, bool keepClass,
               const QString &profilePath, ISrchResultList &list, bool layout, bool newKind = false);
// COUNT(*) of the search on the main database.
long Count(const cSrchQuery &query);
// "<n>件".
QString CountCaption(long count);
// The SELECT as a text that runs without binding: each value is kept in a TEMP table of the main connection and
// the text reads it from there, so no typed value ever becomes SQL text. For the holders of a query text only
// (the query sets of the list windows).
QString Portable(const QString &sql, const QVariantList &params);
} // namespace mSrchQuery

// The runners of saved searches: each rebuilds its query from the saved condition profile, never from the SQL
// text stored with it.
namespace mSavedSearch {
// The saved search's list query over "lst0" with its kind (検索条件マスタ 物件種別) and its class (the profile's
// cobClass). False when the profile is missing or its condition is refused.
bool RebuildQuery(long number, cSrchQuery &out);
// COUNT(*) of the rebuilt query; 0 when there is none.
long CountMatches(long number);
// The rebuilt SELECT as a self-contained text, for the list windows' quick find; empty when there is none.
QString ListSelect(long number);
} // namespace mSavedSearch
