#pragma once
#include "lists/ListServices.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class cPrintDoc;
class cRecordset;
class IProgressForm;
class QObject;

// The document of a printed list: landscape A4 or B4 pages, each with the title between double rules (the
// extraction sheet adds the firm's contact block) and the caption row, then one row per marked record, and the
// print date and page count at the foot of every page.
class cListReportRender
{
public:
    struct Job
    {
        cRecordset *rows = nullptr;
        int reportType = 0;
        QString softMode = QStringLiteral("B");
        // The work table of the marked rows; empty prints every row.
        QString tableName;
        long recordCnt = 0;
        // Point size of the caption and data rows.
        double rowFontSize = 9;
        // Shown during the first build only; null on a rebuild.
        IProgressForm *progress = nullptr;
        QObject *progressOwner = nullptr;
    };

    cListReportRender(cPrintDoc &doc, const ListReportContext &context);

    // Paper by the context, landscape, the page defaults.
    void SetupPage();
    void ResetPageDefaults();
    // Builds the whole document anew from the first row. Failures raise TvError; the progress window is closed
    // first.
    void BuildDocument(const Job &job);

    // The columns' widths in millimetres: the items' widths, the last widened so the row fills the printable
    // width (277 mm on A4, 345 mm on B4) when they are narrower.
    static QList<double> ColumnWidths(const QList<ListPrintItem> &items, bool b4);
    // A print item's alignment as the page document's code: 6 left, 7 centred, 8 right.
    static int AlignCode(const QString &align);
    // The company address cell: its point size by its length, the text broken after 98 characters from 43 on.
    static QString AddressText(const QString &address, double &points);
    // The row sizes of the font tools ID_FONT1, ID_FONT2 and ID_FONT3; 7 for anything else.
    static double RowFontSize(const QString &toolId);

    // Runs before each record; tests raise from it.
    static std::function<void(long record)> &RecordHook();

private:
    void drawPageHeader();
    void drawItemRow(const QStringList &texts, bool caption);
    // The texts of a row of fixed height, each kept inside its cell.
    void fitFixedRow(const QStringList &texts, const QList<double> &widths);
    void drawPageFooters();
    void readMarks(const QString &tableName);
    bool isRecordSelected(const cRecordset &rs) const;

    cPrintDoc &m_doc;
    const ListReportContext &m_context;
    Job m_job;
    bool m_allRows = true;
    QSet<QString> m_marks; // the work table's keys, as the record's key texts
};
