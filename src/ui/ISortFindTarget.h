#pragma once
#include <QString>

// What the multi-key sort dialog and the grid find dialog need of a list grid. Rows and columns count as the list
// grids do: row 0 is the header row, column 0 the row-header column, data from 1.
class ISortFindTarget
{
public:
    virtual ~ISortFindTarget() = default;
    virtual int Cols() const = 0;
    // The column bearing the key, or -1.
    virtual int ColIndex(const QString &key) const = 0;
    // The text of row 0.
    virtual QString HeaderText(int col) const = 0;
    virtual QString ColKey(int col) const = 0;
    virtual bool ColHidden(int col) const = 0;
    // A column of check boxes (Yes/No data).
    virtual bool ColIsCheckBox(int col) const = 0;
    // The first data row at or below startRow whose cell in col starts with (or, with fullMatch, equals) text;
    // -1 when none. The header row never matches.
    virtual int FindRow(const QString &text, int startRow, int col, bool caseSensitive, bool fullMatch) const = 0;
    // Scrolls the cell into view.
    virtual void ShowCell(int row, int col) = 0;
    // Makes the cell the current cell.
    virtual void SelectCell(int row, int col) = 0;
};
