// The main menu's flyer button opens the flyer printing window, made on first use; its close brings the menu back,
// and the property search's close finds it again by its window id.
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/TvFile.h"
#include "flyers/windows/fAdvPrint.h"
#include "support/TestSupport.h"
#include "support/state/AppState.h"
#include "ui/SysLibForms.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FlyerOpener, TheFlyerButtonOpensThePrintingWindowInTheMenusPlace)
{
    AppTestState::PrepareMainMenuFolder();
    mFeatureWindows::Register();
    ASSERT_TRUE(MainMenuWindows::IsRegistered(QStringLiteral("pbChirashi")));
    EXPECT_EQ(cSingleWindow<fAdvPrint>::Existing(), nullptr);
    gCurrentSyubetu = 3;
    QPointer<QWidget> menu = CreateMainMenu();
    auto *button = menu->findChild<QPushButton *>(QStringLiteral("pbChirashi"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<fAdvPrint> w = cSingleWindow<fAdvPrint>::Existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(TestSupport::S("チラシ印刷")));
    EXPECT_EQ(w->mSyubetu, 3);
    EXPECT_FALSE(menu->isVisible());

    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(w);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(gCurrentSyubetu, 3);

    delete menu.data();
    for (const char *c : {"pbChirashi", "pbSerch", "pbEstMast"})
        MainMenuWindows::Unregister(QString::fromLatin1(c));
    SysLib::SetPostalSearch(nullptr);
}

} // namespace
