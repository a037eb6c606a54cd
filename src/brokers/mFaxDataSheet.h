#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class cFAX;

// The FAX data sheet of the Office way: one header row and one row per ticked property, laid out by the FAX layout
// of the sheet kind, written as the first worksheet of B_Temp/export.xlsx. The rows and the layout stay at hand for
// the FAX document.
namespace mFaxDataSheet {

// A layout width in millimetres as pixels (× 4.1).
double FaxWidthToPixels(int millimetres);
// Pixels as a worksheet column width: 0 for 0, × 0.08 − 0.01 below 13, × 0.125 − 0.625 from 13 on.
double PixelsToColumnWidth(double pixels);
// The header of an item: its display name, with 物件状況(+), 諸費用(全て) and 接道(全て) shown short.
QString HeaderName(const QString &displayName);
// A cell's text as the sheet holds it: the leading text mark "'" dropped, the line separator (a CR) an LF.
QString CellText(const QString &text);

// An item's alignment word as 0 (the default), 1 left, 2 centre or 3 right; "両端" and others are the default.
int Alignment(const QString &word);
// The fill (0xRRGGBB, 0 for none) of row (0 the header) of a sheet of rows rows, with 色を付ける or without.
quint32 Fill(int row, int rows, bool colour);

struct Sheet
{
    bool tickColumn = true; // the listing-broker and buyer-side sheets lead with a tick-box column
    QStringList widths;     // the layout's widths (millimetres), one per item
    QStringList positions;  // the layout's alignment words, one per item
    QString titleFont, bukkenFont;
    int titleFontSize = 0, bukkenFontSize = 0;
    bool colour = false;     // 色を付ける: header and alternate rows coloured
    QList<QStringList> rows; // header first; the tick-box column included
};

// The sheet of the properties in order (their 物件番号), read one by one from the list query's base SELECT, with
// the layout of fax (GetFaxParameters has run; its LineFeedCode is a CR). tab 0 and 1 get the tick-box column.
// Errors of the field texts and the reads reach the caller.
Sheet BuildSheet(const cFAX &fax, const QString &baseQuery, const QList<qint32> &numbers, int tab);

// Writes the sheet to path through a temporary file beside it, renamed in only when whole; fontInstalled decides
// whether a face is set. Raises TvError (nothing replaced) when the file cannot be written.
void WriteSheet(const QString &path, const Sheet &sheet, const std::function<bool(const QString &face)> &fontInstalled);

// Tests make a write fail half-way: the hook runs before each row is written and may raise.
void SetFaultHook(std::function<void(int row)> hook);

} // namespace mFaxDataSheet
