#pragma once

class QScreen;
class QWidget;

// A window in the middle of the screen's work area at the size it is shown at. A window never shown still has Qt's
// default size until its first showing lays it out, so its layout is settled first: placed by that default size, it
// would stand up and to the left of the middle (or below and right of it, when it is larger).
namespace ScreenCentre {
// On screen, or the primary screen when none is given.
void Centre(QWidget *window, QScreen *screen = nullptr);
} // namespace ScreenCentre
