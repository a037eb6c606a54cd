/*
 * Carries out the sending row's actions on the properties ticked in the current tab's list: FAX,
 * mail, drawing and 原紙 prints, and the broker's accounts, documents and property search. The FAX
 * and mail handlers check rows and ticks, drop deleted properties, produce the output, and only
 * then stamp the send date and have the lists read again, so a sending that stops early stamps
 * nothing. Tab, edit mode, remembered broker row, queries and FAX paths are shared through m_s,
 * controls through m_w, and list reloads go through m_host. Tab 1 refreshes by the current search
 * query, the other tabs by the broker's number.
 */
#include "brokers/windows/cAgentSendingRow.h"

#include "brokers/windows/cAgentMastState.h"
#include "brokers/windows/cAgentWidgets.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFax.h"
#include "brokers/cAgentInput.h"
#include "brokers/cAgentMail.h"
#include "brokers/cAgentSave.h"
#include "brokers/cAgentSending.h"
#include "brokers/cAgentStore.h"
#include "brokers/mAgentSend.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/cAgentGridLists.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/cRegMSOffice.h"
#include "data/SysLib.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/mShellTv.h"
#include "outside/cShellExecute.h"
#include "property/EstServices.h"
#include "search/cSrchCall.h"
#include "ui/SysLibForms.h"
#include "ui/cDisabledWindow.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/dAboutBox.h"
#include "ui/dProgressBox.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// FAX data sheet

bool cAgentSendingRow::ExportFaxSheet()
{
    Hourglass wait;
    auto *colour = m_w.Check(C::chkFaxColor);
    // A true result means there was nothing to export by; pbFax_Click then reports missing print
    // settings. m_s.faxDataSheet is handed over here and read again by MakeFaxDocument, so the
    // export has to come first. A missing colour box counts as unticked.
    return cAgentFax::ExportFaxSheet(
        m_s.gyosyaTab, m_s.sql.SourceQuery(QStringLiteral("lst0")),
        cAgentSending::TickedNumbers(cAgentSendingGrid(m_w.Bukken(m_s.gyosyaTab))), colour && colour->isChecked(),
        gAppPath + QStringLiteral("B_Temp/export.xlsx"),
        [](const QString &face) { return mWin32Api::IsFontInstalled(face); }, m_s.faxDataSheet);
}

// ---------------------------------------------------------------------------------------------------------------
// FAX sending

namespace {
const QString kFaxTitle = QStringLiteral(" FAX用紙作成");

// Used as the error callback of Err::Catch by the FAX steps and by the drawing print, so failures
// of both show under the same title.
void ShowFaxError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrNumer：") + QString::number(e.Number()) + QStringLiteral("\r\nErrDescription：") +
                       e.Description(),
                   Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
}
} // namespace

// Takes the Office route or the report route, then does the follow-up work. Every check before the
// output returns early, while the steps after it are caught one by one: a failed stamp, for
// example, is reported and the lists are still read again.
void cAgentSendingRow::pbFax_Click()
{
    hideOptionFrames();
    Hourglass wait;
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    // Row 0 is the heading, so a list with one row or fewer holds no property.
    if (g->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("FAXする物件データがありません！！"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return;
    }
    const QList<cTickedRow> ticked = cAgentSendingGrid(g).TickedRows();
    if (ticked.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("FAXする物件を選択してください！！"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return;
    }
    // Properties another user deleted since the list was read lose their ticks; the rest waits for a new press.
    if (untickDeletedRows(g, kFaxTitle, ShowFaxError))
        return;
    // The ticks were read before the deletion check but still match the grid here, because the
    // method has already returned if that check took any away.
    QList<int> rows;
    for (const cTickedRow &t : ticked)
        rows << t.row;
    int officeUseMode = 0;
    QString templateName;
    m_host.ReadFaxSettings(officeUseMode, templateName);
    // Returns true after showing the message, so the caller only has to leave. An empty name is
    // refused by itself because the path would then be just the B_Temp folder.
    auto missing = [](const QString &name, const QString &path) {
        if (!name.isEmpty() && QFileInfo(path).isFile())
            return false;
        Prompt::MsgBox(QStringLiteral("FAX用紙がありません。"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return true;
    };
    // The Word route needs both an installed Office and mode 0. Any other mode, or a machine
    // without Office, goes to the report route with the template named in the settings.
    cRegMSOffice office;
    if (office.IsMSOffice() && officeUseMode == 0) {
        // The Office way: the data sheet, then the Word document from the tab's template.
        static const qint32 kTemplateKinds[3] = {0, 1, 7};
        // The tab picks the template kind: tab 1 gives 1 and tab 2 gives 7, while a tab outside 0
        // to 2, such as 5, falls back to the first entry, kind 0.
        const QString name =
            SysLib::GetFaxTemplateFile(kTemplateKinds[m_s.gyosyaTab >= 0 && m_s.gyosyaTab <= 2 ? m_s.gyosyaTab : 0]);
        const QString wordTemplate = gAppPath + QStringLiteral("B_Temp/") + name;
        if (missing(name, wordTemplate))
            return;
        dAboutBox::ShowWindow(QStringLiteral("物件データをFAX用紙に出力しています。"), kFaxTitle, 3);
        mShellTv::WaitSeconds(0.1f, false);
        // Remembers the selected broker before the broker list is read again, so the list can be
        // scrolled back to that row afterwards. Row 0 is not a broker and is not stored.
        if (m_s.editMode == 2 && m_w.List()->Row() > 0)
            m_s.gyosyaListRow = m_w.List()->Row();
        // Kept apart from the success flag because the two failures are reported differently: an
        // exception has already been shown by Err::Catch, while an export without items still
        // needs its own message. The && chain skips the Word document in both cases.
        bool noItems = false;
        // A sheet that could not be made ends the road: nothing is stamped and the ticks stay.
        const bool made = Err::Catch([&] { noItems = ExportFaxSheet(); }, ShowFaxError) && !noItems &&
                          Err::Catch([&] { MakeFaxDocument(wordTemplate); }, ShowFaxError);
        // Reached after a failure too, since Err::Catch turns the error into false, so the notice
        // window does not stay open behind a message.
        dAboutBox::CloseWindow();
        if (noItems)
            Prompt::MsgBox(QStringLiteral("FAX用紙印刷設定が見つかりません。"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        if (!made)
            return;
    } else {
        const QString path = gAppPath + QStringLiteral("B_Temp/") + templateName;
        if (missing(templateName, path))
            return;
        if (!Err::Catch([&] { MakeFaxReport(g, rows, path); }, ShowFaxError))
            return;
    }
    // Printing the originals is an extra of tab 1. An error in it is reported but does not hold
    // back the send date, because the FAX itself is already made.
    auto *originals = m_w.Check(C::chkStencilPrint);
    if (m_s.gyosyaTab == 1 && originals && originals->isChecked())
        Err::Catch([&] { PrintOriginals(); }, ShowFaxError);
    Err::Catch([&] { StampSendDate(2); }, ShowFaxError);

    if (m_s.gyosyaTab == 0 || m_s.gyosyaTab == 2)
        Err::Catch([&] { m_host.GyosyaList_Get(m_s.lists.gGyosyaListSQL); }, ShowFaxError);
    // The list may have become shorter: a remembered row 40 is ignored when the new list has 31
    // rows.
    if (m_s.gyosyaListRow > 0 && m_s.gyosyaListRow < m_w.List()->Rows())
        m_w.List()->SetTopRow(m_s.gyosyaListRow);
    refreshBukkenAfterSending(ShowFaxError);
    if (m_s.gyosyaTab == 1 && m_w.Ribbon(C::RbnAllGyousya)->Value())
        m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
    m_host.ClearBukkenSelection();
    m_host.ResetSelectAllButton();
    // The finished document goes to the desktop's word processor, which the user prints or faxes it from.
    if (!m_s.faxDocument.isEmpty()) {
        openFaxFile(m_s.faxDocument);
        // Only the Word route fills this path. Left in place, it would make the next sending by
        // the report route open the old document again.
        m_s.faxDocument.clear();
    }
}

// After a sending: the property list read again as its tab shows it, and the broker's send history.
void cAgentSendingRow::refreshBukkenAfterSending(const std::function<void(const TvError &)> &onError)
{
    Err::Catch(
        [&] {
            // Tab 1 shows a search result, so its current query is run again, or the lst0 source
            // query if no search has been made. The other tabs show one broker's properties and
            // are read by that broker's number.
            if (m_s.gyosyaTab == 1) {
                m_s.sql.QueryClassOn(m_s.sql.Query().isEmpty() ? m_s.sql.SourceQuery(QStringLiteral("lst0"))
                                                               : m_s.sql.Query());
                m_host.DBQuery_Search(m_s.sql.MakeQuery());
            } else {
                QString base;
                m_host.RefreshBukkenList(m_s.gyosyaTab, m_w.NumberText(), base, {}, {});
            }
        },
        onError);
    // Stands outside the catch, so the history is updated even when the property list could not be
    // read. It comes from the stored dates, so StampSendDate has to run before this method for the
    // new date to appear.
    if (!m_w.NumberText().isEmpty())
        m_w.SetStatus(1, cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(m_w.NumberText())));
}

// The callers use the result differently: pbFax_Click stops when it is true, while
// pbMailSend_Click ignores it and counts the ticks that are left.
bool cAgentSendingRow::untickDeletedRows(cGridView *g, const QString &title,
                                         const std::function<void(const TvError &)> &onError)
{
    cAgentSendingGrid list(g);
    return cAgentSending::UntickDeletedRows(list, m_s.sql.SourceQuery(QStringLiteral("lst0")), m_s.keyColumn,
                                            gBCodeMode, title, onError);
}

void cAgentSendingRow::openFaxFile(const QString &path)
{
    // A handler set by the neighbours takes precedence; the shell is the fallback.
    if (const auto &open = AgentNeighbours().OpenFaxSheet) {
        open(path);
        return;
    }
    OpenFaxSheetWithShell(path);
}

void cAgentSendingRow::OpenFaxSheetWithShell(const QString &path)
{
    cShellExecute shell;
    // Execute returns true on failure. The document exists all the same, so the message gives its
    // place for opening it by hand.
    if (shell.Execute(0, 2, path))
        Prompt::MsgBox(shell.ErrorMessage() + QStringLiteral("\r\n\r\nFAX用紙は次の場所に作成されています。\r\n") +
                           QDir::toNativeSeparators(path),
                       Mb::OKOnly | Mb::Critical, kFaxTitle);
}

void cAgentSendingRow::MakeFaxDocument(const QString &templatePath)
{
    // The document is only made here, not opened. pbFax_Click opens it from m_s.faxDocument once
    // the lists have been refreshed.
    m_s.faxDocument =
        cAgentFax::MakeFaxDocument(templatePath, m_s.gyosyaTab, m_w.Box(C::txtGyosyaName)->text(),
                                   m_w.Box(C::txtTel(0))->text(), m_w.Box(C::txtFax(0))->text(), m_s.faxDataSheet);
}

void cAgentSendingRow::MakeFaxReport(cGridView *list, const QList<int> &tickedRows, const QString &templatePath)
{
    cAgentFax::Report r;
    r.tab = m_s.gyosyaTab;
    r.templatePath = templatePath;
    r.sheetName = cAgentSave::GetFaxSheetName(m_s.gyosyaTab);
    r.baseQuery = m_s.sql.SourceQuery(QStringLiteral("lst0"));
    r.viewCaption = m_host.Window().windowTitle();
    const WindowPlacement &place = gWindowPlacements[size_t(kPlacement)];
    // The window placement is stored in twips, and dividing by the unit gives pixels. With a unit
    // of 15, a Left of 1510 becomes 100.67 and is rounded to 101.
    const double unit = ScreenTwips::Unit();
    r.viewLeft = qRound(place.Left / unit);
    r.viewTop = qRound(place.Top / unit);
    r.viewWidth = qRound(place.Width / unit);
    r.viewHeight = qRound(place.Height / unit);
    // One destination per broker marked in the broker list, in list order.
    for (const cListedBroker &b : cAgentGridLists::ListedBrokers(*m_w.List()))
        if (b.marked)
            r.destinations << FaxDestination{b.name, b.tel, b.fax};
    // The broker in the record pane is passed beside the marked ones, so the report has a
    // recipient to draw on even if no broker is marked and destinations is empty.
    r.toName = m_w.Box(C::txtGyosyaName)->text();
    r.toTel = m_w.Box(C::txtTel(0))->text();
    r.toFax = m_w.Box(C::txtFax(0))->text();
    // Sends the finished report through openFaxFile, so it gets the same choice between neighbour
    // and shell as the Word document.
    r.opener = [this](const QString &path) { openFaxFile(path); };
    cAgentFax::MakeFaxReport(cAgentSendingGrid(list), tickedRows, r);
}

void cAgentSendingRow::StampSendDate(int mode)
{
    // Works from the marks in the broker list as it stands, so callers must stamp before they have
    // that list read again. Tab and open mode go along to decide which brokers get the date.
    const QString date = cAgentSending::StampSendDate(
        mode, cAgentSending::StampNumbers(m_s.gyosyaTab, m_s.openMode, cAgentGridLists::ListedBrokers(*m_w.List()),
                                          m_w.NumberText()));
    // In edit mode 2 the open record shows the new date at once, without being loaded again. Mode
    // 1 fills the mail date and any other mode the FAX date.
    if (m_s.editMode == 2)
        m_w.Box(mode == 1 ? C::txtMailDate : C::txtFaxDate)->setText(date);
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing and 原紙 prints

void cAgentSendingRow::DeleteDrawingTempDocs()
{
    mAgentSend::DeleteDrawingTempDocs();
}

void cAgentSendingRow::pbZumen_Click()
{
    hideOptionFrames();
    // Without a drawing viewer the button does nothing and shows no message.
    if (!AgentNeighbours().drawView)
        return;
    const QString title = QStringLiteral("図面一括印刷");
    if (m_w.Bukken(m_s.gyosyaTab)->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    if (m_host.CountSelectedBukken() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    // A sheet that cannot be written is reported and the ticks stay for another try; what the others made goes.
    if (!Err::Catch([&] { PrintDrawings(); }, ShowFaxError)) {
        // PrintDrawings cleans up at its own end, which an exception skips. The preview is a
        // single shared window, so pages queued before the error would otherwise still be in it at
        // the next print.
        cSingleWindow<dImagePrint>::Get().SetImageItems({});
        DeleteDrawingTempDocs();
        return;
    }
    requeryAfterPrint(true);
}

void cAgentSendingRow::pbStencilPrint_Click()
{
    hideOptionFrames();
    const QString title = QStringLiteral("原紙一括印刷");
    if (m_w.Bukken(m_s.gyosyaTab)->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    int ticked = 0;
    {
        // The hourglass ends with this block, so the message about missing ticks appears with the
        // normal cursor. A new one is started for the print itself.
        Hourglass wait;
        ticked = m_host.CountSelectedBukken();
    }
    if (ticked == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    PrintOriginals();
    requeryAfterPrint(false);
}

// Runs the tab's current query again after a print and brings the window back to the front. With
// untick set, the tick column is rewritten as well; the 原紙 print leaves that step out.
void cAgentSendingRow::requeryAfterPrint(bool untick)
{
    m_s.sql.QueryClassOn(m_s.sql.Query().isEmpty() ? m_s.sql.SourceQuery(QStringLiteral("lst0")) : m_s.sql.Query());
    m_host.DBQuery_Search(m_s.sql.MakeQuery());
    if (m_w.Ribbon(C::RbnAllGyousya)->Value())
        m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
    m_host.ResetSelectAllButton();
    if (untick) {
        cGridView *g = m_w.Bukken(m_s.gyosyaTab);
        // Rows take the state RbnAllSend has after the reset above: pressed ticks them all,
        // released clears them all.
        const QString v = m_w.Ribbon(C::RbnAllSend)->Value() ? QStringLiteral("True") : QStringLiteral("False");
        const int sel = g->ColIndex(QStringLiteral("選択"));
        // The grid's query is paged, so the remaining rows are loaded first; otherwise the loop
        // would end at the rows fetched so far.
        if (g->Query())
            g->Query()->LoadAll();
        // The column test sits in the loop condition, so a grid without a 選択 column is left
        // untouched.
        for (int r = 1; sel > 0 && r < g->Rows(); ++r)
            g->SetCellValue(r, sel, v);
    }
    m_host.Window().raise();
    m_host.Window().activateWindow();
}

namespace {
// The cells a print reads of one ticked row.
struct PrintRow
{
    QString kind, cls, code;
    qint32 number = 0;
};
PrintRow printRow(cGridView *g, int row)
{
    // A column the grid does not have reads as empty text. For 物件番号 this means the number becomes
    // 0, as it does for text that is not a number.
    auto cell = [&](const char *key) {
        const int c = g->ColIndex(QString::fromUtf8(key));
        return c > 0 ? g->TextMatrix(row, c) : QString();
    };
    return {cell("種別"), cell("物件分類"), cell("物件コード"), cell("物件番号").toInt()};
}
} // namespace

void cAgentSendingRow::PrintDrawings()
{
    IAgentDrawView *viewer = AgentNeighbours().drawView;
    if (!viewer)
        return;
    // Clears documents left from an earlier run before new ones are written. The call at the end
    // removes those of this run.
    DeleteDrawingTempDocs();
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    dImagePrint &preview = cSingleWindow<dImagePrint>::Get();
    cImageObject &images = cImageObject::Program();
    const QString sel = AppContext::SelectNumber();
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
        const PrintRow r = printRow(g, t.row);
        const qint32 kind = mAgentSend::LookupSyubetuNumber(r.kind);
        // The image object is shared by the whole program and works on the kind set last, so the
        // kind must be set for each row before SymbolString and Check are used.
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = mAgentSend::DrawingTempDocPath(images.SymbolString(), r.number);
        const int cls = mAgentSend::GetBukkenClassCode(r.cls).value_or(0);
        // A true result means the property has nothing to print, so it is skipped without a
        // message. Only when no row at all gets through does the user hear of it.
        if (images.Check(r.number, 3, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, false);
        cEstDrawMembers m;
        m.Number = r.number;
        m.symbol = kind;
        m.Class = cls;
        m.Edition = QStringLiteral("B");
        // The select number is part of two of the file names: 2 gives B_SysCfg2.ini and
        // B_SysDat2.ini. The colour file is the same for every number.
        m.SystemFile = gAppPath + QStringLiteral("B_system/B_SysCfg") + sel + QStringLiteral(".ini");
        m.ColorFile = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
        m.SearchSettingFile = gAppPath + QStringLiteral("B_system/B_SysDat") + sel + QStringLiteral(".ini");
        // The deadline counts from the day of printing: a gDeadLine of 7 prints the date one week
        // ahead.
        m.DeadlineDate = Clock::Today().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd"));
        // The viewer writes the drawing to the temporary path, and the preview item added next
        // refers to that same file.
        viewer->SaveDoc(m, m_w.Check(C::ChkEasy)->isChecked() ? 1 : 0, path);
        preview.ImageItems().Add(QString(), path, c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる図面が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("図面印刷"));
    } else {
        preview.SetPrintType(3);
        preview.SetZumenType(1);
        // The preview reads the temporary files, so they may be deleted only after this call has
        // returned.
        preview.ViewDlg(m_s.handle);
    }
    DeleteDrawingTempDocs();
}

// Queues the stored images of the ticked rows in the preview. It serves both the 原紙 button and the
// FAX sending of tab 1, where finding no image only shows the message and the sending goes on.
void cAgentSendingRow::PrintOriginals()
{
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    dImagePrint &preview = cSingleWindow<dImagePrint>::Get();
    cImageObject &images = cImageObject::Program();
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
        const PrintRow r = printRow(g, t.row);
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = images.ImagePath(r.number, 0, 0, true, 0);
        if (images.Check(r.number, 0, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, true);
        // Uses the path under which the image is actually found, and the computed path when
        // Existing finds none.
        preview.ImageItems().Add(
            QString(), cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path), c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる原紙が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("原紙印刷"));
        return;
    }
    // The preview window is shared with the drawing print, so the type is set anew before each
    // showing.
    preview.SetPrintType(0);
    preview.ViewDlg(m_s.handle);
}

// ---------------------------------------------------------------------------------------------------------------
// Mail sending

namespace {
const QString kMailTitle = QStringLiteral("メール送信");

void MailMessage(const QString &text)
{
    Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical, kMailTitle);
}

void ShowMailError(const TvError &e)
{
    MailMessage(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(e.Number()) + u' ' + e.Description());
}

// A walk of a list under a progress window that lets pending events run at each row. The progress window disables
// its owner; the field that had the focus gets it back after the walk.
class ProgressWalk
{
public:
    ProgressWalk(QWidget *owner, const QString &message, int rows, const QString &title) : m_busy(owner)
    {
        // An empty list still gives the progress window a maximum of 1.
        cSingleWindow<dProgressBox>::Get().OpenWindow(owner, message, qMax(rows, 1), title, false);
    }
    // The window closes first and m_busy is destroyed after it, so the owner stays disabled until
    // the progress window is gone.
    ~ProgressWalk() { cSingleWindow<dProgressBox>::Get().CloseWindow(); }
    void Step(int row)
    {
        cSingleWindow<dProgressBox>::Get().ShowWindow(row);
        // Events run in the middle of a walk over the grid. Because the owner is disabled, the
        // user cannot change ticks or marks meanwhile.
        QCoreApplication::processEvents();
    }

private:
    const cDisabledWindow m_busy;
};
} // namespace

// Gathers what cAgentMail needs from the screen and the neighbours. It is built anew for each
// sending, so it carries the marks and the address as they are at that moment.
cAgentMailRoute cAgentSendingRow::mailRoute() const
{
    cGridView *list = m_w.List();
    const cAgentNeighbours &n = AgentNeighbours();
    cAgentMailRoute r;
    r.tab = m_s.gyosyaTab;
    r.openMode = m_s.openMode;
    r.outlookMode = gOutlookMode;
    r.address = m_w.Box(C::txtEmail(0))->text();
    // Marked brokers are collected as blind copies only if the list has an address column. For tab
    // 1 with open mode 0, pbMailSend_Click has already removed the marks of brokers without an
    // address.
    if (list->ColIndex(QStringLiteral("業者Email")) > 0)
        for (const cListedBroker &b : cAgentGridLists::ListedBrokers(*list))
            if (b.marked)
                r.bcc << b.email;
    r.companyName = gCompanyName;
    r.companyEmail = gCompanyEmail;
    r.bodies = n.matchingMail;
    // The lambda keeps its own copy of the chooser pointer and does not depend on this method's
    // locals. Without a chooser, r.choose stays empty.
    if (IEstMail *chooser = n.mailTemplates)
        r.choose = [chooser](int action, QString &subject, QString &body, const QString &contents) {
            return chooser->ChooseTemplateAndSign(action, 1, subject, body, contents, {}, 0, false, -1, -1);
        };
    r.handOver = n.HandOverMail;
    r.busy = [](bool shown) {
        if (shown)
            dAboutBox::ShowWindow(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), kMailTitle, 8);
        else
            dAboutBox::CloseWindow();
    };
    return r;
}

QList<qint32> cAgentSendingRow::CollectMailBukken() const
{
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    const int no = g->ColIndex(QStringLiteral("物件番号"));
    QList<qint32> out;
    // Takes the property number from its column, or the row's key if the grid has no such column.
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows())
        out << (no > 0 ? g->TextMatrix(t.row, no) : t.key).toInt();
    return out;
}

// Settles the recipients first, then the properties, then the kind of mail. The date is stamped
// and the lists are read again only if the send method reports success.
void cAgentSendingRow::pbMailSend_Click()
{
    if (m_w.W(C::ssfFax))
        m_w.W(C::ssfFax)->hide();
    cGridView *g = m_w.Bukken(m_s.gyosyaTab);
    if (g->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する物件データがありません！！"));
        return;
    }
    if (m_w.List()->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する業者がありません！！"));
        return;
    }
    Hourglass wait;
    // Only tab 1 with open mode 0 mails the brokers marked in the list. Every other case mails the
    // broker in the record pane and needs that broker's first address.
    if (m_s.gyosyaTab != 1 || m_s.openMode != 0) {
        if (m_w.Box(C::txtEmail(0))->text().isEmpty()) {
            MailMessage(QStringLiteral("メールアドレスが未設定です！！"));
            return;
        }
    } else {
        // A marked broker without an address loses its mark before the count.
        const int mark = m_w.List()->ColIndex(QStringLiteral("選択")),
                  mail = m_w.List()->ColIndex(QStringLiteral("業者Email"));
        int marked = 0;
        {
            ProgressWalk walk(&m_host.Window(), QStringLiteral("アドレスチェック中・・・"), m_w.List()->Rows() - 1,
                              kMailTitle);
            for (int r = 1; mark > 0 && r < m_w.List()->Rows(); ++r) {
                walk.Step(r);
                // Without an address column every mark is removed, and the count below ends the
                // sending. With three marked brokers, one of them without an address, two remain.
                if (m_w.List()->TextMatrix(r, mark) == u"■" &&
                    (mail <= 0 || m_w.List()->TextMatrix(r, mail).trimmed().isEmpty()))
                    m_w.List()->SetTextMatrix(r, mark, QStringLiteral("□"));
            }
        }
        {
            ProgressWalk walk(&m_host.Window(), QStringLiteral("送信業者チェック中・・・"), m_w.List()->Rows() - 1,
                              kMailTitle);
            for (int r = 1; mark > 0 && r < m_w.List()->Rows(); ++r) {
                walk.Step(r);
                marked += m_w.List()->TextMatrix(r, mark) == u"■" ? 1 : 0;
            }
        }
        if (marked == 0) {
            MailMessage(QStringLiteral("送信する業者を選択してください！！"));
            if (m_w.Ribbon(C::RbnAllGyousya)->Value())
                m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
            return;
        }
    }
    {
        ProgressWalk walk(&m_host.Window(), QStringLiteral("物件検索中・・・"), g->Rows() - 1,
                          QStringLiteral("物件有無"));
        walk.Step(1);
        untickDeletedRows(g, kMailTitle, ShowMailError);
    }
    // Counted after the deletion check, because that check may have taken away the last tick.
    if (m_host.CountSelectedBukken() == 0) {
        MailMessage(QStringLiteral("送信する物件を選択してください！！"));
        m_host.ResetSelectAllButton();
        return;
    }
    const bool stencil = m_w.As<QRadioButton>(C::optGyoMail(0))->isChecked();
    QStringList attachments;
    if (stencil) {
        // Only the properties with a 原紙 image take part; their images travel in list order.
        ProgressWalk walk(&m_host.Window(), QStringLiteral("原紙データ検索中・・・"), g->Rows() - 1,
                          QStringLiteral("原紙有無"));
        cImageObject &images = cImageObject::Program();
        const int sel = g->ColIndex(QStringLiteral("選択"));
        for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
            walk.Step(t.row);
            const PrintRow r = printRow(g, t.row);
            images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
            const QString path = images.ImagePath(r.number, 0, 0, true, 0);
            // A property without an image is unticked on screen too, so the ticks show what was
            // really sent: three ticks with one image missing give two attachments and two ticks.
            if (images.Check(r.number, 0, 0, true, 0)) {
                g->SetCellValue(t.row, sel, QStringLiteral("False"));
                continue;
            }
            attachments << (cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path));
        }
        if (attachments.isEmpty()) {
            MailMessage(QStringLiteral("原紙が登録されている物件を選択してください！！"));
            m_host.ResetSelectAllButton();
            return;
        }
    }
    // Read after all unticking, so only properties still ticked are included. The stencil mail
    // does not use the numbers; it sends the attachments.
    const QList<qint32> numbers = CollectMailBukken();
    if (m_w.List()->Row() > 0 && m_s.editMode == 2)
        m_s.gyosyaListRow = m_w.List()->Row();
    // The send methods return true on failure. The stencil option takes precedence over the mail
    // type, where index 0 is text and any other index HTML.
    const bool failed = stencil                               ? SendStencilMail(attachments)
                        : m_w.MailType()->currentIndex() == 0 ? SendTextMail(numbers)
                                                              : SendHtmlMail(numbers);
    // Placed before the failure test, so the working directory is the program folder again however
    // the sending ended.
    QDir::setCurrent(gAppPath);
    if (failed)
        return;

    {
        const cDisabledWindow busy(&m_host.Window());
        // Has to come before the broker list is read again, since it takes the brokers to stamp
        // from the marks in that list.
        Err::Catch([&] { StampSendDate(1); }, ShowMailError);
        Err::Catch([&] { m_host.GyosyaList_Get(m_s.lists.gGyosyaListSQL); }, ShowMailError);
        if (m_s.gyosyaListRow > 0 && m_s.gyosyaListRow < m_w.List()->Rows())
            m_w.List()->SetTopRow(m_s.gyosyaListRow);
        // The record is shown again only if its broker is still found in the new list.
        if ((m_s.gyosyaTab == 0 || m_s.gyosyaTab == 2) && m_host.FindAgentRow(m_w.NumberText()))
            m_host.VSFlexGrid1_Click(true);
        refreshBukkenAfterSending(ShowMailError);
        if (m_w.Ribbon(C::RbnAllGyousya)->Value())
            m_w.Ribbon(C::RbnAllGyousya)->SetValue(false);
        m_host.ResetSelectAllButton();
    }
    // The mail program's window stays in front.
    m_host.Window().lower();
}

bool cAgentSendingRow::SendTextMail(const QList<qint32> &numbers)
{
    // Without a source for the mail bodies this counts as a failure, so pbMailSend_Click stops
    // without stamping a date. SendHtmlMail does the same; SendStencilMail needs no such source.
    if (!AgentNeighbours().matchingMail)
        return true;
    return cAgentMail::SendTextMail(mailRoute(), numbers);
}

bool cAgentSendingRow::SendHtmlMail(const QList<qint32> &numbers)
{
    if (!AgentNeighbours().matchingMail)
        return true;
    return cAgentMail::SendHtmlMail(mailRoute(), numbers);
}

bool cAgentSendingRow::SendStencilMail(const QStringList &attachments)
{
    return cAgentMail::SendStencilMail(mailRoute(), attachments);
}

bool cAgentSendingRow::SendAgentMail(const QString &subject, const QString &body, int bodyType, bool attach,
                                     const QStringList &attachments)
{
    return cAgentMail::SendAgentMail(mailRoute(), subject, body, bodyType, attach, attachments);
}

// ---------------------------------------------------------------------------------------------------------------
// Mail, FAX and print controls

void cAgentSendingRow::hideOptionFrames()
{
    if (m_w.W(C::ssfMail))
        m_w.W(C::ssfMail)->hide();
    if (m_w.W(C::ssfFax))
        m_w.W(C::ssfFax)->hide();
}

// Opens the frame on one press and closes it on the next, with the other frame always closed. Both
// frames and the button must exist, as they are used here without the test that hideOptionFrames
// makes.
void cAgentSendingRow::toggleFrame(QWidget *frame, QWidget *other, QWidget *under)
{
    other->hide();
    if (!frame->isHidden()) {
        frame->hide();
        return;
    }
    // Right under its button; where the window ends first it opens above the button, so every option stays in view.
    const QWidget *room = frame->parentWidget();
    // The size has to be settled before the position is worked out, because both limits below
    // depend on it.
    frame->adjustSize();
    QPoint at = under->mapTo(room, QPoint(0, under->height()));
    // With a room 600 high and a 24 high button at 560, a 120 high frame would start at 584 and
    // end at 704. It is moved to 584 - 24 - 120 = 440 and so ends exactly at the button's top
    // edge.
    if (at.y() + frame->height() > room->height())
        at.setY(qMax(0, at.y() - under->height() - frame->height()));
    // Keeps the right edge inside: in a room 800 wide, a 300 wide frame wanted at 650 goes to 500.
    // The inner qMax holds the upper limit at 0 when the frame is wider than the room.
    at.setX(qBound(0, at.x(), qMax(0, room->width() - frame->width())));
    frame->move(at);
    frame->show();
    frame->raise();
}

void cAgentSendingRow::pbMailSet_Click()
{
    toggleFrame(m_w.W(C::ssfMail), m_w.W(C::ssfFax), m_w.W(C::pbMailSend));
}

void cAgentSendingRow::pbFaxReportSet_Click()
{
    toggleFrame(m_w.W(C::ssfFax), m_w.W(C::ssfMail), m_w.W(C::pbFax));
}

void cAgentSendingRow::optGyoMail_Click(int index)
{
    // Option 2 allows text mail only, so the type is set to index 0 and locked. The other options
    // unlock it but leave the type as it is.
    if (index == 2)
        m_w.MailType()->setCurrentIndex(0);
    m_w.MailType()->setEnabled(index != 2);
}

void cAgentSendingRow::pbMailGyousya_Click(int index)
{
    hideOptionFrames();
    QLineEdit *mail = m_w.Box(C::txtEmail(index));
    if (m_w.NumberText().isEmpty())
        Prompt::MsgBox(QStringLiteral("業者が選択されていません！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者未選択"));
    else if (mail->text().isEmpty())
        Prompt::MsgBox(QStringLiteral("Emailが空欄です！！"), Mb::OKOnly | Mb::Critical, QStringLiteral("Email空欄"));
    else
        SendMailToBroker(index);
    // Set last, after the message or the mail, so the focus ends in the address box in all three
    // cases.
    mail->setFocus();
}

void cAgentSendingRow::SendMailToBroker(int index)
{
    // Address and name are stored in the shared list state, where ComposeBrokerMail reads them,
    // and this happens before the address is tested.
    m_s.lists.gMailToAddress = m_w.Box(C::txtEmail(index))->text();
    m_s.lists.gMailToName = m_w.Box(C::txtGyosyaName)->text();
    if (m_s.lists.gMailToAddress.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("メールアドレスが未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("メール送信"));
        return;
    }
    (void)ComposeBrokerMail();
}

bool cAgentSendingRow::ComposeBrokerMail()
{
    // Takes its recipient from m_s.lists and not from the screen, so SendMailToBroker or
    // SetDocumentMailTarget must have filled it first.
    return cAgentMail::ComposeBrokerMail(mailRoute(), m_s.lists.gMailToAddress, m_s.lists.gMailToName);
}

void cAgentSendingRow::pbKouza_Click()
{
    hideOptionFrames();
    QLineEdit *no = m_w.Box(C::txtGyosyaNo);
    // Accounts need a settled broker number. Nothing happens for an empty number, in edit mode 1,
    // or in edit mode 2 while the number box can still be edited.
    if (no->text().isEmpty() || m_s.editMode == 1 || (m_s.editMode == 2 && no->isEnabled()))
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(no->text(), &ok);
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!ok)
        return;
    if (!nb.ShowAccounts)
        return;
    nb.ShowAccounts(n, m_s.openMode == 2 ? 1 : 0);
}

void cAgentSendingRow::pbFaxSet_Click()
{
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentFaxSet &faxSet = n.faxSet ? *n.faxSet : DefaultAgentFaxSet();
    // Without a settings window from the neighbours, the default one is used. Tab 2 is passed as
    // kind 7, as in the template table of pbFax_Click; tabs 0 and 1 pass their own number.
    Hourglass wait;
    // The settings window disables this one while it is open and gives the focus back when it closes.
    faxSet.Show(&m_host.Window(), m_s.gyosyaTab == 2 ? 7 : m_s.gyosyaTab);
}

// ---------------------------------------------------------------------------------------------------------------
// Documents

void cAgentSendingRow::UpdateDocumentButton()
{
    QWidget *b = m_w.W(C::pbDocument);
    const QString no = m_w.NumberText();
    // Documents are counted only when a broker is shown. The button turns yellow from one file on,
    // and an empty style sheet gives it back its normal look.
    const int count = no.isEmpty() ? 0 : cAgentInput::CountBrokerDocuments(no);
    b->setStyleSheet(count > 0 ? QStringLiteral("background-color: #FFFF00") : QString());
    b->setToolTip(no.isEmpty() ? QString()
                  : count > 0 ? QString::number(count) + QStringLiteral("個のファイルが保存されています")
                              : QStringLiteral("ファイルが保存されていません"));
}

void cAgentSendingRow::SetDocumentMailTarget()
{
    const QString business = m_w.Box(C::txtEmail(0))->text();
    // The first address box wins and the second fills in when the first is empty. With both empty
    // the stored address is empty too, which replaces that of an earlier broker.
    m_s.lists.gMailToAddress = !business.isEmpty() ? business : m_w.Box(C::txtEmail(1))->text();
    m_s.lists.gMailToName = m_w.Box(C::txtGyosyaName)->text();
}

void cAgentSendingRow::pbDocument_Click()
{
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(m_w.NumberText(), &ok);
    // Text that is not a number, zero and negative numbers all end here without a message.
    if (!ok || n <= 0)
        return;
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!nb.documents)
        return;
    SetDocumentMailTarget();
    const int mailed = nb.documents->sub_load(n, m_s.openMode, 1);
    // Updated whatever the result, since the number of files may have changed while the documents
    // window was open. Only a result of -1 goes on to read the lists again.
    UpdateDocumentButton();
    if (mailed != -1)
        return;
    m_host.GyosyaList_Get(m_s.lists.gGyosyaListSQL);
    // The position is restored after the list has been read and before the broker is looked up and
    // shown again.
    m_host.restoreGyosyaListPosition();
    if (m_s.gyosyaTab != 1 && m_host.FindAgentRow(QString::number(n)))
        m_host.VSFlexGrid1_Click(true);
    QString base;
    Err::Catch(
        [&] {
            if (m_s.gyosyaTab != 1) {
                m_host.RefreshBukkenList(m_s.gyosyaTab, QString::number(n), base, QString(), QString());
            } else {
                m_s.sql.QueryClassOn(m_s.sql.Query());
                m_host.DBQuery_Search(m_s.sql.MakeQuery());
            }
        },
        [this](const TvError &e) { m_host.showListError(e); });
    if (!m_w.NumberText().isEmpty())
        m_w.SetStatus(1, cAgentStore::SendHistoryText(cAgentStore::StoredSendDates(m_w.NumberText())));
}

void cAgentSendingRow::pbBukkenSrch_Click()
{
    hideOptionFrames();
    const cAgentNeighbours &n = AgentNeighbours();
    if (!n.ShowAgentSearch)
        return;
    m_host.saveGyosyaListLayout();
    bool ok = false;
    const qint32 no = cAgentSave::ParseNumber(m_w.NumberText(), &ok);
    // Tab 1 searches across all brokers, so an unreadable number does not matter there and 0 is
    // passed in its place further down.
    if (m_s.gyosyaTab != 1) {
        // Only a broker with properties in the tab's role.
        if (!ok || !cAgentStore::HasPropertiesInRole(m_s.gyosyaTab, no))
            return;
    }
    // The search starts from the current query, so a tab that has not been searched yet first gets
    // its lst0 source query.
    if (m_s.sql.Query().isEmpty())
        m_s.sql.SetQuery(m_s.sql.SourceQuery(QStringLiteral("lst0")));
    AgentSearchRequest r;
    r.callerHwnd = m_s.handle;
    // The request counts the roles from 1: tabs 0, 1 and 2 become 1, 2 and 3.
    r.agentType = m_s.gyosyaTab + 1;
    r.number = m_s.gyosyaTab == 1 ? 0 : no;
    r.name = m_s.gyosyaTab == 1 ? QString() : m_w.Box(C::txtGyosyaName)->text();
    r.classCode = m_s.sql.SourceIndex();
    r.ownCompany = m_s.gyosyaTab == 1 && m_w.Check(C::chkZisya)->isChecked() ? 1 : 0;
    r.searchFilePath = m_host.searchItemsFile();
    m_s.sql.SetSyubetu(-1);
    // This window is hidden before the search opens. The search receives the caller object and the
    // window handle, its links back to this window.
    m_host.Window().hide();
    n.ShowAgentSearch(m_host.SrchCaller(), m_s.sql, r);
}
