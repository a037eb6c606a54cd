/*
 * Turns a PCX file into a QImage. ReadHeader parses the first 128 bytes alone; Read loads the
 * whole file, parses the same header and only then asks Library for GraphicsMagick's functions.
 * The decoded pixels are accepted only when their sides match the parsed header, so both calls
 * agree on the size. What the decoder allocates is freed at the end of Read, whether decoding
 * worked or not.
 */
#include "paint/mPcxReader.h"

#include "paint/GraphicsMagickLibrary.h"

#include <QFile>

#include <cstring>
#include <dlfcn.h>
#include <magick/api.h>
#include <mutex>
#include <vector>

namespace {
// Far beyond any picture the slots take, yet a bound on what a damaged header can make the decoder allocate.
constexpr int kMaxSide = 16384;
// Compared with the size of the file on disk, so a larger file is refused even when just its
// header is wanted.
constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

// Little-endian; the caller must have made sure that both bytes are there.
quint16 Word(const QByteArray &b, int at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

std::optional<mPcxReader::Header> Parse(const QByteArray &b)
{
    // Manufacturer 10, a known version, run-length or plain encoding.
    if (b.size() < 128 || quint8(b[0]) != 0x0A || quint8(b[2]) > 1)
        return std::nullopt;
    const quint8 version = quint8(b[1]);
    if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5)
        return std::nullopt;
    const int bpp = quint8(b[3]);
    const int planes = quint8(b[65]);
    // Computed as int, so reversed corners give zero or less and fail the test below instead of
    // wrapping to a large size.
    const int width = int(Word(b, 8)) - int(Word(b, 4)) + 1;
    const int height = int(Word(b, 10)) - int(Word(b, 6)) + 1;
    if ((bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8) || planes < 1 || planes > 4 || width < 1 || height < 1 ||
        width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    mPcxReader::Header h;
    h.size = QSize(width, height);
    // Depth is bits per plane times planes: 1 x 4 gives 4, 8 x 3 gives 24, and 8 x 4 is held at
    // 24.
    h.bits = bpp * planes >= 24 ? 24 : bpp * planes;
    return h;
}

QByteArray Bytes(const QString &path, qint64 most)
{
    QFile f(path);
    // The empty array needs no separate check by callers, because Parse refuses anything shorter
    // than 128 bytes.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxBytes)
        return {};
    return f.read(most);
}

// The library is opened at the first PCX picture, not linked: it brings two dozen codec libraries of its own
// (AV1, HEIF, JPEG XL, ...), and loading them cost every start of the program about 15 ms.
struct Magick
{
    // The pointer types come from the library's own declarations; decltype does not evaluate them,
    // so they create no link dependency.
    decltype(&InitializeMagick) initialize = nullptr;
    decltype(&CloneImageInfo) cloneInfo = nullptr;
    decltype(&DestroyImageInfo) destroyInfo = nullptr;
    decltype(&GetExceptionInfo) getException = nullptr;
    decltype(&DestroyExceptionInfo) destroyException = nullptr;
    decltype(&BlobToImage) blobToImage = nullptr;
    decltype(&DispatchImage) dispatch = nullptr;
    decltype(&DestroyImageList) destroyImages = nullptr;
};

template <typename F> bool Find(void *lib, const char *name, F &f)
{
    f = reinterpret_cast<F>(::dlsym(lib, name));
    return f != nullptr;
}

const Magick *Library()
{
    static std::once_flag opened;
    static Magick magick;
    static bool found = false;
    // Tried once per process: a failure is remembered, and threads arriving together wait until
    // the table is filled.
    std::call_once(opened, [] {
        void *lib = ::dlopen(kGraphicsMagickLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return;
        Magick m;
        // The chain stops at the first missing name, so found means that all eight pointers are
        // set.
        found = Find(lib, "InitializeMagick", m.initialize) && Find(lib, "CloneImageInfo", m.cloneInfo) &&
                Find(lib, "DestroyImageInfo", m.destroyInfo) && Find(lib, "GetExceptionInfo", m.getException) &&
                Find(lib, "DestroyExceptionInfo", m.destroyException) && Find(lib, "BlobToImage", m.blobToImage) &&
                Find(lib, "DispatchImage", m.dispatch) && Find(lib, "DestroyImageList", m.destroyImages);
        if (!found)
            return;
        m.initialize(nullptr);
        // Published only after the library is initialised. The handle is not closed, since these
        // pointers lead into the library.
        magick = m;
    });
    return found ? &magick : nullptr;
}
} // namespace

namespace mPcxReader {

std::optional<Header> ReadHeader(const QString &path)
{
    return Parse(Bytes(path, 128));
}

QImage Read(const QString &path)
{
    const QByteArray bytes = Bytes(path, kMaxBytes);
    // Checked before Library is called, so a file that is not PCX does not cause the library to be
    // loaded.
    const std::optional<Header> header = Parse(bytes);
    if (!header)
        return {};
    const Magick *m = Library();
    if (!m)
        return {};
    ImageInfo *info = m->cloneInfo(nullptr);
    std::strncpy(info->magick, "PCX", MaxTextExtent - 1);
    ExceptionInfo error;
    m->getException(&error);
    Image *image = m->blobToImage(info, bytes.constData(), size_t(bytes.size()), &error);
    QImage out;
    // A warning of the decoder leaves a picture; only an error ends the read.
    if (image && error.severity < ErrorException) {
        const int w = int(image->columns), h = int(image->rows);
        // Three bytes per pixel with no padding between rows: 100x50 takes 15000 bytes.
        std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
        // The order counts: the sides are compared before any pixels are exported, and the
        // severity is tested again because the export reports into the same structure.
        if (w == header->size.width() && h == header->size.height() &&
            m->dispatch(image, 0, 0, unsigned(w), unsigned(h), "RGB", CharPixel, rgb.data(), &error) == MagickPass &&
            error.severity < ErrorException) {
            out = QImage(w, h, QImage::Format_RGB32);
            // Runs on through all rows without a reset, while each target row is fetched by
            // scanLine, as its pixels are four bytes wide.
            const unsigned char *p = rgb.data();
            for (int y = 0; y < h; ++y) {
                auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
                for (int x = 0; x < w; ++x, p += 3)
                    line[x] = qRgb(p[0], p[1], p[2]);
            }
        }
    }
    // An image can come back together with an error, so it is freed whatever the severity.
    if (image)
        m->destroyImages(image);
    m->destroyException(&error);
    m->destroyInfo(info);
    return out;
}

} // namespace mPcxReader
