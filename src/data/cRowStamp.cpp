#include "data/cRowStamp.h"

#include "data/cRecordset.h"

cRowStamp::cRowStamp(QStringList ignored) : m_ignored(std::move(ignored)) {}

void cRowStamp::Keep(const QString &key, const cRecordset &rs, const QStringList &columns)
{
    Row row;
    if (!rs.Eof()) {
        row.present = true;
        if (columns.isEmpty()) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                row.values.insert(rs.FieldName(i), rs.Field(rs.FieldName(i)));
        } else {
            for (const QString &c : columns)
                if (rs.HasField(c))
                    row.values.insert(c, rs.Field(c));
        }
    }
    m_rows.insert(key, row);
}

void cRowStamp::Keep(const QString &key, const QHash<QString, QVariant> &values)
{
    m_rows.insert(key, Row{true, values});
}

bool cRowStamp::Same(const QString &key, const cRecordset &rs) const
{
    const auto it = m_rows.constFind(key);
    if (it == m_rows.constEnd())
        return true;
    if (!it->present || rs.Eof())
        return !it->present && rs.Eof();
    for (auto v = it->values.cbegin(); v != it->values.cend(); ++v) {
        if (m_ignored.contains(v.key(), Qt::CaseInsensitive))
            continue;
        // A column the stored row no longer has was changed too.
        if (!rs.HasField(v.key()) || !SameValue(v.value(), rs.Field(v.key())))
            return false;
    }
    return true;
}

QVariant cRowStamp::Value(const QString &key, const QString &column) const
{
    const auto it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? QVariant() : it->values.value(column);
}

void cRowStamp::Follow(const QString &key, const QHash<QString, QVariant> &values)
{
    const auto it = m_rows.find(key);
    if (it == m_rows.end() || !it->present)
        return;
    for (auto v = values.cbegin(); v != values.cend(); ++v)
        if (it->values.contains(v.key()))
            it->values.insert(v.key(), v.value());
}

bool cRowStamp::SameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const auto numeric = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
        }
    };
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (numeric(a) != numeric(b))
        return false;
    return a.toString() == b.toString();
}

QString cRowStamp::ChangedText(const QString &what, const QString &done, const QString &reopen)
{
    return what + QStringLiteral("は、開いた後に他のコンピュータ（または別の画面）で") + done +
           QStringLiteral("されています。\r\n今回の内容は") + done + QStringLiteral("していません。\r\n") + reopen +
           QStringLiteral("、") + done +
           QStringLiteral("されている内容を確認してください。\r\n入力した内容は、そのまま画面に残っています。");
}
