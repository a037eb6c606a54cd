#pragma once
#include "core/AppContext.h"

#include <QApplication>
#include <QColor>
#include <QString>

// What the broker master's sources share: its caption, its placement slot, its colours and the wait cursor.
namespace AgentMast {
inline const QString kCaption = QStringLiteral("業者マスタ");
inline constexpr int kPlacement = 10;

// Windows colours are written blue-green-red.
inline QColor Bgr(unsigned v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
inline const QColor kEditable = Bgr(0xC0FFFF), kLocked = Bgr(0xE0E0E0);

inline int Twips(int px)
{
    return px * qMax(1, gPixelUnit);
}
inline int Pixels(int twips)
{
    return twips / qMax(1, gPixelUnit);
}

struct Hourglass
{
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};
} // namespace AgentMast
