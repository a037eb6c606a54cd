#pragma once
#include <QList>
#include <QString>

// What the multi-key sort dialog and the grid find dialog ask of a list grid. Rows and columns count as in every
// list grid: row 0 is the header, data rows from 1; a column is named by its key. On a list over the database the
// sort runs the query again and the find runs in SQL over the same order, so rows not fetched yet take part.
class IGridSortFind
{
public:
    virtual ~IGridSortFind() = default;

    struct SortKey
    {
        QString key;
        bool descending = false;
    };
    struct Column
    {
        QString key;
        QString caption; // header text
        bool hidden = false;
        bool checkBox = false; // a Boolean (check-box) column
    };
    struct FindOptions
    {
        bool whole = false;    // 完全一致: the cell equals the text; otherwise 前方一致, it starts with it
        bool backward = false; // search towards row 1
        bool wrap = false;     // go on once from the other end
    };

    static constexpr int kMaxSortKeys = 3;

    // The data columns in display order (grid columns 1 ...).
    virtual QList<Column> SortFindColumns() const = 0;
    // Sorts on the keys in priority order, each with its direction (at most kMaxSortKeys; the list's own key
    // follows as the last term on a database list). False, with the order unchanged, for an unknown key or too
    // many keys.
    virtual bool SortByKeys(const QList<SortKey> &keys) = 0;
    virtual QList<SortKey> SortKeys() const = 0;
    // The first data row from fromRow on (towards the end, or back with backward) whose cell in the column, as the
    // grid shows it, matches the text regardless of upper and lower case; -1 when none or the key is unknown.
    virtual long FindRow(const QString &text, const QString &columnKey, long fromRow, const FindOptions &options) = 0;
    // The current data row (0 when the grid has none) and making a cell current, scrolled into view.
    virtual long CurrentRow() const = 0;
    virtual void ShowFoundCell(long row, const QString &columnKey) = 0;
    // The number of data rows (COUNT(*) on a database list).
    virtual long DataRowCount() = 0;
};
