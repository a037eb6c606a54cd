#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The ordered, keyed collection shared by both levels of the item model (cGroupItems, cSubItems).
// Entries are handed out by reference; failures are raised as TvError (5 unknown key, 9 position out of
// range, 457 key already filed, 6 counter overflow).
template <typename Entry> class cItemCollection
{
public:
    using EntryPtr = std::shared_ptr<Entry>;

    // First display order handed out by Relocate by Order.
    qint32 BaseOrder() const { return m_baseOrder; }
    void SetBaseOrder(qint32 v) { m_baseOrder = v; }
    // Stored numbers up to this value are taken; Relocate by Number hands out those above it.
    qint32 BaseNumber() const { return m_baseNumber; }
    void SetBaseNumber(qint32 v) { m_baseNumber = v; }
    // Key of the entry last fetched with Item.
    QString LastAccessKey() const { return m_lastAccessKey; }
    EntryPtr LastAccessItem() const;

    // Property codes: 0 Key, 1 Name (trimmed texts; mode 0 exact, otherwise case-insensitive),
    // 2 Number, 3 Index (decimal text against the trimmed value text). None when nothing matches.
    EntryPtr FindItem(int propertyCode, const QVariant &value, int compareMode) const;
    // Entries with Action above 0.
    qint32 TotalActionCount() const;
    // Entries not marked for deletion: Action 0 to 3.
    qint32 ValidActionCount() const;
    // Largest of 0 Number (at least BaseNumber), 1 Order, 2 Index; never below 0; other codes give 0.
    qint32 MaxProperty(int propertyCode) const;

    // Removes every entry; the running counter, BaseNumber, BaseOrder and LastAccessKey stay.
    void Clear();
    // Reorders the entries by Number (0) or Order (other), re-filing each under its own Key.
    void Replace(int alignment);
    // Renumbers Order from BaseOrder (alignment other than 0, marking changed entries with bit 1) or the
    // Numbers above BaseNumber consecutively (alignment 0, raising BaseNumber), without moving entries.
    void Relocate(int alignment);
    // Appends a new entry with the next Index, filed under key (none when empty).
    EntryPtr Add(const QString &key, const QString &name);
    // A position counts from 1; a text is a key, even a text of digits. Records the entry's key.
    EntryPtr Item(int position);
    EntryPtr Item(const QString &key);
    EntryPtr Item(const QVariant &positionOrKey);
    qint32 Count() const { return qint32(m_slots.size()); }
    void Remove(int position);
    void Remove(const QString &key);
    void Remove(const QVariant &positionOrKey);
    // The entries in collection order, as a snapshot: removing entries while walking it disturbs nothing.
    QList<EntryPtr> NewEnum() const;

    // Makes the running counter continue after index, so that later Adds never repeat it (used by copies,
    // whose entries keep the Index values of their source).
    void ReserveIndex(qint32 index);

private:
    struct Slot
    {
        QString key; // the key the entry is filed under; empty for none
        EntryPtr entry;
    };
    qsizetype slotOfKey(const QString &key) const;
    qsizetype slotOfPosition(int position) const;
    // Entries in the order of their sort value (Number for alignment 0, Order otherwise).
    QList<EntryPtr> sortedEntries(int alignment) const;

    QList<Slot> m_slots;
    qint32 m_counter = 0;
    qint32 m_baseNumber = 0;
    qint32 m_baseOrder = 0;
    QString m_lastAccessKey;
};
