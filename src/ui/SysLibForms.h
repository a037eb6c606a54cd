#pragma once
#include <QRect>
#include <QtGlobal>

class IPostalSearch;
class QLineEdit;
class QWidget;

// The SysLib helpers that work on windows; the text helpers are in SysLib.h, NewEvents in SysLibUi.h.
namespace SysLib {

// True while a Ctrl key is held. On Wayland the state is known only while a window of this program has the
// keyboard focus; without it the answer is False.
bool IsCtrlKeyDown();

// The postal-code search that PostalCodeSearch opens (not owned); nullptr unregisters it.
void SetPostalSearch(IPostalSearch *search);
IPostalSearch *PostalSearch();
// Runs the postal-code search for a pair of boxes: their texts without | ' [ go in, the search button and the
// postal box are disabled meanwhile, the returned texts come back into the boxes. Unless noFocus, the focus then
// goes to the postal box (closed without a choice) or to the address box with the caret at its end, which is set
// to hiragana input. Offsets are pixels from the calling window's top left. Without a registered search it
// raises 91.
void PostalCodeSearch(QWidget *callingWindow, QLineEdit *postalBox, QLineEdit *addressBox, QWidget *searchButton,
                      qint16 offsetX, qint16 offsetY, bool customerTable, qint16 callType, bool noFocus);

// A window's place as the program stores it: the frame's left and top (what a move() takes), the client area's
// width and height (what a resize() takes). A place read with WindowPlace and given back to PlaceWindow leaves
// the window where it was.
QRect WindowPlace(const QWidget *window);
void PlaceWindow(QWidget *window, const QRect &place);

// Places the window from gWindowPlacements[index] (twips): left and top not below 0, width and height not below
// the minimum (pixels), a window stored minimised opening normal. An index outside 0-70 raises 9; a minimum
// whose twips exceed 32767 raises 6.
void RestoreFormPosition(QWidget *window, qint16 index, qint16 minWidth, qint16 minHeight);
// From a resize event: a window manager may make the window smaller than its least size, and the normal state
// springs back. True when it did (another resize follows).
bool KeepLeastSize(QWidget *window);
// Stores the window's left, top, width and height (twips) when it is in the normal state, its state always
// (0 normal, 1 minimised, 2 maximised). Left and top are the frame's, width and height the client area's, as
// RestoreFormPosition reads them back.
void SaveFormPosition(QWidget *window, qint16 index);

} // namespace SysLib
