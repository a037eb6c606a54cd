/*
 * Emits the cSubItem collection's template code that cSubItems.h declares extern.
 */
#include "data/cSubItems.h"

#include "data/ItemCollectionImpl.h"

template class cItemCollection<cSubItem>;
