#pragma once
#include <QString>

// The template-workbook engine that fills a FAX template's marker cells and shows the result. The FAX road sets
// its own engine on the builder; the builder only borrows it. Columns and rows count from 0; every failure raises
// TvError.
class IXlsReport
{
public:
    virtual ~IXlsReport() = default;

    // The workbook whose sheets serve as templates.
    virtual void SetTemplateFile(const QString &path) = 0;
    // Reads the template; called once, right after the file is set.
    virtual void ReportStart() = 0;
    virtual void SetOutputSetting(int value) = 0;
    // A new output sheet as a copy of the named template sheet; the cell operations then refer to it.
    virtual void SheetStart(const QString &templateSheet, const QString &pages) = 0;
    virtual void SheetEnd() = 0;
    // Where the template sheet holds a cell reading exactly marker; -1 and -1 when none does.
    virtual void FindMarker(const QString &marker, int &column, int &row, int flags) const = 0;
    // The marker's cell as column and row; raises when the sheet has none.
    virtual void CellOfMarker(const QString &marker, int &column, int &row) const = 0;
    // The text as the cell's value; CR LF starts a new line in the cell.
    virtual void SetCellValue(int column, int row, const QString &text) = 0;
    virtual double RowHeight(int row) const = 0;
    virtual void SetRowHeight(int row, double points) = 0;
    // The target row becomes a copy of the source row, its merges included.
    virtual void RowCopy(int sourceRow, int targetRow) = 0;
    virtual void SetViewCaption(const QString &caption) = 0;
    // Saves the finished workbook and shows it.
    virtual void ShowView(int left, int top, int width, int height) = 0;
};
