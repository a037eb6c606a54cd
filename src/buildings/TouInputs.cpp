#include "buildings/TouInputs.h"

#include "data/SysLib.h"

namespace TouInputs {

QString TsuboText(const QString &area)
{
    if (area.isEmpty())
        return QStringLiteral("(0.00坪)");
    return QLatin1Char('(') + SysLib::SquareMetersToTsubo(area) + QStringLiteral("坪)");
}

QString PostalCodeLeft(const QString &code)
{
    return EstFieldRules::PostalLeave(code);
}

const QList<SuggestionList> &SuggestionLists()
{
    static const QList<SuggestionList> lists{{TouCtl::lvwKanri, TouCtl::txtKanriCorp, QStringLiteral("管理会社")},
                                             {TouCtl::lvwBukken, TouCtl::txtBukkenName, QStringLiteral("棟物件名")},
                                             {TouCtl::lvwAddress, TouCtl::txtAddress1, QStringLiteral("住所1")}};
    return lists;
}

EstFieldRules::ListQuery SuggestionQuery(const QString &list, const QString &typed)
{
    EstFieldRules::ListQuery q;
    QString columns, table, key;
    if (list == u"lvwKanri") {
        columns = key = QStringLiteral("管理会社");
        table = QStringLiteral("B_物件");
    } else if (list == u"lvwBukken") {
        key = QStringLiteral("棟物件名");
        columns = QStringLiteral("棟物件名,棟物件名フリガナ");
        table = QStringLiteral("棟マスタ");
    } else if (list == u"lvwAddress") {
        columns = key = QStringLiteral("住所1");
        table = QStringLiteral("棟マスタ");
    } else {
        return q;
    }
    q.sql = QStringLiteral("SELECT DISTINCT ") + columns + QStringLiteral(" FROM ") + table;
    if (!typed.isEmpty()) {
        q.sql += QStringLiteral(" WHERE JETLIKE(") + key + QStringLiteral(", ?)");
        q.params << (QLatin1Char('*') + typed + QLatin1Char('*'));
    }
    q.sql += QStringLiteral(" ORDER BY ") + key;
    return q;
}

} // namespace TouInputs
