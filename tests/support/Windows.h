#pragma once
// Window-test helpers: acting on a window once it is shown, from the event loop the test waits in.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QComboBox;

namespace TestSupport {
// Runs act once on the first shown top-level window of that name. A window that has not appeared within the
// deadline fails the test and closes the modal windows the test waits in, so the test ends at once instead of
// hanging until the test time-out. A watch still pending when the test ends is dropped.
void whenShown(const QString &name, std::function<void(QWidget *)> act, int deadlineMs = 10000);
// Waits until the keyboard focus is inside w: a window shown under load gets its first focus a little later.
// Returns whether it came within the deadline.
bool waitForFocusIn(QWidget *w, int deadlineMs = 5000);
// Clicks the push button of that object name inside w.
void click(QWidget *w, const char *name);
// Clicks a check box or an option on its mark, where the click takes however wide the control is laid out.
void tick(QAbstractButton *box);
// Chooses entry index of a drop-down as the user does: a click opens its list, a click on the entry chooses it.
void choose(QComboBox *combo, int index);
// The inputs (text boxes, drop-downs, spin boxes) under root, shown as far as root is, that a screen reader could
// not tell apart: "objectName: <none>" for one without an accessible name, "objectName: name" for a name worn twice.
QStringList UnnamedInputs(const QWidget *root);
} // namespace TestSupport
