/*
 * Feeds Qt views from one of two stores: m_cells with m_extras, or a bound cPagedQuery, with
 * m_query deciding the branch. Reads go from data() through Text and rawValue to the store. With a
 * query, SetQuery and Requery show the first known rows at once, then scheduleLoad reads the rest
 * of the order in timed slices, and fetchMore and announceCount publish the result. m_shown is the
 * row count the views were told, which may lag behind the query's KnownRows. m_generation rises
 * with each query run, so timers started for an earlier run do nothing. Changes of shape sit
 * between Qt's begin and end calls.
 */
#include "ui/cGridModel.h"

#include "data/SqlFunctions.h"
#include "data/cPagedQuery.h"

#include <QFont>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Counted in rows: 999 rows are freed in place, 1000 go to the worker.
constexpr qsizetype kWorthIt = 1000;

// Letting a long list's cells go costs about what filling them did, and the list that is emptied is mostly filled
// again at once: their memory is freed on a worker thread.
void releaseOnWorker(QList<QList<QVariant>> &&cells)
{
    // The shared pointer lets the task be copied without copying the list, and lets a const lambda
    // clear it.
    auto gone = std::make_shared<QList<QList<QVariant>>>(std::move(cells));
    QThreadPool::globalInstance()->start([gone] { gone->clear(); });
}

// Texts and numbers only: a cell of another kind (a picture, a font) is freed where it was made.
void releaseCells(QList<QList<QVariant>> &&cells)
{
    // On either early return the cells still belong to the caller's expression, which frees them
    // on the calling thread.
    if (cells.size() < kWorthIt)
        return;
    // Ids from FirstGuiType up cover the GUI types and also custom types, so one such cell keeps
    // the whole list on this thread.
    for (const QList<QVariant> &row : std::as_const(cells))
        for (const QVariant &v : row)
            if (const int id = v.typeId(); id >= QMetaType::FirstGuiType)
                return;
    releaseOnWorker(std::move(cells));
}

// A list query that goes: the rows it read (database values only) are freed as the cells are.
void releaseQuery(std::unique_ptr<cPagedQuery> &query)
{
    if (!query)
        return;
    // The rows must be taken out before the query is destroyed, or they would be freed with it
    // here. A shorter list is freed at the end of this if.
    if (QList<QVariantList> rows = query->TakeRows(); rows.size() >= kWorthIt)
        releaseOnWorker(std::move(rows));
    query.reset();
}
} // namespace

cGridModel::cGridModel(QObject *parent) : QAbstractTableModel(parent) {}

// Defined here because the header only declares cPagedQuery, and the unique_ptr needs the full
// type to delete it.
cGridModel::~cGridModel() = default;

// Steps run in a fixed order: drop rows, drop columns, add columns, add rows. Going from 5 x 3 to
// 2 x 4 removes rows 2 to 4, then adds column 3 to the two rows that stay. Negative sizes count as
// 0.
void cGridModel::SetShape(int rows, int columns)
{
    // Leaving a query drops its columns, own values and sort terms too, so the plain grid starts
    // from nothing and the size steps below only add.
    if (m_query) {
        beginResetModel();
        releaseQuery(m_query);
        m_own.clear();
        m_ownAll.clear();
        m_columns.clear();
        m_cells.clear();
        m_extras.clear();
        m_sort.clear();
        endResetModel();
    }
    // Rows and columns go and come without a reset, so the views keep the widths and order of the columns that
    // stay.
    rows = std::max(0, rows);
    columns = std::max(0, columns);
    if (rows < m_cells.size()) {
        beginRemoveRows({}, rows, int(m_cells.size()) - 1);
        if (rows == 0)
            releaseCells(std::exchange(m_cells, {}));
        // m_cells and m_extras must keep the same length, since a row number indexes both.
        m_cells.resize(rows);
        m_extras.resize(rows);
        endRemoveRows();
    }
    if (columns < m_columns.size()) {
        beginRemoveColumns({}, columns, int(m_columns.size()) - 1);
        // A sort term or cell extra that named a removed column would otherwise attach itself to a
        // column added later at that index.
        m_sort.removeIf([columns](const SortTerm &t) { return t.column >= columns; });
        m_columns.resize(columns);
        for (auto &r : m_cells)
            r.resize(columns);
        for (auto &e : m_extras)
            e.removeIf([columns](const auto &it) { return it.key() >= columns; });
        endRemoveColumns();
    }
    if (columns > m_columns.size()) {
        beginInsertColumns({}, int(m_columns.size()), columns - 1);
        m_columns.resize(columns);
        for (auto &r : m_cells)
            r.resize(columns);
        endInsertColumns();
    }
    if (rows > m_cells.size()) {
        beginInsertRows({}, int(m_cells.size()), rows - 1);
        const int from = int(m_cells.size());
        m_cells.resize(rows);
        m_extras.resize(rows);
        // Columns are final by now, so new rows get the full width. SetCell indexes a row without
        // checking its length and relies on this.
        for (int r = from; r < rows; ++r)
            m_cells[r].resize(columns);
        endInsertRows();
    }
}

// Ends in an empty plain grid without columns. A load timer still waiting finds no query and stops
// in canFetchMore.
void cGridModel::Clear()
{
    beginResetModel();
    releaseQuery(m_query);
    m_own.clear();
    m_ownAll.clear();
    m_columns.clear();
    m_cells.clear();
    m_extras.clear();
    m_sort.clear();
    endResetModel();
}

// The query must not be null, as it is opened at once. If Open throws, the model is left empty
// with no query and the exception goes on to the caller.
void cGridModel::SetQuery(std::unique_ptr<cPagedQuery> query)
{
    // Columns of our own survive a new query (the 選択 column of a list that is loaded again).
    QList<Column> own;
    // The columns of a plain grid also have field -1, so the test of m_query is what keeps them
    // from being taken for own columns of a list.
    for (const Column &c : std::as_const(m_columns)) {
        if (c.field < 0 && m_query)
            own << c;
    }
    // m_columns keeps the old columns until the end of the reset, because the caption, format and
    // index matching below reads them.
    beginResetModel();
    // Makes a load timer of the previous query give up, and lets Counted be sent again.
    ++m_generation;
    m_cells.clear();
    m_extras.clear();
    releaseQuery(m_query);
    m_query = std::move(query);
    QList<Column> columns;
    try {
        m_query->Open();
        m_shown = int(m_query->KnownRows());
    } catch (...) {
        m_query.reset();
        m_columns.clear();
        m_own.clear();
        m_ownAll.clear();
        m_sort.clear();
        // The reset must be closed before the exception leaves, or the views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    const QStringList fields = m_query->Fields();
    for (int i = 0; i < fields.size(); ++i) {
        Column c;
        c.key = c.caption = fields[i];
        c.field = i;
        // Keep what the window set on a column of the same key.
        for (const Column &old : std::as_const(m_columns)) {
            if (old.key == c.key && old.field >= 0) {
                c.caption = old.caption;
                c.format = old.format;
                c.align = old.align;
                c.fixedAlign = old.fixedAlign;
                c.boolean = old.boolean;
                c.display = old.display;
                c.back = old.back;
            }
        }
        columns << c;
    }
    columns += own;
    // Own values and sort terms are held by column index: they follow their columns' keys to the new places.
    const QList<Column> before = m_columns;
    // Maps an old column index to the new one by key, matching own columns only with own columns
    // and fields only with fields. With three fields before and five now, an own column moves from
    // index 3 to 5. The result is -1 when the column is gone.
    auto newIndexOf = [&columns, &before](int old) {
        if (old < 0 || old >= before.size())
            return -1;
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].key == before[old].key && (columns[i].field < 0) == (before[old].field < 0))
                return i;
        }
        return -1;
    };
    QHash<int, QHash<QString, QVariant>> ownValues;
    for (auto it = m_own.cbegin(); it != m_own.cend(); ++it) {
        const int at = newIndexOf(it.key());
        if (at >= 0 && columns[at].field < 0)
            ownValues.insert(at, it.value());
    }
    m_own = ownValues;
    QHash<int, QVariant> ownAll;
    for (auto it = m_ownAll.cbegin(); it != m_ownAll.cend(); ++it) {
        const int at = newIndexOf(it.key());
        if (at >= 0 && columns[at].field < 0)
            ownAll.insert(at, it.value());
    }
    m_ownAll = ownAll;
    QList<SortTerm> sort;
    // Terms whose column has gone are dropped; the others keep their order of precedence.
    for (const SortTerm &t : std::as_const(m_sort)) {
        if (const int at = newIndexOf(t.column); at >= 0)
            sort << SortTerm{at, t.descending};
    }
    m_sort = sort;
    m_columns = columns;
    // With -1, because there is no key field or it is not among the result fields, rowKey uses the
    // row number, and own values then belong to positions rather than records.
    m_keyField = m_query->KeyField().isEmpty() ? -1 : int(fields.indexOf(m_query->KeyField()));
    endResetModel();
    scheduleLoad();
    emit Requeried();
    // Sends the count now if Open already read the whole order; otherwise fetchMore does it later.
    announceCount();
}

// The own values in m_own and m_ownAll are not touched: they are held by row key, so they find
// their rows again wherever the new run puts them.
void cGridModel::Requery()
{
    if (!m_query)
        return;
    // Rows go and come without a model reset, so the header keeps its column order and widths.
    ++m_generation;
    const int before = rowCount();
    if (before > 0) {
        beginRemoveRows({}, 0, before - 1);
        // rowCount has to drop to 0 between begin and end, and this flag does it while m_shown
        // still holds the old count.
        m_noRows = true;
        endRemoveRows();
    }
    // Set also when the list was empty before, so that rowCount, rawValue, ReadRows and
    // canFetchMore see no rows while Open runs.
    m_noRows = true;
    try {
        m_query->Open();
    } catch (...) {
        m_query->SetSource(m_query->Source());
        m_noRows = false;
        throw;
    }
    const int after = int(m_query->KnownRows());
    if (after > 0)
        beginInsertRows({}, 0, after - 1);
    // The new count and the flag change only after beginInsertRows, so the views see 0 rows before
    // the insertion and all of them after it.
    m_shown = after;
    m_noRows = false;
    if (after > 0)
        endInsertRows();
    scheduleLoad();
    emit Requeried();
    announceCount();
}

void cGridModel::ReadRows(int first, int last)
{
    // The range is cut to the rows the views know of: with 50 shown, a request for 40 to 80 reads
    // 40 to 49.
    if (m_query && !m_noRows && first <= last && first < m_shown)
        m_query->ReadRows(first, std::min(last, m_shown - 1));
}

void cGridModel::scheduleLoad(int tries, int delayMs)
{
    // The whole order is read shortly after the first rows are on screen (or at the first need before), so the
    // scroll bar shows the list's length. It is read in slices with the events between them, so a long list does
    // not hold the window once it is on screen.
    const int generation = m_generation;
    // With this as the timer's context, the call is dropped if the model is destroyed first. A
    // newer run, or an order already read through fetchMore, ends the chain here.
    QTimer::singleShot(delayMs, this, [this, generation, tries] {
        if (generation != m_generation || !canFetchMore())
            return;
        // The gate is asked at tries 0 to 9, 100 ms apart; at try 10 the read goes ahead whatever
        // it answers, so a gate that never opens delays it by about a second.
        if (m_orderGate && tries < kOrderGateTries && !m_orderGate()) {
            scheduleLoad(tries + 1);
            return;
        }
        if (!m_query->LoadSome(kOrderSliceMs)) {
            // Passing kOrderGateTries skips the gate for the remaining slices, and a delay of 0
            // lets waiting events run before the next one.
            scheduleLoad(kOrderGateTries, 0);
            return;
        }
        // The slices only fill the query. This call tells the views about the new rows and sends
        // the count.
        fetchMore();
    });
}

// If several columns share a key, the first one is found.
int cGridModel::ColumnOfKey(const QString &key) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].key == key)
            return i;
    }
    return -1;
}

// The column's field stays -1, which marks it as the model's own. Over a query m_cells is empty,
// so its values start out null and live in m_own and m_ownAll.
int cGridModel::AddColumn(const QString &key, const QString &caption)
{
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    Column c;
    c.key = key;
    c.caption = caption;
    m_columns << c;
    for (auto &r : m_cells)
        r.resize(m_columns.size());
    endInsertColumns();
    return at;
}

// To be called after changing a column through ColumnRef, which sends no signal itself.
void cGridModel::RefreshColumn(int column)
{
    if (column < 0 || column >= m_columns.size())
        return;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Used only while a query is bound: m_keyField keeps its last value after the query goes.
QString cGridModel::rowKey(int row) const
{
    if (m_keyField < 0)
        return QString::number(row);
    return m_query->Value(row, m_keyField).toString();
}

// The one place where a stored value is read, for both stores. An index out of range gives a null
// value, so callers need not check rows first.
QVariant cGridModel::rawValue(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns[column];
    if (m_query) {
        if (m_noRows || row >= m_shown)
            return {};
        if (c.field >= 0)
            return m_query->Value(row, c.field);
        // A value set for the row's key wins over the one for the whole column. After
        // SetColumnAll(5, true) and a false set for key A7, row A7 reads false and the others
        // true.
        return m_own.value(column).value(rowKey(row), m_ownAll.value(column));
    }
    if (row >= m_cells.size())
        return {};
    return m_cells[row].value(column);
}

QVariant cGridModel::Cell(int row, int column) const
{
    return rawValue(row, column);
}

void cGridModel::SetOwnCellByKey(int column, const QString &key, const QVariant &value)
{
    SetOwnCellsByKey(column, {key}, value);
}

void cGridModel::SetOwnCellsByKey(int column, const QStringList &keys, const QVariant &value)
{
    if (!m_query || column < 0 || column >= m_columns.size() || m_columns[column].field >= 0 || keys.isEmpty())
        return;
    QHash<QString, QVariant> &own = m_own[column];
    for (const QString &key : keys)
        own.insert(key, value);
    // The whole column is announced, because finding the rows of the given keys would mean reading
    // rows that may not be loaded.
    if (m_shown > 0)
        emit dataChanged(index(0, column), index(m_shown - 1, column));
}

// Looks only at values set by key: rows that merely take the column's SetColumnAll value are not
// listed.
QStringList cGridModel::OwnKeys(int column, const QVariant &value) const
{
    QStringList keys;
    const auto own = m_own.constFind(column);
    if (!m_query || own == m_own.cend())
        return keys;
    for (auto it = own->cbegin(); it != own->cend(); ++it)
        if (it.value() == value)
            keys << it.key();
    return keys;
}

void cGridModel::SetCell(int row, int column, const QVariant &value)
{
    if (row < 0 || column < 0 || column >= m_columns.size())
        return;
    if (m_query) {
        if (m_columns[column].field >= 0 || row >= m_query->KnownRows())
            return; // the list's own fields are read-only
        // Stored under the row's key, so rows with the same key text share the value.
        m_own[column].insert(rowKey(row), value);
    } else {
        if (row >= m_cells.size())
            return;
        m_cells[row][column] = value;
    }
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void cGridModel::SetColumnAll(int column, const QVariant &value)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (m_query) {
        if (m_columns[column].field >= 0)
            return;
        // Values set apart earlier must go, or rawValue would still prefer them to the new one.
        m_own.remove(column);
        m_ownAll.insert(column, value);
    } else {
        for (QList<QVariant> &row : m_cells)
            if (column < row.size())
                row[column] = value;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// The select marks come before the display function, and that before the format. Sort does not use
// this text but the stored value.
QString cGridModel::Text(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const Column &c = m_columns[column];
    const QVariant v = rawValue(row, column);
    if (c.select)
        return Truthy(v) ? QStringLiteral("■") : QStringLiteral("□");
    if (c.display)
        return c.display(v);
    return cPagedQuery::DisplayText(v, c.format);
}

// The pointer leads into m_cells itself, so it may be used only until that cell or the rows
// change.
const QString *cGridModel::ShownAsStored(int row, int column) const
{
    if (m_query || row < 0 || row >= m_cells.size() || column < 0 || column >= m_columns.size())
        return nullptr;
    const Column &c = m_columns[column];
    if (c.select || c.display || !c.format.isEmpty() || column >= m_cells[row].size())
        return nullptr;
    const QVariant &v = m_cells[row][column];
    return v.typeId() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

// m_extras has entries for plain rows only, so over a query this does nothing. The colour and bold
// setters are guarded the same way.
void cGridModel::SetPicture(int row, int column, const QPixmap &picture)
{
    if (row < 0 || row >= m_extras.size())
        return;
    m_extras[row][column].picture = picture;
    emit dataChanged(index(row, column), index(row, column));
}

QPixmap cGridModel::Picture(int row, int column) const
{
    return row >= 0 && row < m_extras.size() ? m_extras[row].value(column).picture : QPixmap();
}

void cGridModel::SetForeColor(int row, int column, const QColor &colour)
{
    if (row < 0 || row >= m_extras.size())
        return;
    m_extras[row][column].fore = colour;
    emit dataChanged(index(row, column), index(row, column));
}

QColor cGridModel::ForeColor(int row, int column) const
{
    return row >= 0 && row < m_extras.size() ? m_extras[row].value(column).fore : QColor();
}

// An invalid colour takes the cell's own background away, and data() falls back to the column's or
// the alternate one.
void cGridModel::SetBackColor(int row, int column, const QColor &colour)
{
    if (row < 0 || row >= m_extras.size())
        return;
    m_extras[row][column].back = colour;
    emit dataChanged(index(row, column), index(row, column));
}

QColor cGridModel::BackColor(int row, int column) const
{
    return row >= 0 && row < m_extras.size() ? m_extras[row].value(column).back : QColor();
}

void cGridModel::SetBold(int row, int column, bool bold)
{
    if (row < 0 || row >= m_extras.size())
        return;
    m_extras[row][column].bold = bold;
    emit dataChanged(index(row, column), index(row, column));
}

bool cGridModel::Bold(int row, int column) const
{
    return row >= 0 && row < m_extras.size() && m_extras[row].value(column).bold;
}

void cGridModel::SetAlternateColor(const QColor &colour)
{
    m_altColor = colour;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// The row is fitted to the column count: with three columns, a list of two cells gets a null third
// and a list of four loses its last.
void cGridModel::AppendRow(const QList<QVariant> &cells)
{
    if (m_query)
        return;
    const int at = int(m_cells.size());
    beginInsertRows({}, at, at);
    QList<QVariant> row = cells;
    row.resize(m_columns.size());
    m_cells << row;
    m_extras << QHash<int, Extra>();
    endInsertRows();
}

void cGridModel::AppendRows(const QList<QList<QVariant>> &rows)
{
    // An empty list must stop here, as the insertion below would end before it begins.
    if (m_query || rows.isEmpty())
        return;
    const int at = int(m_cells.size());
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_cells.reserve(at + rows.size());
    m_extras.reserve(at + rows.size());
    for (const QList<QVariant> &row : rows) {
        // A row of the grid's width is shared as it is, not copied cell by cell.
        if (row.size() == m_columns.size()) {
            m_cells << row;
        } else {
            QList<QVariant> cells = row;
            cells.resize(m_columns.size());
            m_cells << cells;
        }
        m_extras << QHash<int, Extra>();
    }
    endInsertRows();
}

void cGridModel::MoveRow(int from, int to)
{
    if (m_query || from == to || from < 0 || to < 0 || from >= m_cells.size() || to >= m_cells.size())
        return;
    // Qt wants the row before which the moved one lands, counted before the move, while
    // QList::move wants the final index. Moving 1 to 3 therefore passes 4, and moving 3 to 1
    // passes 1. Qt refuses a move onto itself, hence the test for equal rows above.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_cells.move(from, to);
    m_extras.move(from, to);
    endMoveRows();
}

namespace {
int compareValues(const QVariant &a, const QVariant &b)
{
    // Null against 5 gives 0 - 1 = -1, and two nulls give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull()); // Null first, as SQL sorts it
    // Texts that read as numbers compare by value, so "9" comes before "10". If only one side is a
    // number, both compare as text.
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    if (na && nb)
        return da < db ? -1 : (da > db ? 1 : 0);
    return SqlFunctions::JapaneseCompare(a.toString(), b.toString());
}
} // namespace

// Plain rows that are equal in all terms keep their present order, so empty terms change nothing
// there.
void cGridModel::Sort(const QList<SortTerm> &terms)
{
    if (m_query) {
        QList<cPagedQuery::Term> t;
        for (const SortTerm &s : terms) {
            if (s.column < 0 || s.column >= m_columns.size() || m_columns[s.column].field < 0)
                continue; // own columns are not in the query
            t << cPagedQuery::Term{m_query->Fields().value(m_columns[s.column].field), s.descending};
        }
        m_query->SetOrder(t);
        // Set before Requery, so that whoever handles Requeried already sees the new terms.
        m_sort = terms;
        Requery();
        return;
    }
    // Holds old row numbers and is sorted in place of the rows, so cells and extras can then be
    // moved by the same order.
    QList<int> order(m_cells.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (const SortTerm &s : terms) {
            const int c = compareValues(m_cells[x].value(s.column), m_cells[y].value(s.column));
            if (c != 0)
                return s.descending ? c > 0 : c < 0;
        }
        return false;
    });
    emit layoutAboutToBeChanged();
    // Selections and current cells of the views are persistent indexes and must be moved with
    // their rows. With order {2, 0, 1}, newRowOf becomes {1, 2, 0}: an index on old row 0 goes to
    // row 1.
    const QModelIndexList before = persistentIndexList();
    QList<int> newRowOf(order.size());
    QList<QList<QVariant>> cells;
    QList<QHash<int, Extra>> extras;
    for (int i = 0; i < order.size(); ++i) {
        cells << m_cells[order[i]];
        extras << m_extras[order[i]];
        newRowOf[order[i]] = i;
    }
    m_cells = cells;
    m_extras = extras;
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newRowOf.value(i.row()), i.column());
    changePersistentIndexList(before, after);
    m_sort = terms;
    emit layoutChanged();
}

// Searches the text as Text shows it, from fromRow itself onwards, and over a query only the rows
// the views know of. Returns the row or -1.
int cGridModel::FindPlain(const QString &text, int column, int fromRow, bool whole, bool backward, bool wrap,
                          bool caseSensitive) const
{
    const int n = rowCount();
    if (column < 0 || column >= m_columns.size() || n == 0)
        return -1;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto matches = [&](int r) {
        const QString t = Text(r, column);
        if (caseSensitive)
            return whole ? t == text : t.startsWith(text, cs);
        const QString a = cPagedQuery::Fold(t), b = cPagedQuery::Fold(text);
        return whole ? a == b : a.startsWith(b);
    };
    const int step = backward ? -1 : 1;
    // A start of -1 or n lies outside the rows and skips this pass: a forward search from row n
    // finds something only if wrap is set.
    for (int r = std::clamp(fromRow, -1, n); r >= 0 && r < n; r += step) {
        if (matches(r))
            return r;
    }
    if (wrap) {
        // Goes over all rows from the far end, so the ones already tried are compared again.
        for (int r = backward ? n - 1 : 0; r >= 0 && r < n; r += step) {
            if (matches(r))
                return r;
        }
    }
    return -1;
}

// Gives m_shown rather than KnownRows, because Qt allows the count to change only within an
// announced insertion, removal or reset.
int cGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (m_query)
        return m_noRows || !m_query->IsOpen() ? 0 : m_shown;
    return int(m_cells.size());
}

int cGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Texts are read more strictly than QVariant::toBool would: " true ", "1" and "-1" are true, while
// "0", "yes" and an empty text are false.
bool cGridModel::Truthy(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return v.toBool();
}

// Codes come in threes, 0 to 2 left, 3 to 5 centre and 6 to 8 right, and other codes are
// automatic. The value's type decides then, not its content: the text "12" goes left, the integer
// 12 right.
Qt::Alignment cGridModel::AlignmentOf(int code, const QVariant &value)
{
    switch (code) {
    case 0:
    case 1:
    case 2:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case 3:
    case 4:
    case 5:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case 6:
    case 7:
    case 8:
        return Qt::AlignRight | Qt::AlignVCenter;
    default: {
        // Automatic: numbers right, text left.
        const int t = value.typeId();
        const bool number = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ||
                            t == QMetaType::Float || t == QMetaType::Short || t == QMetaType::Long;
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    }
}

QVariant cGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const int r = index.row(), c = index.column();
    const Column &col = m_columns[c];
    switch (role) {
    case Qt::DisplayRole:
        // A boolean column shows only its check box, so it gives no text.
        return col.boolean ? QVariant() : QVariant(Text(r, c));
    case Qt::EditRole:
        return rawValue(r, c);
    case Qt::CheckStateRole:
        if (col.boolean)
            return Truthy(rawValue(r, c)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(AlignmentOf(col.select ? 4 : col.align, rawValue(r, c)));
    case Qt::DecorationRole: {
        const QPixmap p = Picture(r, c);
        return p.isNull() ? QVariant() : QVariant(p);
    }
    case Qt::ForegroundRole: {
        const QColor f = ForeColor(r, c);
        return f.isValid() ? QVariant(f) : QVariant();
    }
    case Qt::FontRole: {
        // Without bold no font is given, and the view uses its own.
        if (!Bold(r, c))
            return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    // The cell's own colour comes first, then the column's, then the alternate one, which falls on
    // rows 1, 3, 5 counted from 0.
    case Qt::BackgroundRole: {
        const QColor b = BackColor(r, c);
        if (b.isValid())
            return b;
        if (col.back.isValid())
            return col.back;
        if (m_altColor.isValid() && r % 2 == 1)
            return m_altColor;
        return {};
    }
    default:
        return {};
    }
}

QVariant cGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return m_rowNumbers ? QString::number(section + 1) : QString();
        return {};
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    // Automatic alignment has no value to go by in a header and would always give left, so 9 is
    // turned into centre.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            AlignmentOf(m_columns[section].fixedAlign == 9 ? 4 : m_columns[section].fixedAlign, QVariant()));
    return {};
}

// The last test covers an order that scheduleLoad has read to its end but the views have not been
// told of yet.
bool cGridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_query && m_query->IsOpen() && !m_noRows &&
           (!m_query->Complete() || m_shown != m_query->KnownRows());
}

void cGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    if (canFetchMore()) {
        const int before = m_shown;
        m_query->LoadAll();
        const int after = int(m_query->KnownRows());
        if (after > before) {
            beginInsertRows({}, before, after - 1);
            m_shown = after;
            // Fewer rows than shown can't be told as an insertion, so the views start afresh with
            // the new count.
            endInsertRows();
        } else if (after < before) {
            beginResetModel();
            m_shown = after;
            endResetModel();
        }
    }
    announceCount();
}

// Sends Counted once for each query run, and only when the views already show all of its rows.
void cGridModel::announceCount()
{
    // The whole order's length is the list's count: a window shows it without a COUNT(*) of its own.
    if (!m_query || !m_query->IsOpen() || !m_query->Complete() || m_shown != m_query->KnownRows() ||
        m_countedGeneration == m_generation)
        return;
    // Noted before the signal, so a receiver that calls back into fetchMore does not set it off
    // again.
    m_countedGeneration = m_generation;
    emit Counted(m_shown);
}
