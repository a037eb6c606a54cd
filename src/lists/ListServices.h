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
