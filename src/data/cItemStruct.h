#pragma once
#include "data/cGroupItems.h"

#include <memory>

// The root of one item tree: a collection of first-level entries, each with its sub-entries.
class cItemStruct
{
public:
    // Never none: the first read creates an empty collection.
    const cGroupItemsPtr &GroupItems();
    void SetGroupItems(const cGroupItemsPtr &items) { m_groupItems = items; }

private:
    cGroupItemsPtr m_groupItems;
};

using cItemStructPtr = std::shared_ptr<cItemStruct>;
