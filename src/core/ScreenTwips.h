#pragma once
#include "core/AppContext.h"

#include <QtGlobal>

// Twips and screen pixels: gPixelUnit twips a pixel.
namespace ScreenTwips {
// Twips a pixel; 15 (96 dpi) while the unit is unset.
inline int Unit()
{
    return gPixelUnit > 0 ? gPixelUnit : 15;
}
// Twips a pixel, 1 while the unit is unset: the flyer, report and postal windows then count twips as pixels,
// where the others take 96 dpi.
inline int UnitOrOne()
{
    return qMax<int>(1, gPixelUnit);
}
// Whole pixels, the remainder dropped.
inline int ToPixels(int twips)
{
    return twips / Unit();
}
inline int FromPixels(int pixels)
{
    return pixels * Unit();
}
// The same at UnitOrOne.
inline int ToPixelsOrOne(int twips)
{
    return twips / UnitOrOne();
}
inline int FromPixelsOrOne(int pixels)
{
    return pixels * UnitOrOne();
}
} // namespace ScreenTwips
