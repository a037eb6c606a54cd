#pragma once
#include <QtGlobal>

// The ids that windows are known by to their child windows and in the names of their per-window files
// (B_system/<PC><id>EstSrchItems.ini). An id is the process id and a number that no other open window of the
// process holds, so it is unique across the program's instances on this computer and between window classes.
namespace WindowIds {

// Takes an id for a window that opens; the numbers go round, so a closed window's id comes back as late as can be.
qint32 Take();
// Gives a window's id back when the window ends.
void Release(qint32 id);

} // namespace WindowIds
