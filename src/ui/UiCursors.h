#pragma once
#include <QCursor>

// The program's own pointers.
namespace UiCursors {
// "ID_DOWNARROW": the down arrow the lists show over their header row; its hot spot is the arrow's tip.
QCursor DownArrow();
} // namespace UiCursors
