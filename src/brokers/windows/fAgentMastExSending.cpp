/*
 * Sends the properties ticked in the current tab's grid to brokers by FAX or mail, prints their
 * drawings and originals, and opens the account, document and search windows. m_gyosyaTab picks
 * the grid in m_bukken and decides whether the target is the broker in the text boxes or the ones
 * marked in the broker list. FAX and mail follow one order: check the rows, drop ticks of deleted
 * properties, send, stamp the send date, then read the lists again; a failed send leaves before
 * the stamp. Outside windows are reached through AgentNeighbours, where an unset entry leads to a
 * default or to a 未実装 message.
 */
#include "brokers/windows/fAgentMastEx.h"

#include "brokers/AgentControls.h"
#include "brokers/cAgentFax.h"
#include "brokers/cAgentInput.h"
#include "brokers/cAgentMail.h"
#include "brokers/cAgentSave.h"
#include "brokers/cAgentSending.h"
#include "brokers/mAgentSend.h"
#include "brokers/windows/AgentMastParts.h"
#include "brokers/windows/AgentNeighbours.h"
#include "brokers/windows/cAgentGridLists.h"
#include "brokers/windows/dImagePrint.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "core/WindowIds.h"
#include "core/cRegMSOffice.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cImageObject.h"
#include "data/cPagedQuery.h"
#include "data/cRecordset.h"
#include "data/mShellTv.h"
#include "outside/cShellExecute.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cTabOrder.h"
#include "ui/dAboutBox.h"
#include "ui/dProgressBox.h"
#include "ui/mWin32ApiWidgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

using mAgentQuery::BoundSql;
namespace C = AgentCtl;
using namespace AgentMast;

// ---------------------------------------------------------------------------------------------------------------
// FAX data sheet

bool fAgentMastEx::ExportFaxSheet()
{
    Hourglass wait;
    auto *colour = findChild<QCheckBox *>(C::chkFaxColor);
    // The result means "nothing to export": pbFax_Click reads true as missing print settings, not
    // as success. m_faxDataSheet goes in here and is handed on to MakeFaxDocument, so this call
    // has to come first.
    return cAgentFax::ExportFaxSheet(
        m_gyosyaTab, m_sql.SourceQuery(QStringLiteral("lst0")),
        cAgentSending::TickedNumbers(cAgentSendingGrid(m_bukken[size_t(m_gyosyaTab)])), colour && colour->isChecked(),
        gAppPath + QStringLiteral("B_Temp/export.xlsx"),
        [](const QString &face) { return mWin32Api::IsFontInstalled(face); }, m_faxDataSheet);
}

// ---------------------------------------------------------------------------------------------------------------
// FAX sending

namespace {
const QString kFaxTitle = QStringLiteral(" FAX用紙作成");

void ShowFaxError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ErrNumer：") + QString::number(e.Number()) + QStringLiteral("\r\nErrDescription：") +
                       e.Description(),
                   Mb::OKOnly | Mb::Critical, QStringLiteral("エラー情報"));
}
} // namespace

// Has two ways to produce the FAX, Word from a template or a report built on a sheet, which join
// again at the originals print and the date stamp. Each check leaves before anything is stamped,
// so the ticks survive a refused press.
void fAgentMastEx::pbFax_Click()
{
    hideOptionFrames();
    Hourglass wait;
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    // Row 0 holds the headings, so a count of 1 is an empty list.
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
    // The row numbers were taken before the check for deleted properties. They still fit the grid
    // here because a check that changed ticks has already left the method.
    QList<int> rows;
    for (const cTickedRow &t : ticked)
        rows << t.row;
    int officeUseMode = 0;
    QString templateName;
    ReadFaxSettings(officeUseMode, templateName);
    // Returns true when the form can't be used, after telling the user, so callers just return.
    // The empty name is tested separately because the path would then be the bare B_Temp folder.
    auto missing = [](const QString &name, const QString &path) {
        if (!name.isEmpty() && QFileInfo(path).isFile())
            return false;
        Prompt::MsgBox(QStringLiteral("FAX用紙がありません。"), Mb::OKOnly | Mb::Critical, kFaxTitle);
        return true;
    };
    cRegMSOffice office;
    if (office.IsMSOffice() && officeUseMode == 0) {
        // The Office way: the data sheet, then the Word document from the tab's template.
        static const qint32 kTemplateKinds[3] = {0, 1, 7};
        // Tabs 0, 1 and 2 ask for template kinds 0, 1 and 7. A tab outside that range falls back
        // to the first entry, which keeps the index within the array.
        const QString name =
            SysLib::GetFaxTemplateFile(kTemplateKinds[m_gyosyaTab >= 0 && m_gyosyaTab <= 2 ? m_gyosyaTab : 0]);
        const QString wordTemplate = gAppPath + QStringLiteral("B_Temp/") + name;
        if (missing(name, wordTemplate))
            return;
        dAboutBox::ShowWindow(QStringLiteral("物件データをFAX用紙に出力しています。"), kFaxTitle, 3);
        mShellTv::WaitSeconds(0.1f);
        // The current broker row is kept before the list is read again below, so the list can be
        // scrolled back to it afterwards.
        if (m_editMode == 2 && m_list->Row() > 0)
            m_gyosyaListRow = m_list->Row();
        // The steps are chained with &&: an error in the export, or an export with no items, stops
        // the chain before MakeFaxDocument runs. noItems is kept apart from made because that case
        // has no exception and needs its own message.
        bool noItems = false;
        // A sheet that could not be made ends the road: nothing is stamped and the ticks stay.
        const bool made = Err::Catch([&] { noItems = ExportFaxSheet(); }, ShowFaxError) && !noItems &&
                          Err::Catch([&] { MakeFaxDocument(wordTemplate); }, ShowFaxError);
        // The notice window is closed on success and failure alike, before any further message for
        // missing settings.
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
    // On tab 1 the originals can be printed along with the FAX. An error there is shown but
    // doesn't hold back the date stamp, since the FAX form has been made by then.
    auto *originals = findChild<QCheckBox *>(C::chkStencilPrint);
    if (m_gyosyaTab == 1 && originals && originals->isChecked())
        Err::Catch([&] { PrintOriginals(); }, ShowFaxError);
    // Mode 2 is the FAX stamp, mode 1 the mail stamp. From here on each wrapped step reports its
    // own error and the next one still runs.
    Err::Catch([&] { StampSendDate(2); }, ShowFaxError);

    if (m_gyosyaTab == 0 || m_gyosyaTab == 2)
        Err::Catch([&] { GyosyaList_Get(m_state.gGyosyaListSQL); }, ShowFaxError);
    // The list may have become shorter when it was read again, so the remembered row is checked
    // against the new count.
    if (m_gyosyaListRow > 0 && m_gyosyaListRow < m_list->Rows())
        m_list->SetTopRow(m_gyosyaListRow);
    refreshBukkenAfterSending(ShowFaxError);
    if (m_gyosyaTab == 1 && m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    // Selections are cleared after the refresh, so that they are cleared on the rows now shown.
    ClearBukkenSelection();
    ResetSelectAllButton();
    // The finished document goes to the desktop's word processor, which the user prints or faxes it from.
    if (!m_faxDocument.isEmpty()) {
        openFaxFile(m_faxDocument);
        // Emptied so that a later press that makes no Word document doesn't open this one again.
        m_faxDocument.clear();
    }
}

// After a sending: the property list read again as its tab shows it, and the broker's send history.
void fAgentMastEx::refreshBukkenAfterSending(const std::function<void(const TvError &)> &onError)
{
    Err::Catch(
        [&] {
            // Tab 1 shows a search result, so the current query is run again, or the lst0 source
            // query when there is none yet. The other tabs show the properties of one broker and
            // are rebuilt from its number.
            if (m_gyosyaTab == 1) {
                m_sql.QueryClassOn(m_sql.Query().isEmpty() ? m_sql.SourceQuery(QStringLiteral("lst0")) : m_sql.Query());
                DBQuery_Search(m_sql.MakeQuery());
            } else {
                QString base;
                RefreshBukkenList(m_gyosyaTab, numberText(), base, {}, {});
            }
        },
        onError);
    // Runs even when the refresh above failed, because that error was already passed to onError.
    // Without a broker number the status text stays as it was.
    if (!numberText().isEmpty())
        setStatus(1, ShowSendHistory(numberText()));
}

// Returns true when the caller should stop and let the user look at the changed ticks. pbFax_Click
// obeys this, while pbMailSend_Click ignores it and counts the remaining ticks instead.
bool fAgentMastEx::untickDeletedRows(cGridView *g, const QString &title,
                                     const std::function<void(const TvError &)> &onError)
{
    cAgentSendingGrid list(g);
    return cAgentSending::UntickDeletedRows(list, m_sql.SourceQuery(QStringLiteral("lst0")), m_keyColumn, gBCodeMode,
                                            title, onError);
}

void fAgentMastEx::openFaxFile(const QString &path)
{
    // A registered opener takes over completely; the shell is used when there is none.
    if (const auto &open = AgentNeighbours().OpenFaxSheet) {
        open(path);
        return;
    }
    cShellExecute shell;
    // Execute returns true on failure, which is why the message is in this branch.
    if (shell.Execute(0, 2, path))
        Prompt::MsgBox(shell.ErrorMessage(), Mb::OKOnly | Mb::Critical, kFaxTitle);
}

// Needs the data sheet that ExportFaxSheet left in m_faxDataSheet. The resulting path is kept in
// m_faxDocument until pbFax_Click opens it at its very end.
void fAgentMastEx::MakeFaxDocument(const QString &templatePath)
{
    m_faxDocument = cAgentFax::MakeFaxDocument(templatePath, m_gyosyaTab, box(C::txtGyosyaName)->text(),
                                               box(C::txtTel(0))->text(), box(C::txtFax(0))->text(), m_faxDataSheet);
}

// Gathers everything the report needs into one structure, so cAgentFax does not have to reach into
// the window. The Word document path is not touched here; the finished report is opened through
// the opener given below.
void fAgentMastEx::MakeFaxReport(cGridView *list, const QList<int> &tickedRows, const QString &templatePath)
{
    cAgentFax::Report r;
    r.tab = m_gyosyaTab;
    r.templatePath = templatePath;
    r.sheetName = GetFaxSheetName();
    r.baseQuery = m_sql.SourceQuery(QStringLiteral("lst0"));
    r.viewCaption = windowTitle();
    const WindowPlacement &place = gWindowPlacements[size_t(kPlacement)];
    // The saved placement is divided by this unit to give pixels: with a unit of 15, a Left of
    // 1500 becomes 100. A gPixelUnit of zero or less is replaced by 15, which also rules out a
    // division by zero.
    const double unit = gPixelUnit > 0 ? gPixelUnit : 15;
    r.viewLeft = qRound(place.Left / unit);
    r.viewTop = qRound(place.Top / unit);
    r.viewWidth = qRound(place.Width / unit);
    r.viewHeight = qRound(place.Height / unit);
    // One destination per broker marked in the broker list, in list order.
    for (const cListedBroker &b : cAgentGridLists::ListedBrokers(*m_list))
        if (b.marked)
            r.destinations << FaxDestination{b.name, b.tel, b.fax};
    // The broker in the text boxes is passed as well as the marked ones, so the report has a
    // recipient to work with when the list has no marks.
    r.toName = box(C::txtGyosyaName)->text();
    r.toTel = box(C::txtTel(0))->text();
    r.toFax = box(C::txtFax(0))->text();
    r.opener = [this](const QString &path) { openFaxFile(path); };
    cAgentFax::MakeFaxReport(cAgentSendingGrid(list), tickedRows, r);
}

// StampNumbers decides which brokers get the date, from the tab, the open mode, the marks and the
// shown number. The text box is updated only in edit mode 2, and any mode other than 1 goes to the
// FAX date.
void fAgentMastEx::StampSendDate(int mode)
{
    const QString date = cAgentSending::StampSendDate(
        mode,
        cAgentSending::StampNumbers(m_gyosyaTab, m_openMode, cAgentGridLists::ListedBrokers(*m_list), numberText()));
    if (m_editMode == 2)
        box(mode == 1 ? C::txtMailDate : C::txtFaxDate)->setText(date);
}

// ---------------------------------------------------------------------------------------------------------------
// Drawing and 原紙 prints

void fAgentMastEx::DeleteDrawingTempDocs()
{
    mAgentSend::DeleteDrawingTempDocs();
}

void fAgentMastEx::pbZumen_Click()
{
    hideOptionFrames();
    const QString title = QStringLiteral("図面一括印刷");
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    if (CountSelectedBukken() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    PrintDrawings();
    // Passing true resets the tick column after the drawings are printed; the originals print
    // passes false and leaves the column to the new query.
    requeryAfterPrint(true);
}

void fAgentMastEx::pbStencilPrint_Click()
{
    hideOptionFrames();
    const QString title = QStringLiteral("原紙一括印刷");
    if (m_bukken[size_t(m_gyosyaTab)]->Rows() <= 1) {
        Prompt::MsgBox(QStringLiteral("印刷する物件データがありません！！"), Mb::Critical, title);
        return;
    }
    int ticked = 0;
    {
        // The inner block ends the wait cursor before a message box can appear. A second one
        // covers the printing below.
        Hourglass wait;
        ticked = CountSelectedBukken();
    }
    if (ticked == 0) {
        Prompt::MsgBox(QStringLiteral("印刷する物件を選択してください！！"), Mb::Critical, title);
        return;
    }
    Hourglass wait;
    PrintOriginals();
    requeryAfterPrint(false);
}

void fAgentMastEx::requeryAfterPrint(bool untick)
{
    // Uses the current query, or the lst0 source query when no search has been made, so the list
    // comes back with the same conditions.
    m_sql.QueryClassOn(m_sql.Query().isEmpty() ? m_sql.SourceQuery(QStringLiteral("lst0")) : m_sql.Query());
    DBQuery_Search(m_sql.MakeQuery());
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    ResetSelectAllButton();
    if (untick) {
        cGridView *g = m_bukken[size_t(m_gyosyaTab)];
        // Read after ResetSelectAllButton, so the ticks written below agree with what the button
        // shows.
        const QString v = m_rbnAllSend->Value() ? QStringLiteral("True") : QStringLiteral("False");
        const int sel = g->ColIndex(QStringLiteral("選択"));
        // Rows not yet fetched are loaded first; otherwise the loop would stop at the part of the
        // list read so far.
        if (g->Query())
            g->Query()->LoadAll();
        // Starts below the heading row. When the 選択 column is not found, sel is not positive and
        // the loop does nothing.
        for (int r = 1; sel > 0 && r < g->Rows(); ++r)
            g->SetCellValue(r, sel, v);
    }
    raise();
    activateWindow();
}

namespace {
// The cells a print reads of one ticked row.
struct PrintRow
{
    QString kind, cls, code;
    // Stays 0 when the cell is empty or not a number, because toInt gives 0 then.
    qint32 number = 0;
};
PrintRow printRow(cGridView *g, int row)
{
    // Cells are found by column heading, so the order of columns may differ between tabs. A
    // heading that isn't there gives an empty text instead of an error. The key is decoded as
    // UTF-8 because the headings are Japanese literals.
    auto cell = [&](const char *key) {
        const int c = g->ColIndex(QString::fromUtf8(key));
        return c > 0 ? g->TextMatrix(row, c) : QString();
    };
    return {cell("種別"), cell("物件分類"), cell("物件コード"), cell("物件番号").toInt()};
}
} // namespace

void fAgentMastEx::PrintDrawings()
{
    // Old temporary drawings are removed before new ones are written, and the new ones again at
    // the end. The preview is given file paths, so the files have to stay until ViewDlg has
    // returned.
    DeleteDrawingTempDocs();
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    dImagePrint &preview = dImagePrint::Program();
    cImageObject &images = cImageObject::Program();
    // A registered drawing viewer is preferred; without one the default viewer writes the files.
    IAgentDrawView *viewer = AgentNeighbours().drawView;
    if (!viewer)
        viewer = &DefaultDrawView();
    const QString sel = AppContext::SelectNumber();
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
        const PrintRow r = printRow(g, t.row);
        const qint32 kind = mAgentSend::LookupSyubetuNumber(r.kind);
        // The image object is shared by the whole program, so the kind must be set for each row
        // before SymbolString and Check are used. This index is looked up separately from the
        // number that goes into the drawing members.
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = mAgentSend::DrawingTempDocPath(images.SymbolString(), r.number);
        // A class text that isn't recognised counts as class 0 and the row is still printed.
        const int cls = mAgentSend::GetBukkenClassCode(r.cls).value_or(0);
        // True means there is nothing to print for this property, so the row is passed over
        // without a message. If that happens for every ticked row, the count below is 0 and one
        // message covers them all.
        if (images.Check(r.number, 3, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, false);
        cEstDrawMembers m;
        m.Number = r.number;
        m.symbol = kind;
        m.Class = cls;
        m.Edition = QStringLiteral("B");
        // The system and search settings files depend on the selected number, while the colour
        // file is common to all of them.
        m.SystemFile = gAppPath + QStringLiteral("B_system/B_SysCfg") + sel + QStringLiteral(".ini");
        m.ColorFile = gAppPath + QStringLiteral("B_system/B_SysInf.ini");
        m.SearchSettingFile = gAppPath + QStringLiteral("B_system/B_SysDat") + sel + QStringLiteral(".ini");
        // Counted from today: with gDeadLine at 14 the drawing carries the date two weeks ahead.
        m.DeadlineDate = Clock::Today().addDays(gDeadLine).toString(QStringLiteral("yyyy/MM/dd"));
        // The file is written first and then listed, since the preview gets only its path.
        viewer->SaveDoc(m, m_chkEasy->isChecked() ? 1 : 0, path);
        preview.ImageItems().Add(QString(), path, c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる図面が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("図面印刷"));
    } else {
        // The preview object is shared with PrintOriginals, which uses print type 0, so the type
        // is set again before each showing.
        preview.SetPrintType(3);
        preview.SetZumenType(1);
        preview.ViewDlg(m_handle);
    }
    DeleteDrawingTempDocs();
}

// Works like PrintDrawings but shows stored images, so nothing temporary is written or deleted.
// Called from the print button and also from pbFax_Click on tab 1.
void fAgentMastEx::PrintOriginals()
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    dImagePrint &preview = dImagePrint::Program();
    cImageObject &images = cImageObject::Program();
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
        const PrintRow r = printRow(g, t.row);
        images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
        const QString path = images.ImagePath(r.number, 0, 0, true, 0);
        if (images.Check(r.number, 0, 0, true, 0))
            continue;
        const mAgentSend::PrintCaption c = mAgentSend::MakePrintCaption(r.code, r.kind, r.number, true);
        // Existing gives the file actually found for the path; when it comes back empty, the
        // computed path is listed instead.
        preview.ImageItems().Add(
            QString(), cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path), c.code, c.name);
    }
    if (preview.ImageItems().Count() == 0) {
        Prompt::MsgBox(QStringLiteral("印刷できる原紙が見つかりませんでした。"), Mb::Exclamation,
                       QStringLiteral("原紙印刷"));
        return;
    }
    preview.SetPrintType(0);
    preview.ViewDlg(m_handle);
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

// A walk of a list under a progress window that lets pending events run at each row.
class ProgressWalk
{
public:
    ProgressWalk(QWidget *owner, const QString &message, int rows, const QString &title)
    {
        // At least one row is passed, so an empty list doesn't open the progress window with a
        // range of 0.
        dProgressBox::Program().OpenWindow(owner, message, qMax(rows, 1), title, false);
    }
    // Closing in the destructor takes the window away on early returns and exceptions too. Callers
    // put each walk in its own block so that it closes before the next walk or message.
    ~ProgressWalk() { dProgressBox::Program().CloseWindow(); }
    void Step(int row)
    {
        dProgressBox::Program().ShowWindow(row);
        QCoreApplication::processEvents();
    }
};
} // namespace

QString fAgentMastEx::MailPageFile()
{
    return cAgentMail::MailPageFile();
}

// Builds a fresh route for each mail from the window's present state, so it must be called after
// marks and addresses have been checked.
cAgentMailRoute fAgentMastEx::mailRoute() const
{
    const cAgentNeighbours &n = AgentNeighbours();
    cAgentMailRoute r;
    r.tab = m_gyosyaTab;
    r.openMode = m_openMode;
    r.outlookMode = gOutlookMode;
    r.address = box(C::txtEmail(0))->text();
    // Collects the marked brokers' addresses for a mail to several at once. Without the 業者Email
    // column the list stays empty.
    if (m_list->ColIndex(QStringLiteral("業者Email")) > 0)
        for (const cListedBroker &b : cAgentGridLists::ListedBrokers(*m_list))
            if (b.marked)
                r.bcc << b.email;
    r.companyName = gCompanyName;
    r.companyEmail = gCompanyEmail;
    r.bodies = n.matchingMail;
    // The template chooser is optional; without it choose stays unset. The lambda copies the
    // pointer because the route is returned and outlives this method's local variables.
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

QList<qint32> fAgentMastEx::CollectMailBukken() const
{
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    const int no = g->ColIndex(QStringLiteral("物件番号"));
    QList<qint32> out;
    // The number comes from the 物件番号 column, or from the row's key when the grid has no such
    // column.
    for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows())
        out << (no > 0 ? g->TextMatrix(t.row, no) : t.key).toInt();
    return out;
}

// Checks brokers first, then properties, and sends only when both remain. The marks and ticks it
// clears on the way stay cleared even if the mail is then not sent.
void fAgentMastEx::pbMailSend_Click()
{
    if (m_ssfFax)
        m_ssfFax->hide();
    cGridView *g = m_bukken[size_t(m_gyosyaTab)];
    if (g->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する物件データがありません！！"));
        return;
    }
    if (m_list->Rows() <= 1) {
        MailMessage(QStringLiteral("送信する業者がありません！！"));
        return;
    }
    Hourglass wait;
    // Marks in the broker list count only on tab 1 with open mode 0. In every other case the mail
    // goes to the address in the first Email box, which therefore must not be empty.
    if (m_gyosyaTab != 1 || m_openMode != 0) {
        if (box(C::txtEmail(0))->text().isEmpty()) {
            MailMessage(QStringLiteral("メールアドレスが未設定です！！"));
            return;
        }
    } else {
        // A marked broker without an address loses its mark before the count.
        const int mark = m_list->ColIndex(QStringLiteral("選択")), mail = m_list->ColIndex(QStringLiteral("業者Email"));
        int marked = 0;
        {
            ProgressWalk walk(this, QStringLiteral("アドレスチェック中・・・"), m_list->Rows() - 1, kMailTitle);
            // With three marked brokers of which one has a blank address, that one is set to □ and
            // the next walk counts 2. If the 業者Email column is missing, mail is not positive,
            // every mark goes and the count ends at 0.
            for (int r = 1; mark > 0 && r < m_list->Rows(); ++r) {
                walk.Step(r);
                if (m_list->TextMatrix(r, mark) == u"■" &&
                    (mail <= 0 || m_list->TextMatrix(r, mail).trimmed().isEmpty()))
                    m_list->SetTextMatrix(r, mark, QStringLiteral("□"));
            }
        }
        {
            ProgressWalk walk(this, QStringLiteral("送信業者チェック中・・・"), m_list->Rows() - 1, kMailTitle);
            for (int r = 1; mark > 0 && r < m_list->Rows(); ++r) {
                walk.Step(r);
                marked += m_list->TextMatrix(r, mark) == u"■" ? 1 : 0;
            }
        }
        // Reached with 0 either because nothing was marked or because every marked broker lacked
        // an address. The all-brokers button is then switched off to match the list.
        if (marked == 0) {
            MailMessage(QStringLiteral("送信する業者を選択してください！！"));
            if (m_rbnAllGyousya->Value())
                m_rbnAllGyousya->SetValue(false);
            return;
        }
    }
    {
        ProgressWalk walk(this, QStringLiteral("物件検索中・・・"), g->Rows() - 1, QStringLiteral("物件有無"));
        // The check below handles the whole list in one call, so the progress moves a single step.
        walk.Step(1);
        // The result is not needed: if deleted properties lost their ticks, the mail goes on with
        // the others, and the count below stops it when none are left.
        untickDeletedRows(g, kMailTitle, ShowMailError);
    }
    if (CountSelectedBukken() == 0) {
        MailMessage(QStringLiteral("送信する物件を選択してください！！"));
        ResetSelectAllButton();
        return;
    }
    const bool stencil = findChild<QRadioButton *>(C::optGyoMail(0))->isChecked();
    QStringList attachments;
    if (stencil) {
        // Only the properties with a 原紙 image take part; their images travel in list order.
        ProgressWalk walk(this, QStringLiteral("原紙データ検索中・・・"), g->Rows() - 1, QStringLiteral("原紙有無"));
        cImageObject &images = cImageObject::Program();
        const int sel = g->ColIndex(QStringLiteral("選択"));
        for (const cTickedRow &t : cAgentSendingGrid(g).TickedRows()) {
            walk.Step(t.row);
            const PrintRow r = printRow(g, t.row);
            images.SetSymbolIndex(mAgentSend::GetSyubetuIndex(r.kind));
            const QString path = images.ImagePath(r.number, 0, 0, true, 0);
            // True means no 原紙 image is registered. The tick is removed, so the grid shows which
            // properties are really sent.
            if (images.Check(r.number, 0, 0, true, 0)) {
                g->SetCellValue(t.row, sel, QStringLiteral("False"));
                continue;
            }
            attachments << (cImageObject::Existing(path).isEmpty() ? path : cImageObject::Existing(path));
        }
        if (attachments.isEmpty()) {
            MailMessage(QStringLiteral("原紙が登録されている物件を選択してください！！"));
            ResetSelectAllButton();
            return;
        }
    }
    // Collected after the deleted properties have lost their ticks. The stencil mail doesn't use
    // these numbers, as it travels with the attachments alone.
    const QList<qint32> numbers = CollectMailBukken();
    if (m_list->Row() > 0 && m_editMode == 2)
        m_gyosyaListRow = m_list->Row();
    // All three senders return true when the mail was not sent. The first option takes precedence
    // over the mail type box, in which entry 0 is text and any other is HTML.
    const bool failed = stencil                           ? SendStencilMail(attachments)
                        : m_mailType->currentIndex() == 0 ? SendTextMail(numbers)
                                                          : SendHtmlMail(numbers);
    // The working folder is set back to the program's own before the result is looked at, so this
    // holds after a failed mail too.
    QDir::setCurrent(gAppPath);
    if (failed)
        return;

    // The window takes no input while the lists are replaced. Errors in the wrapped steps are
    // shown and not passed on, so they don't prevent the window from being enabled again at the
    // end.
    setEnabled(false);
    Err::Catch([&] { StampSendDate(1); }, ShowMailError);
    Err::Catch([&] { GyosyaList_Get(m_state.gGyosyaListSQL); }, ShowMailError);
    if (m_gyosyaListRow > 0 && m_gyosyaListRow < m_list->Rows())
        m_list->SetTopRow(m_gyosyaListRow);
    // On these tabs one broker is being worked on. Its row is looked up again because the list was
    // just rebuilt, and the click handler is run as if the user had chosen it.
    if ((m_gyosyaTab == 0 || m_gyosyaTab == 2) && FindAgentRow(numberText()))
        VSFlexGrid1_Click();
    refreshBukkenAfterSending(ShowMailError);
    if (m_rbnAllGyousya->Value())
        m_rbnAllGyousya->SetValue(false);
    ResetSelectAllButton();
    setEnabled(true);
    // The mail program's window stays in front.
    lower();
}

bool fAgentMastEx::SendTextMail(const QList<qint32> &numbers)
{
    // The mail bodies come from matchingMail. Returning true counts as not sent, so
    // pbMailSend_Click stamps no date after this message.
    if (!AgentNeighbours().matchingMail) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, kMailTitle);
        return true;
    }
    return cAgentMail::SendTextMail(mailRoute(), numbers);
}

bool fAgentMastEx::SendHtmlMail(const QList<qint32> &numbers)
{
    if (!AgentNeighbours().matchingMail) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, kMailTitle);
        return true;
    }
    return cAgentMail::SendHtmlMail(mailRoute(), numbers);
}

bool fAgentMastEx::SendStencilMail(const QStringList &attachments)
{
    // Needs no matchingMail check, unlike the text and HTML mails, because it is given the image
    // files themselves.
    return cAgentMail::SendStencilMail(mailRoute(), attachments);
}

bool fAgentMastEx::SendAgentMail(const QString &subject, const QString &body, int bodyType, bool attach,
                                 const QStringList &attachments)
{
    return cAgentMail::SendAgentMail(mailRoute(), subject, body, bodyType, attach, attachments);
}

// ---------------------------------------------------------------------------------------------------------------
// Mail, FAX and print controls

void fAgentMastEx::hideOptionFrames()
{
    if (m_ssfMail)
        m_ssfMail->hide();
    if (m_ssfFax)
        m_ssfFax->hide();
}

// Shows one option frame under its button, or hides it if it is already open. The other frame is
// closed either way, so the two are never open together after a press.
void fAgentMastEx::toggleFrame(QWidget *frame, QWidget *other, QWidget *under)
{
    other->hide();
    if (!frame->isHidden()) {
        frame->hide();
        return;
    }
    // The button's lower left corner is converted to the coordinates of the frame's parent, as
    // move expects. A button at y 100 and 30 high puts the frame at y 130. The parent must contain
    // the button for mapTo to work.
    const QPoint below = under->mapTo(frame->parentWidget(), QPoint(0, under->height()));
    frame->move(below);
    frame->show();
    frame->raise();
}

void fAgentMastEx::pbMailSet_Click()
{
    toggleFrame(m_ssfMail, m_ssfFax, m_w.value(C::pbMailSend));
}

void fAgentMastEx::pbFaxReportSet_Click()
{
    toggleFrame(m_ssfFax, m_ssfMail, m_w.value(C::pbFax));
}

void fAgentMastEx::optGyoMail_Click(int index)
{
    // Option 2 forces the first mail type, which pbMailSend_Click sends as text, and locks the
    // box. The other options unlock it and leave the type as it is.
    if (index == 2)
        m_mailType->setCurrentIndex(0);
    m_mailType->setEnabled(index != 2);
}

void fAgentMastEx::pbMailGyousya_Click(int index)
{
    hideOptionFrames();
    QLineEdit *mail = box(C::txtEmail(index));
    if (numberText().isEmpty())
        Prompt::MsgBox(QStringLiteral("業者が選択されていません！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("業者未選択"));
    else if (mail->text().isEmpty())
        Prompt::MsgBox(QStringLiteral("Emailが空欄です！！"), Mb::OKOnly | Mb::Critical, QStringLiteral("Email空欄"));
    else
        SendMailToBroker(index);
    // The focus goes back to the address box in every case, including after a message, so the user
    // can correct the address at once.
    mail->setFocus();
}

void fAgentMastEx::SendMailToBroker(int index)
{
    // Name and address are put into the shared state first, since ComposeBrokerMail takes them
    // from there and not from arguments.
    m_state.gMailToAddress = box(C::txtEmail(index))->text();
    m_state.gMailToName = box(C::txtGyosyaName)->text();
    if (m_state.gMailToAddress.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("メールアドレスが未設定です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("メール送信"));
        return;
    }
    (void)ComposeBrokerMail();
}

bool fAgentMastEx::ComposeBrokerMail()
{
    return cAgentMail::ComposeBrokerMail(mailRoute(), m_state.gMailToAddress, m_state.gMailToName);
}

void fAgentMastEx::pbKouza_Click()
{
    hideOptionFrames();
    QLineEdit *no = box(C::txtGyosyaNo);
    // The account window needs a settled broker number. It stays shut in edit mode 1, and in edit
    // mode 2 as long as the number box can still be edited.
    if (no->text().isEmpty() || m_editMode == 1 || (m_editMode == 2 && no->isEnabled()))
        return;
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(no->text(), &ok);
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!ok)
        return;
    if (!nb.ShowAccounts) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("口座番号"));
        return;
    }
    nb.ShowAccounts(n, m_openMode == 2 ? 1 : 0);
}

void fAgentMastEx::pbFaxSet_Click()
{
    const cAgentNeighbours &n = AgentNeighbours();
    IAgentFaxSet &faxSet = n.faxSet ? *n.faxSet : DefaultAgentFaxSet();
    Hourglass wait;
    setEnabled(false);
    // Tab 2 is passed as kind 7, the same mapping pbFax_Click uses for its templates.
    faxSet.Show(this, m_gyosyaTab == 2 ? 7 : m_gyosyaTab);
}

// ---------------------------------------------------------------------------------------------------------------
// Documents

void fAgentMastEx::UpdateDocumentButton()
{
    QWidget *b = m_w.value(C::pbDocument);
    const QString no = numberText();
    // Without a broker number the count is 0 and no lookup is made. The button then has neither
    // colour nor tip, whereas a broker with no files gets a tip saying so.
    const int count = no.isEmpty() ? 0 : cAgentInput::CountBrokerDocuments(no);
    b->setStyleSheet(count > 0 ? QStringLiteral("background-color: #FFFF00") : QString());
    b->setToolTip(no.isEmpty() ? QString()
                  : count > 0 ? QString::number(count) + QStringLiteral("個のファイルが保存されています")
                              : QStringLiteral("ファイルが保存されていません"));
}

void fAgentMastEx::SetDocumentMailTarget()
{
    const QString business = box(C::txtEmail(0))->text();
    // The first address wins; the second is taken when the first is empty. Both can be empty, and
    // then the state holds an empty address.
    m_state.gMailToAddress = !business.isEmpty() ? business : box(C::txtEmail(1))->text();
    m_state.gMailToName = box(C::txtGyosyaName)->text();
}

void fAgentMastEx::pbDocument_Click()
{
    bool ok = false;
    const qint32 n = cAgentSave::ParseNumber(numberText(), &ok);
    if (!ok || n <= 0)
        return;
    const cAgentNeighbours &nb = AgentNeighbours();
    if (!nb.documents) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("指定書類"));
        return;
    }
    // The mail target is written to the shared state before the document window is loaded, so it
    // already belongs to this broker while that window is in use.
    SetDocumentMailTarget();
    const int mailed = nb.documents->sub_load(n, m_openMode, 1);
    // Done whatever the result, because files may have been added or removed in the meantime.
    UpdateDocumentButton();
    // A result of -1 calls for the lists and the send history to be read again. For any other
    // result the updated button is enough.
    if (mailed != -1)
        return;
    GyosyaList_Get(m_state.gGyosyaListSQL);
    restoreGyosyaListPosition();
    // Searches with the number read at the start, since rebuilding the list may have moved the
    // broker's row. On tab 1 no single broker is selected, so the step is left out.
    if (m_gyosyaTab != 1 && FindAgentRow(QString::number(n)))
        VSFlexGrid1_Click(true);
    QString base;
    Err::Catch(
        [&] {
            if (m_gyosyaTab != 1) {
                RefreshBukkenList(m_gyosyaTab, QString::number(n), base, QString(), QString());
            } else {
                m_sql.QueryClassOn(m_sql.Query());
                DBQuery_Search(m_sql.MakeQuery());
            }
        },
        [this](const TvError &e) { showListError(e); });
    if (!numberText().isEmpty())
        setStatus(1, ShowSendHistory(numberText()));
}

void fAgentMastEx::pbBukkenSrch_Click()
{
    const cAgentNeighbours &n = AgentNeighbours();
    if (!n.ShowAgentSearch) {
        Prompt::MsgBox(QStringLiteral("未実装"), Mb::OKOnly | Mb::Information, QStringLiteral("物件検索"));
        return;
    }
    saveGyosyaListLayout();
    bool ok = false;
    const qint32 no = cAgentSave::ParseNumber(numberText(), &ok);
    // Tab 1 searches across brokers and needs no number. On the other tabs the search is not
    // opened if the number can't be parsed or if no row in B_物件 names this broker in the role, for
    // example a count of 0 for an owner without properties.
    if (m_gyosyaTab != 1) {
        // Only a broker with properties in the tab's role.
        const QString role = m_gyosyaTab == 2 ? QStringLiteral("オーナーNo") : QStringLiteral("元付業者No");
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // Only the column name is put into the text, and it is one of the two fixed names above.
        // The number itself is bound as a parameter.
        if (!ok || db.Scalar(QStringLiteral("SELECT COUNT(*) FROM B_物件 WHERE %1=?").arg(role), {no}).toLongLong() < 1)
            return;
    }
    // The search window receives m_sql itself, so it is given the lst0 source query when no search
    // has been made yet.
    if (m_sql.Query().isEmpty())
        m_sql.SetQuery(m_sql.SourceQuery(QStringLiteral("lst0")));
    AgentSearchRequest r;
    r.callerHwnd = m_handle;
    // The request counts the tabs from 1, so tabs 0, 1 and 2 become 1, 2 and 3.
    r.agentType = m_gyosyaTab + 1;
    r.number = m_gyosyaTab == 1 ? 0 : no;
    r.name = m_gyosyaTab == 1 ? QString() : box(C::txtGyosyaName)->text();
    r.classCode = m_sql.SourceIndex();
    r.ownCompany = m_gyosyaTab == 1 && m_chkZisya->isChecked() ? 1 : 0;
    // Computer name and window handle are part of the file name, so two open windows don't share
    // one file of search items.
    r.searchFilePath = gAppPath + QStringLiteral("B_system/") + gComputerName + QString::number(m_handle) +
                       QStringLiteral("EstSrchItems.ini");
    m_sql.SetSyubetu(-1);
    hide();
    n.ShowAgentSearch(this, m_sql, r);
}
