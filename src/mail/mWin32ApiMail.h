#pragma once
#include <QList>
#include <QString>

// The property text of a broker mail: the text mail's body, or the HTML page B_Temp/<PC>/bukken<n>.html.
namespace mWin32Api {
// The text mail's property text (style 4, 5 or 6). Writes no file.
QString ReadMatchingTextBody(const QList<qint64> &bukkenNos, const QString &title, const QString &custNo,
                             const QString &kibouNo, bool detail, int style);
// Writes the HTML page (PagePath); on the MAPI route closes it with "</BODY>" and "</HTML>" and returns "",
// otherwise returns ReadPageText of the page. The earlier page is removed first and the new one is written whole
// under a temporary name and renamed in, so a failure leaves no page file; the failure is raised.
QString WriteMatchingHtmlBody(const QList<qint64> &bukkenNos, const QString &title, const QString &custNo,
                              const QString &kibouNo, bool detail, int style);
// gAppPath + "B_Temp/<PC>/bukken<n>.html".
QString PagePath();
// Appends text + CR LF in code page 932, creating the file; raises 75 naming the path when it cannot.
void AppendFileLine(const QString &path, const QString &text);
// CR LF before every line of the file (lines as the template reader splits them).
QString ReadPageText(const QString &path);
} // namespace mWin32Api
