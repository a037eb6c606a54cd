/*
 * Turns the native bit of a conversion mode into Latin-input hints on a widget, and tells the
 * input method at once when that widget already has the focus.
 */
#include "ui/mImm32API.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace mImm32API {
void SetImeMode(QWidget *widget, int conversionMode)
{
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_InputMethodEnabled, true);
    Qt::InputMethodHints h = widget->inputMethodHints();
    const bool native = conversionMode & IME_CMODE_NATIVE;
    h.setFlag(Qt::ImhPreferLatin, !native);
    h.setFlag(Qt::ImhLatinOnly, false);
    widget->setInputMethodHints(h);
    if (widget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnabled);
}
} // namespace mImm32API
