/*
 * Drives the program's windows as a user would, with mouse and key events, and reports what does
 * not respond as test failures. whenShown is the way into modal windows: it is set up before the
 * call that blocks, and its timer then acts from inside the window's own event loop. The choosing,
 * clicking and dragging helpers work out a point on the widget and send events there, waiting
 * where a list or menu opens late. Other helpers inspect a window and return the faults as text,
 * where an empty list means none were found.
 */
#include "support/Windows.h"

#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace TestSupport {

namespace {
// Owns the pending watches, so none outlives its test.
QPointer<QObject> gWatches;

// Takes the innermost modal window first and works outwards, so the exec calls waiting on them can
// return one after another.
void closeModalWindows()
{
    // Bounded: a window that refuses to close must not keep the loop going.
    for (int i = 0; i < 20; ++i) {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
        // A dialog may refuse reject or close; hiding it still ends a QDialog's exec loop.
        if (QApplication::activeModalWidget() == w)
            w->hide();
    }
}
} // namespace

void DropWindowWatches()
{
    // The timers are children of this object and die with it. The QPointer turns null by itself,
    // so the next whenShown makes a new owner.
    delete gWatches;
}

// Call it before the action that opens the window, because a modal exec does not return until the
// window closes. act runs at most once, on the first visible top-level window with that object
// name.
void whenShown(const QString &name, std::function<void(QWidget *)> act, int deadlineMs)
{
    if (!gWatches)
        gWatches = new QObject;
    auto *timer = new QTimer(gWatches);
    timer->setInterval(10);
    QElapsedTimer since;
    since.start();
    // Captured by value, as the timer fires long after whenShown has returned.
    QObject::connect(timer, &QTimer::timeout, [timer, name, act, since, deadlineMs] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                // Stopped before act: act may run event loops of its own, in which a live timer
                // would find the same window and run act again.
                timer->stop();
                timer->deleteLater();
                act(w);
                // An ASSERT that ended act early leaves the window's modal loop waiting: the test ends instead.
                if (::testing::Test::HasFatalFailure())
                    closeModalWindows();
                return;
            }
        }
        // Closing the modal windows matters here too: with a misspelt name, the test would
        // otherwise hang in the exec of the window that did open.
        if (since.elapsed() >= deadlineMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "window " << name.toStdString() << " was not shown within " << deadlineMs << " ms";
            closeModalWindows();
        }
    });
    timer->start();
}

bool waitForFocusIn(QWidget *w, int deadlineMs)
{
    return QTest::qWaitFor(
        [w] {
            // The focus often sits on an inner widget, such as the line edit of an editable combo
            // box, so descendants count as well.
            QWidget *f = QApplication::focusWidget();
            return f && (f == w || w->isAncestorOf(f));
        },
        deadlineMs);
}

void chooseWithKeys(QComboBox *box, int row)
{
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Down);
    QAbstractItemView *list = box->view();
    if (!list->isVisible()) {
        ADD_FAILURE() << "the Down key did not open " << box->objectName().toStdString();
        return;
    }
    // One key a step towards the row: from row 1 to row 4 it sends Down three times. The bound of
    // count steps ends the loop when the wanted row cannot be reached.
    for (int i = 0; i < box->count() && list->currentIndex().row() != row; ++i)
        QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The offscreen platform gives the activation back to no window when a list closes, as a desktop would.
    if (QApplication::activeWindow() != box->window())
        QApplication::setActiveWindow(box->window());
}

void click(QWidget *w, const char *name)
{
    // Matches QPushButton by object name at any depth; a tool button or tick box of that name is
    // not found.
    auto *button = w->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!button) {
        ADD_FAILURE() << "no button " << name << " in " << w->objectName().toStdString();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickToClose(QWidget *w, const char *name)
{
    // The click may delete the window, so it is watched through a QPointer before being asked
    // whether it is visible.
    QPointer<QWidget> open = w;
    click(w, name);
    if (open && open->isVisible()) {
        ADD_FAILURE() << name << " left " << w->objectName().toStdString() << " open";
        open->close();
        // A window that asks before it closes and is answered No would keep the test waiting.
        if (open && open->isVisible())
            closeModalWindows();
    }
}

namespace {
// Opens the combo's list with a click and clicks the entry at index; false (and a failure) when the list did not
// open or did not close on the click. With mustTake, a choice the window put back fails the test too.
bool pickEntry(QComboBox *combo, int index, bool mustTake)
{
    // Also covers an empty combo, where no index is below the count of 0.
    if (!combo || index < 0 || index >= combo->count()) {
        ADD_FAILURE() << "no entry " << index << " to choose";
        return false;
    }
    // An editable box opens its list from the arrow; a click on its text only places the caret.
    QPoint at = combo->rect().center();
    if (combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        at = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
    }
    QTest::mouseClick(combo, Qt::LeftButton, {}, at);
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " did not open";
        return false;
    }
    // Outlasts the double-click time: a QComboBox ignores a mouse release that follows the opening
    // of its list too soon, and two quick clicks could count as a double click. With an interval
    // of 400 ms the wait is 450 ms.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Scrolled to the entry just before the click: a long list may have moved while it waited.
    const QModelIndex entry = view->model()->index(index, combo->modelColumn(), view->rootIndex());
    view->scrollTo(entry);
    // Near the entry's left end: the list may be narrower than its rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(8, view->visualRect(entry).center().y()));
    // The list closes, and the choice is made, once the chosen row has flashed.
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the list of " << combo->objectName().toStdString() << " stayed open";
        return false;
    }
    QApplication::processEvents();
    // A window may answer the choice by setting the old entry again; only callers that pass
    // mustTake regard that as a failure.
    if (mustTake && combo->currentIndex() != index) {
        ADD_FAILURE() << combo->objectName().toStdString() << " shows " << combo->currentText().toStdString()
                      << ", not " << combo->itemText(index).toStdString();
        return false;
    }
    return true;
}

// Returns -1 after recording the failure, so callers skip pickEntry and the test does not report
// the same miss twice.
int entryOf(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0)
        ADD_FAILURE() << "no entry " << text.toStdString() << " in " << combo->objectName().toStdString();
    return index;
}
} // namespace

void chooseInList(QComboBox *combo, const QString &text)
{
    if (const int index = entryOf(combo, text); index >= 0)
        pickEntry(combo, index, true);
}

void choose(QComboBox *combo, int index)
{
    pickEntry(combo, index, true);
}

bool ChooseFromList(QComboBox *combo, const QString &text)
{
    const int index = entryOf(combo, text);
    // True means the entry was found and clicked, not that the combo still shows it, which suits a
    // test of a window that refuses a choice.
    return index >= 0 && pickEntry(combo, index, false);
}

void clickCell(QAbstractItemView *view, int row, int column, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = view->model()->index(row, column);
    // visualRect gives a spot outside the viewport for a row scrolled out of sight, so the cell is
    // brought into view before its place is asked for.
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(at).center());
}

void tick(QAbstractButton *box)
{
    ASSERT_NE(box, nullptr);
    // Aims at the mark at the left end rather than the middle, which on a wide box can lie beyond
    // its text. A box 200 wide is clicked at x 8, one 10 wide at 5.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(std::min(8, box->width() / 2), box->height() / 2));
}

// Lists inputs that a screen reader could not tell apart: those without an accessible name and
// those repeating another's. Visibility is judged relative to root, so root itself need not be
// shown.
QStringList UnnamedInputs(const QWidget *root)
{
    QStringList faults;
    QHash<QString, QString> owners; // accessible name -> the first input wearing it
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const bool input = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                           qobject_cast<QTextEdit *>(w);
        // The line edit inside a drop-down is the drop-down's.
        if (!input || !w->isVisibleTo(root) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        const QString name = w->accessibleName();
        if (name.isEmpty())
            faults << w->objectName() + QStringLiteral(": <none>");
        else if (owners.contains(name))
            faults << w->objectName() + QStringLiteral(": ") + name + QStringLiteral(" (also ") + owners[name] + u')';
        else
            owners.insert(name, w->objectName());
    }
    return faults;
}

QStringList PopupMenuAt(QWidget *w, QPoint at, const QString &choose)
{
    QStringList seen;
    bool opened = false;
    // Queued before the click, because a menu shown with exec blocks the event that opens it; this
    // then runs inside the menu's loop. The captures by reference rely on it running before the
    // function returns.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            // Separators read as "-" and ticked entries get a leading mark, yet choose is compared
            // with the bare text, so callers pass it without the mark.
            seen << (a->isSeparator() ? QStringLiteral("-")
                                      : (a->isChecked() ? QStringLiteral("✓") : QString()) + a->text());
            if (!a->isSeparator() && a->text() == choose)
                chosen = a;
        }
        // Without a match the menu is closed; left open it would block exec and with it the test.
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    // As the window system has it: the press, the context-menu request, the release.
    QTest::mousePress(w, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &request);
    QTest::mouseRelease(w, Qt::RightButton, {}, at);
    // A menu shown with popup() instead of exec() is read once the click has returned.
    if (!opened)
        QTest::qWait(0);
    QCoreApplication::processEvents();
    return seen;
}
namespace {
// The menus from menu down to the one that holds a, outermost first.
bool menuPath(QMenu *menu, const QAction *a, QList<QMenu *> &path)
{
    // Searches depth first and leaves out submenus whose entry is hidden, since a user could not
    // reach the command through them.
    for (QAction *entry : menu->actions()) {
        if (entry == a || (entry->menu() && entry->isVisible() && menuPath(entry->menu(), a, path))) {
            // Prepended as the recursion unwinds: a command in Export below File gives File,
            // Export.
            path.prepend(menu);
            return true;
        }
    }
    return false;
}

// Clicks through the opened path[0] down to the command.
void clickAlong(const QList<QMenu *> &path, QAction *command)
{
    // path[0] has to be open already. Each click opens the next menu, which must be visible before
    // its entries can be hit. A failed ASSERT leaves only this function, not the caller.
    for (qsizetype i = 1; i < path.size(); ++i) {
        QTest::mouseClick(path[i - 1], Qt::LeftButton, {}, path[i - 1]->actionGeometry(path[i]->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return path[i]->isVisible(); }, 2000)) << command->objectName().toStdString();
    }
    QTest::mouseClick(path.last(), Qt::LeftButton, {}, path.last()->actionGeometry(command).center());
}
} // namespace

// Tries the routes to a command in a fixed order: its own visible tool button, then a tool button
// whose pop-up holds it, then the menu bar. The first route found is used and the rest are not
// tried, so a command present in several places is tested through the tool bar.
void useCommand(QWidget *window, QAction *command)
{
    ASSERT_NE(command, nullptr);
    const std::string id = command->objectName().toStdString();
    if (!window->isVisible()) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
    for (QToolBar *bar : bars)
        if (QWidget *button = bar->widgetForAction(command); button && button->isVisible()) {
            auto *tb = qobject_cast<QToolButton *>(button);
            // A split button has its arrow at the right, so the click goes near the left edge to
            // trigger the command; others are clicked in the middle.
            const int x = tb && tb->popupMode() == QToolButton::MenuButtonPopup ? 6 : button->width() / 2;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, button->height() / 2));
            QApplication::processEvents();
            return;
        }
    for (QToolBar *bar : bars)
        for (QAction *a : bar->actions()) {
            auto *tb = qobject_cast<QToolButton *>(bar->widgetForAction(a));
            QList<QMenu *> path;
            if (!tb || !tb->isVisible() || !a->menu() || !menuPath(a->menu(), command, path))
                continue;
            // The arrow holds its pop-up open until an entry is clicked.
            bool clicked = false;
            // The click on the arrow may not return until the pop-up closes, so the walk through
            // the menu is queued beforehand and runs while it is open.
            QTimer::singleShot(0, [&] {
                if (!path[0]->isVisible())
                    return;
                clicked = true;
                clickAlong(path, command);
            });
            // Three pixels from the right edge, which is on the arrow of a split button.
            QTest::mouseClick(tb, Qt::LeftButton, {}, QPoint(tb->width() - 3, tb->height() / 2));
            // Still open when the walk stopped halfway; it would catch the clicks of later steps.
            if (path[0]->isVisible())
                path[0]->close();
            QApplication::processEvents();
            EXPECT_TRUE(clicked) << id << ": the arrow opened no menu";
            return;
        }
    auto *menuBar = window->findChild<QMenuBar *>();
    ASSERT_NE(menuBar, nullptr) << id << " is on no bar";
    QList<QMenu *> path;
    QAction *top = nullptr;
    // Hidden menus are passed over, so a command found only in one of them fails at the check
    // below.
    for (QAction *entry : menuBar->actions())
        if (entry->menu() && entry->isVisible() && menuPath(entry->menu(), command, path)) {
            top = entry;
            break;
        }
    ASSERT_NE(top, nullptr) << id << " is in no shown menu";
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(top).center());
    // A menu bar opens its menu without blocking, so waiting after the click is enough and no
    // queued call is needed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return path[0]->isVisible(); }, 2000)) << id;
    clickAlong(path, command);
    QApplication::processEvents();
}

// Gives the pointer shape at the middle of a column, at its right edge and at the middle again, so
// a test sees the resize pointer both appear and go. A column at 100 with width 80 is probed at
// 140, 179 and 140.
QList<Qt::CursorShape> PointersAlongHeader(QHeaderView *header, int logical)
{
    QWidget *vp = header->viewport();
    const int left = header->sectionViewportPosition(logical);
    const int y = header->height() / 2;
    QList<Qt::CursorShape> shapes;
    for (int x : {left + header->sectionSize(logical) / 2, left + header->sectionSize(logical) - 1,
                  left + header->sectionSize(logical) / 2}) {
        // Sent to the header itself: a move through the screen would meet whichever window lies on top there.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(vp->mapToGlobal(QPoint(x, y))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &move);
        shapes << vp->cursor().shape();
    }
    return shapes;
}
void DragSection(QHeaderView *header, int from, int onto)
{
    QWidget *vp = header->viewport();
    const int y = header->height() / 2;
    const QPoint start(header->sectionViewportPosition(from) + header->sectionSize(from) / 2, y);
    // Aims 4 pixels past the target's middle in the direction of travel, as a header moves a
    // section only once the pointer has crossed that middle. Visual positions are compared because
    // earlier moves may have changed the order. Dragging a section at 0 to 100 onto one at 100 to
    // 200 starts at 50 and ends at 154.
    const int past = header->visualIndex(onto) > header->visualIndex(from) ? 4 : -4;
    const QPoint end(header->sectionViewportPosition(onto) + header->sectionSize(onto) / 2 + past, y);
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    // A first move of 10 pixels reaches Qt's default drag distance, so the header takes the press
    // for a drag before the long move comes.
    QTest::mouseMove(vp, start + QPoint(start.x() < end.x() ? 10 : -10, 0));
    QTest::mouseMove(vp, end);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

// For a vertical header: grabs the last pixel of the row and pulls it by dy, where a negative dy
// makes the row lower. A row at 60 with height 30 is gripped at y 89.
void DragSectionEdge(QHeaderView *header, int logical, int dy)
{
    QWidget *vp = header->viewport();
    const QPoint edge(header->width() / 2, header->sectionViewportPosition(logical) + header->sectionSize(logical) - 1);
    QTest::mousePress(vp, Qt::LeftButton, {}, edge);
    QTest::mouseMove(vp, edge + QPoint(0, dy / 2));
    QTest::mouseMove(vp, edge + QPoint(0, dy));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, edge + QPoint(0, dy));
    QApplication::processEvents();
}

// Presses Return in each control that Tab reaches and notes where the wrong button, or none,
// answered. The window is of no further use afterwards, as its buttons have been cut from their
// actions.
QStringList ReturnKeyFaults(QWidget *window, const QString &defaultButton)
{
    QStringList faults;
    if (!window)
        return {QStringLiteral("no window")};
    if (!window->isVisible()) {
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    QHash<QPushButton *, int> presses;
    QList<QPushButton *> buttons;
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        // Without this the first Return could save or close the window. The counting connection is
        // made after the cut, or it would be removed along with the others.
        for (const char *signal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
            QObject::disconnect(b, signal, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, [&presses, b] { ++presses[b]; });
        // The buttons Tab reaches: one that takes the focus only from a click was pressed by that click.
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
            buttons << b;
    }
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    // Hands over the presses since the last call and clears them. A button pressed twice appears
    // twice, so a double press does not pass for a single one.
    const auto pressed = [&] {
        QStringList names;
        for (auto it = presses.cbegin(); it != presses.cend(); ++it)
            for (int i = 0; i < it.value(); ++i)
                names << name(it.key());
        names.sort();
        presses.clear();
        return names;
    };
    // Return can still close or delete the window by a way other than its buttons, so both loops
    // check this before touching the next widget.
    const QPointer<QWidget> alive(window);
    for (QPushButton *b : buttons) {
        if (!alive)
            break;
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
        // A focused button has to press itself, once, and not the window's default button.
        if (const QStringList got = pressed(); got != QStringList{name(b)})
            faults << QStringLiteral("%1: Return pressed [%2]").arg(name(b), got.join(u','));
    }
    QList<QWidget *> boxes;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const auto *line = qobject_cast<QLineEdit *>(w);
        // The line edits inside combo and spin boxes are left out, because the box around them is
        // tested instead.
        const bool box = (line && !line->isReadOnly() && !qobject_cast<QComboBox *>(w->parentWidget()) &&
                          !qobject_cast<QAbstractSpinBox *>(w->parentWidget())) ||
                         qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w);
        // Any other control Tab reaches (a list, an option, a tick, a ribbon, a slider) presses none either.
        const bool other = !line && !qobject_cast<QPushButton *>(w) && !w->focusProxy() &&
                           (w->focusPolicy() & Qt::TabFocus);
        if ((box || other) && w->isVisible() && w->isEnabled())
            boxes << w;
    }
    // An empty defaultButton states that Return in a box must press nothing.
    const QStringList expected = defaultButton.isEmpty() ? QStringList() : QStringList{defaultButton};
    for (QWidget *w : boxes) {
        if (!alive)
            break;
        w->setFocus(Qt::TabFocusReason);
        // In an editable combo box the inner line edit receives a user's keys, so the key goes
        // there.
        QWidget *target = qobject_cast<QComboBox *>(w) && static_cast<QComboBox *>(w)->lineEdit()
                              ? static_cast<QComboBox *>(w)->lineEdit()
                              : w;
        QTest::keyClick(target, Qt::Key_Return);
        if (const QStringList got = pressed(); got != expected)
            faults << QStringLiteral("%1: Return pressed [%2]").arg(name(w), got.join(u','));
    }
    if (!alive)
        faults << QStringLiteral("the window went away");
    return faults;
}

void TypeText(QWidget *w, const QString &text)
{
    // Characters outside ASCII have no key code and travel only as the event's text, so Japanese
    // goes in without an input method. The modifier stays empty even for capitals.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}
QList<QWidget *> ShownWindows()
{
    QList<QWidget *> list;
    // Lists, menus and tips are top-level widgets to Qt as well; they are filtered out so that
    // only windows proper are left.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup &&
            !w->inherits("QMenu") && !w->inherits("QComboBoxPrivateContainer"))
            list << w;
    return list;
}

void closeFromTitleBar(QWidget *w)
{
    // Null until the window has been given a native window, which happens at the latest when it is
    // shown.
    QWindow *window = w->windowHandle();
    ASSERT_NE(window, nullptr) << "the window was never shown";
    QCloseEvent close;
    // Marks the event as coming from the window system, so a closeEvent that asks spontaneous()
    // sees a user's close and not a call of close().
    QSpontaneKeyEvent::setSpontaneous(&close);
    QApplication::sendEvent(window, &close);
    QApplication::processEvents();
}

::testing::AssertionResult CentredOnScreen(const QWidget *window)
{
    if (!window || !window->isVisible())
        return ::testing::AssertionFailure() << "the window is not shown";
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QPoint middle = screen->availableGeometry().center();
    const QRect at = window->geometry();
    // A window is placed by its frame's corner, so its inside stands off by the frame's left and top.
    const QRect frame = window->frameGeometry();
    // The middle may be off by the frame's thickness plus 1 for rounding: with a left border of 4
    // and a title bar of 30, up to 5 across and 31 down are accepted.
    const QPoint off = at.center() - middle;
    if (qAbs(off.x()) <= at.left() - frame.left() + 1 && qAbs(off.y()) <= at.top() - frame.top() + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown at " << at.x() << ',' << at.y() << ' ' << at.width() << 'x'
                                         << at.height() << ", its middle " << at.center().x() << ',' << at.center().y()
                                         << " for the screen's " << middle.x() << ',' << middle.y();
}

QStringList BlinkingBoxes(QWidget *window)
{
    QHash<QLineEdit *, QImage> first;
    QSet<QLineEdit *> changed;
    // The floor of 200 covers a flash time of 0, which stands for no blinking, and keeps the step
    // above 0 so that the loop ends. A flash time of 1000 gives steps of 166 and seven pictures.
    const int period = qMax(200, QApplication::cursorFlashTime());
    for (int t = 0; t <= period; t += period / 6) {
        for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
            if (!e->isVisible())
                continue;
            const QImage picture = e->grab().toImage();
            // Later pictures are compared with the first one, so a caret that is on in one and off
            // in another marks its box. Anything else that repaints the box meanwhile would mark
            // it too.
            if (!first.contains(e))
                first.insert(e, picture);
            else if (first.value(e) != picture)
                changed << e;
        }
        QTest::qWait(period / 6);
    }
    QStringList names;
    // A line edit without a name of its own, as inside a combo box, goes by its parent's name.
    for (QLineEdit *e : changed)
        names << (e->objectName().isEmpty() ? e->parentWidget()->objectName() : e->objectName());
    names.sort();
    return names;
}

// Words for failure messages, so a test that loops over the ways of leaving can say which one
// failed.
const char *LeaveName(Leave how)
{
    switch (how) {
    case Leave::Enter:
        return "Enter";
    case Leave::Tab:
        return "Tab";
    case Leave::Click:
        return "a click elsewhere";
    case Leave::DownEscape:
        return "Down, Escape, Tab";
    }
    return "";
}

// Checks a combo box that appears over a plain box while it is being edited: a click on box must
// give over the focus, and leaving it in the given way must hide it again. elsewhere is used only
// for Leave::Click.
void EnterAndLeave(QWidget *box, QComboBox *over, Leave how, QWidget *elsewhere)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != over) {
        ADD_FAILURE() << over->objectName().toStdString() << " does not take the focus from "
                      << box->objectName().toStdString();
        return;
    }
    switch (how) {
    case Leave::Enter:
        QTest::keyClick(over, Qt::Key_Return);
        break;
    case Leave::Tab:
        QTest::keyClick(over, Qt::Key_Tab);
        break;
    case Leave::Click:
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        break;
    case Leave::DownEscape:
        QTest::keyClick(over, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_TRUE(over->view()->isVisible()) << "Down opens no list";
        // Sent to the open list, so Escape closes that alone; the Tab after it then leaves the
        // combo box itself.
        QTest::keyClick(over->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QTest::keyClick(over, Qt::Key_Tab);
        break;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(over->isVisible()) << over->objectName().toStdString() << " stays over its box";
}
} // namespace TestSupport
