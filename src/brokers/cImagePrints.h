#pragma once
#include "brokers/cPrintItem.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The files the image print preview lays out one per page, in the order they were added, reachable by position
// (from 1) and by key. Failures are raised as TvError, as the core's keyed lists raise them: 457 for a key already
// held (the running number has advanced all the same), 9 for a position outside 1 to Count, 5 for an unknown key.
class cImagePrints
{
public:
    using ItemPtr = std::shared_ptr<cPrintItem>;

    // A new entry with the next running number; filed under key unless it is empty.
    ItemPtr Add(const QString &key, const QString &path, const QString &code, const QString &name);
    ItemPtr Item(int position) const;
    ItemPtr Item(const QString &key) const;
    // A text is a key, even a text of digits; anything else a position.
    ItemPtr Item(const QVariant &positionOrKey) const;
    qint32 Count() const { return qint32(m_items.size()); }
    // Once the list is empty the running number starts again.
    void Remove(int position);
    void Remove(const QString &key);
    void Remove(const QVariant &positionOrKey);
    // The entries in list order, as a snapshot.
    QList<ItemPtr> NewEnum() const { return m_items; }

private:
    qsizetype slotOfKey(const QString &key) const;
    qsizetype slotOfPosition(int position) const;
    void removeAt(qsizetype slot);

    QList<ItemPtr> m_items;
    qint32 m_counter = 0;
};
