#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class cPagedQuery;

// The table model under every list grid. Rows and columns count from 0 here (the grid adds its header row and
// row-header column). It holds its cells itself (a plain grid the window fills), or reads them from a list query
// in blocks (a grid over the database) plus columns of its own, such as 選択, whose values follow each row's key
// through sorts and reloads.
class cGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString key;
        QString caption;
        QString format;     // "Currency" or empty
        int align = 9;      // alignment code of the data cells: 1 left, 4 centre, 7 right, 9 automatic
        int fixedAlign = 9; // of the header cell
        bool boolean = false;
        bool select = false; // the 選択 column: ■ / □
        int field = -1;      // result column of the query; -1 for the model's own
        // The text shown for a stored value where the list names codes (sorts still read the value).
        std::function<QString(const QVariant &)> display;
        QColor back; // the cells' background where no cell has its own
    };
    struct SortTerm
    {
        int column = 0;
        bool descending = false;
    };

    static constexpr const char *kSelectKey = "選択";
    static constexpr int kOrderDelayMs = 100;
    static constexpr int kOrderGateTries = 10;
    static constexpr int kOrderSliceMs = 10;

    explicit cGridModel(QObject *parent = nullptr);
    ~cGridModel() override;

    // Plain cells: rows x columns, existing cells kept where they fit.
    void SetShape(int rows, int columns);
    void Clear();
    bool IsQuery() const { return bool(m_query); }
    // Binds a list query (the model owns it) and runs it. Columns become its result columns, named by their
    // field names; the model's own columns stay behind them.
    void SetQuery(std::unique_ptr<cPagedQuery> query);
    cPagedQuery *Query() const { return m_query.get(); }
    // Query rows first..last are about to be drawn: read by keys where their blocks were not read yet.
    void ReadRows(int first, int last);
    // Runs the bound query again (after a change of order); the own columns keep their values by row key.
    void Requery();
    // Asked before the whole order is read after a (re)query: while it answers false the read waits, so the first
    // rows reach the screen before it (a few tries at most).
    void SetOrderGate(std::function<bool()> ready) { m_orderGate = std::move(ready); }

    int ColumnCount() const { return int(m_columns.size()); }
    const Column &ColumnAt(int column) const { return m_columns[column]; }
    Column &ColumnRef(int column) { return m_columns[column]; }
    // -1 when no column has the key (keys compare exactly).
    int ColumnOfKey(const QString &key) const;
    // Adds a column of the model's own at the end; its index.
    int AddColumn(const QString &key, const QString &caption);
    void RefreshColumn(int column);
    // The row header shows the running number of each row.
    void SetRowNumbers(bool on) { m_rowNumbers = on; }

    QVariant Cell(int row, int column) const;
    void SetCell(int row, int column, const QVariant &value);
    // Every row of a column of the model's own takes the value at once (a list over the database: rows not read
    // yet too); values set later by SetCell stand apart from it.
    void SetColumnAll(int column, const QVariant &value);
    // Over the database: the value SetColumnAll gave the column, and the values set apart since, by row key.
    QVariant ColumnAllValue(int column) const { return m_ownAll.value(column); }
    QHash<QString, QVariant> OwnValues(int column) const { return m_own.value(column); }
    QString Text(int row, int column) const;
    // The text a cell of the model's own rows holds, where it is shown as it stands (no format, code names or
    // 選択 marks): what Text gives, without copying it; nullptr where Text must be asked.
    const QString *ShownAsStored(int row, int column) const;
    void SetPicture(int row, int column, const QPixmap &picture);
    QPixmap Picture(int row, int column) const;
    void SetForeColor(int row, int column, const QColor &colour);
    QColor ForeColor(int row, int column) const;
    void SetBackColor(int row, int column, const QColor &colour);
    QColor BackColor(int row, int column) const;
    void SetBold(int row, int column, bool bold);
    bool Bold(int row, int column) const;
    // The background of every second data row; invalid for none.
    void SetAlternateColor(const QColor &colour);
    QColor AlternateColor() const { return m_altColor; }

    // Plain rows only: appends a row of cells (in column order).
    void AppendRow(const QList<QVariant> &cells);
    // Several rows in one insertion, for a list filled from a long file.
    void AppendRows(const QList<QList<QVariant>> &rows);
    // Plain rows only: row from moves to index to.
    void MoveRow(int from, int to);
    // Query rows: the value of an own column for the row of that key text, whether or not its block was read.
    void SetOwnCellByKey(int column, const QString &key, const QVariant &value);
    // The same for several keys, the views told once.
    void SetOwnCellsByKey(int column, const QStringList &keys, const QVariant &value);
    // Query rows: the key texts whose own-column value equals value (rows not read yet included), in no order.
    QStringList OwnKeys(int column, const QVariant &value) const;
    // Plain rows sort in memory (stable); a query runs again with ORDER BY.
    void Sort(const QList<SortTerm> &terms);
    const QList<SortTerm> &SortTerms() const { return m_sort; }
    // Plain find over the cells as shown, regardless of case.
    int FindPlain(const QString &text, int column, int fromRow, bool whole, bool backward, bool wrap,
                  bool caseSensitive = false) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

    static Qt::Alignment AlignmentOf(int code, const QVariant &value);
    static bool Truthy(const QVariant &v);

signals:
    void Requeried();
    // Once a query's rows are all known (its whole order read): its exact number of rows, once a query.
    void Counted(long rows);

private:
    QString rowKey(int row) const;
    QVariant rawValue(int row, int column) const;
    void scheduleLoad(int tries = 0, int delayMs = kOrderDelayMs);
    void announceCount();

    QList<Column> m_columns;
    QList<QList<QVariant>> m_cells;
    std::unique_ptr<cPagedQuery> m_query;
    int m_keyField = -1;
    QHash<int, QHash<QString, QVariant>> m_own; // own column -> row key -> value (query rows)
    QHash<int, QVariant> m_ownAll;              // own column -> value of every row not in m_own
    bool m_rowNumbers = false;
    struct Extra
    {
        QPixmap picture;
        QColor fore, back;
        bool bold = false;
    };
    QList<QHash<int, Extra>> m_extras; // per plain row, so they move with it
    QColor m_altColor;
    QList<SortTerm> m_sort;
    int m_generation = 0;
    int m_countedGeneration = -1;
    std::function<bool()> m_orderGate;
    bool m_noRows = false;
    int m_shown = 0; // query rows the views know of
};
