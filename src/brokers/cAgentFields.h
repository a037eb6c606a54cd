#pragma once
#include "brokers/AgentControls.h"
#include "brokers/cAgentRecord.h"
#include "data/RecordFields.h"

#include <QList>
#include <QString>

class cRecordset;

// The fields of the broker record, each described once: its column of 業者マスタ and its control, how a stored
// value shows, in which form registration stores the text again, its byte limit, and the checks it takes part in.
// The read of a stored row, the pane's read and fill, the write and the checks walk this table.
namespace cAgentFields {

// How a stored value shows in its control.
enum class Shown {
    Text,   // the column's text, a null giving ""
    Number, // the numeric value in plain decimal ("0" for a null)
    Kind,   // the three kind boxes by the bits of the kind
    None    // not shown in the record pane
};
// The form registration stores.
enum class Stored {
    Key,      // 業者No: the number the registration takes (not one of the written values)
    Cleaned,  // line breaks removed, then trimmed
    Trimmed,  // trimmed
    Home,     // trimmed, or emptied when the stored kind has no owner bit
    Kind,     // the kind of the boxes (see cAgentRecord::KindToStore)
    EditTime, // the time of registration, "yyyy/mm/dd hh:mm:ss"
};
// The checks a field takes part in, as bits.
enum Check {
    NoCheck = 0,
    Filled = 1,       // the record is empty when every such field is
    SameAsNew = 2,    // a new broker is a duplicate when a stored row has all of these
    SameAsStored = 4, // a stored broker is a duplicate when another row has all of these
};
// The sort of widget a field's control is.
enum class Widget { Text, Combo, Boxes, None };
// The one step of the record: a field shown or stored takes its own form (Shown, Stored) there.
enum Step { NoStep = 0, OwnFormStep };

// The shared part holds the column, the control (none, no place, for a field without one), the caption in the
// pane and in the checks and the step; the broker's fields have no kinds or rules: their forms are the record's own.
struct Field : RecordFields::tField<AgentControlTag>
{
    cAgentFields::Widget widget = cAgentFields::Widget::Text;
    QString cAgentRecord::*member = nullptr; // the record's text; nullptr for the kind and the edit time
    Shown shown = Shown::Text;
    Stored stored = Stored::Trimmed;
    int limit = 0; // the most the control takes, in code-page-932 bytes; 0 for no limit
    int checks = NoCheck;
    bool home = false;    // a field of the home page
    bool stamped = false; // a send date: set by the sendings, never typed
};

// Every field in the pane's order: 業者No first, so the phone field's change handling sees a shown broker when the
// pane is filled; the business page, the kind, the home page, then the edit time the pane does not show.
const QList<Field> &Fields();
// The fields with a text control (boxes and the rank's combo), in that order.
const QList<Field> &TextFields();
// The text fields the user types (the send dates left out), in that order: the Enter and Tab order of the pane.
const QList<Field> &TypedFields();

// The record of the current row of a 業者マスタ record set; kindTab (0-2) gives the box of a row without kind.
cAgentRecord Read(const cRecordset &rs, int kindTab);
// The written columns (業者No aside) and their values for a record stored with newKind, in table order.
struct Write
{
    QStringList columns;
    QVariantList values;
};
Write StoredValues(const cAgentRecord &record, qint16 newKind, const QString &editTime);
// The stored form of a field's text.
QString StoredText(const Field &f, const QString &text, bool ownerKind);
// True when every Filled field of the record is empty.
bool IsEmpty(const cAgentRecord &record);
// The fields of a duplicate check (SameAsNew or SameAsStored) with the record's values in their stored forms.
QList<std::pair<QString, QString>> DuplicateKeys(const cAgentRecord &record, Check check);

} // namespace cAgentFields
