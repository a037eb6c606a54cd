#pragma once
#include <QString>

class cDrawItem;

// What a sheet renderer asks of the window that owns it (the drawing viewer): its caption for the renderer's
// messages, the sheet's base page settings, and the placement of a band's pictures and texts. Positions are twips;
// the base point is passed by reference, as the viewer may move it.
class IDrawDocHost
{
public:
    virtual ~IDrawDocHost() = default;
    virtual QString Caption() const = 0;
    virtual void ResetPrinterMargin() = 0;
    // Draws the picture file scaled into (baseX + left, baseY + top, width, height); an unreadable file raises.
    virtual void DrawImageStdLocate(float &baseX, float &baseY, const QString &file, float left, float top, float width,
                                    float height) = 0;
    // The placeholder of a missing picture in that rectangle.
    virtual void DrawImageStdNothing(float &baseX, float &baseY, float left, float top, float width, float height) = 0;
    // The item's text at (baseX + dstLeft, baseY + dstTop); expandKeys prints a company key ("Tel") as its value.
    virtual void DrawTextStdLocate(float &baseX, float &baseY, cDrawItem &item, bool expandKeys) = 0;
};
