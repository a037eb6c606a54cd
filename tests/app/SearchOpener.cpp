// The main menu's search button opens the property search window through the program's registered opener.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "contracts/TouNeighbours.h"
#include "core/TvFile.h"
#include "search/windows/fEstSrchEx.h"
#include "support/TestSupport.h"
#include "support/state/AppState.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the property search window by its two routes and checks the call data it receives. The
// menu button gives CallType 0, while the ShowSearch hook of TouNeighbours gives CallType 1 with
// TouMode set. Both routes exist only after mFeatureWindows::Register, and both end in the one
// fEstSrchEx held by cSingleWindow. Window and registrations outlive a test body, so each test
// unloads and unregisters at its end.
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
    ASSERT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Call.CallType, 0);
    EXPECT_EQ(w.Call.Syubetu, 1);

    w.Unload();
    // No event loop runs here, so deletions queued with deleteLater are carried out by hand before
    // the menu goes.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete menu.data();
    MainMenuWindows::Unregister(QStringLiteral("pbSerch"));
    MainMenuWindows::Unregister(QStringLiteral("pbEstMast"));
    SysLib::SetPostalSearch(nullptr);
}

TEST(SearchOpener, TheBuildingMastersPickerIsTheSearchInBuildingMode)
{
    mFeatureWindows::Register();
    ASSERT_TRUE(TouNeighbours().ShowSearch);
    QWidget caller;
    caller.show();
    cSQLStringX query;
    query.SetSyubetu(1);
    query.SetDefaultItem(QStringLiteral("物件番号"));
    query.QueryClassOn(query.SourceQuery(QStringLiteral("lst0")));
    IEstSearchWindow::Request r;
    r.callerHandle = qint32(caller.winId());
    r.syubetu = 1;
    r.query = &query;
    r.controlChanged = true;
    r.messagePrompt = QStringLiteral("物件情報が変更されています。");
    r.messageTitle = QStringLiteral("変更内容未登録");
    TouNeighbours().ShowSearch(r);
    ASSERT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Call.CallType, 1);
    EXPECT_TRUE(w.Call.TouMode);
    EXPECT_EQ(w.Call.Syubetu, 1);
    EXPECT_EQ(w.Call.CallerHwnd, r.callerHandle);
    // The window holds the caller's own query object, not a copy. The query is a local of this
    // test, so the window must be unloaded before the test returns.
    EXPECT_EQ(w.BukkenSQL, &query);
    EXPECT_TRUE(w.ControlChanged);
    EXPECT_EQ(w.MessagePrompt, r.messagePrompt);
    EXPECT_EQ(w.MessageTitle, r.messageTitle);
    EXPECT_TRUE(w.AllSelButton()->isVisibleTo(&w));
    EXPECT_EQ(w.ResultGrid()->ColIndex(QStringLiteral("選択")), 1);

    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Assigning a fresh object drops the hooks that Register set, so a later test does not find
    // ShowSearch filled.
    TouNeighbours() = cTouNeighbours{};
    SysLib::SetPostalSearch(nullptr);
}

} // namespace
