#pragma once
// Window-test helpers: acting on a window once it is shown, from the event loop the test waits in.
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QAction;
class QAbstractItemView;
class QComboBox;
class QHeaderView;

namespace TestSupport {
// Runs act once on the first shown top-level window of that name. A window that has not appeared within the
// deadline fails the test and closes the modal windows the test waits in, so the test ends at once instead of
// hanging until the test time-out. An act ended by a fatal failure closes the modal windows the same way. A watch
// still pending when the test ends is dropped.
void whenShown(const QString &name, std::function<void(QWidget *)> act, int deadlineMs = 10000);
// Waits until the keyboard focus is inside w: a window shown under load gets its first focus a little later.
// Returns whether it came within the deadline.
bool waitForFocusIn(QWidget *w, int deadlineMs = 5000);
// Clicks the push button of that object name inside w.
void click(QWidget *w, const char *name);
// Clicks the button that should close w; when w stays open the test fails and w is closed, so a dead button
// fails the test instead of leaving the modal loop waiting.
void clickToClose(QWidget *w, const char *name);
// Gives the drop-down the focus, opens its list with the Down key as a user does, and chooses the entry at row with
// the list's own Up, Down and Enter keys. Fails the test when the list does not open.
void chooseWithKeys(QComboBox *box, int row);
// Chooses the entry of that text from combo's list as the mouse does: a click opens the list, and after a double
// click's time (a quicker release counts as the opening click's) a click on the entry chooses it. Fails the test
// when the entry is missing or the list did not close on it.
void chooseInList(QComboBox *combo, const QString &text);
// The same where the window may refuse the choice and put its entry back: true when the entry was clicked in the
// opened list, whatever the window did with it.
bool ChooseFromList(QComboBox *combo, const QString &text);
// Clicks the cell at (row, column) of view's model, scrolled into sight first.
void clickCell(QAbstractItemView *view, int row, int column, Qt::KeyboardModifiers modifiers = {});
// Clicks a check box or an option on its mark, where the click takes however wide the control is laid out.
void tick(QAbstractButton *box);
// The same by the entry's place in the list.
void choose(QComboBox *combo, int index);
// The inputs (text boxes, drop-downs, spin boxes) under root, shown as far as root is, that a screen reader could
// not tell apart: "objectName: <none>" for one without an accessible name, "objectName: name" for a name worn twice.
QStringList UnnamedInputs(const QWidget *root);
// How Return meets window's push buttons, each fault as "control: what happened": Return on each shown, enabled
// button that Tab reaches presses that button and no other, and Return in a shown one-line box, drop-down or
// spin box, or on any other control Tab reaches, presses none but the window's default (its object name; empty
// for a window that names none). The buttons' own commands are cut off first, so the window serves nothing after
// the check.
QStringList ReturnKeyFaults(QWidget *window, const QString &defaultButton = {});
// Types each character of text into w as a key press and release; the test library's own clicks take ASCII only.
void TypeText(QWidget *w, const QString &text);
// Right-clicks w at the point and reads the pop-up menu that opens: each entry's caption, "✓" before a ticked
// one, "-" for a separator. Clicks the entry captioned choose when given, else closes the menu.
QStringList PopupMenuAt(QWidget *w, QPoint at, const QString &choose = {});
// Starts a window's command as the user does: a click on its button where one of the window's tool bars shows it
// (off the arrow of a drop-down button), else on its entry in the pop-up of a drop-down button's arrow, else on
// its entry through the menu bar; each menu on the way is opened by a click. A command that opens a modal window
// returns when that window has closed. Fails the test when the command is in none of these.
void useCommand(QWidget *window, QAction *command);
// The top-level windows shown now, without the pop-ups (menus, tool tips, a drop-down's list).
QList<QWidget *> ShownWindows();
// Closes w from its title bar as the window system does: a close marked spontaneous, to its window.
void closeFromTitleBar(QWidget *w);
// Moves the mouse over a list's header to the middle of the section, onto its right divider and back, and gives
// the pointer the header shows after each move.
QList<Qt::CursorShape> PointersAlongHeader(QHeaderView *header, int logical);
// Drags the section of logical index from by the mouse and drops it past the middle of the section onto, where the
// header takes it as the new place.
void DragSection(QHeaderView *header, int from, int onto);
// Drags the lower edge of the section of logical index in a vertical header (a row's height) by dy pixels.
void DragSectionEdge(QHeaderView *header, int logical, int dy);
// The shown window stands in the middle of its screen's work area at the size it is shown at, within its frame's
// margins and the pixel that halving an even length leaves; the failure says where it stands.
::testing::AssertionResult CentredOnScreen(const QWidget *window);
// The shown line edits of window whose picture changes over a caret's blink period, named by themselves or by the
// combo they edit for: where a caret blinks.
QStringList BlinkingBoxes(QWidget *window);
// How a user leaves a combo laid over a box: Enter, Tab, a click on another field, or Down (the list opens) then
// Escape and Tab.
enum class Leave { Enter, Tab, Click, DownEscape };
const char *LeaveName(Leave how);
// Clicks box, whose window lays over on it, and leaves over the way given (elsewhere: the field clicked); fails
// the test when over does not take the focus or stays shown.
void EnterAndLeave(QWidget *box, QComboBox *over, Leave how, QWidget *elsewhere);
} // namespace TestSupport
