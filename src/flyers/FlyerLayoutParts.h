#pragma once
#include "core/FileCase.h"
#include "data/mShellTv.h"
#include "print/cPrintDoc.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QVariant>

// Lengths and pictures the flyer layout's files share.
namespace FlyerLayoutParts {
constexpr int All = cPrintDoc::All;

inline float mm(const char *length)
{
    return mShellTv::MmToTwips(QString::fromLatin1(length));
}

// The file on disk for a path, letter case aside, when it holds a picture; empty otherwise.
inline QString PictureFile(const QString &path)
{
    const QString found = path.isEmpty() ? QString() : FileCase::Find(path);
    return !found.isEmpty() && QFileInfo(found).isFile() && QImageReader(found).canRead() ? found : QString();
}

inline QVariant CellPicture(const QString &path)
{
    const QString file = PictureFile(path);
    return file.isEmpty() ? QVariant() : QVariant::fromValue(QImage(file));
}
} // namespace FlyerLayoutParts
