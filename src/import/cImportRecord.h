#pragma once
#include "data/Schema.h"
#include "data/cDatabase.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

// The row an import writes to one table, as the engine's edit buffer held it: what is set is read back at once,
// a new row reads the catalogue's default where nothing is set. Store writes only the columns set, by one bound
// INSERT or UPDATE of catalogue-named columns; its text depends only on which columns were set, so the
// connection keeps it prepared for the next row of the same shape.
class cImportRecord
{
public:
    // source names the failures raised (an unknown column: 3265).
    cImportRecord(const cDatabase &db, const QString &table, const QString &key, const QString &source = {});

    // Reads the stored row of the key through select (the table's rows when empty) + " WHERE key=?"; false when
    // there is none.
    bool Open(qint32 no, const QString &select = {});
    // A new row; the key is not set.
    void AddNew();
    bool Adding() const { return m_adding; }

    // The catalogue's column of the table; nullptr when it has none of the name.
    const Schema::ColumnDef *Column(const QString &name) const;
    // What is set, else what is stored (a new row: the column's default).
    QVariant Get(const QString &name) const;
    // The value as text; Null gives "".
    QString Text(const QString &name) const;
    // The value's number: a number as it is, a text by its leading number, Null as 0.
    double Number(const QString &name) const;
    static double NumberOf(const QVariant &v);

    // Sets a column of the catalogue (a Yes/No column as -1 or 0); another name raises 3265.
    void Set(const QString &name, const QVariant &value);
    // The same by a column of the table that Column gave.
    QVariant Get(const Schema::ColumnDef &column) const { return valueAt(placeOf(column)); }
    void Set(const Schema::ColumnDef &column, const QVariant &value);
    // Writes what was set; an edited row that is no longer stored raises 3167.
    void Store();

private:
    int place(const QString &name) const;
    int placeOf(const Schema::ColumnDef &column) const { return int(&column - m_def->columns.constData()); }
    // A column read or set holds its own value; any other of a new row its default, which is not copied in.
    const QVariant &valueAt(int at) const
    {
        return m_held[size_t(at)] || !m_defaults ? m_values[size_t(at)] : m_def->columns[at].defaultValue;
    }

    cDatabase m_db;
    const Schema::TableDef *m_def = nullptr;
    QString m_table, m_key, m_source;
    QVariant m_keyValue;
    bool m_adding = false;
    bool m_defaults = false;        // AddNew was called: a column not held reads its default
    std::vector<QVariant> m_values; // by the catalogue's column order
    std::vector<char> m_held;       // whether the column's value was read or set
    std::vector<char> m_setAt;      // whether the column was set
    QList<int> m_set;               // the columns set, in order
};
