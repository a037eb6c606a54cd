/*
 * Supplies two steps of sending a mail: taking the subject and body from a template choice, and
 * handing a finished mail to Outlook. The two share no state, so the caller carries the subject
 * and body from one to the other. Both report through a bool, but a chooser error travels on to
 * the caller while a mail error ends here in a message box.
 */
#include "mail/mMail.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "mail/ISignChoice.h"
#include "outside/cMailOutlook.h"

namespace mMail {

bool ChooseTemplateAndSign(ISignChoice &chooser, int action, int mobileMode, QString &subject, QString &body,
                           const QString &addContents, const QString &header, int custMode, bool regulationOnly,
                           int templateNo, int signNo)
{
    chooser.SetActionNo(qint16(action));
    chooser.SetPhMode(qint16(mobileMode));
    chooser.SetAddContents(addContents);
    chooser.SetHeader(header);
    chooser.SetCustMode(qint16(custMode));
    chooser.SetRegulationOnly(regulationOnly);
    chooser.SetSignNo(qint16(signNo));
    chooser.SetTemplateNo(qint16(templateNo));
    const QString result = chooser.SubLoad();
    // An empty result stands for a cancelled choice. The subject is left untouched, so the
    // caller's own text survives.
    if (result.isEmpty()) {
        body = addContents;
        return false;
    }
    // Only the first separator splits: a body that holds "||||" itself stays whole.
    const QString separator = QStringLiteral("||||");
    // "A||||B||||C" gives the subject "A" and the body "B||||C". A result without a separator is
    // all subject, and the body is cleared so that no earlier text remains in it.
    const qsizetype at = result.indexOf(separator);
    if (at < 0) {
        subject = result;
        body.clear();
    } else {
        subject = result.left(at);
        body = result.mid(at + separator.size());
    }
    return true;
}

bool ShowOutlookMail(const QString &address, const QString &subject, const QString &body, bool html, bool attach,
                     const QStringList &attachments, int mode, const std::function<bool(cMailOutlook &)> &handOver)
{
    // A skipped mail returns true just like one handed over, so the caller cannot tell the two
    // apart by the result.
    if ((mode != 0 && mode != -1) || address.isEmpty())
        return true;
    bool taken = false;
    const bool made = Err::Catch(
        [&] {
            cMailOutlook mail;
            mail.SetOutlookType(1);
            mail.AddToRecip(QString(), address, QString());
            mail.SetSubject(subject);
            mail.SetBodyType(html ? 1 : 0);
            mail.SetBody(body);
            if (attach)
                for (const QString &path : attachments)
                    if (!path.isEmpty())
                        mail.AddAttachment(QString(), path);
            taken = handOver ? handOver(mail) : mail.Send();
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("メール送信エラー\r\nErrNo : %1 %2").arg(e.Number()).arg(e.Description()),
                           Mb::OKOnly | Mb::Critical, QStringLiteral("メール送信"));
        });
    // Err::Catch tells whether the block ran without an error, and taken holds the answer of the
    // hand-over itself. Both are needed: after an error taken is still false or not meaningful,
    // and without one the mail may still have been refused.
    return made && taken;
}

QVariant TextToVariant(const QString &text)
{
    return QVariant(text);
}

} // namespace mMail
