#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ISignChoice;
class cMailOutlook;

// The mail helpers the mail-sending windows share.
namespace mMail {
// Lets the user choose a boilerplate and a signature through chooser (settings written in the chooser's order,
// then SubLoad). A choice gives the subject before the first "||||" and the body after it, whole; a cancelled
// choice keeps the subject, makes the body addContents and returns false. Errors of the chooser are raised.
bool ChooseTemplateAndSign(ISignChoice &chooser, int action, int mobileMode, QString &subject, QString &body,
                           const QString &addContents, const QString &header, int custMode, bool regulationOnly,
                           int templateNo, int signNo);
// Hands a new mail to the mail program of the HTML route, where the user looks it over and sends it: the recipient,
// the subject, the body (HTML when html), and with attach every non-empty path of attachments in order. Nothing is
// done, and true returned, for a mode other than 0 and -1 or an empty recipient. False when the mail program did
// not take the mail (its message shown there) or the mail could not be made ("メール送信エラー" shown). handOver
// replaces cMailOutlook::Send when given.
bool ShowOutlookMail(const QString &address, const QString &subject, const QString &body, bool html, bool attach,
                     const QStringList &attachments, int mode,
                     const std::function<bool(cMailOutlook &)> &handOver = {});
// The recipient address as a text value.
QVariant TextToVariant(const QString &text);
} // namespace mMail
