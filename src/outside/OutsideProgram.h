#pragma once
#include <QString>
#include <QStringList>

// Starts outside programs (mail programs, the desktop's handlers, the floor-plan program) from an argument
// list, never through a shell, and tells how the start went.
namespace OutsideProgram {

struct Result
{
    bool started = false;  // the program could be executed
    bool finished = false; // it ended within the wait
    bool crashed = false;
    int exitCode = 0;
    qint64 pid = 0;
    QString errorOutput; // what it wrote to its error output, when it ended within the wait
};

// A command setting split into program and arguments by QProcess::splitCommand's double-quote rules.
QStringList SplitCommand(const QString &command);

// Starts program with args and waits until it ends or graceMs passes (-1: until it ends). Meanwhile paint
// events are handled but no user input. A program still running after the wait is left running.
Result Run(const QString &program, const QStringList &args, int graceMs, const QString &workDir = {});

// Starts program with args and leaves it running on its own; started and pid tell how the start went.
Result StartDetached(const QString &program, const QStringList &args, const QString &workDir = {});

// Whether the result counts as a failure: not started, crashed, or ended with a non-zero code.
bool Failed(const Result &r);
// A short Japanese description of a failed result, for the error messages.
QString Describe(const QString &program, const Result &r);

} // namespace OutsideProgram
