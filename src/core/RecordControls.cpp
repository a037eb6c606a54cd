/*
 * Turns a window's ordered list of controls into a table read by place or by object name. The
 * constructor numbers the builder's places from 0 and indexes their names.
 */
#include "core/RecordControls.h"

void cRecordControlTable::Builder::Array(const QString &name, RecordControlKind kind, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        m_places.push_back({name + u'(' + QString::number(i) + u')', kind});
}

cRecordControlTable::cRecordControlTable(std::vector<Place> places) : m_places(std::move(places))
{
    m_byName.reserve(qsizetype(m_places.size()));
    // A name listed twice is found at its later place.
    for (int i = 0; i < int(m_places.size()); ++i)
        m_byName.insert(m_places[std::size_t(i)].name, i);
}

const QString &cRecordControlTable::Name(int id) const
{
    // The function returns a reference, so the empty name must outlive the call.
    static const QString none;
    return id >= 0 && id < Count() ? m_places[std::size_t(id)].name : none;
}

RecordControlKind cRecordControlTable::Kind(int id) const
{
    return id >= 0 && id < Count() ? m_places[std::size_t(id)].kind : RecordControlKind::Label;
}

std::optional<int> cRecordControlTable::Find(const QString &name) const
{
    const auto it = m_byName.constFind(name);
    if (it == m_byName.constEnd())
        return std::nullopt;
    return *it;
}
