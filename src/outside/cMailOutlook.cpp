#include "outside/cMailOutlook.h"

#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "outside/OutsideProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

namespace {

constexpr int kMailerWaitMs = 3000; // a mail program that has not failed by then has taken the mail
constexpr long kCancelled = 32001;

// Line breaks removed, then the blanks (half- and full-width) at both ends; tabs are no blanks.
QString Clean(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QChar(0x3000); };
    qsizetype b = 0, e = t.size();
    while (b < e && blank(t.at(b)))
        ++b;
    while (e > b && blank(t.at(e - 1)))
        --e;
    return t.mid(b, e - b);
}

// Recipients as a mail program takes them. A recipient without an address but with one as its display name
// (the support address of the start-up windows is given so) is handed over with that as its address; a mail
// program takes no empty address.
struct Recipient
{
    QString name;
    QString address;
};

Recipient Effective(const cMailAddrItem &item)
{
    if (!item.Address().isEmpty())
        return {item.DisplayName(), item.Address()};
    return {QString(), item.DisplayName()};
}

// "Name <address>", the name quoted when it holds characters that would split or end it.
QString NameAddr(const Recipient &r)
{
    if (r.name.isEmpty())
        return r.address;
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"'");
    QString name = r.name;
    bool quote = false;
    for (const QChar c : name)
        quote = quote || specials.contains(c);
    if (quote) {
        name.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        name.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        name = QLatin1Char('"') + name + QLatin1Char('"');
    }
    return name + QStringLiteral(" <") + r.address + QLatin1Char('>');
}

template <class List> QList<Recipient> Recipients(const List &list)
{
    QList<Recipient> out;
    for (const auto &item : list.Items()) {
        const Recipient r = Effective(*item);
        if (!r.address.isEmpty())
            out << r;
    }
    return out;
}

// One field of Thunderbird's compose argument. Its value ends at a quote followed by a comma or the end, so the
// quote is chosen that the value cannot end early with; a value that holds both endings gets a blank after
// each "'," to keep the fields after it intact.
QString Field(const QString &name, QString value)
{
    auto fits = [&](QChar q) { return !value.contains(QString(q) + QLatin1Char(',')) && !value.endsWith(q); };
    QChar q = QLatin1Char('\'');
    if (!fits(q)) {
        if (fits(QLatin1Char('"'))) {
            q = QLatin1Char('"');
        } else {
            value.replace(QStringLiteral("',"), QStringLiteral("' ,"));
            if (value.endsWith(q))
                value += QLatin1Char(' ');
        }
    }
    return name + QLatin1Char('=') + q + value + q;
}

// How a user sets a mail program for the route, told after a mail program could not be started: where the
// environment settings name it.
QString MailerHint(int route)
{
    const QString box = QStringLiteral("環境設定 → プログラム の「次のメールソフトを使用する（HTMLメール）」を選び、"
                                       "その「コマンド」にメールソフトのコマンドを入れてください。");
    if (route != 0)
        return QStringLiteral("メールソフトのコマンドを確かめ、") + box;
    return QStringLiteral("デスクトップの設定（既定のアプリケーション）でメールソフトを選ぶか、") + box;
}

[[noreturn]] void RaiseProgramFailure(const QString &program, const OutsideProgram::Result &r, int route)
{
    const long number = r.started ? (r.crashed ? 51 : r.exitCode) : 53;
    // xdg-email ends with 3 when no mail program is set up for the desktop and 4 when it could not start one; its
    // own text is an English line with the whole mail percent-encoded, kept for the log only.
    const bool noMailer = !r.started || (QFileInfo(program).fileName() == QLatin1String("xdg-email") && !r.crashed &&
                                         (r.exitCode == 3 || r.exitCode == 4));
    if (!noMailer)
        Err::Raise(number, OutsideProgram::Describe(program, r));
    throw TvError(number, QStringLiteral("メールソフトを起動できませんでした。\n") + MailerHint(route), QString(),
                  OutsideProgram::Describe(program, r));
}

void Run(const QString &command, const QStringList &args, int route)
{
    QStringList words = OutsideProgram::SplitCommand(command);
    if (words.isEmpty())
        Err::Raise(53, QStringLiteral("メールプログラムが設定されていません。"));
    const QString program = words.takeFirst();
    const OutsideProgram::Result r = OutsideProgram::Run(program, words + args, kMailerWaitMs);
    if (OutsideProgram::Failed(r))
        RaiseProgramFailure(program, r, route);
}

void CheckAttachments(const QList<QString> &paths)
{
    for (const QString &p : paths) {
        if (!QFileInfo(p).isFile())
            Err::Raise(53, QStringLiteral("%1: %2").arg(Err::StandardDescription(53), p));
    }
}

} // namespace

template <class T> void cMailOutlook::KeyedList<T>::Add(const QString &key, const T &item)
{
    if (!key.isEmpty()) {
        for (const QString &k : m_keys) {
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                Err::Raise(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"));
        }
    }
    m_items << item;
    m_keys << key;
}

template <class T> const T &cMailOutlook::KeyedList<T>::At(qint32 position) const
{
    if (position < 1 || position > m_items.size())
        Err::Raise(9);
    return m_items.at(position - 1);
}

template <class T> const T &cMailOutlook::KeyedList<T>::At(const QString &key) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (!key.isEmpty() && m_keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return m_items.at(i);
    }
    Err::Raise(5);
}

template class cMailOutlook::KeyedList<std::shared_ptr<cMailAddrItem>>;
template class cMailOutlook::KeyedList<QString>;

namespace {
std::shared_ptr<cMailAddrItem> NewItem(const QString &address, const QString &displayName)
{
    auto item = std::make_shared<cMailAddrItem>();
    item->SetAddress(Clean(address));
    item->SetDisplayName(Clean(displayName));
    return item;
}
} // namespace

std::shared_ptr<cMailAddrItem> cMailOutlook::AddToRecip(const QString &key, const QString &address,
                                                        const QString &displayName)
{
    auto item = NewItem(address, displayName);
    m_to.Add(key, item);
    return item;
}

std::shared_ptr<cMailAddrItem> cMailOutlook::AddCcRecip(const QString &key, const QString &address,
                                                        const QString &displayName)
{
    auto item = NewItem(address, displayName);
    m_cc.Add(key, item);
    return item;
}

std::shared_ptr<cMailAddrItem> cMailOutlook::AddBccRecip(const QString &key, const QString &address,
                                                         const QString &displayName)
{
    auto item = NewItem(address, displayName);
    m_bcc.Add(key, item);
    return item;
}

std::shared_ptr<cMailAddrItem> cMailOutlook::ToRecip(qint32 position) const
{
    return m_to.At(position);
}
std::shared_ptr<cMailAddrItem> cMailOutlook::ToRecip(const QString &key) const
{
    return m_to.At(key);
}
std::shared_ptr<cMailAddrItem> cMailOutlook::CcRecip(qint32 position) const
{
    return m_cc.At(position);
}
std::shared_ptr<cMailAddrItem> cMailOutlook::CcRecip(const QString &key) const
{
    return m_cc.At(key);
}
std::shared_ptr<cMailAddrItem> cMailOutlook::BccRecip(qint32 position) const
{
    return m_bcc.At(position);
}
std::shared_ptr<cMailAddrItem> cMailOutlook::BccRecip(const QString &key) const
{
    return m_bcc.At(key);
}

void cMailOutlook::SetSubject(const QString &subject)
{
    m_subject = Clean(subject);
}

void cMailOutlook::AddAttachment(const QString &key, const QString &pathName)
{
    m_attachments.Add(key, pathName);
}

QString cMailOutlook::Attachment(qint32 position) const
{
    return m_attachments.At(position);
}
QString cMailOutlook::Attachment(const QString &key) const
{
    return m_attachments.At(key);
}

QString cMailOutlook::MailerCommand(qint32 outlookType)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysEnvFile());
    ini.SetSectionName(QStringLiteral("Mailer"));
    const bool html = outlookType != 0;
    const QString def = html ? QStringLiteral("thunderbird -compose") : QStringLiteral("xdg-email");
    ini.SetKeyName(html ? QStringLiteral("MailerCommand1") : QStringLiteral("MailerCommand0"));
    ini.SetDefault(def);
    const QString command = ini.GetString().trimmed();
    return command.isEmpty() ? def : command;
}

bool cMailOutlook::Send()
{
    bool taken = true;
    Err::Catch([this] { m_outlookType != 0 ? SendHtmlMailer() : SendDefaultMailer(); },
               [&taken](const TvError &e) {
                   if (e.Number() == kCancelled)
                       return;
                   taken = false;
                   Prompt::MsgBox(
                       QStringLiteral("メール送信エラー\nErrNo : %1 %2").arg(e.Number()).arg(e.Description()),
                       Mb::Critical, QStringLiteral("メール送信"));
               });
    return taken;
}

// xdg-email: every recipient with its display name, the body as plain text whatever BodyType says.
void cMailOutlook::SendDefaultMailer()
{
    CheckAttachments(m_attachments.Items());
    QStringList args = {QStringLiteral("--utf8")};
    // --to takes any text as an address; an address given alone could pass for a mailto: URI with fields of
    // its own.
    for (const Recipient &r : Recipients(m_to))
        args << QStringLiteral("--to") << NameAddr(r);
    for (const Recipient &r : Recipients(m_cc))
        args << QStringLiteral("--cc") << NameAddr(r);
    for (const Recipient &r : Recipients(m_bcc))
        args << QStringLiteral("--bcc") << NameAddr(r);
    if (!m_subject.isEmpty())
        args << QStringLiteral("--subject") << m_subject;
    if (!m_body.isEmpty())
        args << QStringLiteral("--body") << m_body;
    for (const QString &path : m_attachments.Items())
        args << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    Run(MailerCommand(0), args, 0);
}

// Thunderbird's compose fields: To with display names, Cc and Bcc by address, the body from a file.
void cMailOutlook::SendHtmlMailer()
{
    CheckAttachments(m_attachments.Items());
    QStringList fields;
    auto join = [](const QList<Recipient> &list, bool names) {
        QStringList parts;
        for (const Recipient &r : list)
            parts << (names ? NameAddr(r) : r.address);
        return parts.join(QLatin1Char(','));
    };
    const QList<Recipient> to = Recipients(m_to), cc = Recipients(m_cc), bcc = Recipients(m_bcc);
    if (!to.isEmpty())
        fields << Field(QStringLiteral("to"), join(to, true));
    if (!cc.isEmpty())
        fields << Field(QStringLiteral("cc"), join(cc, false));
    if (!bcc.isEmpty())
        fields << Field(QStringLiteral("bcc"), join(bcc, false));
    if (!m_subject.isEmpty())
        fields << Field(QStringLiteral("subject"), m_subject);
    const bool html = m_bodyType != 0;
    fields << QStringLiteral("format=") + (html ? QStringLiteral("html") : QStringLiteral("text"));
    if (!m_body.isEmpty()) {
        // Left for the mail program, which may read it after we return; the system's temporary folder clears it.
        QTemporaryFile file(QDir::temp().filePath(html ? QStringLiteral("tavro-mail-XXXXXX.html")
                                                       : QStringLiteral("tavro-mail-XXXXXX.txt")));
        file.setAutoRemove(false);
        const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + m_body.toUtf8();
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            Err::Raise(75, QStringLiteral("%1: %2").arg(Err::StandardDescription(75), file.fileName()));
        fields << Field(QStringLiteral("message"), file.fileName());
    }
    if (!m_attachments.Items().isEmpty()) {
        QStringList urls;
        // Fully escaped, so that a comma or quote in a file name cannot split the list.
        for (const QString &path : m_attachments.Items())
            urls << QStringLiteral("file://") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/"));
        fields << Field(QStringLiteral("attachment"), urls.join(QLatin1Char(',')));
    }
    Run(MailerCommand(1), {fields.join(QLatin1Char(','))}, 1);
}
