#pragma once
#include <QString>
#include <QVariant>

class ISignChoice;

// The mail helpers the mail-sending windows share.
namespace mMail {
// Lets the user choose a boilerplate and a signature through chooser (settings written in the chooser's order,
// then SubLoad). A choice gives the subject before the first "||||" and the body after it, whole; a cancelled
// choice keeps the subject, makes the body addContents and returns false. Errors of the chooser are raised.
bool ChooseTemplateAndSign(ISignChoice &chooser, int action, int mobileMode, QString &subject, QString &body,
                           const QString &addContents, const QString &header, int custMode, bool regulationOnly,
                           int templateNo, int signNo);
// The recipient address as a text value.
QVariant TextToVariant(const QString &text);
} // namespace mMail
