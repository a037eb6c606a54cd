/*
 * Builds one print document from a record set and either shows it in a modal preview or prints it
 * at once. DataReport_Open stores the job in members, because build reads them again whenever a
 * row size tool asks for a new layout. Printing, PDF export and the preview work on the same
 * document object, so they show the result of the last build. The chosen row size lives in the
 * settings file, and the window's place is carried from one report to the next in
 * gListReportContext.
 */
#include "lists/windows/report/fEstRept.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "lists/windows/report/cListReportRender.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "print/windows/dPrintProgress.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"
#include "ui/cToolSet.h"
#include "ui/dProgressBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QVBoxLayout>

namespace {
const QString kFontGroup = QStringLiteral("ID_FONT");

void showPrintError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("ドキュメントの印刷に失敗しました。\nErrNumber：%1\nErrDescription：%2")
                       .arg(e.Number())
                       .arg(e.Description()),
                   Mb::Critical, QStringLiteral("印刷エラー"));
}

// Reading and writing go through the same entry, whose value is the tool's own id. That lets
// DataReport_Open use the stored text directly as a tool name; ID_FONT2, the middle size, stands
// in when nothing is stored.
cPrivateProfile fontSetting()
{
    cPrivateProfile p;
    p.SetFileName(SysFile::SysDatFile());
    p.SetSectionName(QStringLiteral("EstPrintFontSize"));
    p.SetKeyName(QStringLiteral("ID"));
    p.SetDefault(QStringLiteral("ID_FONT2"));
    return p;
}
} // namespace

fEstRept::fEstRept(QWidget *parent) : QDialog(parent), m_doc(std::make_unique<cPrintDoc>())
{
    setObjectName(QStringLiteral("fEstRept"));
    setWindowTitle(QStringLiteral("ここに一覧表のタイトルを入れる"));
    setMinimumSize(450, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tools = new cToolSet(this);
    m_tools->AddTool(QStringLiteral("ID_PRINT"), QStringLiteral("印刷"));
    m_tools->AddTool(QStringLiteral("ID_SAVE"), QStringLiteral("保存"));
    m_tools->AddTool(QStringLiteral("ID_CLOSE"), QStringLiteral("閉じる"));
    m_tools->AddSeparator();
    m_tools->AddTool(QStringLiteral("ID_DISP"), QStringLiteral("表示"));
    // The three sizes share one group, and build asks that group which tool is pressed to get the
    // row font size.
    m_tools->AddTool(QStringLiteral("ID_FONT1"), QStringLiteral("大"), kFontGroup);
    m_tools->AddTool(QStringLiteral("ID_FONT2"), QStringLiteral("中"), kFontGroup);
    m_tools->AddTool(QStringLiteral("ID_FONT3"), QStringLiteral("小"), kFontGroup);
    connect(m_tools, &cToolSet::ToolClick, this, &fEstRept::toolClick);
    layout->addWidget(m_tools);
    m_preview = new cPrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->SetZoomMode(cPrintPreview::ZoomPercent);
    m_preview->SetZoom(100);
    // The preview gets a bare pointer while m_doc keeps ownership, so a rebuild must refill this
    // document and not replace it.
    m_preview->SetDocument(m_doc.get());
    layout->addWidget(m_preview, 1);
    // The bar's tools come first on Tab's round, as they stand above the preview; the preview has the focus as
    // the window opens.
    ToolBarKeys::Install({m_tools});
    m_preview->setFocus();
    restorePlacement();
}

fEstRept::~fEstRept() = default;

// Types 0 to 2 share one caption. Types 3 and 4 have none here and give an empty title, although
// PdfNamePart does name them.
QString fEstRept::ReportCaption(int reportType)
{
    switch (reportType) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("物件一覧印刷");
    case 5:
        return QStringLiteral("案内シート");
    case 6:
        return QStringLiteral("元付業者一覧");
    case 7:
        return QStringLiteral("客付業者一覧");
    default:
        return {};
    }
}

QString fEstRept::PdfNamePart(int reportType)
{
    // The position is the report type, so the order must stay: type 5 gives 案内シート, while -1 or 8
    // gives an empty string.
    static const char *const names[] = {"物件一覧",     "抜取表",     "業者別一覧",   "顧客一覧",
                                        "送信済み一覧", "案内シート", "元付業者一覧", "客付業者一覧"};
    return reportType >= 0 && reportType < 8 ? QString::fromUtf8(names[reportType]) : QString();
}

// The printed list's own name: the date and the list's kind, as its saved PDF is named.
QString fEstRept::documentName() const
{
    return Clock::Today().toString(QStringLiteral("yyMMdd")) + u'-' + PdfNamePart(m_reportType);
}

// The record set is kept by pointer and read again on each rebuild, so the caller's rows must
// outlive the window's use. The members are set before build, which takes its job from them.
void fEstRept::DataReport_Open(cRecordset &rows, bool preview, int number, int reportType, const QString &softMode,
                               const QString &)
{
    m_number = number;
    m_reportType = reportType;
    m_softMode = softMode;
    m_rows = &rows;
    {
        // The inner block ends the wait cursor before the modal preview or the printing starts.
        cWaitCursor wait;
        m_tools->SetToolEnabled(QStringLiteral("ID_DISP"), false);
        const QString id = fontSetting().GetStrValue();
        // The stored id must name an existing tool that belongs to a group. An id such as ID_PRINT
        // exists but has no group, so it is refused and the report ends with a message.
        if (!m_tools->HasTool(id) || m_tools->Tool(id)->actionGroup() == nullptr) {
            showPrintError(TvError(35601, QStringLiteral("要素が見つかりません。"), id));
            return;
        }
        // Must come before build, which derives the font size from the pressed tool.
        m_tools->SetChecked(id, true);
        if (!build(true))
            return;
        cDatabase db(MainDb::Acquire());
        // Page setup is done once, after the first build; a rebuild by the size tools goes through
        // build alone.
        cListReportRender(*m_doc, gListReportContext, db).SetupPage();
        // From here on a size tool rebuilds the document; before that it just stores the choice.
        m_built = true;
        setProperty("tag", QStringLiteral("1"));
    }
    if (preview) {
        setWindowTitle(ReportCaption(reportType));
        // The progress window took the focus from the window it disabled: the preview opens with it again.
        m_preview->setFocus();
        exec();
    } else {
        printDocument();
    }
    // Has no effect if closeEvent has already stored the placement. A directly printed report
    // reaches this without being shown.
    keepPlacement();
}

// Refills m_doc in place with the preview hidden, and both ways out refresh it and show it again.
// A TvError is reported here, so callers need no message of their own.
bool fEstRept::build(bool first)
{
    m_preview->setVisible(false);
    try {
        cDatabase db(MainDb::Acquire());
        cListReportRender render(*m_doc, gListReportContext, db);
        cListReportRender::Job job;
        job.rows = m_rows;
        job.reportType = m_reportType;
        job.softMode = m_softMode;
        job.tableName = m_tableName;
        job.recordCnt = m_recordCnt;
        job.rowFontSize = cListReportRender::RowFontSize(m_tools->Pressed(kFontGroup));
        // The progress window belongs to the first build; a change of row size runs under the wait
        // cursor alone.
        if (first) {
            job.progress = &cSingleWindow<dProgressBox>::Get();
            job.progressOwner = this;
        }
        render.BuildDocument(job);
    } catch (const TvError &e) {
        // The build closed its progress window and gave the owner back before the message.
        m_preview->Refresh();
        m_preview->setVisible(true);
        // The message sets the caller's wait aside while it is up.
        showPrintError(e);
        return false;
    }
    m_preview->Refresh();
    m_preview->setVisible(true);
    return true;
}

void fEstRept::toolClick(const QString &id)
{
    if (id == QLatin1String("ID_PRINT")) {
        printDocument();
    } else if (id == QLatin1String("ID_SAVE")) {
        savePdf();
    } else if (id == QLatin1String("ID_CLOSE")) {
        close();
    } else if (id == QLatin1String("ID_FONT1") || id == QLatin1String("ID_FONT2") || id == QLatin1String("ID_FONT3")) {
        // Stored before the rebuild, so the size also applies to the next report window, even if
        // this rebuild fails.
        fontSetting().SetStrValue(id);
        if (m_built) {
            cWaitCursor wait;
            build(false);
        }
    }
}

void fEstRept::printDocument()
{
    m_doc->SetDocName(documentName());
    cWaitCursor wait;
    try {
        mPagePrint::PrintDoc(*m_doc, this, true);
    } catch (const TvError &e) {
        // Gives the normal cursor back before the message box waits for the user.
        wait.Release();
        showPrintError(e);
    }
}

void fEstRept::savePdf()
{
    // The folder name is appended without a separator, so gAppPath has to end with one.
    const QString folder = gAppPath + QStringLiteral("B_Temp/");
    QDir().mkpath(folder);
    const QString name = documentName() + QStringLiteral(".pdf");
    const QString path = Prompt::Get()->ChooseSaveFile(QStringLiteral("PDFファイルを保存"), folder + name,
                                                       QStringLiteral("Adobe PDF ファイル (*.pdf)"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    if (!cPageRenderer::ExportPdf(*m_doc, path))
        Prompt::MsgBox(QStringLiteral("ErrNo：75\nErrDescription：PDFファイルを書き込めません。"), Mb::Critical,
                       QStringLiteral("エラー情報"));
}

// Stored values are in twips and are divided by the unit to give pixels. With a unit of 15 the
// least width is 15000, or 1000 pixels, and the least height 10500, or 700 pixels. A negative
// position becomes 0.
void fEstRept::restorePlacement()
{
    const ListReportContext &c = gListReportContext;
    const int unit = ScreenTwips::UnitOrOne();
    const qint32 left = c.ReportLeft > 0 ? c.ReportLeft : 0;
    const qint32 top = c.ReportTop > 0 ? c.ReportTop : 0;
    const qint32 width = c.ReportWidth > unit * 1000 ? c.ReportWidth : unit * 1000;
    const qint32 height = c.ReportHeight > unit * 700 ? c.ReportHeight : unit * 700;
    SysLib::PlaceWindow(this, QRect(left / unit, top / unit, width / unit, height / unit));
    // Only the maximized state is restored; a window kept as minimized (1) opens in its normal
    // state.
    if (c.ReportState == 2)
        setWindowState(Qt::WindowMaximized);
}

void fEstRept::keepPlacement()
{
    if (m_placementKept)
        return;
    // The first call wins, so the later one from DataReport_Open cannot overwrite what was stored
    // at closing.
    m_placementKept = true;
    ListReportContext &c = gListReportContext;
    const int unit = ScreenTwips::UnitOrOne();
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    // A maximized or minimized window leaves the stored size and position alone and records just
    // its state, so the last normal rectangle survives.
    if (state == 0) {
        const QRect g = SysLib::WindowPlace(this);
        c.ReportWidth = g.width() * unit;
        c.ReportHeight = g.height() * unit;
        c.ReportLeft = g.x() * unit;
        c.ReportTop = g.y() * unit;
    }
    c.ReportState = state;
}

void fEstRept::closeEvent(QCloseEvent *event)
{
    keepPlacement();
    QDialog::closeEvent(event);
}

void cEstReptService::DataReport_Open(cRecordset &rows, bool preview, int number, int reportType,
                                      const QString &softMode, const QString &text)
{
    // A local window gives each report a fresh document, and its pointer to the rows ends with
    // this call. Table name and count have to be set on the service beforehand.
    fEstRept window;
    window.SetTableName(m_tableName);
    window.SetRecordCnt(m_recordCnt);
    window.DataReport_Open(rows, preview, number, reportType, softMode, text);
}
