#pragma once
#include <QList>
#include <QString>

// The matching-mail bodies of the sending side's mails: the properties (by 物件番号, in order) in the templates of
// style (4 "agent_m", 5 "agent_k", 6 "agent_o").
class IAgentMatchingMail
{
public:
    virtual ~IAgentMatchingMail() = default;
    virtual QString ReadMatchingTextBody(const QList<qint32> &numbers, const QString &title, const QString &customer,
                                         const QString &wish, bool detail, int style) = 0;
    // Writes the page file at path anew; gives the page text for the HTML mailer (outlookMode 1), else "" with
    // the file closed off.
    virtual QString WriteMatchingHtmlBody(const QString &path, const QList<qint32> &numbers, const QString &title,
                                          const QString &customer, const QString &wish, bool detail, int style,
                                          const QString &fromAddress, int outlookMode) = 0;
};
