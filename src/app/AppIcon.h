#pragma once
#include <QImage>
#include <QList>

class QIcon;

// The program's icon, drawn in code so every size is sharp: a house on a blue tile with a tag hanging from its
// eave. The window icon and the desktop's icon files come from the same drawing.
namespace AppIcon {
// The sizes installed for the desktop, in pixels.
const QList<int> &Sizes();
QImage Draw(int size);
// Every size of Sizes() in one icon.
QIcon Make();
} // namespace AppIcon
