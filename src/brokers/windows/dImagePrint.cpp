/*
 * Shows a list of image files or saved drawing pages in a modal preview and prints them or exports
 * them as PDF. ViewDlg prepares the page and zoom, waits for the user and then disposes of the
 * window, so the caller sets the items and types beforehand. BuildPages fills the document while
 * it lets events through, and m_busy holds off printing, saving and closing until it is done.
 * Zooming and scrolling lead to afterPageChange and readPagesInView, which keep the status panels
 * and the count of visible pages in step with the preview.
 */
#include "brokers/windows/dImagePrint.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "core/mShlwVB.h"
#include "paint/cImageKit.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"
#include "print/windows/cPrintPreview.h"
#include "ui/SysLibForms.h"
#include "ui/ToolBarKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kCaption = QStringLiteral("画像印刷");
// Page units per millimetre, for offsets worked out in code: 5 * kMm is 283.5 units.
constexpr double kMm = 56.7;
constexpr int kMinWidth = 500, kMinHeight = 480;
// One hook for the whole program, not one per window.
dImagePrint::ShownHook s_shownHook;

} // namespace

dImagePrint::dImagePrint(QWidget *parent) : QDialog(parent), m_doc(std::make_unique<cPrintDoc>())
{
    setObjectName(QStringLiteral("dImagePrint"));
    setWindowTitle(kCaption);
    setMinimumSize(kMinWidth, kMinHeight);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    m_print = bar->addAction(QStringLiteral("印刷(&P)"), this, [this] { ID_Print(); });
    m_print->setObjectName(QStringLiteral("ID_Print"));
    bar->addSeparator();
    m_save = bar->addAction(QStringLiteral("保存(&S)"), this, [this] { SavePdf(); });
    m_save->setObjectName(QStringLiteral("ID_Save"));
    bar->addSeparator();
    m_close = bar->addAction(QStringLiteral("戻る(&C)"), this, [this] {
        // The tool stays clickable while the pages are built, because BuildPages processes events;
        // the flag keeps the window open until then.
        if (!m_busy)
            close();
    });
    m_close->setObjectName(QStringLiteral("ID_Close"));
    v->addWidget(bar);
    m_preview = new cPrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->SetDocument(m_doc.get());
    // Mouse events of a scroll area go to its viewport, so the double click has to be caught there
    // and not on the preview itself.
    m_preview->viewport()->installEventFilter(this);
    v->addWidget(m_preview, 1);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setObjectName(QStringLiteral("Panel(%1)").arg(i + 1));
        m_panels[i]->setAccessibleName(QStringLiteral("ステータス %1").arg(i + 1));
        status->addWidget(m_panels[i], i == 1 ? 2 : 1);
    }
    v->addWidget(status);
    // The scroll bar reports every small move, while the panels need a new reading of the file
    // only when another page has become current.
    connect(m_preview->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_preview->CurrentPage() != m_shownPage)
            afterPageChange();
    });
    connect(m_preview, &cPrintPreview::ZoomChanged, this, [this] { readPagesInView(); });
    // The bar's tools come first on Tab's round, as they stand above the preview; the preview has the focus as
    // the window opens.
    ToolBarKeys::Install({bar});
    m_preview->setFocus();
}

// Defined here, where cPrintDoc and cImageKit are complete types; the header only declares them,
// and unique_ptr cannot delete an incomplete type.
dImagePrint::~dImagePrint() = default;

void dImagePrint::SetShownHook(ShownHook hook)
{
    // An empty hook brings back the modal wait of ViewDlg.
    s_shownHook = std::move(hook);
}

QString dImagePrint::Panel(int n) const
{
    // Panels are numbered from 1, the array from 0; a number outside 1 to 5 gives an empty text.
    return n >= 1 && n <= 5 ? m_panels[n - 1]->text() : QString();
}

void dImagePrint::setPanel(int n, const QString &text)
{
    // Does no range check, unlike Panel: n must be 1 to 5.
    m_panels[n - 1]->setText(text);
}

void dImagePrint::setupPreview()
{
    // The position and the image kit are set up once for a window. The flag also tells resizeEvent
    // that the preview may be measured.
    if (!m_loaded) {
        m_loaded = true;
        // The number 42 is the key of the stored position; unload saves under the same one.
        SysLib::RestoreFormPosition(this, 42, kMinWidth, kMinHeight);
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        m_kit = std::make_unique<cImageKit>();
        m_kit->SetDispErr(true);
    }
    // Set here and not in the constructor, because the print and drawing types are given only
    // after the window was made.
    m_save->setEnabled(DrawingMode());
    m_doc->SetPaperSize(9);
    m_doc->SetOrientation(1);
    m_doc->SetMarginLeft("5mm");
    m_doc->SetMarginTop("7.5mm");
    m_doc->SetMarginRight("5mm");
    m_doc->SetMarginBottom("5mm");
    m_doc->SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    SetZoomPercent(100);
}

void dImagePrint::ViewDlg(qint32 owner)
{
    m_owner = owner;
    setupPreview();
    // The preview waits for the user under the normal pointer, whatever waits the print command holds; its own page
    // build shows the wait cursor again.
    const cWaitCursor::UserTurn turn;
    // With a hook nothing waits: the window is shown, the pages are built at once, the hook runs,
    // and the window is disposed of as after a modal run.
    if (s_shownHook) {
        show();
        BuildPages();
        s_shownHook(*this);
    } else {
        // The window is on screen before the pages are built.
        QTimer::singleShot(100, this, [this] { BuildPages(); });
        exec();
    }
    unload();
}

void dImagePrint::unload()
{
    m_busy = false;
    hide();
    SysLib::SaveFormPosition(this, 42);
    m_kit.reset();
    // Released before the deletion is queued, so that the next use makes a new window and does not
    // get this dying one. deleteLater leaves the object alive while ViewDlg is still returning
    // through it.
    cSingleWindow<dImagePrint>::Release(this);
    deleteLater();
}

void dImagePrint::BuildPages()
{
    // An empty list leaves the document and the zoom as setupPreview made them.
    if (m_items.Count() == 0)
        return;
    cWaitCursor wait;
    // Must be set before the first processEvents below: from then on the user's clicks arrive in
    // the middle of the build.
    m_busy = true;
    const double left = m_doc->MarginLeft(), top = m_doc->MarginTop();
    const double n = m_items.Count();
    // One entry shows as a whole page, 2 to 10 as two pages, 11 or more as thumbnails. The count
    // is of entries, before missing files are passed over.
    SetZoomMode(n == 1 ? zmWholePage : n <= 10 ? zmTwoPages : zmThumbnail);
    const bool drawing = DrawingMode();
    // Image pages are drawn into one document between StartDoc and EndDoc, with NewPage between
    // them. Drawing mode draws nothing itself and appends finished documents, so it skips all
    // three calls.
    if (!drawing)
        m_doc->StartDoc();
    const double width = m_doc->PageWidth() - left - m_doc->MarginRight();
    const double height = m_doc->PageHeight() - top - m_doc->MarginBottom();
    m_placed = 0;
    // The view is painted for the first page and for each full screen, not for every page placed: a paint
    // scales every picture in view again.
    QWidget *view = m_preview->viewport();
    const auto paintNow = [view] {
        view->setUpdatesEnabled(true);
        view->repaint();
        view->setUpdatesEnabled(false);
    };
    view->setUpdatesEnabled(false);
    // Updates come back on however the function is left, an exception included; otherwise the view
    // would stay frozen.
    const auto restore = qScopeGuard([view] { view->setUpdatesEnabled(true); });
    for (const cImagePrints::ItemPtr &item : m_items.NewEnum()) {
        QApplication::processEvents();
        const QString path = item->Path();
        // An entry without a path or with a missing file takes up no page, and m_placed does not
        // count it.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        if (m_placed > 0) {
            // Read each time: the zoom settles only once the first page is laid out.
            readPagesInView();
            // With 3 pages in view this holds at 3, 6, 9 placed pages. The view then goes to the
            // last one placed, whose index is m_placed - 1 because pages count from 0.
            const bool screenful = m_pagesInView > 0 && m_placed % m_pagesInView == 0;
            if (screenful)
                m_preview->ShowPage(m_placed - 1);
            if (screenful || m_placed == 1)
                paintNow();
            if (!drawing)
                m_doc->NewPage();
        }
        if (drawing) {
            m_doc->AppendDoc(path);
        } else {
            // A file that is no picture leaves its page empty; the build goes on. The page reads the file when it
            // is painted: a hundred photographs are not held decoded at once.
            const QSize size = cPrintDoc::PictureFileSize(path);
            if (size.isValid()) {
                // Scaled to the largest size that keeps the proportions, then centred. A 4000 x
                // 3000 picture in an area of 1000 x 600 becomes 800 x 600 and starts 100 units in
                // from the left margin.
                const QSizeF fit = QSizeF(size).scaled(width, height, Qt::KeepAspectRatio);
                m_doc->DrawPictureFile(path, left + (width - fit.width()) / 2, top + (height - fit.height()) / 2,
                                       fit.width(), fit.height());
            }
            if (m_printType == 0) {
                const QString text = item->Name() + QStringLiteral(" : ") + item->Code();
                m_doc->SetFontSize(16);
                m_doc->SetTextAlign(0);
                // The text stands 5 mm in from the left margin, and its lower edge 2.5 mm above
                // the bottom margin. Its height is measured after the font size is set, since it
                // depends on it.
                m_doc->DrawText(left + 5 * kMm,
                                m_doc->PageHeight() - m_doc->MarginBottom() - m_doc->TextHeight(text) - 2.5 * kMm,
                                text);
            }
        }
        ++m_placed;
        m_preview->Refresh();
    }
    if (!drawing)
        m_doc->EndDoc();
    m_preview->Refresh();
    m_preview->ShowPage(0);
    // Called directly, because the scroll bar's handler stays silent when the current page has not
    // changed, and the panels would then keep what they showed during the build.
    afterPageChange();
    m_busy = false;
}

void dImagePrint::SetZoomMode(int mode)
{
    // Stored first: afterZoomChange, and through it afterPageChange, choose what the panels show
    // by this field.
    m_zoomMode = mode;
    switch (mode) {
    case zmWholePage:
        m_preview->SetZoomMode(cPrintPreview::ZoomWholePage);
        break;
    case zmPageWidth:
        m_preview->SetZoomMode(cPrintPreview::ZoomPageWidth);
        break;
    case zmTwoPages:
        // The pages stand one under the other: two of them to the view's height.
        m_preview->SetZoomMode(cPrintPreview::ZoomWholePage);
        // Starts from the zoom that fits a whole page and halves it: 40 becomes 20, while 8 gives
        // 4 and is raised to the floor of 5.
        m_preview->SetZoom(qMax(5, m_preview->Zoom() / 2));
        break;
    case zmThumbnail:
        m_preview->SetZoom(15);
        break;
    default:
        // Handles zmPercent, and any unknown mode as well, with the last percentage set.
        m_preview->SetZoom(m_percent);
        break;
    }
    afterZoomChange();
}

void dImagePrint::SetZoomPercent(int percent)
{
    // The percentage has to be in place before SetZoomMode, whose default case reads it.
    m_percent = percent;
    SetZoomMode(zmPercent);
}

void dImagePrint::afterZoomChange()
{
    afterPageChange();
    readPagesInView();
    // Indexed by the zoom mode. Entry 0 is only a filler, as a percentage is written out as a
    // number; the range test below keeps other values out of the array.
    static const char *const kModes[] = {"", "ｻﾑﾈｲﾙ", "2ﾍﾟｰｼﾞ", "ﾍﾟｰｼﾞ全体", "ﾍﾟｰｼﾞ幅"};
    setPanel(3, m_zoomMode == zmPercent              ? QString::number(m_percent) + u'%'
                : m_zoomMode >= 1 && m_zoomMode <= 4 ? QString::fromUtf8(kModes[m_zoomMode])
                                                     : QString());
}

void dImagePrint::afterPageChange()
{
    m_shownPage = m_preview->CurrentPage();
    // With several pages in view no single one is described, so all panels but the zoom in panel 3
    // are emptied.
    if (m_zoomMode == zmThumbnail || m_zoomMode == zmTwoPages) {
        for (int p : {1, 2, 4, 5})
            setPanel(p, QString());
        return;
    }
    // The preview counts pages from 0, ShowPageInfo from 1. With no pages it gets 0, which only
    // clears the panels.
    ShowPageInfo(m_doc->PageCount() > 0 ? m_shownPage + 1 : 0);
}

void dImagePrint::readPagesInView()
{
    const int h = m_preview->PageRect(0).height();
    // Rounds up, so a page partly in view counts: a view 700 high with pages 300 high gives 3. The
    // result is at least 1, also while there is no page height to divide by.
    m_pagesInView = qint16(h > 0 ? qMax(1, (m_preview->viewport()->height() + h - 1) / h) : 1);
}

void dImagePrint::ShowPageInfo(int page)
{
    // Cleared first, so that each early return below leaves blanks and not the details of the page
    // shown before.
    for (int p : {1, 2, 4, 5})
        setPanel(p, QString());
    if (page < 1 || page > m_items.Count())
        return;
    const cImagePrints::ItemPtr item = m_items.Item(page);
    if (!item->Code().isEmpty() && !item->Name().isEmpty())
        setPanel(1, item->Name() + QStringLiteral(" ： ") + item->Code());
    const QFileInfo f(item->Path());
    if (item->Path().isEmpty() || !f.exists())
        return;
    if (DrawingMode()) {
        // Leaves out the computer name that starts the file name: on a computer called PC1,
        // PC1_A120p3.vp shows as A120p3.vp.
        setPanel(2, QStringLiteral("画像ﾌｧｲﾙ ： ") + QString(f.fileName()).remove(gComputerName + u'_'));
    } else {
        qint32 w = 0, h = 0, bits = 0;
        // The kit exists only from setupPreview to unload; without it the size reads 0 × 0 × 0bit.
        if (m_kit)
            m_kit->GetPropFromFile(f.filePath(), w, h, bits);
        setPanel(2, QStringLiteral("画像ﾌｧｲﾙ ： ") + f.fileName());
        setPanel(4, QStringLiteral("画像ｻｲｽﾞ : %1 × %2 × %3bit").arg(w).arg(h).arg(bits));
    }
    const qint64 size = f.size();
    // Digits are grouped, 1234567 as 1,234,567; for an empty file the number in the brackets is
    // left blank.
    const QString bytes = size == 0 ? QString() : QLocale(QLocale::Japanese, QLocale::Japan).toString(size);
    setPanel(5, QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(size)) + QStringLiteral(" ( ") + bytes +
                    QStringLiteral(" バイト )"));
}

void dImagePrint::PreviewDblClick()
{
    // In the percentage, whole-page and page-width modes a double click changes nothing.
    if (m_zoomMode == zmThumbnail || m_zoomMode == zmTwoPages)
        SetZoomPercent(75);
}

void dImagePrint::ID_Print()
{
    if (m_busy || m_doc->PageCount() == 0)
        return;
    cWaitCursor wait;
    m_doc->PrintDoc(true, this);
}

void dImagePrint::SavePdf()
{
    // The tool is disabled outside drawing mode, but the method is public and so tests the mode
    // itself.
    if (m_busy || !DrawingMode())
        return;
    const QString path =
        Prompt::Get()->ChooseSaveFile(QStringLiteral("PDFファイルを保存"), gAppPath + QStringLiteral("B_Temp/"),
                                      QStringLiteral("Adobe PDF ファイル (*.pdf)"));
    // An empty path means that the file choice was cancelled.
    if (path.isEmpty())
        return;
    if (!cPageRenderer::ExportPdf(*m_doc, path))
        Prompt::MsgBox(QStringLiteral("75") + QStringLiteral("\r\n") + QStringLiteral("PDFファイルを書き込めません。"),
                       Mb::Critical, kCaption);
}

void dImagePrint::closeEvent(QCloseEvent *event)
{
    // Closing now would end the modal wait and let unload dispose of the window while BuildPages
    // is still working on it.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void dImagePrint::reject()
{
    // Escape reaches a dialog through reject without a close event, so the test in closeEvent
    // alone would not hold the window open.
    if (!m_busy)
        QDialog::reject();
}

void dImagePrint::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // When the size had to be corrected, the pages are not measured at this size.
    if (SysLib::KeepLeastSize(this))
        return;
    if (m_loaded)
        readPagesInView();
}

bool dImagePrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_preview->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        PreviewDblClick();
        // The double click ends here; the preview does not get it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
