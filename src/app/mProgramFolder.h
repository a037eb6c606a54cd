#pragma once
#include <QString>
#include <functional>

// The start-up check of the program folder and its database folder, before anything is written into them.
namespace mProgramFolder {
enum class Fault { None, NotAFolder, CannotCreate, NotWritable };

// What is wrong with a folder: a file in its place, a folder that cannot be made, or one that takes no new file.
// A missing folder is made here. The path ends with '/'.
Fault Examine(const QString &folder, bool create);
// The one message for a faulty folder: what is wrong, then the folder.
QString Message(Fault fault, const QString &folder);

// The program folder: false when it cannot be used; its message has been shown and the start ends.
bool CheckProgramFolder(const QString &appPath);
// B_db/ and the main database in it: a folder or file that cannot be written is told once, and the start goes on
// (every later save reports its own error). True when both can be written or do not exist yet. *fault, when given,
// tells what was found: with a file in the folder's place (NotAFolder) nothing can be opened and the start ends.
bool CheckDataFolder(const QString &appPath, Fault *fault = nullptr);

// Tests run as root, whom no file mode stops: a probe that answers whether a path takes writes (empty restores
// the real one, which creates and removes a file in a folder and opens a file for writing).
void SetWriteProbe(std::function<bool(const QString &path)> probe);
} // namespace mProgramFolder
