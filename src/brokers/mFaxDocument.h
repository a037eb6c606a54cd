#pragma once
#include "brokers/mFaxDataSheet.h"

#include <QList>
#include <QString>

// The FAX document of the Office way: the tab's Word template (.docx or .dotx) with its bookmarks filled and the
// FAX data sheet's rows as a table at its end, written as a new .docx. The template is only read.
namespace mFaxDocument {

struct Bookmark
{
    QString name;
    QString text; // CR LF starts a new line
};

// The seven bookmarks of a tab (0 listing brokers, 1 buyer-side brokers, 2 owners) with the sender and, on tabs
// 0 and 2, the shown broker.
QList<Bookmark> Bookmarks(int tab, const QString &toName, const QString &toTel, const QString &toFax);

// Reads the template, fills the bookmarks it has (the others are skipped), appends the table of every row of sheet
// (the heading repeated on every page, rows centred on the page, cells centred vertically, the sheet's widths,
// alignments, fonts and colours) and writes the document to path through a temporary renamed in. A .dot or
// .doc template raises 75 "FAX用紙を読み込めません。" CR LF "Word 文書 (*.docx) の用紙を指定してください。"; a
// document that cannot be written raises 75 and leaves nothing.
void Make(const QString &templatePath, const QList<Bookmark> &bookmarks, const mFaxDataSheet::Sheet &sheet,
          const QString &path);

// B_Temp/<PC>_FAX.docx.
QString DocumentFile();

} // namespace mFaxDocument
