/*
 * Converts image files, the clipboard and captured window contents to JPEG files, and draws images
 * into a painter. Decoded pictures mostly pass through the cIkImages store: Add gives a handle,
 * Get reads it, and ReleaseImageHandle drops it before the method returns. A file conversion first
 * reads the header with Info, so that bad or oversized files are turned away before decoding.
 * Failures go through Fail, which stays silent unless m_dispErr is on, so callers must look at the
 * returned empty string or -1.
 */
#include "paint/cImageKit.h"

#include "core/AppContext.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/mWin32Api.h"
#include "data/cImageObject.h"
#include "paint/JpegWriter.h"
#include "paint/cImagingHelper.h"
#include "paint/mPcxReader.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

using cImagingHelper::RoundEven;

namespace {
const QString kReadFailed = QStringLiteral("画像の読み取りに失敗しました");
const QString kConvertFailed = QStringLiteral("画像の変換に失敗しました");
const QString kDrawFailed = QStringLiteral("画像の転送に失敗しました");

// What the kit knew of a file without decoding it.
struct FileInfo
{
    bool ok = false;
    bool jpeg = false;
    QSize size;
    int bits = 0;
    int pages = 0;
    QByteArray format;
};

// Sets ok last, so every early return reports failure even where pages is already filled in.
FileInfo Info(const QString &file, int page)
{
    FileInfo info;
    QImageReader reader(file);
    if (!reader.canRead()) {
        // A PCX picture, read from its header.
        if (const auto pcx = mPcxReader::ReadHeader(file); pcx && page == 0) {
            info.format = "pcx";
            info.size = pcx->size;
            info.bits = pcx->bits;
            info.pages = 1;
            info.ok = true;
        }
        return info;
    }
    // Counted first: once Qt's TIFF reader has read a page's size it counts only that page.
    info.pages = qMax(1, reader.imageCount());
    if (page > 0 && !reader.jumpToImage(page))
        return info;
    info.format = reader.format();
    info.jpeg = info.format == "jpeg" || info.format == "jpg";
    info.size = reader.size();
    // The depth comes from the pixel format Qt would decode to, not from the file itself; a format
    // not listed, such as RGB32, counts as 24.
    switch (reader.imageFormat()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        info.bits = 1;
        break;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        info.bits = 8;
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
        info.bits = 32;
        break;
    default:
        info.bits = 24;
    }
    info.ok = info.size.isValid();
    return info;
}

// A null image stands for failure; cIkImages::Add turns it into handle 0. The PCX reader is tried
// only for page 0.
QImage Load(const QString &file, int page)
{
    QImageReader reader(file);
    if (!reader.canRead())
        return page == 0 ? mPcxReader::Read(file) : QImage();
    if (page > 0 && !reader.jumpToImage(page))
        return {};
    return reader.read();
}
// The photo slots' bound, told as they tell it, before any pixel is decoded or the file copied in.
bool TooLarge(const FileInfo &info, bool tell)
{
    // Exactly 4096 passes, 4097 on either side does not. An unknown size also passes and is left
    // to the caller's check of ok.
    if (!info.size.isValid() || (info.size.width() <= 4096 && info.size.height() <= 4096))
        return false;
    if (tell)
        Prompt::MsgBox(QStringLiteral("画像サイズの大きさが4096ピクセルを超える画像は取得できません。"),
                       Mb::OKOnly | Mb::Exclamation, QStringLiteral("ファイルオープンエラー"));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

qint32 cIkImages::Add(const QImage &image)
{
    if (image.isNull())
        return 0;
    // Numbers are not reused after a release, so an old handle finds nothing instead of a later
    // picture.
    const qint32 h = m_next++;
    m_images.insert(h, image);
    return h;
}

// The pointer leads into the hash: use it before the next Add or release.
const QImage *cIkImages::Get(qint32 handle) const
{
    const auto it = m_images.constFind(handle);
    return it == m_images.constEnd() ? nullptr : &it.value();
}

// Acts on the handle last given to SetImageHandle. Releasing it a second time raises error 5,
// because the entry is gone.
void cIkImages::ReleaseImage()
{
    if (!m_images.remove(m_current))
        Err::Raise(5, QStringLiteral("解放済みのイメージです。"));
}

// ---------------------------------------------------------------------------------------------------------------

cImageKit::cImageKit()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The size test keeps a bare "/" from being cut down to nothing.
    while (pictures.endsWith(u'/') && pictures.size() > 1)
        pictures.chop(1);
    m_initPath = pictures;
}

void cImageKit::SetInitPath(const QString &path)
{
    if (path.isEmpty())
        return;
    // Either slash counts as an ending; "/data/img" becomes "/data/img/".
    m_initPath = path.endsWith(u'/') || path.endsWith(u'\\') ? path : path + u'/';
}

void cImageKit::SetOpenExt(const QString &ext)
{
    if (!ext.isEmpty())
        m_openExt = ext;
}

void cImageKit::Fail(const QString &text) const
{
    if (m_dispErr)
        Prompt::MsgBox(text, Mb::OKOnly | Mb::Critical);
}

// Takes the handle by reference and zeroes it, so the caller's variable cannot be used for the
// released picture again.
void cImageKit::ReleaseImageHandle(qint32 &handle)
{
    ImgLib::ReleaseIkImageHandle(handle, *m_images);
    handle = 0;
}

// Encodes at quality 100 without chroma subsampling. QSaveFile replaces the target only on commit,
// so a failed write leaves an existing file as it was. The file time is touched after the commit,
// when the new file is in place.
int cImageKit::SaveImageAsJpeg(const QImage &image, const QString &path)
{
    const QByteArray data = JpegWriter::Encode(image, 100, 2, false);
    QSaveFile f(path);
    if (data.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        return -1;
    TimeStumpChange(path);
    return 0;
}

// The destination comes first. An empty result means either a cancelled choice, which shows no
// message, or a failure.
QString cImageKit::ConvertFromFile(const QString &dst, const QString &src, bool)
{
    QString source = src;
    if (source.isEmpty()) {
        QStringList patterns;
        // "jpg;bmp" gives "*.jpg *.bmp"; skipping empty parts keeps a stray ";" from adding a bare
        // "*.".
        for (const QString &e : m_openExt.split(u';', Qt::SkipEmptyParts))
            patterns << QStringLiteral("*.") + e;
        source = Prompt::Get()->ChooseOpenFile(QStringLiteral("ファイルを開く"), m_initPath,
                                               QStringLiteral("画像ファイル (") + patterns.join(u' ') + u')');
        if (source.isEmpty())
            return {};
    }
    const FileInfo first = Info(source, 0);
    if (!first.ok) {
        Fail(kReadFailed);
        return {};
    }
    if (TooLarge(first, m_dispErr))
        return {};
    if (first.jpeg) {
        // A JPEG goes over as it is: no second encoding loses quality.
        try {
            // A TvError from the copy ends here as a message and an empty result, so callers need
            // not catch it.
            cImageObject::PlaceCopy(source, dst);
        } catch (const TvError &e) {
            Fail(QStringLiteral("Error : ") + QString::number(e.Number()) + QStringLiteral("\r\n") + e.Description());
            return {};
        }
        TimeStumpChange(dst);
    } else {
        int page = 0;
        if (first.pages >= 2) {
            // Without a picker the first page is taken; a negative answer cancels.
            page = m_pagePicker ? m_pagePicker(source) : 0;
            if (page < 0)
                return {};
        }
        // Read again because a later page can differ in size and depth from the first, whose bound
        // was checked above.
        const FileInfo info = Info(source, page);
        if (page > 0 && TooLarge(info, m_dispErr))
            return {};
        qint32 handle = m_images->Add(Load(source, page));
        if (handle == 0 || !info.ok) {
            ReleaseImageHandle(handle);
            Fail(kReadFailed);
            return {};
        }
        const int saved = SaveImageAsJpeg(*m_images->Get(handle), dst);
        // Released before the result is looked at, so both outcomes free the picture and none is
        // held while a message is open.
        ReleaseImageHandle(handle);
        if (saved != 0) {
            Fail(kConvertFailed + QStringLiteral("\r\n\r\nFileType=") + QString::fromLatin1(info.format) +
                 QStringLiteral("／FileBitCount=") + QString::number(info.bits));
            return {};
        }
    }
    // Reached only on success, so a failed or cancelled conversion leaves the start folder alone.
    // "/a/b/c.png" gives "/a/b/"; a name without a slash gives an empty folder.
    QString folder = source;
    folder.replace(u'\\', u'/');
    m_initPath = folder.left(folder.lastIndexOf(u'/') + 1);
    return source;
}

QString cImageKit::ConvertFromClipBrd(const QString &dst)
{
    const QImage clip = QGuiApplication::clipboard()->image();
    if (clip.isNull()) {
        Fail(QStringLiteral("クリップボードに画像がありません"));
        return {};
    }
    qint32 handle = m_images->Add(clip);
    const int saved = SaveImageAsJpeg(clip, dst);
    ReleaseImageHandle(handle);
    if (saved != 0) {
        Fail(kConvertFailed);
        return {};
    }
    return dst;
}

QString cImageKit::ConvertFromhDC(const QImage &dc, qint32 width, qint32 height, const QString &dst)
{
    // QImage::copy takes a 0 × 0 rectangle as the whole image. A null result gets handle 0 and
    // ends as a failed conversion.
    qint32 handle = m_images->Add(dc.copy(0, 0, width, height));
    const int saved = handle ? SaveImageAsJpeg(*m_images->Get(handle), dst) : -1;
    ReleaseImageHandle(handle);
    if (saved != 0) {
        Fail(kConvertFailed);
        return {};
    }
    return dst;
}

// The three outputs are written only on success; after -1 they hold what the caller put there.
int cImageKit::GetPropFromFile(const QString &file, qint32 &width, qint32 &height, qint32 &bitCount)
{
    const FileInfo info = Info(file, 0);
    if (!info.ok) {
        Fail(kReadFailed);
        return -1;
    }
    width = info.size.width();
    height = info.size.height();
    bitCount = info.bits;
    return 0;
}

// Takes over the handle: every return path releases and zeroes it, so callers must not release it
// themselves.
int cImageKit::draw(qint32 &handle, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top, bool adjust)
{
    const QImage *img = m_images->Get(handle);
    if (!img) {
        ReleaseImageHandle(handle);
        Fail(kDrawFailed);
        return -1;
    }
    QImage shown = *img;
    // With adjust, a 100 × 50 picture in a 200 × 200 rectangle becomes 200 × 100 and the rest
    // stays unpainted; without it, the picture is scaled to the full 200 × 200.
    if (adjust || img->width() != width || img->height() != height) {
        const QSize fit = FitSize(img->width(), img->height(), width, height, adjust);
        if (fit != img->size()) {
            shown = img->scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A side that rounds to 0 gives a null image: 1000 × 1 fitted into 100 × 100 would be
            // 100 × 0.
            if (shown.isNull()) {
                ReleaseImageHandle(handle);
                Fail(QStringLiteral("画像のリサイズに失敗しました"));
                return -1;
            }
        }
    }
    // Drawn at its (fitted) size from the corner, clipped to the rectangle, never stretched to it.
    dc.save();
    // Replaces the caller's clip until the restore below brings it back.
    dc.setClipRect(left, top, width, height);
    dc.drawImage(QPoint(left, top), shown);
    dc.restore();
    ReleaseImageHandle(handle);
    return 0;
}

int cImageKit::OpenFromFile(const QString &file, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top)
{
    qint32 handle = m_images->Add(Load(file, 0));
    if (handle == 0) {
        Fail(kReadFailed);
        return -1;
    }
    const QImage *img = m_images->Get(handle);
    dc.save();
    // No scaling here: a picture larger than the rectangle loses its right and bottom parts.
    dc.setClipRect(left, top, width, height);
    dc.drawImage(QPoint(left, top), *img);
    dc.restore();
    ReleaseImageHandle(handle);
    return 0;
}

int cImageKit::StrechFromFile(const QString &file, QPainter &dc, qint32 width, qint32 height, qint32 left, qint32 top,
                              bool adjust)
{
    qint32 handle = m_images->Add(Load(file, 0));
    if (handle == 0) {
        Fail(kReadFailed);
        return -1;
    }
    // draw releases the handle, on failure too.
    return draw(handle, dc, width, height, left, top, adjust);
}

int cImageKit::StrechFromhDC(const QImage &src, qint32 srcWidth, qint32 srcHeight, QPainter &dst, qint32 width,
                             qint32 height, qint32 left, qint32 top, bool adjust)
{
    qint32 handle = m_images->Add(src.copy(0, 0, srcWidth, srcHeight));
    if (handle == 0) {
        Fail(kDrawFailed);
        return -1;
    }
    return draw(handle, dst, width, height, left, top, adjust);
}

// Works without the store and FitSize: the painter itself stretches the source part to the
// rectangle, proportions aside, and the result is always 0.
int cImageKit::StretchBltFromhDC(const QImage &src, qint32 srcWidth, qint32 srcHeight, QPainter &dst, qint32 width,
                                 qint32 height, qint32 left, qint32 top)
{
    dst.save();
    dst.setRenderHint(QPainter::SmoothPixmapTransform);
    dst.drawImage(QRect(left, top, width, height), src, QRect(0, 0, srcWidth, srcHeight));
    dst.restore();
    return 0;
}

void cImageKit::TimeStumpChange(const QString &file)
{
    mWin32Api::TouchFileTime(file);
}

QSize cImageKit::FitSize(qint32 sw, qint32 sh, qint32 dw, qint32 dh, bool keepAspect)
{
    if (!keepAspect)
        return {dw, dh};
    // Raised instead of dividing by zero below; without keepAspect the source size does not
    // matter.
    if (sw == 0 || sh == 0)
        Err::Raise(11);
    double r;
    // The longer side is fitted first, and the other bound takes over if the rounded result
    // exceeds it. For 400 × 300 into 200 × 100, r is 0.5 and the height 150 is too much, so r
    // becomes 1/3 and the size 133 × 100.
    if (sw >= sh) {
        r = double(dw) / sw;
        if (RoundEven(sh * r) > dh)
            r = double(dh) / sh;
    } else {
        r = double(dh) / sh;
        if (RoundEven(sw * r) > dw)
            r = double(dw) / sw;
    }
    return {RoundEven(sw * r), RoundEven(sh * r)};
}

void cImageKit::ConvertPlanBitmap(const QString &imagePath)
{
    const QFileInfo fi(imagePath);
    const QString stem = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName();
    // The first name found ends the search. The temporary kit has m_dispErr off, so a failure is
    // raised here and not also shown by the kit.
    for (const QString &bmp : {stem + QStringLiteral(".BMP"), stem + QStringLiteral(".bmp")})
        if (QFileInfo::exists(bmp)) {
            // The bitmap is the only copy of the drawing until its JPEG stands: it stays when the conversion fails.
            if (cImageKit().ConvertFromFile(imagePath, bmp, false).isEmpty())
                Err::Raise(75, kConvertFailed + QStringLiteral("\r\n") + QDir::toNativeSeparators(bmp),
                           QStringLiteral("cImageKit"));
            QFile::remove(bmp);
            break;
        }
    // Runs whether or not a bitmap was found. The whole file name is lowered, not only its ending,
    // while the folder keeps its case: "Plan01.JPG" becomes "plan01.jpg".
    const QString found = cImageObject::Existing(imagePath);
    const QString target =
        fi.absolutePath() + QLatin1Char('/') + (fi.completeBaseName() + QStringLiteral(".jpg")).toLower();
    if (!found.isEmpty() && found != target)
        cImageObject::PlaceMove(found, target);
}
