#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include <memory>

class QProcess;

namespace TestSupport {

struct ProgramRun
{
    int exitCode = -1; // -2 when the program crashed
    QString output;    // what it wrote to its standard output
    QString errors;    // and to its standard error
    QList<QJsonObject> prompts;
};

// Runs program on its own program folder home, leaving once the start is over (TAVRO_QUIT_AFTER_START); prompts
// are answered by script and noted in a log, both kept in workDir. A program that does not end fails the test.
ProgramRun RunProgram(const QString &program, const QString &home, const QStringList &args, const QString &script,
                      const QString &workDir);
// Starts program the same way but leaves it running, for the caller to end; null when it did not start.
std::unique_ptr<QProcess> StartProgram(const QString &program, const QString &home, const QStringList &args,
                                       const QString &script, const QString &workDir);

// Runs the current test again in a child process of this test program, with the environment changes env (a null
// value removes a variable) and extra command-line arguments (such as Qt's -platform), and fails the test unless
// the child passed. IsChildRun tells the child it is one.
void RunThisTestInChild(const QList<std::pair<QString, QString>> &env, const QStringList &arguments = {});
bool IsChildRun();

// Runs program on home through the steps of a step script (the program's TAVRO_STEP_SCRIPT hook), with prompts
// answered by script; the program ends as the steps make it end, within timeoutMs.
ProgramRun RunSteps(const QString &program, const QString &home, const QString &steps, const QString &script,
                    const QString &workDir, int timeoutMs = 240000);

} // namespace TestSupport
