/*
 * Reads the images of a multi-image icon file through Qt's "ico" reader and builds single
 * 16-colour icon files byte by byte. SetLibraryName stores the path and the number of images;
 * Handle and Handles check against that number and open the file anew, so the library is set first
 * and the file has to stay in place. Saving does not touch the library: SaveFile takes an image
 * from the caller, has IconFileBytes lay out the file and reports failures raised on the way.
 */
#include "outside/cIconExtract.h"

#include "core/Prompt.h"
#include "core/TvError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>

namespace {

// The classic 16 colours as written to the file: red, green, blue, 0 (read back as blue, green, red, reserved).
constexpr quint8 kTable[16][4] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

// The entry nearest to a colour, the entry's bytes taken as blue, green, red as a bitmap reads them.
int Nearest(int r, int g, int b)
{
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = r - kTable[i][2], dg = g - kTable[i][1], db = b - kTable[i][0];
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the earlier entry win a tie. Pure blue (0, 0, 255) matches
        // entry 12 at distance 0, pure red entry 9.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

void Put16(QByteArray &b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 2);
}

void Put32(QByteArray &b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 4);
}

} // namespace

void cIconExtract::SetLibraryName(const QString &path)
{
    m_library = path;
    // Cleared before the file is looked at, so a failed change leaves no count of the previous
    // library behind.
    m_count = 0;
    if (!QFileInfo(path).isFile())
        return;
    QImageReader r(path, "ico");
    m_count = r.canRead() ? qMax(0, r.imageCount()) : 0;
}

QImage cIconExtract::Handle(qint32 index) const
{
    if (index < 0 || index >= m_count)
        return QImage();
    QImageReader r(m_library, "ico");
    if (!r.jumpToImage(index))
        return QImage();
    return r.read();
}

QList<QImage> cIconExtract::Handles() const
{
    QList<QImage> out;
    // An image that cannot be read stays in the list as a null image, so list positions remain
    // icon indexes.
    for (qint32 i = 0; i < m_count; ++i)
        out << Handle(i);
    return out;
}

QByteArray cIconExtract::IconFileBytes(const QImage &icon)
{
    // Drawn onto black, as the icon is drawn into a cleared bitmap: transparent pixels stay colour 0.
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Rows are padded to 4 bytes: a width of 33 takes 17 bytes of colour, padded to 20, and 5 of
    // mask, padded to 8.
    const int xorRow = ((w + 1) / 2 + 3) / 4 * 4;
    const int andRow = ((w + 7) / 8 + 3) / 4 * 4;
    const quint32 imageSize = quint32((andRow + xorRow) * h);

    QByteArray b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    // A width or height of 256 is stored as 0, which the icon format reads as 256.
    b.append(char(w & 0xFF)).append(char(h & 0xFF)).append(char(16)).append(char(0));
    Put16(b, 0);
    Put16(b, 0);
    // 104 is the 40-byte bitmap header plus 16 palette entries of 4 bytes; the 22 below is where
    // that header starts, after 6 + 16 bytes.
    Put32(b, imageSize + 104);
    Put32(b, 22);

    Put32(b, 40);
    Put32(b, quint32(w));
    // Doubled because the header counts colour and mask rows together.
    Put32(b, quint32(h * 2));
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, 0);
    Put32(b, imageSize);
    for (int i = 0; i < 4; ++i)
        Put32(b, 0);
    for (const auto &e : kTable)
        b.append(reinterpret_cast<const char *>(e), 4);

    // Collected apart, since the mask rows follow after the last colour row.
    QByteArray colours, mask;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray crow(xorRow, '\0'), mrow(andRow, '\0');
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            int index = 0;
            if (a < 128) {
                mrow[x / 8] = char(quint8(mrow[x / 8]) | (0x80 >> (x % 8)));
            } else {
                // Scaling by alpha blends onto black: red 255 at alpha 128 becomes 128, which is
                // entry 1.
                index = Nearest(qRed(c) * a / 255, qGreen(c) * a / 255, qBlue(c) * a / 255);
            }
            quint8 &byte = reinterpret_cast<quint8 &>(crow[x / 2]);
            // The left pixel of a pair takes the high half: indexes 9 and 12 give 0x9C.
            byte |= x % 2 == 0 ? quint8(index << 4) : quint8(index);
        }
        colours += crow;
        mask += mrow;
    }
    return b + colours + mask;
}

bool cIconExtract::SaveFile(const QImage &icon, const QString &path)
{
    const bool ok = Err::Catch(
        [&] {
            if (icon.isNull() || icon.width() <= 0 || icon.height() <= 0)
                Err::Raise(5);
            const QByteArray bytes = IconFileBytes(icon);
            if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
                Err::Raise(76);
            // QSaveFile replaces the target at commit, so a failed write leaves an existing file
            // as it was.
            QSaveFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                Err::Raise(75);
        },
        [](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("%1\n%2").arg(e.Number()).arg(e.Description()), Mb::Exclamation);
        });
    return !ok;
}
