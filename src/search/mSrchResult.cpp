/*
 * Holds the result list's rules for layout names, header sorts, column moves, status colours and
 * the scroll tip. A header click first changes the query set's sort; the sort can then be
 * remembered per kind in the memory chosen for the window.
 */
#include "search/mSrchResult.h"

#include "core/cPrivateProfile.h"
#include "data/CodeValues.h"
#include "data/cSQLStringX.h"
#include "search/cSrchCall.h"

namespace mSrchResult {
LayoutPlace LayoutFor(int callType, bool touMode, int kind)
{
    const QString k = QString::number(kind);
    // Building mode outranks the call type. For kind 2 the places are TouBukken2 with TB2,
    // UserBukken2 with B2, or Bukken2 with B2.
    if (touMode)
        return {QStringLiteral("TouBukken") + k, QStringLiteral("TB") + k};
    if (callType == 0)
        return {QStringLiteral("UserBukken") + k, QStringLiteral("B") + k};
    return {QStringLiteral("Bukken") + k, QStringLiteral("B") + k};
}

bool RefusesHeaderSort(const QString &key)
{
    return key == u"選択" || key == u"メモ" || key == u"特色" || key == u"Webコメント" || key == u"携帯Webコメント";
}

bool HeadingSort(cSQLStringX &sql, const QString &key, int direction)
{
    if (direction == 0 || key.isEmpty() || RefusesHeaderSort(key))
        return false;
    sql.SetItems(key);
    // Only the sort is set here; running the query again is left to the caller, told by the
    // result.
    sql.SetOrder(direction == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return true;
}

SortMemory &MemoryFor(bool touMode, bool fromDBDel, SortMemory &dbDel)
{
    // The result is a reference, so a sort written to it lands in the shared memory or in the
    // caller's dbDel.
    if (touMode)
        return gTouSortSettings;
    return fromDBDel ? dbDel : gMastSortSettings;
}

void RememberSort(SortMemory &memory, int kind, const cSQLStringX &sql)
{
    // Kinds outside the six slots are ignored; at() would throw for them.
    if (kind < 0 || kind > 5)
        return;
    MastSortSetting &s = memory.at(std::size_t(kind));
    s.Items = sql.Items();
    s.Order = sql.Order();
}

SortMemory LoadDBDelSortSettings(const QString &sysCfgFile)
{
    SortMemory memory{};
    cPrivateProfile ini;
    ini.SetFileName(sysCfgFile);
    ini.SetSectionName(QStringLiteral("Option"));
    for (std::size_t i = 0; i < memory.size(); ++i) {
        ini.SetKeyName(QStringLiteral("DBDelSortItem") + QString::number(i));
        // The profile object is reused, so the default is set back to empty before each item;
        // otherwise the "ASC" of the previous round would stand in for a missing item.
        ini.SetDefault(QString());
        memory.at(i).Items = ini.GetString();
        ini.SetKeyName(QStringLiteral("DBDelSortMode") + QString::number(i));
        ini.SetDefault(QStringLiteral("ASC"));
        memory.at(i).Order = ini.GetString();
    }
    return memory;
}

int ColumnMoveTarget(bool touMode, int col, int to)
{
    if (!touMode)
        return to;
    // Column 1 stays where it is, and another column dropped on position 1 lands on 2.
    if (col == 1)
        return 1;
    return to == 1 ? 2 : to;
}

std::optional<QColor> StatusColour(const QString &key, const QVariant &value, bool touMode)
{
    const QColor green(0, 255, 0), yellow(255, 255, 0), cyan(0, 255, 255), black(0, 0, 0);
    bool numeric = false;
    const int code = value.toString().trimmed().toInt(&numeric);
    // Empty or non-numeric values become -1, which gives black in the two publication columns.
    const int n = numeric ? code : -1;
    if (key == u"公開オプション")
        return n == 0 ? green : n == 1 ? yellow : n == 2 ? cyan : black;
    if (key == u"画像公開")
        return n == 0 ? green : n == 1 ? cyan : black;
    // In building mode the class column holds names; the codes' own column is hidden.
    if (touMode && key == u"物件分類名")
        return QColor(QRgb(Code::BunruiColour(Code::BunruiCode(value.toString()))));
    if (!touMode && key == u"物件分類")
        return QColor(QRgb(Code::BunruiColour(n)));
    return std::nullopt;
}

QString ScrollTip(long row, const QString &key, const QString &name)
{
    return QString::number(row) + QStringLiteral("行目 : ") + key + QStringLiteral(" [ ") + name + QStringLiteral(" ]");
}
} // namespace mSrchResult
