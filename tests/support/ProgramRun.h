#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace TestSupport {

struct ProgramRun
{
    int exitCode = -1; // -2 when the program crashed
    QString output;    // what it wrote to its standard output
    QList<QJsonObject> prompts;
};

// Runs program on its own program folder home, leaving once the start is over (TAVRO_QUIT_AFTER_START); prompts
// are answered by script and noted in a log, both kept in workDir. A program that does not end fails the test.
ProgramRun RunProgram(const QString &program, const QString &home, const QStringList &args, const QString &script,
                      const QString &workDir);
// Starts program the same way but leaves it running, for the caller to end; null when it did not start.
std::unique_ptr<QProcess> StartProgram(const QString &program, const QString &home, const QStringList &args,
                                       const QString &script, const QString &workDir);

} // namespace TestSupport
