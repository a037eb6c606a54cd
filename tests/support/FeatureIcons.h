#pragma once
// The features of 特色マスタ and their icon files, as the flyers' icon tests lay them out.
#include "data/cDatabase.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

namespace TestSupport {
// An icon file of one colour, so that files can be told apart by their bytes.
inline void WriteIcon(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(colour);
    QImageWriter w(path, "ico");
    ASSERT_TRUE(w.write(img)) << path.toStdString();
}

// One feature row of a kind.
inline void AddFeature(const cDatabase &db, int kind, int no, const QVariant &name, int order, bool flag = false)
{
    db.Execute(QStringLiteral(
                   "INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (?, ?, ?, ?, ?)"),
               {kind, no, name, flag, order});
}
} // namespace TestSupport
