#pragma once
#include <QImage>
#include <QSize>
#include <QString>

class cGroupItems;

// The file side of the thumbnail list: what a page's header tells, the size limits, the fitted size, the decode
// (the one step that may run off the user-interface thread: it takes its arguments by value and touches nothing
// shared), the drawn thumbnail, free copy names and the JPEG re-save; and the rules of the list's items.
namespace mThumbFiles {

// The largest side a thumbnail is taken from.
constexpr int kMaxSide = 4096;

// A page as its file's header gives it, without decoding the pixels.
struct PageInfo
{
    bool readable = false; // the file and the page's header could be read
    int pages = 0;         // pages of the file (1 for a single picture)
    QSize size;            // of the page
    int bitDepth = 0;      // 1 mono, 8 indexed or grey, 24 colour, 32 colour with alpha
};
PageInfo ReadPageInfo(const QString &path, int page);
// The depth rule of the status bar and the viewer, from the format a header announces.
int BitDepthOf(QImage::Format format);
// The message a page of that size is refused with; empty when it is accepted (1 to 4096 pixels each way).
QString SizeRefusal(QSize size);
// The size of an image inside the area: its own when it is smaller both ways, else scaled down with its aspect
// kept (halves to even). Never enlarged.
QSize FitThumbSize(QSize image, QSize area);
// Decodes one page scaled to size; a null image when it cannot be decoded.
QImage DecodePage(const QString &path, int page, QSize size);

// The grey of the canvas and the caption band.
QColor ThumbGrey();
// The thumbnail: an area of grey (the background file stretched over it when there is one), the fitted image
// centred, and under it, for a caption, a grey band of the caption's height at 11 points plus one pixel with the
// caption in white. A null image gives the grey placeholder shown until the decode is drawn.
QImage DrawThumb(const QImage &fitted, QSize area, const QString &caption, const QString &backgroundFile = {});
// The band's height for a caption (0 for none).
int CaptionHeight(const QString &caption);

// A free name in regPath for a copy of path: <base>.jpg, else <base>(1).jpg, ...; a base ending in "(n)" goes on
// from n + 1.
QString MakeRegFileName(const QString &regPath, const QString &path);
// Re-saves one page as a JPEG at quality 100 with 4:4:4 sampling (progressive when the source is a progressive
// JPEG), its folders made. False when the page cannot be read or the file written.
bool SaveJpegFromFile(const QString &path, int page, const QString &target);

// The items: the key is the decimal text of the largest Index + 1 and the order the largest Order + 1, both
// taken before the add; bit 2 marks a file the list placed itself.
struct ThumbItem
{
    qint32 number = 0; // 物件番号
    qint32 slot = 0;   // the image slot
    QString caption;
    QString path;
};
QString AddItem(cGroupItems &items, const ThumbItem &item);
// Marks the item removed (bit 4). An item the list placed leaves the collection and its file is deleted; any other
// stays hidden and its file is set aside as "___<name>" in its folder (only the name changes when that exists).
// Raises when the file cannot be deleted or moved.
void RemoveItemFile(cGroupItems &items, const QString &key, const QString &path);
// An item whose file is gone: marked removed, and it leaves the collection when the list placed it.
void MarkItemMissing(cGroupItems &items, const QString &key);
} // namespace mThumbFiles
