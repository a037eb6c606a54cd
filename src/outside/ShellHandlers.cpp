#include "outside/ShellHandlers.h"

#include "outside/OutsideProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>

namespace ShellHandlers {
namespace {

IFilePropertiesViewer *gViewer = nullptr;

constexpr int kOther = 1; // falls to "ファイルが開けません" in both classes' tables
constexpr int kNoAssociation = 31;
constexpr int kHandlerWaitMs = 2000; // a handler that has not failed by then has taken the request
constexpr int kPrintWaitMs = 30000;

Outcome FromRun(const OutsideProgram::Result &r)
{
    Outcome o;
    if (!r.started)
        o.code = kNoAssociation; // no desktop handler installed at all
    else if (r.finished && (r.crashed || r.exitCode != 0))
        o.code = r.crashed ? kOther : CodeFromHandlerExit(r.exitCode);
    else if (!r.finished)
        o.pid = r.pid;
    return o;
}

Outcome Handler(const QString &target)
{
    return FromRun(OutsideProgram::Run(QStringLiteral("xdg-open"), {target}, kHandlerWaitMs));
}

} // namespace

Outcome StartProgram(const QString &program, const QString &parameter)
{
    Outcome o;
    if (program.isEmpty()) {
        o.code = 2;
        return o;
    }
    const QFileInfo fi(QDir::current().absoluteFilePath(program));
    const QString path = QDir::cleanPath(fi.absoluteFilePath());
    if (!fi.exists()) {
        o.code = CodeForMissing(path);
        return o;
    }
    if (fi.isDir()) {
        o.code = 5;
        return o;
    }
    constexpr auto anyExec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Judged by the mode bits, not by access(): root may read anything but still cannot run a file without them.
    if (!(QFile::permissions(path) & anyExec)) {
        o.code = 5;
        return o;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(path, QProcess::splitCommand(parameter), QString(), &pid)) {
        o.code = kOther;
        return o;
    }
    o.pid = pid;
    return o;
}

int CodeFromHandlerExit(int exitCode)
{
    switch (exitCode) {
    case 0:
        return Accepted;
    case 2:
        return 2; // the file does not exist
    case 3:
        return kNoAssociation; // no method available for the type
    case 5:
        return 5; // no permission to read
    default:
        return kOther; // syntax error, action failed, printer refused ...
    }
}

int CodeFromErrno(int err)
{
    switch (err) {
    case 0:
        return Accepted;
    case ENOENT:
        return 2;
    case ENOTDIR:
        return 3;
    case EACCES:
    case EPERM:
        return 5;
    case ENOMEM:
        return 8;
    case ENOEXEC:
        return 11;
    default:
        return kOther;
    }
}

int CodeForMissing(const QString &absolutePath)
{
    return QFileInfo(QFileInfo(absolutePath).absolutePath()).isDir() ? 2 : 3;
}

bool LooksLikeAddress(const QString &path)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(path).hasMatch();
}

bool IsAllowedAddress(const QString &address)
{
    const QString scheme = address.section(QLatin1Char(':'), 0, 0).toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

Outcome Execute(const QString &verb, const QString &path, const QString &parameter)
{
    Q_UNUSED(parameter)
    Outcome o;
    if (path.isEmpty()) {
        o.code = 2;
        return o;
    }
    const bool open = verb.isEmpty() || verb == QLatin1String("open");
    if (LooksLikeAddress(path)) {
        if (!IsAllowedAddress(path)) {
            o.code = RefusedAddress;
            return o;
        }
        if (open || verb == QLatin1String("explore") || verb == QLatin1String("edit"))
            return Handler(path);
        o.code = kNoAssociation;
        return o;
    }

    const QFileInfo fi(QDir::current().absoluteFilePath(path));
    const QString abs = QDir::cleanPath(fi.absoluteFilePath());
    if (!fi.exists()) {
        o.code = CodeForMissing(abs);
        return o;
    }
    const bool dir = fi.isDir();

    if (verb == QLatin1String("properties")) {
        if (!gViewer || !gViewer->ShowProperties(abs))
            o.code = kNoAssociation;
        return o;
    }
    if (verb == QLatin1String("print")) {
        if (dir) {
            o.code = kNoAssociation;
            return o;
        }
        return FromRun(OutsideProgram::Run(QStringLiteral("lp"), {abs}, kPrintWaitMs));
    }
    if (verb == QLatin1String("explore")) {
        if (!dir)
            o.code = kNoAssociation;
        return dir ? Handler(abs) : o;
    }
    if (verb == QLatin1String("edit")) {
        // Opened in the type's handler, never run: editing a script must not execute it.
        if (dir)
            o.code = kNoAssociation;
        return dir ? o : Handler(abs);
    }
    // A file is data, whatever its mode bits say: USB sticks and network shares mark every file executable, so
    // an attached "document" holding a script would otherwise run on a double-click. Programs start only through
    // StartProgram.
    return Handler(abs);
}

void SetPropertiesViewer(IFilePropertiesViewer *viewer)
{
    gViewer = viewer;
}

IFilePropertiesViewer *PropertiesViewer()
{
    return gViewer;
}

} // namespace ShellHandlers
