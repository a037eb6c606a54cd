/*
 * Buffers one table row by the catalogue's column positions and writes it back. Open loads a
 * stored row or AddNew starts a new one; Set then changes the buffer and notes the column, and
 * Store turns the noted columns into one statement. m_values, m_held and m_setAt run parallel to
 * the catalogue's columns, while m_set lists the positions in the order that the SQL text and its
 * bound values share. Nothing is written before Store.
 */
#include "import/cImportRecord.h"

#include "core/TvError.h"
#include "core/VbCompat.h"
#include "data/MainDb.h"
#include "data/cStatement.h"

#include <QHash>
#include <algorithm>

cImportRecord::cImportRecord(const cDatabase &db, const QString &table, const QString &key, const QString &source)
    : m_db(db), m_def(Schema::FindTable(table)), m_table(table), m_key(key), m_source(source)
{
    // A table the catalogue lacks gives empty buffers: Column then finds nothing, Get gives an
    // invalid value and Set by name raises.
    const qsizetype n = m_def ? m_def->columns.size() : 0;
    m_values.resize(size_t(n));
    m_held.assign(size_t(n), 0);
    m_setAt.assign(size_t(n), 0);
}

bool cImportRecord::Open(qint32 no, const QString &select)
{
    const QString base = select.isEmpty() ? QStringLiteral("SELECT * FROM ") + MainDb::QuoteName(m_table) : select;
    cStatement q(*m_db.Connection(), base + QStringLiteral(" WHERE ") + MainDb::QuoteName(m_key) + QStringLiteral("=?"),
                 {no});
    if (!q.Next())
        return false;
    // Result columns whose names the catalogue's table lacks are passed over.
    for (int i = 0; i < q.ColumnCount(); ++i)
        if (const int at = place(q.ColumnName(i)); at >= 0) {
            m_values[size_t(at)] = q.Value(i);
            m_held[size_t(at)] = 1;
        }
    q.Reset();
    m_adding = false;
    m_keyValue = no;
    return true;
}

void cImportRecord::AddNew()
{
    // Every column reads its default until it is set (valueAt): a new row of hundreds of columns copies none.
    std::fill(m_held.begin(), m_held.end(), 0);
    m_defaults = true;
    m_adding = true;
}

int cImportRecord::place(const QString &name) const
{
    const Schema::ColumnDef *c = Column(name);
    // Column points into m_def->columns, so the distance from its start is the position used in
    // the buffers.
    return c ? int(c - m_def->columns.constData()) : -1;
}

const Schema::ColumnDef *cImportRecord::Column(const QString &name) const
{
    return m_def ? Schema::FindColumn(*m_def, name) : nullptr;
}

QVariant cImportRecord::Get(const QString &name) const
{
    const int at = place(name);
    return at < 0 ? QVariant() : valueAt(at);
}

QString cImportRecord::Text(const QString &name) const
{
    const QVariant v = Get(name);
    return v.isNull() || !v.isValid() ? QString() : v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v);
}

double cImportRecord::NumberOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    // Text goes through Val, so "12abc" counts as 12 and "abc" as 0.
    return v.typeId() == QMetaType::QString ? Vb::Val(v.toString()) : Vb::CDbl(v);
}

double cImportRecord::Number(const QString &name) const
{
    return NumberOf(Get(name));
}

void cImportRecord::Set(const QString &name, const QVariant &value)
{
    const Schema::ColumnDef *def = Column(name);
    if (!def)
        Err::Raise(DbErr::kItemNotFound, QStringLiteral("コレクションに項目が見つかりません。") + name, m_source);
    Set(*def, value);
}

// The size check comes before any change, so a refused text leaves the former value. It counts
// UTF-16 units of text values only: with size 50, 50 pass and 51 raise; size 0 sets no limit.
void cImportRecord::Set(const Schema::ColumnDef &def, const QVariant &value)
{
    // A text longer than its column is refused as the engine refused it, never stored whole past its size.
    if (def.type == QLatin1String(Schema::kText) && def.size > 0 && value.typeId() == QMetaType::QString &&
        value.toString().size() > def.size)
        Err::Raise(3163, QStringLiteral("フィールドが小さすぎるため、追加しようとしたデータを全て格納できません。"),
                   m_source);
    const int at = placeOf(def);
    m_values[size_t(at)] =
        def.type == QLatin1String(Schema::kYesNo) ? MainDb::YesNoValue(value) : MainDb::NormalizeBool(value);
    m_held[size_t(at)] = 1;
    // A column set twice is listed once, at its first place, with the later value: setting A, B, A
    // binds A and B.
    if (!m_setAt[size_t(at)]) {
        m_setAt[size_t(at)] = 1;
        m_set << at;
    }
}

void cImportRecord::Store()
{
    // An edit with nothing set writes nothing, while a new row with nothing set is still inserted.
    if (!m_adding && m_set.isEmpty())
        return;
    // The text depends only on the table and the columns set, in order: built once per shape.
    thread_local QHash<QString, QHash<QList<int>, QString>> texts;
    QList<int> shape = m_set;
    // Positions are never negative, so the last entry tells the statements apart: columns 3 and 7
    // make 3,7,-1 for an INSERT and 3,7,-2 for an UPDATE.
    shape << (m_adding ? -1 : -2);
    QString &sql = texts[m_table][shape];
    if (sql.isEmpty()) {
        QStringList cols;
        for (const int at : std::as_const(m_set))
            cols << MainDb::QuoteName(m_def->columns[at].name);
        const QString table = MainDb::QuoteName(m_table);
        if (m_adding && cols.isEmpty())
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        else if (m_adding)
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(u',') +
                  QStringLiteral(") VALUES (") + QStringList(cols.size(), QStringLiteral("?")).join(u',') + u')';
        else
            sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + cols.join(QStringLiteral("=?,")) +
                  QStringLiteral("=? WHERE ") + MainDb::QuoteName(m_key) + QStringLiteral("=?");
    }
    QVariantList values;
    values.reserve(m_set.size() + 1);
    for (const int at : std::as_const(m_set))
        values << valueAt(at);
    // The key comes last to match the WHERE, and is the one given to Open, so an edit that sets
    // the key column still finds its row.
    if (!m_adding)
        values << m_keyValue;
    const qint64 changed = cStatement(*m_db.Connection(), sql, values, cStatement::Access::Write).Exec();
    if (!m_adding && changed == 0)
        Err::Raise(DbErr::kRowDeleted, Err::StandardDescription(DbErr::kRowDeleted), m_source);
    // Reached only after a successful write; a failure leaves the columns listed. The values stay
    // held, so Get still reads them.
    for (const int at : std::as_const(m_set))
        m_setAt[size_t(at)] = 0;
    m_set.clear();
}
