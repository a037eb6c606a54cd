/*
 * Finds a picture's width and height by reading the header fields at their offsets. StatedSize
 * chooses a format function by the first bytes, and that function fetches its fields through one
 * Bytes object over the open file. An empty result means that a field could not be read or the
 * structure did not hold; a zero or negative side is passed on as an answer. Only TIFF follows the
 * page number.
 */
#include "paint/mImageHeader.h"

#include <QFile>

namespace {
// The first bytes name the format; its fields are read where they lie.
constexpr qint64 kHeadBytes = 64;

// Keeps a reference, so the opened QFile must outlive it. Each read seeks first, so callers may
// take fields in whatever order suits them.
class Bytes
{
public:
    explicit Bytes(QFile &file) : m_file(file) {}
    // little: Intel byte order; else Motorola.
    std::optional<quint32> Read(qint64 at, int size, bool little)
    {
        if (at < 0 || !m_file.seek(at))
            return std::nullopt;
        const QByteArray b = m_file.read(size);
        if (b.size() != size)
            return std::nullopt;
        // The most significant byte is taken first in either order: the bytes 34 12 read as
        // little-endian are visited as 12, 34 and give 0x1234. Four bytes are the most that fit
        // the result.
        quint32 v = 0;
        for (int i = 0; i < size; ++i) {
            const int byte = little ? size - 1 - i : i;
            v = (v << 8) | quint8(b[byte]);
        }
        return v;
    }

private:
    QFile &m_file;
};

// A stated count past int's range is no size a picture can have: shown as -1 so it reads as refused.
int Side(qint64 v)
{
    return v > 0x7FFFFFFF || v < -0x7FFFFFFF ? -1 : int(v);
}

std::optional<QSize> Bmp(Bytes &b)
{
    // The size of the second header, at offset 14, tells which layout follows: 12 means 16-bit
    // sides, other values 32-bit signed ones.
    const auto header = b.Read(14, 4, true);
    if (!header)
        return std::nullopt;
    if (*header == 12) { // the OS/2 core header: unsigned 16-bit sides
        const auto w = b.Read(18, 2, true), h = b.Read(20, 2, true);
        if (!w || !h)
            return std::nullopt;
        return QSize(int(*w), int(*h));
    }
    const auto w = b.Read(18, 4, true), h = b.Read(22, 4, true);
    if (!w || !h)
        return std::nullopt;
    // A negative height is a picture stored from its top row down.
    const qint64 height = qint32(*h);
    // The height was widened to 64 bits so that negating it cannot overflow: -480 gives 480, while
    // -2147483648 becomes 2147483648, which Side turns into -1. A negative width keeps its sign.
    return QSize(Side(qint32(*w)), Side(height < 0 ? -height : height));
}

std::optional<QSize> Png(Bytes &b)
{
    // IHDR is the first chunk, so the width follows the 8-byte signature, the chunk length and the
    // chunk type, at offset 16.
    const auto w = b.Read(16, 4, false), h = b.Read(20, 4, false);
    if (!w || !h)
        return std::nullopt;
    return QSize(Side(*w), Side(*h));
}

std::optional<QSize> Gif(Bytes &b)
{
    // This is the logical screen, which the single frames may not fill.
    const auto w = b.Read(6, 2, true), h = b.Read(8, 2, true);
    if (!w || !h)
        return std::nullopt;
    return QSize(int(*w), int(*h));
}

std::optional<QSize> Jpeg(Bytes &b, qint64 fileSize)
{
    // Starts behind the two-byte start marker and hops from segment to segment until a frame
    // header gives the size.
    qint64 at = 2;
    while (at + 4 <= fileSize) {
        const auto marker = b.Read(at, 2, false);
        if (!marker || (*marker >> 8) != 0xFF)
            return std::nullopt;
        const quint32 code = *marker & 0xFF;
        if (code == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        const auto length = b.Read(at + 2, 2, false);
        // The length counts its own two bytes, so a value below 2 cannot be right.
        if (!length || *length < 2)
            return std::nullopt;
        // C4, C8 and CC lie in the range of the frame markers but are a Huffman table, a reserved
        // code and arithmetic coding conditions, so they are stepped over like other segments.
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            // Marker, length and one precision byte come first, and the height is stored before
            // the width.
            const auto h = b.Read(at + 5, 2, false), w = b.Read(at + 7, 2, false);
            if (!w || !h)
                return std::nullopt;
            return QSize(int(*w), int(*h));
        }
        if (code == 0xDA || code == 0xD9) // the scan or the end before any frame
            return std::nullopt;
        // The marker itself is not part of the length: a segment at 2 with length 16 puts the next
        // marker at 20.
        at += 2 + *length;
    }
    return std::nullopt;
}

std::optional<QSize> Tiff(Bytes &b, bool little, int page)
{
    auto ifd = b.Read(4, 4, little);
    // Each directory lies past the one before it, so a chain that loops back ends.
    for (int i = 0; ifd && *ifd != 0 && i < page; ++i) {
        const auto count = b.Read(*ifd, 2, little);
        if (!count)
            return std::nullopt;
        // The link to the next directory follows a 2-byte count and 12 bytes per entry: a
        // directory at 8 with 10 entries has it at 130.
        const auto next = b.Read(qint64(*ifd) + 2 + 12 * qint64(*count), 4, little);
        // A link of 0 ends the chain and fails this test too, so a page past the last one gives
        // nothing.
        if (!next || *next <= *ifd)
            return std::nullopt;
        ifd = next;
    }
    if (!ifd || *ifd == 0)
        return std::nullopt;
    const auto count = b.Read(*ifd, 2, little);
    if (!count)
        return std::nullopt;
    // Wide enough for an unsigned 32-bit value, which Side then checks; both stay empty until
    // their tag is met.
    std::optional<qint64> w, h;
    for (quint32 e = 0; e < *count; ++e) {
        const qint64 entry = qint64(*ifd) + 2 + 12 * qint64(e);
        const auto tag = b.Read(entry, 2, little), type = b.Read(entry + 2, 2, little);
        if (!tag || !type)
            return std::nullopt;
        // 256 is the image width and 257 its length; the other entries are skipped without reading
        // their values.
        if (*tag != 256 && *tag != 257)
            continue;
        // SHORT (3) or LONG (4), held in the entry itself.
        const auto v = *type == 3 ? b.Read(entry + 8, 2, little) : b.Read(entry + 8, 4, little);
        if (!v)
            return std::nullopt;
        (*tag == 256 ? w : h) = qint64(*v);
    }
    if (!w || !h)
        return std::nullopt;
    return QSize(Side(*w), Side(*h));
}

std::optional<QSize> Pcx(Bytes &b)
{
    // The corners are inclusive, so 0 to 639 is 640 pixels. Reversed corners are returned as they
    // come out: 10 to 5 gives -4.
    const auto xMin = b.Read(4, 2, true), yMin = b.Read(6, 2, true), xMax = b.Read(8, 2, true),
               yMax = b.Read(10, 2, true);
    if (!xMin || !yMin || !xMax || !yMax)
        return std::nullopt;
    return QSize(int(*xMax) - int(*xMin) + 1, int(*yMax) - int(*yMin) + 1);
}
} // namespace

namespace mImageHeader {

std::optional<QSize> StatedSize(const QString &path, int page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(kHeadBytes);
    Bytes b(file);
    // Takes the text up to its first zero byte, so signatures that contain a zero are compared
    // with an explicit length instead.
    const auto starts = [&head](const char *magic) { return head.startsWith(QByteArray(magic)); };
    const bool intel = head.startsWith(QByteArray("II*\0", 4));
    if (intel || head.startsWith(QByteArray("MM\0*", 4)))
        return Tiff(b, intel, page);
    if (page != 0)
        return std::nullopt;
    if (starts("BM"))
        return Bmp(b);
    if (head.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return Png(b);
    if (starts("GIF87a") || starts("GIF89a"))
        return Gif(b);
    if (head.startsWith(QByteArray("\xFF\xD8", 2)))
        return Jpeg(b, file.size());
    // PCX is known by a single byte, so it is tried last and with the encoding byte checked as
    // well. Twelve bytes reach to the end of the last corner field.
    if (head.size() >= 12 && quint8(head[0]) == 0x0A && quint8(head[2]) <= 1)
        return Pcx(b);
    return std::nullopt;
}

} // namespace mImageHeader
