#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class cMailOutlook;
class IAgentMatchingMail;

// Where a mail of the broker master goes and what it asks the program for. The window fills it in from its record
// pane, its broker list and the program's services.
struct cAgentMailRoute
{
    int tab = 0;         // the kind tab: 0 元付業者, 1 客付業者, 2 オーナー
    int openMode = 0;    // 0 the main window; 1 and 2 opened for one broker
    int outlookMode = 0; // the mail route of this computer: 0 and 1 hand over, any other hands nothing over
    QString address;     // the shown broker's business address
    QStringList bcc;     // the addresses of the marked brokers (the 客付業者 tab of the main window)
    QString companyName, companyEmail;
    // The property mail's bodies; borrowed.
    IAgentMatchingMail *bodies = nullptr;
    // The boilerplate-and-signature chooser: fills subject and body from the template of action, contents being
    // the text to add; false when the user cancelled it. Unset: no chooser.
    std::function<bool(int action, QString &subject, QString &body, const QString &contents)> choose;
    // Hands the composed mail to the mail program, true when it took it. Unset: the mail's own Send.
    std::function<bool(cMailOutlook &mail)> handOver;
    // The busy notice while the mail program starts.
    std::function<void(bool shown)> busy;
};

// The broker master's four mail kinds: the property mail as text, as an HTML page, with the 原紙 images, and the
// single mail to one broker. A failure is told through the prompt service.
namespace cAgentMail {

// The chooser's action and the templates' style of a kind tab.
int MailAction(int tab);
int MailStyle(int tab);
// The page file of the HTML mail, B_Temp/<PC>/bukken<n>.html.
QString MailPageFile();

// Each true when the mail was not handed over (its message shown); the caller then stamps nothing.
bool SendTextMail(const cAgentMailRoute &route, const QList<qint32> &numbers);
bool SendHtmlMail(const cAgentMailRoute &route, const QList<qint32> &numbers);
bool SendStencilMail(const cAgentMailRoute &route, const QStringList &attachments);
// The property mail as composed: on the 客付業者 tab to the office itself with the brokers in Bcc (the shown broker
// alone in a window opened for one broker), on the other tabs to the shown broker.
bool SendAgentMail(const cAgentMailRoute &route, const QString &subject, const QString &body, int bodyType, bool attach,
                   const QStringList &attachments);
// The single mail to address (name shown beside it): the chooser's template of action 1, handed over as plain
// text. False when the mail could not be composed (its message shown) or the route hands nothing over.
bool ComposeBrokerMail(const cAgentMailRoute &route, const QString &address, const QString &name);

} // namespace cAgentMail
