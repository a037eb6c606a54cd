/*
 * Fills the empty pointer on demand and returns a reference to the member itself.
 */
#include "data/cGroupItem.h"

const cSubItemsPtr &cGroupItem::SubItems()
{
    if (!m_subItems)
        m_subItems = std::make_shared<cSubItems>();
    return m_subItems;
}
