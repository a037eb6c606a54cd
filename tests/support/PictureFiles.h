#pragma once
// Picture files for the image tests: a plain picture, a PNG that fails to decode, a multi-page TIFF, a PCX, a
// header stating any size, the quantisation of a JPEG.
#include "core/AppContext.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <utility>

namespace TestSupport {
// A picture of one colour in the program folder.
inline QString PictureFile(const QString &name, QSize size, QColor colour = Qt::red, const char *format = "PNG")
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = gAppPath + name;
    return QImageWriter(path, format).write(img) ? path : QString();
}

// A PNG whose header reads and whose pixel data does not: bytes of its IDAT chunk changed.
inline QString BrokenPng(const QString &name = QStringLiteral("broken.png"))
{
    const QString path = PictureFile(name, QSize(64, 48), Qt::blue);
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return {};
    QByteArray bytes = f.readAll();
    const qsizetype idat = bytes.indexOf("IDAT");
    for (qsizetype i = idat + 6; idat > 0 && i < idat + 16 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    f.seek(0);
    f.write(bytes);
    return path;
}

// A multi-page TIFF, its pages one colour each and of the given sizes, joined with tiffcp.
// The path of the file, empty when it could not be made.
inline QString MultiPageTiff(const QString &name, const QList<QSize> &sizes, Qt::GlobalColor colour = Qt::green)
{
    QStringList pages;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        QImage img(sizes[i], QImage::Format_RGB32);
        img.fill(colour);
        const QString page = gAppPath + name + QStringLiteral("-page%1.tif").arg(i);
        if (!QImageWriter(page, "TIFF").write(img))
            return {};
        pages << page;
    }
    const QString out = gAppPath + name;
    QProcess tiffcp;
    tiffcp.start(QStringLiteral("tiffcp"), pages + QStringList{out});
    if (!tiffcp.waitForFinished(30000) || tiffcp.exitCode() != 0)
        return {};
    return out;
}
// A 24-bit PCX file (three colour planes, run-length coded) of the picture, written byte by byte.
inline QString PcxFile(const QString &name, const QImage &picture)
{
    const int w = picture.width(), h = picture.height();
    const int line = (w + 1) / 2 * 2;
    QByteArray bytes(128, '\0');
    auto word = [&bytes](int at, int v) {
        bytes[at] = char(v & 0xFF);
        bytes[at + 1] = char((v >> 8) & 0xFF);
    };
    bytes[0] = 0x0A; // manufacturer
    bytes[1] = 5;    // version
    bytes[2] = 1;    // run-length coding
    bytes[3] = 8;    // bits per pixel and plane
    word(8, w - 1);
    word(10, h - 1);
    word(12, 72);
    word(14, 72);
    bytes[65] = 3; // planes
    word(66, line);
    word(68, 1);
    auto put = [&bytes](int v) {
        // A byte with both top bits set is written as a run of one.
        if ((v & 0xC0) == 0xC0)
            bytes.append(char(0xC1));
        bytes.append(char(v));
    };
    for (int y = 0; y < h; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < line; ++x) {
                const QRgb c = x < w ? picture.pixel(x, y) : 0;
                put(plane == 0 ? qRed(c) : plane == 1 ? qGreen(c) : qBlue(c));
            }
        }
    }
    const QString path = gAppPath + name;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? path : QString();
}
// A file of the format ("BMP", "PNG", "GIF", "JPEG", "TIFF" or "PCX") whose header states the size, any size
// (0 or less across too), written byte by byte; its pixel data is no more than a reader needs to get that far.
inline QString StatedSizeFile(const QString &name, const char *format, QSize size)
{
    const QByteArray f(format);
    const int w = size.width(), h = size.height();
    QByteArray bytes;
    auto put = [&bytes](quint32 v, int n, bool little) {
        for (int i = 0; i < n; ++i)
            bytes.append(char(little ? (v >> (8 * i)) & 0xFF : (v >> (8 * (n - 1 - i))) & 0xFF));
    };
    if (f == "BMP") {
        bytes = "BM";
        put(54 + 16, 4, true);
        put(0, 4, true);
        put(54, 4, true);
        put(40, 4, true);
        put(quint32(w), 4, true);
        put(quint32(h), 4, true);
        put(1, 2, true);
        put(24, 2, true);
        put(0, 4, true);
        put(16, 4, true);
        for (int i = 0; i < 4; ++i)
            put(0, 4, true);
        bytes.append(16, '\0');
    } else if (f == "PNG") {
        bytes = QByteArray("\x89PNG\r\n\x1a\n", 8);
        put(13, 4, false);
        bytes.append("IHDR");
        put(quint32(w), 4, false);
        put(quint32(h), 4, false);
        bytes.append(QByteArray("\x08\x02\x00\x00\x00", 5));
        put(0, 4, false); // the check sum, not looked at before the size
        put(0, 4, false);
        bytes.append("IEND");
        put(0xAE426082, 4, false);
    } else if (f == "GIF") {
        bytes = "GIF89a";
        put(quint32(w), 2, true);
        put(quint32(h), 2, true);
        bytes.append(QByteArray("\x00\x00\x00,\x00\x00\x00\x00", 8));
        put(quint32(w), 2, true);
        put(quint32(h), 2, true);
        bytes.append(QByteArray("\x00\x02\x02\x44\x01\x00;", 7));
    } else if (f == "JPEG") {
        // A real JPEG whose frame header is given the size.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "JPEG").write(img);
        const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        if (frame < 0)
            return {};
        bytes[frame + 5] = char((h >> 8) & 0xFF);
        bytes[frame + 6] = char(h & 0xFF);
        bytes[frame + 7] = char((w >> 8) & 0xFF);
        bytes[frame + 8] = char(w & 0xFF);
    } else if (f == "TIFF") {
        bytes = QByteArray("II*\0", 4);
        put(8, 4, true);
        put(2, 2, true);
        for (const auto &[tag, v] : {std::pair{256, w}, std::pair{257, h}}) {
            put(quint32(tag), 2, true);
            put(4, 2, true); // LONG
            put(1, 4, true);
            put(quint32(v), 4, true);
        }
        put(0, 4, true);
    } else if (f == "PCX") {
        bytes = QByteArray(128, '\0');
        bytes[0] = 0x0A;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = 8;
        bytes[65] = 3;
        // The sides are the corners' distance plus one: a first corner past the last one states 0 or less.
        const auto word = [&bytes](int at, int v) {
            bytes[at] = char(v & 0xFF);
            bytes[at + 1] = char((v >> 8) & 0xFF);
        };
        word(4, 10);
        word(6, 10);
        word(8, 10 + w - 1);
        word(10, 10 + h - 1);
        bytes.append(64, '\0');
    } else {
        return {};
    }
    const QString path = gAppPath + name;
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? path : QString();
}
// Every value of a JPEG's quantisation tables, in file order (all 1 at quality 100); empty when it has none.
inline QList<int> JpegQuantValues(const QByteArray &jpeg)
{
    QList<int> values;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg[at]) == 0xFF) {
        const int marker = quint8(jpeg[at + 1]);
        const int length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (marker == 0xDA)
            break;
        if (marker == 0xDB) {
            for (qsizetype i = at + 4; i < at + 2 + length && i < jpeg.size();) {
                const bool wide = (quint8(jpeg[i]) >> 4) != 0;
                ++i;
                for (int k = 0; k < 64 && i < jpeg.size(); ++k, i += wide ? 2 : 1)
                    values << (wide ? (quint8(jpeg[i]) << 8 | quint8(jpeg[i + 1])) : quint8(jpeg[i]));
            }
        }
        at += 2 + length;
    }
    return values;
}
} // namespace TestSupport
