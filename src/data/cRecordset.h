#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class cConnection;
namespace Schema {
struct ColumnDef;
}

// The rows of one SELECT, read forward from the first; MoveFirst runs the statement again. A record set whose rows
// are one table's rows also adds, edits and updates them, addressed by a rowid it selects itself; each field writes
// the column the engine reports it reads (an alias its origin column), and a computed field raises 3164. A join, a
// view, a subquery, DISTINCT, a grouping or an aggregate is read-only (3027). Failures raise TvError.
// While rows remain unread the statement holds a read lock; a loop that writes as it reads runs inside a
// cTransaction, which takes the write lock first (otherwise another computer's write makes it fail at once).
class cRecordset
{
public:
    cRecordset();
    cRecordset(std::shared_ptr<cConnection> connection, const QString &sqlOrTable, const QVariantList &params);
    cRecordset(cRecordset &&) noexcept;
    cRecordset &operator=(cRecordset &&) noexcept;
    ~cRecordset();

    bool IsOpen() const;
    void Close();

    // Before the first row (only when there is none) and after the last.
    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    // COUNT(*) of the same statement.
    long RecordCount() const;

    int FieldCount() const;
    QString FieldName(int index) const;
    bool HasField(const QString &name) const;
    // The field as it is stored; a Null field gives a null QVariant.
    QVariant Field(const QString &name) const;
    // The field as text; Null gives "".
    QString Text(const QString &name) const;
    // Where a field stands in every row (unknown names raise 3265 as Field does): a long read takes each field's
    // place once and reads its rows by place, sparing a lookup by name in every cell.
    int FieldSlot(const QString &name) const;
    QString TextAt(int slot) const;
    // The same text as a value to keep: a text field's own value shared, not copied twice.
    QVariant TextValueAt(int slot) const;
    // The field read directly: Null raises 94.
    QVariant Value(const QString &name) const;
    bool IsNull(const QString &name) const;
    // The catalogue's entry of the table column a field reads (through views and joins too); nullptr for an
    // expression or a table the catalogue does not hold.
    const Schema::ColumnDef *FieldColumn(const QString &name) const;

    bool Updatable() const;
    // The table an updatable record set writes to.
    QString TableName() const;
    void AddNew();
    void Edit();
    // Sets a field of the pending new or edited row; a Yes/No column stores -1 or 0.
    void SetField(const QString &name, const QVariant &value);
    // Writes the pending row. A row another computer deleted meanwhile raises 3167.
    void Update();
    void CancelUpdate();
    enum EditMode { EditNone, EditInProgress, EditAdd };
    EditMode Mode() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    Impl &impl() const;
};
