#include "ui/ScreenCentre.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace ScreenCentre {

void Centre(QWidget *window, QScreen *screen)
{
    if (!window)
        return;
    if (!window->isVisible()) {
        // What the first showing would do: polish, lay out, and take the layout's size unless a size was set. Qt
        // clears the mark after its own fit as well, so a later showing fits the contents again.
        window->ensurePolished();
        if (QLayout *layout = window->layout())
            layout->activate();
        if (!window->testAttribute(Qt::WA_Resized)) {
            window->adjustSize();
            window->setAttribute(Qt::WA_Resized, false);
        }
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // By the frame where the window system has told it (after a first showing), else by the inside alone.
    const QSize outer = window->frameGeometry().size();
    if (screen)
        window->move(screen->availableGeometry().center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
}

} // namespace ScreenCentre
