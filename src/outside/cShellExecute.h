#pragma once
#include <QString>

// Hands a file, folder or web address to the desktop with a verb, and turns a refusal into a Japanese text for the
// caller to show. Execute answers True for failure, as its callers expect. A file is opened in the desktop's
// handler and never run; a program is started only through ExecuteProgram.
class cShellExecute
{
public:
    virtual ~cShellExecute() = default;

    qint32 hWnd() const { return m_hWnd; }
    void SethWnd(qint32 h) { m_hWnd = h; }
    // 0 edit, 1 explore, 2 open, 3 print, 4 properties, 5 the default action; any other value opens.
    qint32 Operation() const { return m_operation; }
    void SetOperation(qint32 op) { m_operation = op; }
    QString OperationString() const;
    QString PathFolder() const { return m_path; }
    void SetPathFolder(const QString &path) { m_path = path; }
    QString Parameter() const { return m_parameter; }
    void SetParameter(const QString &parameter) { m_parameter = parameter; }
    // Kept for the callers; the desktop places the windows it opens.
    qint32 ShowCommand() const { return m_show; }
    void SetShowCommand(qint32 show) { m_show = show; }
    QString ErrorMessage() const { return m_error; }

    // Arguments left at their neutral values (0, 2, "", "", 1) take the like-named property.
    bool Execute(qint32 hWnd = 0, qint32 operation = 2, const QString &pathFolder = {}, const QString &parameter = {},
                 qint32 showCommand = 1);

    // Starts a configured outside program (a settings value naming it) with parameter; Execute never runs a
    // file. True for failure, with ErrorMessage, as Execute.
    bool ExecuteProgram(const QString &program, const QString &parameter = {});

    // The verb of an operation code; "" for the default action.
    static QString VerbOf(qint32 operation);
    // ErrorMessage for a shell result (0 to 32) or an address that is refused.
    static QString ErrorText(int code);

protected:
    // The ErrorMessage of a shell result.
    virtual QString describe(int code) const { return ErrorText(code); }
    // The process the last successful Execute or ExecuteProgram started; 0 after a failure.
    qint64 startedProcess() const { return m_process; }

private:
    qint32 m_hWnd = 0;
    qint32 m_operation = 2;
    QString m_path;
    QString m_parameter;
    qint32 m_show = 1;
    QString m_error;
    qint64 m_process = 0;
};
