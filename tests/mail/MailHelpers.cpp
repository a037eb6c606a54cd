// The mail helpers: choosing a boilerplate and a signature.
#include "core/TvError.h"
#include "mail/ISignChoice.h"
#include "mail/mMail.h"
#include "outside/cMailOutlook.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Records what the chooser was told, in order, and answers with a fixed result.
class RecordingChooser : public ISignChoice
{
public:
    explicit RecordingChooser(QString answer) : m_answer(std::move(answer)) {}
    QStringList calls;
    void SetActionNo(qint16 v) override { calls << S("ActionNo=%1").arg(v); }
    void SetPhMode(qint16 v) override { calls << S("PhMode=%1").arg(v); }
    void SetAddContents(const QString &v) override { calls << S("AddContents=") + v; }
    void SetHeader(const QString &v) override { calls << S("Header=") + v; }
    void SetCustMode(qint16 v) override { calls << S("CustMode=%1").arg(v); }
    void SetRegulationOnly(bool v) override { calls << S("RegulationOnly=%1").arg(int(v)); }
    void SetSignNo(qint16 v) override { calls << S("SignNo=%1").arg(v); }
    void SetTemplateNo(qint16 v) override { calls << S("TemplateNo=%1").arg(v); }
    QString SubLoad() override
    {
        calls << S("SubLoad");
        return m_answer;
    }

private:
    QString m_answer;
};

TEST(MailHelpers, ChoiceSplitsAtTheFirstSeparatorOnly)
{
    const struct
    {
        const char *answer, *subject, *body;
        bool chosen;
    } cases[] = {
        {"件名||||本文A||||本文B", "件名", "本文A||||本文B", true},
        {"件名||||", "件名", "", true},
        {"||||本文", "", "本文", true},
        {"件名だけ", "件名だけ", "", true},
        // Cancelled: the subject stays and the body is the added contents.
        {"", "元の件名", "物件情報", false},
    };
    for (const auto &c : cases) {
        RecordingChooser chooser{S(c.answer)};
        QString subject = S("元の件名");
        QString body = S("元の本文");
        EXPECT_EQ(
            mMail::ChooseTemplateAndSign(chooser, 7, 1, subject, body, S("物件情報"), S("見出し"), 2, false, -1, 3),
            c.chosen)
            << c.answer;
        EXPECT_EQ(subject, S(c.subject)) << c.answer;
        EXPECT_EQ(body, S(c.body)) << c.answer;
        EXPECT_TRUE(TestSupport::SameList(chooser.calls, {S("ActionNo=7"), S("PhMode=1"), S("AddContents=物件情報"),
                                                          S("Header=見出し"), S("CustMode=2"), S("RegulationOnly=0"),
                                                          S("SignNo=3"), S("TemplateNo=-1"), S("SubLoad")}));
    }
    EXPECT_EQ(mMail::TextToVariant(QString()).toString(), QString());
    EXPECT_EQ(mMail::TextToVariant(S("a@ex.jp")).typeId(), QMetaType::QString);
}

} // namespace

namespace {
// What the mail program would have been handed.
struct HandedMail
{
    int calls = 0;
    QString to, subject, body;
    int outlookType = -1, bodyType = -1;
    QStringList attachments;
};

std::function<bool(cMailOutlook &)> Recorder(HandedMail &seen, bool taken)
{
    return [&seen, taken](cMailOutlook &m) {
        ++seen.calls;
        seen.to = m.ToRecip(1)->Address();
        seen.subject = m.Subject();
        seen.body = m.Body();
        seen.outlookType = m.OutlookType();
        seen.bodyType = m.BodyType();
        for (int i = 1;; ++i) {
            try {
                seen.attachments << m.Attachment(i);
            } catch (const TvError &) {
                break;
            }
        }
        return taken;
    };
}
} // namespace

TEST(MailHelpers, ShowOutlookMailHandsOverTheMailOrNothing)
{
    // Nothing to do: an empty recipient or another mode starts no mail program and counts as done.
    for (const auto &[address, mode] : {std::pair{QString(), 0}, std::pair{S("a@ex.jp"), 2}}) {
        HandedMail seen;
        EXPECT_TRUE(
            mMail::ShowOutlookMail(address, S("件名"), S("本文"), false, true, {S("/x")}, mode, Recorder(seen, true)));
        EXPECT_EQ(seen.calls, 0);
    }
    HandedMail seen;
    const QStringList files = {S("/tmp/b.pdf"), QString(), S("/tmp/a.jpg")};
    EXPECT_TRUE(
        mMail::ShowOutlookMail(S("a@ex.jp"), S("件名"), S("<p>本文</p>"), true, true, files, -1, Recorder(seen, true)));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.to, S("a@ex.jp"));
    EXPECT_EQ(seen.subject, S("件名"));
    EXPECT_EQ(seen.body, S("<p>本文</p>"));
    EXPECT_EQ(seen.outlookType, 1);
    EXPECT_EQ(seen.bodyType, 1);
    EXPECT_TRUE(TestSupport::SameList(seen.attachments, {S("/tmp/b.pdf"), S("/tmp/a.jpg")}));
    // Without the attach flag no file goes along; a plain body is text.
    HandedMail plain;
    EXPECT_TRUE(mMail::ShowOutlookMail(S("a@ex.jp"), S("s"), S("b"), false, false, files, 0, Recorder(plain, true)));
    EXPECT_EQ(plain.bodyType, 0);
    EXPECT_TRUE(plain.attachments.isEmpty());
    // The mail program not taking it is a failure; its message was shown there.
    HandedMail refused;
    EXPECT_FALSE(mMail::ShowOutlookMail(S("a@ex.jp"), S("s"), S("b"), false, false, {}, 0, Recorder(refused, false)));
    // A failure while the mail is made is shown here.
    TestSupport::Script().Expect(S("メール送信エラー"), Mb::OK);
    EXPECT_FALSE(mMail::ShowOutlookMail(S("a@ex.jp"), S("s"), S("b"), false, false, {}, 0,
                                        [](cMailOutlook &) -> bool { Err::Raise(287, S("拒否"), S("test")); }));
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    const auto &box = TestSupport::Script().History().last();
    EXPECT_EQ(box.text, S("メール送信エラー\r\nErrNo : 287 拒否"));
    EXPECT_EQ(box.title, S("メール送信"));
    EXPECT_EQ(box.style, Mb::OKOnly | Mb::Critical);
}
