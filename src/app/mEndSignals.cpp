/*
 * Turns SIGTERM and SIGHUP into a normal end of the Qt event loop. Watch makes the socket pair and
 * notifier before installing onSignal, which therefore has a valid descriptor to write to; without
 * a pair no handler is installed.
 */
#include "app/mEndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int gPair[2] = {-1, -1};
volatile std::sig_atomic_t gSignalled = 0;
bool gRequested = false;

void onSignal(int)
{
    // The write may change errno, which the interrupted code may still have to read.
    const int saved = errno;
    gSignalled = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gPair[1], &byte, 1);
    errno = saved;
}
} // namespace

namespace mEndSignals {

void Watch(QObject *owner)
{
    if (gPair[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPair) != 0) {
        gPair[0] = gPair[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(gPair[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char bytes[16];
        // Empties the non-blocking socket, since leftover bytes would fire the notifier again.
        while (::read(gPair[0], bytes, sizeof bytes) > 0) {
        }
        gRequested = true;
        // Every running event loop ends, a dialog's included; the main loop's end runs the unload.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

bool Requested()
{
    // gSignalled is already set before any event loop has run the notifier.
    return gRequested || gSignalled != 0;
}

} // namespace mEndSignals
