/*
 * Translates a Windows folder number into one of Qt's standard locations and returns its writable
 * path in a uniform form.
 */
#include "core/KnownFolders.h"

#include <QDir>
#include <QStandardPaths>

QString cSpecialFolder::GetSpecialFolder(int csidl) const
{
    QStandardPaths::StandardLocation loc;
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        loc = QStandardPaths::DesktopLocation;
        break;
    case CSIDL_PERSONAL:
        loc = QStandardPaths::DocumentsLocation;
        break;
    case CSIDL_MYMUSIC:
        loc = QStandardPaths::MusicLocation;
        break;
    case CSIDL_MYVIDEO:
        loc = QStandardPaths::MoviesLocation;
        break;
    case CSIDL_FONTS:
        loc = QStandardPaths::FontsLocation;
        break;
    case CSIDL_APPDATA:
        // The generic locations carry no organisation or application name, so callers get the
        // shared parent folder, as with the Windows numbers.
        loc = QStandardPaths::GenericConfigLocation;
        break;
    case CSIDL_LOCAL_APPDATA:
        loc = QStandardPaths::GenericDataLocation;
        break;
    case CSIDL_INTERNET_CACHE:
        loc = QStandardPaths::GenericCacheLocation;
        break;
    case CSIDL_MYPICTURES:
        loc = QStandardPaths::PicturesLocation;
        break;
    case CSIDL_PROFILE:
        loc = QStandardPaths::HomeLocation;
        break;
    default:
        // Leaves before loc is read, as no case has set it.
        return {};
    }
    QString path = QDir::cleanPath(QStandardPaths::writableLocation(loc));
    // The length test keeps the root "/" whole; an empty path also passes through unchanged.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
