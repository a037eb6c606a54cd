/*
 * Copies a record set's current row into a hash keyed by column name, so the values stay readable
 * once the record set has moved on; Text and Number read through Field and Trimmed through Text,
 * so a column that is not there raises in each of them.
 */
#include "drawings/cDrawRow.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/RecordFields.h"
#include "data/cRecordset.h"

cDrawRow cDrawRow::FromRecordset(const cRecordset &rs)
{
    cDrawRow row;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        const QString name = rs.FieldName(i);
        row.m_fields.insert(name, rs.Field(name));
    }
    return row;
}

QVariant cDrawRow::Field(const QString &name) const
{
    const auto it = m_fields.constFind(name);
    // Raise has to leave by an exception, because the end iterator must not be dereferenced below.
    // A column that is present but null passes this test and is returned as it is.
    if (it == m_fields.constEnd())
        Err::Raise(3265, QStringLiteral("項目 '%1' はこのコレクション内に見つかりません。").arg(name),
                   QStringLiteral("cDrawRow"));
    return *it;
}

QString cDrawRow::Text(const QString &name) const
{
    const QVariant v = Field(name);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return Vb::CStr(v);
}

QString cDrawRow::Trimmed(const QString &name) const
{
    return Vb::Trim(Text(name));
}

double cDrawRow::Number(const QString &name) const
{
    return Vb::NumberOf(Field(name));
}
