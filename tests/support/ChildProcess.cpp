/*
 * Runs a registered task in several copies of the test program at once. RunChildren starts the
 * copies, passing task name, index and folder through environment variables, and RunChildTask,
 * called in each copy, reads them back. A go file in the shared folder holds the children until
 * every start has been waited for, and their exit codes carry the results back.
 */
#include "support/ChildProcess.h"

#include "core/AppContext.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace TestSupport {
namespace {

// The table is built on first use, so registrations made during static initialisation in other
// source files find it ready whatever the order.
QHash<QString, ChildTask> &tasks()
{
    static QHash<QString, ChildTask> t;
    return t;
}

constexpr char kTaskVar[] = "TAVRO_TEST_CHILD";
constexpr char kIndexVar[] = "TAVRO_TEST_CHILD_INDEX";
constexpr char kHomeVar[] = "TAVRO_TEST_CHILD_HOME";

QString goFile(const QString &home)
{
    return home + QStringLiteral("/child-go");
}
} // namespace

ChildTaskRegistration::ChildTaskRegistration(const char *name, ChildTask task)
{
    tasks().insert(QString::fromUtf8(name), std::move(task));
}

bool RunChildTask(int &exitCode)
{
    const QString name = qEnvironmentVariable(kTaskVar);
    if (name.isEmpty())
        return false;
    const QString home = qEnvironmentVariable(kHomeVar);
    const int index = qEnvironmentVariableIntValue(kIndexVar);
    const auto task = tasks().value(name);
    // An unregistered name or a missing folder ends the child with 90 before any set-up.
    if (!task || home.isEmpty()) {
        exitCode = 90;
        return true;
    }
    // The program-wide settings of a fresh test, on the parent's folder and this child's computer name.
    BeginTest();
    qputenv("TAVRO_HOME", home.toUtf8());
    AppContext::Init();
    gComputerName = QStringLiteral("PC%1").arg(index);
    AllowUnexpectedPrompts();
    // After 30 seconds the task runs even without the go file.
    const QDeadlineTimer wait(30000);
    while (!QFile::exists(goFile(home)) && !wait.hasExpired())
        QThread::msleep(2);
    exitCode = task(index);
    return true;
}

QList<int> RunChildren(const char *task, int count)
{
    const QString home = AppDir().chopped(1);
    // A go file left by an interrupted run would release the first children early.
    QFile::remove(goFile(home));
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kTaskVar), QString::fromUtf8(task));
        env.insert(QString::fromLatin1(kIndexVar), QString::number(i));
        env.insert(QString::fromLatin1(kHomeVar), home);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        children.push_back(std::move(p));
    }
    for (auto &p : children)
        p->waitForStarted();
    WriteBytes(goFile(home), "go");
    QList<int> codes;
    for (auto &p : children) {
        // The two minutes count afresh for each child as its turn comes, so the whole wait can be
        // longer.
        if (!p->waitForFinished(120000)) {
            p->kill();
            p->waitForFinished();
            ADD_FAILURE() << "a child process did not end";
            codes << -1;
            continue;
        }
        // exitCode() means something only after a normal exit, so a crash gives -2, apart from the
        // -1 of a killed child.
        codes << (p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -2);
    }
    QFile::remove(goFile(home));
    return codes;
}

} // namespace TestSupport
