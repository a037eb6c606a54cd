#pragma once
#include "ui/cEvents.h"

#include <memory>

// The window helpers of SysLib; its text helpers are in SysLib.h.
namespace SysLib {
// A new event sink with its three flags set, not yet bound to a control.
std::unique_ptr<cEvents> NewEvents(bool NonChangeBackColor, bool NonLostFocusEvent, bool ChangeEvent);
} // namespace SysLib
