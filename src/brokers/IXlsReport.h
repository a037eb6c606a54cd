#pragma once

// The template-workbook engine that fills a FAX template's marker cells and shows the result. The FAX road sets
// its own engine on the builder; the builder only borrows it.
class IXlsReport
{
public:
    virtual ~IXlsReport() = default;
};
