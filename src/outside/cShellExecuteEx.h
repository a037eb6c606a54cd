#pragma once
#include <QString>

// The extended form of cShellExecute: it keeps the started process and can wait for it to end.
// Execute answers True for failure, as its callers expect.
class cShellExecuteEx
{
public:
    qint32 hWnd() const { return m_hWnd; }
    void SethWnd(qint32 h) { m_hWnd = h; }
    qint32 Operation() const { return m_operation; }
    void SetOperation(qint32 op) { m_operation = op; }
    QString OperationString() const;
    QString PathFolder() const { return m_path; }
    void SetPathFolder(const QString &path) { m_path = path; }
    QString Parameter() const { return m_parameter; }
    void SetParameter(const QString &parameter) { m_parameter = parameter; }
    qint32 ShowCommand() const { return m_show; }
    void SetShowCommand(qint32 show) { m_show = show; }
    // Kept for the callers (1100: keep the process, show no error window of our own, which we never do).
    qint32 MaskCommand() const { return m_mask; }
    void SetMaskCommand(qint32 mask) { m_mask = mask; }
    QString ErrorMessage() const { return m_error; }
    // The process id of the program the last successful Execute started and that is still running; else 0.
    qint64 hProcess() const { return m_process; }

    // Arguments left at their neutral values (0, 2, "", "", 1, 1100) take the like-named property.
    bool Execute(qint32 hWnd = 0, qint32 operation = 2, const QString &pathFolder = {}, const QString &parameter = {},
                 qint32 showCommand = 1, qint32 maskCommand = 1100);
    // Starts a configured outside program with parameter and keeps its process, as Execute does for the desktop's
    // handler; Execute never runs a file. True for failure.
    bool ExecuteProgram(const QString &program, const QString &parameter = {});
    // Waits for the process (0: hProcess) to end; -1 without limit, else in steps of that many milliseconds
    // with the pending events handled between them.
    void Wait(qint64 process = 0, qint32 milliseconds = -1);

    static QString ErrorText(int code);

private:
    qint32 m_hWnd = 0;
    qint32 m_operation = 2;
    QString m_path;
    QString m_parameter;
    qint32 m_show = 1;
    qint32 m_mask = 1100;
    QString m_error;
    qint64 m_process = 0;
};
