// The recorded page document: lengths, colours, text, shapes, tables, pagination and writing again on a page.
#include "print/cPrintDoc.h"
#include "print/support/PrintDocs.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <numbers>

namespace {
using TestSupport::S;

// Keeps the drawing order and drops shapes and pictures, so tests can compare a whole page's text
// as one list.
QStringList texts(const QList<cPageItem> &items)
{
    QStringList out;
    for (const cPageItem &i : items)
        if (i.kind == cPageItem::Text)
            out << i.text;
    return out;
}

// Finds the first item whose text matches exactly, on a page counted from 0, or returns null. The
// pointer leads into the document's own list, so use it before drawing more on that page and while
// the document lives.
const cPageItem *textItem(const cPrintDoc &doc, const QString &text, int page = 0)
{
    for (const cPageItem &i : doc.Pages()[page].items)
        if (i.kind == cPageItem::Text && i.text == text)
            return &i;
    return nullptr;
}

TEST(PrintDocUnits, LengthsAndColours)
{
    // A millimetre counts as 56.7 twips, not the exact 1440 / 25.4: 7.5 mm gives 425.25, where the
    // exact factor would give about 425.20 and fail. A number without a unit is already in twips,
    // spaces around number and unit are ignored, and empty text is 0.
    const struct
    {
        const char *text;
        double twips;
    } lengths[] = {{"7.5mm", 425.25}, {"0.05mm", 2.835}, {"300", 300}, {"1in", 1440}, {" 2 cm ", 1134}, {"", 0}};
    for (const auto &l : lengths)
        EXPECT_NEAR(cLength(l.text).Twips(), l.twips, 1e-9) << l.text;

    // Red sits in the lowest byte: 0x80FF00 is blue 128, green 255, red 0. System colours have the
    // top bit set and may arrive as a negative 32-bit number or as its unsigned form: -2147483643
    // and 0x80000005 are the same colour, which is why the field has 64 bits.
    const struct
    {
        qint64 rgb;
        QColor color;
    } colours[] = {{0x0000FF, QColor(255, 0, 0)},   {0xFF0000, QColor(0, 0, 255)},
                   {0x80FF00, QColor(0, 255, 128)}, {-2147483643, Qt::white}, // the window colour
                   {-2147483640, Qt::black},                                  // window text
                   {0x80000005, Qt::white}};
    for (const auto &c : colours)
        EXPECT_EQ(cPrintDoc::Color(c.rgb), c.color) << c.rgb;
}

TEST(PrintDocUnits, PaperSizesReadBackInTwips)
{
    cPrintDoc doc;
    // A4 by default. Its 210 mm come to 11906 twips at 1440 / 25.4 per millimetre; the 56.7 that
    // lengths use would give 11907, so the two factors cannot be swapped.
    EXPECT_EQ(doc.PageWidth(), 11906);
    EXPECT_EQ(doc.PageHeight(), 16838);
    doc.SetOrientation(1);
    EXPECT_EQ(doc.PageWidth(), 16838);
    EXPECT_EQ(doc.PageHeight(), 11906);
    // The orientation set earlier still holds for the new paper, so the page is wider than it is
    // high. The started page takes over the size in force at StartDoc.
    doc.SetPaperSize(12);
    doc.StartDoc();
    EXPECT_EQ(doc.Pages()[0].width, 20636);
    EXPECT_EQ(doc.Pages()[0].height, 14570);
}

TEST(PrintDocTable, CurrentYBelowTheTableIsTheSumOfItsRowHeights)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetCurrentY(2000);
    PrintDocs::PropertyTable(doc);
    double sum = 0;
    // Row 0 is the header and rows 1 to 4 are the body. The header's height is part of the sum,
    // although tcRows below counts only the body rows.
    for (int r = 0; r <= 4; ++r)
        sum += doc.TableCellValue(cPrintDoc::tcRowHeight, r).toDouble();
    EXPECT_GT(sum, 0);
    EXPECT_DOUBLE_EQ(doc.CurrentY(), 2000 + sum);
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcRows).toInt(), 4);
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcColWidth, 1, 2).toDouble(), 3600);
    // The texts come row by row, the header first, and from left to right within a row.
    EXPECT_TRUE(
        TestSupport::SameList(texts(doc.Pages()[0].items),
                              {S("項目"), S("内容"), S("写真"), S("土地面積"), S("120.50㎡"), S("所在地"),
                               S("東京都渋谷区"), S("支店"), S("日本 大阪"), S("備考"), S("駅から徒歩5分の角地")}));
    // The header centred, column 1 left, column 2 right-aligned in the body; the picture spans the body rows.
    const double left = doc.MarginLeft();
    const cPageItem *head = textItem(doc, S("内容"));
    // Column 2 starts at 2400 and is 3600 wide, so its middle lies at 2400 + 1800.
    EXPECT_NEAR(head->rect.center().x(), left + 2400 + 1800, 1);
    EXPECT_NEAR(textItem(doc, S("土地面積"))->rect.left(), left + 60, 1);
    // Column 2 ends at 2400 + 3600 = 6000, and the text keeps 60 twips away from the cell's edge,
    // as on the left side of column 1.
    EXPECT_NEAR(textItem(doc, S("東京都渋谷区"))->rect.right(), left + 6000 - 60, 1);
    int pictures = 0;
    for (const cPageItem &i : doc.Pages()[0].items)
        if (i.kind == cPageItem::Picture) {
            ++pictures;
            // Taller than a single row, which it could not be if it were confined to the first row
            // it spans.
            EXPECT_GT(i.rect.height(), doc.TableCellValue(cPrintDoc::tcRowHeight, 1).toDouble());
        }
    EXPECT_EQ(pictures, 1);
    // The note spans columns 2 and 3 and is centred over both, as the format's "^" asks.
    EXPECT_NEAR(textItem(doc, S("駅から徒歩5分の角地"))->rect.center().x(), left + 2400 + 2800, 1);
    int boxes = 0;
    // Columns 2 and 3 together are 5600 wide, so only a box across both matches.
    for (const cPageItem &i : doc.Pages()[0].items)
        boxes += i.kind == cPageItem::Rect && i.rect.width() == 5600;
    EXPECT_EQ(boxes, 1) << "one cell box over the two spanned columns";
}

TEST(PrintDocTable, TablesLieOnTheMarginOfTheTextAlignment)
{
    // The code decides only between the two margins. Even 7, the code that a "^" column gets,
    // leaves the table at the left margin and does not centre it.
    const struct
    {
        int align;
        bool right;
    } cases[] = {{0, false}, {6, false}, {7, false}, {8, true}, {5, true}};
    for (const auto &c : cases) {
        cPrintDoc doc;
        doc.SetMarginLeft(QStringLiteral("10mm"));
        doc.SetMarginRight(QStringLiteral("15mm"));
        doc.StartDoc();
        doc.SetTextAlign(c.align);
        doc.StartTable();
        doc.SetTableBorder(4);
        doc.AddTable(QStringLiteral("1000|2000"), QString(), QStringLiteral("a|b"));
        doc.EndTable();
        // The outer box is recorded after whatever belongs to the cells, so it is the last item on
        // the page.
        const QRectF box = doc.Pages()[0].items.last().rect; // the outer box
        if (c.right)
            EXPECT_NEAR(box.right(), doc.PageWidth() - 850.5, 1e-6) << c.align;
        else
            EXPECT_NEAR(box.left(), 567, 1e-6) << c.align;
        EXPECT_NEAR(box.width(), 3000, 1e-6);
    }
}

TEST(PrintDocTable, RulesFollowTheBorderCodeAndThePen)
{
    // The table is one row of two cells, so a border round the outside gives one rectangle. The
    // border code and the ruling set through TableCell each draw rules by themselves, and with
    // both at 0 there are none.
    const struct
    {
        int border, ruling, boxes;
    } cases[] = {{0, 0, 0}, {4, 0, 1}, {7, 0, 2}, {0, 3, 2}, {0, 10, 2}};
    for (const auto &c : cases) {
        cPrintDoc doc;
        doc.StartDoc();
        doc.SetPenStyle(2);
        doc.StartTable();
        doc.SetTableBorder(c.border);
        doc.AddTable(QStringLiteral("1000|2000"), QString(), QStringLiteral("a|b"));
        if (c.ruling)
            doc.TableCell(cPrintDoc::tcTableSetting, cPrintDoc::All, cPrintDoc::All, c.ruling);
        doc.EndTable();
        int boxes = 0;
        for (const cPageItem &i : doc.Pages()[0].items)
            if (i.kind == cPageItem::Rect) {
                ++boxes;
                // The table has no shading, so every rectangle found here is a rule.
                EXPECT_EQ(i.penStyle, 2) << "rules in the current pen";
            }
        EXPECT_EQ(boxes, c.boxes) << c.border << " " << c.ruling;
    }
}

TEST(PrintDocTable, CellSettingsOverRanges)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.StartTable();
    doc.AddTable(QStringLiteral("1000|1000"), QString(), QStringLiteral("a|b;c|d;e|f"));
    // A range past the last row keeps to the rows that exist.
    doc.TableCell(cPrintDoc::tcText, 2, 1, 99, 1, QStringLiteral("x"));
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcText, 2, 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcText, 3, 1).toString(), QStringLiteral("x"));
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcText, 1, 1).toString(), QStringLiteral("a"));
    // For removing and inserting, the row number is passed as the value, not as part of the range.
    // The rows were a|b, x|d and x|f; without the first, row 1 is x|d.
    doc.TableCell(cPrintDoc::tcRemoveRow, cPrintDoc::All, cPrintDoc::All, 1);
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcRows).toInt(), 2);
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcText, 1, 2).toString(), QStringLiteral("d"));
    // The new empty row goes in before row 1, which moves x|d to row 2. That is why the settings
    // for "d" below are made at row 2, column 2.
    doc.TableCell(cPrintDoc::tcInsertRow, cPrintDoc::All, cPrintDoc::All, 1);
    EXPECT_EQ(doc.TableCellValue(cPrintDoc::tcText, 1, 2).toString(), QString());
    doc.TableCell(cPrintDoc::tcCols, cPrintDoc::All, cPrintDoc::All, 3);
    // Column 3 exists only since tcCols raised the count, so its width has to be set after that.
    doc.TableCell(cPrintDoc::tcColWidth, cPrintDoc::All, 3, cPrintDoc::All, 3, QStringLiteral("10mm"));
    EXPECT_DOUBLE_EQ(doc.TableCellValue(cPrintDoc::tcColWidth, 1, 3).toDouble(), 567);
    doc.TableCell(cPrintDoc::tcRowHeight, 2, cPrintDoc::All, 2, cPrintDoc::All, 900);
    EXPECT_DOUBLE_EQ(doc.TableCellValue(cPrintDoc::tcRowHeight, 2).toDouble(), 900);
    // Values given as text are converted: "255" is 0x0000FF, which is red because red is the
    // lowest byte, and "True" switches bold on.
    doc.TableCell(cPrintDoc::tcForeColor, 2, 2, QStringLiteral("255")); // colour as decimal text
    doc.TableCell(cPrintDoc::tcFontBold, 2, 2, QStringLiteral("True"));
    doc.EndTable();
    const cPageItem *d = textItem(doc, QStringLiteral("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->penColor, QColor(255, 0, 0));
    // An item holds an index into the document's font list rather than a font of its own.
    EXPECT_TRUE(doc.Fonts()[d->font].bold);
}

TEST(PrintDocTable, KeptTablesRecordWhatWasLaidOut)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetTextAlign(6);
    doc.SetFontSize(9);
    doc.StartTable();
    doc.AddTable(QStringLiteral("1000|^2000"), QString(), QStringLiteral("a|b;c|d"));
    doc.EndTable(); // not kept yet
    // Recording starts with the tables made from here on, so the table above is drawn but leaves
    // no record, and the list holds one entry.
    doc.SetKeepTables(true);
    doc.SetMarginLeft(300);
    doc.SetCurrentY(700);
    doc.StartTable();
    doc.AddTable(QStringLiteral("1000|^2000"), QString(), QStringLiteral("a|b;c|d"));
    doc.TableCell(cPrintDoc::tcAlign, 2, 2, 4);
    doc.TableCell(cPrintDoc::tcRowSpan, 1, 1, 2);
    // The range ends at row 9 in a table of 2 rows and is cut to the rows that exist, so the
    // record still has 2 rows.
    doc.TableCell(cPrintDoc::tcFontSize, 1, 2, 9, 2, 12);
    doc.TableCell(cPrintDoc::tcWordWrap, cPrintDoc::All, 1, false);
    doc.EndTable();
    ASSERT_EQ(doc.KeptTables().size(), 1);
    const cTableRecord &t = doc.KeptTables()[0];
    // Pages in the record count from 1, unlike the index into Pages().
    EXPECT_EQ(t.page, 1);
    EXPECT_EQ(t.topLeft, QPointF(300, 700));
    ASSERT_EQ(t.Rows(), 2);
    ASSERT_EQ(t.Cols(), 2);
    // The lists of widths and heights count from 0, while Text and At take rows and columns from
    // 1, so widths[1] belongs to column 2.
    EXPECT_EQ(t.widths[1], 2000);
    EXPECT_EQ(t.Text(2, 2), QStringLiteral("d"));
    // The settings in effect: the cell's own, else its column's, else the document's.
    EXPECT_EQ(t.At(1, 1).align, 6);
    EXPECT_EQ(t.At(1, 2).align, 7);
    EXPECT_EQ(t.At(2, 2).align, 4);
    EXPECT_EQ(t.At(1, 1).rowSpan, 2);
    EXPECT_EQ(t.At(2, 2).fontSize, 12);
    EXPECT_EQ(t.At(2, 1).fontSize, 9);
    EXPECT_FALSE(t.At(2, 1).wrap);
    EXPECT_TRUE(t.At(2, 2).wrap);
    // With no header given, heights[0] is the height of the first body row.
    EXPECT_DOUBLE_EQ(doc.CurrentY(), 700 + t.heights[0] + t.heights[1]);
}

TEST(PrintDocTable, CellTextBreaksTabsAndAlignmentCodes)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.StartTable();
    doc.AddTable(QStringLiteral("3000|3000|3000|3000"), QString(), QStringLiteral("x|x|x|x"));
    doc.TableCell(cPrintDoc::tcText, 1, 1, QStringLiteral("A\r\nB"));
    doc.TableCell(cPrintDoc::tcText, 1, 2, QStringLiteral("C\rD"));
    doc.TableCell(cPrintDoc::tcText, 1, 3, QStringLiteral("E\tF"));
    // The row is made much higher than its text needs. At its natural height the top and bottom
    // alignments could hardly be told apart.
    doc.TableCell(cPrintDoc::tcRowHeight, 1, cPrintDoc::All, 1, cPrintDoc::All, 2000);
    doc.TableCell(cPrintDoc::tcAlign, 1, 3, 1); // centre top
    doc.TableCell(cPrintDoc::tcAlign, 1, 4, 4); // centre bottom
    doc.EndTable();
    // A tab is recorded as four spaces, and each line of a broken cell becomes an item of its own.
    EXPECT_TRUE(
        TestSupport::SameList(texts(doc.Pages()[0].items), {"A", "B", "C", "D", QStringLiteral("E    F"), "x"}));
    const cPageItem *b = textItem(doc, "B");
    EXPECT_GT(b->rect.top(), textItem(doc, "A")->rect.top());
    // "\r\n" must count as one break. As two, B would lie a line lower than D, which follows a
    // single "\r".
    EXPECT_DOUBLE_EQ(textItem(doc, "D")->rect.top(), b->rect.top());
    const double top = doc.MarginTop() + doc.CellSpacing();
    const cPageItem *ef = textItem(doc, QStringLiteral("E    F"));
    EXPECT_DOUBLE_EQ(ef->rect.top(), top);
    // Column 3 runs from 6000 to 9000 and column 4 from 9000 to 12000, so their middles are 7500
    // and 10500.
    EXPECT_NEAR(ef->rect.center().x(), doc.MarginLeft() + 7500, 1);
    const cPageItem *x = textItem(doc, "x");
    EXPECT_NEAR(x->rect.bottom(), doc.MarginTop() + 2000 - doc.CellSpacing(), 1);
    EXPECT_NEAR(x->rect.center().x(), doc.MarginLeft() + 10500, 1);
}

TEST(PrintDocTable, ListTablesPaginateWhileAFlyerStaysOnePage)
{
    for (bool flyer : {false, true}) {
        cPrintDoc doc;
        // The spy is attached before StartDoc so that the first page is counted too; the count
        // below must equal the number of pages.
        QSignalSpy grew(&doc, &cPrintDoc::Growing);
        // With a single page set, the 120 rows stay on it however far down they run, so the check
        // against the bottom margin is made only for the list.
        doc.SetSinglePage(flyer);
        doc.StartDoc();
        QStringList rows;
        for (int i = 1; i <= 120; ++i)
            rows << QStringLiteral("%1|row").arg(i);
        doc.StartTable();
        doc.AddTable(QStringLiteral("1500|3000"), QStringLiteral("No|text"), rows.join(QLatin1Char(';')));
        doc.EndTable();
        doc.EndDoc();
        if (flyer) {
            EXPECT_EQ(doc.PageCount(), 1);
            continue;
        }
        EXPECT_GT(doc.PageCount(), 2);
        EXPECT_EQ(grew.count(), doc.PageCount());
        for (int p = 0; p < doc.PageCount(); ++p) {
            const QStringList t = texts(doc.Pages()[p].items);
            // The header is repeated, so it must be the first text on every page the rows run on
            // to, not only on the first.
            EXPECT_EQ(t.value(0), QStringLiteral("No")) << "the header starts page " << p + 1;
            // The rules are checked along with the texts; the 1 allows for rounding.
            for (const cPageItem &i : doc.Pages()[p].items)
                EXPECT_LE(i.rect.bottom(), doc.PageHeight() - doc.MarginBottom() + 1);
        }
    }
}

TEST(PrintDocTable, ATableStartingNearTheBottomBeginsOnTheNextPage)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetKeepTables(true);
    doc.StartTable();
    doc.AddTable(QStringLiteral("1500|3000"), QStringLiteral("No|text"), QStringLiteral("1|one;2|two"));
    doc.EndTable();
    // This first table only measures: the header and both rows, when nothing breaks the table.
    const double rows = doc.CurrentY() - doc.MarginTop();
    // The figures of a table can still be read after EndTable. Row 0 is the header, which is the
    // first row to be placed.
    const double firstRow = doc.TableCellValue(cPrintDoc::tcRowHeight, 0).toDouble();
    ASSERT_GT(firstRow, 0);

    // Half of the first row's height is left above the bottom margin.
    doc.NewPage();
    doc.SetCurrentY(doc.PageHeight() - doc.MarginBottom() - firstRow / 2);
    doc.StartTable();
    doc.AddTable(QStringLiteral("1500|3000"), QStringLiteral("No|text"), QStringLiteral("1|one;2|two"));
    doc.EndTable();
    // Page 1 holds the measured table, page 2 was started by hand, and page 3 comes from the table
    // moving on.
    EXPECT_EQ(doc.PageCount(), 3);
    // The decision to move must come before anything is drawn, or page 2 would keep a stray header
    // or rule.
    EXPECT_TRUE(doc.Pages()[1].items.isEmpty());
    EXPECT_EQ(texts(doc.Pages()[2].items).value(0), QStringLiteral("No"));
    for (const cPageItem &i : doc.Pages()[2].items)
        EXPECT_LE(i.rect.bottom(), doc.PageHeight() - doc.MarginBottom() + 1);
    // The whole table starts afresh at the top margin, so it ends where one that was not moved
    // would. Its record likewise names the page and position it was drawn at, not the position
    // asked for.
    EXPECT_DOUBLE_EQ(doc.CurrentY(), doc.MarginTop() + rows);
    ASSERT_EQ(doc.KeptTables().size(), 2);
    EXPECT_EQ(doc.KeptTables().last().page, 3);
    EXPECT_DOUBLE_EQ(doc.KeptTables().last().topLeft.y(), doc.MarginTop());
}

TEST(PrintDocPages, WritingAgainOntoAFinishedPageKeepsWhatItHad)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.PrintText(QStringLiteral("first"));
    doc.NewPage();
    doc.PrintText(QStringLiteral("second"));
    doc.EndDoc();
    EXPECT_FALSE(doc.IsBuilding());
    // Overlays take a page number from 1, so this is Pages()[0]. They work after EndDoc, when the
    // document is no longer being built, and must neither add a page nor touch the other one.
    doc.StartOverlay(1);
    doc.DrawText(1000, 1000, QStringLiteral("1 / 2"));
    doc.EndOverlay();
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_TRUE(TestSupport::SameList(texts(doc.Pages()[0].items), {"first", "1 / 2"}));
    EXPECT_TRUE(TestSupport::SameList(texts(doc.Pages()[1].items), {"second"}));
}

TEST(PrintDocPages, AFramePassReplacesTheLastOne)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.PrintText(QStringLiteral("body"));
    // The second pass must clear what the first one drew. Appending would leave two bands and four
    // items in the frame.
    for (const char *band : {"old band", "new band"}) {
        doc.StartFrame();
        doc.DrawRectangle(0, 0, 1000, 1000);
        doc.DrawText(100, 100, QString::fromUtf8(band));
        doc.EndFrame();
    }
    // The frame has a list of its own beside the page's items, so replacing it leaves the body
    // text alone.
    EXPECT_TRUE(TestSupport::SameList(texts(doc.Pages()[0].frame), {"new band"}));
    EXPECT_EQ(doc.Pages()[0].frame.size(), 2);
    EXPECT_TRUE(TestSupport::SameList(texts(doc.Pages()[0].items), {"body"}));
}

TEST(PrintDocText, MeasuringInTheStyledFontAndWrapping)
{
    cPrintDoc doc;
    doc.SetFontName(S("ＭＳ Ｐゴシック"));
    doc.SetFontSize(10);
    const QString t = QStringLiteral("Tavro Mizen 1234");
    // Measuring needs no started document; it uses the font settings in force at the time of the
    // call.
    const double regular = doc.TextWidth(t);
    doc.SetMeasureText(t);
    EXPECT_DOUBLE_EQ(doc.MeasuredWidth(), regular);
    doc.SetFontBold(true);
    EXPECT_GT(doc.TextWidth(t), regular);
    doc.SetFontBold(false);
    doc.SetFontSize(20);
    // A little less than double is accepted, because text widths need not grow exactly in step
    // with the font size.
    EXPECT_GT(doc.TextWidth(t), regular * 1.9);
    // "\r\n" makes one break, giving two lines and not three.
    EXPECT_DOUBLE_EQ(doc.TextHeight(QStringLiteral("H\r\nH")), 2 * doc.TextHeight(QStringLiteral("H")));

    doc.StartDoc();
    const QString longText = S("東京都渋谷区道玄坂一丁目の土地、駅から徒歩五分の角地です。");
    const double oneLine = doc.TextHeight(QStringLiteral("H"));
    // The first flag after the sizes wraps the text, the second only measures, and the third, used
    // further down, shades the box. The height passed is 0, so the height returned comes from the
    // text.
    const double wrapped = doc.TextBox(longText, 0, 0, 2000, 0, true, true);
    EXPECT_GE(wrapped, 3 * oneLine);
    EXPECT_TRUE(doc.Pages()[0].items.isEmpty()) << "measuring draws nothing";
    EXPECT_DOUBLE_EQ(doc.TextBox(longText, 0, 0, 2000, 0, false, true), oneLine);
    // Without wrapping, the text is cut to what fits into 2000 twips. What is drawn must be a true
    // beginning of it, with no mark added at the end.
    doc.TextBox(longText, 0, 0, 2000, 0, false);
    ASSERT_EQ(doc.Pages()[0].items.size(), 1);
    const cPageItem cut = doc.Pages()[0].items[0];
    EXPECT_TRUE(longText.startsWith(cut.text));
    EXPECT_LT(cut.text.size(), longText.size());
    EXPECT_LE(cut.rect.width(), 2000);
    // Starting again drops the pages drawn so far, so the item list below begins with the shade.
    doc.StartDoc();
    doc.SetBrushColor(0xCCFFFF);
    doc.SetBrushStyle(0);
    // Drawing must return the height that measuring gave, since a caller may reserve room by the
    // one and then draw with the other.
    EXPECT_DOUBLE_EQ(doc.TextBox(longText, 500, 500, 2000, 0, true, false, true), wrapped);
    const QList<cPageItem> &items = doc.Pages()[0].items;
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items[0].kind, cPageItem::Rect);
    EXPECT_EQ(items[0].fillColor, QColor(255, 255, 204));
    // The lines joined without a separator must give the text again, so wrapping neither drops nor
    // repeats a character.
    EXPECT_EQ(texts(items).join(QString()), longText);
    for (const cPageItem &i : items)
        EXPECT_LE(i.rect.right(), 2500 + 1);
}

TEST(PrintDocShapes, ShapesPicturesAndTheirStyles)
{
    cPrintDoc doc;
    doc.StartDoc();
    doc.SetPenStyle(3);
    doc.SetPenWidth(QStringLiteral("0.5mm"));
    doc.SetPenColor(0x0000FF);
    doc.SetBrushStyle(6);
    doc.SetBrushColor(0x00FF00);
    // Commas, spaces and semicolons all separate numbers, which are then taken in pairs; this
    // string makes three points.
    doc.DrawPolygon(QStringLiteral("0,0 1000,0;1000,1000"));
    // Passing false leaves the shape open: it is recorded as a polyline and has no valid fill
    // colour, although a brush is set.
    doc.DrawPolygon(QStringLiteral("0 0 500 500"), false);
    doc.DrawPie(2000, 2000, 500, 0, std::numbers::pi / 2);
    // The angles are start and end in radians. From pi to pi / 2 the difference is negative, so a
    // full turn is added: pi / 2 - pi + 2 pi = 1.5 pi.
    doc.DrawArc(2000, 2000, 500, std::numbers::pi, std::numbers::pi / 2);
    // The numbers are two opposite corners, not a corner and a size. Given in reverse order they
    // are sorted, so 100,100 and 50,50 make a box at 50,50 with sides of 50. The radii accept
    // units: 4 mm are 226.8 twips.
    doc.DrawRectangle(100, 100, 50, 50, QStringLiteral("4mm"), QStringLiteral("3mm"));
    const QImage pic = PrintDocs::Picture(100, 50);
    // At 100% a pixel is 15 twips, 1440 / 96, so 100 by 50 pixels become 1500 by 750.
    EXPECT_EQ(doc.DrawPictureScaled(pic, 0, 0, QStringLiteral("100%")), QSizeF(1500, 750));
    EXPECT_EQ(doc.DrawPictureScaled(pic, 0, 0, QStringLiteral("50%")), QSizeF(750, 375));
    doc.DrawPicture(pic, 0, 0, 3000, 3000);
    const QList<cPageItem> &items = doc.Pages()[0].items;
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0].kind, cPageItem::Polygon);
    EXPECT_EQ(items[0].points.size(), 3);
    EXPECT_EQ(items[0].penStyle, 3);
    EXPECT_NEAR(items[0].penWidth, 28.35, 1e-9);
    EXPECT_EQ(items[0].penColor, QColor(255, 0, 0));
    EXPECT_EQ(items[0].fillStyle, 6);
    EXPECT_EQ(items[1].kind, cPageItem::Polyline);
    EXPECT_FALSE(items[1].fillColor.isValid());
    EXPECT_NEAR(items[2].spanAngle, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(items[3].spanAngle, 1.5 * std::numbers::pi, 1e-12) << "an arc past zero runs on round";
    EXPECT_EQ(items[4].rect, QRectF(50, 50, 50, 50));
    EXPECT_NEAR(items[4].radiusX, 226.8, 1e-9);
    // DrawPicture fills the box it is given, here turning a picture twice as wide as high into a
    // square.
    EXPECT_EQ(items[7].rect, QRectF(0, 0, 3000, 3000));
    EXPECT_EQ(doc.Images().Count(), 1) << "one picture drawn thrice is stored once";
}

// A picture file takes its box whole and centred with its proportions kept, or stretched to it; the shade fills the
// whole box either way.
TEST(PrintDocShapes, PictureFilesArePlacedIntoTheirBoxes)
{
    const QString wide = TestSupport::PictureFile(u"wide.png"_qs, QSize(400, 200));
    const QString tall = TestSupport::PictureFile(u"tall.png"_qs, QSize(100, 300));
    // A fit takes the smaller of the two scales. 400 by 200 in 6000 by 5500 allows 15 and 27.5; at
    // 15 it is 3000 high, and half of the 2500 left over moves the top from 1000 to 2250. 100 by
    // 300 in 6000 by 3000 allows 60 and 10, so it is 1000 wide and starts at 1000 + 2500 = 3500.
    const struct
    {
        QString file;
        int placement;
        QRectF box, expected;
    } cases[] = {
        {wide, cPrintDoc::PictureFit, {1000, 1000, 6000, 5500}, {1000, 2250, 6000, 3000}}, // full width, centred
        {tall, cPrintDoc::PictureFit, {1000, 1000, 6000, 3000}, {3500, 1000, 1000, 3000}}, // full height, centred
        {wide, 7, {1000, 1000, 6000, 5500}, {1000, 2250, 6000, 3000}},                     // unknown: as the fit
        {wide, cPrintDoc::PictureStretch, {1000, 1000, 6000, 5500}, {1000, 1000, 6000, 5500}},
    };
    for (const auto &c : cases) {
        cPrintDoc doc;
        doc.StartDoc();
        doc.SetBrushColor(0x00FF00);
        const QRectF &b = c.box;
        ASSERT_TRUE(doc.DrawPictureFile(c.file, b.left(), b.top(), b.width(), b.height(), true, c.placement));
        const QList<cPageItem> &items = doc.Pages()[0].items;
        // The shade must come before the picture, because items are painted in their order and the
        // shade would otherwise cover it.
        ASSERT_EQ(items.size(), 2) << c.placement;
        EXPECT_EQ(items[0].kind, cPageItem::Rect);
        EXPECT_EQ(items[0].rect, b) << "the shade covers the box";
        EXPECT_EQ(items[1].kind, cPageItem::Picture);
        EXPECT_EQ(items[1].rect, c.expected) << c.placement;
    }
}
} // namespace
