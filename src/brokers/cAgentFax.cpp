/*
 * Makes the FAX sheets of the ticked properties by two roads that both run through cFAX. On one,
 * ExportFaxSheet fills and writes a data sheet, and MakeFaxDocument takes that same sheet to make
 * the document. On the other, MakeFaxReport fills a template workbook, reading the sending list
 * through TickedListGrid. The tab decides the sheet kind on both; walk mode, B code mode and the
 * sender's details come from program-wide settings.
 */
#include "brokers/cAgentFax.h"

#include "brokers/IFaxSourceGrid.h"
#include "brokers/cAgentSending.h"
#include "brokers/cXlsReport.h"
#include "brokers/mFaxDocument.h"
#include "core/SysFile.h"
#include "data/mShellTv.h"

#include <QSet>

namespace cAgentFax {
namespace {
// The sending list as the FAX sheet reads it: the ticks as the road found them, and the cells of the ticked rows
// only, so no block of rows is read for the rest.
class TickedListGrid : public IFaxSourceGrid
{
public:
    // Only a reference to the list is kept, so the list must outlive the grid. The ticks are
    // copied into a set, as every cell asked for looks its row up there.
    TickedListGrid(const IAgentSendingList &list, const QList<int> &ticked)
        : m_list(list), m_ticked(ticked.begin(), ticked.end())
    {}
    int RowCount() const override { return m_list.RowCount(); }
    QString CellText(int row, const QString &key) const override
    {
        if (key == u"選択")
            return m_ticked.contains(row) ? QStringLiteral("True") : QStringLiteral("False");
        if (!m_ticked.contains(row))
            return {};
        return m_list.Cell(row, key);
    }

private:
    const IAgentSendingList &m_list;
    QSet<int> m_ticked;
};

// An unknown tab counts as the first one, which also keeps the array indexes in MakeFaxReport
// within 0 to 2.
int tabOf(int tab)
{
    return tab >= 0 && tab <= 2 ? tab : 0;
}
} // namespace

bool ExportFaxSheet(int tab, const QString &baseQuery, const QList<qint32> &numbers, bool colour, const QString &path,
                    const std::function<bool(const QString &face)> &fontInstalled, mFaxDataSheet::Sheet &sheet)
{
    cFAX fax;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    fax.SetSourceDatabase(db);
    // Tab 2 is mode 3 for cFAX, as in kSheetKinds below; tabs 0 and 1 keep their number.
    fax.SetSelectMode(qint16(tab == 2 ? 3 : tab));
    fax.SetWalkMode(gWalkMode);
    fax.SetBCodeMode(gBCodeMode);
    fax.GetFaxParameters();
    fax.SetLineFeedCode(QStringLiteral("\r"));
    fax.SetEdition_Symbol(QStringLiteral("B"));
    // Leaves before BuildSheet, so the caller's sheet keeps what it held and no file is written.
    if (fax.SplitItem().isEmpty())
        return true;
    sheet = mFaxDataSheet::BuildSheet(fax, baseQuery, numbers, tab);
    sheet.colour = colour;
    mFaxDataSheet::WriteSheet(path, sheet, fontInstalled);
    return false;
}

QString MakeFaxDocument(const QString &templatePath, int tab, const QString &toName, const QString &toTel,
                        const QString &toFax, const mFaxDataSheet::Sheet &sheet)
{
    const QString path = mFaxDocument::DocumentFile();
    mFaxDocument::Make(templatePath, mFaxDocument::Bookmarks(tabOf(tab), toName, toTel, toFax), sheet, path);
    return path;
}

void MakeFaxReport(const IAgentSendingList &list, const QList<int> &tickedRows, const Report &r)
{
    // report and grid are handed to fax by address. They are declared before it and so destroyed
    // after it, which keeps both pointers valid for as long as fax exists.
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cXlsReport report;
    report.SetOpener(r.opener);
    const TickedListGrid grid(list, tickedRows);
    const int tab = tabOf(r.tab);
    // Both arrays are indexed by the tab: tab 2, for example, gives sheet kind 3 and the heading
    // 成約状況の報告.
    static const qint16 kSheetKinds[3] = {0, 1, 3};
    static const char16_t *const kRequirements[3] = {u"物件確認のお願い", u"物件のご案内", u"成約状況の報告"};
    cFAX fax;
    fax.SetSourceXlsReport(&report);
    fax.SetSourceDatabase(db);
    fax.SetSourceFlexGrid(&grid);
    fax.SetFileName(r.templatePath);
    fax.SetViewCaption(r.viewCaption);
    fax.SetViewLeft(r.viewLeft);
    fax.SetViewTop(r.viewTop);
    fax.SetViewWidth(r.viewWidth);
    fax.SetViewHeight(r.viewHeight);
    fax.SetOperationMode(kSheetKinds[tab]);
    fax.SetSelectMode(kSheetKinds[tab]);
    fax.SetSheetName(r.sheetName);
    fax.SetWalkMode(gWalkMode);
    fax.SetBCodeMode(gBCodeMode);
    fax.SetFromAddress(gCompanyAddress);
    fax.SetFromTel(gCompanyTel);
    fax.SetFromFax(gCompanyFax);
    fax.SetFromName(gCompanyName);
    fax.SetRequirement(QString::fromUtf16(kRequirements[tab]));
    // Tab 1 addresses a whole list of brokers; the other tabs write to the one shown broker, whose
    // name gets 御中 added.
    if (tab == 1) {
        fax.SetDestinationList(r.destinations);
    } else {
        fax.SetToAddress(r.toName + QStringLiteral("　御中"));
        fax.SetToTel(r.toTel);
        fax.SetToFax(r.toFax);
    }
    fax.SetSQLString(r.baseQuery);
    fax.SetEdition_Symbol(QStringLiteral("B"));
    fax.SetLineFeedCode(QStringLiteral("\r\n"));
    // Comes last, since the report is made from everything set above.
    fax.CreateXlsReport();
}

} // namespace cAgentFax
