#include "outside/OutsideProgram.h"

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

namespace OutsideProgram {

QStringList SplitCommand(const QString &command)
{
    return QProcess::splitCommand(command);
}

Result Run(const QString &program, const QStringList &args, int graceMs, const QString &workDir)
{
    Result r;
    // Heap-held: a program still running after the wait keeps its QProcess until it ends.
    auto *proc = new QProcess;
    proc->setProgram(program);
    proc->setArguments(args);
    if (!workDir.isEmpty())
        proc->setWorkingDirectory(workDir);
    proc->setStandardInputFile(QProcess::nullDevice());
    proc->setStandardOutputFile(QProcess::nullDevice());
    // The error output goes to a file, so that a chatty program never blocks on a full pipe.
    QTemporaryFile errFile;
    if (errFile.open())
        proc->setStandardErrorFile(errFile.fileName());
    else
        proc->setStandardErrorFile(QProcess::nullDevice());

    proc->start();
    if (!proc->waitForStarted(10000)) {
        delete proc;
        return r;
    }
    r.started = true;
    r.pid = proc->processId();

    if (proc->state() != QProcess::NotRunning) {
        QEventLoop loop;
        QObject::connect(proc, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer timer;
        timer.setSingleShot(true);
        if (graceMs >= 0) {
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            timer.start(graceMs);
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (proc->state() == QProcess::NotRunning) {
        r.finished = true;
        r.crashed = proc->exitStatus() == QProcess::CrashExit;
        r.exitCode = proc->exitCode();
        r.errorOutput = QString::fromUtf8(errFile.readAll()).trimmed();
        delete proc;
    } else {
        QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    }
    return r;
}

Result StartDetached(const QString &program, const QStringList &args, const QString &workDir)
{
    Result r;
    QProcess proc;
    proc.setProgram(program);
    proc.setArguments(args);
    if (!workDir.isEmpty())
        proc.setWorkingDirectory(workDir);
    proc.setStandardInputFile(QProcess::nullDevice());
    r.started = proc.startDetached(&r.pid);
    return r;
}

bool Failed(const Result &r)
{
    return !r.started || (r.finished && (r.crashed || r.exitCode != 0));
}

QString Describe(const QString &program, const Result &r)
{
    if (!r.started)
        return QStringLiteral("%1 を起動できません。").arg(program);
    QString text = r.crashed ? QStringLiteral("%1 が異常終了しました。").arg(program)
                             : QStringLiteral("%1 が終了コード %2 で終了しました。").arg(program).arg(r.exitCode);
    if (!r.errorOutput.isEmpty()) {
        const QStringList lines = r.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        text += QLatin1Char(' ') + lines.last().trimmed();
    }
    return text;
}

} // namespace OutsideProgram
