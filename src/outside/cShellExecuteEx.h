#pragma once
#include "outside/cShellExecute.h"

// The extended form of cShellExecute: it keeps the started process and can wait for it to end, and names a few
// more shell results. Execute answers True for failure, as its callers expect.
class cShellExecuteEx : public cShellExecute
{
public:
    // Kept for the callers (1100: keep the process, show no error window of our own, which we never do).
    qint32 MaskCommand() const { return m_mask; }
    void SetMaskCommand(qint32 mask) { m_mask = mask; }
    // The process id of the program the last successful Execute started and that is still running; else 0.
    qint64 hProcess() const { return startedProcess(); }

    // Arguments left at their neutral values (0, 2, "", "", 1, 1100) take the like-named property.
    bool Execute(qint32 hWnd = 0, qint32 operation = 2, const QString &pathFolder = {}, const QString &parameter = {},
                 qint32 showCommand = 1, qint32 maskCommand = 1100);
    // Waits for the process (0: hProcess) to end; -1 without limit, else in steps of that many milliseconds
    // with the pending events handled between them.
    void Wait(qint64 process = 0, qint32 milliseconds = -1);

    static QString ErrorText(int code);

protected:
    QString describe(int code) const override { return ErrorText(code); }

private:
    qint32 m_mask = 1100;
};
