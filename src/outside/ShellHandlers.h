#pragma once
#include <QString>

// Hands a file, folder or web address to the desktop, or starts a program, for cShellExecute and cShellExecuteEx.
// Outcomes are the shell's error codes, so that each class keeps its own texts for them.
namespace ShellHandlers {

// Codes of our own beside the shell's (which lie from 0 to 32).
enum : int {
    Accepted = 33,       // anything above 32 is success, as the shell's results are
    RefusedAddress = -2, // an address whose scheme is not http, https or mailto
};

struct Outcome
{
    int code = Accepted;
    qint64 pid = 0; // the started process, when one is still running
};

// verb: "open", "edit", "explore", "print", "properties", or "" for the default action. A file or folder is only
// ever handed to the desktop's handler (xdg-open) or printer, never executed, whatever its mode bits: documents
// and pictures come from outside. parameter is not used for them.
Outcome Execute(const QString &verb, const QString &path, const QString &parameter);

// For the callers whose job is to start a configured outside program: starts program (a file with an execute
// bit) with parameter split into arguments by QProcess::splitCommand's double-quote rules, without a shell.
Outcome StartProgram(const QString &program, const QString &parameter);

// Linux results in the shell's codes.
int CodeFromHandlerExit(int exitCode); // exit codes of xdg-open and lp
int CodeFromErrno(int err);
int CodeForMissing(const QString &absolutePath); // 2 when the folder is there, 3 when it is not

bool IsAllowedAddress(const QString &address);
bool LooksLikeAddress(const QString &path); // "scheme:..." with a scheme of two letters or more

// The file-properties dialog lives with the windows; they install it at start-up.
class IFilePropertiesViewer
{
public:
    virtual ~IFilePropertiesViewer() = default;
    // Shows the dialog without waiting; false when it could not be shown.
    virtual bool ShowProperties(const QString &path) = 0;
};
// Not owned; nullptr removes it.
void SetPropertiesViewer(IFilePropertiesViewer *viewer);
IFilePropertiesViewer *PropertiesViewer();

} // namespace ShellHandlers
