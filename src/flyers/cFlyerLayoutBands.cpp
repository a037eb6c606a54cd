// The flyer layout (cFlyerLayout), bands group: the pages' header, the company band and the icon legend.
#include "flyers/cFlyerLayout.h"

#include "core/Clock.h"
#include "drawings/cBandItemDrawer.h"
#include "drawings/cDrawObject.h"
#include "flyers/mFlyerFormat.h"
#include "flyers/FlyerLayoutParts.h"
#include "print/cPrintDoc.h"

namespace {
using FlyerLayoutParts::All;
using FlyerLayoutParts::CellPicture;
using FlyerLayoutParts::mm;
} // namespace

namespace {
// Both the measuring and the header cell take the date from here, so the column is sized for the
// very text that is printed, brackets included.
QString PrintDateText()
{
    return QStringLiteral("[ ") + Clock::Today().toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ]");
}
// An empty deadline gives an empty text, so the label is not printed on its own. The page headers
// and the 2-up band both use this.
QString DeadlineText(const QString &deadline)
{
    return deadline.isEmpty() ? QString() : QStringLiteral("広告有効期限 : ") + deadline;
}
} // namespace

// The date column keeps the date's width even when the date is hidden, so the title column never grows.
void cFlyerLayout::MeasureHeaderColumns(double &firstColumnWidth, double &secondColumnWidth, const QString &deadline)
{
    // The font must be set before the text is measured, and sizes 16 and 8 must match those
    // drawPageHeader gives cells (1,2) and (2,2); otherwise the column no longer fits its text.
    // The document is left with the title font at size 8.
    cPrintDoc &d = doc();
    d.SetFontSize(16);
    d.SetFontName(mFlyerFonts.AdvTitle);
    d.SetMeasureText(PrintDateText());
    const double date = d.MeasuredWidth() + 205;
    d.SetFontSize(8);
    d.SetMeasureText(DeadlineText(deadline));
    const double line = d.MeasuredWidth() + 205;
    // The wider of the two texts decides, and the title gets what remains of 285 mm, about 16157
    // twips. With 1705 for the date and 2205 for the deadline, the second column is 2205 and the
    // first about 13952.
    secondColumnWidth = line > date ? line : date;
    firstColumnWidth = mm("285mm") - secondColumnWidth;
}

// Builds a table of two rows and two columns: the title on the left over both rows, the print date
// at the top right and the deadline below it. The widths are measured first, before the table is
// opened, because measuring changes the document's font.
void cFlyerLayout::drawPageHeader(const QString &title, const QString &deadline, qint32 printDate)
{
    double first = 0, second = 0;
    MeasureHeaderColumns(first, second, deadline);
    cPrintDoc &d = doc();
    d.SetMarginLeft("5.5mm");
    d.SetCurrentY("4mm");
    d.SetTextAlign(7);
    d.StartTable();
    d.SetTableBorder(0);
    d.TableCell(cPrintDoc::tcCols, All, All, 2);
    d.TableCell(cPrintDoc::tcRows, All, All, 2);
    d.TableCell(cPrintDoc::tcColWidth, All, 1, first);
    d.TableCell(cPrintDoc::tcColWidth, All, 2, second);
    d.TableCell(cPrintDoc::tcRowHeight, 1, All, QStringLiteral("6mm"));
    d.TableCell(cPrintDoc::tcRowHeight, 2, All, QStringLiteral("3.5mm"));
    // The title cell covers both rows and so has 6 + 3.5 = 9.5 mm of height for its size 24 text.
    d.TableCell(cPrintDoc::tcRowSpan, 1, 1, 2);
    d.TableCell(cPrintDoc::tcColAlign, All, 1, 7);
    d.TableCell(cPrintDoc::tcColAlign, All, 2, 7);
    d.TableCell(cPrintDoc::tcWordWrap, All, 1, true);
    d.TableCell(cPrintDoc::tcWordWrap, All, 2, true);
    d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.AdvTitle);
    d.TableCell(cPrintDoc::tcFontSize, 1, 1, 24);
    d.TableCell(cPrintDoc::tcFontSize, 1, 2, 16);
    d.TableCell(cPrintDoc::tcFontSize, 2, 2, 8);
    d.TableCell(cPrintDoc::tcText, 1, 1, title);
    // Zero is the value that prints the date; with another value the cell stays blank.
    if (printDate == 0)
        d.TableCell(cPrintDoc::tcText, 1, 2, PrintDateText());
    d.TableCell(cPrintDoc::tcText, 2, 2, DeadlineText(deadline));
    d.EndTable();
}

// The 4-up and 8-up headers share one drawing. They are separate virtual methods, so a subclass
// can change one page's header and leave the other as it is.
void cFlyerLayout::Draw4UpPageHeader(const QString &title, const QString &deadline, qint32 printDate)
{
    drawPageHeader(title, deadline, printDate);
}

void cFlyerLayout::Draw8UpPageHeader(const QString &title, const QString &deadline, qint32 printDate)
{
    drawPageHeader(title, deadline, printDate);
}

namespace {
// One cell's built-in text.
struct BandText
{
    // Table position, counted from 1 as TableCell expects.
    int row, col;
    QString text;
};
} // namespace

// The band's rounded rectangle, its table (laid out even under a designed band) and the designed items, last
// first so the first lies on top. The designed band is placed by offset only, never fitted to the rectangle.
void cFlyerLayout::drawCompanyBand(const Band &b)
{
    cPrintDoc &d = doc();
    // The designed band is used only when the name resolves to a regular file. A missing file, or
    // a folder of that name, leads to the built-in logo and texts.
    const QString file = FileCase::Find(gAppPath + QStringLiteral("B_Draw/") + b.file);
    const bool designed = !file.isEmpty() && QFileInfo(file).isFile();
    // Only the 8-up band asks for this. For the others the outline takes the pen colour the
    // document already has.
    if (b.blackLine)
        d.SetPenColor(0);
    d.SetPenWidth("0.5mm");
    d.SetBrushStyle(0);
    // The colour is a decimal number held as text. QString::toLongLong gives 0 for an empty or
    // unreadable text.
    d.SetBrushColor(b.colour.toLongLong());
    // With QRectF, right() and bottom() are the real edges, without the one-unit offset of the
    // integer QRect, so the corner points set by the layouts are used as they were given.
    d.DrawRectangle(b.rect.left(), b.rect.top(), b.rect.right(), b.rect.bottom(), b.corner, b.corner);
    d.SetMarginLeft(b.tableLeft);
    d.SetCurrentY(b.tableTop);
    d.SetTextAlign(6);
    d.StartTable();
    d.SetTableBorder(0);
    // The frame sets the number of columns and rows, so it has to run before anything is put into
    // a cell.
    b.frame(d);
    if (!designed) {
        // The logo goes in before the texts because the 8-up texts may remove rows above it. With
        // three of those rows gone, the logo's row 5 would have become row 2, and logoRow would
        // point at the wrong one.
        const QVariant logo = CellPicture(gAppPath + QStringLiteral("B_Icon/Logo.bmp"));
        if (logo.isValid())
            d.TableCell(cPrintDoc::tcPicture, b.logoRow, b.logoCol, logo);
        b.texts(d);
    }
    // Runs for a designed band as well; that is how the 2-up deadline still appears when the
    // built-in texts are left out.
    if (b.after)
        b.after(d, designed);
    d.EndTable();
    if (!designed)
        return;
    // The designed items are drawn only after the table is closed. Their positions count from the
    // band's base point, not from the rectangle or the table.
    cDrawObject band;
    band.SetAPLSourcePath(gAppPath);
    band.SetFileName(file);
    band.ReadDrawFile(false);
    cBandItemDrawer drawer(d);
    const float bx = float(b.base.x()), by = float(b.base.y());
    for (qint32 i = band.Count(); i >= 1; --i) {
        // Items are numbered from 1 to Count(). An empty entry is skipped and the rest are still
        // drawn.
        const cDrawObject::ItemPtr item = band.Item(i);
        if (!item)
            continue;
        // Type 0 is a picture and type 1 a text; an item of another type is passed over.
        if (item->ObjectType() == 0) {
            // An item without a path skips the file search. If no regular file is found,
            // DrawImageStdNothing is called with the same position and size in place of the
            // picture.
            const QString image = item->Path().isEmpty() ? QString() : FileCase::Find(item->Path());
            if (!image.isEmpty() && QFileInfo(image).isFile())
                drawer.DrawImageStdLocate(bx, by, image, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                          item->dstHeight());
            else
                drawer.DrawImageStdNothing(bx, by, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                           item->dstHeight());
        } else if (item->ObjectType() == 1) {
            // The mode tells the drawer which layout it is drawing for and is not the panel count:
            // 2-up hands over 2, 4-up 3 and 8-up 4.
            drawer.DrawTextStdLocate(bx, by, *item, b.mode, true);
        }
    }
}

namespace {
void SetTexts(cPrintDoc &d, const QList<BandText> &texts)
{
    for (const BandText &t : texts)
        d.TableCell(cPrintDoc::tcText, t.row, t.col, t.text);
}
// List position i sets column i + 1, so the list must be in column order and as long as the column
// count set just before. The texts carry their own unit.
void Widths(cPrintDoc &d, const QList<const char *> &widths)
{
    for (int i = 0; i < widths.size(); ++i)
        d.TableCell(cPrintDoc::tcColWidth, All, i + 1, QString::fromLatin1(widths[i]));
}
void Heights(cPrintDoc &d, const QList<const char *> &heights)
{
    for (int i = 0; i < heights.size(); ++i)
        d.TableCell(cPrintDoc::tcRowHeight, i + 1, All, QString::fromLatin1(heights[i]));
}
} // namespace

void cFlyerLayout::Draw2UpCompanyBand(double x, double y, const QString &deadline, const QString &colour)
{
    SetupPageMargins();
    // The table starts 170 mm below y, and the rectangle reaches from 169 to 199 mm, 1 mm beyond
    // the table at top and bottom.
    const double t = y + mm("167mm") + mm("3mm");
    Band b;
    b.file = QStringLiteral("DrawADV2.dcf");
    b.colour = colour;
    b.rect = QRectF(QPointF(x, t - mm("1mm")), QPointF(x + mm("286mm"), t + mm("28mm") + mm("1mm")));
    b.corner = QStringLiteral("4mm");
    b.tableLeft = x;
    b.tableTop = t;
    b.base = QPointF(x, t);
    b.mode = 2;
    b.logoRow = 1;
    b.logoCol = 2;
    // Copied into the lambda, which drawCompanyBand calls later, so the frame needs no access to
    // the layout object.
    const QString face = mFlyerFonts.Company;
    b.frame = [face](cPrintDoc &d) {
        d.TableCell(cPrintDoc::tcCols, All, All, 8);
        d.TableCell(cPrintDoc::tcRows, All, All, 5);
        // The widths add up to the rectangle's 286 mm and the heights to the 28 mm used for its
        // bottom edge. Change these figures together, or the table no longer fits the outline.
        Widths(d, {"3mm", "35mm", "3mm", "70mm", "70mm", "51mm", "51mm", "3mm"});
        Heights(d, {"4mm", "4mm", "12mm", "4.5mm", "3.5mm"});
        // Rows 1 and 2 join columns 6 and 7 for the URL and e-mail, and rows 3 and 4 join columns
        // 4 to 7 for name and address. Row 5 has no such join, which keeps cell (5,7) free for the
        // deadline. The logo cell covers the five rows, 35 by 28 mm.
        d.TableCell(cPrintDoc::tcColSpan, 1, 6, 2);
        d.TableCell(cPrintDoc::tcColSpan, 2, 6, 2);
        d.TableCell(cPrintDoc::tcColSpan, 3, 4, 4);
        d.TableCell(cPrintDoc::tcColSpan, 4, 4, 4);
        d.TableCell(cPrintDoc::tcRowSpan, 1, 2, 5);
        for (int c = 4; c <= 6; ++c)
            d.TableCell(cPrintDoc::tcColAlign, All, c, 6);
        d.TableCell(cPrintDoc::tcColAlign, All, 7, 8);
        // With four numbers, TableCell takes a range: first row, first column, last row, last
        // column. Here that is rows 1 to 5 of columns 4 to 6.
        d.TableCell(cPrintDoc::tcWordWrap, 1, 4, 5, 6, true);
        d.TableCell(cPrintDoc::tcPictureAlign, 1, 2, 10);
        d.TableCell(cPrintDoc::tcFontName, 1, 1, 5, 7, face);
        d.TableCell(cPrintDoc::tcFontSize, 1, 4, 2, 6, 9);
        d.TableCell(cPrintDoc::tcFontSize, 3, 4, 26);
        d.TableCell(cPrintDoc::tcFontSize, 4, 4, 11);
        d.TableCell(cPrintDoc::tcFontSize, 5, 4, 5, 6, 9);
    };
    b.texts = [](cPrintDoc &d) {
        SetTexts(d, {{1, 4, gCompanyNoteLines[0]},
                     {1, 5, gCompanyNoteLines[1]},
                     {1, 6, QStringLiteral("URL    : ") + gCompanyUrl},
                     {2, 4, gCompanyNoteLines[2]},
                     {2, 5, gCompanyNoteLines[3]},
                     {2, 6, QStringLiteral("E-mail : ") + gCompanyEmail},
                     {3, 4, gCompanyName},
                     {4, 4, gCompanyAddress},
                     {5, 4, QStringLiteral("TEL : ") + gCompanyTel},
                     {5, 5, QStringLiteral("FAX : ") + gCompanyFax}});
    };
    b.after = [deadline](cPrintDoc &d, bool) { d.TableCell(cPrintDoc::tcText, 5, 7, DeadlineText(deadline)); };
    drawCompanyBand(b);
}

void cFlyerLayout::Draw4UpCompanyBand(double x, double y, const QString &colour)
{
    SetupPageMargins();
    // The table starts 80.5 mm below y. The rectangle goes from 79.5 to 109 mm, and across from x
    // - 1 mm to x + 142 mm, half of 286 mm wide.
    const double t = y + mm("78mm") + mm("2mm") + mm("0.5mm");
    Band b;
    b.file = QStringLiteral("DrawADV4.dcf");
    b.colour = colour;
    b.rect = QRectF(QPointF(x - mm("1mm"), t - mm("1mm")),
                    QPointF(x + mm("286mm") / 2 - mm("1mm"), t + mm("27.5mm") + mm("1mm")));
    b.corner = QStringLiteral("4mm");
    b.tableLeft = x - mm("1mm");
    b.tableTop = t;
    // The designed items start at x, while the built-in table and the rectangle start 1 mm further
    // left.
    b.base = QPointF(x, t);
    b.mode = 3;
    b.logoRow = 3;
    b.logoCol = 2;
    const QString face = mFlyerFonts.Company;
    b.frame = [face](cPrintDoc &d) {
        d.TableCell(cPrintDoc::tcCols, All, All, 5);
        d.TableCell(cPrintDoc::tcRows, All, All, 7);
        // The widths add up to 143 mm, the width of the rectangle, and the heights to the 27.5 mm
        // used for its bottom edge.
        Widths(d, {"2mm", "20mm", "50mm", "70mm", "1mm"});
        Heights(d, {"3.5mm", "3.5mm", "8mm", "3.5mm", "3mm", "3mm", "3mm"});
        // In rows 1 and 2, columns 2 and 3 join to 70 mm, as wide as column 4, so the note lines
        // stand in two equal halves. From row 3 down, the logo takes column 2 and the company
        // texts join columns 3 and 4.
        d.TableCell(cPrintDoc::tcColSpan, 1, 2, 2);
        d.TableCell(cPrintDoc::tcColSpan, 2, 2, 2);
        for (int r = 3; r <= 7; ++r)
            d.TableCell(cPrintDoc::tcColSpan, r, 3, 2);
        d.TableCell(cPrintDoc::tcRowSpan, 3, 2, 5);
        for (int c = 2; c <= 4; ++c) {
            d.TableCell(cPrintDoc::tcColAlign, All, c, 6);
            d.TableCell(cPrintDoc::tcWordWrap, All, c, true);
        }
        d.TableCell(cPrintDoc::tcPictureAlign, 3, 2, 10);
        d.TableCell(cPrintDoc::tcFontName, All, All, face);
        d.TableCell(cPrintDoc::tcFontSize, 1, 2, 2, 4, 8);
        d.TableCell(cPrintDoc::tcFontSize, 3, 3, 14);
        d.TableCell(cPrintDoc::tcFontSize, 4, 3, 9);
        d.TableCell(cPrintDoc::tcFontSize, 5, 3, 7, 4, 8);
    };
    b.texts = [](cPrintDoc &d) {
        SetTexts(d, {{1, 2, gCompanyNoteLines[0]},
                     {1, 4, gCompanyNoteLines[1]},
                     {2, 2, gCompanyNoteLines[2]},
                     {2, 4, gCompanyNoteLines[3]},
                     {3, 3, gCompanyName},
                     {4, 3, gCompanyAddress},
                     {5, 3, QStringLiteral("TEL : ") + gCompanyTel + QStringLiteral("    FAX : ") + gCompanyFax},
                     {6, 3, gCompanyUrl},
                     {7, 3, gCompanyEmail}});
    };
    drawCompanyBand(b);
}

// The 8-up band keeps the margins of the panel grid.
void cFlyerLayout::Draw8UpCompanyBand(double x, double y, const QString &colour)
{
    Band b;
    b.file = QStringLiteral("DrawADV8.dcf");
    b.colour = colour;
    b.blackLine = true;
    b.rect = QRectF(QPointF(x, y + mm("6mm")), QPointF(x + mm("95mm"), y + mm("6mm") + mm("52.5mm")));
    b.corner = QStringLiteral("3mm");
    b.tableLeft = x;
    b.tableTop = y + mm("10mm");
    // Unlike in the other two bands, the designed items start at the top of the rectangle, 4 mm
    // above the table.
    b.base = QPointF(x, y + mm("6mm"));
    b.mode = 4;
    b.logoRow = 5;
    b.logoCol = 2;
    const QString face = mFlyerFonts.Company;
    b.frame = [face](cPrintDoc &d) {
        d.TableCell(cPrintDoc::tcCols, All, All, 4);
        d.TableCell(cPrintDoc::tcRows, All, All, 9);
        Widths(d, {"3mm", "10mm", "81mm", "1mm"});
        d.TableCell(cPrintDoc::tcRowHeight, 1, All, QStringLiteral("3.5mm"));
        d.TableCell(cPrintDoc::tcRowHeight, 5, All, QStringLiteral("10mm"));
        // Row 5 is left out because it holds the logo in column 2 and the company name in column
        // 3. The other rows join both columns to 91 mm for their text.
        for (int r : {1, 2, 3, 4, 6, 7, 8, 9})
            d.TableCell(cPrintDoc::tcColSpan, r, 2, 2);
        d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
        d.TableCell(cPrintDoc::tcColAlign, All, 3, 6);
        d.TableCell(cPrintDoc::tcWordWrap, 5, 2, 6, 2, false);
        d.TableCell(cPrintDoc::tcWordWrap, 8, 3, 9, 3, false);
        d.TableCell(cPrintDoc::tcPictureAlign, 5, 2, 10);
        d.TableCell(cPrintDoc::tcFontName, All, All, face);
        d.TableCell(cPrintDoc::tcFontSize, 1, 2, 4, 2, 9);
        d.TableCell(cPrintDoc::tcFontSize, 5, 3, 11);
        d.TableCell(cPrintDoc::tcFontSize, 6, 2, 9, 3, 9);
    };
    b.texts = [](cPrintDoc &d) {
        SetTexts(d, {{1, 2, gCompanyNoteLines[0]},
                     {2, 2, gCompanyNoteLines[1]},
                     {3, 2, gCompanyNoteLines[2]},
                     {4, 2, gCompanyNoteLines[3]},
                     {5, 3, gCompanyName},
                     {6, 2, gCompanyAddress},
                     {7, 2, QStringLiteral("TEL : ") + gCompanyTel + QStringLiteral("    FAX : ") + gCompanyFax},
                     {8, 2, QStringLiteral("URL : ") + gCompanyUrl},
                     {9, 2, QStringLiteral("E-mail : ") + gCompanyEmail}});
        // Rows go from the bottom up, so each number is still that of the table as laid out.
        for (int n = 3; n >= 1; --n)
            if (gCompanyNoteLines[size_t(n)].isEmpty())
                d.TableCell(cPrintDoc::tcRemoveRow, n + 1, All, n + 1);
    };
    drawCompanyBand(b);
}
// The page's kinds, one line each (two on the 4-up page when a kind has more than six): the features flagged for
// flyers, icon and name, at most twelve a kind.
void cFlyerLayout::drawIconLegend(bool eight, qint32 category, double x, double y)
{
    SetupPageMargins();
    cPrintDoc &d = doc();
    const double top = y + (eight ? mm("58.5mm") + mm("0.5mm") : mm("78mm") + mm("3mm"));
    const double icon = mm("4mm");
    d.SetTextAlign(6);
    // The 4-up legend is one table for the whole page part. Six rows are enough: at most three
    // kinds, with at most twelve features in lines of six. The 8-up legend opens a small table for
    // each feature instead.
    if (!eight) {
        d.SetMarginLeft(x);
        d.SetCurrentY(top);
        d.StartTable();
        d.SetTableBorder(0);
        d.TableCell(cPrintDoc::tcCols, All, All, 12);
        d.TableCell(cPrintDoc::tcRows, All, All, 6);
        d.TableCell(cPrintDoc::tcRowHeight, 1, All, 6, All, QStringLiteral("4.5mm"));
        for (int i = 1; i <= 6; ++i) {
            d.TableCell(cPrintDoc::tcColWidth, All, 2 * i - 1, QStringLiteral("3.5mm"));
            d.TableCell(cPrintDoc::tcColWidth, All, 2 * i, QStringLiteral("20.3mm"));
            d.TableCell(cPrintDoc::tcColAlign, All, 2 * i, 6);
            d.TableCell(cPrintDoc::tcWordWrap, All, 2 * i, true);
            d.TableCell(cPrintDoc::tcFontSize, All, 2 * i, 8);
        }
        d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
    }
    // Category 0 lists kinds 0 to 2; another category lists kinds 3 and 4.
    const int first = category == 0 ? 0 : 3, last = category == 0 ? 2 : 4;
    int line = 0;
    for (int kind = first; kind <= last; ++kind) {
        const QString letter = SysLib::GetSyubetuCode(kind);
        // QList::value gives an empty list for a kind that has no entry, so an unfilled mIconFlags
        // does no harm here. Such a kind still uses up its line.
        const QList<IconFlag> &flags = mIconFlags.value(kind);
        int place = 0, column = 2, shown = 0;
        // The index i runs over flagged and unflagged features because it is also the feature's
        // number in the icon file name. Only shown counts towards the limit of twelve.
        for (int i = 0; i < flags.size() && shown < 12; ++i) {
            if (!flags[i].チラシ表示)
                continue;
            // The break comes with the seventh shown feature, not after the sixth, so a kind with
            // exactly six takes one line and leaves no blank one behind.
            if (!eight && place == 6) {
                place = 0;
                column = 2;
                ++line;
            }
            // The step of 19.3 + 4.5 = 23.8 mm equals an icon column plus a name column (3.5 +
            // 20.3), which keeps icons beside their names. For the third feature, place 2, the
            // icon starts 47.85 mm right of x. Changing a column width means changing this step
            // too.
            const double ix = x + mm("0.25mm") + (mm("19.3mm") + mm("4.5mm")) * place;
            const double iy = top + mm("0.25mm") + mm("4.5mm") * line;
            const QString path = FeatureIconPath(letter, i);
            if (eight) {
                d.SetMarginLeft(ix);
                d.SetCurrentY(iy);
                d.StartTable();
                d.SetTableBorder(0);
                d.TableCell(cPrintDoc::tcCols, All, All, 2);
                d.TableCell(cPrintDoc::tcRows, All, All, 1);
                d.TableCell(cPrintDoc::tcRowHeight, 1, All, mm("4.4mm"));
                d.TableCell(cPrintDoc::tcColWidth, All, 1, mm("3.5mm"));
                d.TableCell(cPrintDoc::tcColWidth, All, 2, mm("20.3mm"));
                d.TableCell(cPrintDoc::tcColAlign, All, 2, 6);
                d.TableCell(cPrintDoc::tcWordWrap, All, 2, true);
                d.TableCell(cPrintDoc::tcFontSize, All, 2, 8);
                d.TableCell(cPrintDoc::tcFontName, All, All, mFlyerFonts.Contents);
                d.TableCell(cPrintDoc::tcText, 1, 2, flags[i].特色名称);
                // A feature without an icon file keeps its place and its name; only the picture is
                // left out.
                if (!path.isEmpty())
                    mFlyerFormat::DrawPictureInRect(d, path, d.MarginLeft(), d.CurrentY(), icon, icon);
                d.EndTable();
            } else {
                d.TableCell(cPrintDoc::tcText, line + 1, column, flags[i].特色名称);
                if (!path.isEmpty())
                    mFlyerFormat::DrawPictureInRect(d, path, ix, iy, icon, icon);
                // Names go into the even columns 2 to 12, since the odd ones are the narrow icon
                // columns.
                column += 2;
            }
            ++place;
            ++shown;
        }
        ++line;
    }
    if (!eight)
        d.EndTable();
}

void cFlyerLayout::Draw4UpIconLegend(qint32 category, double x, double y)
{
    drawIconLegend(false, category, x, y);
}

void cFlyerLayout::Draw8UpIconLegend(qint32 category, double x, double y)
{
    drawIconLegend(true, category, x, y);
}
