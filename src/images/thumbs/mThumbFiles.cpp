/*
 * Reads page headers, decodes and draws thumbnails, writes JPEG copies and keeps the file behind a
 * list item in step with the item's action bits. The picture functions share no state:
 * FitThumbSize yields a size that DecodePage can scale to, and DrawThumb centres such an image in
 * the area. AddItem sets the bit by which RemoveItemFile and MarkItemMissing later choose between
 * dropping an item and hiding it.
 */
#include "images/thumbs/mThumbFiles.h"

#include "core/TvError.h"
#include "data/cGroupItems.h"
#include "paint/JpegWriter.h"
#include "paint/cImagingHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

namespace mThumbFiles {
namespace {
QFont captionFont()
{
    QFont f;
    f.setPointSize(11);
    return f;
}

// A JPEG whose first frame header is SOF2 (progressive).
bool isProgressiveJpeg(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only the first MiB is searched; a frame header further in counts as not progressive.
    const QByteArray head = f.read(1 << 20);
    if (!head.startsWith("\xFF\xD8"))
        return false;
    for (qsizetype i = 2; i + 3 < head.size();) {
        if (uchar(head[i]) != 0xFF) {
            ++i;
            continue;
        }
        const uchar marker = uchar(head[i + 1]);
        if (marker == 0xC2)
            return true;
        // The other frame headers end the search. C4, C8 and CC lie in the same range but open no
        // frame, so they are stepped over like any segment.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return false;
        // These markers carry no length field. A repeated FF is padding and moves on by one byte
        // only, as the second FF may begin the real marker.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0xFF) {
            i += marker == 0xFF ? 1 : 2;
            continue;
        }
        // The length counts its own two bytes but not the marker: FF E0 00 10 gives 2 + 16, a step
        // of 18 bytes to the next marker.
        i += 2 + ((uchar(head[i + 2]) << 8) | uchar(head[i + 3]));
    }
    return false;
}
} // namespace

int BitDepthOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
        return 8;
    case QImage::Format_Invalid:
        return 0;
    // RGB32 ignores its fourth byte and gives 24; ARGB32 gives 32.
    default:
        return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? 32 : 24;
    }
}

PageInfo ReadPageInfo(const QString &path, int page)
{
    PageInfo info;
    QImageReader reader(path);
    if (!reader.canRead())
        return info;
    info.pages = qMax(1, reader.imageCount());
    // A failed jump still returns the page count, with readable left false. On a single-page file
    // the page number is ignored.
    if (page > 0 && info.pages > 1 && !reader.jumpToImage(page))
        return info;
    info.size = reader.size();
    info.bitDepth = BitDepthOf(reader.imageFormat());
    info.readable = info.size.isValid();
    return info;
}

QString SizeRefusal(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QStringLiteral("画像サイズの大きさが1ピクセルよりも小さい画像は取得できません。");
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。");
    return {};
}

QSize FitThumbSize(QSize image, QSize area)
{
    if (image.width() <= 0 || image.height() <= 0)
        return image;
    // Both sides must be strictly smaller: 80 x 60 in 100 x 100 stays as it is, while 100 x 60
    // already goes through FitSize.
    if (image.width() < area.width() && image.height() < area.height())
        return image;
    return cImagingHelper::FitSize(image, area);
}

QImage DecodePage(const QString &path, int page, QSize size)
{
    QImageReader reader(path);
    if (page > 0 && !reader.jumpToImage(page))
        return {};
    // The size is applied as given, so the caller must have kept the aspect; an invalid QSize, as
    // SaveJpegFromFile passes, decodes at full size.
    if (size.isValid())
        reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QColor ThumbGrey()
{
    return QColor(128, 128, 128);
}

int CaptionHeight(const QString &caption)
{
    if (caption.isEmpty())
        return 0;
    // Measured against an image of the canvas's format instead of the screen, so the band fits the
    // text as DrawThumb draws it.
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(captionFont(), &probe);
    return cImagingHelper::RoundEven(metrics.height() + 1);
}

QImage DrawThumb(const QImage &fitted, QSize area, const QString &caption, const QString &backgroundFile)
{
    const int band = CaptionHeight(caption);
    QImage canvas(area.width(), area.height() + band, QImage::Format_RGB32);
    canvas.fill(ThumbGrey());
    QPainter p(&canvas);
    if (!backgroundFile.isEmpty() && QFileInfo::exists(backgroundFile)) {
        const QImage background(backgroundFile);
        if (!background.isNull())
            p.drawImage(QRect(QPoint(0, 0), area), background);
    }
    if (!fitted.isNull())
        p.drawImage(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    if (band > 0) {
        // Filled after the image, so a picture taller than the area cannot show behind the
        // caption.
        p.fillRect(QRect(0, canvas.height() - band, canvas.width(), band), ThumbGrey());
        p.setFont(captionFont());
        p.setPen(Qt::white);
        p.drawText(QRect(1, canvas.height() - band, canvas.width() - 1, band), Qt::AlignLeft | Qt::AlignTop, caption);
    }
    p.end();
    return canvas;
}

QString MakeRegFileName(const QString &regPath, const QString &path)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*?)\\((\\d{1,})\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString base = QFileInfo(path).completeBaseName();
    qint64 n = 0;
    // With plan.jpg taken there is no number yet, so plan(1) is tried; if that is taken too, the
    // pattern finds the 1 and gives plan(2). A source named plan(7) goes on with plan(8). regPath
    // is joined as it stands, so it must end with a separator.
    for (;;) {
        const QString candidate = regPath + base + QStringLiteral(".jpg");
        if (!QFileInfo::exists(candidate))
            return candidate;
        const QRegularExpressionMatch m = numbered.match(base);
        if (m.hasMatch()) {
            n = m.captured(2).toLongLong() + 1;
            base = m.captured(1) + u'(' + QString::number(n) + u')';
        } else {
            ++n;
            base += u'(' + QString::number(n) + u')';
        }
    }
}

bool SaveJpegFromFile(const QString &path, int page, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QImage image = DecodePage(path, page, {});
    if (image.isNull())
        return false;
    // Pages of other depths, such as mono or indexed ones, reach the encoder as 32-bit pixels.
    if (image.depth() != 24 && image.depth() != 32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QByteArray jpeg = JpegWriter::Encode(image, 100, 2, isProgressiveJpeg(path));
    if (jpeg.isEmpty())
        return false;
    // The target is replaced only at the commit, so a failed write leaves an earlier file as it
    // was.
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size() && out.commit();
}

QString AddItem(cGroupItems &items, const ThumbItem &item)
{
    const QString key = QString::number(items.MaxProperty(2) + 1);
    const qint32 order = items.MaxProperty(1) + 1;
    const cGroupItemPtr e = items.Add(key, item.caption);
    e->SetNumber(item.number);
    e->SetUsing(item.slot);
    e->SetValue(item.path);
    e->SetTag(QFileInfo(item.path).fileName());
    e->SetOrder(order);
    e->SetAction(e->Action() | 2);
    return key;
}

// The key must name an item of the collection, and path its file as it lies now.
void RemoveItemFile(cGroupItems &items, const QString &key, const QString &path)
{
    // The file goes first: when it cannot, the item stays as it was.
    const cGroupItemPtr e = items.Item(key);
    if (e->Action() & 2) {
        // Windows refuses to delete a read-only file, so the write permission is added first. A
        // file already gone is no error.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            Err::Raise(75, QStringLiteral("パス/ファイル名が無効です。: ") + path, QStringLiteral("cThumsPicture"));
        items.Remove(key);
        return;
    }
    const QFileInfo file(path);
    const QString aside = file.path() + QStringLiteral("/___") + file.fileName();
    if (!QFileInfo::exists(aside) && !QFile::rename(path, aside))
        Err::Raise(75, QStringLiteral("パス/ファイル名が無効です。: ") + path, QStringLiteral("cThumsPicture"));
    e->SetAction(e->Action() | 4);
    e->SetValue(aside);
}

void MarkItemMissing(cGroupItems &items, const QString &key)
{
    const cGroupItemPtr e = items.Item(key);
    e->SetAction(e->Action() | 4);
    // Bit 4 has just been set: an action of 1 gives 5 and the item stays, 2 gives 6 and it leaves
    // the collection.
    if (e->Action() > 5)
        items.Remove(key);
}
} // namespace mThumbFiles
