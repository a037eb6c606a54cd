#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

class cRecordset;

// The property row a sheet renderer reads, by column name. Null reads as the empty text and the number 0; a column
// the row does not have raises 3265.
class cDrawRow
{
public:
    cDrawRow() = default;
    explicit cDrawRow(const QVariantHash &fields) : m_fields(fields) {}
    // The record set's current row.
    static cDrawRow FromRecordset(const cRecordset &rs);

    void Set(const QString &name, const QVariant &value) { m_fields.insert(name, value); }
    bool Has(const QString &name) const { return m_fields.contains(name); }
    QVariant Field(const QString &name) const;
    // The value as text: a number in its shortest form, a date "yyyy/mm/dd".
    QString Text(const QString &name) const;
    // The text without leading and trailing blanks.
    QString Trimmed(const QString &name) const;
    // The number at the start of the value's text, 0 when there is none.
    double Number(const QString &name) const;

private:
    QVariantHash m_fields;
};
