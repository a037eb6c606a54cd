#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class cConnection;

// The suggestion lists below the name, address and company boxes: the distinct stored values of one column (with a
// second column carried along, the name's reading), those matching a condition, in the order of the first column.
// They are read a page at a time in that order, so a list shows its first rows at once however many the table holds;
// each later page takes up after the last row read (an index on the columns serves both the order and the step).
namespace SuggestionPages {

struct Source
{
    QString table;
    QStringList columns; // the value, then an optional second column
    QString condition;   // empty: every value
    QVariantList params; // of the condition
};

// Where the next page starts.
struct Cursor
{
    bool started = false;
    bool done = false;
    bool pastNulls = false; // a list read in stretches: its null values (first in the order) are read
    QVariant key;           // the first column of the last row read (null: no row, or only nulls so far)
    int sameKey = 0;        // rows read so far with that key
    qint64 read = 0;        // rows read so far
};

struct Page
{
    QList<QStringList> rows; // the rows with a value (null read as empty), each its columns as text
    bool any = false;        // the statement returned a row, an empty value included
};

// The statement of the whole list at once (its parameters are the source's).
QString WholeListSql(const Source &source);
// Values a page of a filtered list reads at most before it ends (short, or even empty, but not the list's end).
constexpr int kStretch = 20000;

// The statement of one page of at most limit rows after the cursor, with its parameters; with before, only values
// below it; with nullsOnly, only null values.
QString PageSql(const Source &source, const Cursor &cursor, int limit, QVariantList &params,
                const QVariant &before = {}, bool nullsOnly = false);
// Reads the next page and moves the cursor past it; done once a page that read to the column's end came back
// short. A page of a filtered list reads its null values, then at most scan other values of the column (0: all).
Page Read(const std::shared_ptr<cConnection> &connection, const Source &source, Cursor &cursor, int limit,
          int scan = kStretch);

// Rows of the first page: more than a list shows, few enough to read at once.
constexpr int kFirstPage = 50;
// Rows of each later page, read while the window waits for input.
constexpr int kNextPage = 500;
} // namespace SuggestionPages
