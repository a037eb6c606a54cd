#pragma once
#include "core/SysFile.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class cSQLStringX;

// The building list's sort per kind, program-wide: the search's close in building mode hands its sort over.
extern std::array<MastSortSetting, 6> gTouSortSettings;

// A window that opens the search and is called back by its close. Each caller answers what it has; the rest
// does nothing.
class ISrchCaller
{
public:
    virtual ~ISrchCaller() = default;
    // The caller's window name: "fTouMast", "fAgentMastEx", "fFixedKeyMast", "fEstPrnt", "fAdvPrint", "fDBDel",
    // "fEstMastEx".
    virtual QString FormName() const = 0;
    virtual void DBQuery_Search(const QString &query, bool layout) = 0;
    virtual void DBQuery_Change(int cls) { (void)cls; }
    virtual void SetAgentZisya(int value) { (void)value; }
    virtual void AppendBukken(const QList<qint32> &numbers) { (void)numbers; }
    // The caller's list grid takes the stored column layout of list section / file code over these fields.
    virtual void LoadGridLayout(const QString &section, const QString &fileCode, const QStringList &fields)
    {
        (void)section, (void)fileCode, (void)fields;
    }
    // Shows the caller's window again.
    virtual void ShowCaller() {}
};

// The call of the search window without the widgets: the call mode its entry point fixed and the hand-back of its
// close.
class cSrchCall
{
public:
    // 0 the main menu's search, 1 a picker that keeps the window hidden, 2 a picker that unloads it.
    int CallType = 0;
    qint32 CallerHwnd = 0;
    int ResetClass = 0;
    int ViewStyle = 3;
    bool TouMode = false;
    int AgentType = 0;
    qint32 AgentNumber = 0;
    QString AgentName;
    int OwnCompany = 0;
    bool KindChangeMode = false;
    int Syubetu = -1;
    QString QueryPrefix = QStringLiteral("lst");
    // Unloads the drawing viewer a result row opened; every close runs it before the caller shows again.
    std::function<void()> UnloadViewer;

    enum Outcome { Hide, Unload, StayOpen };

    // The close's hand-back to the caller (nullptr: not open any more) with the 物件番号 of the ticked rows in
    // building mode; the main menu's search first asks the operator password and stays open without it.
    Outcome Close(ISrchCaller *caller, cSQLStringX &query, const QList<qint32> &ticked,
                  const std::function<bool()> &askPassword);
};
