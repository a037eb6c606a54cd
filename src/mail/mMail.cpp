#include "mail/mMail.h"

#include "mail/ISignChoice.h"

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
    if (result.isEmpty()) {
        body = addContents;
        return false;
    }
    // Only the first separator splits: a body that holds "||||" itself stays whole.
    const QString separator = QStringLiteral("||||");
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

QVariant TextToVariant(const QString &text)
{
    return QVariant(text);
}

} // namespace mMail
