/*
 * Adds waiting and a wider set of error texts to the base class, which does the starting and
 * stores the process id. Wait polls that id, or one the caller gives, until the process is gone or
 * a zombie.
 */
#include "outside/cShellExecuteEx.h"

#include "outside/ShellHandlers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

// Static, so it hides the base version instead of overriding it; the base's start methods reach
// this table through describe.
QString cShellExecuteEx::ErrorText(int code)
{
    switch (code) {
    case ShellHandlers::RefusedAddress:
        return QStringLiteral("このアドレスは開けません。");
    case 2:
        return QStringLiteral("ファイルが見つかりません");
    case 3:
        return QStringLiteral("パスが見つかりません");
    case 5:
        return QStringLiteral("アクセスは拒否されました");
    case 8:
        return QStringLiteral("メモリが不足しています");
    case 27:
        return QStringLiteral("関連付けが不完全です");
    case 28:
        return QStringLiteral("DDEがTime Outです");
    case 29:
        return QStringLiteral("DDEが失敗しました");
    case 30:
        return QStringLiteral("DDEがビジーです");
    case 31:
        return QStringLiteral("関連付けが指定されていません");
    case 32:
        return QStringLiteral("DDLが見つかりません");
    default:
        return QStringLiteral("ファイルが開けません");
    }
}

bool cShellExecuteEx::Execute(qint32 hWnd, qint32 operation, const QString &pathFolder, const QString &parameter,
                              qint32 showCommand, qint32 maskCommand)
{
    if (maskCommand == 1100)
        maskCommand = m_mask;
    Q_UNUSED(maskCommand)
    return cShellExecute::Execute(hWnd, operation, pathFolder, parameter, showCommand);
}

namespace {
// Alive and not a zombie: a started program is handed to init, which may reap it late.
bool Running(qint64 pid)
{
    // Signal 0 delivers nothing and only tests whether the process can be signalled.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows the name in parentheses, which may itself hold blanks or ")". In
    // "12 (a) b) Z 1" only the last ")" leads, two characters on, to the "Z".
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() || line.at(close + 2) != 'Z';
}
} // namespace

void cShellExecuteEx::Wait(qint64 process, qint32 milliseconds)
{
    if (process == 0)
        process = hProcess();
    // Nothing was started, or the last start failed.
    if (process == 0)
        return;
    // This branch blocks the calling thread without handling events.
    if (milliseconds == -1) {
        while (Running(process))
            QThread::msleep(20);
        return;
    }
    for (;;) {
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // Sleeps are cut to what is left of the step, so 50 ms is slept as about 20, 20 and 10.
        while (Running(process) && t.elapsed() < milliseconds)
            QThread::msleep(qMin<qint64>(20, qMax<qint64>(1, milliseconds - t.elapsed())));
        if (!Running(process))
            return;
    }
}
