/*
 * Holds the record's input rules that need no window: label and postal texts, and where each
 * suggestion list finds its values. SuggestionSource picks table, columns and condition by list
 * name, and SuggestionQuery turns that same source into a whole-list statement, so both filter
 * alike.
 */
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

SuggestionPages::Source SuggestionSource(const QString &list, const QString &typed)
{
    SuggestionPages::Source s;
    if (list == TouCtl::lvwKanri) {
        s.table = QStringLiteral("B_物件");
        s.columns = {QStringLiteral("管理会社")};
    } else if (list == TouCtl::lvwBukken) {
        s.table = QStringLiteral("棟マスタ");
        s.columns = {QStringLiteral("棟物件名"), QStringLiteral("棟物件名フリガナ")};
    } else if (list == TouCtl::lvwAddress) {
        s.table = QStringLiteral("棟マスタ");
        s.columns = {QStringLiteral("住所1")};
    } else {
        // The table name stays empty here, which SuggestionQuery takes as an unknown list.
        return s;
    }
    if (!typed.isEmpty()) {
        // Only the first column is searched: for lvwBukken that is the name, not its reading.
        // Typed 中央 is bound as *中央*.
        s.condition = QStringLiteral("JETLIKE(") + s.columns.first() + QStringLiteral(", ?)");
        s.params << (QLatin1Char('*') + typed + QLatin1Char('*'));
    }
    return s;
}

EstFieldRules::ListQuery SuggestionQuery(const QString &list, const QString &typed)
{
    EstFieldRules::ListQuery q;
    const SuggestionPages::Source s = SuggestionSource(list, typed);
    if (s.table.isEmpty())
        return q;
    q.sql = SuggestionPages::WholeListSql(s);
    q.params = s.params;
    return q;
}

} // namespace TouInputs
