#pragma once
#include "buildings/TouControls.h"
#include "data/RecordFields.h"

#include <QList>
#include <QString>
#include <QVariant>

struct cTouForm;

// The fields of the building record, each described once: its 棟マスタ column and control, the kinds it belongs
// to, the RecordFields rules by which the reader shows a stored value and the writer takes it (or the record's own
// step where its rule is one of a kind), how the modified check compares it and the check it passes before a save.
// The reader, the writer, the modified check and the checks walk this table.
namespace TouFields {

// The record's own steps, called where their field stands in the table instead of a reading or writing rule.
enum Step {
    NoStep = 0,
    TagStep,      // 沿線表示番号 / 駅表示番号: the box's Tag holds the display position + 1 (-1 when none)
    RailLineStep, // 沿線番号: the line number of the row's line (written only)
    RailStationStep,  // 駅番号: the station number of the row's line and station (written only)
    BuiltDateStep,    // 和暦築年月 in the year and month boxes; written as "yy/mm" of both
    BuiltWesternStep, // 西暦築年月: the same as a western year and month (written only)
    ItemStep,         // 種目: the field's rules on the item combo's text, which the form keeps apart from its boxes
    PhotoStep,        // 写真n: the photo flag (both flag sets on reading) of the field's index
    TouNoStep,        // 棟番号: the number box's number (written only)
    KindStep,         // 種別: the window's kind (written only)
    StampStep,        // 更新日時: the save's own moment, "yyyy/MM/dd HH:mm:ss" (written only)
    ConstantStep      // a column the save always writes the same value into (written only)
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

// The shared part holds the column, the control, the kinds (others write the column's default), the rules or the
// steps (none: the field is not read) and what the check's messages call it.
struct Field : RecordFields::tField<TouControlTag>
{
    int index = 0;     // the railway row or the photo
    QVariant constant; // what ConstantStep writes
    Compare compare = Compare::None;
    QString memberColumn;   // the column a member property's row gives it; empty: the same column
    bool fromMember = true; // read from a member property's row too
    Check check = Check::None;
};

// Every field, in the writer's order.
const QList<Field> &Fields();
// The fields a member property's row gives, in the same order.
const QList<Field> &MemberFields();
// The field of a 棟マスタ column; nullptr for a column the table does not know.
const Field *ByColumn(const QString &column);
// The form's texts as the save writes them (trimmed of every white space), so the boxes show what was stored.
void ShowWrittenTexts(cTouForm &form);

} // namespace TouFields
