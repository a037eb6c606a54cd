#pragma once
#include <QCursor>

// The program's own pointers.
namespace UiCursors {
// "ID_DOWNARROW": the down arrow the lists show over their header row; its hot spot is the arrow's tip.
QCursor DownArrow();
// "ID_HAND": the open hand shown over an item that can be picked up; its hot spot is the tip of the index finger.
QCursor Hand();
} // namespace UiCursors
