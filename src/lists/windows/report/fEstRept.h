#pragma once
#include "contracts/ListNeighbours.h"

#include <QDialog>
#include <memory>

class cPrintDoc;
class cPrintPreview;
class cRecordset;
class cToolSet;

// The printed list: builds the document of the list printing window's rows and shows it as a modal preview with
// its tools (print, PDF, close, three row sizes), or prints it at once without being shown.
class fEstRept : public QDialog
{
    Q_OBJECT
public:
    explicit fEstRept(QWidget *parent = nullptr);
    ~fEstRept() override;

    void SetTableName(const QString &name) { m_tableName = name; }
    void SetRecordCnt(long count) { m_recordCnt = count; }
    // Kept, read by nothing.
    void SetCustName(const QString &v) { m_custName = v; }
    void SetCustTel(const QString &v) { m_custTel = v; }
    void SetCustMobTel(const QString &v) { m_custMobTel = v; }
    void SetGuideDate(const QString &v) { m_guideDate = v; }
    void SetGuideTime(const QString &v) { m_guideTime = v; }

    // rows: the list's record set on its first row; preview shows the window modally until it is closed, else
    // the document is printed at once. number and text have no effect.
    void DataReport_Open(cRecordset &rows, bool preview, int number, int reportType, const QString &softMode,
                         const QString &text);

    // The caption and the PDF name part of a report type.
    static QString ReportCaption(int reportType);
    static QString PdfNamePart(int reportType);

    const cPrintDoc &Document() const { return *m_doc; }
    cToolSet *Tools() const { return m_tools; }
    bool Built() const { return m_built; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void toolClick(const QString &id);
    // Builds the document; false after the failure message.
    bool build(bool first);
    void printDocument();
    QString documentName() const;
    void savePdf();
    void restorePlacement();
    void keepPlacement();

    std::unique_ptr<cPrintDoc> m_doc;
    cToolSet *m_tools = nullptr;
    cPrintPreview *m_preview = nullptr;
    cRecordset *m_rows = nullptr;
    QString m_tableName;
    long m_recordCnt = 0;
    QString m_custName, m_custTel, m_custMobTel, m_guideDate, m_guideTime;
    int m_reportType = 0;
    QString m_softMode;
    int m_number = 0;
    bool m_built = false;
    bool m_placementKept = false;
};

// The report as the list printing window calls it: a new window for each report.
class cEstReptService : public IEstRept
{
public:
    void SetTableName(const QString &name) override { m_tableName = name; }
    void SetRecordCnt(long count) override { m_recordCnt = count; }
    void DataReport_Open(cRecordset &rows, bool preview, int number, int reportType, const QString &softMode,
                         const QString &text) override;

private:
    QString m_tableName;
    long m_recordCnt = 0;
};
