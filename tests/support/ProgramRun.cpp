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
QProcessEnvironment Environment(const QString &home, const QString &script, const QString &workDir)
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
    env.remove(QStringLiteral("TAVRO_QUIT_AFTER_START"));
    return env;
}
} // namespace

std::unique_ptr<QProcess> StartProgram(const QString &program, const QString &home, const QStringList &args,
                                       const QString &script, const QString &workDir)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Environment(home, script, workDir));
    p->start(program, args);
    if (!p->waitForStarted(30000))
        return nullptr;
    return p;
}

ProgramRun RunProgram(const QString &program, const QString &home, const QStringList &args, const QString &script,
                      const QString &workDir)
{
    const QString logFile = QDir(workDir).filePath(QStringLiteral("prompts.log"));
    QProcessEnvironment env = Environment(home, script, workDir);
    env.insert(QStringLiteral("TAVRO_QUIT_AFTER_START"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    for (const QByteArray &line : ReadBytes(logFile).split('\n'))
        if (!line.isEmpty())
            r.prompts << QJsonDocument::fromJson(line).object();
    return r;
}

} // namespace TestSupport
