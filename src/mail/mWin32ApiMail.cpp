/*
 * Produces the property part of a mail by running the matching template engine over a list of
 * property numbers. The text variant returns the engine's result directly, while the HTML variant
 * writes it to a page file of this computer and, depending on the mail route, reads it back. File
 * failures are raised as numbered errors whose description names the path.
 */
#include "mail/mWin32ApiMail.h"

#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "mail/cMatchingTemplate.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {
const QString kSource = QStringLiteral("mWin32Api");

QString BuildText(const QList<qint64> &bukkenNos, const QString &title, const QString &custNo, const QString &kibouNo,
                  bool detail, int style, bool textMode)
{
    QStringList numbers;
    for (qint64 no : bukkenNos)
        numbers << QString::number(no);
    // A new engine is used for each call, so no setting carries over from an earlier mail. All
    // settings must be in place before ReadTemplate.
    cMatchingTemplate engine;
    engine.SetSelectBukkenNo(numbers);
    engine.SetCustNo(custNo);
    engine.SetKibouNo(kibouNo);
    engine.Settextmode(textMode);
    engine.SetTempStyle(style);
    engine.SetTitleContents(title);
    engine.SetDatailFlg(detail);
    return engine.ReadTemplate();
}
} // namespace

namespace mWin32Api {

QString ReadMatchingTextBody(const QList<qint64> &bukkenNos, const QString &title, const QString &custNo,
                             const QString &kibouNo, bool detail, int style)
{
    return BuildText(bukkenNos, title, custNo, kibouNo, detail, style, true);
}

QString PagePath()
{
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("/bukken") +
           AppContext::SelectNumber() + QStringLiteral(".html");
}

QString WriteMatchingHtmlBody(const QList<qint64> &bukkenNos, const QString &title, const QString &custNo,
                              const QString &kibouNo, bool detail, int style)
{
    const QString base = gAppPath + QStringLiteral("B_Temp/");
    const QString folder = base + gComputerName;
    // mkdir creates one level only, so B_Temp itself must already exist; otherwise error 76 is
    // raised.
    if (!QDir(folder).exists() && !QDir(base).mkdir(gComputerName))
        Err::Raise(76, Err::StandardDescription(76) + u'\n' + folder, kSource);
    // The path is taken once and kept, so removing, writing and reading back all concern the same
    // file.
    const QString page = PagePath();
    // The old page goes before the text is built, so an error in the template engine cannot leave
    // an earlier mail's page behind.
    if (QFile::exists(page) && !QFile::remove(page))
        Err::Raise(70, Err::StandardDescription(70) + u'\n' + page, kSource);

    QString text = BuildText(bukkenNos, title, custNo, kibouNo, detail, style, false) + QStringLiteral("\r\n");
    const bool mapi = gOutlookMode == 0;
    if (mapi)
        text += QStringLiteral("</BODY>\r\n</HTML>\r\n");
    QSaveFile file(page);
    // QSaveFile puts the page in place only at commit. If opening or writing fails, commit is not
    // reached and the temporary file is discarded with the object.
    if (!file.open(QIODevice::WriteOnly) || file.write(Cp932::Encode(text)) < 0 || !file.commit())
        Err::Raise(75, Err::StandardDescription(75) + u'\n' + page, kSource);
    // Off the MAPI route the page has no closing tags from here, and the returned text is what the
    // file holds after its conversion to code page 932.
    return mapi ? QString() : ReadPageText(page);
}

void AppendFileLine(const QString &path, const QString &text)
{
    if (!Cp932::AppendLine(path, text))
        Err::Raise(75, Err::StandardDescription(75) + u'\n' + path, kSource);
}

QString ReadPageText(const QString &path)
{
    QString out;
    // The lines "a" and "b" give CR LF "a" CR LF "b": the result starts with a line break and has
    // none at its end. A file without lines gives an empty string.
    for (const QString &line : cMatchingTemplate::ReadLines(path))
        out += QStringLiteral("\r\n") + line;
    return out;
}

} // namespace mWin32Api
