#include "cGroupItems.h"

#include "ItemCollectionImpl.h"

template class cItemCollection<cGroupItem>;
