// The property text of broker mails: the text body and the HTML page of the computer and data set.
#include "FixedKeyFixture.h"
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "mail/mWin32ApiMail.h"

#include <QDir>
#include <QFile>

using TestSupport::S;

namespace {

// Runs the mail entry points against a real folder tree below AppDir(): templates are read from
// B_Temp/TempMail and the finished page lands in a folder named after gComputerName. The parts
// template holds no key, so a property shows up simply as one 行 line.
class MatchingPage : public FixedKeyTest::Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        QDir().mkpath(Folder());
        gComputerName = S("PC1");
        AddProperty(5, 0, 0);
        AddProperty(2, 1, 0);
        // Both extensions get the same text, so a difference between the HTML and the text result
        // comes from the route and not from the template.
        for (const char *ext : {".txt", ".html"}) {
            Write(S("agent_k") + S(ext), S("<B>[[ %物件情報% ]]</B>\r\n"));
            Write(S("agent_parts_k") + S(ext), S("行\r\n"));
        }
    }
    static QString Folder() { return TestSupport::AppDir() + S("B_Temp/TempMail/"); }
    static QString PcFolder() { return TestSupport::AppDir() + S("B_Temp/PC1/"); }
    static void Write(const QString &name, const QString &text)
    {
        TestSupport::WriteBytes(Folder() + name, Cp932::Encode(text));
    }
    static QString Html(const QList<qint64> &nos)
    {
        return mWin32Api::WriteMatchingHtmlBody(nos, QString(), S("0"), S("0"), true, 5);
    }
};

TEST_F(MatchingPage, HtmlPageOfTheComputerAndDataSetByRoute)
{
    AppContext::SetSelectNumber(S("2"));
    EXPECT_EQ(mWin32Api::PagePath(), PcFolder() + S("bukken2.html"));
    // The body went to the file, so nothing is returned. Two properties put two 行 lines in place
    // of the key, and the closing lines follow.
    EXPECT_EQ(Html({5, 2}), QString());
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(PcFolder() + S("bukken2.html"))),
              S("<B>行\r\n行\r\n</B>\r\n\r\n</BODY>\r\n</HTML>\r\n"));

    // The Outlook route: the page without its closing lines, returned after a line break.
    gOutlookMode = 1;
    EXPECT_EQ(Html({2}), S("\r\n<B>行\r\n</B>\r\n"));
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(PcFolder() + S("bukken2.html"))), S("<B>行\r\n</B>\r\n\r\n"));
    EXPECT_TRUE(TestSupport::SameList(QDir(PcFolder()).entryList(QDir::Files), {S("bukken2.html")}));

    AppContext::SetSelectNumber(QString());
    EXPECT_EQ(mWin32Api::PagePath(), PcFolder() + S("bukken.html"));
}

TEST_F(MatchingPage, TextMailTouchesNoPage)
{
    EXPECT_EQ(mWin32Api::ReadMatchingTextBody({5, 99, 2}, QString(), S("0"), S("0"), true, 5),
              S("<B>行\r\n行\r\n</B>\r\n"));
    // This check must run before Html() below, which creates the folder. Number 99 has no record
    // and added no line above.
    EXPECT_FALSE(QDir(PcFolder()).exists());
    Html({5});
    const QByteArray page = TestSupport::ReadBytes(mWin32Api::PagePath());
    mWin32Api::ReadMatchingTextBody({2}, QString(), S("0"), S("0"), true, 5);
    EXPECT_EQ(TestSupport::ReadBytes(mWin32Api::PagePath()), page);
}

TEST_F(MatchingPage, FailureRaisesAndLeavesNoPage)
{
    Html({5});
    ASSERT_TRUE(QFile::exists(mWin32Api::PagePath()));
    QFile::remove(Folder() + S("agent_parts_k.html"));
    EXPECT_EQ(TestSupport::ErrorOf([] { Html({5}); }), 53);
    // The page of the first, successful call must be gone too, or a stale page could be taken for
    // the new one.
    EXPECT_TRUE(QDir(PcFolder()).entryList(QDir::Files).isEmpty());

    // A computer folder that cannot be made: B_Temp is a plain file.
    gComputerName = S("PC2");
    QDir(TestSupport::AppDir() + S("B_Temp")).removeRecursively();
    TestSupport::WriteBytes(TestSupport::AppDir() + S("B_Temp"), "x");
    // The templates vanished with B_Temp as well, yet 76 is expected and not the 53 of a missing
    // template.
    EXPECT_EQ(TestSupport::ErrorOf([] { Html({5}); }), 76);
}

TEST_F(MatchingPage, AppendAndReadPageLines)
{
    const QString path = PcFolder() + S("p.html");
    QDir().mkpath(PcFolder());
    mWin32Api::AppendFileLine(path, S("一\r二"));
    mWin32Api::AppendFileLine(path, S("三\n四"));
    EXPECT_EQ(TestSupport::ReadBytes(path), Cp932::Encode(S("一\r二\r\n三\n四\r\n")));
    // Reading puts a line break before each line and none after the last. A lone CR ends a line,
    // so 一 and 二 part, while the lone LF stays inside its line.
    EXPECT_EQ(mWin32Api::ReadPageText(path), S("\r\n一\r\n二\r\n三\n四"));
    // The path uses the existing file p.html as if it were a folder, which gives 75.
    EXPECT_EQ(TestSupport::ErrorOf([&] { mWin32Api::AppendFileLine(path + S("/x"), S("a")); }), 75);
}

} // namespace
