#pragma once
// Picture files for the image tests: a plain picture, a PNG that fails to decode, a multi-page TIFF, a PCX.
#include "core/AppContext.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QSize>
#include <QStringList>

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
} // namespace TestSupport
