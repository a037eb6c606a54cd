#include "outside/cMailAddrItem.h"
