// The SNS menu of the property master's operator bar: its entries, the plug-in entry and the rights step.
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {

// Opens the SNS menu by clicking pbOperator(10) in a property window whose session is a stub. The
// fixture puts the stub into the shared EstNeighbours() after the base set-up and takes it out
// after the base tear-down. One test reads the entries, then rewrites the SNS settings between
// openings; the other makes CheckBukkenOnlyAuthority return true, which here means refused.
// Expected message boxes are queued with Script().Expect before the click that raises them.
struct Session : IEstSession
{
    bool refuse = false;
    bool CheckFormAccessAuthority() override { return true; }
    int ShowPasswordInput(int) override { return -1; }
    bool CheckBukkenOnlyAuthority() override { return refuse; }
};

class EstSnsMenu : public EstWinTest::Fixture
{
protected:
    Session session;
    void SetUp() override
    {
        EstWinTest::Fixture::SetUp();
        EstNeighbours().session = &session;
    }
    // session is a member of this fixture, so the shared pointer to it must be null again before
    // the fixture object goes.
    void TearDown() override
    {
        EstWinTest::Fixture::TearDown();
        EstNeighbours().session = nullptr;
    }
    QMenu *Open(fEstMastEx *w)
    {
        QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(10)")), Qt::LeftButton);
        QCoreApplication::processEvents();
        return w->findChild<QMenu *>(S("mnuSNS"));
    }
};

TEST_F(EstSnsMenu, EntriesAndThePlugInEntry)
{
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_NE(w, nullptr);
    QMenu *menu = Open(w);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList captions;
    // actions() also returns hidden entries, so popYoutube stands in this list although it is not
    // visible yet.
    for (QAction *a : menu->actions())
        captions << a->objectName() + u'=' + a->text();
    EXPECT_EQ(captions, (QStringList{S("popTwitter=Twitter"), S("popBlog=Blog"), S("popfacebook=facebook"),
                                     S("popYoutube=Youtube")}));
    auto *youtube = menu->findChild<QAction *>(S("popYoutube"));
    EXPECT_FALSE(youtube->isVisible());
    menu->hide();

    // Set up while the program runs: shown at the next opening.
    IniFile::WriteString(gAppPath + S("B_system/TESTPCB_SysEnv.ini"), S("SNS"), S("youtube"), S("sh -c true"));
    // The menu is not rebuilt: the same QAction must turn visible, so the setting is read at each
    // opening.
    Open(w);
    EXPECT_TRUE(youtube->isVisible());
    menu->hide();

    // No property on show: every label with an empty line, then the missing program.
    IniFile::WriteString(gAppPath + S("B_system/TESTPCB_SysEnv.ini"), S("SNS"), S("twitter"), QString());
    Script().Expect(S("実行ファイルがありません！"), Mb::OK);
    Open(w);
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->findChild<QAction *>(S("popTwitter"))).center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(Script().Texts().size(), 1);
    const QString text = Cp932::Decode(TestSupport::ReadBytes(gAppPath + S("B_Temp/TESTPC/MSB_twitterTemp.txt")));
    EXPECT_TRUE(text.startsWith(S("物件番号\r\n\r\n物件コード\r\n\r\n")));
}

TEST_F(EstSnsMenu, RefusedRightsShowNoMenu)
{
    session.refuse = true;
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_NE(w, nullptr);
    Script().Expect(S("使用する権限がありません。"), Mb::OK);
    // findChild also finds hidden menus, so null means that a refusal leaves no menu behind.
    EXPECT_EQ(Open(w), nullptr);
    ASSERT_EQ(Script().History().size(), 1);
    EXPECT_EQ(Script().History().last().title, S("SNS"));
}

} // namespace
