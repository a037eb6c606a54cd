#pragma once
#include "data/cSQLStringX.h"
#include "search/mSrchResult.h"

#include <QString>

// The property list's query of the data maintenance window and the sort it keeps per kind index (0-4 the kinds,
// 5 all kinds) in [Option] DBDelSortItem<i> / DBDelSortMode<i> of the data set's B_SysCfg<n>.ini. The property
// search edits the same builder, so its conditions stay until the next reset.
class cDBDelQuery
{
public:
    // sysCfgFile: B_system/B_SysCfg<n>.ini of the data set in use.
    explicit cDBDelQuery(const QString &sysCfgFile);

    cSQLStringX mSQLString;
    mSrchResult::SortMemory mSortSettings{};

    // Reads the six sorts; the builder gets the sort of kind, class 通常 and the plain list query.
    void LoadSortSettings(int kind);
    // All six, or only the keys of kind with the builder's current sort.
    void SaveSortSettings(bool allKinds, int kind);
    // The builder's sort into the entry of kind.
    void RememberSort(int kind);

    // The class entry's source index: 0 通常, 4 通常以外, 5 全て; -1 for another entry.
    static int SourceIndexOfClass(int entry);
    // The class and kind conditions of the builder's kind and class on its query; the query with its ORDER BY.
    QString ClassQuery();
    // The builder takes the kind and the sort of that kind, then ClassQuery (the list of a tab selection).
    QString KindQuery(int kind);
    // A header sort on the property list: the item it leaves (nothing for an empty item) and its direction.
    void RememberHeaderSort(const QString &item, bool ascending);

    const QString &SysCfgFile() const { return m_file; }

private:
    QString m_file;
};
