#pragma once
// Picture files for the image tests: a plain picture, a PNG that fails to decode, a multi-page TIFF.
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
} // namespace TestSupport
