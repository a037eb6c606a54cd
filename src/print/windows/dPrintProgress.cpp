/*
 * Sends a document's pages to a printer behind a progress window. PrintDoc prepares the printer,
 * AskPrinter proposes a file name and runs the dialog, and PrintOn draws the chosen pages in a
 * loop that handles events before each one, so a cancel takes effect between pages. The dialog and
 * progress hooks live in function statics; while they are empty, the normal dialog and loop run.
 */
#include "print/windows/dPrintProgress.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/cWaitCursor.h"
#include "print/cPageRenderer.h"
#include "print/cPrintDoc.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

dPrintProgress::dPrintProgress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dPrintProgress"));
    setWindowTitle(QStringLiteral("印刷中...."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_target = new QLabel(this);
    m_target->setObjectName(QStringLiteral("lblTarget"));
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(m_target);
    layout->addWidget(m_page);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // Only sets the flag; PrintOn reads it after its next processEvents.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
}

void dPrintProgress::SetTarget(const QString &printer, const QString &port)
{
    m_target->setText(QStringLiteral("出力先 %1 ( %2 )").arg(printer, port));
}

void dPrintProgress::SetPage(int page)
{
    m_page->setText(QStringLiteral("%1 ﾍﾟｰｼﾞ目を印刷中").arg(page));
}

namespace {
mPagePrint::DialogHook &dialogHook()
{
    static mPagePrint::DialogHook hook;
    return hook;
}

mPagePrint::ProgressHook &progressHook()
{
    static mPagePrint::ProgressHook hook;
    return hook;
}

// A name the file systems take: no folder separators or characters a file name may not hold.
QString fileNameOf(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // "A/B:1" becomes "A_B_1". A name of spaces alone ends up empty, which makes proposeFile try
    // its next source.
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = u'_';
    return name.trimmed();
}

// Printing to a file proposes the document's own name in the program's output folder; the dialog would propose
// print.pdf in the home folder. The printer the dialog preselects stays the machine's own.
void proposeFile(QPrinter &printer, QWidget *parent)
{
    if (!printer.outputFileName().isEmpty())
        return;
    QString name = fileNameOf(printer.docName());
    if (name.isEmpty() && parent)
        name = fileNameOf(parent->window()->windowTitle());
    if (name.isEmpty())
        name = fileNameOf(Prompt::AppTitle());
    if (name.isEmpty())
        return;
    // The folder is appended directly, so gAppPath has to end with a separator.
    const QString folder = gAppPath + QStringLiteral("B_Output/");
    QDir().mkpath(folder);
    // Setting a .pdf name makes QPrinter switch to PDF output, so the format is saved here and put
    // back afterwards.
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(folder + name + QStringLiteral(".pdf"));
    printer.setOutputFormat(format);
}

void setPage(QPrinter &printer, const cPage &p)
{
    // The size is given with the short side first, and the orientation turns it. With 20 twips to
    // a point, a page of 16838 x 11906 becomes 595.3 x 841.9 points, landscape.
    printer.setPageOrientation(p.width > p.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QSizeF portrait(std::min(p.width, p.height) / 20.0, std::max(p.width, p.height) / 20.0);
    printer.setPageSize(QPageSize(portrait, QPageSize::Point));
}
} // namespace

namespace mPagePrint {
void SetDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}

void SetProgressHook(ProgressHook hook)
{
    progressHook() = std::move(hook);
}

bool PrintDoc(const cPrintDoc &doc, QWidget *parent, bool askDialog)
{
    if (doc.PageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Puts the origin at the paper's corner instead of inside the printer's margins, since PrintOn
    // draws each page from 0, 0 at its full size.
    printer.setFullPage(true);
    printer.setDocName(fileNameOf(doc.DocName()));
    setPage(printer, doc.Pages()[0]);
    if (askDialog && !AskPrinter(printer, parent, doc.PageCount()))
        return false;
    return PrintOn(doc, printer, parent);
}

bool AskPrinter(QPrinter &printer, QWidget *parent, int pages)
{
    // The user answers the dialog under the normal pointer, whatever waits the printing command holds; they come
    // back for the printing.
    const cWaitCursor::UserTurn turn;
    proposeFile(printer, parent);
    if (dialogHook())
        return dialogHook()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintOn(const cPrintDoc &doc, QPrinter &printer, QWidget *parent)
{
    if (doc.PageCount() == 0)
        return false;
    int from = 1, to = doc.PageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Asking for pages 3 to 9 of five prints 3 to 5, and 4 to 2 prints page 4 alone.
        from = std::max(1, printer.fromPage());
        to = std::min(doc.PageCount(), std::max(from, printer.toPage()));
    }

    dPrintProgress window(parent);
    const QString port = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    window.SetTarget(printer.printerName().isEmpty() ? QStringLiteral("PDF") : printer.printerName(), port);
    window.show();

    // The paper has to be set before begin, which opens the first page; later pages set theirs
    // just before newPage.
    setPage(printer, doc.Pages()[from - 1]);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const cPageRenderer renderer(doc, cPageRenderer::Pictures::Output);
    bool ok = true;
    for (int n = from; n <= to; ++n) {
        window.SetPage(n);
        if (progressHook())
            progressHook()(window, n);
        // Lets the labels repaint and a click on cancel arrive. The hook runs before the flag is
        // read, so a cancel from there stops page n before it is drawn.
        QApplication::processEvents();
        if (window.Cancelled()) {
            printer.abort();
            ok = false;
            break;
        }
        const cPage &p = doc.Pages()[n - 1];
        // The first page is already open, so a newPage for it would leave a blank sheet in front.
        if (n > from) {
            setPage(printer, p);
            if (!printer.newPage()) {
                ok = false;
                break;
            }
        }
        const double dpi = printer.resolution();
        // Twips to device pixels: at 600 dpi a width of 11906 twips is about 4961 pixels.
        renderer.Draw(painter, n - 1, QRectF(0, 0, p.width * dpi / 1440, p.height * dpi / 1440));
    }
    // Completes the output file, so it must come before the PDF is read back.
    painter.end();
    window.close();
    // A file printer writes a PDF: its text should search as the export's does.
    if (ok && printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QFile f(printer.outputFileName());
        QByteArray pdf;
        if (f.open(QIODevice::ReadOnly))
            pdf = f.readAll();
        f.close();
        // Opening for writing empties the file, so it is done only when FixPdfText returned more
        // than zero.
        if (!pdf.isEmpty() && cPageRenderer::FixPdfText(doc, pdf) > 0 && f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }
    return ok;
}
} // namespace mPagePrint

// The document's own print command goes through the printing window, so it is defined with it.
bool cPrintDoc::PrintDoc(bool askDialog, QWidget *parent) const
{
    return mPagePrint::PrintDoc(*this, parent, askDialog);
}
