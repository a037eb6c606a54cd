#pragma once
#include <QString>
#include <QStringList>

class QImage;
class QPainter;

// The drawing side of mWin32Api, on Qt GUI alone: the installed fonts and scaled drawing. The widget side is in
// ui/mWin32ApiWidgets.h, the file side in core/mWin32Api.h.
namespace mWin32Api {
// True when a face of exactly this name (letter case included) draws Japanese text here: an installed family
// with the Japanese writing system, or one of the original's faces whose mapped Noto family is installed.
bool IsFontInstalled(const QString &faceName);
// The installed families with the Japanese writing system, without the vertical-writing "@" faces, as the
// font dialog lists them.
QStringList FontList();
// Copies the whole source scaled smoothly into the target rectangle. False; true only when drawing raised an
// error, after its message.
bool HalftoneStretchBlt(const QImage &source, int sourceWidth, int sourceHeight, QPainter &target, int targetWidth,
                        int targetHeight, int targetX, int targetY);
} // namespace mWin32Api
