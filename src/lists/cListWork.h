#pragma once
#include "lists/cListWorkTables.h"

#include "data/cDatabase.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The work of one list print window on the database: its work tables (the selection table of each report run and
// the extraction sheet), TEMP tables of the program's connection named from the computer's prefix that live as
// long as this object, and the reads over the window's list statements. The window holds no connection itself:
// the list's other readers (patterns, CSV, hand-offs) are given this one, the connection the tables live on.
class cListWork
{
public:
    using Source = cListWorkTables::Source;
    using Marks = cListWorkTables::Marks;

    // The prefix of the computer; the connection opened.
    explicit cListWork(const QString &computerName);
    // Drops every work table of the prefix; errors are ignored.
    ~cListWork();
    cListWork(const cListWork &) = delete;
    cListWork &operator=(const cListWork &) = delete;

    const QString &Prefix() const { return m_prefix; }
    const cDatabase &Database() const { return m_db; }

    // The selection table of a report run made at time ("hh:mm:ss") and filled from the marked rows of list: its
    // name; count the rows.
    QString MakeDmyTable(const QString &time, const Source &list, const QString &keyField, bool brokers,
                         const Marks &marks, long &count) const;
    // B_抜取表 filled from the marked rows of source (cListWorkTables::MakeNukitoriTable): the rows copied.
    long MakeNukitoriTable(const Source &source, const Marks &marks, long limit, bool copyAll,
                           const QList<ListPrintItem> &items, const QStringList &sortColumns) const;

    // The rows of source, counted as a paged list counts them.
    long Count(const Source &source) const;
    // The rows of source, in its order.
    cRecordset Rows(const Source &source) const;
    // The key column of source's rows as text, in its order; with a condition (over source's columns) only the
    // rows it holds for.
    QStringList Keys(const Source &source, const QString &key, const QString &condition = {}) const;

    // source in the order of the ORDER BY terms given (column names quoted, or expressions).
    static Source Sorted(const Source &source, const QString &orderBy);
    // The first sort term of a broker-ordered property list, by the sort box's index: 元付業者Tel, 元付業者名,
    // 元付業者No, or the listing broker's kana, looked up by its number (no column of the property lists).
    static QString BrokerSortTerm(int index);
    // The marks a report reads from a selection table: by report type the customer, property and customer, broker
    // or property ID of each row, as text ("物件|顧客" for type 4).
    static QSet<QString> ReportMarks(const cDatabase &db, const QString &tableName, int reportType);
    // The same on a connection of its own.
    static QSet<QString> ReportMarks(const QString &tableName, int reportType);
    // The key a record and a work-table row share, as text.
    static QString KeyText(const QVariant &value);

private:
    QString m_prefix;
    cDatabase m_db;
};
