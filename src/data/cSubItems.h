#pragma once
#include "data/ItemCollection.h"
#include "data/cSubItem.h"

// The collection of second-level entries of one first-level entry.
class cSubItems : public cItemCollection<cSubItem>
{
};

extern template class cItemCollection<cSubItem>;
using cSubItemsPtr = std::shared_ptr<cSubItems>;
