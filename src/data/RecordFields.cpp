/*
 * Turns stored values into the text a field shows and typed text back into values to store, and
 * supplies the two kinds of row a field walk works on. The walk in the header deals with check
 * boxes, check lists, column defaults and time stamps itself and sends its other rules to ReadText
 * and WriteValue. cRecordsetRow passes straight through to a live record set, while cStoredRow
 * holds a copy of one row, its names, values and texts matched by position.
 */
#include "data/RecordFields.h"

#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/EditStamp.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cRecordset.h"
#include "data/mShellTvFormat.h"

namespace RecordFields {

namespace {
// Raises error 5 for a rule the conversion does not take, such as YesNo, which the walk has to
// handle before it gets here. Being noreturn, it lets both switches end without a value after
// their default.
[[noreturn]] void BadRule()
{
    Err::Raise(5, Err::StandardDescription(5), QStringLiteral("RecordFields"));
}

bool IsBlank(const QString &s)
{
    return Vb::Trim(s).isEmpty();
}

QString Grouped(double v)
{
    return Vb::Format(v, QStringLiteral("###,##0"));
}
} // namespace

QString ShownAsNumber(double v)
{
    return Vb::CStr(v);
}

double AmountOf(const QString &text)
{
    const QString t = Vb::Trim(text);
    if (t.isEmpty())
        return 0;
    // CDbl comes first because it takes the separators: "1,980.5" gives 1980.5, where Val would
    // stop at the comma and give 1.
    if (Vb::IsNumeric(t))
        return Vb::CDbl(t);
    return Vb::Val(text);
}

QString ReadText(Rule rule, const QVariant &stored)
{
    const QString text = stored.isNull() ? QString() : stored.toString();
    const double n = Vb::NumberOf(stored);
    switch (rule) {
    case Rule::Text:
        return Vb::Trim(text);
    case Rule::TextAsStored:
        return text;
    case Rule::NumberNullEmpty:
        return stored.isNull() ? QString() : ShownAsNumber(n);
    case Rule::PositiveNumber:
        return n > 0 ? ShownAsNumber(n) : QString();
    case Rule::NonZeroNumber:
        return n != 0 ? ShownAsNumber(n) : QString();
    case Rule::DateText: {
        const QString t = Vb::Trim(text);
        return t.isEmpty() ? QString() : Vb::Format(t, QStringLiteral("yy/mm/dd"));
    }
    case Rule::DateValue:
        // IsDate is asked first, so a stored text that is no date shows empty instead of reaching
        // CDate.
        return !stored.isNull() && Vb::IsDate(stored) ? Vb::Format(Vb::CDate(stored), QStringLiteral("yy/mm/dd"))
                                                      : QString();
    case Rule::Amount:
        return n > 0 ? mShellTv::FormatAmount(n, 4) : QString();
    case Rule::MonthlyAmount:
        return n > 0 ? Grouped(n) : QString();
    // A stored -1 shows empty and 0 shows "0", unlike MonthlyAmount, where 0 leaves the field
    // empty too.
    case Rule::AmountOrMinusOne:
        return n > -1 ? Grouped(n) : QString();
    case Rule::NumberOrMinusOne:
        return n > -1 ? ShownAsNumber(n) : QString();
    case Rule::TwoDigitNumber:
        return n > 0 ? Vb::Format(n, QStringLiteral("0#")) : QString();
    case Rule::NumberWhiteEmpty:
        return text.trimmed().isEmpty() ? QString() : ShownAsNumber(n);
    default:
        BadRule();
    }
}

QVariant WriteValue(Rule rule, const QString &text)
{
    const QString t = Vb::Trim(text);
    switch (rule) {
    case Rule::TextAsStored:
        return text;
    case Rule::TrimmedText:
        return t;
    case Rule::Number:
        return Vb::NumberOf(text);
    case Rule::NumberOrNull:
        return t.isEmpty() ? QVariant() : QVariant(Vb::NumberOf(text));
    case Rule::NumberOrZero:
        return t.isEmpty() ? QVariant(0.0) : QVariant(Vb::NumberOf(text));
    case Rule::WriteDateText:
        if (t.isEmpty())
            return QString();
        return Vb::IsDate(t) ? Vb::Format(Vb::CDate(t), QStringLiteral("yy/mm/dd")) : t;
    case Rule::Date20:
        // The box holds "yy/mm/dd": the date of "20" + text, kept as "yyyy/mm/dd".
        if (!t.isEmpty() && Vb::IsDate(t) && Vb::IsDate(QStringLiteral("20") + t))
            return Vb::CDateOnly(QStringLiteral("20") + t).toString(QStringLiteral("yyyy/MM/dd"));
        // Null covers an empty box and a text that fails as a date, either alone or with "20" in
        // front.
        return QVariant();
    case Rule::Amount:
    case Rule::MonthlyAmount:
        return AmountOf(text);
    case Rule::AmountOrMinusOne:
        return IsBlank(text) ? QVariant(qint16(-1)) : QVariant(AmountOf(text));
    case Rule::NumberOrMinusOne:
        // Only a box with no character at all is missing: a blank is the number 0.
        return text.isEmpty() ? QVariant(qint16(-1)) : QVariant(Vb::NumberOf(text));
    case Rule::WhiteTrimmedText:
        return text.trimmed();
    case Rule::NumberOrNullIfWhite:
        return text.trimmed().isEmpty() ? QVariant() : QVariant(Vb::NumberOf(text));
    default:
        BadRule();
    }
}

double NumberOf(const QVariant &stored)
{
    return Vb::NumberOf(stored);
}

QString TrimmedOf(const QVariant &stored)
{
    return Vb::Trim(stored.toString());
}

QVariant cRecordsetRow::Field(const QString &column) const
{
    return m_rs.Field(column);
}

void cRecordsetRow::SetField(const QString &column, const QVariant &value)
{
    m_rs.SetField(column, value);
}

// The record set must stand on the wanted row. The three lists grow together, so one slot number
// serves them all.
cStoredRow::cStoredRow(const cRecordset &rs)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString name = rs.FieldName(i);
        m_columns << name;
        m_values << rs.Field(name);
        m_texts << rs.Text(name);
    }
}

int cStoredRow::Slot(const QString &column) const
{
    // As a record set finds a field: its exact name first, then the name in any case.
    qsizetype at = m_columns.indexOf(column);
    // Runs only when the exact search failed, and stops at the first match because a found place
    // ends the condition.
    for (qsizetype i = 0; at < 0 && i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            at = i;
    if (at < 0)
        throw TvError(DbErr::kItemNotFound, QStringLiteral("このコレクションには項目 '%1' がありません。").arg(column),
                      QStringLiteral("cStoredRow"));
    return int(at);
}

// Ignores case as Slot does, so Field and Text do not raise for a name that gives true here.
bool cStoredRow::HasField(const QString &column) const
{
    return m_columns.contains(column, Qt::CaseInsensitive);
}

QVariant cStoredRow::Field(const QString &column) const
{
    return m_values.at(Slot(column));
}

QString cStoredRow::Text(const QString &column) const
{
    return m_texts.at(Slot(column));
}

void cStoredRow::SetField(const QString &column, const QVariant &value)
{
    const int at = Slot(column);
    m_values[at] = value;
    // Renewed along with the value, or Text would go on giving the old one; from here on it is
    // CStr's form, not the record set's.
    m_texts[at] = value.isNull() ? QString() : Vb::CStr(value);
}

QVariant ColumnDefault(const QString &table, const QString &column)
{
    const Schema::ColumnDef *c = Schema::FindColumn(table, column);
    return c ? c->defaultValue : QVariant();
}

QVariant NowStamp()
{
    return EditStamp::Text(Clock::Now());
}

} // namespace RecordFields
