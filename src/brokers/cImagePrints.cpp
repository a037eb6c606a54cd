/*
 * Keeps an ordered list of shared print entries that callers reach by a position from 1 or by a
 * key. The public calls turn either form into a zero-based slot through two private helpers, which
 * reject or report what they cannot find, and the QVariant overloads only choose between the two
 * forms. Both ways of removing end in removeAt, which also looks after the running number.
 */
#include "brokers/cImagePrints.h"

#include "core/TvError.h"

#include <limits>

qsizetype cImagePrints::slotOfKey(const QString &key) const
{
    // Keys compare regardless of case, as the core's keyed lists compare them.
    if (!key.isEmpty())
        for (qsizetype i = 0; i < m_items.size(); ++i)
            if (!m_items[i]->Key().isEmpty() && m_items[i]->Key().compare(key, Qt::CaseInsensitive) == 0)
                return i;
    // An empty key lands here too, so it cannot match an entry stored without one.
    return -1;
}

qsizetype cImagePrints::slotOfPosition(int position) const
{
    if (position < 1 || position > m_items.size())
        Err::Raise(9);
    return position - 1;
}

cImagePrints::ItemPtr cImagePrints::Add(const QString &key, const QString &path, const QString &code,
                                        const QString &name)
{
    auto e = std::make_shared<cPrintItem>();
    // Tested before the increment, since a signed overflow would be undefined.
    if (m_counter == std::numeric_limits<qint32>::max())
        Err::Raise(6);
    ++m_counter;
    e->SetPath(path);
    e->SetCode(code);
    e->SetName(name);
    e->SetIndex(m_counter);
    if (!key.isEmpty()) {
        // Checked before the append, so a duplicate leaves the list as it was.
        if (slotOfKey(key) >= 0)
            Err::Raise(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"));
        e->SetKey(key);
    }
    m_items.append(e);
    return e;
}

cImagePrints::ItemPtr cImagePrints::Item(int position) const
{
    return m_items[slotOfPosition(position)];
}

cImagePrints::ItemPtr cImagePrints::Item(const QString &key) const
{
    const qsizetype i = slotOfKey(key);
    if (i < 0)
        Err::Raise(5);
    return m_items[i];
}

cImagePrints::ItemPtr cImagePrints::Item(const QVariant &positionOrKey) const
{
    if (positionOrKey.typeId() == QMetaType::QString)
        return Item(positionOrKey.toString());
    bool ok = false;
    const int position = positionOrKey.toInt(&ok);
    if (!ok)
        Err::Raise(13);
    return Item(position);
}

void cImagePrints::removeAt(qsizetype slot)
{
    m_items.removeAt(slot);
    // With 1, 2 and 3 held and 2 removed, the next entry gets 4, so number and position drift
    // apart until the list is empty.
    if (m_items.isEmpty())
        m_counter = 0;
}

void cImagePrints::Remove(int position)
{
    removeAt(slotOfPosition(position));
}

void cImagePrints::Remove(const QString &key)
{
    const qsizetype i = slotOfKey(key);
    if (i < 0)
        Err::Raise(5);
    removeAt(i);
}

void cImagePrints::Remove(const QVariant &positionOrKey)
{
    if (positionOrKey.typeId() == QMetaType::QString)
        return Remove(positionOrKey.toString());
    bool ok = false;
    const int position = positionOrKey.toInt(&ok);
    if (!ok)
        Err::Raise(13);
    Remove(position);
}
