#include "maintenance/cDBDelQuery.h"

#include "core/cPrivateProfile.h"

#include <algorithm>

namespace {
std::size_t slot(int kind)
{
    return std::size_t(std::clamp(kind, 0, 5));
}
} // namespace

cDBDelQuery::cDBDelQuery(const QString &sysCfgFile) : m_file(sysCfgFile)
{
    mSQLString.SetSourceIndex(0);
    mSQLString.SetDefaultItem(QStringLiteral("物件番号"));
}

void cDBDelQuery::LoadSortSettings(int kind)
{
    mSortSettings = mSrchResult::LoadDBDelSortSettings(m_file);
    const MastSortSetting &s = mSortSettings.at(slot(kind));
    mSQLString.SetOrder(s.Order);
    mSQLString.SetItems(s.Items);
    mSQLString.SetSourceIndex(0);
    mSQLString.SetQuery(mSQLString.SourceQuery(QStringLiteral("lst0")));
    mSQLString.SetTag(QString());
}

void cDBDelQuery::SaveSortSettings(bool allKinds, int kind)
{
    cPrivateProfile ini;
    ini.SetFileName(m_file);
    ini.SetSectionName(QStringLiteral("Option"));
    auto write = [&ini](std::size_t i, const QString &items, const QString &order) {
        ini.SetKeyName(QStringLiteral("DBDelSortItem") + QString::number(i));
        ini.SetString(items);
        ini.SetKeyName(QStringLiteral("DBDelSortMode") + QString::number(i));
        ini.SetString(order);
    };
    if (allKinds) {
        for (std::size_t i = 0; i < mSortSettings.size(); ++i)
            write(i, mSortSettings.at(i).Items, mSortSettings.at(i).Order);
    } else {
        write(slot(kind), mSQLString.Items(), mSQLString.Order());
    }
}

void cDBDelQuery::RememberSort(int kind)
{
    MastSortSetting &s = mSortSettings.at(slot(kind));
    s.Items = mSQLString.Items();
    s.Order = mSQLString.Order();
}

int cDBDelQuery::SourceIndexOfClass(int entry)
{
    switch (entry) {
    case 0:
        return 0;
    case 1:
        return 4;
    case 2:
        return 5;
    default:
        return -1;
    }
}

QString cDBDelQuery::ClassQuery()
{
    mSQLString.QueryClassOn(mSQLString.Query());
    return mSQLString.MakeQuery();
}

QString cDBDelQuery::KindQuery(int kind)
{
    const MastSortSetting &s = mSortSettings.at(slot(kind));
    mSQLString.SetSyubetu(kind);
    mSQLString.SetOrder(s.Order);
    mSQLString.SetItems(s.Items);
    return ClassQuery();
}

void cDBDelQuery::RememberHeaderSort(const QString &item, bool ascending)
{
    if (item.isEmpty())
        return;
    mSQLString.SetItems(item);
    mSQLString.SetOrder(ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}
