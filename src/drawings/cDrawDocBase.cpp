#include "drawings/cDrawDocBase.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/mShellTvFormat.h"
#include "drawings/IDrawDocHost.h"
#include "print/cPrintDoc.h"

cDrawDocBase::~cDrawDocBase()
{
    QObject::disconnect(m_growing);
}

void cDrawDocBase::SetSourceVSPrinter(cPrintDoc *doc)
{
    QObject::disconnect(m_growing);
    m_doc = doc;
    if (!doc)
        return;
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

float cDrawDocBase::mm(double v)
{
    return mShellTv::MmToTwips(v);
}
