#pragma once
#include <QString>

// Whether the spreadsheet and word-processor programs that the FAX sheets need are at hand. This system writes
// its workbooks and documents itself; what it needs of them is a program that opens and prints those files.
// Each answer is the registered automation version when the registry stand-in names one
// (HKEY_CLASSES_ROOT\Excel.Application\CurVer, ...\Word.Application\CurVer), otherwise the path of an office
// program found on PATH that opens that kind of file (LibreOffice's soffice or libreoffice, or its localc and
// lowriter starters), otherwise empty.
class cRegMSOffice
{
public:
    QString ExcelApplication() const { return m_excel; }
    QString WordApplication() const { return m_word; }
    // True only when both answers are not empty.
    bool IsMSOffice();

private:
    QString m_excel;
    QString m_word;
};
