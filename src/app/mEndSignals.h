#pragma once

class QObject;

// SIGTERM and SIGHUP, which a logout, a shut-down or "end process" send, end the program as the end of the desktop
// session does: the event loop ends and the main menu's unload runs, asking nothing, so the menu position, the
// settings, the window placements and the log-out row are written.
namespace mEndSignals {

// Installs the handlers; the signal reaches the event loop through a socket pair (the handler only writes a byte).
void Watch(QObject *owner);
// True once either signal arrived: a start still under way ends as soon as it hands over to the event loop.
bool Requested();

} // namespace mEndSignals
