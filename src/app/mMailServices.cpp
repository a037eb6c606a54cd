#include "app/mMailServices.h"

#include "app/ISession.h"
#include "app/fMainMnu.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/DocNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "images/windows/fEstDocuments.h"
#include "mail/mMail.h"
#include "mail/mWin32ApiMail.h"
#include "mail/windows/fSignChoice.h"
#include "mail/windows/fSignMast.h"
#include "mail/windows/fTemplateMast.h"
#include "mail/windows/mMailGrid.h"
#include "outside/cMailOutlook.h"
#include "property/EstServices.h"

namespace {
QList<qint64> Numbers(const QList<qint32> &numbers)
{
    QList<qint64> out;
    out.reserve(numbers.size());
    for (qint32 n : numbers)
        out << n;
    return out;
}

// The property text of the broker master's mails from the broker templates. The page is always the computer's
// own page of the data set (the broker master asks for the same path), and the route is the program's.
class MatchingMailForAgents : public IAgentMatchingMail
{
public:
    QString ReadMatchingTextBody(const QList<qint32> &numbers, const QString &title, const QString &customer,
                                 const QString &wish, bool detail, int style) override
    {
        return mWin32Api::ReadMatchingTextBody(Numbers(numbers), title, customer, wish, detail, style);
    }
    QString WriteMatchingHtmlBody(const QString &, const QList<qint32> &numbers, const QString &title,
                                  const QString &customer, const QString &wish, bool detail, int style, const QString &,
                                  int) override
    {
        return mWin32Api::WriteMatchingHtmlBody(Numbers(numbers), title, customer, wish, detail, style);
    }
};

class MailColumnsForAgents : public IAgentMailColumns
{
public:
    void LoadGridColumns(const QString &section, cGridView &grid, const QString &code) override
    {
        mMail::LoadGridColumns(section, grid, code);
    }
    void SaveGridColumns(const QString &section, cGridView &grid, const QString &code) override
    {
        mMail::SaveGridColumns(section, grid, code);
    }
};
// The boilerplate chooser of every single mail, and the property master's mail with its file.
class MailTemplates : public IEstMail
{
public:
    bool ChooseTemplateAndSign(int action, int mobileFlag, QString &subject, QString &body,
                               const QString &extraContents, const QString &header, int customerMode, bool rulesOnly,
                               qint32 templateNo, qint32 signNo) override
    {
        fSignChoice chooser;
        return mMail::ChooseTemplateAndSign(chooser, action, mobileFlag, subject, body, extraContents, header,
                                            customerMode, rulesOnly, int(templateNo), int(signNo));
    }
    // No recipient: the user addresses the mail in the mail program.
    void Send(const QString &subject, const QString &body, const QString &attachment, int route) override
    {
        Err::Catch(
            [&] {
                cMailOutlook mail;
                mail.SetOutlookType(route);
                mail.SetSubject(subject);
                mail.SetBody(body);
                if (!attachment.isEmpty())
                    mail.AddAttachment(QString(), attachment);
                mail.Send();
            },
            [](const TvError &e) {
                Prompt::MsgBox(QStringLiteral("メール送信エラー\r\nErrNo : %1 %2").arg(e.Number()).arg(e.Description()),
                               Mb::OKOnly | Mb::Critical, QStringLiteral("メール送信"));
            });
    }
};
} // namespace

namespace mMailServices {
void Register()
{
    static MatchingMailForAgents matching;
    static MailColumnsForAgents columns;
    static MailTemplates templates;
    cAgentNeighbours &a = AgentNeighbours();
    a.mailTemplates = &templates;
    EstNeighbours().mail = &templates;
    // The document manager's mails: action 1, phone mode 1, no added contents or header, nothing preselected.
    DocNeighbours().ChooseTemplateAndSign = [](QString &subject, QString &body) {
        return templates.ChooseTemplateAndSign(1, 1, subject, body, QString(), QString(), 0, false, -1, -1);
    };
    // The document manager's files go to the mail program of gOutlookMode, addressed when a recipient is given.
    DocNeighbours().SendMail = [](const QString &to, const QString &toName, const QString &subject, const QString &body,
                                  const QStringList &paths) {
        cMailOutlook mail;
        if (!to.isEmpty())
            mail.AddToRecip(QString(), to, toName);
        mail.SetSubject(subject);
        mail.SetBody(body);
        for (int i = 0; i < paths.size(); ++i)
            mail.AddAttachment(QString::number(i), paths[i]);
        mail.SetOutlookType(gOutlookMode);
        return mail.Send();
    };
    // The broker master's mails go to the mail program their route names.
    a.HandOverMail = [](cMailOutlook &mail) { return mail.Send(); };
    MainMenuWindows::Register(QStringLiteral("ID_Tool_MailSet"), [](QWidget *menu) -> QWidget * {
        auto *w = new fSignMast;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->CheckFormAccessAuthority = [] { return gSession && gSession->CheckFormAccessAuthority(); };
        w->SubLoad(menu);
        return w;
    });
    // The template editor is modal and has no owner; the menu stays beneath it.
    MainMenuWindows::Register(QStringLiteral("ID_Tool_TemplateModelSet"), [](QWidget *) -> QWidget * {
        fTemplateMast w;
        w.exec();
        return nullptr;
    });
    a.matchingMail = &matching;
    a.mailColumns = &columns;
}
} // namespace mMailServices
