#pragma once
#include <QString>

// Checks for file names read from settings files or from outside before they are joined to a program folder.
namespace PathGuard {

// Whether name, joined to a folder, stays inside that folder: not absolute ("/x", "\x", "C:x", "//server"),
// and no ".." step, with either slash as a separator. An empty name passes (the caller treats it as missing).
bool StaysInside(const QString &name);

} // namespace PathGuard
