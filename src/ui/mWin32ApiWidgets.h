#pragma once
#include "paint/mWin32ApiPaint.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QHeaderView;
class QImage;
class QPainter;
class QWidget;

// The widget side of mWin32Api: file icons, combo drop-down height, window title bars and
// system-menu items, and the reading of the input method's last conversion. The file side is in mWin32Api.h.
namespace mWin32Api {
// Header sections clickable (raised buttons) unless flat.
void SetHeaderButtonStyle(QHeaderView *header, bool flat);
// The reading of the last text the input method committed into the widget: the kana pre-edit that was shown
// before that commit. Watching starts with the first call (or TrackImeReading), so call that when the window
// is set up.
QString GetImeReadingString(QWidget *widget);
void TrackImeReading(QWidget *widget);
// The icon of the file's type (by its extension; the file need not exist) at x, y: flags 1 small (16 px),
// otherwise large (32 px).
void DrawFileIcon(QPainter &painter, const QString &fileName, int flags, int x, int y);
// The drop-down list shows that many rows.
void SetComboDropDownHeight(QComboBox *combo, int rows, QWidget *form = nullptr);
// The height in pixels the original's drop-down window took: box height + item height x rows + 2.
int ComboDropDownHeight(int boxHeight, int itemHeight, int rows);

// System-menu commands and window styles, as the windows pass them.
enum SystemCommand : int {
    SC_SIZE = 61440,
    SC_MOVE = 61456,
    SC_MINIMIZE = 61472,
    SC_MAXIMIZE = 61488,
    SC_CLOSE = 61536,
    SC_RESTORE = 61728,
    SC_SCREENSAVE = 61760,
};
enum WindowStyle : int { WS_MAXIMIZEBOX = 0x10000, WS_MINIMIZEBOX = 0x20000 };
// State 3 (greyed) takes the command away: SC_CLOSE greys the close button, SC_MINIMIZE/SC_MAXIMIZE the boxes;
// any other state gives it back. SC_MOVE, SC_SIZE, SC_RESTORE and SC_SCREENSAVE have no title-bar button here.
void SetSystemMenuItemState(QWidget *window, int command, int state);
void DisableSystemMenuItem(QWidget *window, int command);
void RemoveWindowStyle(QWidget *window, int styleBits);
// Title bar off when the window has one, on when it has none, keeping the client area's size; a window without
// a frame changes only with applyToBorderless.
void ChangeBorderStyle(QWidget *window, bool applyToBorderless);
} // namespace mWin32Api
