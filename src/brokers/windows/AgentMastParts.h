#pragma once
#include "core/BgrColor.h"
#include "core/ScreenTwips.h"
#include "core/cWaitCursor.h"

#include <QColor>
#include <QString>

// What the broker master's sources share: its caption, its placement slot, its colours and the wait cursor.
namespace AgentMast {
inline const QString kCaption = QStringLiteral("業者マスタ");
inline constexpr int kPlacement = 10;

// Windows colours are written blue-green-red.
inline const QColor kEditable = BgrColor(0xC0FFFF), kLocked = BgrColor(0xE0E0E0);

using Hourglass = cWaitCursor;
} // namespace AgentMast
