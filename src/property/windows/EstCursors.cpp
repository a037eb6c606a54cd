#include "property/windows/EstCursors.h"

#include <QPixmap>

namespace EstCursors {
QCursor DownArrow()
{
    // The tip of the 32 x 32 picture.
    return QCursor(QPixmap(QStringLiteral(":/property/ID_DOWNARROW.png")), 15, 28);
}
} // namespace EstCursors
