/*
 * Answers font questions from Qt's font database and draws scaled images with QPainter. Both font
 * functions go by the Japanese writing system, but a name that FontHelper maps is judged by its
 * mapped family.
 */
#include "paint/mWin32ApiPaint.h"

#include "core/Prompt.h"
#include "core/WidthConv.h"
#include "paint/FontHelper.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <exception>

namespace {
bool hasJapanese(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}
} // namespace

namespace mWin32Api {
bool IsFontInstalled(const QString &faceName)
{
    if (faceName.isEmpty())
        return false;
    // A mapped name can therefore count as installed although no family of that name exists.
    if (FontHelper::IsMapped(faceName))
        return hasJapanese(FontHelper::Family(faceName));
    return QFontDatabase::families(QFontDatabase::Japanese).contains(faceName, Qt::CaseSensitive);
}

QStringList FontList()
{
    QStringList out;
    for (const QString &f : QFontDatabase::families(QFontDatabase::Japanese)) {
        // Only the first character is converted, for the comparison; the name is listed unchanged.
        if (WidthConv::ToNarrow(f.left(1)) == QLatin1String("@"))
            continue;
        out << f;
    }
    return out;
}

bool HalftoneStretchBlt(const QImage &source, int sourceWidth, int sourceHeight, QPainter &target, int targetWidth,
                        int targetHeight, int targetX, int targetY)
{
    try {
        // Smooth scaling is set inside save and restore, so after a successful draw the caller's
        // own render hints are back.
        target.save();
        target.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The source rectangle comes from the arguments, not from the image, so smaller values
        // draw only its top-left part.
        target.drawImage(QRect(targetX, targetY, targetWidth, targetHeight), source,
                         QRect(0, 0, sourceWidth, sourceHeight));
        target.restore();
    } catch (const std::exception &e) {
        Prompt::MsgBox(QStringLiteral("Error : 5\n") + QString::fromLocal8Bit(e.what()), Mb::Critical);
        return true;
    }
    return false;
}
} // namespace mWin32Api
