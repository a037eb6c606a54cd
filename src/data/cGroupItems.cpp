/*
 * Instantiates the collection template once here; the header's extern declaration suppresses it
 * elsewhere.
 */
#include "data/cGroupItems.h"

#include "data/ItemCollectionImpl.h"

template class cItemCollection<cGroupItem>;
