#include "ui/UiCursors.h"

#include <QPixmap>

namespace UiCursors {
QCursor DownArrow()
{
    // The tip of the 32 x 32 picture.
    return QCursor(QPixmap(QStringLiteral(":/ui/ID_DOWNARROW.png")), 15, 28);
}
} // namespace UiCursors
