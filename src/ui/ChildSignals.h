#pragma once
#include <QObject>

// Qt deletes a window's children only after the window's own part is gone, and a focused box deleted then still
// finishes its editing and changes its text. Called from the window's destructor, the children's connections to the
// window end while it is whole.
namespace ChildSignals {
inline void End(QObject *window)
{
    for (QObject *child : window->findChildren<QObject *>())
        QObject::disconnect(child, nullptr, window, nullptr);
}
} // namespace ChildSignals
