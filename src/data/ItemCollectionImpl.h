/*
 * Keeps entries in a plain list of slots, each pairing a shared entry with the key it was filed
 * under, and finds them by walking that list. Add stamps a new entry from a running counter, and
 * that Index is what later ties sort records back to their entries. Replace and Relocate both
 * start from sortedEntries: the first moves the slots, the second only rewrites values. The filed
 * key and the entry's own Key can drift apart when the entry is changed from outside; Replace
 * brings them together again.
 */
#pragma once
// Member definitions of cItemCollection; included only where the two collections are instantiated.
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/cSorts.h"
#include "data/ItemCollection.h"

#include <array>
#include <limits>

namespace ItemCollectionDetail {
// Keys that differ only in case are the same key, so "ab" cannot be filed beside "AB".
inline bool SameKey(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace ItemCollectionDetail

// Compares the filed key, not the entry's current Key. An empty key gives -1 even when entries
// without a key exist; those are reached by position or through NewEnum.
template <typename Entry> qsizetype cItemCollection<Entry>::slotOfKey(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i].key.isEmpty() && ItemCollectionDetail::SameKey(m_slots[i].key, key))
            return i;
    return -1;
}

template <typename Entry> qsizetype cItemCollection<Entry>::slotOfPosition(int position) const
{
    if (position < 1 || position > m_slots.size())
        Err::Raise(9);
    return position - 1;
}

// Looks the remembered key up afresh instead of holding the entry, so it raises 5 when nothing was
// fetched yet, when the last fetched entry has no key, or when no slot is filed under that key
// now.
template <typename Entry> typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::LastAccessItem() const
{
    const qsizetype i = slotOfKey(m_lastAccessKey);
    if (i < 0)
        Err::Raise(5);
    return m_slots[i].entry;
}

// Returns the first match in collection order and leaves LastAccessKey alone. Numbers are compared
// as text, so "7" finds Number 7 but "07" does not. Code 0 reads the entry's own Key, which may
// differ from the one it is filed under.
template <typename Entry>
typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::FindItem(int propertyCode, const QVariant &value,
                                                                           int compareMode) const
{
    using namespace ItemCollectionDetail;
    const QString wanted = Vb::Trim(value.toString());
    const Qt::CaseSensitivity cs = compareMode == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const Slot &s : m_slots) {
        const Entry &e = *s.entry;
        switch (propertyCode) {
        case 0:
            if (Vb::Trim(e.Key()).compare(wanted, cs) == 0)
                return s.entry;
            break;
        case 1:
            if (Vb::Trim(e.Name()).compare(wanted, cs) == 0)
                return s.entry;
            break;
        case 2:
            if (QString::number(e.Number()) == wanted)
                return s.entry;
            break;
        case 3:
            if (QString::number(e.Index()) == wanted)
                return s.entry;
            break;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

// This range and that of ValidActionCount overlap without matching: Action 0 counts only there, 1
// to 3 count in both, and 4 or more counts only here.
template <typename Entry> qint32 cItemCollection<Entry>::TotalActionCount() const
{
    qint32 n = 0;
    for (const Slot &s : m_slots)
        if (s.entry->Action() > 0)
            ++n;
    return n;
}

template <typename Entry> qint32 cItemCollection<Entry>::ValidActionCount() const
{
    qint32 n = 0;
    for (const Slot &s : m_slots)
        if (s.entry->Action() >= 0 && s.entry->Action() <= 3)
            ++n;
    return n;
}

template <typename Entry> qint32 cItemCollection<Entry>::MaxProperty(int propertyCode) const
{
    if (propertyCode < 0 || propertyCode > 2)
        return 0;
    qint32 best = 0;
    for (const Slot &s : m_slots) {
        const qint32 v = propertyCode == 0   ? s.entry->Number()
                         : propertyCode == 1 ? s.entry->Order()
                                             : s.entry->Index();
        best = std::max(best, v);
    }
    // With Numbers 3 and 7 and a BaseNumber of 10 the answer is 10, so a number chosen above it
    // cannot fall among those already taken.
    if (propertyCode == 0)
        best = std::max(best, m_baseNumber);
    return best;
}

template <typename Entry> void cItemCollection<Entry>::Clear()
{
    m_slots.clear();
}

template <typename Entry>
QList<typename cItemCollection<Entry>::EntryPtr> cItemCollection<Entry>::sortedEntries(int alignment) const
{
    // (Index, sort value) records in collection order, through the shared shell sort: entries with equal
    // values come out in the order that sort gives, as the saved orders of the lists expect.
    QList<std::array<qint32, 2>> table;
    table.reserve(m_slots.size());
    for (const Slot &s : m_slots)
        table.append({s.entry->Index(), alignment == 0 ? s.entry->Number() : s.entry->Order()});
    cSorts::ShellSortNumbers2Dimension(table, 1, false);

    QList<EntryPtr> out;
    out.reserve(table.size());
    // Marks the slots already placed, so an entry is never put out twice even if two were given
    // the same Index through SetIndex.
    QList<bool> taken(m_slots.size(), false);
    for (const auto &rec : table) {
        // The first entry with that Index not placed yet; Index is unique, so this is the first one.
        for (qsizetype i = 0; i < m_slots.size(); ++i) {
            if (!taken[i] && m_slots[i].entry->Index() == rec[0]) {
                taken[i] = true;
                out.append(m_slots[i].entry);
                break;
            }
        }
    }
    return out;
}

// The new order is built aside and swapped in at the end, so a duplicate key raises 457 with the
// old order and filing still intact. Keys changed since filing take effect here.
template <typename Entry> void cItemCollection<Entry>::Replace(int alignment)
{
    if (m_slots.isEmpty())
        return;
    const QList<EntryPtr> sorted = sortedEntries(alignment);
    QList<Slot> placed;
    placed.reserve(sorted.size());
    for (const EntryPtr &e : sorted) {
        const QString key = e->Key();
        for (const Slot &s : placed)
            if (!key.isEmpty() && !s.key.isEmpty() && ItemCollectionDetail::SameKey(s.key, key))
                Err::Raise(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"));
        placed.append({key, e});
    }
    m_slots = std::move(placed);
}

template <typename Entry> void cItemCollection<Entry>::Relocate(int alignment)
{
    if (m_slots.isEmpty())
        return;
    const QList<EntryPtr> sorted = sortedEntries(alignment);
    if (alignment != 0) {
        // Counted in 64 bits so that stepping past the last entry cannot overflow. With BaseOrder
        // 1, Orders 1, 4 and 7 become 1, 2 and 3, and only the last two entries are marked.
        qint64 running = m_baseOrder;
        for (const EntryPtr &e : sorted) {
            if (e->Order() != running) {
                e->SetOrder(qint32(running));
                // Setting the bit keeps the others: Action 0 becomes 1 and 2 becomes 3.
                e->SetAction(e->Action() | 1);
            }
            ++running;
        }
        return;
    }
    // With BaseNumber 10 and Numbers 4, 12 and 15, counting starts at 11: 4 is left as it is, 12
    // becomes 11, 15 becomes 12, and BaseNumber ends at 12. Action is not touched on this path.
    qint64 running = qint64(m_baseNumber) + 1;
    for (const EntryPtr &e : sorted) {
        if (e->Number() >= running) {
            e->SetNumber(qint32(running));
            ++running;
        }
    }
    m_baseNumber = qint32(running - 1);
}

template <typename Entry>
typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::Add(const QString &key, const QString &name)
{
    auto e = std::make_shared<Entry>();
    // Tested before the increment, which would otherwise overflow a signed integer.
    if (m_counter == std::numeric_limits<qint32>::max())
        Err::Raise(6);
    ++m_counter;
    e->SetName(name);
    e->SetIndex(m_counter);
    if (!key.isEmpty()) {
        // The counter has already moved on, so an Add refused here leaves a gap in the Index
        // values, but the list itself is unchanged because the entry is appended last.
        if (slotOfKey(key) >= 0)
            Err::Raise(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"));
        e->SetKey(key);
    }
    m_slots.append({key, e});
    return e;
}

template <typename Entry> typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::Item(int position)
{
    const EntryPtr &e = m_slots[slotOfPosition(position)].entry;
    // Takes the entry's own Key, so fetching an entry whose Key is empty also empties
    // LastAccessKey.
    m_lastAccessKey = e->Key();
    return e;
}

template <typename Entry> typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::Item(const QString &key)
{
    const qsizetype i = slotOfKey(key);
    if (i < 0)
        Err::Raise(5);
    m_lastAccessKey = m_slots[i].entry->Key();
    return m_slots[i].entry;
}

template <typename Entry>
typename cItemCollection<Entry>::EntryPtr cItemCollection<Entry>::Item(const QVariant &positionOrKey)
{
    // The text case must come first: toInt would read the key "12" as position 12. Other values
    // that do not convert to an integer raise 13.
    if (positionOrKey.typeId() == QMetaType::QString)
        return Item(positionOrKey.toString());
    bool ok = false;
    const int position = positionOrKey.toInt(&ok);
    if (!ok)
        Err::Raise(13);
    return Item(position);
}

// Only the collection's share of the entry is dropped; a caller still holding the pointer keeps a
// live entry.
template <typename Entry> void cItemCollection<Entry>::Remove(int position)
{
    m_slots.removeAt(slotOfPosition(position));
    // Once the last entry is gone, numbering restarts and the next Add gets Index 1. Clear does
    // not do this, so the two ways of emptying the collection differ.
    if (m_slots.isEmpty())
        m_counter = 0;
}

template <typename Entry> void cItemCollection<Entry>::Remove(const QString &key)
{
    const qsizetype i = slotOfKey(key);
    if (i < 0)
        Err::Raise(5);
    m_slots.removeAt(i);
    if (m_slots.isEmpty())
        m_counter = 0;
}

template <typename Entry> void cItemCollection<Entry>::Remove(const QVariant &positionOrKey)
{
    if (positionOrKey.typeId() == QMetaType::QString)
        return Remove(positionOrKey.toString());
    bool ok = false;
    const int position = positionOrKey.toInt(&ok);
    if (!ok)
        Err::Raise(13);
    Remove(position);
}

// Copies the pointers, not the entries: a change made to an entry through the snapshot is seen in
// the collection too.
template <typename Entry> QList<typename cItemCollection<Entry>::EntryPtr> cItemCollection<Entry>::NewEnum() const
{
    QList<EntryPtr> out;
    out.reserve(m_slots.size());
    for (const Slot &s : m_slots)
        out.append(s.entry);
    return out;
}

template <typename Entry> void cItemCollection<Entry>::ReserveIndex(qint32 index)
{
    // Never lowers the counter: at 5, reserving 3 leaves it at 5, while reserving 9 makes the next
    // Add use 10.
    m_counter = std::max(m_counter, index);
}
