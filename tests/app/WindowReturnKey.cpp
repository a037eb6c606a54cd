// Return in the main menu and in every plain window it opens: on each button Tab reaches it presses that button
// and no other, and on a list, an option, a tick or a ribbon it presses none. The windows come from the menu's own
// registration, so a window registered later is checked too.
#include "app/MenuStart.h"
#include "app/TvMain.h"
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cSingleWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The faults of window's controls but its boxes: a box's own Enter (a postal search, a search) is its window's to
// give, where it may press that command's button.
QStringList buttonFaults(QWidget *window)
{
    QStringList faults;
    for (const QString &f : TestSupport::ReturnKeyFaults(window)) {
        const QWidget *control = window->findChild<QWidget *>(f.section(u':', 0, 0));
        if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QComboBox *>(control) ||
            qobject_cast<const QAbstractSpinBox *>(control))
            continue;
        faults << window->objectName() + u' ' + f;
    }
    return faults;
}

TEST(WindowReturnKey, EveryPlainWindowTheMenuOpensPressesTheFocusedButton)
{
    if (!TestSupport::IsChildRun())
        return TestSupport::RunThisTestInChild({});
    TestSupport::AllowUnexpectedPrompts();
    QPointer<fMainMnu> menu = TestSupport::StartToTheMainMenu();
    ASSERT_TRUE(menu);
    QApplication::processEvents();
    // A dialog a command or a box opens (the dialogs have a check of their own) is closed, so the check goes on.
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    watch.start();
    QStringList faults;
    for (const QString &command : MainMenuWindows::Commands()) {
        SCOPED_TRACE(command.toStdString());
        const QList<QWidget *> before = TestSupport::ShownWindows();
        try {
            MainMenuWindows::Find(command)(menu);
        } catch (const TvError &e) {
            faults << QStringLiteral("%1: could not be opened: %2").arg(command, e.Description());
        }
        QTest::qWait(300);
        for (QWidget *w : TestSupport::ShownWindows()) {
            if (before.contains(w) || w == menu)
                continue;
            if (!qobject_cast<QDialog *>(w))
                faults << buttonFaults(w);
            const QPointer<QWidget> still(w);
            w->close();
            QApplication::processEvents();
            if (still && still->isVisible())
                still->hide();
        }
        if (menu)
            menu->show();
    }
    // The menu last: the check cuts its buttons off.
    ASSERT_TRUE(menu);
    faults << buttonFaults(menu);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u'\n').toStdString();
}

} // namespace
