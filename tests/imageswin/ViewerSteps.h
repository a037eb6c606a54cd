#pragma once
// The image viewer's commands and panel controls started as the user starts them: a toolbar button, a menu entry
// through the menu bar, a click on a panel's button or box, typing into a number box.
#include "images/windows/dImageViewEx.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace ViewerSteps {

// The window's 100 ms poll enables the commands and the panels' undo and redo buttons: the user waits for it.
inline void waitEnabled(const std::function<bool()> &enabled)
{
    (void)QTest::qWaitFor(enabled, 2000);
}

// Clicks the command's toolbar button where the bar shows it, else its entry in the menu bar's menus. A command
// that opens a modal window returns when that window has closed.
inline void Command(dImageViewEx &v, const char *id)
{
    QAction *a = v.Tool(QString::fromLatin1(id));
    ASSERT_NE(a, nullptr) << id;
    ASSERT_TRUE(a->isVisible()) << id << " is not shown";
    if (!v.isVisible()) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    }
    waitEnabled([a] { return a->isEnabled(); });
    TestSupport::useCommand(&v, a);
}

template <class T> T *Find(QWidget &v, const char *name)
{
    T *w = v.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A click on a panel's button, box or option; a check box or option is clicked on its mark.
inline void Click(QWidget &v, const char *name)
{
    auto *b = Find<QAbstractButton>(v, name);
    if (!b)
        return;
    waitEnabled([b] { return b->isEnabled(); });
    if (b->isCheckable() && !qobject_cast<QToolButton *>(b))
        TestSupport::tick(b);
    else
        QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Ticks or clears a check box with a click where it is not as wanted.
inline void Check(QWidget &v, const char *name, bool on)
{
    auto *b = Find<QAbstractButton>(v, name);
    if (b && b->isChecked() != on)
        Click(v, name);
}

// Types a value into a number box ("oSpecWidth" is typed into "txtSpecWidth"), its old text selected first.
inline void Type(QWidget &v, const char *spin, double value)
{
    QString name = QString::fromLatin1(spin);
    name = QStringLiteral("txt") + name.mid(1);
    auto *box = v.findChild<QLineEdit *>(name);
    ASSERT_NE(box, nullptr) << spin;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QApplication::processEvents();
}

// A file dragged from a file manager onto w and dropped there.
inline void Drop(QWidget *w, const QString &file)
{
    // A scrolling view takes its drags on its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(8, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the drag was not taken";
    QDropEvent drop(QPointF(8, 8), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QApplication::processEvents();
}

} // namespace ViewerSteps
