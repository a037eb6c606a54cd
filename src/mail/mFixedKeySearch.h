#pragma once
#include <QString>

struct cSrchQuery;

// The stored search of a search key. Its definition keeps the search's text form, which is shown and read but
// never run; the count runs the search rebuilt from the key's condition profile with its values bound.
namespace mFixedKeySearch {
// B_system/fixedkey/<オートNo>.ini.
QString ProfileFile(long autoNo);
// The kind of a stored search: the last "種別=" followed by a word character gives its leading number; 5 (all
// kinds) when there is none.
int KindFromSearchSql(const QString &sql);
// The class index (cobClass of [Items]) a profile holds; 0 when missing.
int ReadProfileClass(const QString &profilePath);
// The search of a profile over the property list for a kind (0-4 one kind, 5 all); false without a profile or
// when its conditions are refused.
bool Rebuild(const QString &profilePath, int kind, cSrchQuery &out);
// The number of properties the search's conditions find over the properties with their two brokers; 0 for a
// search without a statement. A condition the count cannot run raises.
long Count(const cSrchQuery &search);
// The value of a search key: 0 for an empty definition, else the count of the search rebuilt from the key's
// profile for the kind its definition names. False (nothing counted) when the key has no profile.
bool CountKey(long autoNo, const QString &definition, long &count);
} // namespace mFixedKeySearch
