// The mail helpers: choosing a boilerplate and a signature.
#include "mail/ISignChoice.h"
#include "mail/mMail.h"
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
