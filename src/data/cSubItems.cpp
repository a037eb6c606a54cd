#include "cSubItems.h"

#include "ItemCollectionImpl.h"

template class cItemCollection<cSubItem>;
