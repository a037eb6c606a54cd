#pragma once
#include "data/cItemStruct.h"

// Operations on whole item trees.
namespace mItemStruct {
// Replaces dest with a new deep copy of source (a tree dest held before is released, not changed).
// Entries keep Key, Index and their fields; BaseOrder, LastAccessKey and BeforeName are not copied.
// Each copied collection's counter continues after the highest Index copied into it, so an Add on the copy
// never hands out an Index that a copied entry holds.
void CopyItemStruct(const cItemStructPtr &source, cItemStructPtr &dest);
// Sets Value of every sub-entry to false; first-level values stay.
void ClearSubItemValues(const cItemStructPtr &tree);
} // namespace mItemStruct
