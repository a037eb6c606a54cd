#pragma once
#include <QColor>

// A colour as the settings files and the tables store it: 0x00BBGGRR, red in the lowest byte.
inline QColor BgrColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
