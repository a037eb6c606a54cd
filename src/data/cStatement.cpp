#include "data/cStatement.h"

#include "core/TvError.h"

#include <sqlite3.h>

namespace {
const QString kSource = QStringLiteral("cStatement");

// Read as the database stores it (UTF-8): the engine's own UTF-16 copy would cost an allocation and a
// conversion per value.
QString textUtf8(const unsigned char *p, int bytes)
{
    return p ? QString::fromUtf8(reinterpret_cast<const char *>(p), bytes) : QString();
}
} // namespace

namespace SqlValue {

namespace {
// Text goes in as UTF-8, the database's own encoding, so the engine stores it without converting it again; an
// empty text stays an empty text, never Null.
int bindText(sqlite3_stmt *st, int index, const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return sqlite3_bind_text(st, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}
} // namespace

int Bind(sqlite3_stmt *st, int index, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int(st, index, v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray *b = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(st, index, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindText(st, index, *static_cast<const QString *>(v.constData()));
    default:
        return bindText(st, index, v.toString());
    }
}

QVariant Argument(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const unsigned char *p = sqlite3_value_text(v);
        return QVariant(textUtf8(p, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const char *p = static_cast<const char *>(sqlite3_value_blob(v));
        return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        return QVariant();
    }
}

// One call on the statement for the value, the rest on the value itself: each call on the statement looks the
// column up again.
QVariant Column(sqlite3_stmt *st, int i)
{
    return Argument(sqlite3_column_value(st, i));
}

} // namespace SqlValue

cStatement::cStatement(cConnection &conn, const QString &sql, const QVariantList &params, Access access)
    : m_conn(&conn), m_sql(sql), m_access(access)
{
    m_st = conn.take(sql, access);
    try {
        // Without values a statement with parameters waits for Bind; stepping it unbound raises.
        if (!params.isEmpty() || !m_st || sqlite3_bind_parameter_count(m_st) == 0)
            Bind(params);
        else
            m_unbound = true;
    } catch (...) {
        // The destructor does not run for a constructor that throws.
        release();
        throw;
    }
}

cStatement::~cStatement()
{
    release();
}

cStatement::cStatement(cStatement &&other) noexcept
    : m_conn(other.m_conn), m_sql(std::move(other.m_sql)), m_access(other.m_access), m_st(other.m_st),
      m_stepping(other.m_stepping), m_failed(other.m_failed), m_unbound(other.m_unbound),
      m_texts(std::move(other.m_texts))
{
    other.m_st = nullptr;
    other.m_stepping = false;
}

void cStatement::release()
{
    if (!m_st)
        return;
    m_conn->give(m_sql, m_st, !m_failed);
    m_st = nullptr;
    m_stepping = false;
}

void cStatement::fail(int rc)
{
    m_failed = true;
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_conn->Handle()));
    if (m_st) {
        sqlite3_reset(m_st);
        m_stepping = false;
    }
    m_conn->RaiseCode(rc, message, m_sql, m_access);
}

void cStatement::Bind(const QVariantList &params)
{
    Reset();
    if (!m_st) {
        if (!params.isEmpty()) {
            m_failed = true;
            throw TvError(DbErr::kGeneral, QStringLiteral("パラメータの数が一致しません (%1 / 0)。").arg(params.size()),
                          kSource, QStringLiteral("SQL: ") + m_sql);
        }
        return;
    }
    m_unbound = false;
    const int expected = sqlite3_bind_parameter_count(m_st);
    if (expected != params.size()) {
        m_failed = true;
        sqlite3_clear_bindings(m_st);
        throw TvError(DbErr::kGeneral,
                      QStringLiteral("パラメータの数が一致しません (%1 / %2)。").arg(params.size()).arg(expected),
                      kSource, QStringLiteral("SQL: ") + m_sql);
    }
    // Every parameter is bound again below, so the earlier values need no clearing first; texts are bound in
    // place from the copies kept here, not copied once more by the engine.
    m_texts.clear();
    m_texts.reserve(params.size());
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        int rc;
        if (!v.isNull() && v.typeId() == QMetaType::QString) {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isEmpty()) {
                // An empty text (never Null) needs no copy of its own.
                rc = sqlite3_bind_text(m_st, int(i + 1), "", 0, SQLITE_STATIC);
            } else {
                m_texts << text.toUtf8();
                const QByteArray &utf8 = m_texts.constLast();
                rc = sqlite3_bind_text(m_st, int(i + 1), utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            }
        } else {
            rc = SqlValue::Bind(m_st, int(i + 1), v);
        }
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(m_st);
            fail(rc);
        }
    }
}

bool cStatement::Next()
{
    if (!m_st)
        return false;
    if (m_unbound) {
        m_failed = true;
        throw TvError(DbErr::kGeneral,
                      QStringLiteral("パラメータの数が一致しません (0 / %1)。").arg(sqlite3_bind_parameter_count(m_st)),
                      kSource, QStringLiteral("SQL: ") + m_sql);
    }
    m_stepping = true;
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(rc);
    // Reset at once: a statement left at its end would keep its lock until the next run.
    Reset();
    return false;
}

qint64 cStatement::Exec()
{
    if (!m_st)
        return 0;
    const qint64 before = sqlite3_total_changes64(m_conn->Handle());
    while (Next()) {
    }
    return sqlite3_total_changes64(m_conn->Handle()) - before;
}

void cStatement::Reset()
{
    if (m_st && m_stepping)
        sqlite3_reset(m_st);
    m_stepping = false;
}

int cStatement::ColumnCount() const
{
    return m_st ? sqlite3_column_count(m_st) : 0;
}

QString cStatement::ColumnName(int i) const
{
    return m_st ? QString(static_cast<const QChar *>(sqlite3_column_name16(m_st, i))) : QString();
}

QString cStatement::ColumnTable(int i) const
{
    const void *p = m_st ? sqlite3_column_table_name16(m_st, i) : nullptr;
    return p ? QString(static_cast<const QChar *>(p)) : QString();
}

QString cStatement::ColumnOrigin(int i) const
{
    const void *p = m_st ? sqlite3_column_origin_name16(m_st, i) : nullptr;
    return p ? QString(static_cast<const QChar *>(p)) : QString();
}

QVariant cStatement::Value(int i) const
{
    return SqlValue::Column(m_st, i);
}

void cStatement::ReadRow(QVariantList &into) const
{
    const int n = ColumnCount();
    if (into.size() != n || !into.isDetached()) {
        into = Row();
        return;
    }
    for (int i = 0; i < n; ++i)
        into[i] = SqlValue::Column(m_st, i);
}

QVariantList cStatement::Row() const
{
    QVariantList row;
    const int n = ColumnCount();
    row.reserve(n);
    for (int i = 0; i < n; ++i)
        row << SqlValue::Column(m_st, i);
    return row;
}
