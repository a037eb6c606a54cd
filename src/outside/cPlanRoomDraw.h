#pragma once
#include <QString>

// Links a property's floor-plan slots to the outside floor-plan program: tells whether it is installed and
// whether a slot belongs to it, and runs it on the slot's plan file, handing the file names over in RDtoAD.ini
// of its folder and waiting until the user closes it. The folder is "Plot Dir" of the registry stand-in; the
// command that starts the program is [RoomDraw] Command of <PC>B_SysEnv.ini, given " /RL" as its last argument.
class cPlanRoomDraw
{
public:
    QString PlanPath() const { return m_planPath; }
    void SetPlanPath(const QString &path) { m_planPath = path; }
    QString ImagePath() const { return m_imagePath; }
    void SetImagePath(const QString &path) { m_imagePath = path; }
    // Milliseconds to wait after the program has ended.
    qint32 Delay() const { return m_delay; }
    void SetDelay(qint32 ms) { m_delay = ms; }
    QString Tag() const { return m_tag; }
    void SetTag(const QString &tag) { m_tag = tag; }

    // The program's folder with a trailing "/", or "" when the registry has none.
    QString InstallPath() const;
    bool IsInstall() const;
    // Whether the slot is the program's: an empty slot is, a picture without its plan file is not.
    // Raises error 17 when either path is empty.
    bool IsUsing() const;
    // False when the program was run and has ended; True when it was not run or a failure occurred (shown).
    bool Run();

    // The setting, "" when missing.
    static QString Command();
    // The three lines of RDtoAD.ini for these paths, each ended by CR LF.
    static QString HandOverText(const QString &planPath, const QString &imagePath);

private:
    QString m_planPath;
    QString m_imagePath;
    qint32 m_delay = 1000;
    QString m_tag;
};
