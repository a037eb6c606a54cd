#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// The search window's panel rules without the widgets: which frames a kind shows, the elements of a call mode,
// the floating editor's box groups and choices, the 築年数 label, the postal code's clean-up and the
// suggestion lists of the three name boxes.
namespace mSrchPanels {
// The condition frames of a kind (0-5); none outside.
QStringList FramesForKind(int kind);
// Every condition frame the layout hides and shows again by kind.
const QStringList &KindFrames();

// The floating editor over a box: which of the two drop-downs, and whether the box is a year, month or day box.
enum class Editor { None, DropDown, DropList };
enum class BoxPart { Other, BuiltYear, DateYear, Month, Day };
Editor EditorFor(const QString &box);
BoxPart PartOf(const QString &box);
// The choices after the empty entry, for the boxes whose choices do not come from a master: year lines, months,
// days, walk minutes, room counts, bus and yield kind. The kind table, layout table and selectable-name lists
// are the window's.
QStringList FixedChoices(const QString &box, int currentYear);
// The selectable-name list of a box (13, 14, or the 現況 list by kind), 0 for none.
int RankListFor(const QString &box, int kind);
// A picked line ("H17  | 2005") cut to the part before its first blank.
QString CutPickedLine(const QString &text);

// The month the 築年数 condition admits, as "yyyy年mm月 ～": 11 months back when 新築 is ticked, else the typed years
// × 12 months back; empty for an empty box.
QString ChikunenLabel(bool shinchiku, const QString &years, const QDate &today);
// The typed postal code: a trailing "-" dropped, then the first "-" removed.
QString NormalizePostal(QString code);

// The suggestion families of 住所, 物件名 and 業者名.
enum class Family { Address, Bukken, Gyousya };
// The distinct stored values containing the text (matched literally), ascending, empty values left out, after
// one blank entry. noRows is set when the query gave no row at all.
QStringList Suggestions(Family family, const QString &text, bool *noRows = nullptr);
} // namespace mSrchPanels
