#pragma once

class QWidget;

// The input method of a control: the conversion mode the original set becomes input-method hints of the
// widget, which the platform's input method follows as far as it offers those modes.
namespace mImm32API {
enum ConversionMode : int {
    IME_CMODE_ALPHANUMERIC = 0x0,
    IME_CMODE_NATIVE = 0x1,
    IME_CMODE_KATAKANA = 0x2,
    IME_CMODE_FULLSHAPE = 0x8,
    IME_CMODE_ROMAN = 0x10,
};
// Native mode switches the input method on for the widget without Latin hints; an alphanumeric mode asks for
// Latin input.
void SetImeMode(QWidget *widget, int conversionMode);
} // namespace mImm32API
