/*
 * Composes mails to brokers and hands them to the mail program through cMailOutlook. The text,
 * HTML and stencil sends each prepare a body, let the route's chooser change it, and end in
 * SendAgentMail, which sets the recipients and sends. Those four return true when nothing was
 * handed over, so that the caller stamps no send date. ComposeBrokerMail writes to a single broker
 * on its own path, and its result has the opposite sense.
 */
#include "brokers/cAgentMail.h"

#include "brokers/IAgentMatchingMail.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "outside/cMailOutlook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cAgentMail {
namespace {
const QString kMailTitle = QStringLiteral("メール送信");

void showMailError(const TvError &e)
{
    Prompt::MsgBox(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(e.Number()) + u' ' +
                       e.Description(),
                   Mb::OKOnly | Mb::Critical, kMailTitle);
}

// The chooser's subject and body; a cancelled choice leaves no subject and the contents to add as the body.
void chooseMailText(const cAgentMailRoute &route, const QString &contents, QString &subject, QString &body)
{
    // Both texts are set first because a route may have no chooser. They are set again after a
    // cancel, as the chooser gets them by reference and may have changed them. A cancel does not
    // stop the mail.
    subject.clear();
    body = contents;
    if (route.choose && !route.choose(MailAction(route.tab), subject, body, contents)) {
        subject.clear();
        body = contents;
    }
}

// The busy display is optional: a route without the callback simply shows none.
void busy(const cAgentMailRoute &route, bool shown)
{
    if (route.busy)
        route.busy(shown);
}

bool handsOver(int outlookMode)
{
    return outlookMode == 0 || outlookMode == 1;
}
} // namespace

// The number the chooser is asked with; any tab other than 1 and 2 takes the value of tab 0.
int MailAction(int tab)
{
    return tab == 1 ? 7 : tab == 2 ? 13 : 6;
}

int MailStyle(int tab)
{
    return tab == 1 ? 5 : tab == 2 ? 6 : 4;
}

// The computer name is a folder of the path, so computers sharing one program folder do not write
// over each other's page.
QString MailPageFile()
{
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("/bukken") +
           AppContext::SelectNumber() + QStringLiteral(".html");
}

bool SendTextMail(const cAgentMailRoute &route, const QList<qint32> &numbers)
{
    if (!route.bodies)
        return true;
    QString text;
    busy(route, true);
    const bool read = Err::Catch(
        [&] {
            text = route.bodies->ReadMatchingTextBody(numbers, {}, QStringLiteral("0"), QStringLiteral("0"), true,
                                                      MailStyle(route.tab));
        },
        showMailError);
    // Reached whether or not the read raised, so the busy display is gone before the chooser
    // opens.
    busy(route, false);
    if (!read)
        return true;
    QString subject, body;
    chooseMailText(route, text, subject, body);
    return SendAgentMail(route, subject, body, 0, false, {});
}

bool SendHtmlMail(const cAgentMailRoute &route, const QList<qint32> &numbers)
{
    if (!route.bodies)
        return true;
    const QString page = MailPageFile();
    QString pageText;
    busy(route, true);
    const bool written = Err::Catch(
        [&] {
            QDir().mkpath(QFileInfo(page).path());
            // An older page of the same name goes first, so it cannot be taken for the new one if
            // the writing fails.
            QFile::remove(page);
            // Tab 1 passes no address, as its mail goes to many brokers at once.
            pageText = route.bodies->WriteMatchingHtmlBody(
                page, numbers, {}, QStringLiteral("0"), QStringLiteral("0"), true, MailStyle(route.tab),
                route.tab == 1 ? QString() : route.address, route.outlookMode);
        },
        showMailError);
    busy(route, false);
    if (!written)
        return true;
    QString subject, body;
    // The chooser gets no contents here, since the properties are in the page; a cancel therefore
    // leaves the body empty.
    chooseMailText(route, {}, subject, body);
    // Mode 0 attaches the page as a file and sends the chosen body alone. Otherwise the page's
    // text becomes the body, with the chosen lines below it.
    if (route.outlookMode == 0)
        return SendAgentMail(route, subject, body, 1, true, {page});
    QString lines = body;
    // Line breaks in HTML source do not show as new lines, so "a\r\nb" becomes "a<br>b".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return SendAgentMail(route, subject, pageText + QStringLiteral("<br>") + lines, 1, false, {});
}

bool SendStencilMail(const cAgentMailRoute &route, const QStringList &attachments)
{
    QString subject, body;
    chooseMailText(route, {}, subject, body);
    return SendAgentMail(route, subject, body, 0, true, attachments);
}

bool SendAgentMail(const cAgentMailRoute &route, const QString &subject, const QString &body, int bodyType, bool attach,
                   const QStringList &attachments)
{
    // A route this computer has no mail program for hands nothing over, and the run stamps nothing.
    if (!handsOver(route.outlookMode))
        return true;
    bool failed = false;
    Err::Catch(
        [&] {
            cMailOutlook mail;
            // On tab 1 the mail is addressed to the company itself and the brokers go into BCC, so
            // none of them sees the others. With openMode 0 every address of route.bcc is added,
            // otherwise only route.address.
            if (route.tab == 1) {
                mail.AddToRecip(QString(), route.companyEmail, route.companyName);
                if (route.openMode != 0) {
                    mail.AddBccRecip(QString(), route.address, QString());
                } else {
                    for (const QString &address : route.bcc)
                        mail.AddBccRecip(QString(), address, QString());
                }
            } else {
                mail.AddToRecip(QString(), route.address, QString());
            }
            mail.SetSubject(subject);
            mail.SetBodyType(bodyType);
            mail.SetBody(body);
            // With attach false the list is ignored; empty paths in it are passed over.
            for (const QString &path : attach ? attachments : QStringList())
                if (!path.isEmpty())
                    mail.AddAttachment(QString(), path);
            mail.SetOutlookType(route.outlookMode);
            // The mail program's own failure is told there; the run then stamps nothing.
            failed = !(route.handOver ? route.handOver(mail) : mail.Send());
        },
        [&failed](const TvError &e) {
            // 32001, a cancel in the mail program, counts as handed over.
            if (e.Number() != 0 && e.Number() != 32001) {
                // For numbers 0 and 32001 failed keeps its false, because the raise came before
                // the assignment above was done.
                showMailError(e);
                failed = true;
            }
        });
    return failed;
}

bool ComposeBrokerMail(const cAgentMailRoute &route, const QString &address, const QString &name)
{
    QString subject, body;
    // The chooser is asked only when there is an address; without one the mail starts with an
    // empty subject and body. A cancel also empties both, and the mail still opens.
    if (!address.isEmpty() && route.choose && !route.choose(1, subject, body, {})) {
        subject.clear();
        body.clear();
    }
    if (!handsOver(route.outlookMode))
        return false;
    // True means that no TvError was raised while the mail was made and handed over; a raised one
    // is shown and gives false, as does a mode other than 0 and 1 above.
    return Err::Catch(
        [&] {
            cMailOutlook mail;
            mail.SetOutlookType(route.outlookMode);
            mail.SetBodyType(0);
            mail.AddToRecip(QString(), address, name);
            mail.SetSubject(subject);
            mail.SetBody(body);
            if (route.handOver)
                route.handOver(mail);
            else
                mail.Send();
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("メール送信エラー\r\nErrNo : %1 %2").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Critical, kMailTitle);
        });
}

} // namespace cAgentMail
