#pragma once
#include "core/BgrColor.h"
#include "property/EstServices.h"

#include <QColor>
#include <QString>
#include <functional>

class cEstFormState;
class cRecordset;
class cSQLStringX;
namespace RecordFields {
class cStoredRow;
}

// The window variables of the property master that only its record commands use, beside the form state, and the
// record reader and writer they call. One per window.
struct cEstContext
{
    explicit cEstContext(cEstFormState &f) : form(f) {}

    cEstFormState &form;
    cEstServices svc;

    int mPrevEditMode = 1;        // the mode the window was last set up for
    bool mSkipValidation = false; // set while the kind-change command registers
    qint32 mOwnerHwnd = 0;        // the window that opened a one-property window
    qint32 mGoogleMapCopy = 0;    // [MessagePut] GoogleMapCopy: 0 asks before a copy takes the map position
    qint32 mDeletePassword = 1;   // [MessagePut] DeletePassword: 1 deletes without the program password
    int mPhotoPage = 0;           // photo page the image slots show
    QString mQueryPrefix = QStringLiteral("lst");
    cSQLStringX *mSQLString = nullptr; // the window's query set (base statements)

    // The record reader (of a row its store read) and writer of the form. The writer's scratch flag writes the
    // duplicate check's row: side rows into the TEMP tables 重複チェック接道 / 重複チェック諸費用, no broker
    // registration.
    std::function<int(const RecordFields::cStoredRow &row)> Database_Read;
    std::function<int(cRecordset &rs, bool addNew, int kindChange, bool scratch)> Database_Write;
    // The next 物件番号, -1 when none could be taken.
    std::function<qint32()> GetNewBukkenNo;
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
