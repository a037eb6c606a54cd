#pragma once
#include "data/cDatabase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cStatement;

// The stored records a duplicate rule may find, looked up in a hash of the rule's key values instead of a scan
// of every stored record of the kind, so that an import run grows with its rows and not with their square.
//
// The hash only narrows: its key is a loose form of each value (ASCII letters folded, numbers and numeric texts
// by their value), so that every pair the database calls equal, under any column affinity and collation, shares
// a key. The rule's own query then decides on each record of the key, so the outcome is exactly the query's.
// Comparisons that cannot be hashed (LIKE, columns that come from a join) take no part in the key; they are left
// to that query alone.
//
// The hash follows the records while the run writes: every change of this connection to the table marks its row
// for a fresh read before the next lookup, a rolled back transaction or a commit of another connection (another
// computer) drops the hash, which is then read again. The hooks are the connection's own: one lookup lives on a
// connection at a time (the run's).
class cDupCandidates
{
public:
    // One comparison of a rule: a column, and whether it is an equality on a column of the table itself.
    struct Item
    {
        QString column;
        QVariant value;
        bool keyed = true;
    };

    // table: the table whose rowid is the records' number (B_物件: 物件番号, 業者マスタ: 業者No).
    cDupCandidates(const cDatabase &db, const QString &table);
    ~cDupCandidates();
    cDupCandidates(const cDupCandidates &) = delete;
    cDupCandidates &operator=(const cDupCandidates &) = delete;
    const QString &Table() const { return m_table; }

    // The rowids, in ascending order, of the records that share the key of the keyed items: among them is every
    // record the items' equalities can find. nullopt when no item is keyed or too many records share the key for
    // checking them one by one.
    std::optional<std::vector<qint64>> Find(const QList<Item> &items);

    // Runs sql (the rule's query, whose conditions end in a WHERE or AND clause) and hands each row to row. When
    // the items give a key, the query runs once for each record of the key, restricted to it by "AND numberColumn
    // =?": the same rows as one run over the whole table, in ascending order of the number. A row handler that
    // returns false ends the run (a decision that needs only the first record found).
    void Run(const QString &sql, const QVariantList &params, const QString &numberColumn, const QList<Item> &items,
             const std::function<bool(const cStatement &)> &row);

    // Records of one key above which the rule's query runs once over the table instead.
    static constexpr std::size_t kMaxChecked = 256;
    // Tests run the rule's query over the whole table every time, to compare the outcomes.
    static void SetScanForTest(bool scan);

private:
    struct Hash;
    void install();
    void refresh();
    Hash &hash(const QStringList &columns);
    static void changed(void *self, int op, const char *db, const char *table, long long rowid);
    static void rolledBack(void *self);

    cDatabase m_db;
    QString m_table;
    QByteArray m_tableUtf8;
    bool m_installed = false;
    bool m_stale = false;
    qint64 m_dataVersion = -1;
    std::vector<qint64> m_dirty;
    QHash<QString, std::shared_ptr<Hash>> m_hashes;
    // The last rule query restricted to one record, and the query and number column it was made of.
    QString m_keyedSql, m_keyedFrom, m_keyedColumn;
};

namespace DupKey {
// The loose form of a value as the database holds or binds it; nullopt for Null and blobs, which no equality on
// a text or number finds.
std::optional<QString> Of(const QVariant &value);
} // namespace DupKey
