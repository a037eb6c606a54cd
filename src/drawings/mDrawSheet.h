#pragma once
#include <QImage>
#include <QString>

class IDrawDocHost;

// What both sheet renderers use alike.
namespace mDrawSheet {
// The tsubo of an area in square metres as the sheets print it: the single-precision product, cut toward zero to
// 2 decimals ("" when not above 0).
QString TsuboText(double squareMetres);
// "165.5㎡ (50.06坪)": the area and its tsubo, each left out when not above 0.
QString AreaText(double squareMetres);
// The picture of a file found ignoring letter case; null when missing or unreadable.
QImage LoadPicture(const QString &path);
// A band file's items drawn from the last to the first through the host, so the first lies on top: pictures
// scaled into their rectangles (the placeholder where the file is missing), texts with company keys expanded.
void DrawBandItems(IDrawDocHost &host, const QString &bandFile, float baseX, float baseY);
} // namespace mDrawSheet
