#pragma once
#include <QString>
#include <QStringList>

class cDatabase;

// The rules of the FAX settings editor that need no window: the print fields a layout pattern may use, the
// heading a new column gets, the width budget and the font-size checks.
namespace mFaxSetEditor {
// The page width the columns of a pattern share, in millimetres.
inline constexpr int kWidthBudget = 160;
inline constexpr int kRows = 20;

// The fields offered for sheet kind (区分 0, 1 or 3), from the property list query's field names in their order:
// the names no sheet prints left out, the railway fields under the office's captions, 物件コード only while
// properties are keyed by it, the walking times only while the office shows them; then the fields made for the
// sheet alone.
QStringList PrintFields(const QStringList &queryFields, qint16 kind);
// The same from the property list query itself.
QStringList PrintFields(const cDatabase &db, qint16 kind);

// A new column's heading: the field's name, "SB" standing for セットバック inside a longer name.
QString DefaultHeading(const QString &field);

// What is left of the budget after the widths (each by its leading number, the sum rounded half to even after
// every addition); over is set when the widths exceed it.
int RemainingWidth(const QStringList &widths, bool *over = nullptr);

// The message that refuses a font size, or "" when the size is good.
QString FontSizeError(const QString &text);
// Whether a typed digit may still join the size text: at most one digit after the point.
bool FontSizeTakesDigit(const QString &text);
} // namespace mFaxSetEditor
