#pragma once
#include "brokers/cFAX.h"
#include "brokers/mFaxDataSheet.h"

#include <QList>
#include <QString>
#include <functional>

class IAgentSendingList;

// The FAX sheets of the broker master without its window: the data sheet and the Word document of the Office
// way, and the sheet filled in from the tab's template workbook.
namespace cAgentFax {

// The data sheet of the ticked properties (numbers, in list order) for a kind tab into sheet, then written to
// path: true (nothing made or written) when the layout of the sheet kind has no items. fontInstalled decides the
// sheet's font. Errors reach the caller.
bool ExportFaxSheet(int tab, const QString &baseQuery, const QList<qint32> &numbers, bool colour, const QString &path,
                    const std::function<bool(const QString &face)> &fontInstalled, mFaxDataSheet::Sheet &sheet);

// The FAX document from the Word template at templatePath with the bookmarks of the tab and the broker and the
// data sheet's rows: its path, B_Temp/<PC>_FAX.docx. Errors reach the caller.
QString MakeFaxDocument(const QString &templatePath, int tab, const QString &toName, const QString &toTel,
                        const QString &toFax, const mFaxDataSheet::Sheet &sheet);

// The workbook sheet of the FAX road: where it goes, to whom, and where its window stands.
struct Report
{
    int tab = 0;
    QString templatePath;
    QString sheetName;
    QString baseQuery;
    QString viewCaption;
    int viewLeft = 0, viewTop = 0, viewWidth = 0, viewHeight = 0; // pixels
    // The 客付業者 tab: one destination per marked broker, in list order; the other tabs: the shown broker.
    QList<FaxDestination> destinations;
    QString toName, toTel, toFax;
    // Shows the finished workbook.
    std::function<void(const QString &path)> opener;
};
// The FAX sheet of the ticked rows (from 1) of list from the template workbook. Errors reach the caller.
void MakeFaxReport(const IAgentSendingList &list, const QList<int> &tickedRows, const Report &report);

} // namespace cAgentFax
