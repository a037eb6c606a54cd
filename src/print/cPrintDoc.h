#pragma once
#include "print/cPageItem.h"
#include "print/cPagePictures.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPolygonF>
#include <QSizeF>
#include <QVariant>
#include <functional>
#include <memory>

class QPainter;
class QWidget;

// A length as callers hand it over: twips as a number, or a text with a unit ("7.5mm", "0.05mm", "300").
class cLength
{
public:
    cLength(double twips) : m_twips(twips) {}
    cLength(int twips) : m_twips(twips) {}
    cLength(const char *text);
    cLength(const QString &text);
    double Twips() const { return m_twips; }
    // 1 mm is 56.7 twips, as everywhere in the program; "cm", "in" and "pt" are read too.
    static double Parse(const QString &text, bool *ok = nullptr);

private:
    double m_twips = 0;
};

// A finished table as it was laid out: where it stands, the size of every row and column, and each body cell's
// text with the settings in effect for it. Kept only when asked for, to check the make-up of a page.
struct cTableRecord
{
    struct Cell
    {
        QString text;
        int align = 0;
        QString fontName;
        double fontSize = 0;
        QColor fore;
        bool wrap = true;
        int rowSpan = 1, colSpan = 1;
    };
    int page = 0; // 1-based
    QPointF topLeft;
    int border = 0;
    QList<double> widths;
    QList<double> heights;
    QList<QList<Cell>> cells;
    int Rows() const { return int(cells.size()); }
    int Cols() const { return int(widths.size()); }
    // Rows and columns count from 1.
    const Cell &At(int row, int col) const { return cells[row - 1][col - 1]; }
    QString Text(int row, int col) const { return At(row, col).text; }
};

// The page document: a multi-page document of text, shapes, pictures and tables laid out in twips and recorded
// page by page, so a finished page can be written on again, counted, saved and replayed to any device.
class cPrintDoc : public QObject
{
    Q_OBJECT
public:
    // Cell settings of a table, by their codes.
    enum TableSetting {
        tcRows = 1,
        tcCols = 2,
        tcInsertRow = 3,
        tcRowHeight = 7,
        tcRowKeep = 8,
        tcColWidth = 13,
        tcColSpan = 17,
        tcText = 18,
        tcAlign = 19,
        tcForeColor = 21,
        tcBackColor = 22,
        tcFontName = 23,
        tcFontSize = 24,
        tcFontBold = 25,
        tcFontItalic = 26,
        tcFontUnderline = 27,
        tcFontStrike = 28,
        tcPicture = 29,
        tcPictureAlign = 30,
        tcColAlign = 31,
        tcRangeSwitch = 32,
        tcWordWrap = 33,
        tcRemoveRow = 34,
        tcTableSetting = 37,
        tcRowSpan = 41,
    };
    static constexpr int All = -1;

    explicit cPrintDoc(QObject *parent = nullptr);
    ~cPrintDoc() override;

    // --- document
    void StartDoc();
    void EndDoc();
    void NewPage();
    int PageCount() const { return int(m_pages.size()); }
    // Page size in twips, after paper and orientation.
    double PageWidth() const;
    double PageHeight() const;
    // Write again onto finished page n (1-based) until EndOverlay; the page keeps what it had.
    void StartOverlay(int page);
    void EndOverlay();
    bool IsBuilding() const { return m_building; }
    // Paper codes: 9 A4, 12 B4, 8 A3, 11 A5; orientation 0 portrait, 1 landscape.
    void SetPaperSize(int code);
    int PaperSize() const { return m_paper; }
    // A paper of any other size (a printer's own), given upright in twips; SetPaperSize goes back to the codes.
    void SetPaperTwips(const QSizeF &portrait);
    void SetOrientation(int orientation);
    int Orientation() const { return m_orientation; }
    void SetPreview(bool on) { m_preview = on; }
    bool Preview() const { return m_preview; }
    void SetZoom(int percent) { m_zoom = percent; }
    int Zoom() const { return m_zoom; }
    // A flyer surface is one page: nothing breaks onto a further page.
    void SetSinglePage(bool on) { m_singlePage = on; }
    bool SinglePage() const { return m_singlePage; }
    // The document's own name (no folder, no extension): what a printer's queue shows and what printing to a file
    // proposes. Empty: the printing window's title stands for it.
    void SetDocName(const QString &name) { m_docName = name; }
    QString DocName() const { return m_docName; }

    // The document file: every page, font and picture. Saving replaces the file through a temporary beside it.
    bool SaveDoc(const QString &path) const;
    bool LoadDoc(const QString &path);
    // Appends the pages of a document file after the pages there (its fonts and pictures joined to this
    // document's); false, with nothing added, when the file cannot be read.
    bool AppendDoc(const QString &path);
    // Prints every page through the printer dialog (or straight to the default printer) with the progress window;
    // defined by the print area's windows, which a program that prints links.
    bool PrintDoc(bool askDialog = true, QWidget *parent = nullptr) const;

    // --- page frame
    void SetMarginLeft(const cLength &l) { m_marginLeft = l.Twips(); }
    void SetMarginTop(const cLength &l) { m_marginTop = l.Twips(); }
    void SetMarginRight(const cLength &l) { m_marginRight = l.Twips(); }
    void SetMarginBottom(const cLength &l) { m_marginBottom = l.Twips(); }
    double MarginLeft() const { return m_marginLeft; }
    double MarginTop() const { return m_marginTop; }
    double MarginRight() const { return m_marginRight; }
    double MarginBottom() const { return m_marginBottom; }
    void SetCurrentX(const cLength &l) { m_x = l.Twips(); }
    void SetCurrentY(const cLength &l) { m_y = l.Twips(); }
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    // Alignment codes: 0 left top, 1 centre top, 2 right top, 3 left bottom, 4 centre bottom, 5 right bottom,
    // 6 left middle, 7 centre middle, 8 right middle.
    void SetTextAlign(int code) { m_textAlign = code; }
    int TextAlign() const { return m_textAlign; }
    // The frame pass: what is drawn between these replaces the page's previous frame pass.
    void StartFrame();
    void EndFrame();

    // --- text
    void SetFontName(const QString &face);
    QString FontName() const { return m_font.family; }
    void SetFontSize(double points) { m_font.pointSize = points; }
    double FontSize() const { return m_font.pointSize; }
    void SetFontBold(bool on) { m_font.bold = on; }
    void SetFontItalic(bool on) { m_font.italic = on; }
    void SetFontUnderline(bool on) { m_font.underline = on; }
    void SetFontStrikeOut(bool on) { m_font.strikeOut = on; }
    bool FontBold() const { return m_font.bold; }
    bool FontItalic() const { return m_font.italic; }
    bool FontUnderline() const { return m_font.underline; }
    bool FontStrikeOut() const { return m_font.strikeOut; }
    void SetTextColor(qint64 rgb) { m_textColor = Color(rgb); }
    QColor TextColor() const { return m_textColor; }
    // Prints at the current position, one line per CR LF (or lone CR or LF); the current y goes below it.
    void PrintText(const QString &text);
    // Prints one text at a position, aligned to that point by the text alignment code's horizontal part.
    void DrawText(const cLength &x, const cLength &y, const QString &text);
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;
    // The text handed over for measurement only; MeasuredWidth reads its width.
    void SetMeasureText(const QString &text) { m_measured = text; }
    double MeasuredWidth() const { return TextWidth(m_measured); }
    // A text laid out in a box by the text alignment code, wrapped at words or cut at the box's width; the box's
    // background is shaded in the fill colour when the fill style is 0 and a fill colour is set. Returns the
    // laid-out height; measureOnly records nothing.
    double TextBox(const QString &text, const cLength &left, const cLength &top, const cLength &width,
                   const cLength &height, bool wordWrap = true, bool measureOnly = false, bool shade = false);

    // --- shapes
    void SetPenWidth(const cLength &l) { m_penWidth = l.Twips(); }
    double PenWidth() const { return m_penWidth; }
    void SetPenStyle(int style) { m_penStyle = quint8(qBound(0, style, 5)); }
    void SetPenColor(qint64 rgb) { m_penColor = Color(rgb); }
    void SetBrushColor(qint64 rgb) { m_fillColor = Color(rgb); }
    QColor PenColor() const { return m_penColor; }
    QColor BrushColor() const { return m_fillColor; }
    int PenStyle() const { return m_penStyle; }
    // Fill styles: 0 filled, 1 not filled, 2 horizontal, 3 vertical, 4 and 5 diagonal, 6 cross, 7 diagonal cross.
    void SetBrushStyle(int style) { m_fillStyle = quint8(qBound(0, style, 7)); }
    int BrushStyle() const { return m_fillStyle; }
    void DrawLine(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2);
    void DrawRectangle(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2,
                       const cLength &radiusX = 0, const cLength &radiusY = 0);
    void DrawCircle(const cLength &x, const cLength &y, const cLength &radius);
    void DrawEllipse(const cLength &x1, const cLength &y1, const cLength &x2, const cLength &y2);
    // Angles in radians, counter-clockwise from three o'clock.
    void DrawArc(const cLength &x, const cLength &y, const cLength &radius, double start, double end);
    void DrawPie(const cLength &x, const cLength &y, const cLength &radius, double start, double end);
    void DrawPolygon(const QPolygonF &points, bool closed = true);
    // Points as a text: "x1,y1 x2,y2 ..." (commas, blanks or semicolons between the numbers).
    void DrawPolygon(const QString &points, bool closed = true);
    static QPolygonF ParsePoints(const QString &text);

    // --- pictures
    // Stretched into the rectangle.
    void DrawPicture(const QImage &image, const cLength &left, const cLength &top, const cLength &width,
                     const cLength &height, bool shade = false);
    // At a percentage of its natural size ("100%" natural); returns the drawn size in twips.
    QSizeF DrawPictureScaled(const QImage &image, const cLength &left, const cLength &top, const QString &percent,
                             bool shade = false);
    static QSizeF NaturalSize(const QImage &image);
    // How a picture file takes its rectangle. PictureFit (0): whole, its proportions kept, centred in the
    // rectangle; PictureStretch (1): stretched to the rectangle. Any other value places as PictureFit.
    enum PicturePlacement { PictureFit = 0, PictureStretch = 1 };
    // A picture file placed into the rectangle, read from the file only when a page is painted or printed; the
    // shade fills the whole rectangle. False (nothing drawn but the shade) when the file cannot be read or holds
    // no picture.
    bool DrawPictureFile(const QString &path, const cLength &left, const cLength &top, const cLength &width,
                         const cLength &height, bool shade = false, int placement = PictureStretch);
    // The pixel size of a picture file, turned as its orientation says, without decoding it; invalid when none.
    static QSize PictureFileSize(const QString &path);

    // --- tables
    void StartTable();
    void SetTableBorder(int code) { m_table.border = code; }
    int TableBorder() const { return m_table.border; }
    void AddTable(const QString &format, const QString &header, const QString &body);
    // Rows and columns count from 1, the header row is row 0; All (or omitted) means every row or column.
    void TableCell(int setting, int row1, int col1, int row2, int col2, const QVariant &value);
    void TableCell(int setting, int row, int col, const QVariant &value)
    {
        TableCell(setting, row, col, row, col, value);
    }
    QVariant TableCellValue(int setting, int row = All, int col = All) const;
    // Lays the table out at the current y and leaves the current y below it.
    void EndTable();
    // The blank kept left and right of the text of every cell.
    static constexpr double CellPadding = 60;
    // The blank kept above and below the text of every cell.
    // Lines of text one em high, the height the Windows faces the flyer layouts were measured in give a line; the
    // CJK faces standing in for them space their lines about half an em wider, which ran the fixed panels into each
    // other. Off: the face's own line spacing.
    void SetEmLines(bool on) { m_emLines = on; }
    bool EmLines() const { return m_emLines; }
    // The height of a line of text in the face, and its baseline below the line's top.
    double LineHeight(const cPageFont &face) const;
    double LineAscent(const cPageFont &face) const;
    void SetCellSpacing(const cLength &l) { m_cellSpacing = l.Twips(); }
    double CellSpacing() const { return m_cellSpacing; }

    // Whether finished tables are kept as records (off by default; clears the kept ones either way).
    void SetKeepTables(bool on)
    {
        m_keepTables = on;
        m_keptTables.clear();
    }
    const QList<cTableRecord> &KeptTables() const { return m_keptTables; }

    // --- replay
    const QList<cPage> &Pages() const { return m_pages; }
    const QList<cPageFont> &Fonts() const { return m_fonts; }
    const cPagePictures &Images() const { return m_images; }
    // The drawing font of a recorded face: pixel size in twips, so metrics do not depend on the device.
    static QFont MakeFont(const cPageFont &face);
    // The face's line spacing and ascent, and the ink box of a text in it, in twips; kept, as layouts ask often.
    static double FaceLineSpacing(const cPageFont &face);
    static double FaceAscent(const cPageFont &face);
    static QRectF InkBounds(const cPageFont &face, const QString &text);
    // Windows RGB value (0x00BBGGRR) or a negative system colour.
    static QColor Color(qint64 rgb);

signals:
    // The document grew by a page (or was loaded whole).
    void Growing();

private:
    struct Cell
    {
        QString text;
        int align = -1; // -1: the column's
        QColor fore;
        QColor back;
        QString fontName;
        double fontSize = 0;
        int bold = -1, italic = -1, underline = -1, strike = -1;
        int wrap = -1;
        qint32 image = -1;
        int colSpan = 1, rowSpan = 1;
    };
    struct Row
    {
        QList<Cell> cells;
        double height = 0; // 0: from its text
        bool header = false;
    };
    struct Table
    {
        bool open = false;
        int border = 0;
        int ruling = 0; // a whole-table setting: other than 0 rules every cell with the current pen
        QList<double> widths;
        QList<int> colAlign;
        QList<Row> rows;
        bool hasHeader = false;
        bool wordWrap = true;
        QList<double> heights; // of every row, settled when the table is laid out
    };

    cPage &current();
    QList<cPageItem> &target();
    void add(cPageItem item);
    qint32 fontIndex(const cPageFont &f);
    cPageItem shapeItem(cPageItem::Kind kind) const;
    void addTextLine(double left, double top, const QString &line, const cPageFont &face, const QColor &color);
    QStringList layoutLines(const QString &text, const cPageFont &face, double width, bool wrap) const;
    void ensureColumns(int n);
    int rowIndex(int row) const; // table row index of a caller's row number, -1 when it does not exist
    Cell *cellAt(int row, int col);
    const Cell *cellAt(int row, int col) const;
    cPageFont cellFont(const Cell &c) const;
    double rowHeight(int r) const;
    void drawRow(int r, double top, double left, int rowsOnPage);
    void beginPage();
    void keepTable(double left);

    QList<cPage> m_pages;
    QList<cPageFont> m_fonts;
    cPagePictures m_images;
    bool m_building = false;
    int m_overlay = -1;
    bool m_inFrame = false;
    int m_paper = 9;
    QSizeF m_paperTwips; // set: the paper of SetPaperTwips, in place of the code's
    int m_orientation = 0;
    bool m_preview = true;
    int m_zoom = 100;
    bool m_singlePage = false;
    QString m_docName;
    double m_marginLeft = 1440, m_marginTop = 1440, m_marginRight = 1440, m_marginBottom = 1440;
    double m_x = 0, m_y = 0;
    int m_textAlign = 0;
    cPageFont m_font;
    QColor m_textColor = Qt::black;
    QString m_measured;
    double m_penWidth = 0;
    quint8 m_penStyle = 0;
    QColor m_penColor = Qt::black;
    QColor m_fillColor;
    quint8 m_fillStyle = 1;
    double m_cellSpacing = 30;
    bool m_emLines = false;
    Table m_table;
    bool m_keepTables = false;
    QList<cTableRecord> m_keptTables;
};
