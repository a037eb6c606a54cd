#pragma once
#include <QString>

// The path of a special folder by its Windows number (CSIDL), answered from the desktop's standard locations.
class cSpecialFolder
{
public:
    enum Csidl : int {
        CSIDL_DESKTOP = 0x00,
        CSIDL_PERSONAL = 0x05,
        CSIDL_MYMUSIC = 0x0D,
        CSIDL_MYVIDEO = 0x0E,
        CSIDL_DESKTOPDIRECTORY = 0x10,
        CSIDL_FONTS = 0x14,
        CSIDL_APPDATA = 0x1A,
        CSIDL_LOCAL_APPDATA = 0x1C,
        CSIDL_INTERNET_CACHE = 0x20,
        CSIDL_MYPICTURES = 0x27,
        CSIDL_PROFILE = 0x28,
    };
    // The folder without a trailing '/', not created when missing; empty for a number with no counterpart.
    QString GetSpecialFolder(int csidl) const;
};
