#pragma once
#include "core/BgrColor.h"
#include "property/EstServices.h"

#include <QColor>
#include <QString>
#include <functional>

class cEstFormState;
class cSQLStringX;
namespace RecordFields {
class cStoredRow;
}

// The window variables of the property master that only its record commands use, beside the form state, and the
// record reader the load calls. One per window.
struct cEstContext
{
    explicit cEstContext(cEstFormState &f) : form(f) {}

    cEstFormState &form;
    cEstServices svc;

    int mPrevEditMode = 1;      // the mode the window was last set up for
    qint32 mOwnerHwnd = 0;      // the window that opened a one-property window
    qint32 mGoogleMapCopy = 0;  // [MessagePut] GoogleMapCopy: 0 asks before a copy takes the map position
    qint32 mDeletePassword = 1; // [MessagePut] DeletePassword: 1 deletes without the program password
    int mPhotoPage = 0;         // photo page the image slots show
    QString mQueryPrefix = QStringLiteral("lst");
    cSQLStringX *mSQLString = nullptr; // the window's query set (base statements)

    // The record reader of the form, filling it from a row its store read.
    std::function<int(const RecordFields::cStoredRow &row)> Database_Read;
    // Whether the Ctrl key is held down, asked of the window's keyboard; unset, it is not. Held, the modified
    // check shows the first difference it found.
    std::function<bool()> IsCtrlKeyDown;
};

// The colours the commands give controls, as the window's colour values name them.
namespace EstColor {
inline QColor CurrentMode()
{
    return BgrColor(0x9CFAFC);
}
inline QColor Locked()
{
    return BgrColor(0xE0E0E0);
}
inline QColor Open()
{
    return BgrColor(0xC0FFFF);
}
inline QColor Yellow()
{
    return BgrColor(0xFFFF);
}
inline QColor ButtonFace()
{
    return QColor(240, 240, 240);
}
inline QColor GreyText()
{
    return QColor(0x80, 0x80, 0x80);
}
inline QColor WindowText()
{
    return QColor();
}
} // namespace EstColor
