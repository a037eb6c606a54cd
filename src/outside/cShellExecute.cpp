/*
 * Turns an operation number into a verb, passes it with a path and parameter to ShellHandlers, and
 * keeps the outcome as an error text and a process id. Each start overwrites the text and id of
 * the one before. The text is fetched through the virtual describe, so a derived class can word
 * the codes differently.
 */
#include "outside/cShellExecute.h"

#include "outside/ShellHandlers.h"

QString cShellExecute::VerbOf(qint32 operation)
{
    switch (operation) {
    case 0:
        return QStringLiteral("edit");
    case 1:
        return QStringLiteral("explore");
    case 3:
        return QStringLiteral("print");
    case 4:
        return QStringLiteral("properties");
    case 5:
        return QString();
    default:
        return QStringLiteral("open");
    }
}

QString cShellExecute::OperationString() const
{
    return VerbOf(m_operation);
}

QString cShellExecute::ErrorText(int code)
{
    switch (code) {
    case ShellHandlers::RefusedAddress:
        return QStringLiteral("このアドレスは開けません。");
    case 0:
        return QStringLiteral("メモリまたはリソースが不足しています");
    case 2:
        return QStringLiteral("ファイルが見つかりません");
    case 3:
        return QStringLiteral("パスが見つかりません");
    case 5:
        return QStringLiteral("アクセスは拒否されました");
    case 11:
        return QStringLiteral("不正な形式の実行ファイルです");
    case 27:
        return QStringLiteral("関連付けが不完全です");
    case 31:
        return QStringLiteral("関連付けが指定されていません");
    default:
        return QStringLiteral("ファイルが開けません");
    }
}

bool cShellExecute::Execute(qint32 hWnd, qint32 operation, const QString &pathFolder, const QString &parameter,
                            qint32 showCommand)
{
    if (hWnd == 0)
        hWnd = m_hWnd;
    // The neutral 2 is also the code for "open", so passing it cannot override a stored operation:
    // with m_operation 3, Execute(0, 2) prints.
    if (operation == 2)
        operation = m_operation;
    const QString path = pathFolder.isEmpty() ? m_path : pathFolder;
    const QString params = parameter.isEmpty() ? m_parameter : parameter;
    if (showCommand == 1)
        showCommand = m_show;
    Q_UNUSED(hWnd)
    Q_UNUSED(showCommand)

    const ShellHandlers::Outcome o = ShellHandlers::Execute(VerbOf(operation), path, params);
    // 32 is still a failure, 33 the first success.
    const bool failed = o.code <= 32;
    m_error = failed ? describe(o.code) : QString();
    // Cleared on failure so that startedProcess never names the process of an earlier start.
    m_process = failed ? 0 : o.pid;
    return failed;
}

bool cShellExecute::ExecuteProgram(const QString &program, const QString &parameter)
{
    // An empty parameter goes on as it is; m_parameter is used only by Execute.
    const ShellHandlers::Outcome o = ShellHandlers::StartProgram(program, parameter);
    const bool failed = o.code <= 32;
    m_error = failed ? describe(o.code) : QString();
    m_process = failed ? 0 : o.pid;
    return failed;
}
