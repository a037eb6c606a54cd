#include "cMailAddrItem.h"
