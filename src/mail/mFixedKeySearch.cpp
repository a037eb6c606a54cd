/*
 * Turns a search key's stored definition into a number of matching properties. CountKey drives the
 * steps: it takes the kind from the definition text, has Rebuild compose a search from the key's
 * profile file, and passes that search to Count. Count drops the columns and the ordering and
 * keeps the conditions, which run with the parameters Compose produced. Nothing is kept between
 * calls.
 */
#include "mail/mFixedKeySearch.h"

#include "core/AppContext.h"
#include "core/VbCompat.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "search/mSrchQuery.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace mFixedKeySearch {

QString ProfileFile(long autoNo)
{
    return gAppPath + QStringLiteral("B_system/fixedkey/") + QString::number(autoNo) + QStringLiteral(".ini");
}

int KindFromSearchSql(const QString &sql)
{
    // The pattern takes a single character after the sign, so "種別=3" is matched whole and mid(3)
    // leaves "3". A letter also matches and counts as 0. When several conditions match, as in
    // "種別=1 OR 種別=3", the loop ends on the last one and gives 3.
    static const QRegularExpression kind(
        QStringLiteral("種別\\=\\w"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString last;
    for (auto it = kind.globalMatch(sql); it.hasNext();)
        last = it.next().captured(0);
    if (last.isEmpty())
        return 5;
    return int(Vb::Val(last.mid(3)));
}

int ReadProfileClass(const QString &profilePath)
{
    cPrivateProfile ini;
    ini.SetFileName(profilePath);
    ini.SetSectionName(QStringLiteral("Items"));
    ini.SetKeyName(QStringLiteral("cobClass"));
    ini.SetDefault(0);
    return ini.GetIntValue();
}

bool Rebuild(const QString &profilePath, int kind, cSrchQuery &out)
{
    if (!QFileInfo::exists(profilePath))
        return false;
    cSrchFormState form;
    form.grdEnsenEki.Fill(gRailLines);
    mSrchProfile::ReadSrchItems(profilePath, form);
    cSQLStringX q;
    // Kinds 0 to 4 pass unchanged; anything else, such as the 5 of KindFromSearchSql, becomes -1.
    q.SetSyubetu(kind >= 0 && kind <= 4 ? kind : -1);
    q.SetDefaultItem(QStringLiteral("物件番号"));
    return mSrchQuery::Compose(form, q, QStringLiteral("lst"), false, out);
}

long Count(const cSrchQuery &search)
{
    if (search.Select.isEmpty())
        return 0;
    // The conditions alone, from the first WHERE to the ordering, run over the properties and their brokers.
    const QString &sql = search.Select;
    // "SELECT ... WHERE a=? ORDER BY b" leaves "WHERE a=? ". Without a WHERE the string stays
    // empty and all properties are counted. The parameters are passed on whole, so every
    // placeholder must lie in the part that is kept.
    QString where;
    const qsizetype w = sql.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseSensitive);
    if (w >= 0) {
        const qsizetype o = sql.indexOf(QStringLiteral("ORDER"), w, Qt::CaseSensitive);
        where = o < 0 ? sql.mid(w) : sql.mid(w, o - w);
    }
    cDatabase db(MainDb::Acquire());
    const QString count =
        QStringLiteral(
            "SELECT COUNT(*) FROM (B_物件 LEFT JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) "
            "LEFT JOIN Q_客付業者 ON B_物件.客付業者No = Q_客付業者.客付業者番号 ") +
        where;
    return db.Scalar(count, search.Params).toLongLong();
}

bool CountKey(long autoNo, const QString &definition, long &count)
{
    count = 0;
    if (definition.isEmpty())
        return true;
    cSrchQuery search;
    if (!Rebuild(ProfileFile(autoNo), KindFromSearchSql(definition), search))
        return false;
    count = Count(search);
    return true;
}

} // namespace mFixedKeySearch
