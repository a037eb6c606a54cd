/*
 * Keeps window places in the shared gWindowPlacements table and runs the registered postal-code
 * search for a pair of text boxes. The table holds twips while Qt works in pixels, so
 * SaveFormPosition multiplies by gPixelUnit and RestoreFormPosition converts back through
 * ScreenTwips::ToPixels. Both reach their entry through PlacementAt, which checks the index.
 * SetPostalSearch must have registered a search before PostalCodeSearch is called.
 */
#include "ui/SysLibForms.h"

#include "core/AppContext.h"
#include "core/ScreenTwips.h"
#include "core/TvError.h"
#include "core/TvFile.h"
#include "data/mShellTvText.h"
#include "ui/IPostalSearch.h"
#include "ui/mImm32API.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace SysLib {

namespace {

IPostalSearch *gPostalSearch = nullptr;

WindowPlacement &PlacementAt(qint16 index)
{
    // Checked while still signed: a negative index cast to size_t would become a huge offset.
    if (index < 0 || index >= kWindowPlacementCount)
        Err::Raise(9, {}, QStringLiteral("SysLib"));
    return gWindowPlacements[size_t(index)];
}

// The minimum in twips, a 16-bit product as it was.
qint32 MinimumTwips(qint16 pixels)
{
    const qint32 twips = qint32(pixels) * gPixelUnit;
    // At 15 twips to a pixel, 2184 pixels give 32760 and pass, while 2185 give 32775 and raise 6.
    if (twips > 32767 || twips < -32768)
        Err::Raise(6, {}, QStringLiteral("SysLib.RestoreFormPosition"));
    return twips;
}

} // namespace

bool IsCtrlKeyDown()
{
    // Asks the window system for the present state; keyboardModifiers() would give the state as of
    // the last event Qt received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void SetPostalSearch(IPostalSearch *search)
{
    // Only the pointer is kept, so the owner must pass nullptr before the search object is
    // destroyed.
    gPostalSearch = search;
}

IPostalSearch *PostalSearch()
{
    return gPostalSearch;
}

void PostalCodeSearch(QWidget *callingWindow, QLineEdit *postalBox, QLineEdit *addressBox, QWidget *searchButton,
                      qint16 offsetX, qint16 offsetY, bool customerTable, qint16 callType, bool noFocus)
{
    if (!gPostalSearch || !postalBox || !addressBox)
        Err::Raise(91, {}, QStringLiteral("SysLib.PostalCodeSearch"));
    QString postal = mShellTv::StripForbiddenChars(postalBox->text(), 0);
    QString address = mShellTv::StripForbiddenChars(addressBox->text(), 0);
    const qint32 left = callingWindow ? qint32(callingWindow->x()) * gPixelUnit + qint32(offsetX) * gPixelUnit : 0;
    const qint32 top = callingWindow ? qint32(callingWindow->y()) * gPixelUnit + qint32(offsetY) * gPixelUnit : 0;

    // Qt moves the focus off a control that is disabled; with noFocus it goes back where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (searchButton)
        searchButton->setEnabled(false);
    postalBox->setEnabled(false);
    qint32 result = 1;
    try {
        result = gPostalSearch->PostSearch(postal, address,
                                           customerTable ? QStringLiteral("郵便番号_顧客") : QStringLiteral("郵便番号"),
                                           left, top, callType, customerTable ? -1 : 0);
    } catch (...) {
        // The boxes must not stay disabled when the search fails.
        if (searchButton)
            searchButton->setEnabled(true);
        postalBox->setEnabled(true);
        throw;
    }
    if (searchButton)
        searchButton->setEnabled(true);
    postalBox->setEnabled(true);
    // Done for every result, so characters stripped above can vanish from the boxes even when
    // nothing was chosen.
    postalBox->setText(postal);
    addressBox->setText(address);

    // This return also skips the input mode below, which is otherwise set even when the postal box
    // takes the focus.
    if (noFocus) {
        if (focused)
            focused->setFocus();
        return;
    }
    if (result != 0) {
        postalBox->setFocus();
    } else {
        addressBox->setFocus();
        addressBox->setCursorPosition(int(addressBox->text().size()));
    }
    mImm32API::SetImeMode(addressBox, mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE);
}

QRect WindowPlace(const QWidget *window)
{
    return window ? QRect(window->pos(), window->size()) : QRect();
}

void PlaceWindow(QWidget *window, const QRect &place)
{
    if (!window)
        return;
    window->move(place.topLeft());
    window->resize(place.size());
}

bool KeepLeastSize(QWidget *window)
{
    // The window must not be null. Each side grows on its own: 200 x 500 with a minimum of 300 x
    // 400 becomes 300 x 500, and a resize event at that size returns false.
    if (window->windowState() != Qt::WindowNoState ||
        (window->width() >= window->minimumWidth() && window->height() >= window->minimumHeight()))
        return false;
    window->resize(window->size().expandedTo(window->minimumSize()));
    return true;
}

void RestoreFormPosition(QWidget *window, qint16 index, qint16 minWidth, qint16 minHeight)
{
    const WindowPlacement &p = PlacementAt(index);
    const qint32 left = p.Left > 0 ? p.Left : 0;
    const qint32 top = p.Top > 0 ? p.Top : 0;
    const qint32 minW = MinimumTwips(minWidth);
    const qint32 minH = MinimumTwips(minHeight);
    const qint32 width = p.Width > minW ? p.Width : minW;
    const qint32 height = p.Height > minH ? p.Height : minH;
    // Tested only after the index and both minimums, so a bad value raises even without a window.
    if (!window)
        return;
    PlaceWindow(window, QRect(ScreenTwips::ToPixels(left), ScreenTwips::ToPixels(top), ScreenTwips::ToPixels(width),
                              ScreenTwips::ToPixels(height)));
    // A window stored minimised opens normal.
    window->setWindowState(p.State == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

void SaveFormPosition(QWidget *window, qint16 index)
{
    WindowPlacement &p = PlacementAt(index);
    if (!window)
        return;
    const Qt::WindowStates state = window->windowState();
    const qint32 stored = state.testFlag(Qt::WindowMinimized) ? 1 : state.testFlag(Qt::WindowMaximized) ? 2 : 0;
    // In any other state the place already in the table stays; a full-screen window still stores
    // state 0 and so reopens normal.
    if (stored == 0 && !state.testFlag(Qt::WindowFullScreen)) {
        const QRect place = WindowPlace(window);
        p.Width = qint32(place.width()) * gPixelUnit;
        p.Height = qint32(place.height()) * gPixelUnit;
        p.Left = qint32(place.x()) * gPixelUnit;
        p.Top = qint32(place.y()) * gPixelUnit;
    }
    p.State = stored;
}

} // namespace SysLib
