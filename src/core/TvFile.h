#pragma once
#include "core/SysFile.h"

#include <QString>
#include <array>

// The map settings of this computer ([MAP] of <PC>B_SysEnv.ini).
struct MapSettings
{
    short Region = 0;     // 地域
    QString Area;         // エリア: empty, or "MAPPLE" for the outside map product
    qint32 Color = 0;     // 色
    qint32 Scale = 0;     // スケール
    qint32 Latitude = 0;  // 緯度
    qint32 Longitude = 0; // 経度
};

// A window's last place and size in twips; State 0 normal, 1 minimised, 2 maximised.
struct WindowPlacement
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 State = 0;
};

constexpr int kWindowPlacementCount = 71;

// gMainMenuLeft and gMainMenuTop are members of gSystemSettings (SysFile.h).
extern qint32 gCurrentSyubetu;
extern MapSettings gMapSettings;
extern std::array<WindowPlacement, kWindowPlacementCount> gWindowPlacements;

// The settings the start-up reads and the main menu writes back. Each routine but WriteMastSortOptions takes
// the file it works on, so the caller picks the shared or the per-computer copy. A value that cannot be taken
// (a 16-bit setting out of range, a placement that is not a number) gets its default and a WARN line in the
// text log naming the file, section, key and value; the start-up goes on.
namespace TvFile {
// [Environ] MaxLocks, default 0. The database engine here has no lock limit; the value is only read.
qint32 ReadMaxLocks(const QString &file);
// [Window] WinX, WinY into gMainMenuLeft/Top, [Initial] IniSyu into gCurrentSyubetu; each default 0.
void ReadMenuSettings(const QString &file);
void WriteMenuSettings(const QString &file);
void ReadMapSettings(const QString &file);
void WriteMapSettings(const QString &file);
// Nothing uses the drawing colours of [COLOR]; the call is accepted and reads nothing.
void ReadColorSettings(const QString &file);
// [WINDOW] Wind<i>-Left, -Top, -Width, -Height, -State for i 0..70; missing keys give left 0, top 0,
// width gPixelUnit x 500, height gPixelUnit x 350, state 0.
void ReadWindowPlacements(const QString &file);
// All 71 records, then [INFORMATION] Version=V1.
void WriteWindowPlacements(const QString &file);
// [Option] MastSortItem<i> and MastSortMode<i> of B_SysCfg<n>.ini from gMastSortSettings.
void WriteMastSortOptions();

// The placement keys of index i in file order: Wind<i>-Left ... Wind<i>-State.
QString PlacementKey(int index, int field);
} // namespace TvFile
