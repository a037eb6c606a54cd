#include "paint/JpegWriter.h"

#include <QSysInfo>

#include <turbojpeg.h>

namespace JpegWriter {

QByteArray Encode(const QImage &image, int quality, int subsampling, bool progressive)
{
    if (image.isNull())
        return {};
    // 32-bit pixels go to the encoder as they lie in memory: no conversion of a large image.
    const bool wide = image.format() == QImage::Format_RGB32;
    const QImage rgb =
        wide || image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB32);
    const int pixel = rgb.format() == QImage::Format_RGB888
                          ? TJPF_RGB
                          : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB);
    tjhandle tj = tjInitCompress();
    if (!tj)
        return {};
    const int samp = subsampling == 2 ? TJSAMP_444 : subsampling == 1 ? TJSAMP_422 : TJSAMP_411;
    unsigned char *out = nullptr;
    unsigned long size = 0;
    const int flags = progressive ? TJFLAG_PROGRESSIVE : 0;
    const int rc = tjCompress2(tj, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), pixel, &out,
                               &size, samp, qBound(1, quality, 100), flags);
    QByteArray result;
    if (rc == 0 && out)
        result = QByteArray(reinterpret_cast<const char *>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(tj);
    return result;
}

namespace {
// Calls visit(marker, offset of the marker, segment length) for each segment up to the first scan or frame the
// visitor stops at (by returning true); false when the walk ran off the data.
template <typename Visit> bool WalkSegments(const QByteArray &jpeg, Visit visit)
{
    const auto *p = reinterpret_cast<const unsigned char *>(jpeg.constData());
    const qsizetype n = jpeg.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF)
            return false;
        const unsigned char marker = p[i + 1];
        const int length = (p[i + 2] << 8) | p[i + 3];
        if (visit(marker, i, length))
            return true;
        if (marker == 0xDA) // the scan: no header segment follows
            return false;
        i += 2 + length;
    }
    return false;
}
} // namespace

QList<int> SamplingFactors(const QByteArray &jpeg)
{
    const auto *p = reinterpret_cast<const unsigned char *>(jpeg.constData());
    const qsizetype n = jpeg.size();
    QList<int> out;
    WalkSegments(jpeg, [&](unsigned char marker, qsizetype i, int) {
        // SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
        if (marker < 0xC0 || marker > 0xCF || marker == 0xC4 || marker == 0xC8 || marker == 0xCC)
            return false;
        if (i + 10 > n)
            return true;
        const int components = p[i + 9];
        for (int c = 0; c < components && i + 11 + 3 * c < n; ++c)
            out << p[i + 11 + 3 * c];
        return true;
    });
    return out;
}

bool HasExif(const QByteArray &jpeg)
{
    return WalkSegments(jpeg, [&](unsigned char marker, qsizetype i, int length) {
        return marker == 0xE1 && length >= 8 && jpeg.mid(i + 4, 6) == QByteArray("Exif\0\0", 6);
    });
}

} // namespace JpegWriter
