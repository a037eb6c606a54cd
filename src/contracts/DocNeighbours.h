#pragma once
#include "contracts/Wiring.h"
#include <QString>
#include <QStringList>
#include <functional>

// What the document manager takes from the program. Unset, the password grants nothing and the mail goes out
// without boilerplate.
struct cDocNeighbours
{
    // -1 when the program password (mode 0) was given.
    std::function<int(int mode)> ShowPasswordInput;
    // The boilerplate and signature of a mail; false when the chooser could not be shown.
    std::function<bool(QString &subject, QString &body)> ChooseTemplateAndSign;
    // Hands a mail with the files attached to the mail program (to empty for property documents); true when the
    // mail program took it (the program's: cMailOutlook by gOutlookMode). Unset, nothing is sent.
    std::function<bool(const QString &to, const QString &toName, const QString &subject, const QString &body,
                       const QStringList &paths)>
        SendMail;

    // The entries still unset, by name.
    void Unset(cUnsetEntries &unset) const
    {
        unset("ShowPasswordInput", ShowPasswordInput)("ChooseTemplateAndSign", ChooseTemplateAndSign)("SendMail",
                                                                                                      SendMail);
    }
};
static_assert(sizeof(cDocNeighbours) == kNeighboursSize<0, 3>,
              "an entry of cDocNeighbours is not listed in its Unset()");
inline cDocNeighbours &DocNeighbours()
{
    static cDocNeighbours n;
    return n;
}
