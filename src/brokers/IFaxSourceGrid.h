#pragma once
#include <QString>

// The sending list as the FAX builder reads it: rows counted from 1 (row 0 is the header), cells by column key.
// The broker master's grid implements it, so the builder needs no window.
class IFaxSourceGrid
{
public:
    virtual ~IFaxSourceGrid() = default;
    // The number of rows, the header row included.
    virtual int RowCount() const = 0;
    virtual QString CellText(int row, const QString &columnKey) const = 0;
};
