#include "data/cSubItem.h"

// The entry holds plain fields only; everything it does is inline.
