#pragma once
#include "data/ItemCollection.h"
#include "data/cGroupItem.h"

// The collection of first-level entries of one item tree.
class cGroupItems : public cItemCollection<cGroupItem>
{
};

extern template class cItemCollection<cGroupItem>;
using cGroupItemsPtr = std::shared_ptr<cGroupItems>;
