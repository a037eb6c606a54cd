/*
 * Creates an event sink and sets its three flags before handing it to the caller, who owns it.
 */
#include "ui/SysLibUi.h"

namespace SysLib {

std::unique_ptr<cEvents> NewEvents(bool NonChangeBackColor, bool NonLostFocusEvent, bool ChangeEvent)
{
    auto sink = std::make_unique<cEvents>();
    sink->SetNonChangeBackColor(NonChangeBackColor);
    sink->SetNonLostFocusEvent(NonLostFocusEvent);
    sink->SetChangeEvent(ChangeEvent);
    return sink;
}

} // namespace SysLib
