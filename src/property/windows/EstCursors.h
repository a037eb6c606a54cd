#pragma once
#include <QCursor>

// The program's own pointers.
namespace EstCursors {
// The ui area's "ID_DOWNARROW" (ui/UiCursors.h) under the name the property windows know it by.
QCursor DownArrow();
} // namespace EstCursors
