#pragma once
#include <QString>

class TvError;

// Leveled diagnostic lines appended to a text file in code page 932. Nothing reads the file back, and writing
// never fails into the caller: a line that cannot be written is lost.
class cLogger
{
public:
    enum Level : qint32 { Debug = 0, Info = 1, Warn = 2, Error = 3 };

    // The lowest level written (ERROR at first).
    void SetOutputLevel(qint32 level) { m_level = level; }
    // The master switch (off at first).
    void SetAllowOutput(bool allow) { m_allow = allow; }
    // Kept only; the file gets the same lines either way.
    void SetAllowConsole(bool allow) { m_console = allow; }
    // At first the program folder's "logger.log".
    void SetOutputPath(const QString &path) { m_path = path; }

    qint32 OutputLevel() const { return m_level; }
    bool AllowOutput() const { return m_allow; }
    bool AllowConsole() const { return m_console; }
    QString OutputPath() const;

    void DebugOut(const QString &message) { Out(Debug, message); }
    void DebugOut(const QString &message, const TvError &error) { Out(Debug, message, &error); }
    void InfoOut(const QString &message) { Out(Info, message); }
    void InfoOut(const QString &message, const TvError &error) { Out(Info, message, &error); }
    void WarnOut(const QString &message) { Out(Warn, message); }
    void WarnOut(const QString &message, const TvError &error) { Out(Warn, message, &error); }
    void ErrorOut(const QString &message) { Out(Error, message); }
    void ErrorOut(const QString &message, const TvError &error) { Out(Error, message, &error); }
    // "yyyy/mm/dd hh:nn:ss" + tag + message, then with an error its number, description and source lines.
    void Out(qint32 level, const QString &message, const TvError *error = nullptr);

    // The program-wide instance.
    static cLogger &Program();

private:
    qint32 m_level = Error;
    bool m_allow = false;
    bool m_console = false;
    QString m_path;
};

// Start-up's set-up of the program-wide instance: "<program folder>Tavro<yyyymmdd>.log" of today (kept for the
// whole run), output on, and DEBUG too when forceDebugOut ([System] ForceDebugOut of B_SysDat.ini) is 1,
// else INFO and up.
void ConfigureProgramLogger(qint32 forceDebugOut);
