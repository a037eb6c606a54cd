/*
 * Creates the root collection lazily, and again after a null one was set.
 */
#include "data/cItemStruct.h"

const cGroupItemsPtr &cItemStruct::GroupItems()
{
    if (!m_groupItems)
        m_groupItems = std::make_shared<cGroupItems>();
    return m_groupItems;
}
