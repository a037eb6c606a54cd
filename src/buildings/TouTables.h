#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The fixed tables of the building window: focus order, byte limits, the kind layout and the list columns.
namespace TouTables {
// The 51 controls of the Enter and Tab order, first to last.
const QStringList &FocusOrder();
// What Tab reaches besides that order (every other control a user works: the buttons, ribbons, the boxes outside
// the order and the two lists), each group at its place on screen: after the control of the order named first (an
// empty name: after the order's last), in the order a user reads them. Enter passes over them.
const QList<std::pair<QString, QStringList>> &TabOnlyStops();
// Byte limit of a text box by control name; 0 for none.
int TextByteLimit(const QString &control);
// Byte limit of a combo's edit text; 0 for none.
int ComboByteLimit(const QString &control);
// Every text box of the record area (the figure boxes and the number boxes included).
const QStringList &TextBoxes();
// The figure boxes: read-only in both input states.
const QStringList &FigureBoxes();

// The area frames a kind shows (frTateMen, frTochiMen, frSenyuMen, frBaru, frKaidate).
QStringList KindFrames(int kind);
// The groups a kind shows: "CityPlan", "Building", "Management", "Madori", "Ratio".
QStringList KindGroups(int kind);
// The members of a group.
const QStringList &GroupMembers(const QString &group);
// The frames that a kind change may hide (the area frames, frKaidate and the ratio frames).
const QStringList &KindDependentFrames();

// Columns the building list hides for a kind and the office's settings.
QStringList HiddenListColumns(int kind, int walkMode, int dispMode);
// Columns whose header click does not sort the building list.
bool IsSortRefused(const QString &key);
// The building list's base statement of a kind.
QString TouListSql(int kind);
// The load's statement: base + the number's (or else the extra) condition + the order.
QString CompleteTouListSql(const QString &base, const QString &number, const QString &condition, const QString &order);

// 物件分類 as the member list shows it: 通常, 商談中, 成約, 売止め, その他.
QString BukkenBunruiName(const QVariant &code);
} // namespace TouTables
