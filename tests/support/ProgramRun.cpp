/*
 * Runs a built program, or the current test itself, as a child process and turns the outcome into
 * something a test can check. Environment writes the prompt script and lays out the variables; run
 * adds either the quit-after-start mark or a step script, waits, and collects exit code, output
 * and prompt log. RunProgram and RunSteps share that routine, while StartProgram hands the live
 * process to its caller.
 */
#include "support/ProgramRun.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
// Leaves files in workDir besides returning the variables. The old log is removed, so prompts read
// after a run cannot come from an earlier one.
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
    // A value inherited from the test's own environment would end a program meant to stay up or
    // follow steps; run sets it again where it is wanted.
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

namespace {
ProgramRun run(const QString &program, const QString &home, const QStringList &args, const QString &script,
               const QString &workDir, const QString &steps, int timeoutMs)
{
    const QString logFile = QDir(workDir).filePath(QStringLiteral("prompts.log"));
    QProcessEnvironment env = Environment(home, script, workDir);
    // Null and empty differ here: null asks the program to leave after its start, while an empty,
    // non-null text still goes to steps.txt.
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
        // The second wait lets the killed process end before its output is read; the result keeps
        // exitCode -1.
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not end; it wrote: " << p.readAllStandardOutput().toStdString()
                      << p.readAllStandardError().toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    // One JSON object a line; the empty piece after the last newline is skipped, and an absent log
    // yields no prompts.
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
    // A null steps would select run's quit-after-start branch, so a non-null text takes its place.
    return run(program, home, {}, script, workDir, steps.isNull() ? QStringLiteral("") : steps, timeoutMs);
}

namespace {
const char *const kChildRun = "TAVRO_TEST_CHILD_RUN";
}

bool IsChildRun()
{
    return qEnvironmentVariableIsSet(kChildRun);
}

void RunThisTestInChild(const QList<std::pair<QString, QString>> &env, const QStringList &arguments)
{
    // Null outside a running test, so the call belongs in a test body. Test Open of suite Plan
    // gives the filter Plan.Open.
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : env) {
        if (value.isNull())
            e.remove(name);
        else
            e.insert(name, value);
    }
    // Set after the caller's changes, so env cannot take the mark away from the child.
    e.insert(QString::fromLatin1(kChildRun), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(e);
    p.setWorkingDirectory(QCoreApplication::applicationDirPath());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--gtest_filter=") + filter} + arguments);
    ASSERT_TRUE(p.waitForFinished(240000)) << filter.toStdString();
    const QString out = QString::fromUtf8(p.readAll());
    // Exit code 0 alone is not enough: Google Test can also end with it when the filter matched
    // nothing or the test skipped itself.
    EXPECT_TRUE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                out.contains(QStringLiteral("[  PASSED  ] 1 test")))
        << out.toStdString();
}

} // namespace TestSupport
