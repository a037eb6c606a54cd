#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class cRecordset;

// What the list printing window hands to the windows it calls and that are built elsewhere (the list report, the
// print patterns' settings, the title history, the CSV import): the report context and their small interfaces.

// One print item of a pattern: the n-th entries of its four lists.
struct ListPrintItem
{
    QString FieldName; // 設定項目
    QString Caption;   // 設定項目表示名
    QString Width;     // 設定項目幅: whole millimetres
    QString Align;     // 設定項目位置: "左寄せ", "中央寄せ" or "右寄せ"
    bool operator==(const ListPrintItem &) const = default;
};

// The report context the list print fills before each report; the report and print-settings windows read it.
struct ListReportContext
{
    QList<ListPrintItem> PrintItems;
    short WalkMode = 0;
    short BCodeMode = 0;
    QString SoftMode;
    QString Title;
    QString KindText;
    QString TrainCaption;
    QString StationCaption;
    bool PaperMode = false; // Ｂ４ when true
    QString CompanyName, CompanyAddress, CompanyTel, CompanyFax, CompanyEmail, CompanyUrl;
    qint32 ReportLeft = 0, ReportTop = 0, ReportWidth = 0, ReportHeight = 0, ReportState = 0;
};
extern ListReportContext gListReportContext;
// The name the report window knows the same record by.
inline ListReportContext &gListPrintInfo = gListReportContext;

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

// The title history of the report titles (table 履歴マスタ).
class IHistory
{
public:
    virtual ~IHistory() = default;
    // The titles of a kind, most used first.
    virtual QStringList SetHistory(int kind) = 0;
    // mode 1 adds the title or counts its use; 2 deletes it.
    virtual void UseCountUp(const QString &title, int kind, int mode) = 0;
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

// The implementations the program installs; each is unset until its window is built, and the list printing
// window's button for it shows "未実装" meanwhile.
struct cListNeighbours
{
    IEstRept *report = nullptr;
    IEstPrintSetEx *printSet = nullptr;
    IHistory *history = nullptr;
    ICsvGet *csvGet = nullptr;
};
cListNeighbours &ListNeighbours();
