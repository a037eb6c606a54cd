#pragma once
#include "buildings/TouControls.h"

#include <QList>
#include <QString>

// The fields of the building record, each described once: its 棟マスタ column and control, the kinds it belongs
// to, how the reader shows a stored value, how the writer takes it, how the modified check compares it and the
// check it passes before a save. The reader, the writer, the modified check and the checks walk this table.
namespace TouFields {

// How the reader shows a stored value in the field's control.
enum class Show {
    None,
    Trimmed,    // the text trimmed
    DisplayTag, // the control's Tag: the stored display number + 1
    Minutes,    // "" for no value, else the number
    NonZero,    // "" for 0
    Positive,   // "" unless above 0
    BuiltDate,  // 和暦築年月 into the year and month boxes
    Syumoku,    // the item combo's text
    Photo       // the photo flag (both flag sets) of the field's index
};

// How the writer takes the value.
enum class Write {
    Trimmed,         // the control's text trimmed
    DisplayPosition, // the Tag's display number, -1 for none
    RailLine,        // the line number of row index's line
    RailStation,     // the station number of row index's line and station
    NumberOrNull,    // Null for an empty box, else its number
    Number,          // the number of the box
    BuiltEra,        // "yy/mm" of the year and month boxes
    BuiltWestern,    // the same as a western year and month
    Photo,           // the photo flag of the field's index
    TouNo,           // the building's number
    Kind,            // the window's kind
    Syumoku,         // the item combo's text trimmed
    Stamp,           // now as "yyyy/MM/dd HH:mm:ss"
    False,
    Empty,
    One
};

// How the modified check compares the screen with the stored value (None: not compared).
enum class Compare {
    None,
    Text,      // the trimmed texts
    DisplayNo, // the Tag's display number with the stored one, -1 for none
    Minutes,   // no value on both sides, or the same number
    Number,    // the numbers, 0 for an empty box
    Photo,     // the stored flag of the field's index, when the row has one
    BuiltDate, // "yy/mm" of the year and month boxes
    Kumiai,    // as Text; a new building's reference is the office's 管理組合 default
    Syumoku    // the item combo's text, while the kind combo shows the window's kind
};

// The check a field passes before a save.
enum class Check { None, BuiltDate };

struct Field
{
    QString column;
    TouCtl::Control control{-1}; // none for a column without a control of its own
    int index = 0;               // the railway row or the photo
    Show show = Show::None;
    Write write = Write::Trimmed;
    Compare compare = Compare::None;
    int kinds = 0x1F;       // the kinds (bit per kind) the field belongs to; others write the column's default
    QString memberColumn;   // the column a member property's row gives it; empty: the same column
    bool fromMember = true; // read from a member property's row too
    Check check = Check::None;
    QString label; // what the check's messages call it
    bool HasControl() const { return control.id >= 0; }
    // Whether the reader and the writer take the field for the kind (a field of every kind: for any kind).
    bool ForKind(int kind) const { return kinds == 0x1F || (kind >= 0 && kind <= 4 && (kinds & (1 << kind))); }
};

// Every field, in the writer's order.
const QList<Field> &Fields();
// The field of a 棟マスタ column; nullptr for a column the table does not know.
const Field *ByColumn(const QString &column);

} // namespace TouFields
