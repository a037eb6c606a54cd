#pragma once
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

// The entries of a neighbours table that are still unset, by name. The program's wiring sets every entry of every
// table at start-up; a window never asks whether one is there.
class cUnsetEntries
{
public:
    template <typename T> cUnsetEntries &operator()(const char *name, const T &entry)
    {
        ++m_listed;
        if (!entry)
            m_names << QString::fromLatin1(name);
        return *this;
    }
    const QStringList &Names() const { return m_names; }
    int Listed() const { return m_listed; }

private:
    QStringList m_names;
    int m_listed = 0;
};

// A table holds pointers and std::functions only, and its Unset() lists each; the size check after each table
// fails the build when an entry is added and not listed.
template <int Pointers, int Functions>
inline constexpr std::size_t kNeighboursSize = Pointers * sizeof(void *) + Functions * sizeof(std::function<void()>);
