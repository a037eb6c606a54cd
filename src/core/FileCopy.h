#pragma once
#include <QString>

namespace FileCopy {
// Copies from to a new file to, which must not exist yet (false then, as QFile::copy). The copy gets the mode of
// any file the program creates itself (0666 under the umask, no execute bit), whatever the source's mode: an
// outside file taken into the program folder keeps none of its owner's bits. False, leaving no file, when a read
// or write fails.
bool CopyAsNew(const QString &from, const QString &to);
} // namespace FileCopy
