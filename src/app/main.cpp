#include "app/TvMain.h"
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"

int main(int argc, char *argv[])
{
    // The start-up hands the program over to the main menu, which opens the registered windows.
    mFeatureWindows::Register();
    TvMain::SetMainMenuFactory(&CreateMainMenu);
    return TvMain::Main(argc, argv);
}
