#pragma once
#include <QString>

class QPainter;
class QRect;
class QVariant;

// Helpers of the folder browser, the system version it asks for its style, and the status-cell painter of the
// property lists. A folder is known by its path here; there are no shell item lists to keep.
namespace mFolderDialog {
// The path of an existing folder, cleaned, or empty when there is none.
QString GetIDListFromPath(const QString &path);
QString GetPathFromIDList(const QString &idList);
// The folder of a special-folder number (cSpecialFolder), empty when there is none.
QString GetSpecialFolderIDList(int csidl);
void FreeIDList(QString &idList);
bool IsWindowsNT();
// Major version + minor / 100, as the windows compare it (5 and above: status text and usage hint).
float GetOSVersion();

// The status mark of a cell of the columns 公開オプション, 画像公開 and 物件分類: a square from 3 to 16 pixels
// right of the cell's left edge and from 2 pixels below its top to 3 above its bottom, in the colour of the
// cell's value, framed in black. Other columns get nothing; header cells are not passed here. True when drawn.
bool DrawStatusCell(QPainter &painter, const QString &columnKey, const QVariant &value, const QRect &cell);
} // namespace mFolderDialog
