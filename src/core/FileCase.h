#pragma once
#include <QString>

// Names stored by the Windows program may differ from the disk in letter case and use '\'.
namespace FileCase {
// The real path of the existing file or folder that path names when its components match the disk's
// ignoring letter case ('\' read as '/'); an exact match of a component wins over one that differs in case.
// Empty when nothing matches.
QString Find(const QString &path);
} // namespace FileCase
