#pragma once
#include <QCursor>
#include <QImage>
#include <QString>

// The pictures of the property master's image boxes, drawn in code: the icons of the slots, the two drawing
// previews and the pointer over a box.
namespace EstSlotIcons {
// "ID_ICON_GENSI", "ID_ICON_PLAN", "ID_ICON_PHOTO", "ID_ICON_MAP" (32 × 32), "ID_ICON_DRAW", "ID_ICON_MOVIE"
// (33 × 33), "ID_THUMB_DRAW", "ID_THUMB_DRAWE" (320 × 240); a null image for any other name.
QImage Resource(const QString &name);
// "ID_FINGER": a pointing hand whose hot spot is the finger's tip.
QCursor Finger();
} // namespace EstSlotIcons
