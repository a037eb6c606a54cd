#include "support/ProgramRun.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
ProgramRun run(const QString &program, const QString &home, const QStringList &args, const QString &script,
               const QString &workDir, const QString &steps, int timeoutMs)
{
    const QString scriptFile = QDir(workDir).filePath(QStringLiteral("prompts.txt"));
    const QString logFile = QDir(workDir).filePath(QStringLiteral("prompts.log"));
    WriteBytes(scriptFile, script.toUtf8());
    QFile::remove(logFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRO_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVRO_PROMPT_SCRIPT"), scriptFile);
    env.insert(QStringLiteral("TAVRO_PROMPT_LOG"), logFile);
    if (steps.isNull()) {
        env.insert(QStringLiteral("TAVRO_QUIT_AFTER_START"), QStringLiteral("1"));
    } else {
        const QString stepFile = QDir(workDir).filePath(QStringLiteral("steps.txt"));
        WriteBytes(stepFile, steps.toUtf8());
        env.insert(QStringLiteral("TAVRO_STEP_SCRIPT"), stepFile);
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not end; it wrote: " << p.readAllStandardOutput().toStdString()
                      << p.readAllStandardError().toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    for (const QByteArray &line : ReadBytes(logFile).split('\n'))
        if (!line.isEmpty())
            r.prompts << QJsonDocument::fromJson(line).object();
    return r;
}
} // namespace

ProgramRun RunProgram(const QString &program, const QString &home, const QStringList &args, const QString &script,
                      const QString &workDir)
{
    return run(program, home, args, script, workDir, QString(), 120000);
}

ProgramRun RunSteps(const QString &program, const QString &home, const QString &steps, const QString &script,
                    const QString &workDir, int timeoutMs)
{
    return run(program, home, {}, script, workDir, steps.isNull() ? QStringLiteral("") : steps, timeoutMs);
}

} // namespace TestSupport
