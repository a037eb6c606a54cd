/*
 * Runs a query and serves its rows as a table model, block by block. Refresh resets the model and
 * reads the first block at once; the rest arrive through zero-delay timers, or sooner through
 * fetchMore or FetchAll. An open m_query is the shared sign that rows may remain, and readBlock
 * drops it at the end or on an error. Until Refresh has run there are no rows or field names.
 */
#include "data/cListSource.h"

#include "core/VbCompat.h"
#include "data/MainDb.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QTimer>

cListSource::cListSource(QObject *parent) : QAbstractTableModel(parent) {}

cListSource::~cListSource() = default;

void cListSource::SetConnection(std::shared_ptr<cConnection> connection)
{
    m_conn = std::move(connection);
}

// Rows already loaded stay until the next Refresh, but TotalCount uses the new text and parameters
// at once.
void cListSource::SetRecordSource(const QString &sql, const QVariantList &params)
{
    m_sql = sql;
    m_params = params;
}

void cListSource::Refresh()
{
    if (!m_conn)
        m_conn = MainDb::Acquire();
    beginResetModel();
    // Makes a timer still pending from the previous query return without reading into the new
    // rows.
    ++m_generation;
    m_query.reset();
    m_rows.clear();
    m_names.clear();
    m_error.reset();
    try {
        m_query = std::make_unique<QSqlQuery>(m_conn->Db());
        // Must be set before execution; going back is not needed because rows are copied into
        // m_rows.
        m_query->setForwardOnly(true);
        if (!m_query->prepare(m_sql))
            m_conn->Raise(m_query->lastError(), m_sql, cConnection::Access::Read);
        m_conn->Run(*m_query, m_params, m_sql, cConnection::Access::Read);
        const QSqlRecord rec = m_query->record();
        for (int i = 0; i < rec.count(); ++i)
            m_names << rec.fieldName(i);
        readBlock(true);
    } catch (...) {
        m_query.reset();
        // Closes the reset on failure too, since views would otherwise wait for its end.
        endResetModel();
        throw;
    }
    endResetModel();
    scheduleRest();
    emit Refreshed();
}

void cListSource::readBlock(bool raise)
{
    if (!m_query)
        return;
    QList<QVariantList> block;
    const int n = int(m_names.size());
    // The size is tested first: calling next() on a full block would step onto a row that is then
    // lost.
    while (block.size() < kBlock && m_query->next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << m_query->value(i);
        block << row;
    }
    // A short block means the end or an error. When the row count is an exact multiple of kBlock,
    // one more, empty read finds the end.
    const bool done = block.size() < kBlock;
    std::optional<TvError> failure;
    if (done && m_query->lastError().isValid()) {
        try {
            m_conn->Raise(m_query->lastError(), m_sql, cConnection::Access::Read);
        } catch (const TvError &e) {
            failure = e;
        }
    }
    if (done)
        m_query.reset(); // the read lock goes with the statement
    if (!block.isEmpty()) {
        const bool inReset = raise; // Refresh reads its first block inside its own model reset
        // The last index is inclusive: with 200 rows held, a block of 50 announces 200 to 249.
        if (!inReset)
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + block.size() - 1));
        m_rows += block;
        if (!inReset)
            endInsertRows();
    }
    // Raised only after the rows read before the error are in the model; outside Refresh the error
    // is kept in m_error instead.
    if (failure) {
        if (raise)
            throw *failure;
        m_error = failure;
    }
}

void cListSource::scheduleRest()
{
    if (!m_query)
        return;
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation || !m_query)
            return;
        readBlock(false);
        scheduleRest();
    });
}

// Ends on an error as well, because readBlock then drops the query.
void cListSource::FetchAll()
{
    while (m_query)
        readBlock(false);
}

long cListSource::TotalCount() const
{
    if (!m_conn)
        return 0;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (") + m_sql + QStringLiteral(")");
    QSqlQuery &q = m_conn->Prepared(sql, cConnection::Access::Read);
    m_conn->Run(q, m_params, sql, cConnection::Access::Read);
    const long n = q.next() ? long(q.value(0).toLongLong()) : 0;
    q.finish();
    return n;
}

// With duplicate column names the first one wins.
int cListSource::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant cListSource::Value(int row, const QString &field) const
{
    const int c = FieldIndex(field);
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows[row].value(c);
}

int cListSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int cListSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant cListSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariant &v = m_rows[index.row()].value(index.column());
    if (role == Qt::DisplayRole)
        return v.isNull() ? QString() : v.typeId() == QMetaType::QString ? v.toString() : Vb::CStr(v);
    if (role == Qt::EditRole)
        return v;
    return {};
}

QVariant cListSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_names.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool cListSource::canFetchMore(const QModelIndex &parent) const
{
    // Turns false once readBlock has dropped the query, which stops views from asking further.
    return !parent.isValid() && bool(m_query);
}

void cListSource::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        readBlock(false);
}
