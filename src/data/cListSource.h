#pragma once
#include "core/TvError.h"

#include <QAbstractTableModel>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class cConnection;

// The bound list source of the grids: a read-only model over one SELECT that runs again on every Refresh. Rows
// arrive in blocks; the rest are read from the event loop right after, so the statement does not hold its read
// lock while the user looks at the list. Counts for the user come from TotalCount (COUNT(*)), not from rowCount.
class cListSource : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit cListSource(QObject *parent = nullptr);
    ~cListSource() override;

    void SetConnection(std::shared_ptr<cConnection> connection);
    void SetRecordSource(const QString &sql, const QVariantList &params = {});
    const QString &RecordSource() const { return m_sql; }
    // Runs the query again; the first block is read at once. A lock held too long raises 3011.
    void Refresh();
    // Reads every remaining row now.
    void FetchAll();
    long TotalCount() const;

    QStringList FieldNames() const { return m_names; }
    int FieldIndex(const QString &name) const;
    // The stored value; a null QVariant for Null.
    QVariant Value(int row, const QString &field) const;
    // A failure while reading a later block; the rows read before it stay.
    const std::optional<TvError> &LastError() const { return m_error; }

    static constexpr int kBlock = 1000;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    void Refreshed();

private:
    std::shared_ptr<cConnection> m_conn;
    QString m_sql;
    QVariantList m_params;
    std::unique_ptr<QSqlQuery> m_query;
    QStringList m_names;
    QList<QVariantList> m_rows;
    std::optional<TvError> m_error;
    int m_generation = 0;
    void readBlock(bool raise);
    void scheduleRest();
};
