#pragma once
#include "outside/cMailAddrItem.h"

#include <QList>
#include <QString>
#include <memory>

// One mail handed to the user's mail program, where the user looks it over and sends it; nothing is sent from
// here. OutlookType 0 goes through the desktop's default mail program (xdg-email, plain-text body); any other
// value through a mail program that takes an HTML body (Thunderbird's compose command). The command of each
// route is a setting of this computer: [Mailer] MailerCommand0 and MailerCommand1 of <PC>B_SysEnv.ini.
// Send reports its own failures and tells the caller whether the mail program took the mail.
class cMailOutlook
{
public:
    qint32 OutlookType() const { return m_outlookType; }
    void SetOutlookType(qint32 type) { m_outlookType = type; }
    // 0 plain text, any other value HTML; only the HTML route reads it.
    qint32 BodyType() const { return m_bodyType; }
    void SetBodyType(qint32 type) { m_bodyType = type; }

    // The address and the display name lose their line breaks and outer blanks. A non-empty key must be new to
    // its list (compared without case), else error 457 is raised.
    std::shared_ptr<cMailAddrItem> AddToRecip(const QString &key, const QString &address, const QString &displayName);
    std::shared_ptr<cMailAddrItem> AddCcRecip(const QString &key, const QString &address, const QString &displayName);
    std::shared_ptr<cMailAddrItem> AddBccRecip(const QString &key, const QString &address, const QString &displayName);
    // By position from 1 (error 9 beyond the list) or by key (error 5 when absent).
    std::shared_ptr<cMailAddrItem> ToRecip(qint32 position) const;
    std::shared_ptr<cMailAddrItem> ToRecip(const QString &key) const;
    std::shared_ptr<cMailAddrItem> CcRecip(qint32 position) const;
    std::shared_ptr<cMailAddrItem> CcRecip(const QString &key) const;
    std::shared_ptr<cMailAddrItem> BccRecip(qint32 position) const;
    std::shared_ptr<cMailAddrItem> BccRecip(const QString &key) const;

    QString Subject() const { return m_subject; }
    // Stored without line breaks and without blanks at both ends.
    void SetSubject(const QString &subject);
    QString Body() const { return m_body; }
    void SetBody(const QString &body) { m_body = body; }

    void AddAttachment(const QString &key, const QString &pathName);
    QString Attachment(qint32 position) const;
    QString Attachment(const QString &key) const;

    // False when the mail could not be handed over (its message already shown); a cancel in the mail program
    // counts as handed over.
    bool Send();

    // The settings and their defaults.
    static QString MailerCommand(qint32 outlookType);

    template <class T> class KeyedList
    {
    public:
        void Add(const QString &key, const T &item);
        const T &At(qint32 position) const;
        const T &At(const QString &key) const;
        const QList<T> &Items() const { return m_items; }

    private:
        QList<T> m_items;
        QStringList m_keys;
    };

private:
    void SendDefaultMailer();
    void SendHtmlMailer();

    qint32 m_outlookType = 0;
    qint32 m_bodyType = 0;
    QString m_subject;
    QString m_body;
    KeyedList<std::shared_ptr<cMailAddrItem>> m_to, m_cc, m_bcc;
    KeyedList<QString> m_attachments;
};
