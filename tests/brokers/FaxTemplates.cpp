// The Word template of a FAX sheet kind: when closing offers to store it, and storing it with the copy into
// B_Temp/, the question before replacing another file of that name, and a failed copy that writes nothing.
#include "brokers/mFaxTemplates.h"
#include "core/AppContext.h"
#include "data/SysLib.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class FaxTemplates : public ::testing::Test
{
protected:
    QString temp = gAppPath + S("B_Temp/");
    QString elsewhere = TestSupport::AppDir() + S("mine/");
    int copies = 0;
    void SetUp() override
    {
        QDir().mkpath(temp);
        QDir().mkpath(elsewhere);
        QDir().mkpath(gAppPath + S("B_system"));
    }
    void TearDown() override { mFaxTemplates::SetCopyHook({}); }
};

TEST_F(FaxTemplates, ClosingOffersToStoreOnlyARealChange)
{
    const struct
    {
        qint32 kind;
        const char *box;
        bool changed;
    } cases[] = {{7, "", false},         {7, "fax_o.DOCX", false}, {7, "/tmp/x/Fax_O.docx", false},
                 {7, "fax2.docx", true}, {0, "Fax_M.docx", false}, {1, "Fax_M.docx", true}};
    for (const auto &c : cases)
        EXPECT_EQ(mFaxTemplates::IsChanged(c.kind, S(c.box)), c.changed) << c.kind << ' ' << c.box;
    EXPECT_EQ(SysLib::GetFaxTemplateFile(7), S("Fax_O.docx")); // without the key
    EXPECT_TRUE(mFaxTemplates::KeyOf(3).isEmpty());

    TestSupport::Script().ExpectText(S("用紙選択"), elsewhere + S("fax2.docx"));
    EXPECT_EQ(mFaxTemplates::ChooseTemplate(), elsewhere + S("fax2.docx"));
    TestSupport::Script().ExpectText(S("用紙選択"), S("<cancel>"));
    EXPECT_EQ(mFaxTemplates::ChooseTemplate(), QString());
}

TEST_F(FaxTemplates, StoringCopiesAChoiceFromElsewhereAndAsksBeforeReplacing)
{
    // Chosen inside B_Temp/: only the key.
    TestSupport::WriteBytes(temp + S("inside.docx"), "in");
    mFaxTemplates::SetCopyHook([this](const QString &, const QString &) { return ++copies, true; });
    EXPECT_TRUE(mFaxTemplates::SaveTemplateChoice(0, S("inside.docx"), temp + S("inside.docx")));
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), S("inside.docx"));
    mFaxTemplates::SetCopyHook({});

    // From another folder: copied, then the key.
    TestSupport::WriteBytes(elsewhere + S("fax2.docx"), "mine");
    EXPECT_TRUE(mFaxTemplates::SaveTemplateChoice(1, S("fax2.docx"), elsewhere + S("fax2.docx")));
    EXPECT_EQ(TestSupport::ReadBytes(temp + S("fax2.docx")), QByteArray("mine"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(1), S("fax2.docx"));

    // Another file of that name is already there: No keeps it and writes nothing, Yes replaces it.
    TestSupport::WriteBytes(elsewhere + S("fax2.docx"), "newer");
    TestSupport::Script().Expect(S("同じ名前のFAX用紙が既にあります。"), Mb::No);
    EXPECT_FALSE(mFaxTemplates::SaveTemplateChoice(7, S("fax2.docx"), elsewhere + S("fax2.docx")));
    EXPECT_EQ(TestSupport::ReadBytes(temp + S("fax2.docx")), QByteArray("mine"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(7), S("Fax_O.docx"));
    TestSupport::Script().Expect(S("置き換えますか？"), Mb::Yes);
    EXPECT_TRUE(mFaxTemplates::SaveTemplateChoice(7, S("fax2.docx"), elsewhere + S("fax2.docx")));
    EXPECT_EQ(TestSupport::ReadBytes(temp + S("fax2.docx")), QByteArray("newer"));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(7), S("fax2.docx"));

    // A copy that fails writes no key.
    TestSupport::WriteBytes(elsewhere + S("fax3.docx"), "3");
    mFaxTemplates::SetCopyHook([](const QString &, const QString &) { return false; });
    EXPECT_FALSE(mFaxTemplates::SaveTemplateChoice(0, S("fax3.docx"), elsewhere + S("fax3.docx")));
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), S("inside.docx"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace
