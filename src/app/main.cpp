#include "TvMain.h"

int main(int argc, char *argv[])
{
    return TvMain::Main(argc, argv);
}
