/*
 * Turns a recordset and a list of print items into a paged, ruled table in a cPrintDoc.
 * BuildDocument keeps the job in m_job, sets up the page, loads the marks, then walks the rows:
 * unmarked ones are skipped, and the others become cell texts that drawItemRow sets as one-row
 * tables. Page position lives in the document itself, so the drawing steps share its margins, pen
 * and current Y, and ResetPageDefaults has to run before a page header is drawn. Footers come last
 * because they show the total page count.
 */
#include "lists/windows/report/cListReportRender.h"

#include "core/Clock.h"
#include "core/VbCompat.h"
#include "data/IProgressForm.h"
#include "data/cDatabase.h"
#include "lists/cListWork.h"
#include "lists/report/cListReportCells.h"
#include "print/cPrintDoc.h"

#include <QCoreApplication>
#include <cmath>

namespace {
using P = cPrintDoc;

// Converts millimetres to the units used for the document's positions, margins and widths, so
// mm(10) gives 567. Font sizes are passed without it.
double mm(double millimetres)
{
    return millimetres * 56.7;
}

// The extraction sheet's rows keep this height whatever they hold.
constexpr double kFixedRowMm = 6.5;

// Closes the progress window however the build ends.
struct ProgressGuard
{
    // May be null when the job has no progress window. BuildDocument also clears it after closing
    // the window itself, so the destructor doesn't close it a second time.
    IProgressForm *progress;
    ~ProgressGuard()
    {
        if (progress)
            progress->CloseWindow();
    }
};
} // namespace

std::function<void(long record)> &cListReportRender::RecordHook()
{
    // One hook shared by the whole process, created on first use. It starts out empty and is
    // handed out by reference, so a caller can set or clear it; BuildDocument tests it before each
    // call.
    static std::function<void(long)> hook;
    return hook;
}

cListReportRender::cListReportRender(cPrintDoc &doc, const ListReportContext &context) : m_doc(doc), m_context(context)
{}

// Gives the column widths in millimetres, in item order. If they add up to less than the printable
// width, the last column takes the rest: 50 and 100 on the narrower paper total 150, so the last
// becomes 100 + 127 = 227. A total at or over the limit is left as it is, and an empty list stays
// empty.
QList<double> cListReportRender::ColumnWidths(const QList<ListPrintItem> &items, bool b4)
{
    QList<double> widths;
    double total = 0;
    for (const ListPrintItem &i : items) {
        const double w = Vb::Val(i.Width);
        widths << w;
        total = Vb::Round(total + w);
    }
    const double limit = b4 ? 345 : 277;
    if (!widths.isEmpty() && total < limit)
        widths.last() += limit - total;
    return widths;
}

int cListReportRender::AlignCode(const QString &align)
{
    if (align == QStringLiteral("中央寄せ"))
        return 7;
    if (align == QStringLiteral("右寄せ"))
        return 8;
    // An unknown or empty setting ends up here too. The company block in the page header uses the
    // same code for its columns.
    return 6;
}

// Picks a font size that shrinks as the address grows: 24 characters give 9 points, 25 give 8, 43
// or more give 4. From 43 on, a carriage return is also put in after the 98th character. The
// caller has to apply points to the cell itself.
QString cListReportRender::AddressText(const QString &address, double &points)
{
    const qsizetype n = address.size();
    points = n <= 24 ? 9 : n <= 28 ? 8 : n <= 33 ? 7 : n <= 37 ? 6 : n <= 42 ? 5 : 4;
    if (n < 43)
        return address;
    return address.left(98) + u'\r' + address.mid(98);
}

double cListReportRender::RowFontSize(const QString &toolId)
{
    if (toolId == QStringLiteral("ID_FONT1"))
        return 12;
    if (toolId == QStringLiteral("ID_FONT2"))
        return 9;
    return 7;
}

void cListReportRender::SetupPage()
{
    m_doc.SetZoom(100);
    m_doc.SetPaperSize(m_context.PaperMode ? 12 : 9);
    m_doc.SetOrientation(1);
    ResetPageDefaults();
}

// drawItemRow and drawPageHeader leave their own margins and pen behind. The title position is
// measured from the margins set here, so without this call before a new page's header the title
// would shift from 27.5 mm to 30 mm from the left.
void cListReportRender::ResetPageDefaults()
{
    m_doc.SetMarginTop(mm(12.5));
    m_doc.SetMarginBottom(mm(5));
    m_doc.SetMarginLeft(mm(7.5));
    m_doc.SetMarginRight(mm(7.5));
    m_doc.SetPenWidth(20);
    m_doc.SetPenStyle(0);
    m_doc.SetTableBorder(7);
}

// An empty table name means that every row is printed; otherwise the marks for this report type
// are loaded. m_job must already be set.
void cListReportRender::readMarks(const QString &tableName)
{
    m_marks.clear();
    m_allRows = tableName.isEmpty();
    if (m_allRows)
        return;
    m_marks = cListWork::ReportMarks(tableName, m_job.reportType);
}

// Builds the row's key for the report type and looks it up in the marks. The key must have the
// same form as those from cListWork::ReportMarks. Type 4 joins property and customer number with a
// bar, since a row there is identified by the pair.
bool cListReportRender::isRecordSelected(const cRecordset &rs) const
{
    if (m_allRows)
        return true;
    const int type = m_job.reportType;
    QString key;
    if (type == 3)
        key = cListWork::KeyText(rs.Field(QStringLiteral("顧客番号")));
    else if (type == 4)
        key = cListWork::KeyText(rs.Field(QStringLiteral("物件番号"))) + u'|' +
              cListWork::KeyText(rs.Field(QStringLiteral("顧客番号")));
    else if (type == 6 || type == 7)
        key = cListWork::KeyText(rs.Field(QStringLiteral("業者No")));
    else
        key = cListWork::KeyText(rs.Field(QStringLiteral("物件番号")));
    return m_marks.contains(key);
}

// Draws one row as a table of its own, used for both captions and records so that their columns
// line up. texts follows the order of the print items; a missing entry prints as an empty cell.
// The 10 mm margins and the pen stay in force afterwards.
void cListReportRender::drawItemRow(const QStringList &texts, bool caption)
{
    cPrintDoc &d = m_doc;
    const QList<ListPrintItem> &items = m_context.PrintItems;
    d.SetMarginLeft(mm(10));
    d.SetMarginRight(mm(10));
    d.SetPenWidth(1);
    d.SetPenStyle(caption ? 0 : 2);
    d.SetTextAlign(0);
    d.SetFontSize(m_job.rowFontSize);
    d.StartTable();
    d.SetTableBorder(0);
    const QList<double> widths = ColumnWidths(items, m_context.PaperMode);
    const int n = int(widths.size());
    d.TableCell(P::tcCols, 0, 0, 0, 0, n);
    d.TableCell(P::tcRows, 0, 0, 0, 0, 1);
    for (int c = 1; c <= n; ++c) {
        d.TableCell(P::tcColWidth, 0, c, 0, c, mm(widths[c - 1]));
        d.TableCell(P::tcColAlign, P::All, c, P::All, c, AlignCode(items[c - 1].Align));
        d.TableCell(P::tcText, 1, c, texts.value(c - 1));
    }
    // Report type 1 shrinks its text to a fixed row height, while the other types wrap it and let
    // the row grow.
    const bool fixedRow = m_job.reportType == 1;
    if (fixedRow)
        fitFixedRow(texts, widths);
    else
        d.TableCell(P::tcWordWrap, 1, 1, 1, n, true);
    // Every cell ruled with the row's pen: solid under the captions, dotted between the records.
    d.TableCell(P::tcTableSetting, 0, 0, 0, 0, caption ? 10 : 3);
    if (fixedRow)
        d.TableCell(P::tcRowHeight, 1, 1, 1, n, mm(kFixedRowMm));
    d.EndTable();
}

// Runs between StartTable and EndTable and replaces the texts already set. From a row size of 7 it
// tries 7, 6.5, 6 and so on down to 4.5; if none fits, 4 is used without measuring.
void cListReportRender::fitFixedRow(const QStringList &texts, const QList<double> &widths)
{
    cPrintDoc &d = m_doc;
    const double rowPoints = d.FontSize();
    constexpr double kSmallest = 4;
    for (int c = 1; c <= widths.size(); ++c) {
        // One line, set smaller until it fits its cell; what is still too wide at the smallest size is cut.
        QString text = texts.value(c - 1);
        // The pair goes first, so that a Windows line end becomes one blank instead of two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        const double room = mm(widths[c - 1]) - 2 * cPrintDoc::CellPadding;
        double points = rowPoints;
        for (; points > kSmallest; points -= 0.5) {
            d.SetFontSize(points);
            if (d.TextWidth(text) <= room && d.TextHeight(QStringLiteral("あ")) <= mm(kFixedRowMm))
                break;
        }
        d.TableCell(P::tcText, 1, c, text);
        d.TableCell(P::tcWordWrap, 1, c, false);
        if (points != rowPoints)
            d.TableCell(P::tcFontSize, 1, c, points);
    }
    // Measuring changed the document's own font size, so the row size is put back.
    d.SetFontSize(rowPoints);
}

void cListReportRender::drawPageHeader()
{
    cPrintDoc &d = m_doc;
    // Both positions are taken before the margins change below; with the page defaults they come
    // to 27.5 mm and 17.5 mm.
    const double x0 = d.MarginLeft() + mm(20);
    const double y0 = d.MarginTop() + mm(5);
    d.SetMarginLeft(mm(10));
    d.SetMarginRight(mm(10));
    d.SetPenWidth(1);
    d.SetPenStyle(0);
    d.SetTextAlign(0);
    d.SetFontSize(20);
    const QString &title = m_context.Title;
    d.DrawText(x0, y0, title);
    const double w = d.TextWidth(title);
    const double h = d.TextHeight(title);
    // Two close pairs of lines, one above and one below the title, each reaching 10 mm past the
    // text on both sides.
    for (double dy : {-mm(1.25), -mm(1.5), h + mm(1.25), h + mm(1.5)})
        d.DrawLine(x0 - mm(10), y0 + dy, x0 + w + mm(10), y0 + dy);

    if (m_job.reportType == 1) {
        const ListReportContext &c = m_context;
        // The left margin places the company table to the right of the title, so it moves with the
        // title's width. It is set back to 10 mm after the table.
        d.SetMarginLeft(x0 + w + mm(15));
        d.SetCurrentY(y0 - mm(2.5));
        d.SetFontSize(9);
        d.StartTable();
        d.SetTableBorder(0);
        d.TableCell(P::tcCols, 0, 0, 0, 0, 3);
        d.TableCell(P::tcRows, 0, 0, 0, 0, 2);
        const double widths[] = {80, 33, 85};
        for (int col = 1; col <= 3; ++col) {
            d.TableCell(P::tcColWidth, 0, col, 0, col, mm(widths[col - 1]));
            d.TableCell(P::tcColAlign, P::All, col, P::All, col, 6);
        }
        d.TableCell(P::tcRowHeight, 1, 1, 2, 3, mm(6));
        double points = 9;
        const QString address = AddressText(c.CompanyAddress, points);
        const QString texts[2][3] = {
            {c.CompanyName, QStringLiteral(" TEL : ") + c.CompanyTel, QStringLiteral(" URL   : ") + c.CompanyUrl},
            {address, QStringLiteral(" FAX : ") + c.CompanyFax, QStringLiteral(" E-mail: ") + c.CompanyEmail}};
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                d.TableCell(P::tcText, r + 1, col + 1, texts[r][col]);
        d.TableCell(P::tcFontSize, 2, 1, points);
        d.EndTable();
        d.SetMarginLeft(mm(10));
    }

    // The captions start at a fixed height, whatever the title or company table took up.
    d.SetCurrentY(mm(30));
    QStringList captions;
    for (const ListPrintItem &i : m_context.PrintItems)
        captions << i.Caption;
    drawItemRow(captions, true);
}

// Must run after EndDoc, when the number of pages is final, and writes onto each finished page as
// an overlay. The time is read once, so all pages carry the same stamp.
void cListReportRender::drawPageFooters()
{
    cPrintDoc &d = m_doc;
    const QDateTime now = Clock::Now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("hh:mm"));
    const int count = d.PageCount();
    for (int p = 1; p <= count; ++p) {
        d.StartOverlay(p);
        ResetPageDefaults();
        d.SetFontSize(9);
        const double y = d.PageHeight() - d.MarginBottom() - d.TextHeight(stamp);
        d.SetTextAlign(0);
        d.DrawText(d.MarginLeft() + mm(2.5), y, stamp);
        d.SetTextAlign(2);
        d.DrawText(d.PageWidth() - d.MarginRight(), y,
                   QString::number(p) + QStringLiteral("  /  ") + QString::number(count) +
                       QStringLiteral("  ページ  "));
        d.SetTextAlign(0);
        d.EndOverlay();
    }
}

// job.rows must not be null, while job.progress may be. If no row is selected, the document still
// gets a page with title and captions.
void cListReportRender::BuildDocument(const Job &job)
{
    m_job = job;
    ProgressGuard guard{job.progress};
    cPrintDoc &d = m_doc;
    cRecordset &rs = *job.rows;
    SetupPage();
    d.StartDoc();
    d.SetFontName(QStringLiteral("ＭＳ Ｐゴシック"));

    // Runs the list's statement again: a rebuild reads the rows as they are now.
    rs.MoveFirst();
    if (job.progress)
        job.progress->OpenWindow(job.progressOwner, m_context.Title + QStringLiteral("作成中・・・"),
                                 qint32(job.recordCnt), m_context.Title + QStringLiteral("作成"), false, false);
    readMarks(job.tableName);
    cListReportCells cells(job.reportType, job.softMode);
    long serial = 0;
    long shown = 0;
    long record = 0;
    // Stays 10 mm above the paper's lower edge with the default margins, which keeps the rows
    // clear of the footer line.
    const double bottomLimit = d.PageHeight() - d.MarginBottom() - mm(5);
    drawPageHeader();
    double lastHeight = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Lets the window repaint and react during a long build. Other event handlers can
        // therefore run between two records.
        QCoreApplication::processEvents();
        ++record;
        // Called for every row read, including those not selected; the progress window counts only
        // the printed ones.
        if (RecordHook())
            RecordHook()(record);
        if (!isRecordSelected(rs))
            continue;
        ++shown;
        if (job.progress)
            job.progress->ShowWindow(qint32(shown));
        // The height of the last printed row stands in for the coming one, which isn't known until
        // it is drawn. It is 0 for the first record, so that one breaks only if the header already
        // passed the limit.
        if (d.CurrentY() + lastHeight > bottomLimit) {
            d.NewPage();
            ResetPageDefaults();
            drawPageHeader();
        }
        const double top = d.CurrentY();
        QStringList texts;
        cells.BeginRecord();
        for (const ListPrintItem &i : m_context.PrintItems)
            texts << cells.FormatCellText(i.FieldName, rs, serial);
        drawItemRow(texts, false);
        lastHeight = d.CurrentY() - top;
        ResetPageDefaults();
    }
    if (job.progress) {
        job.progress->CloseWindow();
        guard.progress = nullptr;
    }
    d.EndDoc();
    drawPageFooters();
}
