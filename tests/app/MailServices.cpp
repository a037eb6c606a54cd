// The mail area's services as the program hands them to the broker master.
#include "app/fMainMnu.h"
#include "app/mMailServices.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/Cp932.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "mail/windows/fSignChoice.h"
#include "property/EstServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

TEST(MailServices, BrokerMasterBodiesComeFromTheBrokerTemplates)
{
    // Register fills shared tables that outlive this test, so a copy is kept here and assigned
    // back at the end.
    cAgentNeighbours saved = AgentNeighbours();
    mMailServices::Register();
    ASSERT_NE(AgentNeighbours().matchingMail, nullptr);
    EXPECT_NE(AgentNeighbours().mailColumns, nullptr);
    EXPECT_TRUE(MainMenuWindows::IsRegistered(S("ID_Tool_TemplateModelSet")));
    EXPECT_TRUE(MainMenuWindows::IsRegistered(S("ID_Tool_MailSet")));
    // One chooser serves the broker master and the property master.
    ASSERT_NE(AgentNeighbours().mailTemplates, nullptr);
    EXPECT_EQ(EstNeighbours().mail, AgentNeighbours().mailTemplates);
    // If the chooser window is run at all, this runner fails the test instead of waiting for a
    // user.
    fSignChoice::SetModalRunner([](fSignChoice &) { ADD_FAILURE() << "shown"; });
    QString subject = S("件名"), body;
    // The call must succeed without the window: the old subject 件名 is emptied and the body becomes
    // the 一覧 passed in.
    EXPECT_TRUE(
        AgentNeighbours().mailTemplates->ChooseTemplateAndSign(6, 1, subject, body, S("一覧"), {}, 0, false, -1, -1));
    EXPECT_EQ(subject, QString());
    EXPECT_EQ(body, S("一覧"));
    fSignChoice::SetModalRunner({});
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (5, 0)"));
    const QString folder = TestSupport::AppDir() + S("B_Temp/TempMail/");
    QDir().mkpath(folder);
    TestSupport::WriteBytes(folder + S("agent_m.txt"), Cp932::Encode(S("物件：[[ %物件情報% ]]")));
    TestSupport::WriteBytes(folder + S("agent_parts_m.txt"), Cp932::Encode(S("No[[ %Number% ]]")));
    // Only property 5 was inserted. The parts template turns it into No5, which takes the place of
    // %物件情報% in the outer template; 77 has no row and adds no text.
    const QString text = AgentNeighbours().matchingMail->ReadMatchingTextBody({5, 77}, {}, S("0"), S("0"), true, 4);
    EXPECT_EQ(text.toStdString(), S("物件：No5\r\n\r\n").toStdString());
    AgentNeighbours() = saved;
    // No copy of this table was taken, so the pointer set by Register is cleared by hand.
    EstNeighbours().mail = nullptr;
    MainMenuWindows::Unregister(S("ID_Tool_MailSet"));
    MainMenuWindows::Unregister(S("ID_Tool_TemplateModelSet"));
}
