/*
 * Builds the list of named values that a property's fields are compared with to tell whether it
 * was modified. BuildSnapshotItems must run first, as it lays down the names; ReadStoredValues
 * then looks each name up in the cEstFields table and converts the database value, or supplies a
 * new property's start value, by the rule found there. Delivery timing and date are settled last
 * because they depend on each other and on today's date.
 */
#include "property/cEstSnapshot.h"

#include "core/Clock.h"
#include "core/VbCompat.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"
#include "property/cEstContext.h"
#include "property/cEstFields.h"
#include "property/cEstRecord.h"

#include <QHash>

namespace {
using cEstFields::Initial;
using cEstFields::Stored;

QString TodayText(const char *pattern)
{
    return Vb::Format(Clock::Today(), QString::fromUtf8(pattern));
}

// Null turns into empty text for the text rules; Raw and YesNo keep it as Null, so there it stays
// distinct from "" and false.
QVariant StoredValue(Stored src, const QVariant &v)
{
    const QString text = v.isNull() ? QString() : v.toString();
    switch (src) {
    case Stored::Trim:
        return Vb::Trim(text);
    case Stored::AsStored:
        return text;
    case Stored::Number:
        return Vb::NumberOf(text);
    // Positions below -1 collapse to -1, meaning -5 gives -1 while 0 and 3 stay as they are.
    case Stored::ListPos: {
        const double n = Vb::NumberOf(text);
        return n > -1 ? n : -1.0;
    }
    case Stored::Raw:
        return v;
    case Stored::YesNo:
        // The snapshot value of a yes/no column is compared as -1/0.
        return v.isNull() ? v : QVariant(Vb::NumberOf(v) != 0);
    case Stored::None:
        break;
    // Text that is no date is kept, trimmed, instead of being dropped; "2024/03/05" becomes
    // "24/03/05".
    case Stored::DateText: {
        const QString t = Vb::Trim(text);
        if (t.isEmpty())
            return QString();
        return Vb::IsDate(t) ? Vb::Format(Vb::CDate(t), QStringLiteral("yy/mm/dd")) : t;
    }
    case Stored::DateValue:
        return v.isNull() || text.isEmpty() ? QString() : Vb::Format(Vb::CDate(v), QStringLiteral("yy/mm/dd"));
    case Stored::OwnCompany:
        return Vb::NumberOf(v) != 0 ? 1.0 : 0.0;
    }
    return QString();
}

QVariant InitialValue(Initial n, const QString &kumiai)
{
    switch (n) {
    case Initial::Empty:
        return QString();
    case Initial::Zero:
        return 0.0;
    case Initial::MinusOne:
        return -1.0;
    case Initial::Null:
        return QVariant();
    case Initial::No:
        return false;
    case Initial::Zeros:
        return QString(200, QLatin1Char('0'));
    case Initial::Today:
        return TodayText("yy/mm/dd");
    case Initial::Kumiai:
        return kumiai;
    }
    return QString();
}

// These names plus a number from 1 to 4 must match the cEstFields table, or the items keep their
// empty value.
const char *const kRowItems[7] = {"接道種別", "位置指定", "接道方向", "幅員", "接面", "諸費用名", "諸費用額"};
} // namespace

namespace cEstSnapshotBuilder {

// Appends without clearing, so the list should come in empty; a second call would double every
// item.
void BuildSnapshotItems(cEstSnapshot &items, const cRecordset &columns)
{
    for (int i = 0; i < columns.FieldCount(); ++i) {
        QString name = columns.FieldName(i);
        // A qualified column name is cut after its last dot, "T.幅員" giving "幅員", because the field
        // table is searched by the bare name.
        if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
            name = name.mid(dot + 1);
        items << cEstSnapshotItem{name, QString()};
    }
    // The number is the outer loop: all seven items of pair 1 come before those of pair 2.
    for (int n = 1; n <= 4; ++n)
        for (const char *base : kRowItems)
            items << cEstSnapshotItem{QString::fromUtf8(base) + QString::number(n), QString()};
}

// With a property given, each road and cost pointer the table refers to must be valid, as it is
// dereferenced unchecked. With a null property the side rows are not touched.
void ReadStoredValues(cEstSnapshot &items, const cRecordset *property, const cRecordset *const roads[4],
                      const cRecordset *const costs[4], const QString &defaultKumiai)
{
    for (cEstSnapshotItem &item : items) {
        const cEstFields::Field *field = cEstFields::Find(item.Name);
        // Items without a table entry or with rule None keep the value they came in with.
        if (!field || field->stored == Stored::None)
            continue;
        if (!property) {
            item.Value = InitialValue(field->initial, defaultKumiai);
        } else if (field->side == cEstFields::Side::Main) {
            item.Value = StoredValue(field->stored, property->Field(item.Name));
        } else {
            const cRecordset *row = field->side == cEstFields::Side::Road ? roads[field->row] : costs[field->row];
            // A missing side row has no current record: the read fails as the engine's would. A Null (the column's
            // default, as the import leaves the cost rows) reads by the item's rule, "" or 0, so a value typed over
            // it counts as a change.
            item.Value = StoredValue(field->stored, row->Field(field->column));
        }
    }

    // Delivery: a passed date with no timing or 期日指定 reads as 即時, as the record reader shows it.
    cEstSnapshotItem *timing = nullptr, *date = nullptr;
    for (cEstSnapshotItem &item : items) {
        if (item.Name.compare(QStringLiteral("引渡時期"), Qt::CaseInsensitive) == 0)
            timing = &item;
        else if (item.Name.compare(QStringLiteral("引渡年月"), Qt::CaseInsensitive) == 0)
            date = &item;
    }
    // Replaces what the general rule gave; a new property starts with an empty timing.
    if (timing)
        timing->Value = property ? Vb::Trim(property->Text(QStringLiteral("引渡時期"))) : QString();
    if (!date)
        return;
    if (!property) {
        const QDate today = Clock::Today();
        date->Value =
            mShellTv::JunToDate(TodayText("yyyy"), TodayText("mm"), mShellTv::DayToJun(QString::number(today.day())));
        return;
    }
    const QString t = Vb::Trim(property->Text(QStringLiteral("引渡年月")));
    if (t.isEmpty()) {
        date->Value = QString();
        return;
    }
    const QString storedTiming = property->Text(QStringLiteral("引渡時期"));
    // Compared as text, which follows the calendar while both sides are zero-padded yyyy/mm/dd. On
    // "2024/03/05" a stored "2024/02/28" has passed, but "2024/03/05" itself has not. Any other
    // stored timing is left alone.
    if (TodayText("yyyy/mm/dd") > t && (storedTiming.isEmpty() || storedTiming == QStringLiteral("期日指定")) && timing)
        timing->Value = QStringLiteral("即時");
    // Only the timing is altered for a passed date; the date keeps its trimmed stored text.
    date->Value = t;
}
} // namespace cEstSnapshotBuilder
