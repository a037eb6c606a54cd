#pragma once
#include "contracts/Wiring.h"
#include "lists/ListServices.h"

#include <QString>

class cRecordset;

// The list report window. The list printing window hands it the work table of the marked rows, their count and
// the record set of its list, positioned on its first row, which it prints (only the marked rows).
class IEstRept
{
public:
    virtual ~IEstRept() = default;
    virtual void SetTableName(const QString &name) = 0;
    virtual void SetRecordCnt(long count) = 0;
    // preview true shows the report modally and returns when it is closed; false prints at once. number and text
    // are passed as 20 and "" and have no effect.
    virtual void DataReport_Open(cRecordset &rows, bool preview, int number, int reportType, const QString &softMode,
                                 const QString &text) = 0;
};

// The caller the print-settings window gives its choice back to when it closes.
class IEstPrintSetCaller
{
public:
    virtual ~IEstPrintSetCaller() = default;
    virtual void SetPaperSize(int index) = 0;
    virtual void SetPattern(int index) = 0;
    virtual void SetPrintFormat(int code) = 0;
    virtual void SetPrintSyubetu(int kind) = 0;
    virtual void RefreshList() = 0;
    // Off while the print-settings window is open.
    virtual void SetCallerEnabled(bool enabled) = 0;
};

// The print-settings window of the list patterns.
class IEstPrintSetEx
{
public:
    virtual ~IEstPrintSetEx() = default;
    struct Request
    {
        int PrintFormat = 0;
        int PrintPattern = 0;
        QString Syubetu; // kind names joined with ","
        int SyubetuIndex = 0;
    };
    // Shows the window for the caller, not modally; it disables the caller while it is open.
    virtual void SubLoad(IEstPrintSetCaller *caller, const Request &request) = 0;
};

// The CSV import window: opened for a list kind; when the user goes back it reloads the list through the window
// that opened it and shows that window again.
class ICsvGetCaller
{
public:
    virtual ~ICsvGetCaller() = default;
    virtual void ReloadAfterImport(int listKind) = 0;
};
class ICsvGet
{
public:
    virtual ~ICsvGet() = default;
    virtual void Open(ICsvGetCaller *caller, int listKind) = 0;
};

// The implementations the program installs; while one is unset, the list printing window's button for it does
// nothing.
struct cListNeighbours
{
    IEstRept *report = nullptr;
    IEstPrintSetEx *printSet = nullptr;
    IHistory *history = nullptr;
    ICsvGet *csvGet = nullptr;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("report", report)("printSet", printSet)("history", history)("csvGet", csvGet);
    }
};
static_assert(sizeof(cListNeighbours) == kNeighboursSize<4, 0>,
              "an entry of cListNeighbours is not listed in its Unset()");
inline cListNeighbours &ListNeighbours()
{
    static cListNeighbours n;
    return n;
}
