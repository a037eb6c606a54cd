/*
 * Joins the condition clause to a query set's base SELECT and hands the finished query to a result
 * list, a counter or a holder of query text. Window searches and saved searches share the same
 * composing step; a saved search first rebuilds a form from its profile. The bound query is what
 * runs, and callers that can hold only text get one whose values are read from a temp table.
 */
#include "search/mSrchQuery.h"

#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cSQLStringX.h"
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "search/mSrchWhere.h"

#include <QFileInfo>

namespace mSrchQuery {

bool Compose(cSrchFormState &form, const cSQLStringX &querySet, const QString &prefix, bool keepClass, cSrchQuery &out,
             bool listAllWhenRefused)
{
    // A refused clause comes back with empty text and no values, so when listing is still wanted
    // the steps below yield the plain base query with its filters.
    const cSrchWhere w = mSrchWhere::BuildSearchWhere(form);
    if (w.Refused && !listAllWhenRefused)
        return false;
    cSQLStringX q = querySet;
    if (!keepClass)
        q.SetSourceIndex(w.ClassCode);
    const QString base = q.SourceQuery(prefix + u'0');
    // The copy is used twice. The stored form goes first, so that Query() and MakeQuery() below
    // read the form with placeholders.
    q.QueryClassOn(base + w.Text);
    out.StoredSql = q.MakeQuery();
    q.QueryClassOn(base + w.Sql);
    out.Select = q.Query();
    out.Sql = q.MakeQuery();
    out.Params = w.Params;
    out.StoredWhere = w.Text;
    out.SourceIndex = q.SourceIndex();
    return !w.Refused;
}

bool RunSearch(cSrchFormState &form, cSQLStringX &bukkenSql, const QString &prefix, bool keepClass,
               const QString &profilePath, ISrchResultList &list, bool layout, bool newKind)
{
    cSrchQuery query;
    if (!Compose(form, bukkenSql, prefix, keepClass, query, newKind)) {
        if (newKind) {
            bukkenSql.SetSourceIndex(query.SourceIndex);
            // This SELECT has no clause and so no values; it needs no conversion by Portable.
            bukkenSql.SetQuery(query.Select);
            list.DBQuery_Search(query, layout);
        }
        return false;
    }
    bukkenSql.SetSourceIndex(query.SourceIndex);
    bukkenSql.SetQuery(Portable(query.Select, query.Params));
    if (!profilePath.isEmpty())
        mSrchProfile::WriteSrchItems(profilePath, form);
    list.DBQuery_Search(query, layout);
    return true;
}

long Count(const cSrchQuery &query)
{
    return cPagedQuery::TotalCountOf(MainDb::Acquire(), query.Select, query.Params);
}

QString CountCaption(long count)
{
    return QString::number(count) + QStringLiteral("件");
}

QString Portable(const QString &sql, const QVariantList &params)
{
    if (params.isEmpty())
        return sql;
    cDatabase db(MainDb::Acquire());
    db.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 検索値 (番号 INTEGER PRIMARY KEY, 値)"));
    // Numbering goes on after the highest row, so texts handed out earlier keep their own values.
    qint64 next = db.Scalar(QStringLiteral("SELECT COALESCE(MAX(番号), 0) + 1 FROM temp.検索値")).toLongLong();
    QString out;
    out.reserve(sql.size() + params.size() * 40);
    qsizetype p = 0;
    bool inText = false;
    for (QChar c : sql) {
        // A "?" inside a quoted literal is text, not a placeholder. A doubled quote flips the flag
        // twice and leaves it unchanged.
        if (c == u'\'')
            inText = !inText;
        if (c != u'?' || inText) {
            out += c;
            continue;
        }
        // With next at 7, the placeholder becomes a subselect for 番号=7. Values are taken in the
        // order of the placeholders.
        db.Execute(QStringLiteral("INSERT INTO temp.検索値 (番号, 値) VALUES (?, ?)"), {next, params.value(p++)});
        out += QStringLiteral("(SELECT 値 FROM temp.検索値 WHERE 番号=%1)").arg(next++);
    }
    return out;
}

} // namespace mSrchQuery

namespace mSavedSearch {

bool RebuildQuery(long number, cSrchQuery &out)
{
    const QString profile = mSrchProfile::SavedSearchFile(number);
    if (!QFileInfo::exists(profile))
        return false;
    cDatabase db(MainDb::Acquire());
    const QVariant kind =
        db.Scalar(QStringLiteral("SELECT 物件種別 FROM %1 WHERE 物件モード<>0 AND 番号=?")
                      .arg(MainDb::QuoteName(QStringLiteral("検索条件マスタ") + AppContext::SelectNumber())),
                  {qint32(number)});
    cSrchFormState form;
    // The grid needs its cells before the profile is read, since the stored ticks are laid over
    // them.
    form.grdEnsenEki.Fill(gRailLines);
    mSrchProfile::ReadSrchItems(profile, form);
    cSQLStringX q;
    // A saved search without a matching row or kind runs with -1.
    q.SetSyubetu(kind.isNull() ? -1 : kind.toInt());
    q.SetDefaultItem(QStringLiteral("物件番号"));
    return mSrchQuery::Compose(form, q, QStringLiteral("lst"), false, out);
}

long CountMatches(long number)
{
    cSrchQuery q;
    return RebuildQuery(number, q) ? mSrchQuery::Count(q) : 0;
}

QString ListSelect(long number)
{
    cSrchQuery q;
    return RebuildQuery(number, q) ? mSrchQuery::Portable(q.Select, q.Params) : QString();
}

} // namespace mSavedSearch
