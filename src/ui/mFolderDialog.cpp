/*
 * Handles folder ID lists as plain strings and paints the coloured marks of status columns. An ID
 * list here is just a cleaned absolute folder path, so GetPathFromIDList returns it unchanged and
 * FreeIDList only empties it; an empty string means no such folder.
 */
#include "ui/mFolderDialog.h"

#include "core/KnownFolders.h"
#include "core/VbCompat.h"
#include "core/cOSVersion.h"
#include "data/CodeValues.h"
#include "ui/cClassMarkDelegate.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <QVariant>

namespace mFolderDialog {
QString GetIDListFromPath(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    if (p.isEmpty())
        return {};
    const QFileInfo fi(p);
    if (!fi.isDir())
        return {};
    // For an existing folder, /srv/a/../b/ becomes /srv/b.
    return QDir::cleanPath(fi.absoluteFilePath());
}

QString GetPathFromIDList(const QString &idList)
{
    return idList;
}

QString GetSpecialFolderIDList(int csidl)
{
    return GetIDListFromPath(cSpecialFolder().GetSpecialFolder(csidl));
}

void FreeIDList(QString &idList)
{
    idList.clear();
}

bool IsWindowsNT()
{
    return true;
}

float GetOSVersion()
{
    return float(cOSVersion::Instance().VersionNumber());
}

// Returns false with nothing painted when the column has no marks.
bool DrawStatusCell(QPainter &painter, const QString &columnKey, const QVariant &value, const QRect &cell)
{
    static const QColor green(0, 255, 0), yellow(255, 255, 0), cyan(0, 255, 255), red(255, 0, 0), black(0, 0, 0);
    static const QColor koukai[4] = {green, yellow, cyan, red};
    static const QColor gazou[4] = {green, cyan, black, black};
    const bool bunrui = columnKey == QStringLiteral("物件分類");
    const QColor *colours = nullptr;
    if (columnKey == QStringLiteral("公開オプション"))
        colours = koukai;
    else if (columnKey == QStringLiteral("画像公開"))
        colours = gazou;
    else if (!bunrui)
        return false;
    const double v = Vb::Val(value.toString());
    // Only the whole values 0 to 3 pick a colour: 2 gives cyan or black by column, while 1.5 gives
    // -1 and so black, except in 物件分類, where BunruiColour gets the -1.
    const int index = (v == 0 || v == 1 || v == 2 || v == 3) ? int(v) : -1;
    const QColor colour = bunrui ? QColor(QRgb(Code::BunruiColour(index))) : index < 0 ? black : colours[index];
    return cClassMarkDelegate::PaintMark(painter, cell, colour);
}
} // namespace mFolderDialog
