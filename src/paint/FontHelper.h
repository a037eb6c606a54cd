#pragma once
#include <QFont>
#include <QString>

// The original's font names stand for the Japanese faces installed here: Gothic and Meiryo faces become
// Noto Sans CJK JP, Mincho faces Noto Serif CJK JP. The family is set explicitly rather than left to a
// fontconfig alias, so every machine draws the same face.
namespace FontHelper {
// The family to draw a stored face name with: the mapped Noto family, or the name itself when it is not one of
// the original's faces.
QString Family(const QString &faceName);
// True for a face name of the original's that is mapped.
bool IsMapped(const QString &faceName);
// A font of that face and point size (0 keeps the default size).
QFont MakeFont(const QString &faceName, double pointSize = 0, bool bold = false, bool italic = false);
} // namespace FontHelper
