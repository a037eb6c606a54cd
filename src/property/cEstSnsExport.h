#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class IEstSession;
class cImageSlots;
class cSQLStringX;

// The hand-off of the property on show to an outside posting program: the text file of a service, then the
// program set up for that service under [SNS] of the computer's B_SysEnv.ini, started on its own with the file's
// path as its last argument. Every outcome is told in a message box.
namespace EstSns {

// <app>B_Temp/<PC>/MSB_<service>Temp.txt: each computer its own, since the path goes on the poster's command line.
QString TextFilePath(const QString &service);

// The posting command of a service: the program as it will be started ("" when the key is missing or empty, or
// the program is not there) and its arguments before the file's path.
struct Command
{
    QString program;
    QStringList args;
};
Command PostingCommand(const QString &service);
bool ProgramExists(const QString &service);

// Writes the bytes beside the file and renames them into place, so a failure keeps the old file. A read-only file
// is not replaced (75). Raises TvError.
void WriteTextFile(const QString &path, const QByteArray &bytes);
// Tests replace the rename; false makes it fail.
extern std::function<bool(const QString &from, const QString &to)> gRenameHook;

// The rights step of the menu: true when the operator may use it; otherwise the refusal is logged and shown.
bool MenuAllowed(IEstSession *session);

struct Request
{
    QString service;
    QString numberText; // the property-number box
    int windowKind = 0;
    const cImageSlots *publication = nullptr;
    const cSQLStringX *query = nullptr;
};
// Reads the row, writes the file and starts the program.
void Export(const Request &request);

} // namespace EstSns
