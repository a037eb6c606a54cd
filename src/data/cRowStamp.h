#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class cRecordset;

// What a window read of a stored record's rows, kept so that its save can tell, inside the save's transaction,
// whether another computer (or another window) has written them since: every column as read, compared value for
// value with the row as it is stored now. Nothing is added to the database, so older programs and other tools go on
// reading and writing it as before, and a change made by any of them is seen.
class cRowStamp
{
public:
    // Columns that only record when a row was written, not what it holds: a save that changed nothing else loses
    // nothing when it writes them again, and the program's own stamps (a confirmation, a price-history edit) must not
    // count as another computer's save.
    explicit cRowStamp(QStringList ignored = {QStringLiteral("編集日")});

    void Clear() { m_rows.clear(); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    bool Has(const QString &key) const { return m_rows.contains(key); }

    // Keeps the current row of rs under key: the named columns (every field of rs when none are named; a named
    // column rs lacks is left out), or a missing row when rs is at its end.
    void Keep(const QString &key, const cRecordset &rs, const QStringList &columns = {});
    // Keeps a row given as values by column.
    void Keep(const QString &key, const QHash<QString, QVariant> &values);
    // Whether rs (its current row, or its end) still holds what was kept under key. True for a key never kept.
    bool Same(const QString &key, const cRecordset &rs) const;
    // A kept value; null when the key or the column was not kept.
    QVariant Value(const QString &key, const QString &column) const;
    // The window's own write of named columns: the kept row takes the values written.
    void Follow(const QString &key, const QHash<QString, QVariant> &values);

    // Two stored values as the same value: Null only equals Null, numbers compare by value whatever their type.
    static bool SameValue(const QVariant &a, const QVariant &b);

    // The message of a save refused because the record was saved elsewhere after it was opened: what names the
    // record ("この物件"), done the word of the save ("登録"), reopen how to open it again ("物件を読み込み直して").
    static QString ChangedText(const QString &what, const QString &done, const QString &reopen);

private:
    struct Row
    {
        bool present = false;
        QHash<QString, QVariant> values;
    };
    QHash<QString, Row> m_rows;
    QStringList m_ignored;
};
