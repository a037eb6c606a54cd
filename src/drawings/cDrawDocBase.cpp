/*
 * Guards access to the sources of a sheet drawing, warns when the drawing spills onto a second
 * page, and wraps the print document's table calls. The document, row and host must be set before
 * anything is drawn from them, since their accessors raise 91 otherwise. Table work goes through
 * startTable, addRow and the cell setters, which act on the table currently open in the document;
 * ending it is left to the caller. The company band expects an open table and is built in two
 * steps, the cell layout first and the texts after it.
 */
#include "drawings/cDrawDocBase.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawDocHost.h"
#include "drawings/mDrawSheet.h"
#include "print/cPrintDoc.h"

cDrawDocBase::~cDrawDocBase()
{
    // The connected lambda holds this object's pointer, and the document is not owned here and may
    // live longer. Without the disconnect its next Growing signal would call into a destroyed
    // object.
    QObject::disconnect(m_growing);
}

void cDrawDocBase::SetSourceVSPrinter(cPrintDoc *doc)
{
    // The old document is let go first, so that it can no longer trigger the page check. A null
    // document leaves nothing connected.
    QObject::disconnect(m_growing);
    m_doc = doc;
    if (!doc)
        return;
    // Taken when the document is handed over; fontOr falls back on this name however the
    // document's font changes later.
    m_defaultFont = doc->FontName();
    m_growing = QObject::connect(doc, &cPrintDoc::Growing, [this] { pageGrew(); });
}

void cDrawDocBase::pageGrew() const
{
    // A sheet is one page; drawing goes on, the user is told to fix the settings.
    if (m_doc && m_doc->PageCount() > 1)
        Prompt::MsgBox(QStringLiteral("設定が異常なため、正しく表示できません。\r\n設定を調整してください。"),
                       Mb::Critical, m_host ? m_host->Caption() : QString());
}

cPrintDoc &cDrawDocBase::doc() const
{
    if (!m_doc)
        Err::Raise(91);
    return *m_doc;
}

const cDrawRow &cDrawDocBase::row() const
{
    if (!m_row)
        Err::Raise(91);
    return *m_row;
}

IDrawDocHost &cDrawDocBase::host() const
{
    if (!m_host)
        Err::Raise(91);
    return *m_host;
}

void cDrawDocBase::brush(qint32 color) const
{
    // 0 and negative values count as no colour, so black as 0 cannot be used as a fill.
    if (color > 0) {
        doc().SetBrushStyle(0);
        doc().SetBrushColor(color);
    } else {
        doc().SetBrushStyle(1);
    }
}

QString cDrawDocBase::kindName() const
{
    if (m_symbol < 0 || m_symbol >= gKindTable.size())
        Err::Raise(9);
    return gKindTable[m_symbol].種別.trimmed();
}

void cDrawDocBase::startTable(std::initializer_list<double> widthsMm, int border) const
{
    cPrintDoc &d = doc();
    d.StartTable();
    d.SetTableBorder(border);
    // The column count is set before the widths, which address columns by number from 1: in {0.3,
    // 22} column 1 gets 0.3 mm and column 2 gets 22 mm.
    d.TableCell(cPrintDoc::tcCols, 0, 0, 0, 0, int(widthsMm.size()));
    int c = 0;
    for (double w : widthsMm) {
        ++c;
        d.TableCell(cPrintDoc::tcColWidth, 0, c, 0, c, double(mm(w)));
    }
}

void cDrawDocBase::addRow(int n, double height) const
{
    doc().TableCell(cPrintDoc::tcInsertRow, 0, 0, 0, 0, n);
    doc().TableCell(cPrintDoc::tcRowHeight, n, 0, n, 0, height);
}

void cDrawDocBase::cell(int setting, int row, int col, const QVariant &value) const
{
    doc().TableCell(setting, row, col, row, col, value);
}

void cDrawDocBase::cells(int setting, int row1, int col1, int row2, int col2, const QVariant &value) const
{
    doc().TableCell(setting, row1, col1, row2, col2, value);
}

void cDrawDocBase::companyBandCells(const QString &contentsFont) const
{
    using P = cPrintDoc;
    const bool contents = !contentsFont.isEmpty();
    const int last = contents ? 7 : 6;
    const QString font = fontOr(m_companyFont);
    doc().TableCell(P::tcRows, 0, 0, 0, 0, 6);
    // Six equal rows of 5 mm make up the band's 30 mm.
    cells(P::tcRowHeight, 1, P::All, 6, P::All, double(mm(30)) / 6);
    cells(P::tcFontName, 1, 1, 6, last, font);
    // Sizes go from general to particular: 9 points for all cells, then the exceptions. Setting
    // this range later would wipe out the 26 points of cell (3,4) and the 11 of (5,4).
    cells(P::tcFontSize, 1, 1, 6, last, 9);
    if (contents) {
        cells(P::tcFontSize, 1, 4, 2, 5, 8);
        cells(P::tcFontSize, 1, 7, 6, 7, 8);
    }
    cell(P::tcFontSize, 3, 4, 26);
    cell(P::tcFontSize, 5, 4, 11);
    if (contents)
        cells(P::tcFontName, 1, 7, 6, 7, contentsFont);
    cells(P::tcColAlign, P::All, 2, P::All, 2, 7);
    // Without a contents font the band has six columns, and the check keeps the loop from touching
    // a seventh.
    for (int c : {4, 5, 7})
        if (c <= last)
            cells(P::tcColAlign, P::All, c, P::All, c, 6);
    cell(P::tcAlign, 1, 6, 6);
    cell(P::tcAlign, 2, 6, 6);
    cell(P::tcAlign, 6, 6, 8);
    cells(P::tcPictureAlign, P::All, 2, P::All, 2, 10);
    cells(P::tcRangeSwitch, P::All, 1, P::All, last, true);
    for (int c = 1; c <= 3; ++c)
        cell(P::tcRowSpan, 1, c, 6);
    // Cell (3,4) covers rows 3-4 and columns 4-6, so companyBandTexts writes the company name once
    // and gives row 4 no text.
    cell(P::tcRowSpan, 3, 4, 2);
    cell(P::tcColSpan, 3, 4, 3);
    cell(P::tcColSpan, 5, 4, 3);
}

void cDrawDocBase::companyBandTexts(bool bandFile, const QString &logoFile, const QString &url,
                                    const QString &email) const
{
    using P = cPrintDoc;
    if (!bandFile) {
        const QImage logo = mDrawSheet::LoadPicture(logoFile);
        // A logo that could not be loaded comes back as a null image, and its cell stays empty.
        if (!logo.isNull())
            cell(P::tcPicture, 1, 2, logo);
        cell(P::tcText, 1, 4, m_license);
        cell(P::tcText, 1, 5, m_member1);
        cell(P::tcText, 2, 4, m_member2);
        cell(P::tcText, 2, 5, m_member3);
        cell(P::tcText, 1, 6, url);
        cell(P::tcText, 2, 6, email);
        cell(P::tcText, 3, 4, m_company);
        cell(P::tcText, 5, 4, m_address);
        cell(P::tcText, 6, 4, QStringLiteral("TEL : ") + m_tel);
        cell(P::tcText, 6, 5, QStringLiteral("FAX : ") + m_fax);
    }
    // This stands outside the branch above, so the deadline is printed with a band file too,
    // provided bit 2 of the extended settings is on.
    if (!m_deadline.isEmpty() && m_extend.Bit(2))
        cell(P::tcText, 6, 6, QStringLiteral("広告有効期限 : ") + m_deadline);
}

float cDrawDocBase::mm(double v)
{
    return mShellTv::MmToTwips(v);
}
