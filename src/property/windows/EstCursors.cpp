/*
 * Passes the ui area's down-arrow pointer on to the property windows.
 */
#include "property/windows/EstCursors.h"

#include "ui/UiCursors.h"

namespace EstCursors {
QCursor DownArrow()
{
    return UiCursors::DownArrow();
}
} // namespace EstCursors
