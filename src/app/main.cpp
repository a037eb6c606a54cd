#include "app/TvMain.h"
#include "app/fMainMnu.h"

int main(int argc, char *argv[])
{
    // The start-up hands the program over to the main menu.
    TvMain::SetMainMenuFactory(&CreateMainMenu);
    return TvMain::Main(argc, argv);
}
