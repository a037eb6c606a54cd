// The main menu's search button opens the property search window through the program's registered opener.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/TvFile.h"
#include "search/windows/fEstSrchEx.h"
#include "support/TestSupport.h"
#include "support/state/AppState.h"
#include "ui/SysLibForms.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SearchOpener, TheMenusSearchButtonOpensTheUserSearchOfTheCurrentKind)
{
    AppTestState::PrepareMainMenuFolder();
    mFeatureWindows::Register();
    ASSERT_TRUE(MainMenuWindows::IsRegistered(QStringLiteral("pbSerch")));
    gCurrentSyubetu = 1;
    QPointer<QWidget> menu = CreateMainMenu();
    auto *button = menu->findChild<QPushButton *>(QStringLiteral("pbSerch"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(fEstSrchEx::Exists());
    fEstSrchEx &w = fEstSrchEx::Instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Call.CallType, 0);
    EXPECT_EQ(w.Call.Syubetu, 1);

    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete menu.data();
    MainMenuWindows::Unregister(QStringLiteral("pbSerch"));
    MainMenuWindows::Unregister(QStringLiteral("pbEstMast"));
    SysLib::SetPostalSearch(nullptr);
}

} // namespace
