/*
 * Builds mails and sends them through a stub mail program, then compares what the stub received
 * with what the mail held. Route 0 passes each field as an argument of its own; route 1 passes a
 * single string of compose fields and puts the body in a file. A test first stores the command
 * line for the route in the settings, then fills and sends the mail, and last reads the arguments
 * the stub recorded. The list test needs no program, since keys, trimming and lookup are settled
 * when a value is added. Failures have to show a message and make Send answer false.
 */
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "outside/cMailOutlook.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using TestSupport::SameList;

// A recording stub in place of a route's mail program: it writes its arguments, NUL-separated, beside itself.
class MailComposer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blank and the Japanese letters in the path make a command line that is split or
        // encoded wrongly fail to start the stub.
        m_stub = TestSupport::AppDir() + QStringLiteral("メール stub");
        // printf repeats its format for each argument, so blanks, quotes and line breaks inside an
        // argument survive and only the NUL separates them. The exit code is 0 unless STUB_EXIT is
        // set in the environment.
        TestSupport::WriteBytes(m_stub, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\nexit ${STUB_EXIT:-0}\n");
        QFile::setPermissions(m_stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_system"));
        m_pdf = TestSupport::AppDir() + QStringLiteral("物件 図面.pdf");
        // The comma and the apostrophe are the very characters that separate and quote values in
        // the compose string, so this name tests their encoding.
        m_odd = TestSupport::AppDir() + QStringLiteral("a,b'c.jpg");
        TestSupport::WriteBytes(m_pdf, "%PDF");
        TestSupport::WriteBytes(m_odd, "jpg");
    }
    // Keeps one command per route, under MailerCommand0 or MailerCommand1. SetString answers 0
    // when writing fails. A failed assertion here leaves only this helper; the calling test is
    // marked as failed but runs on.
    void SetCommand(int route, const QString &command)
    {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysEnvFile());
        ini.SetSectionName(QStringLiteral("Mailer"));
        ini.SetKeyName(QStringLiteral("MailerCommand%1").arg(route));
        ASSERT_NE(ini.SetString(command), 0);
    }
    QStringList Args() const
    {
        QStringList a = QString::fromUtf8(TestSupport::ReadBytes(m_stub + QStringLiteral(".args"))).split(QChar(0));
        // Each argument ends with a NUL, so the split yields one empty piece too many: "a", NUL,
        // "b", NUL gives a, b and an empty string.
        if (!a.isEmpty())
            a.removeLast();
        return a;
    }
    // The mail of the broker sending: named and unnamed recipients, the support address given as a name only.
    void Fill(cMailOutlook &m, int bodyType)
    {
        m.AddToRecip(QStringLiteral("1"), QStringLiteral("a@example.jp"), QStringLiteral("山田 太郎"));
        m.AddToRecip(QStringLiteral("2"), QStringLiteral("b@example.jp"), QString());
        m.AddCcRecip(QString(), QStringLiteral("c@example.jp"), QStringLiteral("営業部, 本社"));
        m.AddBccRecip(QString(), QString(), QStringLiteral("support@example.jp"));
        // The inner double blank has to stay, while the line break and blanks at the end have to
        // go. The apostrophe followed by a comma would end a value in single quotes too early on
        // route 1.
        m.SetSubject(QStringLiteral("物件のご案内  'A', 新着\r\n  "));
        m.SetBodyType(bodyType);
        // Unlike the subject, the body keeps its line break and its trailing blanks.
        m.SetBody(QStringLiteral("<p>本文  1行目</p>\r\n2行目  "));
        m.AddAttachment(QStringLiteral("図面"), m_pdf);
        m.AddAttachment(QString(), m_odd);
    }

    QString m_stub, m_pdf, m_odd;
};

TEST_F(MailComposer, DefaultMailerGetsTheMailAsPlainArguments)
{
    // The setting is a command line: a quoted program path with a blank, then arguments of its own.
    SetCommand(0, QStringLiteral("\"%1\" --extra").arg(m_stub));
    cMailOutlook m;
    Fill(m, 1);
    m.SetOutlookType(0);
    EXPECT_TRUE(m.Send());
    // The argument from the setting comes before those of the mail. A display name that holds a
    // comma is put in double quotes so that it can't be read as two recipients, and the Bcc entry
    // without an address uses its name as the address. Body type 1 makes no difference to how the
    // body is passed on this route.
    EXPECT_TRUE(SameList(Args(), {"--extra", "--utf8", "--to", "山田 太郎 <a@example.jp>", "--to", "b@example.jp",
                                  "--cc", "\"営業部, 本社\" <c@example.jp>", "--bcc", "support@example.jp", "--subject",
                                  "物件のご案内  'A', 新着", "--body", "<p>本文  1行目</p>\r\n2行目  ", "--attach",
                                  m_pdf, "--attach", m_odd}));
}

TEST_F(MailComposer, HtmlMailerGetsComposeFieldsAndTheBodyInAFile)
{
    SetCommand(1, QStringLiteral("\"%1\" -compose").arg(m_stub));
    // Both body types go through the same command; the type decides the extension of the body file
    // and the format field.
    for (const int bodyType : {1, 0}) {
        cMailOutlook m;
        Fill(m, bodyType);
        m.SetOutlookType(1);
        m.Send();
        const QStringList args = Args();
        // Two arguments mean that the whole compose string arrived in one piece after -compose, in
        // spite of the blanks in it.
        ASSERT_EQ(args.size(), 2);
        EXPECT_EQ(args.at(0), QStringLiteral("-compose"));

        const QString fields = args.at(1);
        const auto message = QRegularExpression(QStringLiteral(",message='([^']*)'")).match(fields);
        ASSERT_TRUE(message.hasMatch()) << fields.toStdString();
        const QString bodyFile = message.captured(1);
        EXPECT_TRUE(bodyFile.endsWith(bodyType ? QStringLiteral(".html") : QStringLiteral(".txt")));
        // The body file starts with the UTF-8 byte order mark, and the body follows it byte for
        // byte.
        EXPECT_EQ(TestSupport::ReadBytes(bodyFile),
                  QByteArray("\xEF\xBB\xBF") + QStringLiteral("<p>本文  1行目</p>\r\n2行目  ").toUtf8());
        // The file is still there after Send, because the mail program reads it by its path; the
        // test therefore removes it itself.
        QFile::remove(bodyFile);

        const auto attach = QRegularExpression(QStringLiteral(",attachment='([^']*)'$")).match(fields);
        ASSERT_TRUE(attach.hasMatch()) << fields.toStdString();
        QStringList paths;
        // Splitting at commas works only because the comma in "a,b'c.jpg" is percent-encoded. Left
        // as it is, it would give three paths instead of two, and its apostrophe would end the
        // match early.
        for (const QString &url : attach.captured(1).split(QLatin1Char(',')))
            paths << QUrl::fromEncoded(url.toLatin1()).toLocalFile();
        EXPECT_TRUE(SameList(paths, {m_pdf, m_odd}));

        // Cc and Bcc by address only; the subject's "'," makes it take the other quote.
        EXPECT_TRUE(fields.startsWith(QStringLiteral("to='山田 太郎 <a@example.jp>,b@example.jp',cc='c@example.jp',"
                                                     "bcc='support@example.jp',subject=\"物件のご案内  'A', 新着\","
                                                     "format=") +
                                      (bodyType ? QStringLiteral("html") : QStringLiteral("text")) +
                                      QStringLiteral(",message=")))
            << fields.toStdString();
    }
}

TEST_F(MailComposer, ListsKeysAndTrimming)
{
    cMailOutlook m;
    struct Row
    {
        char list; // 't' To, 'c' Cc, 'b' Bcc, 'a' attachment
        const char *key, *address, *name;
        long error; // 0: added
        const char *storedAddress, *storedName;
    };
    // The rows build on one another in a single mail: a row expecting 457 collides with a key
    // added by an earlier row, so the order matters.
    const Row rows[] = {
        {'t', "k1", " a@example.jp \r\n", "山田\r\n太郎 ", 0, "a@example.jp", "山田太郎"},
        {'t', "k2", "b@exa\nmple.jp", "", 0, "b@example.jp", ""}, // an empty display name stays empty
        {'t', "K1", "c@example.jp", "", 457, nullptr, nullptr},   // keys are compared without case
        {'t', "", "d@example.jp", "　全角 ", 0, "d@example.jp", "全角"},
        {'t', "", "e@example.jp", "\t", 0, "e@example.jp", "\t"}, // empty keys never collide; a tab is no blank
        {'c', "k1", "f@example.jp", "", 0, "f@example.jp", ""},   // each list has its own keys
        {'b', "k1", "g@example.jp", "", 0, "g@example.jp", ""},
        {'b', "k1", "h@example.jp", "", 457, nullptr, nullptr},
        {'a', "p", "/tmp/a b.pdf", "", 0, "/tmp/a b.pdf", nullptr},
        {'a', "P", "/tmp/c.pdf", "", 457, nullptr, nullptr},
    };
    for (const Row &r : rows) {
        const QString key = QString::fromUtf8(r.key), address = QString::fromUtf8(r.address),
                      name = QString::fromUtf8(r.name);
        long error = 0;
        std::shared_ptr<cMailAddrItem> item;
        // A refused add leaves item null and puts the number of the thrown error into error;
        // otherwise error stays 0.
        Err::Catch(
            [&] {
                switch (r.list) {
                case 't':
                    item = m.AddToRecip(key, address, name);
                    break;
                case 'c':
                    item = m.AddCcRecip(key, address, name);
                    break;
                case 'b':
                    item = m.AddBccRecip(key, address, name);
                    break;
                default:
                    m.AddAttachment(key, address);
                }
            },
            [&](const TvError &e) { error = e.Number(); });
        EXPECT_EQ(error, r.error) << r.address;
        // Attachments return no item, so their stored path is checked after the loop instead.
        if (r.error || !item)
            continue;
        EXPECT_EQ(item->Address(), QString::fromUtf8(r.storedAddress));
        EXPECT_EQ(item->DisplayName(), QString::fromUtf8(r.storedName)) << r.address;
    }
    // By position from 1 and by key; a refused add left nothing behind.
    EXPECT_EQ(m.ToRecip(1)->Address(), QStringLiteral("a@example.jp"));
    // Key and position have to give the same shared object, not merely equal contents.
    EXPECT_EQ(m.ToRecip(QStringLiteral("K2")), m.ToRecip(2));
    EXPECT_EQ(m.ToRecip(3)->Address(), QStringLiteral("d@example.jp"));
    EXPECT_EQ(m.CcRecip(QStringLiteral("k1"))->Address(), QStringLiteral("f@example.jp"));
    EXPECT_EQ(m.BccRecip(1)->Address(), QStringLiteral("g@example.jp"));
    EXPECT_EQ(m.Attachment(QStringLiteral("p")), QStringLiteral("/tmp/a b.pdf"));
    EXPECT_THROW(m.ToRecip(5), TvError);
    EXPECT_THROW(m.BccRecip(2), TvError);
    EXPECT_THROW(m.CcRecip(QStringLiteral("nokey")), TvError);

    for (const auto &[given, stored] : QList<std::pair<QString, QString>>{
             {QStringLiteral("物件のご案内 \r\n  "), QStringLiteral("物件のご案内")},
             {QStringLiteral("  前\r\n後  "), QStringLiteral("前後")},
             {QStringLiteral("\r\n"), QString()},
         }) {
        // Line breaks are dropped wherever they stand, and blanks go only at the ends. A subject
        // made of a line break alone becomes empty.
        m.SetSubject(given);
        EXPECT_EQ(m.Subject(), stored);
    }
    m.SetBody(QStringLiteral("  本文\r\n  "));
    EXPECT_EQ(m.Body(), QStringLiteral("  本文\r\n  "));
}

TEST_F(MailComposer, FailuresAreShownAndNeverReportedAsSent)
{
    struct Row
    {
        const char *what;
        int route;
        QString command;
        const char *shown; // part of the message
    };
    const QString missing = TestSupport::AppDir() + QStringLiteral("ない mailer");
    // xdg-email on a desktop without a mail program: its own line is English with the mail percent-encoded.
    const QString xdg = TestSupport::AppDir() + QStringLiteral("xdg-email");
    // The script writes its line to the error output and ends with 3. The message shown must carry
    // that code but our own text.
    TestSupport::WriteBytes(xdg, "#!/bin/sh\necho \"xdg-email: no method available for opening "
                                 "'mailto:a%40example.jp?subject=%E7%89%A9'\" >&2\nexit 3\n");
    QFile::setPermissions(xdg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Both routes send the user to the environment settings' program page and its command box.
    const char *const settings = "環境設定 → プログラム の「次のメールソフトを使用する（HTMLメール）」を選び、"
                                 "その「コマンド」にメールソフトのコマンドを入れてください。";
    const QByteArray desktop = QByteArray("ErrNo : 53 メールソフトを起動できませんでした。\n"
                                          "デスクトップの設定（既定のアプリケーション）でメールソフトを選ぶか、") +
                               settings;
    const QByteArray html =
        QByteArray("ErrNo : 53 メールソフトを起動できませんでした。\nメールソフトのコマンドを確かめ、") + settings;
    const QByteArray xdgShown = QByteArray(desktop).replace("ErrNo : 53 ", "ErrNo : 3 ");
    // A row holds bare pointers to its text, so desktop, html and xdgShown have to remain alive as
    // named variables until the loop is done.
    const QList<Row> rows = {
        {"no such program, default route", 0, QStringLiteral("\"%1\"").arg(missing), desktop.constData()},
        {"no such program, html route", 1, QStringLiteral("\"%1\" -compose").arg(missing), html.constData()},
        {"program ends with an error", 0, QStringLiteral("sh -c \"exit 4\""), "ErrNo : 4 "},
        {"xdg-email finds no mail program", 0, QStringLiteral("\"%1\"").arg(xdg), xdgShown.constData()},
    };
    for (const Row &r : rows) {
        SetCommand(r.route, r.command);
        TestSupport::Script().Expect(QStringLiteral("メール送信エラー\n") + QString::fromUtf8(r.shown), Mb::OK);
        cMailOutlook m;
        m.AddToRecip(QString(), QStringLiteral("a@example.jp"), QString());
        m.SetOutlookType(r.route);
        EXPECT_FALSE(m.Send()) << r.what;
        ASSERT_FALSE(TestSupport::Script().History().isEmpty()) << r.what;
        // The history grows with each row, so the last entry is the one for this row.
        const auto &seen = TestSupport::Script().History().last();
        EXPECT_EQ(seen.title, QStringLiteral("メール送信")) << r.what;
        EXPECT_EQ(seen.style, int(Mb::Critical)) << r.what;
        // A percent sign would mean that the program's own line, with the encoded mail address,
        // had reached the user.
        EXPECT_FALSE(seen.text.contains(u'%')) << r.what << ": " << seen.text.toStdString();
        EXPECT_FALSE(seen.text.contains(QStringLiteral("B_SysEnv.ini"))) << r.what;
    }
    // A missing attachment stops the mail before any program starts.
    SetCommand(0, QStringLiteral("\"%1\"").arg(m_stub));
    TestSupport::Script().Expect(QStringLiteral("ErrNo : 53 "), Mb::OK);
    cMailOutlook m;
    m.AddAttachment(QString(), TestSupport::AppDir() + QStringLiteral("ない.pdf"));
    EXPECT_FALSE(m.Send());
    // The stub writes this file as soon as it runs, so its absence shows that the attachment was
    // checked before the start.
    EXPECT_FALSE(QFileInfo::exists(m_stub + QStringLiteral(".args")));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// Runs without the fixture and stores no command, so the built-in ones answer. The unknown route 7
// gets the same command as route 1.
TEST(MailSettings, RouteCommandsDefault)
{
    EXPECT_EQ(cMailOutlook::MailerCommand(0), QStringLiteral("xdg-email"));
    EXPECT_EQ(cMailOutlook::MailerCommand(1), QStringLiteral("thunderbird -compose"));
    EXPECT_EQ(cMailOutlook::MailerCommand(7), QStringLiteral("thunderbird -compose"));
}

} // namespace
