#pragma once
#include <QString>

// The file side of mWin32Api (the widget side is in the user-interface library's mWin32ApiWidgets.h).
namespace mWin32Api {
// Creates that one folder (its parent must exist); every failure is ignored. Always false.
bool CreateFolder(const QString &path);
// Sets an existing file's last-write time to now, leaving the other times; nothing happens when the file
// cannot be opened for writing.
void TouchFileTime(const QString &path);
} // namespace mWin32Api
