#pragma once
// The program started as a user starts it, through its start-up to the main menu, every feature window registered
// as the real start-up registers them; pauses pass at once.
#include "app/TvMain.h"
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/Clock.h"
#include "ui/cSingleWindow.h"

#include <QPointer>

namespace TestSupport {
// The main menu once it stands; null when the start-up did not reach it.
inline QPointer<fMainMnu> StartToTheMainMenu()
{
    Clock::SetPausesPass(true);
    mFeatureWindows::Register();
    TvMain::SetMainMenuFactory(&CreateMainMenu);
    if (TvMain::Start({}) != TvMain::StartResult::MainMenu)
        return nullptr;
    return cSingleWindow<fMainMnu>::Existing();
}
} // namespace TestSupport
