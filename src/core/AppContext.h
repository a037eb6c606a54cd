#pragma once
#include <QString>

// Program-wide values fixed at start-up. Paths use '/', and gAppPath ends with exactly one '/'.
extern QString gAppPath;
extern QString gComputerName;
extern QString gUserName;
extern short gPixelUnit;   // twips per screen pixel, never 0 once set

namespace AppContext {
// The program folder: $TAVRO_HOME when set; else the executable's folder when it holds B_system/;
// else ~/.local/share/tavro-mizen/. Always ends with '/'.
QString ResolveAppPath();
// Fills gAppPath, gComputerName, gUserName and gPixelUnit.
void Init();
// Twips per pixel from a logical DPI: 1440 / dpi, rounded half to even (15 at 96 dpi).
short PixelUnitFromDpi(double dpiX, double dpiY);
short ScreenPixelUnit();
QString HostName();
QString LoginName();

// The data-set suffix appended to B_SysCfg<n>.ini, B_SysDat<n>.ini and per-set tables. Empty by default.
QString SelectNumber();
void SetSelectNumber(const QString &suffix);
}
