#pragma once
#include <QString>

class cComaPicture;
namespace RecordFields {
class cStoredRow;
}
class fAdvPrint;

// Paints a place's picture box of the flyer printing window: the guide of the layout's image boxes, a property's
// images fitted into them and, on the 2-up page, its kind, item, station and price.
struct cAdvComaPainter
{
    static void Guide(fAdvPrint *w, cComaPicture *picture, int layout);
    // The image at path fitted into the box (twips) with the halftone stretch; a file that does not read shows
    // the fall-back image.
    static void Stretch(const QString &path, cComaPicture *picture, double left, double top, double width,
                        double height);
    static void Draw(fAdvPrint *w, cComaPicture *picture, const RecordFields::cStoredRow &record);
};
