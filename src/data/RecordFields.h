#pragma once
#include "core/RecordControls.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class cRecordset;

// A record window's fields described once: each field names its column, its control, the kinds it applies to and
// its conversion rules, and the record's reader and writer walk the list. What a field needs beyond its rules is
// a numbered step of the record's own, called where the field stands in the list.
namespace RecordFields {

// The conversion rules. Reading (column to field) 1-9, writing (field to column) 10-19; then the shapes of the
// amount groups, each with a reading and a writing side.
enum class Rule {
    None = 0,
    Text = 1,            // trimmed text; Null shows empty
    TextAsStored = 2,    // the text untrimmed (also on writing)
    NumberNullEmpty = 3, // Null empty, else shown as a number (0 shows "0")
    PositiveNumber = 4,  // shown when above 0
    NonZeroNumber = 5,   // shown when not 0
    DateText = 6,        // trimmed text as "yy/mm/dd"; empty stays empty
    DateValue = 7,       // a date as "yy/mm/dd"; Null empty
    YesNo = 8,           // the box is set for Yes
    CheckList = 9,       // the list's code (and origin) from the trimmed text
    TrimmedText = 10,    // the trimmed text, never Null
    Number = 11,         // the number of the text (empty 0)
    NumberOrNull = 12,   // Null for an empty text
    NumberOrZero = 13,   // 0 for an empty text
    ColumnDefault = 14,  // the column's own default
    WriteDateText = 15,  // "yy/mm/dd" text; a text that is no date is kept
    Date20 = 16,         // the date of "20" + the text, Null when none
    TimeStamp = 17,      // now, "yyyy/mm/dd hh:nn:ss"
    WriteYesNo = 18,     // -1 when set, else 0
    WriteCheckList = 19, // the list's code
    // Amounts (both sides).
    Amount,           // shown with separators and up to 4 decimals when above 0; typed separators are read
    MonthlyAmount,    // "###,##0" when above 0; written as Amount
    AmountOrMinusOne, // "###,##0" when above -1; an empty box writes -1 (16-bit)
    NumberOrMinusOne, // shown as a number when above -1; an empty box writes -1 (16-bit)
    TwoDigitNumber,   // "0#" when above 0 (reading only)
    // The building record's forms, where every white space counts as blank (tabs, line breaks, the full-width
    // space), not the space alone.
    NumberWhiteEmpty,    // reading: empty for Null or a text of white space only, else shown as a number
    WhiteTrimmedText,    // writing: the text trimmed of white space, never Null
    NumberOrNullIfWhite, // writing: Null for a text of white space only, else the number of the text
};

constexpr int kAllKinds = 0x1F;
constexpr int Kinds(std::initializer_list<int> kinds)
{
    int m = 0;
    for (int k : kinds)
        m |= 1 << k;
    return m;
}
constexpr int AllKindsBut(std::initializer_list<int> kinds)
{
    return kAllKinds & ~Kinds(kinds);
}

// Plain decimal, up to 15 significant digits.
QString ShownAsNumber(double v);
// An amount typed with separators ("1,980.5") as the number it stands for; another text by its number.
double AmountOf(const QString &text);
// The text a field shows for a stored value, by a reading rule (1-7, the amounts and NumberWhiteEmpty); another
// rule raises 5.
QString ReadText(Rule rule, const QVariant &stored);
// The value stored for a field's text, by a writing rule (10-13, 15, 16, the amounts, WhiteTrimmedText and
// NumberOrNullIfWhite); another raises 5.
QVariant WriteValue(Rule rule, const QString &text);
// A stored value's number (Null 0) and its text trimmed, as the reading rules take them.
double NumberOf(const QVariant &stored);
QString TrimmedOf(const QVariant &stored);

constexpr int kKindCount = 5;

// One field of a record window's table, the same for every master (each master's field derives from it and adds
// what is its own): a column of the record's row (or of a side row), the control it shows in, the kinds it belongs
// to, its rules or a step of the record's own, and what messages call it.
template <class Tag> struct tField
{
    using Control = tRecordControl<Tag>;

    QString column;
    Control control{-1}; // none for a column without a control of its own
    int kinds = kAllKinds;
    Rule read = Rule::None;
    Rule write = Rule::None;
    // A step of the record's own that reads or writes this field instead of its rules (0: none).
    int readStep = 0;
    int writeStep = 0;
    QString label; // its caption, or what a check's messages call it
    // Kinds for which altControl is the field's control instead (the flat's own boxes).
    Control altControl{-1};
    int altKinds = 0;
    // Every control of a field shown in several (a date in three boxes); empty: the one control.
    QList<Control> controls;
    // Kinds outside kinds write no column default.
    bool keepOutsideKinds = false;

    const QString &Column() const { return column; }
    const QString &Label() const { return label; }
    bool HasControl() const { return control.Valid(); }
    bool IsRead() const { return read != Rule::None || readStep != 0; }
    // Whether the field belongs to the kind; a field of every kind belongs to any kind, even one outside 0-4.
    bool AppliesTo(int kind) const { return kind >= 0 && kind < kKindCount ? (kinds >> kind) & 1 : kinds == kAllKinds; }
    Control ControlFor(int kind) const
    {
        return kind >= 0 && kind < kKindCount && (altKinds >> kind) & 1 ? altControl : control;
    }
    // The controls whose state decides whether the field is as the read left it.
    QList<Control> Controls(int kind) const { return controls.isEmpty() ? QList<Control>{ControlFor(kind)} : controls; }
};

// One row of a field table, written by what differs from a plain field: a master's table derives its own row
// (Self) from this and adds the setters of its own part of the field.
template <class Field, class Self> struct tFieldRow
{
    using Control = typename Field::Control;
    Field f;

    tFieldRow(const QString &column, Control control)
    {
        f.column = column;
        f.control = control;
    }
    // Sets one member of the field, of the shared part or of the master's own.
    template <class Member, class Value> Self &set(Member member, const Value &value)
    {
        f.*member = value;
        return static_cast<Self &>(*this);
    }
    Self &rules(Rule read, Rule write) { return set(&Field::read, read).set(&Field::write, write); }
    Self &kinds(int k) { return set(&Field::kinds, k); }
    Self &alt(Control control, int kinds) { return set(&Field::altControl, control).set(&Field::altKinds, kinds); }
    Self &controls(const QList<Control> &c) { return set(&Field::controls, c); }
    Self &steps(int read, int write) { return set(&Field::readStep, read).set(&Field::writeStep, write); }
    Self &label(const QString &text) { return set(&Field::label, text); }
    operator Field() const { return f; }
};

// The order of every walk over a field table: each field of the kind in turn, one with a step of its own to its
// step and the others to their rules; on writing, a field of another kind goes to its rules too (its default).
template <class Row, class RuleFn, class StepFn>
void ReadAll(const QList<Row> &rows, int kind, RuleFn rule, StepFn step)
{
    for (const Row &r : rows) {
        if (!r.AppliesTo(kind))
            continue;
        r.readStep ? step(r) : rule(r);
    }
}
template <class Row, class RuleFn, class StepFn>
void WriteAll(const QList<Row> &rows, int kind, RuleFn rule, StepFn step)
{
    for (const Row &r : rows)
        r.writeStep &&r.AppliesTo(kind) ? step(r) : rule(r);
}

// What the walk asks of the form, by the window's control constants: the controls' values and the values kept
// from the last read. A form that keeps no read values (the default) writes every field from its controls.
template <class Tag> class tFieldForm
{
public:
    using Control = tRecordControl<Tag>;
    virtual ~tFieldForm() = default;
    virtual QString Text(Control control) const = 0;
    virtual void SetText(Control control, const QString &text) = 0;
    virtual bool Checked(Control /*control*/) const { return false; }
    virtual void SetChecked(Control /*control*/, bool /*on*/) {}
    // A check list's code, and setting it as read (current and origin code).
    virtual QString CheckCode(Control /*list*/) const { return {}; }
    virtual void SetReadCheckCode(Control /*list*/, const QString & /*code*/) {}
    // Keeps a stored value under its key for the write-back; the kept value, if any.
    virtual void KeepValue(const QString & /*key*/, const QVariant & /*value*/) {}
    virtual const QVariant *KeptValue(const QString & /*key*/) const { return nullptr; }
    // Told of every value a write stores under its key, so that a form can take them as read once they stand.
    virtual void KeepWritten(const QString & /*key*/, const QVariant & /*value*/) {}
    // True when every control is as the last read left it.
    virtual bool UnchangedSinceRead(const QList<Control> & /*controls*/) const { return false; }
};

// The row a walk reads from and writes into, column by column.
class IFieldRow
{
public:
    virtual ~IFieldRow() = default;
    virtual QVariant Field(const QString &column) const = 0;
    virtual void SetField(const QString &column, const QVariant &value) = 0;
};

// The current row of a record set.
class cRecordsetRow final : public IFieldRow
{
public:
    explicit cRecordsetRow(cRecordset &rs) : m_rs(rs) {}
    QVariant Field(const QString &column) const override;
    void SetField(const QString &column, const QVariant &value) override;

private:
    cRecordset &m_rs;
};

// The current row of a record set kept once its statement is closed: every field's value and its text as the record
// set gave them. A column it lacks raises 3265 as the record set does; a field set on it changes only the copy.
class cStoredRow final : public IFieldRow
{
public:
    cStoredRow() = default;
    explicit cStoredRow(const cRecordset &rs);
    bool IsEmpty() const { return m_columns.isEmpty(); }
    const QStringList &Columns() const { return m_columns; }
    bool HasField(const QString &column) const;
    QVariant Field(const QString &column) const override;
    // The field as text, as cRecordset::Text gave it; Null gives "".
    QString Text(const QString &column) const;
    void SetField(const QString &column, const QVariant &value) override;

private:
    int Slot(const QString &column) const;
    QStringList m_columns;
    QList<QVariant> m_values;
    QStringList m_texts;
};

// The default of a table's column (Null for a column the schema does not know); the stamp of now.
QVariant ColumnDefault(const QString &table, const QString &column);
QVariant NowStamp();

// Reads fields of one row into the form, or writes them into it. A field whose controls are as the last read
// left them writes back the value it was read from, so an unchanged read-and-save keeps every stored value.
template <class Tag> class tFieldWalk
{
public:
    using Control = tRecordControl<Tag>;
    // table names the row's table for the column defaults; keyPrefix tells a side row's kept values apart.
    tFieldWalk(tFieldForm<Tag> &form, IFieldRow &r, QString table, int k, QString keyPrefix = {})
        : row(r), kind(k), m_form(form), m_table(std::move(table)), m_prefix(std::move(keyPrefix))
    {}
    tFieldWalk(tFieldForm<Tag> &form, cRecordset &rs, QString table, int k, QString keyPrefix = {})
        : m_own(std::in_place, rs), row(*m_own), kind(k), m_form(form), m_table(std::move(table)),
          m_prefix(std::move(keyPrefix))
    {}
    tFieldWalk(const tFieldWalk &) = delete;
    tFieldWalk &operator=(const tFieldWalk &) = delete;

    // The stored value of a column, kept for the write-back.
    QVariant Get(const QString &column)
    {
        const QVariant v = row.Field(column);
        m_form.KeepValue(m_prefix + column, v);
        return v;
    }
    // Writes the kept value when the controls are unchanged since the read, else the computed one.
    QVariant Put(const QString &column, const QList<Control> &controls, const std::function<QVariant()> &compute)
    {
        const QVariant *kept = m_form.UnchangedSinceRead(controls) ? m_form.KeptValue(m_prefix + column) : nullptr;
        const QVariant v = kept ? *kept : compute();
        row.SetField(column, v);
        m_form.KeepWritten(m_prefix + column, v);
        return v;
    }
    void Default(const QString &column) { row.SetField(column, ColumnDefault(m_table, column)); }

    // One field by its rules (nothing for a kind it does not apply to on reading; its column default on writing,
    // unless it keeps its column outside its kinds).
    void Read(const tField<Tag> &f)
    {
        if (f.AppliesTo(kind))
            ReadRule(f.column, f.ControlFor(kind), f.read);
    }
    void Write(const tField<Tag> &f)
    {
        if (f.AppliesTo(kind))
            WriteRule(f.column, f.ControlFor(kind), f.write);
        else if (!f.keepOutsideKinds)
            Default(f.column);
    }
    // Every field in order (rows of a type derived from tField); a field with a step of its own goes to step
    // instead, on writing only for the kinds it applies to.
    template <class Row, class StepFn> void ReadAll(const QList<Row> &rows, StepFn step)
    {
        RecordFields::ReadAll(
            rows, kind, [this](const Row &r) { Read(r); }, step);
    }
    template <class Row, class StepFn> void WriteAll(const QList<Row> &rows, StepFn step)
    {
        RecordFields::WriteAll(
            rows, kind, [this](const Row &r) { Write(r); }, step);
    }

private:
    std::optional<cRecordsetRow> m_own; // a walk over a record set: its row, made before row refers to it

public:
    IFieldRow &row;
    const int kind;

private:
    void ReadRule(const QString &column, Control ctl, Rule rule)
    {
        switch (rule) {
        case Rule::None:
            return;
        case Rule::YesNo:
            m_form.SetChecked(ctl, NumberOf(Get(column)) != 0);
            return;
        case Rule::CheckList:
            m_form.SetReadCheckCode(ctl, TrimmedOf(Get(column)));
            return;
        default:
            m_form.SetText(ctl, ReadText(rule, Get(column)));
        }
    }
    void WriteRule(const QString &column, Control ctl, Rule rule)
    {
        switch (rule) {
        case Rule::None:
            return;
        case Rule::ColumnDefault:
            Default(column);
            return;
        case Rule::TimeStamp:
            row.SetField(column, NowStamp());
            return;
        case Rule::WriteYesNo:
            Put(column, {ctl}, [&] { return QVariant(m_form.Checked(ctl) ? -1 : 0); });
            return;
        case Rule::WriteCheckList:
            Put(column, {ctl}, [&] { return QVariant(m_form.CheckCode(ctl)); });
            return;
        default:
            Put(column, {ctl}, [&] { return WriteValue(rule, m_form.Text(ctl)); });
        }
    }

    tFieldForm<Tag> &m_form;
    QString m_table;
    QString m_prefix;
};

} // namespace RecordFields
