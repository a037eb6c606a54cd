#pragma once
#include "drawings/cDrawObject.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the drawing editor decides without a screen: its modes, the firm's data shown by placeholder texts, the
// stacking order of the items, the geometry of handles, moves and resizes, the comparison with the stored file,
// the default company bands and the band images. Positions are twips; unit is the twips per screen pixel.
namespace mDrawEdit {

// --- Modes: 0 the property's drawing, 1 the drawing sheets' company band, 2-4 the 2-, 4- and 8-up flyers' bands.
bool IsMode(int mode);
QString Caption(int mode);
// Millimetres; false (outputs unchanged) outside 0-4.
bool CanvasMm(int mode, float &width, float &height);
// <app>B_Draw/DefaultCSN.ems ... by mode.
QString DefaultCharaSet(int mode);
// <app>B_Draw/DrawCompany.dcf ... for modes 1-4, "" otherwise.
QString BandFile(int mode);
QString WorkBandFile();

// --- The firm's data of [Printer], key by key in the fixed order; "***" for a key not set.
struct CompanyEntry
{
    QString key, value;
};
using CompanyItems = QList<CompanyEntry>;
CompanyItems LoadCompanyItems(const QString &systemFile);
// The text a text item shows: a firm's key names its value (with the caption of Tel, Fax, URL and Email when
// the text is that key exactly), any other text itself.
QString ReplaceCompanyText(const CompanyItems &items, const QString &text, int mode);

// --- Stacking order: the hidden list of rows sorted by Order, the first the topmost.
struct ItemRow
{
    QString name;
    qint32 order = 0, number = 0;
    QString key;
    qint32 index = 0;
};
QList<ItemRow> ItemRows(const cDrawObject &doc);
// Moves the item row by row to the top (bottom), exchanging Order with each row passed and marking bit 1 of
// Action on both; the document is sorted again. An unknown key changes nothing.
void MosttopItemOrder(cDrawObject &doc, QList<ItemRow> &rows, const QString &key);
void MostbottomItemOrder(cDrawObject &doc, QList<ItemRow> &rows, const QString &key);

// --- Geometry.
qint32 RoundTwips(double v);
// Twips to whole pixels: rounded, then divided dropping the fraction.
qint32 Px(double twips, int unit);
struct HandleRect
{
    float left = 0, top = 0, right = 0, bottom = 0;
};
// Eight handles of an image (top left, top middle, top right, middle left, middle right, bottom left, bottom
// middle, bottom right), the first alone for a text.
QList<HandleRect> Handles(const cDrawItem &item, int unit);
// The handle under the point, or -1: corners by their square widened by margin, sides between the corners.
int HitHandle(const QList<HandleRect> &handles, float x, float y, float margin);
// One drag step with the pointer at x, y; the item keeps its size, clamped to 0 and to the inner size.
void MoveItem(cDrawItem &item, float x, float y, float grabX, float grabY, float innerWidth, float innerHeight);
void ResizeItem(cDrawItem &item, int handle, float x, float y);
// After a drag of an image: negative sides turned round, and with keepAspect its own proportions again.
void NormalizeItem(cDrawItem &item, bool keepAspect);
// True when the item lies outside the canvas but for less than 5 pixels.
bool IsOutside(const cDrawItem &item, float canvasWidth, float canvasHeight, int unit);
// The status bar's place and size texts: " 37 , 18 ( 10mm , 5mm )".
QString PointText(const cDrawItem &item, int unit);
QString RectText(const cDrawItem &item, int unit);
// Where a newly inserted text of that size goes: the first free place of the 10-pixel diagonals.
void FindFreeTextLocation(const cDrawObject &doc, float width, float height, float canvasWidth, float canvasHeight,
                          int unit, float &left, float &top);

// --- The comparison with the stored file: same count and, position by position, the same fields that matter.
// Every image of the document takes the rectangle of the stored image of its Number (the last one when several).
void TakeStoredPlacement(cDrawObject &doc, const cDrawObject &stored);
bool SameDrawing(const cDrawObject &stored, const cDrawObject &edited);
// Whether the document differs from its stored file (the property's drawing file, or the band file of the mode).
// Without that file a band of 11 items is compared with the default band, and a new drawing holding only the
// image placed at the opening, untouched, is unchanged.
bool IsModified(const cDrawObject &edited, int mode, const QString &storedFile);
// "...が変更されています。" with Yes and No (No the default): true for No, to stay in the editor.
bool AskStay(int mode);

// --- Company bands.
// The band's built-in layout of the mode: the logo first, then the ten placeholder texts.
struct BandDefault
{
    const char *key; // nullptr for the logo
    const char *left, *top, *width, *height, *size;
};
QList<BandDefault> DefaultBand(int mode);
// Writes the default band of the mode into the file key by key, the texts in that font.
void WriteDefaultBand(const QString &file, int mode, const QString &font);
// A JPEG name in the folder that no file holds yet: "<base>.jpg", else "<base>-2.jpg", "<base>-3.jpg" ...
QString FreeBandImageName(const QString &folder, const QString &chosenFile);
// Of the images inserted, those that no band or drawing file of the drawing folder and no other file named refers
// to by its file name (letter case aside). None when the folder holds no band file.
QStringList UnusedBandImages(const QStringList &inserted, const QString &drawFolder, const QStringList &otherFiles);

} // namespace mDrawEdit
