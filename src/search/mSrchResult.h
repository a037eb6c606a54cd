#pragma once
#include "core/SysFile.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class cSQLStringX;

// The result list's small decisions, apart from its window.
namespace mSrchResult {
using SortMemory = std::array<MastSortSetting, 6>;

// Where the list's layout is kept: section and file code by call mode and kind.
struct LayoutPlace
{
    QString section;
    QString code;
};
LayoutPlace LayoutFor(int callType, bool touMode, int kind);

// Long text and the tick column never sort by a header click.
bool RefusesHeaderSort(const QString &key);
// A header click (direction 1 ascending, 2 descending, 0 none): the query takes the single column; false when
// nothing is to be re-queried.
bool HeadingSort(cSQLStringX &sql, const QString &key, int direction);
// The memory a sort of the list goes to: the building master's, the data maintenance's or the property lists'.
SortMemory &MemoryFor(bool touMode, bool fromDBDel, SortMemory &dbDel);
void RememberSort(SortMemory &memory, int kind, const cSQLStringX &sql);
// The data maintenance window's sorts per kind: [Option] DBDelSortItem<i> and DBDelSortMode<i> ("ASC" unset).
SortMemory LoadDBDelSortSettings(const QString &sysCfgFile);

// Building mode keeps the tick column first: where a column dragged from col to position to lands.
int ColumnMoveTarget(bool touMode, int col, int to);

// The status square of a data cell; none for the other columns.
std::optional<QColor> StatusColour(const QString &key, const QVariant &value, bool touMode);

// The vertical scroll tip: "15行目 : 1234 [ 南町ハイツ ]".
QString ScrollTip(long row, const QString &key, const QString &name);
} // namespace mSrchResult
